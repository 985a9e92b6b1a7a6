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

// A match of a group that the 8-byte steps do not copy: from d < 8 bytes back, or reaching before the
// output's start (d > i). Kept out of line, so that the eight copies of the item step below stay small.
[[gnu::noinline]] void CopyNearOrEarly(uint8_t* out, uint8_t* dst, int d, int n) {
  const int32_t i = static_cast<int32_t>(dst - out);
  if (d <= i) CopyNear(dst, d);
  else CopyMatch(out, i, d, n);
}

// One item of a group, the one of flag bit `bit`, with no bounds check. A literal is stored alone; a match
// finds its distance d as t = 4096 - d = (p + 18 - i) mod 4096 (i = o - out), one masked sum, so that
// t <= 4088 tells a match at least 8 bytes back, which is copied in three 8-byte steps, each reading only
// bytes already written, so overlapping matches need no byte loop; the bytes written past a match are
// written again by what follows. Near the output's start (AtStart) such a match must also lie wholly inside
// the output (d <= i).
template <bool AtStart>
[[gnu::always_inline]] inline void GroupItem(unsigned flags, unsigned bit, const uint8_t*& in, uint8_t*& o,
                                             uint8_t* out, uintptr_t ringKey) {
  if (flags & bit) {
    *o++ = *in++;
    return;
  }
  const size_t b1 = in[0], b2 = in[1];
  in += 2;
  const size_t t = (b1 + ((b2 & 0xF0u) << 4) + ringKey - reinterpret_cast<uintptr_t>(o)) & (kLzssRingSize - 1);
  uint8_t* const dst = o;
  o += (b2 & 0x0Fu) + 3;
  if (t <= kLzssRingSize - 8 && (!AtStart || kLzssRingSize - t <= static_cast<size_t>(dst - out))) {
    const uint8_t* src = dst + t - kLzssRingSize;
    Copy8(dst, src);
    Copy8(dst + 8, src + 8);
    Copy8(dst + 16, src + 16);
  } else {
    CopyNearOrEarly(out, dst, kLzssRingSize - static_cast<int>(t), static_cast<int>(o - dst));
  }
}

// One group loop pass: whole groups while the block holds one and the output has room for it, walking
// pointers. A flag byte 0xFF stores its eight literals at once; any other group takes its eight items one
// by one, each from a branch of its own (the eight are written out, not looped over): eight branches of
// their own predict better than one branch taken for all eight, and leave no loop end to predict. Near the
// output's start (AtStart, while i < 4096 at a group's start) a match may reach before the output; that
// pass ends at the first group end past 4096, after which every match lies inside the output.
template <bool AtStart>
[[gnu::always_inline]] inline void Groups(const uint8_t*& inRef, uint8_t*& oRef, const uint8_t* inLast,
                                          const uint8_t* outLast, uint8_t* out) {
  const uint8_t* in = inRef;
  uint8_t* o = oRef;
  const uintptr_t ringKey = reinterpret_cast<uintptr_t>(out) + kLzssMaxMatch;
  while (in <= inLast && o <= outLast) {
    const unsigned flags = *in++;
    if (flags == 0xFF) {
      Copy8(o, in);
      o += 8;
      in += 8;
      continue;
    }
    GroupItem<AtStart>(flags, 0x01, in, o, out, ringKey);
    GroupItem<AtStart>(flags, 0x02, in, o, out, ringKey);
    GroupItem<AtStart>(flags, 0x04, in, o, out, ringKey);
    GroupItem<AtStart>(flags, 0x08, in, o, out, ringKey);
    GroupItem<AtStart>(flags, 0x10, in, o, out, ringKey);
    GroupItem<AtStart>(flags, 0x20, in, o, out, ringKey);
    GroupItem<AtStart>(flags, 0x40, in, o, out, ringKey);
    GroupItem<AtStart>(flags, 0x80, in, o, out, ringKey);
    if (AtStart && o - out >= kLzssRingSize) break;
  }
  inRef = in;
  oRef = o;
}

// The group loop: the pass near the output's start, then the one for the rest. Kept out of line, so that the
// item loop below keeps registers of its own (inlined, it is no faster).
[[gnu::noinline]] void DecodeGroups(int32_t packedLength, const uint8_t* packed, uint8_t* out, int32_t outCapacity,
                                    int32_t& jRef, int32_t& iRef) {
  if (packedLength < kGroupIn || outCapacity < kGroupOut) return;
  const uint8_t* in = packed + jRef;
  uint8_t* o = out + iRef;
  const uint8_t* const inLast = packed + (packedLength - kGroupIn);
  const uint8_t* const outLast = out + (outCapacity - kGroupOut);
  if (o - out < kLzssRingSize) Groups<true>(in, o, inLast, outLast, out);
  if (o - out >= kLzssRingSize) Groups<false>(in, o, inLast, outLast, out);
  jRef = static_cast<int32_t>(in - packed);
  iRef = static_cast<int32_t>(o - out);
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
      DecodeGroups(packedLength, packed, out, outCapacity, j, i);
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
