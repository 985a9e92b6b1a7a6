// LZSS unpacking (ring of 4096 bytes initially blank, longest match 18, threshold 2). A packed block may
// start with an 8-byte header: the magic 0x200F8D56 and the unpacked size (counted only when not 0).
#pragma once

#include <cstdint>
#include <span>

constexpr int32_t kLzssMagic = 0x200F8D56;
constexpr int kLzssRingSize = 4096;
constexpr int kLzssMaxMatch = 18;

// The unpacked size announced by the header, or 0 when the first four bytes are not the magic.
// data must hold at least 8 bytes.
int32_t LzssUnpackedSize(const uint8_t* data);
// The same for a block of any length: 0 when it is shorter than 8 bytes.
int32_t LzssUnpackedSize(std::span<const uint8_t> data);

// Unpacks the block of packedLength bytes (header included when present) into out, writing at most
// outCapacity bytes, and returns the number of bytes written. Truncated data stops early; an item that does
// not lie wholly inside the block ends the decoding. Bytes of out past the returned count (below
// outCapacity) may be overwritten.
int32_t LzssDecode(int32_t packedLength, const uint8_t* packed, uint8_t* out, int32_t outCapacity);
