#include "platform/frame_update.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

// The per-pixel loops are written plainly and left to the compiler's vectoriser, which the default -O2 does
// not run on them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("tree-vectorize")
#endif

namespace plat {
namespace {

// The first pixel from the left at which the rows differ (they are known to differ somewhere), four at a time.
int FirstDifference(const uint16_t* a, const uint16_t* b, int w) {
  int x = 0;
  for (; x + 4 <= w; x += 4) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + x, 8);
    std::memcpy(&wb, b + x, 8);
    if (wa != wb) break;
  }
  while (x < w && a[x] == b[x]) ++x;
  return x;
}

// One past the last pixel at which the rows differ (they are known to differ somewhere).
int LastDifferenceEnd(const uint16_t* a, const uint16_t* b, int w) {
  int x = w;
  for (; x >= 4; x -= 4) {
    uint64_t wa, wb;
    std::memcpy(&wa, a + x - 4, 8);
    std::memcpy(&wb, b + x - 4, 8);
    if (wa != wb) break;
  }
  while (x > 0 && a[x - 1] == b[x - 1]) --x;
  return x;
}

constexpr uint32_t Widen5(uint32_t v) { return (v << 3) | (v >> 2); }
constexpr uint32_t Widen6(uint32_t v) { return (v << 2) | (v >> 4); }

// A 5-6-5 pixel in the framebuffer's 32-bit layout.
struct To32 {
  int rs, gs, bs;
  uint32_t alpha;
  uint32_t operator()(uint16_t c) const {
    return Widen5(c >> 11) << rs | Widen6((c >> 5) & 0x3F) << gs | Widen5(c & 0x1F) << bs | alpha;
  }
};

// The same for the usual layout (red, green, blue from the high byte down): fixed shifts, which the
// vectoriser turns into packed shifts.
struct ToXrgb {
  uint32_t alpha;
  uint32_t operator()(uint16_t c) const {
    return Widen5(c >> 11) << 16 | Widen6((c >> 5) & 0x3F) << 8 | Widen5(c & 0x1F) | alpha;
  }
};

template <typename Px>
Px* FbRow(const FramebufferView& fb, int y) {
  return reinterpret_cast<Px*>(static_cast<uint8_t*>(fb.pixels) + static_cast<std::ptrdiff_t>(y) * fb.pitch);
}

// Writes the framebuffer rectangle d from the frame shown in `area`; xs[i] is the frame column of d.left + i.
template <typename Px, typename Conv>
void WriteRows(const Surface& frame, const FramebufferView& fb, const Rect& d, const Rect& area,
               const std::vector<int>& xs, Conv conv) {
  const int fw = frame.Width(), fh = frame.Height();
  const int w = d.Width();
  const bool unscaled = area.Width() == fw && area.Height() == fh;
  int lastSy = -1;
  for (int dy = d.top; dy < d.bottom; ++dy) {
    const int sy = static_cast<int>(static_cast<int64_t>(dy - area.top) * fh / area.Height());
    Px* __restrict out = FbRow<Px>(fb, dy) + d.left;
    if (sy == lastSy) {
      std::memcpy(out, FbRow<Px>(fb, dy - 1) + d.left, static_cast<size_t>(w) * sizeof(Px));
      continue;
    }
    lastSy = sy;
    const uint16_t* __restrict src = frame.Pixels() + static_cast<size_t>(sy) * fw;
    if (unscaled) {
      src += d.left - area.left;
      for (int i = 0; i < w; ++i) out[i] = conv(src[i]);
    } else {
      for (int i = 0; i < w; ++i) out[i] = conv(src[xs[static_cast<size_t>(i)]]);
    }
  }
}

// The first window pixel (from `start`, over `length` pixels) that shows frame pixel s of n.
int FirstShowing(int s, int length, int n) {
  return static_cast<int>((static_cast<int64_t>(s) * length + n - 1) / n);
}

}  // namespace

bool SoftwareGlRenderer(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"llvmpipe", "softpipe", "swrast", "software"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

void FindChangedRects(const Surface& now, const Surface& before, std::vector<Rect>& out, int joinGap, int maxRects) {
  const int w = std::min(now.Width(), before.Width());
  const int h = std::min(now.Height(), before.Height());
  const size_t first = out.size();
  Rect band{};
  bool open = false;
  for (int y = 0; y < h; ++y) {
    const uint16_t* a = now.Pixels() + static_cast<size_t>(y) * now.Width();
    const uint16_t* b = before.Pixels() + static_cast<size_t>(y) * before.Width();
    if (std::memcmp(a, b, static_cast<size_t>(w) * 2) == 0) continue;
    const int left = FirstDifference(a, b, w);
    const int right = LastDifferenceEnd(a, b, w);
    if (open && y - band.bottom <= joinGap) {
      band.left = std::min(band.left, left);
      band.right = std::max(band.right, right);
      band.bottom = y + 1;
    } else {
      if (open) out.push_back(band);
      band = Rect{left, y, right, y + 1};
      open = true;
    }
  }
  if (open) out.push_back(band);
  const size_t limit = static_cast<size_t>(std::max(maxRects, 1));
  while (out.size() - first > limit) {
    size_t join = first;
    for (size_t i = first + 1; i + 1 < out.size(); ++i)
      if (out[i + 1].top - out[i].bottom < out[join + 1].top - out[join].bottom) join = i;
    Rect& a = out[join];
    const Rect& b = out[join + 1];
    a = Rect{std::min(a.left, b.left), a.top, std::max(a.right, b.right), b.bottom};
    out.erase(out.begin() + static_cast<std::ptrdiff_t>(join) + 1);
  }
}

Rect PictureArea(int windowW, int windowH, int pictureW, int pictureH) {
  if (windowW <= 0 || windowH <= 0 || pictureW <= 0 || pictureH <= 0) return {};
  int w = windowW, h = windowH;
  if (static_cast<int64_t>(windowW) * pictureH > static_cast<int64_t>(windowH) * pictureW) {
    w = static_cast<int>(static_cast<int64_t>(windowH) * pictureW / pictureH);  // wider: bars left and right
  } else {
    h = static_cast<int>(static_cast<int64_t>(windowW) * pictureH / pictureW);  // taller: bars above and below
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  return MakeRect((windowW - w) / 2, (windowH - h) / 2, w, h);
}

void WindowToPicture(const Rect& area, int pictureW, int pictureH, int x, int y, int& px, int& py) {
  if (area.Empty()) {
    px = py = 0;
    return;
  }
  const int64_t sx = static_cast<int64_t>(x - area.left) * pictureW;
  const int64_t sy = static_cast<int64_t>(y - area.top) * pictureH;
  // Rounded down, also left of and above the picture (clamped to its edge there).
  px = static_cast<int>(std::clamp<int64_t>(sx < 0 ? -1 : sx / area.Width(), 0, pictureW - 1));
  py = static_cast<int>(std::clamp<int64_t>(sy < 0 ? -1 : sy / area.Height(), 0, pictureH - 1));
}

Rect WriteFramePart(const Surface& frame, const Rect& part, const FramebufferView& fb, const Rect& area) {
  const int fw = frame.Width(), fh = frame.Height();
  const Rect p = Intersect(part, Rect{0, 0, fw, fh});
  if (p.Empty() || area.Empty() || !fb.pixels) return {};
  const int aw = area.Width(), ah = area.Height();
  Rect d{area.left + FirstShowing(p.left, aw, fw), area.top + FirstShowing(p.top, ah, fh),
         area.left + FirstShowing(p.right, aw, fw), area.top + FirstShowing(p.bottom, ah, fh)};
  d = Intersect(d, Intersect(area, Rect{0, 0, fb.width, fb.height}));
  if (d.Empty()) return {};
  std::vector<int> xs;
  if (aw != fw || ah != fh) {
    xs.resize(static_cast<size_t>(d.Width()));
    for (int i = 0; i < d.Width(); ++i)
      xs[static_cast<size_t>(i)] = static_cast<int>(static_cast<int64_t>(d.left + i - area.left) * fw / aw);
  }
  const FramebufferFormat& f = fb.format;
  if (f.bytesPerPixel == 2) {
    WriteRows<uint16_t>(frame, fb, d, area, xs, [](uint16_t c) { return c; });
  } else if (f.redShift == 16 && f.greenShift == 8 && f.blueShift == 0) {
    WriteRows<uint32_t>(frame, fb, d, area, xs, ToXrgb{f.alphaMask});
  } else {
    WriteRows<uint32_t>(frame, fb, d, area, xs, To32{f.redShift, f.greenShift, f.blueShift, f.alphaMask});
  }
  return d;
}

void ClearOutside(const FramebufferView& fb, const Rect& area) {
  if (!fb.pixels) return;
  const size_t bpp = static_cast<size_t>(fb.format.bytesPerPixel);
  const uint32_t black32 = fb.format.alphaMask;
  for (int y = 0; y < fb.height; ++y) {
    uint8_t* row = static_cast<uint8_t*>(fb.pixels) + static_cast<std::ptrdiff_t>(y) * fb.pitch;
    const bool inside = y >= area.top && y < area.bottom;
    const int spans[2][2] = {{0, inside ? std::clamp(area.left, 0, fb.width) : fb.width},
                             {inside ? std::clamp(area.right, 0, fb.width) : fb.width, fb.width}};
    for (const auto& s : spans) {
      if (s[1] <= s[0]) continue;
      if (bpp == 2 || black32 == 0) {
        std::memset(row + static_cast<size_t>(s[0]) * bpp, 0, static_cast<size_t>(s[1] - s[0]) * bpp);
      } else {
        uint32_t* px = reinterpret_cast<uint32_t*>(row);
        std::fill(px + s[0], px + s[1], black32);
      }
    }
  }
}

}  // namespace plat
