// The settings file "PILEDROP.CFG": the sound flag, the key set and six
// reserved bytes that are kept as they were read.
#include "store/settings.h"

#include "engine/game_state.h"
#include "pc/fatal_error.h"
#include "pc/files.h"
#include "pc/folder_lock.h"
#include "store/stored_files.h"

namespace {
constexpr uint16_t highestKeySet = 3;
}

SettingsState settings;

uint16_t loadSettings() {
    FileHandle& handle = files.fileHandle;
    uint16_t moved = 0;
    const uint16_t opened = openRead(settingsFileName, handle);
    if (opened == fileMissing) return 1;
    // A short file leaves the rest of the record as it was. A file that is
    // there but cannot be opened is an error too, never taken for a missing
    // one and saved over.
    if (opened != 0 || readBlock(handle, settings.record.data(), uint16_t(settings.record.size()), moved) != 0)
        reportError(13);
    closeFile(handle);
    handle = noFile;

    const Settings& r = settings.record;
    game.soundOn = uint16_t(r[0] | (r[1] << 8));
    game.keySet = uint16_t(r[2] | (r[3] << 8));
    // The key set indexes the key tables: a damaged value takes the default.
    if (game.keySet > highestKeySet) game.keySet = highestKeySet;
    return 0;
}

void saveSettings() {
    Settings& r = settings.record;
    r[0] = uint8_t(game.soundOn);
    r[1] = uint8_t(game.soundOn >> 8);
    r[2] = uint8_t(game.keySet);
    r[3] = uint8_t(game.keySet >> 8);

    // Under the folder's lock: when two copies save, the last one's file is
    // the one kept, whole.
    if (lockFolder(storedFiles) != 0) reportError(8);
    FileHandle& handle = files.fileHandle;
    uint16_t moved = 0;
    if (createFile(settingsFileName, handle) != 0) reportError(8);
    if (writeBlock(handle, r.data(), uint16_t(r.size()), moved) != 0 || moved != r.size())
        reportError(8);
    const uint16_t closed = closeFile(handle);
    handle = noFile;
    if (closed != 0 || putInPlace(settingsFileName) != 0) reportError(8);
    unlockFolder();
}
