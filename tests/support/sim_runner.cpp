#include "sim_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

std::string simPath() { return PILEDROP_SIM_PATH; }
std::string dataDir() { return PILEDROP_DATA_DIR; }
std::string scriptsDir() { return PILEDROP_SCRIPTS_DIR; }

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "piledrop-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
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
pid_t spawnSim(const std::string& script, const std::string& runDir, const std::string& scratch,
               std::vector<std::string> args, int scriptInput) {
    std::vector<std::string> argv{simPath(), "--dir", runDir};
    if (!script.empty()) argv.insert(argv.begin() + 1, {"--script", script});
    bool hasData = false;
    for (const auto& a : args) hasData = hasData || a == "--data";
    if (!hasData) {
        argv.push_back("--data");
        argv.push_back(dataDir());
    }
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (scriptInput >= 0) {
        posix_spawn_file_actions_adddup2(&actions, scriptInput, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, (scratch + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (scratch + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the run to end; its results, and its scratch folder removed.
SimResult collect(pid_t pid, const std::string& scratch) {
    SimResult result;
    if (pid != 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    result.out = readFile(scratch + "/stdout");
    result.err = readFile(scratch + "/stderr");
    std::filesystem::remove_all(scratch);
    return result;
}

}  // namespace

SimResult runSim(const std::string& script, std::vector<std::string> args, const std::string& dir) {
    const std::string scratch = makeTempDir();
    const std::string runDir = dir.empty() ? scratch + "/run" : dir;
    std::filesystem::create_directories(runDir);
    writeFile(scratch + "/script.txt", script);
    const pid_t pid = spawnSim(scratch + "/script.txt", runDir, scratch, std::move(args), -1);
    return collect(pid, scratch);
}

SimResult runReplay(const std::string& replay, std::vector<std::string> args, const std::string& dir) {
    const std::string scratch = makeTempDir();
    const std::string runDir = dir.empty() ? scratch + "/run" : dir;
    std::filesystem::create_directories(runDir);
    args.insert(args.begin(), {"--replay", replay});
    const pid_t pid = spawnSim("", runDir, scratch, std::move(args), -1);
    return collect(pid, scratch);
}

SimProcess::SimProcess(std::vector<std::string> args, const std::string& dir) : scratch_(makeTempDir()) {
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) return;
    ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
    pid_ = spawnSim("-", dir, scratch_, std::move(args), ends[0]);
    ::close(ends[0]);
    script_ = ends[1];
}

SimProcess::~SimProcess() {
    if (script_ >= 0 || pid_ != 0) finish();
}

void SimProcess::send(const std::string& lines) {
    std::size_t done = 0;
    while (script_ >= 0 && done < lines.size()) {
        const ssize_t n = ::write(script_, lines.data() + done, lines.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
}

SimResult SimProcess::finish() {
    if (script_ >= 0) ::close(script_);
    script_ = -1;
    const SimResult result = collect(pid_, scratch_);
    pid_ = 0;
    return result;
}

bool waitForFile(const std::string& path) {
    for (int i = 0; i < 600; ++i) {
        if (fileExists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}
