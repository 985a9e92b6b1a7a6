#include "platform/frame_update.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define QE_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QE_ROW_CLONES
#endif

// A frame pixel in a 32-bit layout with 8-bit channels at the given shifts, each channel widened to 8 bits by
// repeating its high bits.
inline uint32_t Widened565(uint32_t c, int rs, int gs, int bs, uint32_t alpha) {
  const uint32_t r = (c >> 8) & 0xF8, g = (c >> 3) & 0xFC, b = (c << 3) & 0xF8;
  return (r | r >> 5) << rs | (g | g >> 6) << gs | (b | b >> 5) << bs | alpha;
}

// n frame pixels in the usual 32-bit layout (red, green, blue from the high byte down), each channel widened
// to 8 bits by repeating its high bits.
QE_ROW_CLONES void RowToXrgb(const uint16_t* __restrict src, uint32_t* __restrict out, int n, uint32_t alpha) {
  for (int i = 0; i < n; ++i) out[i] = Widened565(src[i], 16, 8, 0, alpha);
}

// The same in any 32-bit layout with 8-bit channels.
void RowTo32(const uint16_t* __restrict src, uint32_t* __restrict out, int n, const FramebufferFormat& f) {
  const int rs = f.redShift, gs = f.greenShift, bs = f.blueShift;
  const uint32_t alpha = f.alphaMask;
  for (int i = 0; i < n; ++i) out[i] = Widened565(src[i], rs, gs, bs, alpha);
}

void ConvertRow(const uint16_t* src, uint32_t* out, int n, const FramebufferFormat& f) {
  if (f.redShift == 16 && f.greenShift == 8 && f.blueShift == 0) RowToXrgb(src, out, n, f.alphaMask);
  else RowTo32(src, out, n, f);
}

uint8_t* FbRow(const FramebufferView& fb, int y) {
  return static_cast<uint8_t*>(fb.pixels) + static_cast<std::ptrdiff_t>(y) * fb.pitch;
}

// Writes the framebuffer rectangle d from the frame shown in `area`; xs[i] is the frame column of d.left + i.
// A framebuffer row that shows the same frame row as the one above is a copy of it; a scaled row is the frame
// row's span converted once, then spread.
void WriteRows(const Surface& frame, const FramebufferView& fb, const Rect& d, const Rect& area,
               const std::vector<int>& xs) {
  const int fw = frame.Width(), fh = frame.Height();
  const int w = d.Width();
  const size_t bpp = static_cast<size_t>(fb.format.bytesPerPixel);
  const bool unscaled = area.Width() == fw && area.Height() == fh;
  const int spanLeft = unscaled ? d.left - area.left : xs.front();
  const int spanWidth = unscaled ? w : xs.back() - spanLeft + 1;
  std::vector<uint32_t> span(unscaled ? 0 : static_cast<size_t>(spanWidth));
  int lastSy = -1;
  for (int dy = d.top; dy < d.bottom; ++dy) {
    const int sy = static_cast<int>(static_cast<int64_t>(dy - area.top) * fh / area.Height());
    uint8_t* out = FbRow(fb, dy) + static_cast<size_t>(d.left) * bpp;
    if (sy == lastSy) {
      std::memcpy(out, FbRow(fb, dy - 1) + static_cast<size_t>(d.left) * bpp, static_cast<size_t>(w) * bpp);
      continue;
    }
    lastSy = sy;
    const uint16_t* src = frame.Pixels() + static_cast<size_t>(sy) * fw + spanLeft;
    if (bpp == 2) {
      uint16_t* o = reinterpret_cast<uint16_t*>(out);
      if (unscaled) std::memcpy(o, src, static_cast<size_t>(w) * 2);
      else
        for (int i = 0; i < w; ++i) o[i] = src[xs[static_cast<size_t>(i)] - spanLeft];
      continue;
    }
    uint32_t* o = reinterpret_cast<uint32_t*>(out);
    if (unscaled) {
      ConvertRow(src, o, w, fb.format);
      continue;
    }
    ConvertRow(src, span.data(), spanWidth, fb.format);
    for (int i = 0; i < w; ++i) o[i] = span[static_cast<size_t>(xs[static_cast<size_t>(i)] - spanLeft)];
  }
}

// ---- writing what changed, unscaled

constexpr int kPiece = 16;  // pixels of a row compared and written together; also a tile's side

// The piece's pixels as the framebuffer holds them, one writer per layout.
struct ToXrgb {
  uint32_t alpha;
  void operator()(const uint16_t* src, void* out, int n) const {
    uint32_t* o = static_cast<uint32_t*>(out);
    for (int i = 0; i < n; ++i) o[i] = Widened565(src[i], 16, 8, 0, alpha);
  }
  static constexpr size_t kBytes = 4;
};

struct To32 {
  FramebufferFormat f;
  void operator()(const uint16_t* src, void* out, int n) const {
    uint32_t* o = static_cast<uint32_t*>(out);
    for (int i = 0; i < n; ++i) o[i] = Widened565(src[i], f.redShift, f.greenShift, f.blueShift, f.alphaMask);
  }
  static constexpr size_t kBytes = 4;
};

struct To565 {
  void operator()(const uint16_t* src, void* out, int n) const { std::memcpy(out, src, static_cast<size_t>(n) * 2); }
  static constexpr size_t kBytes = 2;
};

// A 32-bit piece is one cache line of the framebuffer. The display reads the framebuffer from another
// process, so a line written here is seldom still held by this core: written whole past the caches, it is not
// first fetched from wherever it lies.
constexpr size_t kLine = 64;

inline void StreamLine(uint8_t* out, const uint8_t* line) {
#if defined(__SSE2__)
  if ((reinterpret_cast<uintptr_t>(out) & 15) == 0) {
    for (int i = 0; i < 4; ++i)
      _mm_stream_si128(reinterpret_cast<__m128i*>(out) + i, _mm_load_si128(reinterpret_cast<const __m128i*>(line) + i));
    return;
  }
#endif
  std::memcpy(out, line, kLine);
}

// Writes the pieces of a row of n pixels that differ between `now` and `before` into `out` and marks their
// tiles' columns in `columns` (a bit a piece); true when any differed.
template <typename Writer>
inline __attribute__((always_inline)) bool WriteChangedPieces(const uint16_t* __restrict now,
                                                              const uint16_t* __restrict before,
                                                              uint8_t* __restrict out, int n, uint64_t* columns,
                                                              const Writer& write) {
  bool any = false;
  const int pieces = n / kPiece;
  // The changed pieces of up to 64 at a time found first, without a branch a piece, then written.
  for (int group = 0; group < pieces; group += 64) {
    const int count = std::min(64, pieces - group);
    // Most rows of most frames are as they were: those go at the speed of a plain comparison.
    if (std::memcmp(now + group * kPiece, before + group * kPiece, static_cast<size_t>(count) * kPiece * 2) == 0)
      continue;
    uint64_t mask = 0;
    for (int p = 0; p < count; ++p) {
      const uint16_t* a = now + (group + p) * kPiece;
      const uint16_t* b = before + (group + p) * kPiece;
      uint64_t d = 0;
      for (int k = 0; k < kPiece; k += 4) {
        uint64_t wa, wb;
        std::memcpy(&wa, a + k, 8);
        std::memcpy(&wb, b + k, 8);
        d |= wa ^ wb;
      }
      mask |= static_cast<uint64_t>(d != 0) << p;
    }
    if (mask == 0) continue;
    columns[group / 64] |= mask;
    any = true;
    for (; mask != 0; mask &= mask - 1) {
      const int x = (group + std::countr_zero(mask)) * kPiece;
      if constexpr (Writer::kBytes * kPiece == kLine) {
        alignas(kLine) uint8_t line[kLine];
        write(now + x, line, kPiece);
        StreamLine(out + static_cast<size_t>(x) * Writer::kBytes, line);
      } else {
        write(now + x, out + static_cast<size_t>(x) * Writer::kBytes, kPiece);
      }
    }
  }
  const int x = pieces * kPiece, piece = pieces;
  if (x < n && std::memcmp(now + x, before + x, static_cast<size_t>(n - x) * 2) != 0) {
    write(now + x, out + static_cast<size_t>(x) * Writer::kBytes, n - x);
    columns[piece / 64] |= uint64_t{1} << (piece % 64);
    any = true;
  }
  return any;
}

QE_ROW_CLONES bool ChangedRowXrgb(const uint16_t* now, const uint16_t* before, uint8_t* out, int n,
                                  uint64_t* columns, uint32_t alpha) {
  return WriteChangedPieces(now, before, out, n, columns, ToXrgb{alpha});
}
QE_ROW_CLONES bool ChangedRow32(const uint16_t* now, const uint16_t* before, uint8_t* out, int n, uint64_t* columns,
                                const FramebufferFormat& f) {
  return WriteChangedPieces(now, before, out, n, columns, To32{f});
}
bool ChangedRow565(const uint16_t* now, const uint16_t* before, uint8_t* out, int n, uint64_t* columns) {
  return WriteChangedPieces(now, before, out, n, columns, To565{});
}

// Appends the band's runs of marked tiles (columns: a bit a tile) as framebuffer rectangles of
// the rows top..bottom, at most maxRuns of them: runs closer than a gap that doubles until they are few enough
// are joined.
void AppendRuns(const uint64_t* columns, int tiles, int top, int bottom, const Rect& area, int width,
                int maxRuns, std::vector<Rect>& out, std::vector<std::pair<int, int>>& runs) {
  runs.clear();
  const auto marked = [&](int t) { return (columns[t / 64] >> (t % 64) & 1) != 0; };
  for (int t = 0; t < tiles; ++t) {
    if (!marked(t)) continue;
    const int first = t;
    while (t < tiles && marked(t)) ++t;
    runs.emplace_back(first, t);
  }
  for (int gap = 1; static_cast<int>(runs.size()) > std::max(maxRuns, 1); gap = gap < tiles ? gap * 2 : tiles) {
    size_t kept = 0;
    for (size_t i = 1; i < runs.size(); ++i) {
      if (runs[i].first - runs[kept].second <= gap) runs[kept].second = runs[i].second;
      else runs[++kept] = runs[i];
    }
    runs.resize(kept + 1);
  }
  for (const auto& [first, end] : runs)
    out.push_back(Rect{area.left + first * kPiece, area.top + top, area.left + std::min(end * kPiece, width),
                       area.top + bottom});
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
  WriteRows(frame, fb, d, area, xs);
  return d;
}

void WriteChangedFrame(const Surface& now, const Surface& before, const FramebufferView& fb, const Rect& area,
                       std::vector<Rect>& sent, int maxRuns) {
  const int fw = now.Width(), fh = now.Height();
  if (!fb.pixels || area.Empty() || before.Width() != fw || before.Height() != fh) return;
  const bool unscaled = area.Width() == fw && area.Height() == fh && area.left >= 0 && area.top >= 0 &&
                        area.right <= fb.width && area.bottom <= fb.height;
  const int bpp = fb.format.bytesPerPixel;
  if (!unscaled || (bpp != 2 && bpp != 4)) {
    std::vector<Rect> bands;
    FindChangedRects(now, before, bands);
    for (const Rect& part : bands) {
      const Rect d = WriteFramePart(now, part, fb, area);
      if (!d.Empty()) sent.push_back(d);
    }
    return;
  }
  const bool xrgb = fb.format.redShift == 16 && fb.format.greenShift == 8 && fb.format.blueShift == 0;
  const int tiles = (fw + kPiece - 1) / kPiece;
  const int words = (tiles + 63) / 64;
  std::vector<uint64_t> columns(static_cast<size_t>(words));
  std::vector<std::pair<int, int>> runs;
  for (int top = 0; top < fh; top += kPiece) {
    const int end = std::min(fh, top + kPiece);
    std::fill(columns.begin(), columns.end(), 0);
    int first = -1, last = -1;
    for (int y = top; y < end; ++y) {
      const uint16_t* a = now.Pixels() + static_cast<size_t>(y) * fw;
      const uint16_t* b = before.Pixels() + static_cast<size_t>(y) * fw;
      uint8_t* out = FbRow(fb, area.top + y) + static_cast<size_t>(area.left) * static_cast<size_t>(bpp);
      bool changed;
      if (bpp == 2) changed = ChangedRow565(a, b, out, fw, columns.data());
      else if (xrgb) changed = ChangedRowXrgb(a, b, out, fw, columns.data(), fb.format.alphaMask);
      else changed = ChangedRow32(a, b, out, fw, columns.data(), fb.format);
      if (!changed) continue;
      if (first < 0) first = y;
      last = y;
    }
    if (first >= 0) AppendRuns(columns.data(), tiles, first, last + 1, area, fw, maxRuns, sent, runs);
  }
#if defined(__SSE2__)
  _mm_sfence();  // the lines written past the caches are in memory before the display is told to read them
#endif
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
