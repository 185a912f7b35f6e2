#include "sim_runner.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

std::string simPath() { return PILEDROP_SIM_PATH; }
std::string dataDir() { return PILEDROP_DATA_DIR; }
std::string scriptsDir() { return PILEDROP_SCRIPTS_DIR; }
std::string replaysDir() { return PILEDROP_SOURCE_DIR "/tests/replays"; }

// A new folder of the test's own under the system's temporary folder:
// made, not found, so that no other run shares it.
std::string makeTempDir() {
    static std::mt19937 pick{std::random_device{}()};
    constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "piledrop-test-";
        for (int i = 0; i < 6; ++i) name += letters[pick() % (sizeof letters - 1)];
        std::error_code error;
        if (std::filesystem::create_directory(temporary / name, error)) {
            std::filesystem::permissions(temporary / name, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            return (temporary / name).string();
        }
        if (error) return {};
    }
    return {};
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

bool fileExists(const std::string& path) { return std::filesystem::exists(path); }

namespace {

// Starts piledrop-sim on script (a file, or "-" for standard input) in
// runDir, its output going to files in scratch; the data folder is the
// built one unless args name another.
ChildProcess startSim(const std::string& script, const std::string& runDir, const std::string& scratch,
                      std::vector<std::string> args, bool scriptInput) {
    std::vector<std::string> argv{simPath(), "--dir", runDir};
    if (!script.empty()) argv.insert(argv.begin() + 1, {"--script", script});
    bool hasData = false;
    for (const auto& a : args) hasData = hasData || a == "--data";
    if (!hasData) {
        argv.push_back("--data");
        argv.push_back(dataDir());
    }
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess child;
    startChild(argv, scratch + "/stdout", scratch + "/stderr", scriptInput, child);
    return child;
}

// A finished run's folder, removed. Under Wine the system lets go of the
// run's current folder a moment after the run has ended: until then the
// folder cannot be removed.
void removeRunFolder(const std::string& folder) {
    std::error_code error;
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::filesystem::remove_all(folder, error);
        if (!error) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Waits for the run to end; its results, and its scratch folder removed.
SimResult collect(ChildProcess& child, const std::string& scratch) {
    SimResult result;
    result.status = waitForChild(child);
    result.out = readFile(scratch + "/stdout");
    result.err = readFile(scratch + "/stderr");
    removeRunFolder(scratch);
    return result;
}

}  // namespace

SimResult runSim(const std::string& script, std::vector<std::string> args, const std::string& dir) {
    const std::string scratch = makeTempDir();
    const std::string runDir = dir.empty() ? scratch + "/run" : dir;
    std::filesystem::create_directories(runDir);
    writeFile(scratch + "/script.txt", script);
    ChildProcess child = startSim(scratch + "/script.txt", runDir, scratch, std::move(args), false);
    return collect(child, scratch);
}

SimResult runReplay(const std::string& replay, std::vector<std::string> args, const std::string& dir) {
    const std::string scratch = makeTempDir();
    const std::string runDir = dir.empty() ? scratch + "/run" : dir;
    std::filesystem::create_directories(runDir);
    args.insert(args.begin(), {"--replay", replay});
    ChildProcess child = startSim("", runDir, scratch, std::move(args), false);
    return collect(child, scratch);
}

SimProcess::SimProcess(std::vector<std::string> args, const std::string& dir) : scratch_(makeTempDir()) {
    child_ = startSim("-", dir, scratch_, std::move(args), true);
}

SimProcess::~SimProcess() {
    if (!finished_) finish();
}

void SimProcess::send(const std::string& lines) { writeToChild(child_, lines); }

SimResult SimProcess::finish() {
    finished_ = true;
    return collect(child_, scratch_);
}

SimResult SimProcess::kill() {
    killChild(child_);
    return finish();
}

bool waitForFile(const std::string& path) {
    for (int i = 0; i < 600; ++i) {
        if (fileExists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}
