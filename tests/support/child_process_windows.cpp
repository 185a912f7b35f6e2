/*
 * Starts a program with CreateProcessW, its arguments joined into one quoted command line and its
 * standard streams given as inheritable handles. The ChildProcess record keeps the process handle
 * and the pipe's writing end as integers, which handleOf turns back into handles. waitForChild
 * closes both and resets the record, so it comes last, also after killChild.
 */
#include "child_process.h"

#include <windows.h>

#include "host/windows/wide_text.h"

namespace {

HANDLE handleOf(std::intptr_t id) { return reinterpret_cast<HANDLE>(id); }

// One argument as the C run-time splits a command line: in double quotes,
// with a quote escaped and the backslashes before one (or before the
// closing quote) doubled.
std::wstring quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows whether they must be doubled:
        // a\"b has one before the quote, so 1 * 2 + 1 = 3 are written and then the quote, while
        // the one in a\b stays single.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

HANDLE openInherited(const std::string& path, DWORD access, DWORD disposition) {
    // TRUE makes the handle inheritable; CreateProcessW passes on only such handles.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    // The sharing flags let the test open or delete an output file while the child still has it
    // open.
    return CreateFileW(wideOf(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool startChild(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath,
                bool pipedInput, ChildProcess& child) {
    child = ChildProcess{};
    std::wstring commandLine;
    for (const std::string& a : argv) commandLine += (commandLine.empty() ? L"" : L" ") + quoted(wideOf(a));
    HANDLE input = INVALID_HANDLE_VALUE, writer = INVALID_HANDLE_VALUE;
    if (pipedInput) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        if (!CreatePipe(&input, &writer, &inherited, 0)) return false;
        // Only the child's end goes to the child: the test's end, closed,
        // is the end of its input.
        SetHandleInformation(writer, HANDLE_FLAG_INHERIT, 0);
    } else {
        input = openInherited("NUL", GENERIC_READ, OPEN_EXISTING);
    }
    const HANDLE out = openInherited(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = openInherited(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = input;
    start.hStdOutput = out;
    start.hStdError = err;
    PROCESS_INFORMATION started{};
    // CreateProcessW may write into the command line it is given, hence the modifiable buffer.
    const bool ok = CreateProcessW(wideOf(argv.at(0)).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                   DETACHED_PROCESS, nullptr, nullptr, &start, &started) != 0;
    // The child has its own copies by now, or was never started, so these are closed in both
    // cases.
    for (const HANDLE h : {input, out, err}) {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    if (!ok) {
        if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
        return false;
    }
    CloseHandle(started.hThread);
    child.process = reinterpret_cast<std::intptr_t>(started.hProcess);
    if (pipedInput) child.input = reinterpret_cast<std::intptr_t>(writer);
    return true;
}

void writeToChild(ChildProcess& child, const std::string& bytes) {
    std::size_t done = 0;
    while (child.input != -1 && done < bytes.size()) {
        DWORD n = 0;
        if (!WriteFile(handleOf(child.input), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &n,
                       nullptr) ||
            n == 0) {
            break;
        }
        done += n;
    }
}

void closeChildInput(ChildProcess& child) {
    if (child.input != -1) CloseHandle(handleOf(child.input));
    child.input = -1;
}

void killChild(ChildProcess& child) {
    // The same 137 that the POSIX side reports for a child ended by SIGKILL.
    if (child.process != 0) TerminateProcess(handleOf(child.process), 128 + 9);
}

int waitForChild(ChildProcess& child) {
    closeChildInput(child);
    if (child.process == 0) return -1;
    WaitForSingleObject(handleOf(child.process), INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(handleOf(child.process), &status);
    // The exit status can be read only while this handle is open, so it is closed after the
    // reading.
    CloseHandle(handleOf(child.process));
    child.process = 0;
    return static_cast<int>(status);
}
