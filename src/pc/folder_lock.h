// The game folder's lock. Every copy of the game started in the same folder
// takes it around its saves and around loading the scoreboard, so that one
// copy never reads another's files half replaced, and a save can read the
// files anew and add to what another copy saved. The lock is the host's
// lock on the folder itself (host/folder_lock.h). Under the lock, the
// temporary files that an interrupted save left behind are removed: no copy
// is writing any then.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// ownFiles: the names the game saves; only their temporary files, by the
// name pattern createFile gives them, are removed. Waits a few seconds at
// most for another copy (one stopped in the middle of a save, say), then
// goes on without the lock and removes nothing. 0, or 1 when the browser
// could not take its own lock and read its stored folder anew.
uint16_t lockFolder(std::span<const std::string_view> ownFiles);
// Discards written files never put in place, and gives the lock back.
void unlockFolder();
