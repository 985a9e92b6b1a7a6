#include "foundation/qe_pixel.h"
#include "foundation/qe_pixel_simd.h"

#include <algorithm>
#include <cstring>

#include "platform/surface_changes.h"

// The per-pixel loops are written plainly and left to the compiler's vectoriser, which the default -O2 does
// not run on them; the screen-sized routines are also built for AVX2 and chosen at load time.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize")
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define QE_SCREEN_CLONES __attribute__((target_clones("avx2", "default")))
#define QE_WIDE_CLONES __attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#else
#define QE_SCREEN_CLONES
#define QE_WIDE_CLONES
#endif

namespace {

inline const uint16_t* SrcRow(const uint16_t* src, int32_t pitch, int y) {
  return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(src) + static_cast<std::ptrdiff_t>(y) * pitch);
}
inline uint16_t* DstRow(uint16_t* dst, int32_t pitch, int y) {
  return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<std::ptrdiff_t>(y) * pitch);
}
// Every routine notes the w x h pixels it writes at (x, y) of dst (for the surfaces whose draws are noted).
inline void Noted(uint16_t* dst, int32_t pitch, int32_t x, int32_t y, int w, int h) {
  plat::NoteDrawn(DstRow(dst, pitch, y) + x, pitch, w, h);
}

// Runs op(s, d) -> new d over the rectangle; plain loops that the compiler turns into packed operations.
template <typename Op>
inline void ForRect(const uint16_t* src, uint16_t* dst, const plat::Rect& r, int32_t dstX, int32_t dstY,
                    int32_t srcPitch, int32_t dstPitch, Op op) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  Noted(dst, dstPitch, dstX, dstY, w, h);
  for (int j = 0; j < h; ++j) {
    const uint16_t* __restrict s = SrcRow(src, srcPitch, r.top + j) + r.left;
    uint16_t* __restrict d = DstRow(dst, dstPitch, dstY + j) + dstX;
    for (int i = 0; i < w; ++i) d[i] = op(s[i], d[i]);
  }
}

// As ForRect, for the pixels where (i + j + parity) is even.
template <typename Op>
inline void ForChecker(const uint16_t* src, uint16_t* dst, const plat::Rect& r, int32_t dstX, int32_t dstY,
                       int32_t srcPitch, int32_t dstPitch, int32_t parity, Op op) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  Noted(dst, dstPitch, dstX, dstY, w, h);
  for (int j = 0; j < h; ++j) {
    const uint16_t* s = SrcRow(src, srcPitch, r.top + j) + r.left;
    uint16_t* d = DstRow(dst, dstPitch, dstY + j) + dstX;
    for (int i = (j + parity) & 1; i < w; i += 2) d[i] = op(s[i], d[i]);
  }
}

inline uint16_t Pack(unsigned r, unsigned g, unsigned b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

// Channel-wise saturating addition: the channels are spread into a 32-bit word with room above each
// (blue 0-4, red 11-15, green 21-26), added, and every channel that carried out is set to its maximum.
inline uint16_t AddSat(uint16_t s, uint16_t d) {
  const uint32_t a = (s | (static_cast<uint32_t>(s) << 16)) & 0x07E0F81Fu;
  const uint32_t b = (d | (static_cast<uint32_t>(d) << 16)) & 0x07E0F81Fu;
  const uint32_t sum = a + b;
  const uint32_t over5 = sum & 0x00010020u, over6 = sum & 0x08000000u;
  const uint32_t full = (over5 - (over5 >> 5)) | (over6 - (over6 >> 6));
  const uint32_t r = (sum | full) & 0x07E0F81Fu;
  return static_cast<uint16_t>(r | (r >> 16));
}

inline int AlphaChannel(int cs, int cd, int a, int max) {
  int c = cd + ((cs - cd + 64) * a) / 256 - a / 4;
  return std::clamp(c, 0, max);
}

inline uint16_t AlphaPixel(uint16_t s, uint16_t d, int a) {
  return Pack(AlphaChannel(s >> 11, d >> 11, a, 31), AlphaChannel((s >> 5) & 63, (d >> 5) & 63, a, 63),
              AlphaChannel(s & 31, d & 31, a, 31));
}

}  // namespace

namespace {

void MaskedBlock16Unnoted(uint16_t* dst, int32_t dstPitch, const uint16_t* colour, const uint16_t* mask, int32_t top,
                          int32_t bottom) {
  for (int32_t r = top; r < bottom; ++r) {
    uint16_t* d = DstRow(dst, dstPitch, r);
    for (int32_t i = 0; i < 16; ++i) d[i] = static_cast<uint16_t>((d[i] & ~mask[16 * r + i]) | colour[16 * r + i]);
  }
}

}  // namespace

void PutMaskedBlock16Plain(uint16_t* dst, int32_t dstPitch, const uint16_t* colour, const uint16_t* mask,
                           int32_t top, int32_t bottom) {
  if (top < bottom) Noted(dst, dstPitch, 0, top, 16, bottom - top);
  MaskedBlock16Unnoted(dst, dstPitch, colour, mask, top, bottom);
}

TMaskedBlock16Put UnnotedMaskedBlock16() {
  static const TMaskedBlock16Put put = [] {
    const TMaskedBlock16Routine packed = MaskedBlock16PackedRoutine();
    return packed != nullptr ? packed : &MaskedBlock16Unnoted;
  }();
  return put;
}

void PutMaskedBlock16(uint16_t* dst, int32_t dstPitch, const uint16_t* colour, const uint16_t* mask, int32_t top,
                      int32_t bottom) {
  if (top < bottom) Noted(dst, dstPitch, 0, top, 16, bottom - top);
  UnnotedMaskedBlock16()(dst, dstPitch, colour, mask, top, bottom);
}

void CopyRow16(uint16_t* dst, const uint16_t* src, int32_t count, bool to555) {
  if (count > 0) plat::NoteDrawnRun(dst, static_cast<size_t>(count));
  if (!to555) {
    std::memcpy(dst, src, static_cast<size_t>(count) * 2);
    return;
  }
  for (int32_t i = 0; i < count; ++i) dst[i] = Rgb565To555(src[i]);
}

QE_SCREEN_CLONES void BlitKeyed16(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                 uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  ForRect(src, dst, srcRect, dstX, dstY, srcPitch, dstPitch,
          [key](uint16_t s, uint16_t d) -> uint16_t { return s == key ? d : s; });
}

QE_SCREEN_CLONES void BlitKeyedRuns16(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX,
                                      int32_t dstY, uint16_t key, int32_t srcPitch, int32_t dstPitch,
                                      const int32_t* rowRuns, const int32_t* runs) {
  const int w = srcRect.right - srcRect.left, h = srcRect.bottom - srcRect.top;
  if (w <= 0 || h <= 0) return;
  Noted(dst, dstPitch, dstX, dstY, w, h);
  for (int j = 0; j < h; ++j) {
    const int y = srcRect.top + j;
    const uint16_t* row = SrcRow(src, srcPitch, y);
    uint16_t* out = DstRow(dst, dstPitch, dstY + j) + dstX;
    for (int32_t k = rowRuns[y]; k < rowRuns[y + 1]; ++k) {
      if (runs[2 * k + 1] <= srcRect.left) continue;
      if (runs[2 * k] >= srcRect.right) break;
      const int from = std::max(srcRect.left, runs[2 * k]), to = std::min(srcRect.right, runs[2 * k + 1]);
      const uint16_t* __restrict s = row + from;
      uint16_t* __restrict d = out + (from - srcRect.left);
      for (int i = 0; i < to - from; ++i) d[i] = s[i] == key ? d[i] : s[i];
    }
  }
}

void BlitKeyed565To555(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                       uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  const uint16_t k = Rgb565To555(key);
  ForRect(src, dst, srcRect, dstX, dstY, srcPitch, dstPitch, [k](uint16_t s, uint16_t d) -> uint16_t {
    const uint16_t c = Rgb565To555(s);
    return c == k ? d : c;
  });
}

void BlitAdditive565(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                     uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  // Rows go through the packed form (qe_pixel_simd.cpp); the plain loop finishes each row.
  const int w = srcRect.right - srcRect.left, h = srcRect.bottom - srcRect.top;
  if (w <= 0 || h <= 0) return;
  Noted(dst, dstPitch, dstX, dstY, w, h);
  for (int j = 0; j < h; ++j) {
    const uint16_t* s = SrcRow(src, srcPitch, srcRect.top + j) + srcRect.left;
    uint16_t* d = DstRow(dst, dstPitch, dstY + j) + dstX;
    for (int i = AddRow565Packed(s, d, w, key); i < w; ++i) d[i] = s[i] == key ? d[i] : AddSat(s[i], d[i]);
  }
}

void BlitAlpha565(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                  uint16_t alpha, uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  // The rows go through the packed form (qe_pixel_simd.cpp); the plain loop finishes each row.
  const int a = std::min<int>(alpha, 256);
  const int w = srcRect.right - srcRect.left, h = srcRect.bottom - srcRect.top;
  if (w <= 0 || h <= 0) return;
  Noted(dst, dstPitch, dstX, dstY, w, h);
  const uint16_t* s0 = SrcRow(src, srcPitch, srcRect.top) + srcRect.left;
  uint16_t* d0 = DstRow(dst, dstPitch, dstY) + dstX;
  const int done = AlphaRows565Packed(s0, srcPitch, d0, dstPitch, w, h, static_cast<uint16_t>(a), key);
  if (done == w) return;
  for (int j = 0; j < h; ++j) {
    const uint16_t* s = SrcRow(s0, srcPitch, j);
    uint16_t* d = DstRow(d0, dstPitch, j);
    for (int i = done; i < w; ++i)
      if (s[i] != key) d[i] = AlphaPixel(s[i], d[i], a);
  }
}

QE_SCREEN_CLONES void BlitBright565(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                   uint16_t level, uint16_t key, int32_t srcPitch, int32_t dstPitch) {
  const unsigned a = std::min<unsigned>(level, 256);
  ForRect(src, dst, srcRect, dstX, dstY, srcPitch, dstPitch, [key, a](uint16_t s, uint16_t d) -> uint16_t {
    if (s == key) return d;
    return Pack(std::min<unsigned>(((s >> 11) * a) >> 6, 31), std::min<unsigned>((((s >> 5) & 63) * a) >> 6, 63),
                std::min<unsigned>(((s & 31) * a) >> 6, 31));
  });
}

void BlitTinted565(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                   uint16_t key, uint16_t tint, int32_t srcPitch, int32_t dstPitch) {
  const int w = srcRect.right - srcRect.left, h = srcRect.bottom - srcRect.top;
  if (w <= 0 || h <= 0) return;
  Noted(dst, dstPitch, dstX, dstY, w, h);
  const uint16_t* s0 = SrcRow(src, srcPitch, srcRect.top) + srcRect.left;
  uint16_t* d0 = DstRow(dst, dstPitch, dstY) + dstX;
  const int done = TintRows565Packed(s0, srcPitch, d0, dstPitch, w, h, tint, key);
  if (done == w) return;
  for (int j = 0; j < h; ++j) {
    const uint16_t* s = SrcRow(s0, srcPitch, j);
    uint16_t* d = DstRow(d0, dstPitch, j);
    for (int i = done; i < w; ++i)
      if (s[i] != key) d[i] = AddSat(s[i], tint);
  }
}

void BlitChecker16(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                   uint16_t key, int32_t srcPitch, int32_t dstPitch, int32_t parity) {
  ForChecker(src, dst, srcRect, dstX, dstY, srcPitch, dstPitch, parity,
             [key](uint16_t s, uint16_t d) -> uint16_t { return s == key ? d : s; });
}

void BlitCheckerTinted565(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX,
                          int32_t dstY, uint16_t key, uint16_t tint, int32_t srcPitch, int32_t dstPitch,
                          int32_t parity) {
  ForChecker(src, dst, srcRect, dstX, dstY, srcPitch, dstPitch, parity,
             [key, tint](uint16_t s, uint16_t d) -> uint16_t { return s == key ? d : AddSat(s, tint); });
}

void BlitMax16(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
               int32_t srcPitch, int32_t dstPitch) {
  ForRect(src, dst, srcRect, dstX, dstY, srcPitch, dstPitch, [](uint16_t s, uint16_t d) -> uint16_t {
    return static_cast<uint16_t>(std::max(static_cast<int16_t>(d), static_cast<int16_t>(s)));
  });
}

void BlitMaxDoubled16(const uint16_t* src, uint16_t* dst, const plat::Rect& srcRect, int32_t dstX, int32_t dstY,
                      int32_t srcPitch, int32_t dstPitch) {
  ForRect(src, dst, srcRect, dstX, dstY, srcPitch, dstPitch, [](uint16_t s, uint16_t d) -> uint16_t {
    return static_cast<uint16_t>(
        std::max(static_cast<int16_t>(d), static_cast<int16_t>(static_cast<uint16_t>(s << 1))));
  });
}

namespace {

// One pixel of the lit present: each channel times its level (the product kept to 16 bits), shifted down by
// 6, plus the colour's channel, clipped to the channel's top. kTint: the colour is not 0.
template <bool kTint>
__attribute__((always_inline)) inline uint16_t LitPixel565(uint16_t p, uint16_t L, uint16_t cr, uint16_t cg,
                                                           uint16_t cb) {
  uint16_t r = static_cast<uint16_t>(static_cast<uint16_t>((p >> 11) * L) >> 6);
  uint16_t g = static_cast<uint16_t>(static_cast<uint16_t>(((p >> 5) & 63) * L) >> 6);
  uint16_t b = static_cast<uint16_t>(static_cast<uint16_t>((p & 31) * L) >> 6);
  if (kTint) {
    r = static_cast<uint16_t>(r + cr);
    g = static_cast<uint16_t>(g + cg);
    b = static_cast<uint16_t>(b + cb);
  }
  r = r < 31 ? r : 31;
  g = g < 63 ? g : 63;
  b = b < 31 ? b : 31;
  return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// The same without a colour for a level of at most 64, where no channel can pass its top: each channel is
// multiplied where it lies, and what falls below the channel's place is masked off (red's product stays
// under 2,048 times 32, green's under 4,096).
__attribute__((always_inline)) inline uint16_t DimPixel565(uint16_t p, uint16_t L) {
  const uint16_t r = static_cast<uint16_t>(static_cast<uint16_t>((p >> 11) * static_cast<uint16_t>(L << 5)) & 0xF800);
  const uint16_t g = static_cast<uint16_t>((static_cast<uint16_t>(((p >> 5) & 63) * L) >> 1) & 0x07E0);
  const uint16_t b = static_cast<uint16_t>(static_cast<uint16_t>((p & 31) * L) >> 6);
  return static_cast<uint16_t>(r | g | b);
}

// One row of the lit present; kFlat: every level is `level` (the level row is not read). Inlined into each
// built form of its callers.
template <bool kTint, bool kFlat>
__attribute__((always_inline)) inline void LitRow565(const uint16_t* __restrict s, const uint16_t* __restrict l,
                                                     uint16_t level, uint16_t* __restrict d, int32_t n,
                                                     uint16_t colour) {
  const uint16_t cr = colour >> 11, cg = (colour >> 5) & 63, cb = colour & 31;
  for (int32_t i = 0; i < n; ++i) d[i] = LitPixel565<kTint>(s[i], kFlat ? level : l[i], cr, cg, cb);
}

// The lit row of the pixels where they lie (the picture is its own destination), without a colour.
__attribute__((always_inline)) inline void LitRowInPlace565(uint16_t* p, const uint16_t* __restrict l, int32_t n) {
  for (int32_t i = 0; i < n; ++i) p[i] = LitPixel565<false>(p[i], l[i], 0, 0, 0);
}

}  // namespace

// Levels up to 260 keep every product inside 16 bits; what larger levels give is left open. The present is
// bound by its arithmetic, not by memory: it is also built for the processors with 512-bit registers.
QE_WIDE_CLONES void PresentLit565(const uint16_t* src, uint16_t* dst, const uint16_t* levels, uint16_t colour,
                                  int32_t rows, int32_t dstPitch) {
  if (rows > 0) Noted(dst, dstPitch, 0, 0, kScreenWidth, rows);
  for (int32_t y = 0; y < rows; ++y) {
    const uint16_t* s = src + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    const uint16_t* l = levels + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    if (colour) LitRow565<true, false>(s, l, 0, DstRow(dst, dstPitch, y), kScreenWidth, colour);
    else LitRow565<false, false>(s, l, 0, DstRow(dst, dstPitch, y), kScreenWidth, 0);
  }
}

QE_WIDE_CLONES void PresentLitSpan565(const uint16_t* src, const uint16_t* levels, uint16_t* dst, int32_t n,
                                      uint16_t colour) {
  if (n > 0) plat::NoteDrawnRun(dst, static_cast<size_t>(n));
  if (colour) LitRow565<true, false>(src, levels, 0, dst, n, colour);
  else LitRow565<false, false>(src, levels, 0, dst, n, 0);
}

QE_WIDE_CLONES void PresentLevelSpan565(const uint16_t* src, uint16_t level, uint16_t* dst, int32_t n,
                                        uint16_t colour) {
  if (n > 0) plat::NoteDrawnRun(dst, static_cast<size_t>(n));
  if (colour) {
    LitRow565<true, true>(src, nullptr, level, dst, n, colour);
  } else if (level == 64) {
    std::memcpy(dst, src, static_cast<size_t>(n > 0 ? n : 0) * sizeof(uint16_t));
  } else if (level < 64) {
    const uint16_t* __restrict s = src;
    uint16_t* __restrict d = dst;
    for (int32_t i = 0; i < n; ++i) d[i] = DimPixel565(s[i], level);
  } else {
    LitRow565<false, true>(src, nullptr, level, dst, n, 0);
  }
}

QE_WIDE_CLONES void LightLit565InPlace(uint16_t* pixels, const uint16_t* levels, int32_t rows, int32_t pitch) {
  if (rows > 0) Noted(pixels, pitch, 0, 0, kScreenWidth, rows);
  for (int32_t y = 0; y < rows; ++y)
    LitRowInPlace565(DstRow(pixels, pitch, y), levels + static_cast<std::ptrdiff_t>(y) * kScreenWidth, kScreenWidth);
}

QE_WIDE_CLONES void LightLitSpan565InPlace(uint16_t* pixels, const uint16_t* levels, int32_t n) {
  if (n > 0) plat::NoteDrawnRun(pixels, static_cast<size_t>(n));
  LitRowInPlace565(pixels, levels, n);
}

void PresentPlain565(const uint16_t* src, uint16_t* dst, int32_t rows, int32_t dstPitch) {
  if (rows > 0) Noted(dst, dstPitch, 0, 0, kScreenWidth, rows);
  for (int32_t y = 0; y < rows; ++y)
    std::memcpy(DstRow(dst, dstPitch, y), src + static_cast<std::ptrdiff_t>(y) * kScreenWidth,
                kScreenWidth * sizeof(uint16_t));
}

QE_SCREEN_CLONES void PresentLit555(const uint16_t* src, uint16_t* dst, const uint16_t* levels, uint16_t colour, int32_t rows,
                   int32_t dstPitch) {
  const uint16_t cr = colour >> 11, cg = ((colour >> 5) & 63) >> 1, cb = colour & 31;
  if (rows > 0) Noted(dst, dstPitch, 0, 0, kScreenWidth, rows);
  for (int32_t y = 0; y < rows; ++y) {
    const uint16_t* __restrict s = src + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    const uint16_t* __restrict l = levels + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    uint16_t* __restrict d = DstRow(dst, dstPitch, y);
    for (int i = 0; i < kScreenWidth; ++i) {
      const uint16_t p = s[i], L = l[i];
      uint16_t r = static_cast<uint16_t>(static_cast<uint16_t>((p >> 11) * L) >> 6) + cr;
      uint16_t g = static_cast<uint16_t>(static_cast<uint16_t>(((p >> 5) & 63) * L) >> 7) + cg;
      uint16_t b = static_cast<uint16_t>(static_cast<uint16_t>((p & 31) * L) >> 6) + cb;
      r = r < 31 ? r : 31;
      g = g < 31 ? g : 31;
      b = b < 31 ? b : 31;
      d[i] = static_cast<uint16_t>((r << 10) | (g << 5) | b);
    }
  }
}

void FillDoubledColor(uint16_t* dst, uint16_t colour, int32_t rows) {
  if (rows <= 0) return;
  plat::NoteDrawnRun(dst, static_cast<size_t>(rows) * kScreenWidth);
  std::fill(dst, dst + static_cast<std::ptrdiff_t>(rows) * kScreenWidth, colour);
}

void FillLevelDither(uint16_t* dst, uint16_t level, int32_t rows) {
  const uint16_t h = level / 2;
  const uint16_t group[4] = {level, h, h, 0};
  if (rows > 0) plat::NoteDrawnRun(dst, static_cast<size_t>(rows) * kScreenWidth);
  for (int32_t n = 0; n < rows; ++n) {
    uint16_t* d = dst + static_cast<std::ptrdiff_t>(n) * kScreenWidth;
    const int shift = n & 3;  // row n starts shift places into the rotated group
    for (int i = 0; i < kScreenWidth; ++i) d[i] = group[(i - shift) & 3];
  }
}

bool HasMmx() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("mmx");
#else
  return true;  // the packed operations are done in portable code
#endif
}
