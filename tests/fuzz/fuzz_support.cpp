/*
 * Runs a piece of code against the program with a chosen set of files as the whole content of the
 * current folder. One private folder is made at the first input and reused: each run empties it,
 * moves into it, writes the files and resets the program before the body, then resets again and
 * moves back. Both folders are held as open descriptors, so moving between them needs no path. A
 * failed set-up step aborts the process, while a ProgramExit only ends the body.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "program_reset.h"

namespace {

struct Folders {
    std::string privatePath;
    int privateFd = -1;
    int homeFd = -1;  // the fuzzer's own current folder
};

void removePrivateFolder();

// Made at the first input, removed when the fuzzer exits (kept alive until
// then: the removal runs after static objects are gone).
const Folders& folders() {
    static const Folders* f = [] {
        auto* made = new Folders;
        std::string pattern = (std::filesystem::temp_directory_path() / "piledrop-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("piledrop fuzz: cannot make a private folder");
            std::abort();
        }
        made->privatePath = pattern;
        made->privateFd = ::open(pattern.c_str(), O_RDONLY | O_DIRECTORY);
        // Opened before the first fchdir, while the dot still means the fuzzer's folder.
        made->homeFd = ::open(".", O_RDONLY | O_DIRECTORY);
        if (made->privateFd < 0 || made->homeFd < 0) std::abort();
        std::atexit(removePrivateFolder);
        return made;
    }();
    return *f;
}

void removePrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folders().privatePath, ignored);
}

void emptyPrivateFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folders().privatePath, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

void writeGameFile(const GameFile& file) {
    std::FILE* f = std::fopen(file.name, "wb");
    // A short write counts as a failure, and fclose is checked because buffered bytes may fail to
    // reach the file only then.
    if (f == nullptr || std::fwrite(file.bytes.data(), 1, file.bytes.size(), f) != file.bytes.size() ||
        std::fclose(f) != 0) {
        std::perror(file.name);
        std::abort();
    }
}

}  // namespace

std::string_view bytesOf(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void runWithFiles(std::initializer_list<GameFile> files, const std::function<void()>& body) {
    const Folders& f = folders();
    emptyPrivateFolder();
    // This has to come before the writes, because the game's file names are relative.
    if (::fchdir(f.privateFd) != 0) std::abort();
    for (const GameFile& file : files) writeGameFile(file);
    resetProgram();
    allocateBuffersForTest();
    try {
        body();
    } catch (const ProgramExit&) {
        // A numbered error ends the program: a sound end for a bad file.
    }
    resetProgram();
    if (::fchdir(f.homeFd) != 0) std::abort();
}
