// piledrop-icons: draws the application icons from the game's own block
// tiles, cut from the play-field picture exactly as the game cuts them: a
// small pile of pieces on a transparent ground, at each usual icon size.
//
// usage: piledrop-icons DATA_DIR OUT_DIR SIZE...
//   writes OUT_DIR/SIZExSIZE/apps/piledrop.png for each SIZE
//        piledrop-icons --ico OUT.ico PNG...
//   packs those pictures into one Windows icon file (each kept as PNG)
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "graphics/picture.h"
#include "graphics/tiles.h"
#include "host/png_file.h"
#include "host/utf8_path.h"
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
    std::error_code failed;
    std::filesystem::create_directories(systemPath(path), failed);
    return std::filesystem::is_directory(systemPath(path), failed);
}

void putLe(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An icon file: a directory of pictures, then each picture as it is. Every
// Windows since Vista reads pictures stored as PNG; their side comes from
// the PNG's header (0 in the directory stands for 256).
int writeIconFile(const std::string& out, int count, char** pngs) {
    std::vector<std::string> pictures;
    for (int i = 0; i < count; ++i) {
        std::ifstream in(systemPath(pngs[i]), std::ios::binary);
        std::string bytes;
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
            std::fprintf(stderr, "piledrop-icons: %s is no PNG picture\n", pngs[i]);
            return 1;
        }
        pictures.push_back(std::move(bytes));
    }
    std::string icon;
    putLe(icon, 0, 2);
    putLe(icon, 1, 2);  // an icon, not a cursor
    putLe(icon, static_cast<uint32_t>(pictures.size()), 2);
    uint32_t offset = static_cast<uint32_t>(6 + 16 * pictures.size());
    for (const std::string& png : pictures) {
        const auto side = [&png](std::size_t at) {
            const uint32_t v = (uint32_t{static_cast<uint8_t>(png[at + 2])} << 8) | static_cast<uint8_t>(png[at + 3]);
            return v >= 256 ? 0u : v;
        };
        putLe(icon, side(16), 1);  // width, from the header's 32-bit big-endian width
        putLe(icon, side(20), 1);
        putLe(icon, 0, 2);          // no palette, reserved
        putLe(icon, 1, 2);          // planes
        putLe(icon, 32, 2);         // bits a pixel
        putLe(icon, static_cast<uint32_t>(png.size()), 4);
        putLe(icon, offset, 4);
        offset += static_cast<uint32_t>(png.size());
    }
    for (const std::string& png : pictures) icon += png;
    std::ofstream file(systemPath(out), std::ios::binary);
    file << icon;
    if (!file.flush()) {
        std::fprintf(stderr, "piledrop-icons: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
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
    if (argc >= 4 && std::string(argv[1]) == "--ico") return writeIconFile(argv[2], argc - 3, argv + 3);
    if (argc < 4) {
        std::fprintf(stderr, "usage: piledrop-icons DATA_DIR OUT_DIR SIZE...\n"
                             "       piledrop-icons --ico OUT.ico PNG...\n");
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
