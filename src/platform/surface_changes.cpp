#include "platform/surface_changes.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

constexpr int kTile = ChangeRecord::kTile;

uint64_t gLastState = 0;

// The listed surfaces (the display's pair; a test may list a few more).
constexpr int kMaxNoted = 8;
Surface* gNoted[kMaxNoted] = {};

// The bits first..last (inclusive, 0..63) of a word.
uint64_t BitsBetween(int first, int last) {
  const uint64_t upTo = last >= 63 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1;
  return upTo & ~((uint64_t{1} << first) - 1);
}

}  // namespace

namespace detail {
int gNotedSurfaces = 0;
}  // namespace detail

uint64_t NewPixelState() { return ++gLastState; }

// ---- ChangeRecord

void ChangeRecord::Start(uint64_t state, int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  columns_ = (width_ + kTile - 1) / kTile;
  rows_ = (height_ + kTile - 1) / kTile;
  words_ = (columns_ + 63) / 64;
  tiles_.assign(static_cast<size_t>(words_) * static_cast<size_t>(rows_), 0);
  any_ = false;
  state_ = state;
}

void ChangeRecord::Mark(const Rect& r) {
  const Rect c = Intersect(r, Rect{0, 0, width_, height_});
  if (c.Empty()) return;
  const int c0 = c.left / kTile, c1 = (c.right - 1) / kTile;
  const int r0 = c.top / kTile, r1 = (c.bottom - 1) / kTile;
  for (int row = r0; row <= r1; ++row) {
    uint64_t* words = tiles_.data() + static_cast<size_t>(row) * static_cast<size_t>(words_);
    for (int w = c0 / 64; w <= c1 / 64; ++w)
      words[w] |= BitsBetween(w == c0 / 64 ? c0 % 64 : 0, w == c1 / 64 ? c1 % 64 : 63);
  }
  any_ = true;
}

bool ChangeRecord::Changed(int x, int y) const {
  if (state_ == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return true;
  const int column = x / kTile;
  const uint64_t word = tiles_[static_cast<size_t>(y / kTile) * static_cast<size_t>(words_) + column / 64];
  return (word >> (column % 64) & 1) != 0;
}

bool ChangeRecord::PutBack(uint64_t state, uint16_t* pixels, int pitch, const uint16_t* from, int fromPitch) {
  if (!Holds(state) || pixels == nullptr || from == nullptr) return false;
  if (!any_) return true;
  for (int row = 0; row < rows_; ++row) {
    uint64_t* words = tiles_.data() + static_cast<size_t>(row) * static_cast<size_t>(words_);
    const int y0 = row * kTile, y1 = std::min(height_, y0 + kTile);
    // Each run of marked tiles in the row is copied a pixel row at a time.
    int column = 0;
    while (column < columns_) {
      const auto marked = [&](int c) { return (words[c / 64] >> (c % 64) & 1) != 0; };
      if (!marked(column)) {
        // Whole words without a mark are passed in one step.
        if (column % 64 == 0 && words[column / 64] == 0) column += 64;
        else ++column;
        continue;
      }
      int end = column + 1;
      while (end < columns_ && marked(end)) ++end;
      const int x0 = column * kTile, x1 = std::min(width_, end * kTile);
      const size_t bytes = static_cast<size_t>(x1 - x0) * sizeof(uint16_t);
      uint8_t* to = reinterpret_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y0) * pitch + x0 * 2;
      const uint8_t* back = reinterpret_cast<const uint8_t*>(from) + static_cast<std::ptrdiff_t>(y0) * fromPitch + x0 * 2;
      for (int y = y0; y < y1; ++y, to += pitch, back += fromPitch) std::memcpy(to, back, bytes);
      column = end;
    }
    std::fill_n(words, words_, 0);
  }
  any_ = false;
  return true;
}

// ---- the listed surfaces

void NoteDrawsInto(Surface* surface) {
  if (surface == nullptr || DrawsNoted(*surface) || detail::gNotedSurfaces >= kMaxNoted) return;
  gNoted[detail::gNotedSurfaces++] = surface;
}

void StopNotingDraws(const Surface* surface) {
  for (int i = 0; i < detail::gNotedSurfaces; ++i)
    if (gNoted[i] == surface) {
      gNoted[i] = gNoted[--detail::gNotedSurfaces];
      gNoted[detail::gNotedSurfaces] = nullptr;
      return;
    }
}

bool DrawsNoted(const Surface& surface) {
  for (int i = 0; i < detail::gNotedSurfaces; ++i)
    if (gNoted[i] == &surface) return true;
  return false;
}

namespace {

// The listed surface whose pixels hold the address, with the pixel's place in it; nullptr for none.
Surface* SurfaceHolding(const void* at, int& x, int& y) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(at);
  for (int i = 0; i < detail::gNotedSurfaces; ++i) {
    const Surface& s = *gNoted[i];
    const uintptr_t base = reinterpret_cast<uintptr_t>(s.Pixels());  // the reading accessor: the record stays
    const uintptr_t bytes = static_cast<uintptr_t>(s.Width()) * static_cast<uintptr_t>(s.Height()) * 2;
    if (base == 0 || a < base || a >= base + bytes) continue;
    const uintptr_t pixel = (a - base) / 2;
    x = static_cast<int>(pixel % static_cast<uintptr_t>(s.Width()));
    y = static_cast<int>(pixel / static_cast<uintptr_t>(s.Width()));
    return gNoted[i];
  }
  return nullptr;
}

}  // namespace

namespace detail {

void NoteDrawnSlow(const void* at, int pitch, int width, int height) {
  int x = 0, y = 0;
  Surface* s = SurfaceHolding(at, x, y);
  if (s == nullptr || !s->Changes().Recording()) return;
  if (height > 1 && pitch != s->Pitch()) {
    s->Changes().End();
    return;
  }
  s->Changes().Note(MakeRect(x, y, width, height));
}

}  // namespace detail

void NoteDrawnRun(const void* p, size_t n) {
  if (detail::gNotedSurfaces == 0 || n == 0) return;
  int x = 0, y = 0;
  Surface* s = SurfaceHolding(p, x, y);
  if (s == nullptr || !s->Changes().Recording()) return;
  const size_t width = static_cast<size_t>(s->Width());
  if (x + n <= width) {
    s->Changes().Note(MakeRect(x, y, static_cast<int>(n), 1));
    return;
  }
  // Every row the run reaches, whole.
  const size_t last = (static_cast<size_t>(y) * width + static_cast<size_t>(x) + n - 1) / width;
  const size_t rows = std::min<size_t>(last + 1, static_cast<size_t>(s->Height()));
  s->Changes().Note(Rect{0, y, s->Width(), static_cast<int>(rows)});
}

}  // namespace plat
