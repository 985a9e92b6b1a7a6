#include "foundation/qe_frame.h"

#include <algorithm>
#include <cstring>

#include "foundation/qe_colortrans.h"
#include "foundation/qe_hover.h"
#include "foundation/qe_pixel_simd.h"

void Tfyrmem8bit::SetCapacity(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height) + 4;  // + 8 spare bytes
  capWidth_ = width;
  capHeight_ = height;
  if (pixels_.size() != n) pixels_.assign(n, 0);
  width_ = height_ = 0;
}

bool Tfyrmem8bit::Fits(int32_t width, int32_t height, size_t frameBytes) const {
  return width >= 0 && height >= 0 && width <= capWidth_ && height <= capHeight_ &&
         static_cast<size_t>(width) * static_cast<size_t>(height) <= frameBytes;
}

Tfyrmem8bit::Plan Tfyrmem8bit::PlanFor(bool small, int32_t checker, int32_t tint) {
  Plan p;
  if (small) {
    p.checker = tint == 10 ? 1 : checker;
    if (p.checker != 0 && p.checker != 1) return p;
    if (p.checker == 0 && (tint < 0 || tint > kTintTableCount)) return p;
    p.table = p.checker == 0 ? TintTable(tint) : nullptr;
    p.ok = true;
    return p;
  }
  if (tint < 0) return p;
  int table;
  bool forced = false;
  if (tint <= 9) {
    table = tint;
  } else if (tint <= 20) {
    table = tint % 10;
    forced = true;
  } else if (tint <= 30) {
    table = tint;
  } else {
    table = tint % 10 + 20;
    forced = true;
  }
  p.checker = forced ? 1 : checker;
  if (p.checker != 0 && p.checker != 1) return p;
  p.table = TintTable(table);  // nullptr for 0
  p.ok = true;
  return p;
}

void Tfyrmem8bit::Expand(int32_t x, int32_t y, int32_t checker, int32_t width, int32_t height,
                         std::span<const uint8_t> frame, std::span<const uint16_t, 256> palette, int32_t tint) {
  width_ = height_ = 0;
  const Plan p = PlanFor(false, checker, tint);
  if (!p.ok || !Fits(width, height, frame.size())) return;
  Fill(p, false, x, y, width, height, frame.data(), palette.data());
}

void Tfyrmem8bit::ExpandSmall(int32_t x, int32_t y, int32_t checker, int32_t width, int32_t height,
                              std::span<const uint8_t> frame, std::span<const uint16_t, 256> palette,
                              int32_t tint) {
  width_ = height_ = 0;
  const Plan p = PlanFor(true, checker, tint);
  if (!p.ok || !Fits(width, height, frame.size())) return;
  Fill(p, true, x, y, width, height, frame.data(), palette.data());
}

namespace {

// One row at three-quarter size: of every four source columns the first is dropped and the other three are
// looked up; with kChecker, output column m keeps its colour only where parity + m is odd (else 0).
template <bool kChecker>
inline void ShrinkRow(const uint8_t* src, int32_t width, const uint16_t* colours, int32_t parity, uint16_t* dst) {
  const auto put = [&](int32_t m, uint8_t index) {
    dst[m] = !kChecker || ((parity + m) & 1) != 0 ? colours[index] : uint16_t{0};
  };
  int32_t k = 0, m = 0;
  for (; k + 4 <= width; k += 4, m += 3) {
    put(m, src[k + 1]);
    put(m + 1, src[k + 2]);
    put(m + 2, src[k + 3]);
  }
  for (int32_t j = k + 1; j < width; ++j) put(m++, src[j]);  // column k (a multiple of 4) is dropped
}

}  // namespace

void Tfyrmem8bit::Fill(const Plan& p, bool small, int32_t x, int32_t y, int32_t width, int32_t height,
                       const uint8_t* in, const uint16_t* palette) {
  // The colours of this frame's palette after the table, looked up once.
  uint16_t colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = p.table ? p.table[palette[k]] : palette[k];
  uint16_t* out = pixels_.data();
  if (!small) {
    for (int32_t r = 0; r < height; ++r) {
      const uint8_t* src = in + static_cast<size_t>(r) * static_cast<size_t>(width);
      uint16_t* dst = out + static_cast<size_t>(r) * static_cast<size_t>(width);
      if (p.checker == 0) {
        for (int32_t k = PaletteRowPacked(src, dst, width, colours); k < width; ++k) dst[k] = colours[src[k]];
      } else {
        const int32_t odd = ((x + y + r) & 1) ^ 1;  // first column k at which x + y + r + k is odd
        for (int32_t k = 0; k < width; ++k) dst[k] = ((k & 1) == odd) ? colours[src[k]] : 0;
      }
    }
    width_ = width;
    height_ = height;
    return;
  }
  const int32_t outW = width - (width + 3) / 4, outH = height - (height + 3) / 4;
  int32_t n = 0;
  for (int32_t r = 0; r < height; ++r) {
    if (r % 4 == 0) continue;
    const uint8_t* src = in + static_cast<size_t>(r) * static_cast<size_t>(width);
    uint16_t* dst = out + static_cast<size_t>(n) * static_cast<size_t>(outW);
    if (p.checker == 0) ShrinkRow<false>(src, width, colours, 0, dst);
    else ShrinkRow<true>(src, width, colours, (n + x + y) & 1, dst);
    ++n;
  }
  width_ = outW;
  height_ = outH;
}

void Tfyrmem8bit::DrawTo(int32_t x, int32_t y, const void* hoverTag, bool useKey, Tqe_PlainPic& pic) {
  if (width_ <= 0 || height_ <= 0) {
    if (pic.Pixels() == nullptr) throw EPictureError("memory not load");
    return;
  }
  wrapper_.Borrow(pixels_.data(), width_, height_);
  wrapper_.SetUseKey(useKey);
  if (useKey) wrapper_.SetKeyColour(0);
  pic.DrawFromAndPick(hoverTag, HoverProbeX, HoverProbeY, x, y, wrapper_, useKey);
}

size_t Tfyrmem8bit::KeptKeyHash::operator()(const KeptKey& k) const {
  uint64_t h = k.frameId * 0x9E3779B97F4A7C15ull;
  h ^= reinterpret_cast<uintptr_t>(k.palette) + 0x7F4A7C15ull + (h << 6) + (h >> 2);
  h ^= (static_cast<uint64_t>(static_cast<uint32_t>(k.tint)) << 32 | static_cast<uint64_t>(k.width) << 16 | k.height) +
       (static_cast<uint64_t>(k.form) << 56) + (h << 6) + (h >> 2);
  return static_cast<size_t>(h ^ (h >> 29));
}

void Tfyrmem8bit::SetKeptRoom(size_t bytes) {
  keptRoom_ = bytes;
  while (keptBytes_ > keptRoom_ && !kept_.empty()) LetGoOldest();
}

void Tfyrmem8bit::LetGo(size_t k) {
  KeptFrame& gone = kept_[k];
  keptBytes_ -= gone.bytes;
  keptAt_.erase(gone.key);
  if (k + 1 != kept_.size()) {
    gone = std::move(kept_.back());
    keptAt_[gone.key] = k;
  }
  kept_.pop_back();
}

void Tfyrmem8bit::LetGoOldest() {
  size_t oldest = 0;
  for (size_t k = 1; k < kept_.size(); ++k)
    if (kept_[k].drawn < kept_[oldest].drawn) oldest = k;
  LetGo(oldest);
}

Tfyrmem8bit::KeptFrame* Tfyrmem8bit::Keep(const KeptKey& key) {
  // The opaque part: the rows and columns between the first and the last pixel other than 0.
  int32_t left = width_, right = 0, top = height_, bottom = 0;
  for (int32_t r = 0; r < height_; ++r) {
    const uint16_t* row = pixels_.data() + static_cast<size_t>(r) * static_cast<size_t>(width_);
    int32_t a = 0, b = width_;
    while (a < b && row[a] == 0) ++a;
    if (a == b) continue;
    while (row[b - 1] == 0) --b;
    left = std::min(left, a);
    right = std::max(right, b);
    top = std::min(top, r);
    bottom = r + 1;
  }
  const int32_t w = std::max(right - left, 0), h = std::max(bottom - top, 0);
  const size_t bytes = kKeptFrameBytes + static_cast<size_t>(w) * static_cast<size_t>(h) * 2;
  if (bytes > keptRoom_) return nullptr;
  while (keptBytes_ + bytes > keptRoom_) LetGoOldest();
  KeptFrame f;
  f.key = key;
  f.drawn = draws_;
  f.bytes = bytes;
  if (w > 0 && h > 0) {
    f.left = left;
    f.top = top;
    f.width = w;
    f.height = h;
    f.pixels = std::make_unique<uint16_t[]>(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t r = 0; r < h; ++r)
      std::memcpy(f.pixels.get() + static_cast<size_t>(r) * static_cast<size_t>(w),
                  pixels_.data() + static_cast<size_t>(top + r) * static_cast<size_t>(width_) + left,
                  static_cast<size_t>(w) * 2);
  }
  keptBytes_ += bytes;
  keptAt_[key] = kept_.size();
  kept_.push_back(std::move(f));
  return &kept_.back();
}

void Tfyrmem8bit::ExpandAndDraw(uint64_t frameId, bool small, int32_t x, int32_t y, int32_t checker,
                                int32_t width, int32_t height, std::span<const uint8_t> frame,
                                std::span<const uint16_t, 256> palette, int32_t tint, const void* hoverTag,
                                Tqe_PlainPic& pic, uint32_t* hint) {
  const Plan p = PlanFor(small, checker, tint);
  if (frameId == 0 || keptRoom_ == 0 || !p.ok || !Fits(width, height, frame.size())) {
    if (small) ExpandSmall(x, y, checker, width, height, frame, palette, tint);
    else Expand(x, y, checker, width, height, frame, palette, tint);
    DrawTo(x, y, hoverTag, true, pic);
    return;
  }
  KeptKey key;
  key.frameId = frameId;
  key.palette = palette.data();
  key.tint = tint;
  key.width = static_cast<uint16_t>(width);
  key.height = static_cast<uint16_t>(height);
  key.form = static_cast<uint8_t>((small ? 1 : 0) | (p.checker != 0 ? 2 | ((x + y) & 1) << 2 : 0));
  ++draws_;
  KeptFrame* f = nullptr;
  if (hint != nullptr && *hint != 0 && *hint <= kept_.size() && kept_[*hint - 1].key == key) {
    f = &kept_[*hint - 1];
    f->drawn = draws_;
  } else if (const auto at = keptAt_.find(key); at != keptAt_.end()) {
    f = &kept_[at->second];
    f->drawn = draws_;
  } else {
    width_ = height_ = 0;
    Fill(p, small, x, y, width, height, frame.data(), palette.data());
    if (width_ > 0 && height_ > 0) f = Keep(key);
    if (f == nullptr) {
      DrawTo(x, y, hoverTag, true, pic);
      return;
    }
  }
  if (hint != nullptr) *hint = static_cast<uint32_t>(f - kept_.data()) + 1;
  // As the whole frame's keyed draw: into a picture with pixels only, and the hover target where the frame
  // meets the picture and the probe lies on one of its opaque pixels.
  const Tqe_PlainPic& into = pic;
  if (into.Pixels() == nullptr) throw EPictureError("memory not load");
  const int32_t fw = small ? width - (width + 3) / 4 : width, fh = small ? height - (height + 3) / 4 : height;
  if (f->pixels == nullptr) return;
  wrapper_.Borrow(f->pixels.get(), f->width, f->height);
  wrapper_.SetUseKey(true);
  wrapper_.SetKeyColour(0);
  pic.DrawFrom(x + f->left, y + f->top, wrapper_, true);
  const int64_t px = int64_t{HoverProbeX} - x - f->left, py = int64_t{HoverProbeY} - y - f->top;
  const bool meets = int64_t{x} < pic.Width() && int64_t{y} < pic.Height() && int64_t{x} + fw > 0 &&
                     int64_t{y} + fh > 0;
  if (meets && px >= 0 && py >= 0 && px < f->width && py < f->height &&
      f->pixels[static_cast<size_t>(py) * static_cast<size_t>(f->width) + static_cast<size_t>(px)] != 0)
    SetHoverTarget(hoverTag);
}

void Tfyrmem8bit::CopyToBitmap(plat::SurfaceView bitmap, bool keyed) const {
  if (!bitmap.Valid() || width_ <= 0 || height_ <= 0) return;
  const int32_t w = std::min(width_, bitmap.width), h = std::min(height_, bitmap.height);
  for (int32_t r = 0; r < h; ++r) {
    const uint16_t* src = pixels_.data() + static_cast<size_t>(r) * static_cast<size_t>(width_);
    uint16_t* dst = bitmap.Row(r);
    for (int32_t k = 0; k < w; ++k)
      if (!keyed || src[k] != 0) dst[k] = src[k];
  }
}
