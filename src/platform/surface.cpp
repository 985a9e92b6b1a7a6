#include "platform/surface.h"
#include "platform/blit_inside.h"
#include "platform/surface_changes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

void FillRun(uint16_t* p, size_t n, uint16_t color) {
  if ((color & 0xFF) == (color >> 8)) {  // black, white and every grey of equal bytes
    std::memset(p, color & 0xFF, n * 2);
    return;
  }
  // Pixels one by one up to a 16-byte boundary, then 64 bytes per step from a pattern block (fixed-size copies
  // the compiler turns into vector stores), then the tail.
  while (n && (reinterpret_cast<uintptr_t>(p) & 15)) {
    *p++ = color;
    --n;
  }
  alignas(16) uint16_t block[32];
  for (uint16_t& b : block) b = color;
  uint8_t* b = reinterpret_cast<uint8_t*>(p);
  size_t bytes = n * 2;
  for (; bytes >= 64; bytes -= 64, b += 64) std::memcpy(b, block, 64);
  std::memcpy(b, block, bytes);
}

}  // namespace

void FillPixels(uint16_t* p, size_t n, uint16_t color) {
  FillRun(p, n, color);
  NoteDrawnRun(p, n);
}

Surface::Surface(int width, int height) { SetSize(width, height); }

void Surface::SetSize(int width, int height) {
  changes_.End();
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  clip_ = Rect{0, 0, width_, height_};
}

LockedRect Surface::Lock() {
  changes_.End();
  ++lockCount_;
  return LockedRect{pixels_.empty() ? nullptr : pixels_.data(), Pitch()};
}

void Surface::Unlock() {
  if (lockCount_ > 0) --lockCount_;
}

SurfaceView Surface::View() {
  return SurfaceView{pixels_.empty() ? nullptr : pixels_.data(), width_, height_, Pitch(), clip_};
}

SurfaceView Surface::View() const {
  return SurfaceView{pixels_.empty() ? nullptr : const_cast<uint16_t*>(pixels_.data()), width_, height_, Pitch(),
                     clip_};
}

void Surface::SetClip(const Rect& r) { clip_ = Intersect(r, Rect{0, 0, width_, height_}); }

uint16_t Surface::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Surface::SetPixel(int x, int y, uint16_t c) {
  if (!clip_.Contains(x, y)) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
  changes_.Note(MakeRect(x, y, 1, 1));
}

void Surface::Fill(uint16_t color) {
  FillRun(pixels_.data(), pixels_.size(), color);
  changes_.Note(Rect{0, 0, width_, height_});
}

void Surface::FillRect(const Rect& r, uint16_t color) { plat::FillRect(View(), r, color); }

void Surface::DrawTo(SurfaceView dst, int x, int y, const Rect& srcRect, bool keyed) const {
  Blit(dst, x, y, View(), srcRect, keyed, colorKey_);
}

void Surface::DrawTo(SurfaceView dst, int x, int y, bool keyed) const {
  Blit(dst, x, y, View(), Rect{0, 0, width_, height_}, keyed, colorKey_);
}

void Surface::StretchTo(SurfaceView dst, const Rect& dstRect, const Rect& srcRect, bool keyed) const {
  StretchBlit(dst, dstRect, View(), srcRect, keyed, colorKey_);
}

static Rect ViewClip(const SurfaceView& v) { return Intersect(v.clip, Rect{0, 0, v.width, v.height}); }

void FillRect(SurfaceView dst, const Rect& r, uint16_t color) {
  if (!dst.Valid()) return;
  Rect c = Intersect(r, ViewClip(dst));
  if (c.Empty()) return;
  for (int y = c.top; y < c.bottom; ++y) FillRun(dst.At(c.left, y), static_cast<size_t>(c.Width()), color);
  NoteDrawn(dst.At(c.left, c.top), dst.pitch, c.Width(), c.Height());
}

namespace {

bool RowsApart(const uint16_t* dp, const uint16_t* sp, int w) {
  const uintptr_t d0 = reinterpret_cast<uintptr_t>(dp), s0 = reinterpret_cast<uintptr_t>(sp);
  const uintptr_t bytes = static_cast<uintptr_t>(w) * 2;
  return d0 + bytes <= s0 || s0 + bytes <= d0;
}

// d = s except where s = key, left to right. Rows that do not overlap go 8 pixels at a time, the last part of a
// row of 8 or more as the 8 pixels that end it (a pixel done twice comes out the same: the second pass sees
// either its source pixel or the key), a shorter row 4 at a time; the rest one by one. Glyphs are 6 to 17
// pixels wide.
void KeyedRow(uint16_t* dp, const uint16_t* sp, int w, uint16_t key) {
  int i = 0;
#if defined(__SSE2__)
  if (RowsApart(dp, sp, w)) {
    const __m128i k = _mm_set1_epi16(static_cast<int16_t>(key));
    const auto eight = [&](int at) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + at));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp + at));
      const __m128i skip = _mm_cmpeq_epi16(s, k);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + at), _mm_or_si128(_mm_and_si128(skip, d), _mm_andnot_si128(skip, s)));
    };
    if (w >= 8) {
      for (; i + 8 <= w; i += 8) eight(i);
      if (i < w) eight(w - 8);
      return;
    }
    if (i + 4 <= w) {
      const __m128i s = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sp + i));
      const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dp + i));
      const __m128i skip = _mm_cmpeq_epi16(s, k);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(dp + i), _mm_or_si128(_mm_and_si128(skip, d), _mm_andnot_si128(skip, s)));
      i += 4;
    }
  }
#endif
  for (; i < w; ++i)
    if (sp[i] != key) dp[i] = sp[i];
}

// d = s for a row. Rows of 1 to 16 pixels that do not overlap (glyph rows, the fireworks' runs) are copied as
// two fixed-size blocks that meet or overlap, without a library call; the rest (wider rows go faster through
// the library's wide copies) by memmove.
void CopyRow(uint16_t* dp, const uint16_t* sp, int w) {
  if (w == 1) {
    *dp = *sp;
    return;
  }
  if (w >= 2 && w <= 16 && RowsApart(dp, sp, w)) {
    if (w < 4) {
      std::memcpy(dp, sp, 4);
      std::memcpy(dp + w - 2, sp + w - 2, 4);
    } else if (w >= 8) {
      std::memcpy(dp, sp, 16);
      std::memcpy(dp + w - 8, sp + w - 8, 16);
    } else {
      std::memcpy(dp, sp, 8);
      std::memcpy(dp + w - 4, sp + w - 4, 8);
    }
    return;
  }
  std::memmove(dp, sp, static_cast<size_t>(w) * 2);
}

}  // namespace

void CopyPixels(uint16_t* d, const uint16_t* s, int n) {
  if (n <= 0) return;
  CopyRow(d, s, n);
  NoteDrawnRun(d, static_cast<size_t>(n));
}

bool InsideClip(const SurfaceView& v, int x, int y, int w, int h) {
  const Rect c = ViewClip(v);
  return w > 0 && h > 0 && x >= c.left && y >= c.top && x <= c.right - w && y <= c.bottom - h;
}

void BlitInside(SurfaceView dst, int x, int y, const SurfaceView& src, int sx, int sy, int w, int h, bool keyed,
                uint16_t key) {
  for (int row = 0; row < h; ++row) {
    const uint16_t* sp = src.At(sx, sy + row);
    uint16_t* dp = dst.At(x, y + row);
    if (keyed) KeyedRow(dp, sp, w, key);
    else CopyRow(dp, sp, w);
  }
  NoteDrawn(dst.At(x, y), dst.pitch, w, h);
}

void Blit(SurfaceView dst, int x, int y, const SurfaceView& src, const Rect& srcRect, bool keyed, uint16_t key) {
  if (!dst.Valid() || !src.Valid()) return;
  Rect s = Intersect(srcRect, Rect{0, 0, src.width, src.height});
  if (s.Empty()) return;
  // Where the clipped source lands, then clip that against the destination.
  x += s.left - srcRect.left;
  y += s.top - srcRect.top;
  Rect d = Intersect(MakeRect(x, y, s.Width(), s.Height()), ViewClip(dst));
  if (d.Empty()) return;
  const int sx = s.left + (d.left - x);
  const int sy = s.top + (d.top - y);
  const int w = d.Width();
  for (int row = 0; row < d.Height(); ++row) {
    const uint16_t* sp = src.At(sx, sy + row);
    uint16_t* dp = dst.At(d.left, d.top + row);
    if (!keyed) {
      CopyRow(dp, sp, w);
    } else {
      KeyedRow(dp, sp, w, key);
    }
  }
  NoteDrawn(dst.At(d.left, d.top), dst.pitch, w, d.Height());
}

void StretchBlit(SurfaceView dst, const Rect& dstRect, const SurfaceView& src, const Rect& srcRect, bool keyed,
                 uint16_t key) {
  if (!dst.Valid() || !src.Valid() || dstRect.Empty() || srcRect.Empty()) return;
  Rect d = Intersect(dstRect, ViewClip(dst));
  if (d.Empty()) return;
  const Rect srcBounds{0, 0, src.width, src.height};
  for (int y = d.top; y < d.bottom; ++y) {
    const long long sy = srcRect.top + static_cast<long long>(y - dstRect.top) * srcRect.Height() / dstRect.Height();
    for (int x = d.left; x < d.right; ++x) {
      const long long sx = srcRect.left + static_cast<long long>(x - dstRect.left) * srcRect.Width() / dstRect.Width();
      if (!srcBounds.Contains(static_cast<int>(sx), static_cast<int>(sy))) continue;
      const uint16_t c = *src.At(static_cast<int>(sx), static_cast<int>(sy));
      if (keyed && c == key) continue;
      *dst.At(x, y) = c;
    }
  }
  NoteDrawn(dst.At(d.left, d.top), dst.pitch, d.Width(), d.Height());
}

}  // namespace plat
