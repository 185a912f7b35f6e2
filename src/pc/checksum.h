// CRC-32 (the IEEE polynomial of zip and PNG), the checksum the replays
// keep of data files and of their own blocks. Our own few lines: the
// browser build has no zlib to take it from.
#pragma once
#include <cstddef>
#include <cstdint>

// Continues a checksum over more bytes: crc32(crc32(0, a), b) is the
// checksum of a followed by b.
uint32_t crc32(uint32_t crc, const uint8_t* bytes, std::size_t count);
