// Recorded games: the reads of a run kept as they come, and given back.
//
// Both sides follow the same model of the run: the kinds of the last few
// reads, the answers as they stood (so that a read is written as its
// difference from them), and a clock. A read whose answer was foretold and
// whose kind repeats the reads before it joins a run, so that a waiting
// screen or a piece falling between two ticks costs a few bytes. The
// model's clock moves as the recording backend's clock must have moved:
// by a poll's cost, a wait's length, up to the start of each tick and
// retrace read; a key and the end carry how much later the real clock
// stood. So the replayed clock never runs ahead of the recorded one, and
// on the simulator (whose clock moves by exactly those rules) it is the
// same to the nanosecond.
#include "pc/replay.h"

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "host/growing_file.h"
#include "host/safe_writer.h"

#include "pc/backend.h"
#include "pc/checksum.h"
#include "pc/clock.h"
#include "pc/disk_files.h"
#include "pc/files.h"
#include "pc/key_wait.h"
#include "pc/quit_request.h"
#include "pc/replay_session.h"

ReplayState replayState;

namespace {

using namespace replayfile;

// Besides at every game over, a recording kept whole (the last game) is
// saved this often (of the game's clock) while the game is away from play
// (the menu, a screen that waits): a save flushes to the disk, which must
// never hold up a piece falling.
constexpr uint64_t saveEveryNs = 30'000'000'000ULL;
// A recording in a file of its own grows by each block as it is closed,
// which it is once it holds blockTarget bytes, and at least this often (of
// the game's clock) while the run reads anything: a kill keeps all but the
// last second played.
constexpr uint64_t growEveryNs = 1'000'000'000ULL;

struct Model {
    Predictions p;
    std::array<Read, longestPeriod> recent{};  // newest first
    uint8_t kinds = 0;
    uint64_t clockNs = 0;
    uint64_t pollCostNs = 0;
    uint64_t reads = 0;

    bool hasBack(uint8_t n) const { return n >= 1 && n <= kinds; }
    Read back(uint8_t n) const { return recent[n - 1]; }

    // The shortest period over which this kind repeats, or 0.
    uint8_t periodOf(Read kind) const {
        for (uint8_t n = 1; n <= kinds; ++n)
            if (recent[n - 1] == kind) return n;
        return 0;
    }

    void apply(Read kind, int64_t value, uint64_t lateNs) {
        switch (kind) {
            case Read::keyReady:
            case Read::seconds: clockNs += pollCostNs; break;
            case Read::ticks:
                clockNs += pollCostNs;
                if (value >= 0 && value < (int64_t{1} << 40)) clockNs = std::max(clockNs, tickStartNs(value));
                break;
            case Read::retrace:
                if (value >= 0 && value < (int64_t{1} << 40))
                    clockNs = std::max(clockNs, frameStartNs(static_cast<uint64_t>(value)));
                break;
            case Read::wait: clockNs += static_cast<uint64_t>(value) * 1'000'000ULL; break;
            case Read::key: clockNs += lateNs; break;
            default: break;
        }
        settle(p, kind, value);
        for (std::size_t i = recent.size() - 1; i > 0; --i) recent[i] = recent[i - 1];
        recent[0] = kind;
        if (kinds < recent.size()) ++kinds;
        ++reads;
    }
};

// The file a recording goes to. The last game is kept whole here and the
// file replaced by it whole, through the one safe writer: the file on disk
// is always a whole recording up to where it was last saved. A file of its
// own (--record) grows instead by each block as it is closed, with a plain
// write, and is flushed to the disk at every save: the file on disk is
// then a recording up to its last whole block, which plays up to there.
struct Output {
    std::string path;
    bool keepAsLast = false;      // kept whole, and not saved before the run's first game over
    bool (*afterSave)() = nullptr;
    std::vector<uint8_t> file;    // kept whole: the opening and every closed block
    host::GrowingFile grown;      // a file of its own, held open to grow
    Writer block;                 // the items of the block being filled
    uint64_t grownAtNs = 0;       // a file of its own: the clock when it last grew
    uint64_t savedAtNs = 0;
    bool failed = false;
    ~Output() { host::closeOsFile(grown.file); }
};

struct Session {
    Model model;
    std::vector<std::string> dataFiles;
    replaysession::FileTrack files;
    uint32_t games = 0;
    // Recording.
    Output out;
    uint8_t runPeriod = 0;
    uint64_t runCount = 0;
    // Playback.
    Header header;
    std::vector<uint8_t> items;
    bool cutOffInBlock = false;
    std::unique_ptr<Reader> reader;
    std::optional<Item> ahead;
    PlaybackLimits limits;
    uint64_t stillReads = 0;
    uint64_t stillSinceNs = 0;
    PlaybackOutcome outcome;
    bool ending = false;
    bool afterGameOver = false;  // the last item taken was a game's end
};

std::unique_ptr<Session> session;
std::string lastTrouble;
const Header noHeader;
const PlaybackOutcome noOutcome;

// ---- The data files' marks -------------------------------------------------

DataFileMark markOf(const std::string& name) {
    DataFileMark mark{name, false, 0, 0};
    FileHandle handle = noFile;
    if (diskOpenRead(name.c_str(), handle) != 0) return mark;
    mark.found = true;
    std::vector<uint8_t> chunk(0xFFFF);
    uint16_t moved = 0;
    while (diskReadBlock(handle, chunk.data(), static_cast<uint16_t>(chunk.size()), moved) == 0 && moved > 0) {
        mark.crc = crc32(mark.crc, chunk.data(), moved);
        mark.size += moved;
    }
    diskCloseFile(handle);
    return mark;
}

std::string hex(uint32_t v) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

// ---- Recording ----------------------------------------------------------

std::string_view bytesOf(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A failure stops the recording; the game goes on without it.
bool recordingFails(Session& s, const std::string& reason) {
    lastTrouble = "the replay " + s.out.path + " could not be saved: " + reason;
    s.out.failed = true;
    host::closeOsFile(s.out.grown.file);
    replayState.mode = ReplayMode::off;
    return false;
}

bool closeBlock(Session& s) {
    if (s.out.block.out.empty()) return true;
    const std::vector<uint8_t> block = encodeBlock(s.out.block.out);
    s.out.block.out.clear();
    if (s.out.keepAsLast) {
        s.out.file.insert(s.out.file.end(), block.begin(), block.end());
        return true;
    }
    s.out.grownAtNs = s.model.clockNs;
    std::string reason;
    return host::growFile(s.out.grown, bytesOf(block), reason) || recordingFails(s, reason);
}

// The recording so far on the disk: the file kept whole replaced by it,
// the one of its own grown by the last block and flushed.
bool save(Session& s) {
    if (!closeBlock(s)) return false;
    s.out.savedAtNs = s.model.clockNs;
    std::string reason;
    const bool saved = s.out.keepAsLast ? host::replaceWhole(s.out.path, bytesOf(s.out.file), reason)
                                        : host::flushGrowingFile(s.out.grown, reason);
    if (!saved) return recordingFails(s, reason);
    if (!s.out.keepAsLast || s.out.afterSave == nullptr || s.out.afterSave()) return true;
    return recordingFails(s, "it could not be kept");
}

// The last game kept is replaced only once this run has played one.
bool mayBeSaved(const Session& s) { return s.games > 0; }

void emit(Session& s, const Item& item) {
    encodeItem(s.out.block, item, s.model.p);
    if (s.out.block.out.size() >= blockTarget) closeBlock(s);
    if (s.out.keepAsLast && s.model.clockNs - s.out.savedAtNs >= saveEveryNs && mayBeSaved(s) &&
        keyWait() != KeyWait::play) {
        save(s);
    }
}

void flushRun(Session& s) {
    if (s.runCount == 0) return;
    Item run;
    run.type = Item::Type::run;
    run.period = s.runPeriod;
    run.count = s.runCount;
    s.runCount = 0;
    emit(s, run);
}

// A file of its own takes what was recorded since it last grew, the run
// in progress too (a screen that waits is one long run), once a second.
void growInTime(Session& s) {
    if (s.out.keepAsLast || s.model.clockNs - s.out.grownAtNs < growEveryNs) return;
    flushRun(s);
    closeBlock(s);
    s.out.grownAtNs = s.model.clockNs;  // when there was nothing to write too
}

void emitEvent(Session& s, Item::Type type) {
    flushRun(s);
    Item event;
    event.type = type;
    emit(s, event);
}

// ---- Playback -----------------------------------------------------------

std::string timeOf(int64_t tick) {
    const double seconds = static_cast<double>(tick) / ticksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%04.1f", static_cast<int>(seconds / 60), seconds - 60 * static_cast<int>(seconds / 60));
    return text;
}

std::string describeItem(const Item& item) {
    switch (item.type) {
        case Item::Type::run: return "a run of reads";
        case Item::Type::quit: return "a request to quit";
        case Item::Type::leaving: return "the page going away";
        case Item::Type::gameOver: return "the end of a game";
        case Item::Type::end: return "the end of the run";
        case Item::Type::read: break;
    }
    return describe(item.read.kind);
}

std::string resultText(const GameResult& r) {
    return "score " + std::to_string(r.score) + ", lines " + std::to_string(r.lines) + ", level " + std::to_string(r.level);
}

[[noreturn]] void endPlayback(PlaybackOutcome::Kind kind, const std::string& message, int status) {
    Session& s = *session;
    s.outcome.kind = kind;
    s.outcome.message = message;
    s.outcome.games = s.games;
    s.ending = true;
    abandonOpenFiles();
    backend::terminate(status);
}

// The next item, without taking it; false at the end of the items.
bool peek(Session& s) {
    if (s.ahead) return true;
    if (s.reader->atEnd()) return false;
    Item item;
    std::string why;
    if (!decodeItem(*s.reader, item, s.model.p, why)) replaysession::cannotGoOn("the replay is damaged (" + why + ")");
    s.ahead = std::move(item);
    return true;
}

Item take(Session& s) {
    Item item = std::move(*s.ahead);
    s.ahead.reset();
    s.afterGameOver = item.type == Item::Type::gameOver;
    return item;
}

// The items have run out. A recording kept at a game over (the last game
// of a run that goes on) ends well there; anywhere else it was cut off.
[[noreturn]] void cutOff() {
    const Session& s = *session;
    if (s.afterGameOver && !s.cutOffInBlock) {
        endPlayback(PlaybackOutcome::Kind::endsAtGameOver,
                    "the recording was kept at the end of game " + std::to_string(s.games) + " and stops there", 0);
    }
    std::string message = "the recording stops here, before the end of the run (" +
                          std::string(s.cutOffInBlock ? "it was cut off in the middle of writing" : "it was cut off") +
                          "), " + replayPlace();
    endPlayback(PlaybackOutcome::Kind::cutOff, message, cutOffStatus);
}

// The recorded run ended here: the end item's record against this run.
[[noreturn]] void finish(Session& s, const Item& end, int status) {
    s.outcome.recordedStatus = static_cast<int>(end.status);
    s.outcome.recordedResult = end.result;
    s.outcome.recordedFiles = end.saved;
    if (status != end.status) {
        replaysession::outOfStep("the game ends with status " + std::to_string(status) + ", the recorded run with status " +
                                 std::to_string(end.status));
    }
    const GameResult now = replayState.currentResult != nullptr ? replayState.currentResult() : GameResult{};
    if (!(now == end.result)) {
        replaysession::outOfStep("the run ends with " + resultText(now) + ", the recorded run with " + resultText(end.result));
    }
    if (savedFiles() != end.saved) replaysession::outOfStep("the run leaves other saved files than the recorded run");
    s.model.clockNs += end.lateNs;
    backend::replayTime(s.model.clockNs);
    endPlayback(PlaybackOutcome::Kind::finished, "", status);
}

// What the recording holds at this place besides reads: the answers to
// a quit request or to the page going away, which run here as they ran
// then, and the end of a run ended from outside.
void eventsHere(Session& s) {
    while (s.runCount == 0 && peek(s)) {
        const Item::Type type = s.ahead->type;
        if (type == Item::Type::quit) {
            take(s);
            if (!runQuitAnswer()) replaysession::outOfStep("the recorded run quit here, where the game has no answer to it");
        } else if (type == Item::Type::leaving) {
            take(s);
            if (!runLeavingAnswer()) replaysession::outOfStep("the page went away here, where the game has no answer to it");
        } else if (type == Item::Type::end) {
            const Item end = take(s);
            finish(s, end, static_cast<int>(end.status));
        } else {
            return;
        }
    }
}

// The playback's clock moved (or did not), and the backend follows it.
void moved(Session& s) {
    if (s.model.clockNs != s.stillSinceNs) {
        s.stillSinceNs = s.model.clockNs;
        s.stillReads = 0;
    } else if (++s.stillReads > s.limits.readsWithoutTime) {
        replaysession::cannotGoOn("the replay is damaged: " + std::to_string(s.stillReads) +
                                  " reads in a row without the clock moving, " + replayPlace());
    }
    backend::replayTime(s.model.clockNs);
}

}  // namespace

// ---- The session's shared half -------------------------------------------

namespace replaysession {

FileTrack& fileTrack() { return session->files; }

bool isDataFile(const std::string& name) {
    for (const std::string& d : session->dataFiles)
        if (d == name) return true;
    return false;
}

void record(ReadItem&& item) {
    Session& s = *session;
    const Read kind = item.kind;
    const bool asForetold = predictable(kind) && item.value == foretold(s.model.p, kind);
    if (asForetold && s.runCount > 0 && s.runCount < longestRun && s.model.back(s.runPeriod) == kind) {
        ++s.runCount;
    } else {
        flushRun(s);
        const uint8_t period = asForetold ? s.model.periodOf(kind) : 0;
        if (period != 0) {
            s.runPeriod = period;
            s.runCount = 1;
        } else {
            Item explicitRead;
            explicitRead.read = std::move(item);
            emit(s, explicitRead);
            s.model.apply(kind, explicitRead.read.value, explicitRead.read.lateNs);
            growInTime(s);
            return;
        }
    }
    s.model.apply(kind, item.value, item.lateNs);
    growInTime(s);
}

ReadItem play(Read kind) {
    Session& s = *session;
    eventsHere(s);
    if (s.runCount == 0) {
        if (!peek(s)) cutOff();
        Item item = take(s);
        if (item.type == Item::Type::run) {
            s.runPeriod = item.period;
            s.runCount = item.count;
        } else if (item.type == Item::Type::read && item.read.kind == kind) {
            s.model.apply(kind, item.read.value, item.read.lateNs);
            moved(s);
            return std::move(item.read);
        } else {
            outOfStep(std::string("the game asks for ") + describe(kind) + ", the recording holds " + describeItem(item));
        }
    }
    if (!predictable(kind) || !s.model.hasBack(s.runPeriod) || s.model.back(s.runPeriod) != kind) {
        outOfStep(std::string("the game asks for ") + describe(kind) + ", the recording holds " +
                  (s.model.hasBack(s.runPeriod) ? describe(s.model.back(s.runPeriod)) : "a run with nothing before it"));
    }
    --s.runCount;
    ReadItem read;
    read.kind = kind;
    read.value = foretold(s.model.p, kind);
    s.model.apply(kind, read.value, 0);
    moved(s);
    return read;
}

void outOfStep(const std::string& what) {
    endPlayback(PlaybackOutcome::Kind::outOfStep, "out of step with the recording, " + replayPlace() + ": " + what,
                outOfStepStatus);
}

void cannotGoOn(const std::string& what) {
    endPlayback(PlaybackOutcome::Kind::cannotGoOn, what, cutOffStatus);
}

}  // namespace replaysession

// ---- The public side --------------------------------------------------------

bool startRecording(const RecordingSetup& setup, std::string& why) {
    stopReplay();
    auto s = std::make_unique<Session>();
    s->dataFiles = setup.dataFiles;
    s->model.pollCostNs = setup.pollCostNs;
    Header header;
    header.program = "PILEDROP v1.0";
    header.recordedOn = setup.recordedOn;
    header.pollCostNs = setup.pollCostNs;
    for (const std::string& name : setup.dataFiles) header.dataFiles.push_back(markOf(name));
    s->out.path = setup.path;
    s->out.keepAsLast = setup.keepAsLast;
    s->out.afterSave = setup.afterSave;
    const std::vector<uint8_t> opening = encodeOpening(header);
    // A file of its own is there from the start, so that a name that
    // cannot be written is said at once.
    std::string reason;
    if (setup.keepAsLast) {
        s->out.file = opening;
    } else if (!host::startGrowingFile(setup.path, bytesOf(opening), s->out.grown, reason)) {
        why = "the replay " + setup.path + " could not be saved: " + reason;
        return false;
    }
    // The model starts at 0, as a playback does; where the backend's clock
    // stood at the start shows as lateness at the first key or the end.
    session = std::move(s);
    lastTrouble.clear();
    replayState.mode = ReplayMode::recording;
    return true;
}

const std::string& recordingTrouble() { return lastTrouble; }

bool startPlayback(const std::vector<uint8_t>& file, std::string& why, PlaybackLimits limits) {
    stopReplay();
    std::optional<Loaded> loaded = loadReplay(file, why);
    if (!loaded) return false;
    for (const DataFileMark& recorded : loaded->header.dataFiles) {
        if (!recorded.found) continue;
        const DataFileMark here = markOf(recorded.name);
        if (!here.found) {
            why = "the data file " + recorded.name + " is missing here; the game was recorded with it";
            return false;
        }
        if (!(here == recorded)) {
            why = "the data file " + recorded.name + " here (" + std::to_string(here.size) + " bytes, checksum " + hex(here.crc) +
                  ") is not the one the game was recorded with (" + std::to_string(recorded.size) + " bytes, checksum " +
                  hex(recorded.crc) + ")";
            return false;
        }
    }
    auto s = std::make_unique<Session>();
    s->header = std::move(loaded->header);
    s->items = std::move(loaded->items);
    s->cutOffInBlock = loaded->cutOff;
    s->reader = std::make_unique<Reader>(s->items.data(), s->items.size());
    s->model.pollCostNs = s->header.pollCostNs;
    for (const DataFileMark& d : s->header.dataFiles) s->dataFiles.push_back(d.name);
    s->limits = limits;
    session = std::move(s);
    replayState.mode = ReplayMode::playing;
    return true;
}

const Header& playbackHeader() { return session ? session->header : noHeader; }
const PlaybackOutcome& playbackOutcome() { return session ? session->outcome : noOutcome; }

int playbackExitStatus() {
    const PlaybackOutcome& o = playbackOutcome();
    switch (o.kind) {
        case PlaybackOutcome::Kind::finished: return o.recordedStatus;
        case PlaybackOutcome::Kind::endsAtGameOver: return 0;
        case PlaybackOutcome::Kind::outOfStep: return outOfStepStatus;
        case PlaybackOutcome::Kind::stopped: return 0;
        default: return cutOffStatus;
    }
}

void stopPlayback() { endPlayback(PlaybackOutcome::Kind::stopped, "stopped", 0); }

std::vector<SavedFile> savedFiles() {
    std::vector<SavedFile> list;
    if (!session) return list;
    for (const auto& [name, bytes] : session->files.saved)
        list.push_back({name, static_cast<uint32_t>(bytes.size()), crc32(0, bytes.data(), bytes.size())});
    return list;
}

std::string replayPlace() {
    if (!session) return {};
    const Model& m = session->model;
    const uint64_t retrace = m.p.nextFrame == 0 ? 0 : m.p.nextFrame - 1;
    return "after read " + std::to_string(m.reads) + " (tick " + std::to_string(m.p.ticks) + ", " + timeOf(m.p.ticks) +
           " into the run; retrace " + std::to_string(retrace) + "; " + std::to_string(session->games) +
           (session->games == 1 ? " game" : " games") + " over)";
}

void recordRead(Read kind, int64_t value) {
    ReadItem item;
    item.kind = kind;
    item.value = value;
    replaysession::record(std::move(item));
}

int64_t playRead(Read kind, int64_t asked) {
    const ReadItem read = replaysession::play(kind);
    if (kind == Read::wait && read.value != asked) {
        replaysession::outOfStep("the game waits " + std::to_string(asked) + " ms, the recorded run waited " +
                                 std::to_string(read.value) + " ms");
    }
    return read.value;
}

void recordKeystroke(Keystroke key) {
    ReadItem item;
    item.kind = Read::key;
    item.scanCode = key.scanCode;
    item.charCode = key.charCode;
    const uint64_t now = backend::clockNs();
    item.lateNs = now > session->model.clockNs ? now - session->model.clockNs : 0;
    replaysession::record(std::move(item));
}

Keystroke playKeystroke() {
    const ReadItem read = replaysession::play(Read::key);
    return {read.scanCode, read.charCode};
}

void recordAlloc(uint32_t bytes, bool given) {
    ReadItem item;
    item.kind = Read::alloc;
    item.count = bytes;
    item.value = given ? 1 : 0;
    replaysession::record(std::move(item));
}

bool playAlloc(uint32_t bytes) {
    const ReadItem read = replaysession::play(Read::alloc);
    if (read.count != bytes) {
        replaysession::outOfStep("the game asks for a memory block of " + std::to_string(bytes) +
                                 " bytes, the recorded run for one of " + std::to_string(read.count));
    }
    return read.value != 0;
}

void replayCannotGoOn(const std::string& what) { replaysession::cannotGoOn(what); }

uint64_t replayClockNs() { return session ? session->model.clockNs : 0; }

void recordQuitAnswered() {
    if (replayRecording()) emitEvent(*session, Item::Type::quit);
}

void recordLeavingAnswered() {
    if (replayRecording()) emitEvent(*session, Item::Type::leaving);
}

void finishRecording(int status) {
    if (!session || !replayRecording()) return;
    Session& s = *session;
    flushRun(s);
    Item end;
    end.type = Item::Type::end;
    end.status = status;
    const uint64_t now = backend::clockNs();
    end.lateNs = now > s.model.clockNs ? now - s.model.clockNs : 0;
    if (replayState.currentResult != nullptr) end.result = replayState.currentResult();
    end.saved = savedFiles();
    emit(s, end);
    if (s.out.keepAsLast) {
        if (mayBeSaved(s)) save(s);
    } else if (closeBlock(s)) {
        std::string reason;
        if (!host::closeGrowingFile(s.out.grown, reason)) recordingFails(s, reason);  // flushed as it is let go
    }
    stopReplay();
}

void replayProgramEnds(int status) {
    if (replayRecording()) finishRecording(status);
    if (!replayPlaying() || session->ending) return;
    Session& s = *session;
    const std::string ends = "the game ends here with status " + std::to_string(status);
    if (s.runCount != 0) replaysession::outOfStep(ends + ", the recorded run goes on");
    if (!peek(s)) cutOff();
    if (s.ahead->type != Item::Type::end) replaysession::outOfStep(ends + ", the recording holds " + describeItem(*s.ahead));
    finish(s, take(s), status);
}

void noteGameOver(const GameResult& result) {
    if (!session) return;
    Session& s = *session;
    if (replayRecording()) {
        flushRun(s);
        Item over;
        over.type = Item::Type::gameOver;
        over.result = result;
        emit(s, over);
        ++s.games;
        save(s);
        return;
    }
    if (!replayPlaying()) return;
    const std::string ends = "a game ends here with " + resultText(result);
    if (s.runCount != 0) replaysession::outOfStep(ends + ", the recorded run goes on");
    if (!peek(s)) cutOff();
    if (s.ahead->type != Item::Type::gameOver) replaysession::outOfStep(ends + ", the recording holds " + describeItem(*s.ahead));
    const Item over = take(s);
    if (!(over.result == result)) {
        replaysession::outOfStep("game " + std::to_string(s.games + 1) + " ends with " + resultText(result) +
                                 ", in the recording with " + resultText(over.result));
    }
    ++s.games;
}

void stopReplay() {
    replayState.mode = ReplayMode::off;
    session.reset();
}
