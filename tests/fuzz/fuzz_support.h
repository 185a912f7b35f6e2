// What the fuzz targets share: one input run through the real program on a
// fresh headless PC, with the game's files in a private folder of the
// fuzzer's own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>

struct GameFile {
    const char* name;
    std::string_view bytes;
};

std::string_view bytesOf(const uint8_t* data, std::size_t size);

// Runs body as the program would after start-up (buffers allocated, nothing
// loaded), in the private folder holding exactly the files given. A program
// exit (a numbered error, a read left without a key) ends the body, not the
// fuzzer. The folder is the current one only while body runs, so the
// fuzzer's own relative paths (corpus, findings) keep their meaning.
void runWithFiles(std::initializer_list<GameFile> files, const std::function<void()>& body);
