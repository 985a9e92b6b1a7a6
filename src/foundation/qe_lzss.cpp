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

inline int Distance(int32_t i, int p) { return ((kRingStart - 1 + i - p) & (kLzssRingSize - 1)) + 1; }

inline void Copy8(uint8_t* dst, const uint8_t* src) {
  uint64_t v;
  std::memcpy(&v, src, 8);
  std::memcpy(dst, &v, 8);
}

// Room the group loop needs: a whole group in the block, and eight longest matches plus the 6 bytes a
// match copied in 8-byte steps may write past its end in the output.
constexpr int kGroupIn = 1 + 8 * 2;
constexpr int kGroupOut = 8 * kLzssMaxMatch + 6;

// A match from d < 8 bytes back, all of it inside the output: the last d bytes repeat. Writes 24 bytes.
inline void CopyNear(uint8_t* o, int d) {
  if (d == 1) {
    const uint64_t v = o[-1] * 0x0101010101010101ull;
    std::memcpy(o, &v, 8);
    std::memcpy(o + 8, &v, 8);
    std::memcpy(o + 16, &v, 8);
    return;
  }
  for (int k = 0; k < 8; ++k) o[k] = o[k - d];
  int e = d;  // the same pattern from a multiple of d that is at least 8 bytes back
  while (e < 8) e += d;
  Copy8(o + 8, o + 8 - e);
  Copy8(o + 16, o + 16 - e);
}

// Whole groups while the block holds one and the output has room for it: no bounds check per item.
// Literals are stored one by one (eight at once for a flag byte 0xFF); a match from at least 8 bytes back
// is copied in three 8-byte steps, each reading only bytes already written, so overlapping matches need
// no byte loop; the bytes written past a match are written again by what follows. Needs i >= 8 on entry so
// that one compare tells a match wholly inside the output and at least 8 bytes back. Kept out of line: inlined
// into the item loop below it shares that loop's registers and runs some 5 % slower.
[[gnu::noinline]] void DecodeGroups(int32_t packedLength, const uint8_t* packed, uint8_t* out, int32_t outCapacity,
                         int32_t& jRef, int32_t& iRef) {
  int32_t j = jRef, i = iRef;
  while (j + kGroupIn <= packedLength && i + kGroupOut <= outCapacity) {
    unsigned flags = packed[j++];
    if (flags == 0xFF) {
      Copy8(out + i, packed + j);
      i += 8;
      j += 8;
      continue;
    }
    for (int bit = 0; bit < 8; ++bit, flags >>= 1) {
      uint8_t* dst = out + i;
      if (flags & 1) {
        *dst = packed[j];
        ++i;
        ++j;
        continue;
      }
      const unsigned b1 = packed[j], b2 = packed[j + 1];
      j += 2;
      const int p = static_cast<int>(b1 | ((b2 & 0xF0u) << 4));
      const int n = static_cast<int>(b2 & 0x0Fu) + 3;
      const int d = Distance(i, p);
      if (static_cast<unsigned>(d - 8) <= static_cast<unsigned>(i - 8)) {
        const uint8_t* src = dst - d;
        Copy8(dst, src);
        Copy8(dst + 8, src + 8);
        Copy8(dst + 16, src + 16);
      } else if (d <= i) {
        CopyNear(dst, d);
      } else {
        CopyMatch(out, i, d, n);
      }
      i += n;
    }
  }
  jRef = j;
  iRef = i;
}

}  // namespace

int32_t LzssDecode(int32_t packedLength, const uint8_t* packed, uint8_t* out, int32_t outCapacity) {
  if (packedLength <= 0 || packed == nullptr || outCapacity <= 0 || out == nullptr) return 0;
  int32_t j = (packedLength >= 8 && LzssUnpackedSize(packed) != 0) ? 8 : 0;
  int32_t i = 0;
  // Item by item with every check, except that at each group start the group loop takes over while the
  // block and the output have room for whole groups.
  unsigned flags = 0;
  for (;;) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (i >= 8) DecodeGroups(packedLength, packed, out, outCapacity, j, i);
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
