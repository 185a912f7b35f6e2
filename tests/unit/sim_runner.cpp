/*
 * Runs the simulator program as a child process and hands back its exit status and everything it
 * printed, with small file helpers for the tests around it. A run gets a scratch directory holding
 * its script and the two captured output streams, which are read back once the child has ended.
 * The run directory is the caller's if given, otherwise one inside the scratch directory that goes
 * away with it.
 */
#include "sim_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

std::string simPath() { return PILEDROP_SIM_PATH; }
std::string dataDir() { return PILEDROP_DATA_DIR; }
std::string scriptsDir() { return PILEDROP_SCRIPTS_DIR; }

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "piledrop-test-XXXXXX").string();
    // mkdtemp writes the unique letters over the X's in this same string, so the string is the
    // real path afterwards; a failure gives an empty path.
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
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

SimResult runSim(const std::string& script, std::vector<std::string> args, const std::string& dir) {
    const std::string scratch = makeTempDir();
    const std::string runDir = dir.empty() ? scratch + "/run" : dir;
    std::filesystem::create_directories(runDir);
    const std::string scriptPath = scratch + "/script.txt";
    const std::string outPath = scratch + "/stdout";
    const std::string errPath = scratch + "/stderr";
    writeFile(scriptPath, script);

    std::vector<std::string> argv{simPath(), "--script", scriptPath, "--dir", runDir};
    bool hasData = false;
    for (const auto& a : args) hasData = hasData || a == "--data";
    // The default data directory is added just when the caller names none, so a test can point the
    // simulator at another one.
    if (!hasData) {
        argv.push_back("--data");
        argv.push_back(dataDir());
    }
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    // These pointers lead into argv's own strings, so argv must not change from here until the
    // spawn.
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    SimResult result;
    if (posix_spawn(&pid, cargs[0], &actions, nullptr, cargs.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal gives 128 plus its number, as a shell does: an abort, signal
        // 6, gives 134.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    std::filesystem::remove_all(scratch + "/script.txt");
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    if (dir.empty()) std::filesystem::remove_all(scratch);
    return result;
}
