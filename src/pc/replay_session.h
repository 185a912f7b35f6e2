// Inside recorded games: what the session's two halves (the reads in
// replay.cpp, the files in replay_files.cpp) share.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "pc/files.h"
#include "pc/replay_format.h"

namespace replaysession {

// The files the run has open, written and saved, followed the same way
// while recording and while playing back.
struct FileTrack {
    struct Tracked {
        std::string name;
        bool writing = false;
        bool dataFile = false;
        bool onDisk = true;  // a real file (playback reads only the data files for real)
        std::vector<uint8_t> bytes;
    };
    std::map<FileHandle, Tracked> open;
    std::vector<Tracked> waiting;                        // written, closed, not yet in place
    std::map<std::string, std::vector<uint8_t>> saved;  // by name, as last put in place
    FileHandle nextVirtualHandle = 100;
};
FileTrack& fileTrack();
bool isDataFile(const std::string& name);

void record(replayfile::ReadItem&& item);
// The recorded read the game asks for now, of that kind; a difference
// ends the playback (it does not come back).
replayfile::ReadItem play(replayfile::Read kind);
// Playback stops here (it does not come back).
[[noreturn]] void outOfStep(const std::string& what);
[[noreturn]] void cannotGoOn(const std::string& what);

}  // namespace replaysession
