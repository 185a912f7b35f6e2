// A replay: any file read and checked as the simulator's --replay reads
// it, and, when it is one, played back through the whole program on the
// headless PC in a folder holding the game's own data files.
#include <string>
#include <vector>

#include "datagen.h"
#include "frontend/main_menu.h"
#include "fuzz_support.h"
#include "pc/checksum.h"
#include "pc/replay.h"
#include "sys/null/headless.h"

namespace {

// Drawn once: the files the recordings in the corpus were made with.
const std::vector<DataFile>& dataFiles() {
    static const std::vector<DataFile> drawn = [] {
        std::string problem;
        return codeGameData(drawGameData(), problem);
    }();
    return drawn;
}

std::string_view bytesOfFile(const char* name) {
    for (const DataFile& f : dataFiles())
        if (f.name == name) return bytesOf(f.bytes.data(), f.bytes.size());
    return {};
}

// The same file with every block's checksum made right, so that the
// fuzzer's changes reach the items and their playback, not only the check.
std::vector<uint8_t> withChecksumsMended(std::vector<uint8_t> file) {
    std::size_t at = replayfile::magic.size() + 2;
    while (at + 8 <= file.size()) {
        const uint32_t length = uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
                                uint32_t(file[at + 3]) << 24;
        if (length > file.size() - at - 8) break;
        const uint32_t crc = crc32(0, file.data() + at + 8, length);
        for (int b = 0; b < 4; ++b) file[at + 4 + b] = static_cast<uint8_t>(crc >> (8 * b));
        at += 8 + length;
    }
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string why;
    replayfile::loadReplay(std::vector<uint8_t>(data, data + size), why);
    const std::vector<uint8_t> file = withChecksumsMended(std::vector<uint8_t>(data, data + size));
    if (!replayfile::loadReplay(file, why)) return 0;
    runWithFiles({{"PTITLE.PCX", bytesOfFile("PTITLE.PCX")},
                  {"QOL20M.PCX", bytesOfFile("QOL20M.PCX")},
                  {"FONTS16.PCX", bytesOfFile("FONTS16.PCX")},
                  {"PILEDROP.FNT", bytesOfFile("PILEDROP.FNT")}},
                 [&file] {
                     // Bounds that keep one input short: a real run never
                     // comes near the first, and the corpus's runs end
                     // well within the second.
                     PlaybackLimits limits;
                     limits.readsWithoutTime = 1 << 14;
                     headless::config.maxNs = 120'000'000'000ULL;
                     std::string why;
                     if (!startPlayback(file, why, limits)) return;
                     programMain();
                 });
    return 0;
}
