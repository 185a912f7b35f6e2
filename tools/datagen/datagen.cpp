/*
 * Makes the game's data in three steps: draw it all in memory, encode the three pictures as PCX
 * with a set size for each, then write the named byte buffers out. Each step works on the result
 * of the one before. Problems come back as text: encoding appends to the caller's string, writing
 * replaces it.
 */
#include "datagen.h"

#include <cstdio>

#include "graphics/picture_sizes.h"
#include "font8.h"
#include "glyph_sheet.h"
#include "palette.h"
#include "pcx.h"
#include "play_field.h"
#include "readme.h"
#include "title.h"

GameData drawGameData()
{
    // Matched to GameData by position; the first three are all Pictures, so a swapped pair would
    // still compile.
    return {titlePicture(), playField(), glyphSheet(), fontFile(), readmeText()};
}

std::vector<DataFile> codeGameData(const GameData& data, std::string& problem)
{
    struct Coded {
        const char* name;
        const Picture* picture;
        size_t size;
    };
    const Coded pictures[] = {
        {"PTITLE.PCX", &data.title, titlePictureBytes},
        {"QOL20M.PCX", &data.playField, playFieldPictureBytes},
        {"FONTS16.PCX", &data.glyphs, glyphPictureBytes},
    };
    std::vector<DataFile> files;
    for (const Coded& coded : pictures) {
        std::vector<uint8_t> bytes = encodePcx(*coded.picture, gamePalette(), coded.size);
        // The loop goes on after a failure, so one run reports every picture that is too big.
        if (bytes.empty()) {
            problem += std::string(coded.name) + " needs " + std::to_string(smallestPcxSize(*coded.picture)) +
                       " bytes, more than the " + std::to_string(coded.size) + " it is given\n";
        }
        files.push_back({coded.name, std::move(bytes)});
    }
    files.push_back({"PILEDROP.FNT", data.font});
    files.push_back({"README.TXT", std::vector<uint8_t>(data.readme.begin(), data.readme.end())});
    return files;
}

bool writeDataFiles(const std::vector<DataFile>& files, const std::string& folder, std::string& problem)
{
    for (const DataFile& file : files) {
        std::string path = folder + "/" + file.name;
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out) {
            problem = "cannot create " + path;
            return false;
        }
        size_t written = std::fwrite(file.bytes.data(), 1, file.bytes.size(), out);
        // Closing flushes buffered bytes and can fail even when fwrite reported them all, so both
        // results count.
        bool closed = std::fclose(out) == 0;
        if (written != file.bytes.size() || !closed) {
            problem = "cannot write " + path;
            return false;
        }
    }
    return true;
}
