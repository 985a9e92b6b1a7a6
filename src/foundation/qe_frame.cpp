#include "foundation/qe_frame.h"

#include <algorithm>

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

void Tfyrmem8bit::Expand(int32_t x, int32_t y, int32_t checker, int32_t width, int32_t height,
                         std::span<const uint8_t> frame, std::span<const uint16_t, 256> palette, int32_t tint) {
  width_ = height_ = 0;
  int table;
  bool forced = false;
  if (tint < 0) return;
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
  const int c = forced ? 1 : checker;
  if (c != 0 && c != 1) return;
  if (!Fits(width, height, frame.size())) return;
  const uint16_t* t = TintTable(table);  // nullptr for 0
  width_ = width;
  height_ = height;
  uint16_t* out = pixels_.data();
  const uint8_t* in = frame.data();
  // The colours of this frame's palette after the table, looked up once.
  uint16_t colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = t ? t[palette[k]] : palette[k];
  for (int32_t r = 0; r < height; ++r) {
    const uint8_t* src = in + static_cast<size_t>(r) * static_cast<size_t>(width);
    uint16_t* dst = out + static_cast<size_t>(r) * static_cast<size_t>(width);
    if (c == 0) {
      for (int32_t k = PaletteRowPacked(src, dst, width, colours); k < width; ++k) dst[k] = colours[src[k]];
    } else {
      const int32_t odd = ((x + y + r) & 1) ^ 1;  // first column k at which x + y + r + k is odd
      for (int32_t k = 0; k < width; ++k) dst[k] = ((k & 1) == odd) ? colours[src[k]] : 0;
    }
  }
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

void Tfyrmem8bit::ExpandSmall(int32_t x, int32_t y, int32_t checker, int32_t width, int32_t height,
                              std::span<const uint8_t> frame, std::span<const uint16_t, 256> palette,
                              int32_t tint) {
  width_ = height_ = 0;
  const int c = tint == 10 ? 1 : checker;
  if (c != 0 && c != 1) return;
  if (c == 0 && (tint < 0 || tint > kTintTableCount)) return;
  if (!Fits(width, height, frame.size())) return;
  const uint16_t* t = c == 0 ? TintTable(tint) : nullptr;
  uint16_t colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = t ? t[palette[k]] : palette[k];
  const int32_t outW = width - (width + 3) / 4, outH = height - (height + 3) / 4;
  uint16_t* out = pixels_.data();
  int32_t n = 0;
  for (int32_t r = 0; r < height; ++r) {
    if (r % 4 == 0) continue;
    const uint8_t* src = frame.data() + static_cast<size_t>(r) * static_cast<size_t>(width);
    uint16_t* dst = out + static_cast<size_t>(n) * static_cast<size_t>(outW);
    if (c == 0) ShrinkRow<false>(src, width, colours, 0, dst);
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
