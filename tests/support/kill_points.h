// A piece of work cut short at every moment it touches the system: run in a
// child process that is killed (as kill -9 or a crash would end it) when it
// is about to make its n-th system call, so that a test can look at what it
// left on disk after each cut.
#pragma once
#include <functional>
#include <string>

// True when body ran to its end before its n-th system call (n from 1);
// false when it was killed there. skipReason is set, and false returned,
// when the system does not let a test watch its child's calls.
bool runKilledAtSystemCall(const std::function<void()>& body, int n, std::string& skipReason);
