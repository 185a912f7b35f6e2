// piledrop-icons: draws the application icons from the game's own block
// tiles, cut from the play-field picture exactly as the game cuts them: a
// small pile of pieces on a transparent ground, at each usual icon size.
//
// usage: piledrop-icons DATA_DIR OUT_DIR SIZE...
//   writes OUT_DIR/SIZExSIZE/apps/piledrop.png for each SIZE
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/picture.h"
#include "graphics/tiles.h"
#include "host/png_file.h"
#include "pc/files.h"
#include "pc/memory.h"
#include "pc/program_buffers.h"
#include "pc/video.h"
#include "sys/null/headless.h"

namespace {

constexpr int cells = 4;
constexpr int tileSide = 10;
constexpr int base = cells * tileSide;  // the icon drawn at one pixel per tile pixel

// Cell codes of the pile (0: nothing): a T piece coming down onto an S, a
// J and an I standing at the side.
constexpr std::array<std::array<uint8_t, cells>, cells> pile{{
    {0, 5, 5, 5},
    {0, 0, 5, 7},
    {3, 3, 0, 7},
    {2, 3, 3, 7},
}};

bool makeDirs(const std::string& path) {
    std::string partial;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty()) mkdir(partial.c_str(), 0755);
        }
        if (i < path.size()) partial.push_back(path[i]);
    }
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<uint8_t> drawIcon(int size);

bool writeIcon(const std::string& path, int size) {
    const std::vector<uint8_t> rgba = drawIcon(size);
    return writePng(path, static_cast<uint32_t>(size), static_cast<uint32_t>(size), true, rgba.data());
}

// The pile at size x size: each icon pixel takes the tile pixel under its
// centre, so the blocks keep hard edges.
std::vector<uint8_t> drawIcon(int size) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int bx = (2 * x + 1) * base / (2 * size), by = (2 * y + 1) * base / (2 * size);
            const uint8_t code = pile[by / tileSide][bx / tileSide];
            if (code == 0) continue;
            const uint8_t colour = tileSet.tiles[code * 100 + (by % tileSide) * tileSide + bx % tileSide];
            uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((video.targetPalette[colour * 3 + c] * 255 + 31) / 63);
            p[3] = 255;
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: piledrop-icons DATA_DIR OUT_DIR SIZE...\n");
        return 2;
    }
    // The game's own picture loading and tile cutting, on the headless PC.
    headless::resetClock();
    files.dataDirs = {argv[1]};
    files.dataFiles = {"QOL20M.PCX"};
    buffers.clipBuffer = allocBuffer(clipBufferBytes);
    setGraphicsMode();
    if (buffers.clipBuffer == nullptr || loadPicture(picturePlayField) != 0) {
        std::fprintf(stderr, "piledrop-icons: cannot read QOL20M.PCX in %s\n", argv[1]);
        return 1;
    }
    captureTiles();
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "piledrop-icons: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string dir = std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        if (!makeDirs(dir) || !writeIcon(dir + "/piledrop.png", size)) {
            std::fprintf(stderr, "piledrop-icons: cannot write in %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
