// The game folder's lock. Every copy of the game started in the same folder
// takes it around its saves and around loading the scoreboard, so that one
// copy never reads another's files half replaced, and a save can read the
// files anew and add to what another copy saved. The lock is the host's
// lock on the folder itself (host/folder_lock.h). Under the lock, what an
// interrupted save left behind is dealt with (no copy is writing then):
// files that were being replaced together are completed, and the temporary
// files are removed, beside the files and where their links lead.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// ownFiles: the names the game saves; only their temporary files, by the
// name pattern createFile gives them, are removed, and only sets of them are
// completed. Waits a few seconds at
// most for another copy (one stopped in the middle of a save, say), then
// goes on without the lock and removes nothing. 0, or 1 when the browser
// could not take its own lock and read its stored folder anew.
uint16_t lockFolder(std::span<const std::string_view> ownFiles);
// Discards written files never put in place, and gives the lock back.
void unlockFolder();
