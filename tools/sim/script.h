// The simulator's keystroke script: parsing its lines, and running them
// against the virtual clock as the game polls, waits and blocks.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/keyboard.h"

struct ScriptLine {
    enum class Kind { key, type, wait, idle, shot, state, quit };
    Kind kind = Kind::idle;
    int number = 0;               // line number in the script, from 1
    Keystroke key{};              // key
    uint32_t count = 1;           // key xN; wait N
    std::string text;             // type TEXT; shot/state FILE
};

struct ParsedLine {
    std::optional<ScriptLine> line;  // empty for a blank line or a comment
    std::string error;               // set when the line is bad
};
ParsedLine parseScriptLine(std::string_view text, int number);

struct ScriptActions {
    std::function<void(const std::string&)> shot;   // write a screenshot
    std::function<void(const std::string&)> state;  // write the state JSON
    std::function<void()> ended;                     // the script has run out
    std::function<void(const std::string&)> badLine; // a line read late is bad
};

class ScriptRunner {
public:
    // Lines given whole (a file), or read one by one as they arrive (stdin).
    ScriptRunner(std::vector<ScriptLine> lines, ScriptActions actions);
    ScriptRunner(std::FILE* stream, ScriptActions actions);

    void onTime(uint64_t nowNs, bool blocked);
    uint64_t nextWakeNs() const;

private:
    std::optional<ScriptLine> nextLine();
    bool idleReached(uint64_t nowNs, bool blocked) const;
    void execute(const ScriptLine& line, uint64_t nowNs);

    std::vector<ScriptLine> lines_;
    std::size_t nextIndex_ = 0;
    std::FILE* stream_ = nullptr;
    int streamLineNumber_ = 0;
    ScriptActions actions_;
    std::optional<uint64_t> waitUntil_;
    bool idlePending_ = false;
    bool finished_ = false;      // the last line has run; the final idle is on
    std::optional<uint64_t> emptySince_;  // the game has polled an empty buffer since
    uint64_t lastPollNs_ = 0;
    uint64_t seenPolls_ = 0;
    uint64_t seenPaletteLoads_ = 0;
};
