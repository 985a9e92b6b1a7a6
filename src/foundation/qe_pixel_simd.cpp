#include "foundation/qe_pixel_simd.h"

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QE_PACKED_X86 1
#endif

#if QE_PACKED_X86
namespace {

// The saturating RGB565 addition of s and a second operand given by its channels, each moved to the top of
// its 16-bit lane (o & red, (o & green) << 5, o << 11), where the unsigned saturating addition caps it.
inline __m128i AddChannels(__m128i s, __m128i red, __m128i green, __m128i oRed, __m128i oGreen, __m128i oBlue) {
  const __m128i r = _mm_and_si128(_mm_adds_epu16(_mm_and_si128(s, red), oRed), red);
  const __m128i g =
      _mm_and_si128(_mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(_mm_and_si128(s, green), 5), oGreen), 5), green);
  const __m128i b = _mm_srli_epi16(_mm_adds_epu16(_mm_slli_epi16(s, 11), oBlue), 11);
  return _mm_or_si128(_mm_or_si128(r, g), b);
}

__attribute__((target("avx2"))) inline __m256i AddChannels(__m256i s, __m256i red, __m256i green, __m256i oRed,
                                                           __m256i oGreen, __m256i oBlue) {
  const __m256i r = _mm256_and_si256(_mm256_adds_epu16(_mm256_and_si256(s, red), oRed), red);
  const __m256i g = _mm256_and_si256(
      _mm256_srli_epi16(_mm256_adds_epu16(_mm256_slli_epi16(_mm256_and_si256(s, green), 5), oGreen), 5), green);
  const __m256i b = _mm256_srli_epi16(_mm256_adds_epu16(_mm256_slli_epi16(s, 11), oBlue), 11);
  return _mm256_or_si256(_mm256_or_si256(r, g), b);
}

// c where s is not the key, else d.
inline __m128i UnlessKey(__m128i s, __m128i keys, __m128i d, __m128i c) {
  const __m128i skip = _mm_cmpeq_epi16(s, keys);
  return _mm_or_si128(_mm_and_si128(skip, d), _mm_andnot_si128(skip, c));
}

// The lanes whose source pixel is the key keep the destination.
int32_t AddRowSse2(const uint16_t* src, uint16_t* dst, int32_t count, uint16_t key) {
  const __m128i red = _mm_set1_epi16(static_cast<int16_t>(0xF800)), green = _mm_set1_epi16(0x07E0);
  const __m128i keys = _mm_set1_epi16(static_cast<int16_t>(key));
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i sum = AddChannels(s, red, green, _mm_and_si128(d, red), _mm_slli_epi16(_mm_and_si128(d, green), 5),
                                    _mm_slli_epi16(d, 11));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), UnlessKey(s, keys, d, sum));
  }
  return i;
}

__attribute__((target("avx2"))) int32_t AddRowAvx2(const uint16_t* src, uint16_t* dst, int32_t count, uint16_t key) {
  const __m256i red = _mm256_set1_epi16(static_cast<int16_t>(0xF800)), green = _mm256_set1_epi16(0x07E0);
  const __m256i keys = _mm256_set1_epi16(static_cast<int16_t>(key));
  int32_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i sum = AddChannels(s, red, green, _mm256_and_si256(d, red),
                                    _mm256_slli_epi16(_mm256_and_si256(d, green), 5), _mm256_slli_epi16(d, 11));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_blendv_epi8(sum, d, _mm256_cmpeq_epi16(s, keys)));
  }
  return i;
}

// One channel of the alpha blend, each lane holding the channel of one pixel (see the header). For alphas up
// to 256 the result never leaves 0..max (every channel pair and alpha is checked by the tests), so the lanes
// need no clamp.
inline __m128i BlendLanes(__m128i cs, __m128i cd, __m128i a, __m128i quarter) {
  const __m128i diff = _mm_add_epi16(_mm_sub_epi16(cs, cd), _mm_set1_epi16(64));
  return _mm_sub_epi16(_mm_add_epi16(cd, _mm_srli_epi16(_mm_mullo_epi16(diff, a), 8)), quarter);
}

__attribute__((always_inline)) inline int32_t AlphaRowSse2(const uint16_t* src, uint16_t* dst, int32_t count, uint16_t alpha, uint16_t key) {
  const __m128i a = _mm_set1_epi16(static_cast<int16_t>(alpha)), quarter = _mm_set1_epi16(static_cast<int16_t>(alpha / 4));
  const __m128i five = _mm_set1_epi16(31), six = _mm_set1_epi16(63);
  const __m128i keys = _mm_set1_epi16(static_cast<int16_t>(key));
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i r = BlendLanes(_mm_srli_epi16(s, 11), _mm_srli_epi16(d, 11), a, quarter);
    const __m128i g =
        BlendLanes(_mm_and_si128(_mm_srli_epi16(s, 5), six), _mm_and_si128(_mm_srli_epi16(d, 5), six), a, quarter);
    const __m128i b = BlendLanes(_mm_and_si128(s, five), _mm_and_si128(d, five), a, quarter);
    const __m128i c = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), UnlessKey(s, keys, d, c));
  }
  return i;
}

__attribute__((target("avx2"))) inline __m256i BlendLanes(__m256i cs, __m256i cd, __m256i a, __m256i quarter) {
  const __m256i diff = _mm256_add_epi16(_mm256_sub_epi16(cs, cd), _mm256_set1_epi16(64));
  return _mm256_sub_epi16(_mm256_add_epi16(cd, _mm256_srli_epi16(_mm256_mullo_epi16(diff, a), 8)), quarter);
}

__attribute__((target("avx2"), always_inline)) inline int32_t AlphaRowAvx2(const uint16_t* src, uint16_t* dst, int32_t count,
                                                     uint16_t alpha, uint16_t key) {
  const __m256i a = _mm256_set1_epi16(static_cast<int16_t>(alpha));
  const __m256i quarter = _mm256_set1_epi16(static_cast<int16_t>(alpha / 4));
  const __m256i five = _mm256_set1_epi16(31), six = _mm256_set1_epi16(63);
  const __m256i keys = _mm256_set1_epi16(static_cast<int16_t>(key));
  int32_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i r = BlendLanes(_mm256_srli_epi16(s, 11), _mm256_srli_epi16(d, 11), a, quarter);
    const __m256i g = BlendLanes(_mm256_and_si256(_mm256_srli_epi16(s, 5), six),
                                 _mm256_and_si256(_mm256_srli_epi16(d, 5), six), a, quarter);
    const __m256i b = BlendLanes(_mm256_and_si256(s, five), _mm256_and_si256(d, five), a, quarter);
    const __m256i c = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), b);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_blendv_epi8(c, d, _mm256_cmpeq_epi16(s, keys)));
  }
  return i;
}

// The tint is the saturating addition with a constant second operand.
__attribute__((always_inline)) inline int32_t TintRowSse2(const uint16_t* src, uint16_t* dst, int32_t count, uint16_t tint, uint16_t key) {
  const __m128i red = _mm_set1_epi16(static_cast<int16_t>(0xF800)), green = _mm_set1_epi16(0x07E0);
  const __m128i t = _mm_set1_epi16(static_cast<int16_t>(tint));
  const __m128i tr = _mm_and_si128(t, red), tg = _mm_slli_epi16(_mm_and_si128(t, green), 5), tb = _mm_slli_epi16(t, 11);
  const __m128i keys = _mm_set1_epi16(static_cast<int16_t>(key));
  int32_t i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i sum = AddChannels(s, red, green, tr, tg, tb);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), UnlessKey(s, keys, d, sum));
  }
  return i;
}

__attribute__((target("avx2"), always_inline)) inline int32_t TintRowAvx2(const uint16_t* src, uint16_t* dst, int32_t count, uint16_t tint,
                                                    uint16_t key) {
  const __m256i red = _mm256_set1_epi16(static_cast<int16_t>(0xF800)), green = _mm256_set1_epi16(0x07E0);
  const __m256i t = _mm256_set1_epi16(static_cast<int16_t>(tint));
  const __m256i tr = _mm256_and_si256(t, red), tg = _mm256_slli_epi16(_mm256_and_si256(t, green), 5);
  const __m256i tb = _mm256_slli_epi16(t, 11);
  const __m256i keys = _mm256_set1_epi16(static_cast<int16_t>(key));
  int32_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i sum = AddChannels(s, red, green, tr, tg, tb);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_blendv_epi8(sum, d, _mm256_cmpeq_epi16(s, keys)));
  }
  return i;
}

// The rows of a rectangle, each through the packed row forms; pitches in bytes. The rows stay inside one
// function so that the constants are set once and no call is made per row.
inline const uint16_t* RowAt(const uint16_t* p, int32_t pitch, int32_t j) {
  return reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(p) + static_cast<std::ptrdiff_t>(j) * pitch);
}
inline uint16_t* RowAt(uint16_t* p, int32_t pitch, int32_t j) {
  return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(p) + static_cast<std::ptrdiff_t>(j) * pitch);
}

// A row form: the leading pixels of a row through the packed operation (value: the alpha or the tint);
// answers how many it did.
using TPackedRow = int32_t (*)(const uint16_t* src, uint16_t* dst, int32_t count, uint16_t value, uint16_t key);

// The rows through the 16-lane form, each finished by the 8-lane one.
template <TPackedRow Wide, TPackedRow Narrow>
__attribute__((target("avx2"))) int32_t RowsAvx2(const uint16_t* src, int32_t srcPitch, uint16_t* dst, int32_t dstPitch,
                                                 int32_t w, int32_t h, uint16_t value, uint16_t key) {
  int32_t done = 0;
  for (int32_t j = 0; j < h; ++j) {
    const uint16_t* s = RowAt(src, srcPitch, j);
    uint16_t* d = RowAt(dst, dstPitch, j);
    done = Wide(s, d, w, value, key);
    done += Narrow(s + done, d + done, w - done, value, key);
  }
  return done;
}

template <TPackedRow Narrow>
int32_t RowsSse2(const uint16_t* src, int32_t srcPitch, uint16_t* dst, int32_t dstPitch, int32_t w, int32_t h,
                 uint16_t value, uint16_t key) {
  int32_t done = 0;
  for (int32_t j = 0; j < h; ++j) done = Narrow(RowAt(src, srcPitch, j), RowAt(dst, dstPitch, j), w, value, key);
  return done;
}

void MaskedBlock16Sse2(uint16_t* dst, int32_t dstPitch, const uint16_t* colour, const uint16_t* mask, int32_t top,
                       int32_t bottom) {
  for (int32_t r = top; r < bottom; ++r) {
    auto* d = reinterpret_cast<__m128i*>(reinterpret_cast<uint8_t*>(dst) + static_cast<ptrdiff_t>(r) * dstPitch);
    const auto* c = reinterpret_cast<const __m128i*>(colour + 16 * r);
    const auto* m = reinterpret_cast<const __m128i*>(mask + 16 * r);
    for (int half = 0; half < 2; ++half)
      _mm_storeu_si128(d + half, _mm_or_si128(_mm_andnot_si128(_mm_loadu_si128(m + half), _mm_loadu_si128(d + half)),
                                              _mm_loadu_si128(c + half)));
  }
}

__attribute__((target("avx2"))) void MaskedBlock16Avx2(uint16_t* dst, int32_t dstPitch, const uint16_t* colour,
                                                       const uint16_t* mask, int32_t top, int32_t bottom) {
  for (int32_t r = top; r < bottom; ++r) {
    auto* d = reinterpret_cast<__m256i*>(reinterpret_cast<uint8_t*>(dst) + static_cast<ptrdiff_t>(r) * dstPitch);
    const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + 16 * r));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colour + 16 * r));
    _mm256_storeu_si256(d, _mm256_or_si256(_mm256_andnot_si256(m, _mm256_loadu_si256(d)), c));
  }
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool HasAvx512Words() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return has;
}

__attribute__((target("avx512f,avx512bw"))) int32_t PaletteRowAvx512(const uint8_t* src, uint16_t* dst,
                                                                      int32_t count, const uint16_t* colours) {
  // Register t[j] holds colours 32j .. 32j + 31; a two-register lookup picks among 64 by the index's low six
  // bits, and bits 6 and 7 choose which of the four lookups gives the colour.
  __m512i t[8];
  for (int j = 0; j < 8; ++j) t[j] = _mm512_loadu_si512(colours + 32 * j);
  const __m512i bit6 = _mm512_set1_epi16(64), bit7 = _mm512_set1_epi16(128);
  int32_t i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m512i index = _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
    const __m512i c0 = _mm512_permutex2var_epi16(t[0], index, t[1]);
    const __m512i c1 = _mm512_permutex2var_epi16(t[2], index, t[3]);
    const __m512i c2 = _mm512_permutex2var_epi16(t[4], index, t[5]);
    const __m512i c3 = _mm512_permutex2var_epi16(t[6], index, t[7]);
    const __mmask32 high = _mm512_test_epi16_mask(index, bit6), top = _mm512_test_epi16_mask(index, bit7);
    const __m512i low = _mm512_mask_blend_epi16(high, c0, c1), upper = _mm512_mask_blend_epi16(high, c2, c3);
    _mm512_storeu_si512(dst + i, _mm512_mask_blend_epi16(top, low, upper));
  }
  return i;
}

}  // namespace
#endif

int32_t AddRow565Packed(const uint16_t* src, uint16_t* dst, int32_t count, uint16_t key) {
#if QE_PACKED_X86
  int32_t done = HasAvx2() ? AddRowAvx2(src, dst, count, key) : 0;
  return done + AddRowSse2(src + done, dst + done, count - done, key);
#else
  (void)src;
  (void)dst;
  (void)count;
  (void)key;
  return 0;
#endif
}

int32_t AlphaRows565Packed(const uint16_t* src, int32_t srcPitch, uint16_t* dst, int32_t dstPitch, int32_t w,
                           int32_t h, uint16_t alpha, uint16_t key) {
  if (alpha > 256) alpha = 256;
  if (w <= 0 || h <= 0) return 0;
#if QE_PACKED_X86
  return HasAvx2() ? RowsAvx2<AlphaRowAvx2, AlphaRowSse2>(src, srcPitch, dst, dstPitch, w, h, alpha, key)
                   : RowsSse2<AlphaRowSse2>(src, srcPitch, dst, dstPitch, w, h, alpha, key);
#else
  (void)src;
  (void)srcPitch;
  (void)dst;
  (void)dstPitch;
  (void)key;
  return 0;
#endif
}

int32_t TintRows565Packed(const uint16_t* src, int32_t srcPitch, uint16_t* dst, int32_t dstPitch, int32_t w,
                          int32_t h, uint16_t tint, uint16_t key) {
  if (w <= 0 || h <= 0) return 0;
#if QE_PACKED_X86
  return HasAvx2() ? RowsAvx2<TintRowAvx2, TintRowSse2>(src, srcPitch, dst, dstPitch, w, h, tint, key)
                   : RowsSse2<TintRowSse2>(src, srcPitch, dst, dstPitch, w, h, tint, key);
#else
  (void)src;
  (void)srcPitch;
  (void)dst;
  (void)dstPitch;
  (void)tint;
  (void)key;
  return 0;
#endif
}

TMaskedBlock16Routine MaskedBlock16PackedRoutine() {
#if QE_PACKED_X86
  return HasAvx2() ? &MaskedBlock16Avx2 : &MaskedBlock16Sse2;
#else
  return nullptr;
#endif
}

int32_t PaletteRowPacked(const uint8_t* src, uint16_t* dst, int32_t count, const uint16_t* colours) {
#if QE_PACKED_X86
  return count >= 32 && HasAvx512Words() ? PaletteRowAvx512(src, dst, count, colours) : 0;
#else
  (void)src;
  (void)dst;
  (void)colours;
  (void)count;
  return 0;
#endif
}
