// piledrop-sim: the game itself on the headless backend, driven by a
// keystroke script, for tests and for other programs that play it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/main_menu.h"
#include "host/png_file.h"
#include "host/program_start.h"
#include "host/utf8_path.h"
#include "pc/audio_synth.h"
#include "pc/console.h"
#include "pc/files.h"
#include "pc/memory.h"
#include "pc/replay.h"
#include "pc/screen_rgb.h"
#include "pc/speaker.h"
#include "pc/video.h"
#include "sim/replay_run.h"
#include "sim/script.h"
#include "sim/state_json.h"
#include "sys/null/headless.h"

namespace {

// The exit status for a bad command line, a bad script line or a replay that cannot be started; a
// script that has run out ends with 3 instead.
constexpr int badUsage = 2;
// Virtual time is counted in nanoseconds in 64 bits: the longest run it can
// bound, in whole seconds.
constexpr uint64_t highestMaxSeconds = std::numeric_limits<uint64_t>::max() / 1'000'000'000ULL;

// An empty text means the option was not given, and main skips it on that ground. The default
// limit of 36000 seconds is ten hours of virtual time.
struct Options {
    std::string script;
    std::string dir;
    std::string data;
    std::string state;
    std::string screenshot;
    uint64_t clock = 0;
    uint64_t maxSeconds = 36000;
    uint32_t failAlloc = 0;
    bool noDisplay = false;
    std::string failRead;
    std::string failWrite;
    std::string audio;
    std::string record;
    std::string replay;
};

// Set first thing in main, before an option is parsed or --dir changes the working directory.
std::string startDir;

// Paths on the command line and in the script are taken from where the
// simulator was started, not from the game's working directory.
std::string fromStartDir(const std::string& path) {
    // An empty path stays empty rather than turning into the start folder. Started in /home/me,
    // "shots/1.png" becomes "/home/me/shots/1.png".
    if (path.empty() || isRootedPath(path)) return path;
    return startDir + "/" + path;
}

// Does not return, so callers go on as if what they checked holds.
[[noreturn]] void usage(const std::string& why) {
    std::cerr << "piledrop-sim: " << why << "\n"
              << "usage: piledrop-sim [--script FILE|-] [--dir DIR] [--data DIR] [--state FILE]\n"
              << "                    [--screenshot FILE] [--clock SECONDS] [--max-seconds N]\n"
              << "                    [--fail-alloc N] [--no-display] [--fail-read NAME] [--fail-write NAME]\n"
              << "                    [--audio FILE.wav] [--record FILE]\n"
              << "       piledrop-sim --replay FILE [--dir DIR] [--data DIR] [--state FILE]\n"
              << "                    [--screenshot FILE] [--audio FILE.wav] [--max-seconds N]\n";
    std::exit(badUsage);
}

uint64_t wholeNumber(const std::string& option, const std::string& value,
                     uint64_t highest = std::numeric_limits<uint64_t>::max()) {
    // Digits only, so a sign is refused. Fifteen of them at most keep the value below 2^64, where
    // stoull would throw.
    if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos || value.size() > 15) {
        usage(option + " needs a whole number");
    }
    const uint64_t n = std::stoull(value);
    // For --max-seconds the bound is 18446744073, the most whole seconds whose nanoseconds fit in
    // 64 bits.
    if (n > highest) usage(option + " is at most " + std::to_string(highest));
    return n;
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i past the value, so the loop does not take it for an option. The next word is
        // taken whatever it looks like, and an option given twice keeps its last value.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--script") o.script = value();
        else if (arg == "--dir") o.dir = value();
        else if (arg == "--data") o.data = value();
        else if (arg == "--state") o.state = value();
        else if (arg == "--screenshot") o.screenshot = value();
        else if (arg == "--clock") o.clock = wholeNumber(arg, value());
        else if (arg == "--max-seconds") o.maxSeconds = wholeNumber(arg, value(), highestMaxSeconds);
        else if (arg == "--fail-alloc")
            o.failAlloc = static_cast<uint32_t>(wholeNumber(arg, value(), std::numeric_limits<uint32_t>::max()));
        else if (arg == "--no-display") o.noDisplay = true;
        else if (arg == "--fail-read") o.failRead = value();
        else if (arg == "--fail-write") o.failWrite = value();
        else if (arg == "--audio") o.audio = value();
        else if (arg == "--record") o.record = value();
        else if (arg == "--replay") o.replay = value();
        else usage("unknown option " + arg);
    }
    // A replay gives the run everything from outside that a script, the
    // clock and the faults would give it.
    if (!o.replay.empty() && (!o.script.empty() || !o.record.empty() || o.clock != 0 || o.failAlloc != 0 ||
                              o.noDisplay || !o.failRead.empty() || !o.failWrite.empty())) {
        usage("--replay takes only --dir, --data, --state, --screenshot, --audio and --max-seconds");
    }
    return o;
}

// A failure is reported with the path as the user gave it, and the run goes on.
void writeState(const std::string& path) {
    std::ofstream out(systemPath(fromStartDir(path)), std::ios::binary);
    out << stateJson();
    if (!out) std::cerr << "piledrop-sim: cannot write " << path << "\n";
}

void writeShot(const std::string& path) {
    if (!writePng(fromStartDir(path), screenWidth, screenHeight, false, screenRgb().data())) std::cerr << "piledrop-sim: cannot write " << path << "\n";
}

// The whole script is parsed before the game starts, so a mistake in its last line stops the run
// at once. Blank lines and comments are dropped but still counted, which keeps the line numbers in
// messages right.
std::vector<ScriptLine> readScriptFile(const std::string& path) {
    std::ifstream in(systemPath(fromStartDir(path)), std::ios::binary);
    if (!in) usage("cannot read the script " + path);
    std::vector<ScriptLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ParsedLine parsed = parseScriptLine(text, ++number);
        if (!parsed.error.empty()) usage("bad script " + path + ", " + parsed.error);
        if (parsed.line) lines.push_back(*parsed.line);
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    startProgram(argc, argv);
    std::error_code noFolder;
    // The error code keeps a failure from throwing; the path then comes back empty and "." stands
    // in for it.
    startDir = utf8Of(std::filesystem::current_path(noFolder));
    if (startDir.empty()) startDir = ".";
    const Options o = parseOptions(argc, argv);

    ScriptActions actions;
    actions.shot = writeShot;
    actions.state = writeState;
    actions.ended = [] { exitProgram(3); };
    // Reached only for a script read from a stream, with the game already running. _Exit runs no
    // exit handlers and need not flush the C streams, so stdout is flushed by hand.
    actions.badLine = [](const std::string& error) {
        std::cerr << "piledrop-sim: bad script line, " << error << "\n";
        std::fflush(stdout);
        std::_Exit(badUsage);
    };
    std::unique_ptr<ScriptRunner> runner;
    // With "-" the lines are read as the game asks for them. Without --script the runner has no
    // lines, so the run ends the first time the game is idle.
    if (o.script == "-") runner = std::make_unique<ScriptRunner>(stdin, actions);
    else if (!o.script.empty()) runner = std::make_unique<ScriptRunner>(readScriptFile(o.script), actions);
    else runner = std::make_unique<ScriptRunner>(std::vector<ScriptLine>{}, actions);

    if (!o.data.empty()) {
        files.dataDirs.push_back(fromStartDir(o.data));
        files.dataFiles = {"PTITLE.PCX", "QOL20M.PCX", "FONTS16.PCX", "PILEDROP.FNT"};
    }
    // The path is used as given, since the working directory is still the start folder. From here
    // on a relative path means the game's folder, which is why the other paths go through
    // fromStartDir.
    if (!o.dir.empty()) {
        std::error_code cannot;
        std::filesystem::current_path(systemPath(o.dir), cannot);
        if (cannot) usage("cannot enter the folder " + o.dir);
    }
    files.failReadName = o.failRead;
    files.failWriteName = o.failWrite;
    memory.failAt = o.failAlloc;
    headless::config.calendarStart = o.clock;
    headless::config.displayPresent = !o.noDisplay;
    // Cannot overflow, as parseOptions has held maxSeconds to highestMaxSeconds.
    headless::config.maxNs = o.maxSeconds * 1'000'000'000ULL;

    std::string why;
    // Comes after the change of folder, because a recording or a playback has to be started in the
    // game's folder.
    if (!o.record.empty() && !startSimRecording(fromStartDir(o.record), why)) usage(why);
    if (!o.replay.empty()) {
        // What the replayed run writes on its console is its own; the
        // simulator says how the playback ended.
        headless::config.consoleToStdout = false;
        if (!startSimPlayback(fromStartDir(o.replay), why)) {
            std::cerr << "piledrop-sim: " << why << "\n";
            return badUsage;
        }
    }

    // The driver's functions hold this plain pointer, so runner must stay alive for as long as the
    // game runs.
    ScriptRunner* script = runner.get();
    // A playback gets no driver, so the runner made above is not called during it.
    if (o.replay.empty()) {
        headless::setDriver({[script](uint64_t now, bool blocked) { script->onTime(now, blocked); },
                             [script] { return script->nextWakeNs(); }});
    }
    // The options are copied into the hook, so it does not depend on main's own variable when the
    // run ends.
    headless::setEndHook([o](int status) {
        if (!o.record.empty()) {
            // The recording is finished first, so that the trouble asked for next covers the
            // finish as well.
            endSimRecording(status);
            if (!recordingTrouble().empty()) std::cerr << "piledrop-sim: " << recordingTrouble() << "\n";
        }
        if (!o.replay.empty()) {
            // The report goes to stdout for other programs to read; a problem is repeated on
            // stderr with the replay's name.
            std::cout << playbackReport(o.replay, status);
            const std::string problem = playbackProblem(status);
            if (!problem.empty()) std::cerr << "piledrop-sim: " << o.replay << ": " << problem << "\n";
        }
        if (!o.state.empty()) writeState(o.state);
        if (!o.screenshot.empty()) writeShot(o.screenshot);
        // The speaker's sound over the whole run: mono, 48 kHz, 16-bit.
        if (!o.audio.empty() && !writeSpeakerWav(fromStartDir(o.audio), speaker.log, headless::now())) {
            std::cerr << "piledrop-sim: cannot write " << o.audio << "\n";
        }
    });
    // Last, because the game starts here and the settings, the driver and the end hook must
    // already be in place.
    programMain();
}
