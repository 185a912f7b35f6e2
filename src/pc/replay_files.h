// The files' side of recorded games. Recording keeps the result of every
// file call the game makes, the bytes it reads from its own files whole
// and those of the data files as a checksum. Playback never touches the
// game's own files: what they held comes from the replay, and what the
// game saves is kept in memory only; the data files are read for real and
// must give the recorded bytes.
#pragma once
#include <cstdint>

#include "pc/files.h"

void recordOpenRead(const char* name, uint16_t result, FileHandle handle);
void recordReadBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t result, uint16_t moved);
void recordCreateFile(const char* name, uint16_t result, FileHandle handle);
void recordWriteBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t result, uint16_t moved);
void recordCloseFile(FileHandle handle, uint16_t result);
void recordPutInPlace(const char* name, uint16_t result);
void recordLockFolder(uint16_t result);

uint16_t playOpenRead(const char* name, FileHandle& handle);
uint16_t playReadBlock(FileHandle handle, uint8_t* buffer, uint16_t count, uint16_t& moved);
uint16_t playCreateFile(const char* name, FileHandle& handle);
uint16_t playWriteBlock(FileHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& moved);
uint16_t playCloseFile(FileHandle handle);
uint16_t playPutInPlace(const char* name);
uint16_t playLockFolder();

// Written files never put in place are dropped (and, with openOnesToo,
// every open file): discardWaitingFiles and abandonOpenFiles.
void replayFilesDropped(bool openOnesToo);
