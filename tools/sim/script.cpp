/*
 * Turns script text into checked commands and feeds them to the game as virtual time passes.
 * Parsing settles each line's kind, key, count or text and refuses what could not be carried out,
 * so running a line needs no checks of its own. The runner is called with the current time, notes
 * whether the game is polling an empty keyboard, and then runs line after line until a wait, an
 * idle or a quit makes it return. Between calls it reports when it next needs waking. When the
 * lines run out it adds one last idle before it announces the end.
 */
#include "sim/script.h"

#include <charconv>
#include <limits>

#include "pc/clock.h"
#include "pc/quit_request.h"
#include "pc/video.h"
#include "sim/key_names.h"

namespace {

// The game must poll an empty buffer for this many frames, without a break, to count as idle.
constexpr uint64_t idleFrames = 64;
constexpr uint64_t pollGapFrames = 2;  // longer without a poll breaks a wait
constexpr uint64_t never = std::numeric_limits<uint64_t>::max();

// The product is taken in 128 bits, since a large count from a wait line would overflow 64 before
// the division. Adding half the divisor rounds to the nearest nanosecond.
uint64_t framesToNs(uint64_t frames) {
    const unsigned __int128 ns = static_cast<unsigned __int128>(frames) * dotsPerFrame * 1'000'000'000u;
    return static_cast<uint64_t>((ns + pixelClockHz / 2) / pixelClockHz);
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

// The whole text must be digits: "12" gives 12, while "12x", "-1", an empty text and 4294967296
// (one past 32 bits) give nothing.
std::optional<uint32_t> number(std::string_view s) {
    uint32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// A zero count is not enough: while extendedPending is set, the buffer still counts as in use.
bool bufferEmpty() { return keystrokesWaiting() == 0 && !keyboard.extendedPending; }

}  // namespace

// A blank line or a comment comes back with neither a line nor an error, and the callers skip it.
ParsedLine parseScriptLine(std::string_view raw, int lineNumber) {
    ParsedLine result;
    std::string_view text = raw;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::string_view body = trim(text);
    if (body.empty() || body.front() == '#') return result;
    // A comment may also end a line, except after "type", which types it.
    if (body.substr(0, 5) != "type " && body != "type") {
        // Starts at 1, as a leading # was dealt with above. Only a # after a blank opens a
        // comment: "key Up # go" becomes "key Up", but "shot a#1.png" keeps its name.
        for (std::size_t i = 1; i < body.size(); ++i) {
            if (body[i] == '#' && (body[i - 1] == ' ' || body[i - 1] == '\t')) {
                body = trim(body.substr(0, i));
                break;
            }
        }
    }

    const std::size_t space = body.find_first_of(" \t");
    const std::string_view verb = body.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : body.substr(space + 1);

    ScriptLine line;
    line.number = lineNumber;
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNumber) + ": " + why;
        return result;
    };

    if (verb == "type") {
        // Everything after "type " is typed, blanks included.
        const std::size_t start = text.find("type") + 5;
        // Taken from the untrimmed text, so "type ab " types the last blank too. A bare "type"
        // puts the start at 5, past its 4 characters, and types nothing.
        const std::string_view typed = start <= text.size() ? text.substr(start) : std::string_view{};
        // Each character is checked here because execute takes the keystroke of each one without
        // looking whether there is one.
        for (char c : typed) {
            if (!keystrokeForChar(c)) return fail(std::string("cannot type '") + c + "'");
        }
        line.kind = ScriptLine::Kind::type;
        line.text = std::string(typed);
    } else if (verb == "key") {
        rest = trim(rest);
        const std::size_t gap = rest.find_first_of(" \t");
        const std::string_view name = rest.substr(0, gap);
        const auto key = keystrokeForName(name);
        if (!key) return fail("unknown key '" + std::string(name) + "'");
        line.kind = ScriptLine::Kind::key;
        line.key = *key;
        if (gap != std::string_view::npos) {
            const std::string_view times = trim(rest.substr(gap + 1));
            // "x3" gives 3; "x" alone, "3" and "x0" are refused.
            const auto n = times.size() > 1 && times[0] == 'x' ? number(times.substr(1)) : std::nullopt;
            if (!n || *n == 0) return fail("expected xN after the key name");
            // The keys are queued at once, and the buffer holds no more.
            if (*n > keyboardCapacity) {
                return fail("a key repeats at most x" + std::to_string(keyboardCapacity) +
                            ", as many as the keyboard buffer holds");
            }
            line.count = *n;
        }
    } else if (verb == "wait") {
        // Zero is allowed: such a wait is over at the moment it starts.
        const auto n = number(trim(rest));
        if (!n) return fail("wait needs a number of retrace periods");
        line.kind = ScriptLine::Kind::wait;
        line.count = *n;
    } else if (verb == "idle" || verb == "quit") {
        if (!trim(rest).empty()) return fail(std::string(verb) + " takes nothing after it");
        line.kind = verb == "idle" ? ScriptLine::Kind::idle : ScriptLine::Kind::quit;
    } else if (verb == "shot" || verb == "state") {
        rest = trim(rest);
        if (rest.empty()) return fail(std::string(verb) + " needs a file name");
        line.kind = verb == "shot" ? ScriptLine::Kind::shot : ScriptLine::Kind::state;
        line.text = std::string(rest);
    } else {
        return fail("unknown command '" + std::string(verb) + "'");
    }
    result.line = line;
    return result;
}

ScriptRunner::ScriptRunner(std::vector<ScriptLine> lines, ScriptActions actions)
    : lines_(std::move(lines)), actions_(std::move(actions)) {}

// The stream is borrowed, and it must stay open as long as the runner reads from it.
ScriptRunner::ScriptRunner(std::FILE* stream, ScriptActions actions)
    : stream_(stream), actions_(std::move(actions)) {}

// Reading a stream blocks until a line arrives, and onTime does not return meanwhile. The final
// line counts even without a newline. A bad line goes to badLine; should that return, the script
// is treated as run out.
std::optional<ScriptLine> ScriptRunner::nextLine() {
    if (stream_ == nullptr) {
        if (nextIndex_ >= lines_.size()) return std::nullopt;
        return lines_[nextIndex_++];
    }
    std::string buffer;
    for (;;) {
        buffer.clear();
        int c = 0;
        while ((c = std::fgetc(stream_)) != EOF && c != '\n') buffer.push_back(static_cast<char>(c));
        if (c == EOF && buffer.empty()) return std::nullopt;
        ParsedLine parsed = parseScriptLine(buffer, ++streamLineNumber_);
        if (!parsed.error.empty()) {
            actions_.badLine(parsed.error);
            return std::nullopt;
        }
        if (parsed.line) return parsed.line;
        if (c == EOF) return std::nullopt;
    }
}

// A blocked game with an empty buffer is idle at once. Otherwise the polling must be both long and
// recent: empty since frame 100 and last polled at 163, it is idle at 164; last polled at 161, it
// is not.
bool ScriptRunner::idleReached(uint64_t nowNs, bool blocked) const {
    if (!bufferEmpty()) return false;
    if (blocked) return true;
    return emptySince_ && nowNs - lastPollNs_ <= framesToNs(pollGapFrames) &&
           nowNs - *emptySince_ >= framesToNs(idleFrames);
}

void ScriptRunner::execute(const ScriptLine& line, uint64_t nowNs) {
    switch (line.kind) {
        case ScriptLine::Kind::key:
            for (uint32_t i = 0; i < line.count; ++i) pushKeystroke(line.key);
            break;
        case ScriptLine::Kind::type:
            for (char c : line.text) pushKeystroke(*keystrokeForChar(c));
            break;
        // Counted from the time of this call; onTime does the waiting.
        case ScriptLine::Kind::wait:
            waitUntil_ = nowNs + framesToNs(line.count);
            break;
        case ScriptLine::Kind::idle:
            idlePending_ = true;
            break;
        case ScriptLine::Kind::shot:
            actions_.shot(line.text);
            break;
        case ScriptLine::Kind::state:
            actions_.state(line.text);
            break;
        case ScriptLine::Kind::quit:
            requestQuit();  // as closing the window does
            break;
    }
}

void ScriptRunner::onTime(uint64_t nowNs, bool blocked) {
    // The game waits for a key when it keeps polling an empty buffer; busy
    // work that does not look at the keyboard (a pause, loading) is no wait,
    // and neither is a fade, which polls too but loads the palette each step.
    const bool polled = keyboard.polls != seenPolls_;
    const bool fading = video.paletteLoads != seenPaletteLoads_;
    seenPolls_ = keyboard.polls;
    seenPaletteLoads_ = video.paletteLoads;
    if (!bufferEmpty() || fading) {
        emptySince_.reset();
    } else if (polled) {
        // A poll after too long a gap starts the count again: polled at frame 10 and next at 13,
        // the game is empty since 13, not since the earlier poll.
        if (!emptySince_ || nowNs - lastPollNs_ > framesToNs(pollGapFrames)) emptySince_ = nowNs;
        lastPollNs_ = nowNs;
    }
    // Lines run at the same virtual instant until one has to wait, so keys on successive lines are
    // queued together unless a wait or an idle stands between them.
    for (;;) {
        if (waitUntil_) {
            if (nowNs < *waitUntil_) return;
            waitUntil_.reset();
        }
        if (idlePending_) {
            if (!idleReached(nowNs, blocked)) return;
            idlePending_ = false;
            if (finished_) {
                actions_.ended();
                return;
            }
        }
        std::optional<ScriptLine> line = nextLine();
        if (!line) {
            // The last keys still need to be read and acted on, so the end is announced only after
            // one more idle.
            finished_ = true;
            idlePending_ = true;
            continue;
        }
        execute(*line, nowNs);
        // Without this, a game that read the new keys before the next call would keep its old
        // start, and an idle could pass before it had answered them.
        if (!bufferEmpty()) emptySince_.reset();
        // The game answers a quit request as soon as this returns. Its
        // answer polls the empty keyboard as a waiting screen does, so the
        // idle that ends a script starts anew rather than end the run.
        if (line->kind == ScriptLine::Kind::quit) {
            emptySince_.reset();
            return;
        }
    }
}

// An idle can be timed only once the game has begun polling an empty buffer; until then there is
// no time to give.
uint64_t ScriptRunner::nextWakeNs() const {
    if (waitUntil_) return *waitUntil_;
    if (idlePending_ && emptySince_) return *emptySince_ + framesToNs(idleFrames);
    return never;
}
