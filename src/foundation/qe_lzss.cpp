#include "foundation/qe_lzss.h"

#include <cstring>

namespace {

constexpr int kRingStart = kLzssRingSize - kLzssMaxMatch;  // 4078

}  // namespace

int32_t LzssUnpackedSize(const uint8_t* data) {
  int32_t magic, size;
  std::memcpy(&magic, data, 4);
  std::memcpy(&size, data + 4, 4);
  return magic == kLzssMagic ? size : 0;
}

int32_t LzssUnpackedSize(std::span<const uint8_t> data) {
  return data.size() < 8 ? 0 : LzssUnpackedSize(data.data());
}

// The ring is not kept as a buffer of its own: the ring slot written by output byte i is
// (4078 + i) mod 4096, and a slot not yet written in this block holds a blank. A match at ring position p,
// decoded when i bytes are out, therefore reads the output from d bytes back, d = (4078 + i - p) mod 4096
// (4096 when that is 0: the slot about to be written still holds the byte from 4096 bytes back), and
// blanks for the part that lies before the start of the output.
namespace {

// A match of n bytes from d bytes back, at output position i; the part before the output's start is blank.
inline void CopyMatch(uint8_t* out, int32_t i, int d, int n) {
  int k = 0;
  for (; k < n && i + k - d < 0; ++k) out[i + k] = 0x20;
  if (d >= n) {
    if (k < n) std::memcpy(out + i + k, out + (i + k - d), static_cast<size_t>(n - k));
  } else {
    for (; k < n; ++k) out[i + k] = out[i + k - d];  // overlapping: a match may copy what it produces
  }
}

inline int Distance(int32_t i, int p) {
  const int d = (kRingStart + (i & (kLzssRingSize - 1)) - p) & (kLzssRingSize - 1);
  return d == 0 ? kLzssRingSize : d;
}

}  // namespace

int32_t LzssDecode(int32_t packedLength, const uint8_t* packed, uint8_t* out, int32_t outCapacity) {
  if (packedLength <= 0 || packed == nullptr || outCapacity <= 0 || out == nullptr) return 0;
  int32_t j = (packedLength >= 8 && LzssUnpackedSize(packed) != 0) ? 8 : 0;
  int32_t i = 0;
  // Whole groups while the input holds the flag byte and eight two-byte items and the output has room
  // for eight longest matches: no bounds checks per item, and matches from far enough back are copied as
  // 18 bytes at once (the bytes past the match are written again by what follows).
  while (j + 17 <= packedLength && i + 8 * kLzssMaxMatch <= outCapacity) {
    unsigned flags = packed[j++];
    for (int bit = 0; bit < 8; ++bit, flags >>= 1) {
      if (flags & 1) {
        out[i++] = packed[j++];
        continue;
      }
      const unsigned b1 = packed[j], b2 = packed[j + 1];
      j += 2;
      const int p = static_cast<int>(b1 | ((b2 & 0xF0u) << 4));
      const int n = static_cast<int>(b2 & 0x0Fu) + 3;
      const int d = Distance(i, p);
      if (d >= kLzssMaxMatch && i >= d) {
        std::memcpy(out + i, out + (i - d), kLzssMaxMatch);
      } else {
        CopyMatch(out, i, d, n);
      }
      i += n;
    }
  }
  // The rest, item by item with every check.
  unsigned flags = 0;
  for (;;) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (j >= packedLength) break;
      flags = packed[j++] | 0xFF00u;
    }
    if (flags & 1) {
      if (j >= packedLength || i >= outCapacity) break;
      out[i++] = packed[j++];
      continue;
    }
    if (j + 1 >= packedLength) break;
    const unsigned b1 = packed[j], b2 = packed[j + 1];
    j += 2;
    const int p = static_cast<int>(b1 | ((b2 & 0xF0u) << 4));
    int n = static_cast<int>(b2 & 0x0Fu) + 3;
    const int d = Distance(i, p);
    const bool full = n <= outCapacity - i;
    if (!full) n = outCapacity - i;
    CopyMatch(out, i, d, n);
    i += n;
    if (!full) break;
  }
  return i;
}
