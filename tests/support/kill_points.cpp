/*
 * Forks a child that asks to be traced and stops itself, then lets it run from one system call
 * stop to the next while the parent counts. The child is killed at the chosen call, or ends first
 * if the body makes fewer calls.
 */
#include "kill_points.h"

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

bool runKilledAtSystemCall(const std::function<void()>& body, int n, std::string& skipReason) {
    const pid_t child = ::fork();
    if (child < 0) {
        skipReason = std::string("cannot start a child: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(97);
        ::raise(SIGSTOP);  // the parent starts counting from here
        try {
            // A body left by an exception counts as run to its end, and the child still leaves
            // through _exit, which skips the exit handlers and stdio buffers copied from the
            // parent.
            body();
        } catch (...) {  // the program's exit, as the tests' exit handler throws it
        }
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
        skipReason = WIFEXITED(status) && WEXITSTATUS(status) == 97 ? "the system lets no test trace its child"
                                                                    : "the child did not stop to be traced";
        return false;
    }
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int calls = 0;
    int deliver = 0;  // a signal the child got, passed on to it
    for (;;) {
        if (::ptrace(PTRACE_SYSCALL, child, nullptr, deliver) != 0) break;
        deliver = 0;
        if (::waitpid(child, &status, 0) != child) break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) return true;
        if (!WIFSTOPPED(status)) continue;
        // PTRACE_O_TRACESYSGOOD adds 0x80 to the signal of a system call stop, which tells it from
        // a real SIGTRAP. Other signals are handed on at the next resume, or the child would lose
        // them.
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        ::ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info);
        // A call stops the child on entry and again on return, and only entries count. With n = 3
        // two calls are done and the third is cut before it takes effect.
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY && ++calls == n) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return false;
        }
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    skipReason = "lost track of the child";
    return false;
}
