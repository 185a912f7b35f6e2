/*
 * Starts a program with posix_spawn and drives it through the ChildProcess record the functions
 * share. startChild describes the child's three standard streams as file actions, then leaves the
 * process id and the pipe's writing end in the record. waitForChild closes that end, collects the
 * status and clears the id, so it comes last, also after killChild.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

bool startChild(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath,
                bool pipedInput, ChildProcess& child) {
    child = ChildProcess{};
    std::vector<std::string> args = argv;
    std::vector<char*> cargs;
    for (auto& a : args) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    int ends[2] = {-1, -1};
    if (pipedInput && ::pipe(ends) != 0) return false;
    // Without this the child would inherit a writing end of its own input pipe and never see the
    // end of its input.
    if (pipedInput) ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (pipedInput) {
        posix_spawn_file_actions_adddup2(&actions, ends[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    if (pipedInput) {
        ::close(ends[0]);
        if (pid != 0) child.input = ends[1];
        else ::close(ends[1]);
    }
    child.process = pid;
    return pid != 0;
}

void writeToChild(ChildProcess& child, const std::string& bytes) {
    std::size_t done = 0;
    while (child.input >= 0 && done < bytes.size()) {
        // A write to a pipe may take only part of the bytes, so the loop goes on from what was
        // taken.
        const ssize_t n = ::write(static_cast<int>(child.input), bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

void closeChildInput(ChildProcess& child) {
    if (child.input >= 0) ::close(static_cast<int>(child.input));
    child.input = -1;
}

void killChild(ChildProcess& child) {
    if (child.process != 0) ::kill(static_cast<pid_t>(child.process), SIGKILL);
}

int waitForChild(ChildProcess& child) {
    // A child that reads to the end of its input would otherwise never end, and the wait below
    // with it.
    closeChildInput(child);
    if (child.process == 0) return -1;
    int status = 0;
    ::waitpid(static_cast<pid_t>(child.process), &status, 0);
    child.process = 0;
    // A child ended by SIGKILL (9) gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
