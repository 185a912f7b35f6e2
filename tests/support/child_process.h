// A program of the build run as a child process, as each system starts one:
// its standard output and error go to files, its standard input comes from
// nothing or from a pipe the test writes to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ChildProcess {
    std::intptr_t process = 0;  // 0 when none was started
    std::intptr_t input = -1;   // the pipe's writing end, -1 when closed or none
};

// False when the program could not be started.
bool startChild(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath,
                bool pipedInput, ChildProcess& child);
void writeToChild(ChildProcess& child, const std::string& bytes);
void closeChildInput(ChildProcess& child);
// Ends it at once, as kill -9 (or a crash) would: it does nothing more.
void killChild(ChildProcess& child);
// Waits for it to end: its exit status (128 and the signal, for one ended
// by a signal); -1 when none was started.
int waitForChild(ChildProcess& child);
