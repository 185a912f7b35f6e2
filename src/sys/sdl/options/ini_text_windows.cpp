// The profile-file calls read files only, so the text goes to a temporary
// file of its own first, in UTF-16 with its byte-order mark, which they read
// whatever the code page. The calls give the sections, the names in each
// and each value without the spaces around it.
#include <windows.h>

#include <string>
#include <vector>

#include "host/utf8_path.h"
#include "sys/sdl/options/ini_text.h"

namespace {

std::wstring wideOf(const std::string& utf8) { return systemPath(utf8).wstring(); }
std::string utf8Of(const std::wstring& wide) { return ::utf8Of(std::filesystem::path(wide)); }

// The strings of a list that ends with an empty one, as the calls give it.
std::vector<std::wstring> listOf(const std::wstring& buffer, DWORD length) {
    std::vector<std::wstring> out;
    for (std::size_t at = 0; at < length && buffer[at] != L'\0';) {
        const std::size_t end = buffer.find(L'\0', at);
        out.push_back(buffer.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Asks again with a larger buffer while the answer fills it.
template <typename Call>
std::vector<std::wstring> askList(Call call) {
    for (DWORD size = 4096;; size *= 4) {
        std::wstring buffer(size, L'\0');
        const DWORD length = call(buffer.data(), size);
        if (length < size - 2 || size >= (1U << 24)) return listOf(buffer, length);
    }
}

std::wstring askValue(const std::wstring& section, const std::wstring& name, const std::wstring& file) {
    for (DWORD size = 256;; size *= 4) {
        std::wstring buffer(size, L'\0');
        const DWORD length = GetPrivateProfileStringW(section.c_str(), name.c_str(), L"", buffer.data(), size, file.c_str());
        if (length < size - 1 || size >= (1U << 24)) return buffer.substr(0, length);
    }
}

}  // namespace

int parseIniText(const std::string& text, IniLineTaker take, void* user) {
    std::wstring folder(MAX_PATH + 1, L'\0');
    const DWORD folderLength = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    std::wstring file(MAX_PATH + 1, L'\0');
    if (folderLength == 0 || folderLength > MAX_PATH || GetTempFileNameW(folder.c_str(), L"pdo", 0, file.data()) == 0) {
        return 0;
    }
    file.resize(file.find(L'\0'));
    const std::wstring wide = L"\xFEFF" + wideOf(text.substr(0, text.find('\0')));
    const HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    DWORD written = 0;
    const bool saved = out != INVALID_HANDLE_VALUE &&
                       WriteFile(out, wide.data(), static_cast<DWORD>(wide.size() * sizeof(wchar_t)), &written, nullptr);
    if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
    if (saved) {
        const auto sections = askList([&file](wchar_t* b, DWORD n) { return GetPrivateProfileSectionNamesW(b, n, file.c_str()); });
        for (const std::wstring& section : sections) {
            const auto names = askList([&](wchar_t* b, DWORD n) {
                return GetPrivateProfileStringW(section.c_str(), nullptr, L"", b, n, file.c_str());
            });
            for (const std::wstring& name : names) {
                const std::string s = utf8Of(section), k = utf8Of(name), v = utf8Of(askValue(section, name, file));
                take(user, s.c_str(), k.c_str(), v.c_str());
            }
        }
    }
    DeleteFileW(file.c_str());
    return 0;
}
