/*
 * Asks Windows for the US English text of an error code and trims it into a UTF-8 phrase that fits
 * inside a sentence.
 */
#include "host/windows/system_error.h"

#include <windows.h>

#include "host/windows/wide_text.h"

std::string systemErrorText(unsigned long error) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                   reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string out = n > 0 && text != nullptr ? utf8OfWide(std::wstring_view(text, n)) : std::string();
    // FormatMessageW allocated this buffer, so it is freed here, once out holds its own copy.
    if (text != nullptr) LocalFree(text);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.')) out.pop_back();
    return out.empty() ? "system error " + std::to_string(error) : out;
}
