// Runs the simulator as a child process, for tests of the whole program.
#pragma once
#include <string>
#include <vector>

#include "child_process.h"

struct SimResult {
    int status = -1;
    std::string out;  // standard output, byte for byte
    std::string err;  // standard error
};

// Runs piledrop-sim with args; script text goes to a file passed as --script.
// A run folder is made fresh for each call unless dir is given.
SimResult runSim(const std::string& script, std::vector<std::string> args = {},
                 const std::string& dir = "");
// Plays the replay back in the simulator (--replay), in dir or a fresh folder.
SimResult runReplay(const std::string& replay, std::vector<std::string> args = {}, const std::string& dir = "");
// A run whose script is written to it line by line while it runs (the
// simulator reads standard input as the lines come), so that a test can
// hold it where it stands and run another copy of the game meanwhile.
class SimProcess {
public:
    SimProcess(std::vector<std::string> args, const std::string& dir);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    void send(const std::string& lines);
    // Ends the script and waits for the run to end.
    SimResult finish();
    // Ends the run at once, as kill -9 would.
    SimResult kill();

private:
    std::string scratch_;
    ChildProcess child_;
    bool finished_ = false;
};

// Waits (up to half a minute of real time) for a file to appear.
bool waitForFile(const std::string& path);

std::string makeTempDir();
// A temporary folder that is removed, with all it holds, when the object
// goes: at the end of a test, a failed assertion included.
class ScratchDir {
public:
    ScratchDir() : path_(makeTempDir()) {}
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
bool fileExists(const std::string& path);
// Paths fixed by the build.
std::string simPath();
std::string dataDir();     // where the built data files are
std::string scriptsDir();  // tests/sim in the source tree
std::string replaysDir();  // tests/replays in the source tree
