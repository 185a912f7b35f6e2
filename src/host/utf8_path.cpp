/*
 * Converts between UTF-8 text and std::filesystem::path, and opens or creates files through that
 * conversion. Each function that takes text goes through systemPath first, so the wide or narrow
 * system call gets the path in its native form.
 */
#include "host/utf8_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstring>

std::filesystem::path systemPath(std::string_view utf8) {
    // The char8_t type tells path that the bytes are UTF-8; plain char would be read in the code
    // page on Windows.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

std::FILE* openStream(std::string_view utf8, const char* mode) {
    const std::filesystem::path path = systemPath(utf8);
#ifdef _WIN32
    const std::wstring wideMode(mode, mode + std::strlen(mode));
    return ::_wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

bool reserveNewFile(std::string_view utf8) {
    const std::filesystem::path path = systemPath(utf8);
#ifdef _WIN32
    const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    // O_EXCL makes the test for an existing name and the creation one step, so two programs cannot
    // both succeed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
#endif
    return fd >= 0 && ::close(fd) == 0;
}

bool isRootedPath(std::string_view utf8) { return !utf8.empty() && systemPath(utf8).has_root_path(); }
