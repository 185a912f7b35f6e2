// Helpers for the whole-program runs of the screens: the scripts, the score
// and settings files as bytes, and numbers read from the state JSON.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "sim_runner.h"
#include "test_support.h"

// Each run gets a fresh game folder, "run", inside the test's own folder,
// which is the current directory: the state files that a script writes by
// a plain name land there, beside the game folder and not in it.
class SimScreensTest : public TempDirTest {
protected:
    std::string freshRunDir() {
        const std::string dir = dir_ + "/run" + std::to_string(++runs_);
        std::filesystem::create_directories(dir);
        return dir;
    }
    int runs_ = 0;
};

inline std::string screensScript(const std::string& name) {
    return readFile(scriptsDir() + "/" + name + ".script");
}

// Pieces fall the same way in every run started at this calendar time.
inline std::vector<std::string> simArgs(std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--clock", "1000"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

inline std::string nameLineBytes(const std::string& name) {
    std::string line = name;
    line.resize(28, '.');
    return line + "\r\r";
}

inline std::string scoreFileBytes(const std::vector<uint32_t>& scores) {
    std::string s;
    for (uint32_t v : scores)
        for (int b = 0; b < 4; ++b) s += char(uint8_t(v >> (8 * b)));
    return s;
}

// Low scores: a game that clears no row (score 0) takes place 5, above the
// zeros already there.
inline std::string lowNames() {
    std::string names;
    for (int i = 1; i <= 10; ++i) names += nameLineBytes("Low Scorer " + std::to_string(i));
    return names + "$" + std::string(27, '.') + "\r\r";
}
inline const std::vector<uint32_t> lowScores{40, 30, 20, 10, 0, 0, 0, 0, 0, 0, 7};

inline std::string withLowScores(const std::string& dir) {
    writeFile(dir + "/PILEDROP.HI1", lowNames());
    writeFile(dir + "/PILEDROP.HI2", scoreFileBytes(lowScores));
    return dir;
}

// Every number of a state field, nested arrays flattened.
inline std::vector<int64_t> stateNumbers(const std::string& json, const std::string& field) {
    std::vector<int64_t> out;
    std::size_t at = json.find("\"" + field + "\":");
    if (at == std::string::npos) return out;
    at += field.size() + 3;
    int depth = 0;
    while (at < json.size()) {
        const char c = json[at];
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            if (--depth == 0) break;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            std::size_t used = 0;
            out.push_back(std::stoll(json.substr(at), &used));
            at += used;
            if (depth == 0) break;
            continue;
        } else if (depth == 0 && c != ' ') {
            break;
        }
        ++at;
    }
    return out;
}

inline int64_t stateNumber(const std::string& json, const std::string& field) {
    const std::vector<int64_t> v = stateNumbers(json, field);
    return v.empty() ? -1 : v.front();
}

inline std::string stateBytes(const std::string& json, const std::string& field) {
    std::string s;
    for (int64_t v : stateNumbers(json, field)) s += char(uint8_t(v));
    return s;
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
