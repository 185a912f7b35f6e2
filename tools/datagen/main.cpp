// piledrop-datagen OUTPUT-FOLDER [--preview FOLDER] [--sizes]
// Draws the game's data files and writes them into OUTPUT-FOLDER; --preview
// also writes enlarged PNG views of them; --sizes prints the smallest size
// each picture could be coded in.
#include <cstdio>
#include <string>

#include "datagen.h"
#include "pcx.h"
#include "preview.h"

int main(int argc, char** argv)
{
    std::string output, preview;
    bool sizes = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--preview" && i + 1 < argc)
            preview = argv[++i];
        else if (arg == "--sizes")
            sizes = true;
        else if (output.empty() && !arg.empty() && arg[0] != '-')
            output = arg;
        else {
            std::fprintf(stderr, "usage: piledrop-datagen OUTPUT-FOLDER [--preview FOLDER] [--sizes]\n");
            return 2;
        }
    }
    if (output.empty() && preview.empty() && !sizes) {
        std::fprintf(stderr, "usage: piledrop-datagen OUTPUT-FOLDER [--preview FOLDER] [--sizes]\n");
        return 2;
    }

    GameData data = drawGameData();
    if (sizes) {
        std::printf("PTITLE.PCX  %zu\nQOL20M.PCX  %zu\nFONTS16.PCX %zu\n", smallestPcxSize(data.title),
                    smallestPcxSize(data.playField), smallestPcxSize(data.glyphs));
    }
    std::string problem;
    // Previews first: they are wanted most when a picture does not fit yet.
    if (!preview.empty() && !writePreviews(data, preview, problem)) {
        std::fprintf(stderr, "piledrop-datagen: %s\n", problem.c_str());
        return 1;
    }
    std::vector<DataFile> files = codeGameData(data, problem);
    if (!problem.empty()) {
        std::fprintf(stderr, "piledrop-datagen: %s", problem.c_str());
        return 1;
    }
    if (!output.empty() && !writeDataFiles(files, output, problem)) {
        std::fprintf(stderr, "piledrop-datagen: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
