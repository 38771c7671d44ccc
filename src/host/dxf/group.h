// One group (code + value) as stored: offsets into the file bytes or the drawing's arena,
// plus what it takes to write an untouched group back byte for byte.
#pragma once
#include <cstdint>

namespace dravix::host::dxf {

// 12 bytes per group: a 57 MB drawing holds millions of them.
struct Group {
    std::int16_t code = 0;
    // Bytes before the value in the file: the code line with its line end (ASCII), or the
    // code bytes and a chunk's length byte (binary). 0 for groups made in memory.
    std::uint8_t prefix = 0;
    // Bit 0: value lives in the arena (changed or new, so formatted on write).
    // Bits 1-2: bytes after the value (line end in ASCII, NUL of a binary string).
    // Bit 3: value is in binary encoding (little-endian number, raw chunk bytes).
    std::uint8_t bits = 0;
    std::uint32_t offset = 0;
    std::uint32_t length = 0;

    static constexpr std::uint8_t kArena = 1;
    static constexpr std::uint8_t kBinary = 8;

    bool inArena() const noexcept { return bits & kArena; }
    bool binary() const noexcept { return bits & kBinary; }
    unsigned suffix() const noexcept { return (bits >> 1) & 3u; }
};
static_assert(sizeof(Group) == 12);

}  // namespace dravix::host::dxf
