// Windows hands a program its command line in wide characters and, through
// the C library, translates "\n" to "\r\n" on every stream in text mode.
#include "host/program_start.h"

// windows.h first: the other system headers need its types.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/windows/wide_text.h"

namespace {

// The UTF-8 arguments, kept for the whole run as argv points into them.
struct Arguments {
    std::vector<std::string> text;
    std::vector<char*> pointers;
};
Arguments arguments;

// A windowed program has no standard streams of its own; started from a
// console it writes there (unless its streams were redirected already).
void attachStarterConsole() {
    if (GetStdHandle(STD_OUTPUT_HANDLE) != nullptr && GetStdHandle(STD_ERROR_HANDLE) != nullptr) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (GetStdHandle(STD_OUTPUT_HANDLE) == nullptr) (void)!std::freopen("CONOUT$", "w", stdout);
    if (GetStdHandle(STD_ERROR_HANDLE) == nullptr) (void)!std::freopen("CONOUT$", "w", stderr);
    if (GetStdHandle(STD_INPUT_HANDLE) == nullptr) (void)!std::freopen("CONIN$", "r", stdin);
}

// The console shows the game's text as the PC showed it, in code page 437,
// and gets its own code page back at the end.
UINT starterCodePage = 0;
void restoreCodePage() { SetConsoleOutputCP(starterCodePage); }

void useCodePage437() {
    DWORD mode = 0;
    if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return;
    starterCodePage = GetConsoleOutputCP();
    if (starterCodePage != 437 && SetConsoleOutputCP(437)) std::atexit(restoreCodePage);
}

}  // namespace

void startProgram(int& argc, char**& argv) {
    attachStarterConsole();
    useCodePage437();
    for (std::FILE* stream : {stdin, stdout, stderr}) ::_setmode(::_fileno(stream), _O_BINARY);
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return;
    arguments.text.clear();
    for (int i = 0; i < count; ++i) arguments.text.push_back(utf8OfWide(wide[i]));
    LocalFree(wide);
    arguments.pointers.clear();
    for (std::string& a : arguments.text) arguments.pointers.push_back(a.data());
    arguments.pointers.push_back(nullptr);
    argc = count;
    argv = arguments.pointers.data();
}
