/*
 * Computes CRC-32 one byte at a time through a table built at compile time.
 */
#include "pc/checksum.h"

#include <array>

namespace {

constexpr std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> Table = makeTable();

}  // namespace

uint32_t crc32(uint32_t crc, const uint8_t* bytes, std::size_t count) {
    // Undoes the closing inversion of the call before, so a checksum can continue; 0 starts a new
    // one.
    crc = ~crc;
    for (std::size_t i = 0; i < count; ++i) crc = Table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}
