// The file calls on the disk itself, past any replay: a playback reads the
// data files for real through these, and the header's checksums of them
// are made with them.
#pragma once
#include <cstdint>

#include "pc/files.h"

uint16_t diskOpenRead(const char* name, FileHandle& handle);
uint16_t diskReadBlock(FileHandle handle, uint8_t* buffer, uint16_t count, uint16_t& moved);
uint16_t diskCloseFile(FileHandle handle);
