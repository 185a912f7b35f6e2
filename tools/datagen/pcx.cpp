#include "pcx.h"

namespace {

// One coded item: `count` pixels of one colour. A single pixel below 192 is
// written as the bare byte unless `asRun` asks for the two-byte form.
struct Run {
    uint8_t colour;
    uint8_t count;
    bool asRun;
};

size_t runBytes(const Run& run)
{
    return (run.count == 1 && run.colour < 192 && !run.asRun) ? 1 : 2;
}

// Shortest coding: each line split into runs of at most 63 equal pixels.
std::vector<std::vector<Run>> shortestRuns(const Picture& picture)
{
    std::vector<std::vector<Run>> lines(screenHeight);
    for (int y = 0; y < screenHeight; ++y) {
        int x = 0;
        while (x < screenWidth) {
            uint8_t colour = pixelAt(picture, x, y);
            int count = 1;
            while (x + count < screenWidth && count < 63 && pixelAt(picture, x + count, y) == colour) ++count;
            lines[static_cast<size_t>(y)].push_back({colour, static_cast<uint8_t>(count), false});
            x += count;
        }
    }
    return lines;
}

size_t totalBytes(const std::vector<std::vector<Run>>& lines)
{
    size_t bytes = pcxHeaderBytes + 1 + pcxPaletteBytes;
    for (const auto& line : lines)
        for (const Run& run : line) bytes += runBytes(run);
    return bytes;
}

// Grows the coding by `extra` bytes, spreading the changes from the last line
// upwards so that the busy top of a picture keeps its shortest form longest.
bool growBy(std::vector<std::vector<Run>>& lines, size_t extra)
{
    if (extra % 2 == 1) {
        bool done = false;
        for (size_t y = lines.size(); y-- > 0 && !done;) {
            for (Run& run : lines[y]) {
                if (runBytes(run) == 1) {
                    run.asRun = true;
                    done = true;
                    break;
                }
            }
        }
        if (!done) return false;
        --extra;
    }
    // A run of two or more is two bytes; split into two forced runs it is four.
    while (extra > 0) {
        bool progress = false;
        for (size_t y = lines.size(); y-- > 0 && extra > 0;) {
            std::vector<Run>& line = lines[y];
            for (size_t i = 0; i < line.size() && extra > 0; ++i) {
                if (line[i].count < 2) continue;
                Run tail{line[i].colour, 1, true};
                line[i].count = static_cast<uint8_t>(line[i].count - 1);
                line[i].asRun = true;
                line.insert(line.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
                extra -= 2;
                progress = true;
                ++i;
            }
        }
        if (!progress) return false;
    }
    return true;
}

void putWord(std::vector<uint8_t>& out, size_t at, uint16_t value)
{
    out[at] = static_cast<uint8_t>(value & 0xFF);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

uint8_t paletteByte(uint8_t component)
{
    return static_cast<uint8_t>((component << 2) | (component >> 4));
}

size_t smallestPcxSize(const Picture& picture)
{
    return totalBytes(shortestRuns(picture));
}

std::vector<uint8_t> encodePcx(const Picture& picture, const Palette& palette, size_t size)
{
    std::vector<std::vector<Run>> lines = shortestRuns(picture);
    size_t shortest = totalBytes(lines);
    if (shortest > size || !growBy(lines, size - shortest)) return {};

    std::vector<uint8_t> out(pcxHeaderBytes, 0);
    out[0] = 10;  // manufacturer
    out[1] = 5;   // version
    out[2] = 1;   // run-length coding
    out[3] = 8;   // bits per pixel
    putWord(out, 8, screenWidth - 1);
    putWord(out, 10, screenHeight - 1);
    putWord(out, 12, screenWidth);   // resolution, as a VGA screen
    putWord(out, 14, screenHeight);
    out[65] = 1;                     // planes
    putWord(out, 66, screenWidth);   // bytes per line
    putWord(out, 68, 1);             // colour palette
    putWord(out, 70, screenWidth);   // screen size
    putWord(out, 72, screenHeight);

    for (const auto& line : lines) {
        for (const Run& run : line) {
            if (runBytes(run) == 2) out.push_back(static_cast<uint8_t>(0xC0 | run.count));
            out.push_back(run.colour);
        }
    }
    out.push_back(12);
    for (const Rgb& colour : palette) {
        out.push_back(paletteByte(colour.r));
        out.push_back(paletteByte(colour.g));
        out.push_back(paletteByte(colour.b));
    }
    return out;
}
