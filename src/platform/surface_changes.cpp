#include "platform/surface_changes.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace plat {

namespace {

constexpr int kTile = ChangeRecord::kTile;

uint64_t gLastState = 0;

// The listed surfaces (the display's pair; a test may list a few more).
constexpr int kMaxNoted = 8;
Surface* gNoted[kMaxNoted] = {};

int gNotedSurfaces = 0;

// Draws are looked up while a listed surface's record goes on.
void RecountNoting() {
  bool on = false;
  for (int i = 0; i < gNotedSurfaces; ++i) on = on || gNoted[i]->Changes().Recording();
  detail::gNoting = on;
}

}  // namespace

namespace detail {
bool gNoting = false;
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
  read_ = true;
  if (!detail::gNoting) RecountNoting();
}

void ChangeRecord::Stop() {
  state_ = 0;
  if (detail::gNoting) RecountNoting();
}

ChangeRecord::Traded::Traded(const Traded&) noexcept { RecountNoting(); }

ChangeRecord::Traded& ChangeRecord::Traded::operator=(const Traded&) noexcept {
  RecountNoting();
  return *this;
}

void ChangeRecord::Mark(const Rect& r) {
  const int left = std::max(r.left, 0), top = std::max(r.top, 0);
  const int right = std::min(r.right, width_), bottom = std::min(r.bottom, height_);
  if (right <= left || bottom <= top) return;
  const unsigned c0 = static_cast<unsigned>(left) / kTile, c1 = static_cast<unsigned>(right - 1) / kTile;
  const unsigned r0 = static_cast<unsigned>(top) / kTile, r1 = static_cast<unsigned>(bottom - 1) / kTile;
  const unsigned w0 = c0 / 64, w1 = c1 / 64;
  const uint64_t first = ~uint64_t{0} << (c0 % 64), last = ~uint64_t{0} >> (63 - c1 % 64);
  const size_t stride = static_cast<size_t>(words_);
  uint64_t* words = tiles_.data() + r0 * stride;
  if (w0 == w1) {
    // The tiles of one word in every row (a picture up to 1,024 pixels wide): one mask.
    const uint64_t mask = first & last;
    for (unsigned row = r0; row <= r1; ++row, words += stride) words[w0] |= mask;
  } else {
    for (unsigned row = r0; row <= r1; ++row, words += stride) {
      words[w0] |= first;
      for (unsigned w = w0 + 1; w < w1; ++w) words[w] = ~uint64_t{0};
      words[w1] |= last;
    }
  }
  any_ = true;
}

bool ChangeRecord::Changed(int x, int y) const {
  if (state_ == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return true;
  const int column = x / kTile;
  const uint64_t word = tiles_[static_cast<size_t>(y / kTile) * static_cast<size_t>(words_) + column / 64];
  return (word >> (column % 64) & 1) != 0;
}

bool ChangeRecord::ChangedIn(const Rect& r) const {
  const int left = std::max(r.left, 0), top = std::max(r.top, 0);
  const int right = std::min(r.right, width_), bottom = std::min(r.bottom, height_);
  if (state_ == 0) return true;
  if (right <= left || bottom <= top || !any_) return false;
  const unsigned c0 = static_cast<unsigned>(left) / kTile, c1 = static_cast<unsigned>(right - 1) / kTile;
  const unsigned r0 = static_cast<unsigned>(top) / kTile, r1 = static_cast<unsigned>(bottom - 1) / kTile;
  const unsigned w0 = c0 / 64, w1 = c1 / 64;
  const uint64_t first = ~uint64_t{0} << (c0 % 64), last = ~uint64_t{0} >> (63 - c1 % 64);
  const size_t stride = static_cast<size_t>(words_);
  const uint64_t* words = tiles_.data() + r0 * stride;
  for (unsigned row = r0; row <= r1; ++row, words += stride) {
    if (w0 == w1) {
      if (words[w0] & first & last) return true;
      continue;
    }
    if (words[w0] & first || words[w1] & last) return true;
    for (unsigned w = w0 + 1; w < w1; ++w)
      if (words[w]) return true;
  }
  return false;
}

bool ChangeRecord::PutBack(uint64_t state, uint16_t* pixels, int pitch, const uint16_t* from, int fromPitch) {
  if (!Holds(state) || pixels == nullptr || from == nullptr) return false;
  if (!any_) return true;
  for (int row = 0; row < rows_; ++row) {
    uint64_t* words = tiles_.data() + static_cast<size_t>(row) * static_cast<size_t>(words_);
    const int y0 = row * kTile, y1 = std::min(height_, y0 + kTile);
    // Each run of marked tiles in the row is copied a pixel row at a time; runs are found a word at a time
    // (no tile past the last column is ever marked).
    bool marked = false;
    int column = 0;
    while (column < columns_) {
      const uint64_t ahead = words[column / 64] >> (column % 64);
      if (ahead == 0) {
        column = (column / 64 + 1) * 64;
        continue;
      }
      column += std::countr_zero(ahead);
      int end = column;
      for (;;) {
        const int shift = end % 64;
        const uint64_t unmarked = ~(words[end / 64] >> shift);  // the bits shifted in count as unmarked
        const int run = unmarked == 0 ? 64 : std::countr_zero(unmarked);
        end += run;
        if (shift + run < 64 || end >= columns_) break;
      }
      end = std::min(end, columns_);
      const int x0 = column * kTile, x1 = std::min(width_, end * kTile);
      const size_t bytes = static_cast<size_t>(x1 - x0) * sizeof(uint16_t);
      uint8_t* to = reinterpret_cast<uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y0) * pitch + x0 * 2;
      const uint8_t* back = reinterpret_cast<const uint8_t*>(from) + static_cast<std::ptrdiff_t>(y0) * fromPitch + x0 * 2;
      for (int y = y0; y < y1; ++y, to += pitch, back += fromPitch) std::memcpy(to, back, bytes);
      column = end;
      marked = true;
    }
    if (marked) std::fill_n(words, words_, 0);
  }
  any_ = false;
  return true;
}

// ---- the listed surfaces

void NoteDrawsInto(Surface* surface) {
  if (surface == nullptr || DrawsNoted(*surface) || gNotedSurfaces >= kMaxNoted) return;
  gNoted[gNotedSurfaces++] = surface;
  RecountNoting();
}

void StopNotingDraws(const Surface* surface) {
  for (int i = 0; i < gNotedSurfaces; ++i)
    if (gNoted[i] == surface) {
      gNoted[i] = gNoted[--gNotedSurfaces];
      gNoted[gNotedSurfaces] = nullptr;
      RecountNoting();
      return;
    }
}

bool DrawsNoted(const Surface& surface) {
  for (int i = 0; i < gNotedSurfaces; ++i)
    if (gNoted[i] == &surface) return true;
  return false;
}

namespace {

// The listed surface whose record goes on and whose pixels hold the address, with the pixel's place in it;
// nullptr for none.
Surface* SurfaceHolding(const void* at, int& x, int& y) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(at);
  for (int i = 0; i < gNotedSurfaces; ++i) {
    const Surface& s = *gNoted[i];
    if (!s.Changes().Recording()) continue;
    const uintptr_t base = reinterpret_cast<uintptr_t>(s.Pixels());  // the reading accessor: the record stays
    const uintptr_t bytes = static_cast<uintptr_t>(s.Width()) * static_cast<uintptr_t>(s.Height()) * 2;
    if (base == 0 || a - base >= bytes) continue;
    const uintptr_t pixel = (a - base) / 2;
    if (pixel <= UINT32_MAX) {  // a 32-bit division: a fraction of the 64-bit one's time
      const uint32_t p = static_cast<uint32_t>(pixel), w = static_cast<uint32_t>(s.Width());
      x = static_cast<int>(p % w);
      y = static_cast<int>(p / w);
    } else {
      x = static_cast<int>(pixel % static_cast<uintptr_t>(s.Width()));
      y = static_cast<int>(pixel / static_cast<uintptr_t>(s.Width()));
    }
    return gNoted[i];
  }
  return nullptr;
}

}  // namespace

namespace detail {

void NoteDrawnSlow(const void* at, int pitch, int width, int height) {
  int x = 0, y = 0;
  Surface* s = SurfaceHolding(at, x, y);
  if (s == nullptr) return;
  if (height > 1 && pitch != s->Pitch()) {
    s->Changes().End();
    return;
  }
  s->Changes().Note(MakeRect(x, y, width, height));
}

void NoteDrawnRunSlow(const void* p, size_t n) {
  int x = 0, y = 0;
  Surface* s = SurfaceHolding(p, x, y);
  if (s == nullptr) return;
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

}  // namespace detail

}  // namespace plat
