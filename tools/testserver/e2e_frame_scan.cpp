// The per-pixel searches of the end-to-end looks (texts, captions, faces, notices read off the frame). The
// searches try a shape at every place of an 800 x 600 frame, frame after frame; this file is compiled
// optimised even in the debug build (tools/testserver/CMakeLists.txt) and reads the frame's pixels through
// its row pointer, so the cases that look spend their time running the client, not looking.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_face_look.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_hud_look.h"
#include "e2e_large_text_probe.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_play_rows_look.h"
#include "e2e_text_probe.h"
#include "platform/surface.h"

namespace e2e {

namespace {

// The pixel at (x, y) of the frame; the caller keeps the point inside it.
inline uint16_t ScanPixel(const plat::Surface& frame, int x, int y) {
  return frame.Pixels()[static_cast<std::ptrdiff_t>(y) * frame.Width() + x];
}

}  // namespace

// ---- texts in the probe's font

// A shape's points as offsets into the frame's pixels, for searches that try it at every place: where its box
// lies wholly in the frame (rows are checked by the searches), the checks of InkAt read the pixels without a
// bounds test or a call per point.
class ScreenText::Flat {
 public:
  Flat(const plat::Surface& frame, const Shape& shape)
      : pixels_(frame.Pixels()), stride_(frame.Width()), glyphGaps_(shape.glyphGaps) {
    int right = 0;
    for (const auto& [px, py] : shape.ink) {
      ink_.push_back(static_cast<std::ptrdiff_t>(py) * stride_ + px);
      right = std::max(right, px + 1);
    }
    for (const auto& [px, py] : shape.gaps) {
      gaps_.push_back(static_cast<std::ptrdiff_t>(py) * stride_ + px);
      right = std::max(right, px + 1);
    }
    width_ = right;
  }
  // Whether every point of the shape placed at this column lies inside the frame's width.
  bool Fits(int left) const { return left >= 0 && left + width_ <= stride_; }
  uint16_t First(int top, int left) const { return At(top, left)[ink_.front()]; }
  bool InkAt(int top, int left, uint16_t colour) const {
    const uint16_t* at = At(top, left);
    const std::ptrdiff_t* ink = ink_.data();
    const std::ptrdiff_t* gaps = gaps_.data();
    if (at[ink[0]] != colour) return false;
    for (size_t g = 0; g + 1 < glyphGaps_.size(); ++g) {
      const size_t begin = glyphGaps_[g], end = glyphGaps_[g + 1];
      bool off = begin == end;
      for (size_t i = begin; i < end && !off; ++i) off = at[gaps[i]] != colour;
      if (!off) return false;
    }
    const size_t n = ink_.size();
    for (size_t i = 1; i < n; ++i)
      if (at[ink[i]] != colour) return false;
    return true;
  }

 private:
  const uint16_t* At(int top, int left) const { return pixels_ + static_cast<std::ptrdiff_t>(top) * stride_ + left; }
  const uint16_t* pixels_;
  int stride_;
  int width_ = 0;
  std::vector<std::ptrdiff_t> ink_, gaps_;
  const std::vector<size_t>& glyphGaps_;
};

bool ScreenText::At(const plat::Surface& frame, std::string_view text, int x, int y, uint16_t colour) {
  const Shape shape = Look(text);
  return !shape.ink.empty() && InkAt(frame, shape, x, y, colour);
}

bool ScreenText::FindInRows(const plat::Surface& frame, std::string_view text, uint16_t colour, int first, int last,
                            int& x, int& y) {
  const Shape shape = Look(text);
  if (shape.ink.empty()) return false;
  const Flat flat(frame, shape);
  for (int top = std::max(first, 0); top + 15 <= std::min(last, frame.Height()); ++top)
    for (int left = 0; left < frame.Width(); ++left)
      if (flat.Fits(left) ? flat.InkAt(top, left, colour) : InkAt(frame, shape, left, top, colour)) {
        x = left;
        y = top;
        return true;
      }
  return false;
}

bool ScreenText::FindAnyColour(const plat::Surface& frame, std::string_view text, int& x, int& y) {
  const Shape shape = Look(text);
  if (shape.ink.empty()) return false;
  const auto [fx, fy] = shape.ink.front();
  const Flat flat(frame, shape);
  for (int top = 0; top + 15 <= frame.Height(); ++top)
    for (int left = 0; left < frame.Width(); ++left) {
      if (flat.Fits(left)) {
        if (flat.InkAt(top, left, flat.First(top, left))) {
          x = left;
          y = top;
          return true;
        }
      } else if (Inside(frame, left + fx, top + fy) &&
                 InkAt(frame, shape, left, top, ScanPixel(frame, left + fx, top + fy))) {
        x = left;
        y = top;
        return true;
      }
    }
  return false;
}

bool ScreenText::FindAnyColourIn(const plat::Surface& frame, std::string_view text, int left, int top, int right,
                                 int bottom, int& x, int& y) {
  const Shape shape = Look(text);
  if (shape.ink.empty()) return false;
  const auto [fx, fy] = shape.ink.front();
  const int width = Width(text);
  const Flat flat(frame, shape);
  for (int t = std::max(top, 0); t + 15 <= std::min(bottom, frame.Height()); ++t)
    for (int l = std::max(left, 0); l + width <= std::min(right, frame.Width()); ++l)
      if (flat.Fits(l) ? flat.InkAt(t, l, flat.First(t, l))
                       : Inside(frame, l + fx, t + fy) && InkAt(frame, shape, l, t, ScanPixel(frame, l + fx, t + fy))) {
        x = l;
        y = t;
        return true;
      }
  return false;
}

bool ScreenText::FindMediumAnyColour(const plat::Surface& frame, std::string_view text, int& x, int& y) {
  const Shape shape = MediumLook(text);
  if (shape.ink.empty()) return false;
  const Flat flat(frame, shape);
  for (int top = 0; top + kMediumRows <= frame.Height(); ++top)
    for (int left = 0; flat.Fits(left); ++left)
      if (flat.InkAt(top, left, flat.First(top, left))) {
        x = left;
        y = top;
        return true;
      }
  return false;
}

bool ScreenText::FindShapeIn(const plat::Surface& frame, const Shape& shape, uint16_t colour, int left, int top, int right,
                           int bottom, int& x, int& y) {
  if (shape.ink.empty()) return false;
  const Flat flat(frame, shape);
  for (int t = std::max(top, 0); t < std::min(bottom, frame.Height() - 14); ++t)
    for (int l = std::max(left, 0); l < std::min(right, frame.Width()); ++l)
      if (flat.Fits(l) ? flat.InkAt(t, l, colour) : InkAt(frame, shape, l, t, colour)) {
        x = l;
        y = t;
        return true;
      }
  return false;
}

ScreenText::Shape ScreenText::LookWith(std::string_view text, int rows, int half, const uint8_t* rowMap,
                                       const uint8_t* halfColumns, const uint8_t* fullColumns) {
  Shape shape;
  const std::vector<uint8_t>& small = Font().Small();
  std::vector<std::pair<int, int>> blank;
  int x = 0;
  for (size_t p = 0; p < text.size();) {
    const int32_t index = p + 1 < text.size() ? FullGlyphIndex(text[p], text[p + 1]) : -1;
    const int width = index >= 0 ? 2 * half : half;
    const uint8_t* columns = index >= 0 ? fullColumns : halfColumns;
    blank.clear();
    for (int y = 0; y < rows; ++y)
      for (int c = 0; c < width; ++c) {
        const int sy = rowMap ? rowMap[y] : y, sc = columns ? columns[c] : c;
        const uint8_t row = index >= 0 ? small[kSmallFullBase + kSmallFullBytes * static_cast<size_t>(index) +
                                               2 * static_cast<size_t>(sy) + static_cast<size_t>(sc / 8)]
                                       : small[kSmallHalfBytes * static_cast<uint8_t>(text[p]) + static_cast<size_t>(sy)];
        if (row & (0x80 >> (sc % 8)))
          shape.ink.emplace_back(x + c, y);
        else
          blank.emplace_back(x + c, y);
      }
    shape.glyphGaps.push_back(shape.gaps.size());
    const size_t take = std::min(blank.size(), static_cast<size_t>(kGapsPerGlyph));
    for (size_t i = 0; i < take; ++i) shape.gaps.push_back(blank[(2 * i + 1) * blank.size() / (2 * take)]);
    x += width;
    p += index >= 0 ? 2 : 1;
  }
  shape.glyphGaps.push_back(shape.gaps.size());
  return shape;
}

bool ScreenText::InkPoint(const plat::Surface& frame, const std::pair<int, int>& at, int x, int y, uint16_t colour) {
  const int px = x + at.first, py = y + at.second;
  return Inside(frame, px, py) && ScanPixel(frame, px, py) == colour;
}

bool ScreenText::InkAt(const plat::Surface& frame, const Shape& shape, int x, int y, uint16_t colour) {
  if (!InkPoint(frame, shape.ink.front(), x, y, colour)) return false;
  for (size_t g = 0; g + 1 < shape.glyphGaps.size(); ++g) {
    const size_t begin = shape.glyphGaps[g], end = shape.glyphGaps[g + 1];
    bool off = begin == end;  // a glyph whose box is all ink has nothing to show
    for (size_t i = begin; i < end && !off; ++i) {
      const int px = x + shape.gaps[i].first, py = y + shape.gaps[i].second;
      off = Inside(frame, px, py) && ScanPixel(frame, px, py) != colour;
    }
    if (!off) return false;
  }
  for (size_t i = 1; i < shape.ink.size(); ++i)
    if (!InkPoint(frame, shape.ink[i], x, y, colour)) return false;
  return true;
}

// ---- texts in the large font

ScreenText::Shape LargeScreenText::Look(std::string_view text, int& width, bool outlined,
                                        const testkit::FontBuilder* font) {
  const int halfStep = outlined ? 13 : 12;
  const std::vector<uint8_t>& large = (font ? *font : ScreenText::Font()).Large();
  struct Glyph {
    int x, w, step;
    size_t base;
    int rowBytes;
    bool last;
  };
  std::vector<Glyph> glyphs;
  int x = 0;
  for (size_t p = 0; p < text.size();) {
    const int32_t index = p + 1 < text.size() ? ScreenText::FullGlyphIndex(text[p], text[p + 1]) : -1;
    const bool full = index >= 0 && index < kLargeFullGlyphs;
    const int w = full ? 24 : 16, step = full ? 2 * halfStep : halfStep;
    const size_t base = full ? kLargeFullBase + kLargeFullBytes * static_cast<size_t>(index)
                             : kLargeHalfBytes * static_cast<uint8_t>(text[p]);
    p += full ? 2 : 1;
    glyphs.push_back({x, w, step, base, full ? 3 : 2, p >= text.size()});
    x += step;
  }
  width = x + 6;  // a half-width glyph and its outline reach past the step
  // Every glyph's ink, and the ink that is read, on a grid column by column (a point's cell is x * kRows + y),
  // so that the ink comes out ordered by column, then row, as the searches expect it.
  const int columns = x + 24;
  std::vector<uint8_t> all(static_cast<size_t>(columns) * kRows), kept(all.size());
  for (const Glyph& g : glyphs)
    for (int y = 0; y < kRows; ++y)
      for (int c = 0; c < g.w; ++c)
        if (large[g.base + static_cast<size_t>(g.rowBytes * y + c / 8)] & (0x80 >> (c % 8))) {
          const size_t cell = static_cast<size_t>(g.x + c) * kRows + static_cast<size_t>(y);
          all[cell] = 1;
          // Ink reaching into the next glyph's box may lie under that glyph's outline: only the last glyph's is
          // read.
          if (c < g.step || g.last) kept[cell] = 1;
        }
  ScreenText::Shape shape;
  for (int c = 0; c < columns; ++c)
    for (int y = 0; y < kRows; ++y)
      if (kept[static_cast<size_t>(c) * kRows + static_cast<size_t>(y)]) shape.ink.emplace_back(c, y);
  // The outline lies right of, below and right below each ink point; in a colour the renderer has no outline
  // colour for it is the ink's own colour, so a gap is taken only off the ink and its outline.
  std::vector<uint8_t> covered = all;
  if (outlined)
    for (int c = 0; c < columns; ++c)
      for (int y = 0; y < kRows; ++y)
        if (all[static_cast<size_t>(c) * kRows + static_cast<size_t>(y)])
          for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}})
            if (c + dx < columns && y + dy < kRows)
              covered[static_cast<size_t>(c + dx) * kRows + static_cast<size_t>(y + dy)] = 1;
  std::vector<std::pair<int, int>> blank;
  for (const Glyph& g : glyphs) {
    shape.glyphGaps.push_back(shape.gaps.size());
    blank.clear();
    for (int y = 0; y < kRows; ++y)
      for (int c = g.x; c < g.x + g.step; ++c)
        if (!covered[static_cast<size_t>(c) * kRows + static_cast<size_t>(y)]) blank.emplace_back(c, y);
    const size_t take = std::min<size_t>(blank.size(), 4);
    for (size_t i = 0; i < take; ++i) shape.gaps.push_back(blank[(2 * i + 1) * blank.size() / (2 * take)]);
  }
  shape.glyphGaps.push_back(shape.gaps.size());
  return shape;
}

bool LargeScreenText::FindIn(const plat::Surface& frame, std::string_view text, uint16_t colour, int left, int top,
                             int right, int bottom, int& x, int& y, bool outlined, const testkit::FontBuilder* font) {
  int width = 0;
  const ScreenText::Shape shape = Look(text, width, outlined, font);
  if (shape.ink.empty()) return false;
  const auto at = [&](int px, int py) { return ScanPixel(frame, px, py); };
  for (int t = std::max(top, 0); t + kRows <= std::min(bottom, frame.Height()); ++t)
    for (int l = std::max(left, 0); l + width <= std::min(right, frame.Width()); ++l) {
      // The first ink point, each glyph's gaps, then the rest of the ink (over a solid area of the colour the
      // gaps end it at once).
      bool all = at(l + shape.ink[0].first, t + shape.ink[0].second) == colour;
      for (size_t g = 0; g + 1 < shape.glyphGaps.size() && all; ++g) {
        bool other = shape.glyphGaps[g] == shape.glyphGaps[g + 1];
        for (size_t i = shape.glyphGaps[g]; i < shape.glyphGaps[g + 1] && !other; ++i)
          other = at(l + shape.gaps[i].first, t + shape.gaps[i].second) != colour;
        all = other;
      }
      for (size_t i = 1; i < shape.ink.size() && all; ++i) all = at(l + shape.ink[i].first, t + shape.ink[i].second) == colour;
      if (all) {
        x = l;
        y = t;
        return true;
      }
    }
  return false;
}

// ---- the notice strip and the chat pane

bool NoticeOnStrip(const plat::Surface& frame, std::string_view text, uint32_t colour) {
  int x = 0;
  return NoticeOnStripAt(frame, text, colour, x);
}

bool NoticeOnStripAt(const plat::Surface& frame, std::string_view text, uint32_t colour, int& x) {
  constexpr int kLeft = 20, kTop = 64 + 10, kColumns = 31;
  for (uint16_t c : {kStripWhite, kStripYellow, kStripDark}) {
    if (colour != kAnyStripColour && colour != c) continue;
    int y = 0;
    // The rows a line's ink can take around the strip's row.
    if (ScreenText::FindInRows(frame, text, c, kTop - 10, kTop + 30, x, y) && x >= kLeft && x < kLeft + kColumns * 8)
      return true;
  }
  return false;
}

namespace {

// A text drawn outlined, glyph by glyph: each glyph's look and its place from the text's left edge (9 px a
// half-width, 18 a full-width glyph), made once for a search that tries every place.
class OutlinedScanText {
 public:
  explicit OutlinedScanText(std::string_view text) : empty_(text.empty()) {
    int x = 0;
    for (size_t p = 0; p < text.size();) {
      const bool full = p + 1 < text.size() && ScreenText::FullGlyph(text[p], text[p + 1]);
      const size_t n = full ? 2 : 1;
      glyphs_.push_back({ScreenText::Look(text.substr(p, n)), x});
      x += full ? 18 : 9;
      p += n;
    }
  }
  // Whether every glyph shows from (x, y) in the colour (ScreenText::At per glyph).
  bool ShowsAt(const plat::Surface& frame, int x, int y, uint16_t colour) const {
    for (const Glyph& g : glyphs_)
      if (g.shape.ink.empty() || !ScreenText::InkAt(frame, g.shape, x + g.x, y, colour)) return false;
    return !empty_;
  }

 private:
  struct Glyph {
    ScreenText::Shape shape;
    int x;
  };
  std::vector<Glyph> glyphs_;
  bool empty_;
};

}  // namespace

bool OutlinedTextAt(const plat::Surface& frame, std::string_view text, int x, int y, uint16_t colour) {
  return OutlinedScanText(text).ShowsAt(frame, x, y, colour);
}

bool OutlinedTextIn(const plat::Surface& frame, std::string_view text, uint16_t colour, int left, int top, int right,
                    int bottom, int& x, int& y) {
  const ScreenText::Shape shape = ScreenText::Look(text);
  if (shape.ink.empty()) return false;
  const auto [fx, fy] = shape.ink.front();
  const OutlinedScanText outlined(text);
  for (int ty = std::max(top, 0); ty < std::min(bottom, frame.Height() - 15); ++ty)
    for (int tx = std::max(left, 0); tx < std::min(right, frame.Width() - fx); ++tx)
      if (ScanPixel(frame, tx + fx, ty + fy) == colour && outlined.ShowsAt(frame, tx, ty, colour)) {
        x = tx;
        y = ty;
        return true;
      }
  return false;
}

int ChatRowTop(const plat::Surface& frame, std::string_view text, uint16_t colour) {
  const OutlinedScanText outlined(text);
  for (int y = kChatPaneTop; y < kChatPaneBottom; ++y)
    if (outlined.ShowsAt(frame, kChatRowLeft, y, colour)) return y;
  return -1;
}

bool ChatPaneShows(const plat::Surface& frame, std::string_view text, uint16_t colour) {
  const OutlinedScanText outlined(text);
  for (int y = kChatPaneTop; y < kChatPaneBottom; ++y)
    for (int x = kChatRowLeft; x < 300; ++x)
      if (outlined.ShowsAt(frame, x, y, colour)) return true;
  return false;
}

// ---- captions drawn into the sample pictures

bool PictureCaption::FindInRect(const plat::Surface& frame, const std::u32string& text, int left, int top, int right,
                                int bottom, Box& box, bool partly) {
  std::vector<std::pair<int, int>> ink, gaps;
  int width = 0;
  if (!Shape(text, ink, gaps, width) || ink.empty()) return false;
  // At most `allowed` ink points may show another colour, so one of the first allowed + 1 shows the caption's.
  const size_t allowed = partly ? ink.size() / 8 : 0;
  // The points as offsets from the caption's top-left pixel (the box lies wholly inside the frame).
  const int stride = frame.Width();
  const std::vector<std::ptrdiff_t> inkAt = Offsets(ink, stride), gapAt = Offsets(gaps, stride);
  const std::ptrdiff_t* io = inkAt.data();
  const std::ptrdiff_t* go = gapAt.data();
  const size_t inks = inkAt.size(), blanks = gapAt.size();
  // A few blank points spread over the glyphs are looked at before the ink: over a solid area of a colour the
  // whole ink shows it, and a blank point turns the place down at once.
  std::vector<std::ptrdiff_t> spread;
  for (size_t k = 0; k < std::min<size_t>(blanks, 8); ++k) spread.push_back(go[(2 * k + 1) * blanks / 16]);
  for (int y = std::max(top, 0); y + 16 <= std::min(bottom, frame.Height()); ++y)
    for (int x = std::max(left, 0); x + width <= std::min(right, frame.Width()); ++x) {
      const uint16_t* at = frame.Pixels() + static_cast<std::ptrdiff_t>(y) * stride + x;
      for (size_t c = 0; c <= allowed && c < inks; ++c) {
        const uint16_t colour = at[io[c]];
        if (std::any_of(spread.begin(), spread.end(), [&](std::ptrdiff_t o) { return at[o] == colour; })) continue;
        size_t missing = c;
        bool all = true;
        for (size_t i = c + 1; i < inks && all; ++i)
          if (at[io[i]] != colour) all = ++missing <= allowed;
        for (size_t i = 0; i < blanks && all; ++i) all = at[go[i]] != colour;
        if (all) {
          box = {x, y, width, 16};
          return true;
        }
      }
    }
  return false;
}

bool PictureCaption::FindNear(const plat::Surface& frame, const std::string& gbk, uint16_t colour, int scale, Box& box,
                              int tolerance) {
  std::vector<std::pair<int, int>> ink, gaps;
  int width = 0;
  if (!Shape(sampledata::FromGbk(gbk), ink, gaps, width) || ink.empty()) return false;
  const auto channels = [](uint16_t p, int& r, int& g, int& b) {
    r = (p >> 11) << 3;
    g = ((p >> 5) & 63) << 2;
    b = (p & 31) << 3;
  };
  int cr, cg, cb;
  channels(colour, cr, cg, cb);
  // Whether each 5-6-5 colour is near the caption's, looked up rather than worked out per point.
  std::vector<uint8_t> isNear(65536);
  for (uint32_t p = 0; p < 65536; ++p) {
    int r, g, b;
    channels(static_cast<uint16_t>(p), r, g, b);
    isNear[p] = std::abs(r - cr) <= tolerance && std::abs(g - cg) <= tolerance && std::abs(b - cb) <= tolerance;
  }
  const int half = scale / 2, w = width * scale, h = 16 * scale;
  const size_t allowed = ink.size() / 16;
  // The glyph pixels' middles as offsets from the caption's top-left pixel (the box lies inside the frame).
  const int stride = frame.Width();
  std::vector<std::ptrdiff_t> inkAt, gapAt;
  for (const auto& [px, py] : ink) inkAt.push_back(static_cast<std::ptrdiff_t>(py * scale + half) * stride + px * scale + half);
  for (const auto& [px, py] : gaps) gapAt.push_back(static_cast<std::ptrdiff_t>(py * scale + half) * stride + px * scale + half);
  const uint8_t* nearTable = isNear.data();
  const std::ptrdiff_t* io = inkAt.data();
  const std::ptrdiff_t* go = gapAt.data();
  for (int y = 0; y + h <= frame.Height(); ++y)
    for (int x = 0; x + w <= frame.Width(); ++x) {
      const uint16_t* at = frame.Pixels() + static_cast<std::ptrdiff_t>(y) * stride + x;
      size_t missing = 0;
      bool all = true;
      for (size_t i = 0; i < inkAt.size() && all; ++i)
        if (!nearTable[at[io[i]]]) all = ++missing <= allowed;
      for (size_t i = 0; i < gapAt.size() && all; ++i) all = !nearTable[at[go[i]]];
      if (all) {
        box = {x, y, w, h};
        return true;
      }
    }
  return false;
}

bool PictureCaption::FindOnPhoto(const plat::Surface& frame, const std::u32string& text, Box& box) {
  std::vector<std::pair<int, int>> ink, gaps;
  int width = 0;
  if (!Shape(text, ink, gaps, width) || ink.empty()) return false;
  // Every 5-6-5 colour's brightness, looked up rather than worked out per point.
  std::vector<uint8_t> lumas(65536);
  for (uint32_t c = 0; c < 65536; ++c)
    lumas[c] = static_cast<uint8_t>((2 * ((c >> 11) << 3) + 5 * (((c >> 5) & 63) << 2) + ((c & 31) << 3)) / 8);
  const uint8_t* luma = lumas.data();
  const int stride = frame.Width();
  const std::vector<std::ptrdiff_t> inkAt = Offsets(ink, stride), gapAt = Offsets(gaps, stride);
  const std::ptrdiff_t* io = inkAt.data();
  const std::ptrdiff_t* go = gapAt.data();
  const size_t inkMisses = ink.size() / 10, gapMisses = gaps.size() / 10;
  for (int y = 0; y + 16 <= frame.Height(); ++y)
    for (int x = 0; x + width <= frame.Width(); ++x) {
      const uint16_t* at = frame.Pixels() + static_cast<std::ptrdiff_t>(y) * stride + x;
      // Sixteen spread ink points turn most places down at once.
      int lit = 0;
      for (size_t k = 0; k < 16; ++k) lit += luma[at[io[k * inkAt.size() / 16]]] >= 160;
      if (lit < 12) continue;
      size_t missed = 0;
      for (size_t i = 0; i < inkAt.size() && missed <= inkMisses; ++i) missed += luma[at[io[i]]] < 160;
      if (missed > inkMisses) continue;
      missed = 0;
      for (size_t i = 0; i < gapAt.size() && missed <= gapMisses; ++i) missed += luma[at[go[i]]] >= 100;
      if (missed > gapMisses) continue;
      box = {x, y, width, 16};
      return true;
    }
  return false;
}

std::vector<std::ptrdiff_t> PictureCaption::Offsets(const std::vector<std::pair<int, int>>& points, int stride) {
  std::vector<std::ptrdiff_t> out;
  out.reserve(points.size());
  for (const auto& [px, py] : points) out.push_back(static_cast<std::ptrdiff_t>(py) * stride + px);
  return out;
}

const unifont::HexGlyph* PictureCaption::Glyph(char32_t c) {
  // The whole font, read once on first use: reading the file for each new character cost every case that
  // looks for captions a read of the whole file per character.
  static const std::unordered_map<uint32_t, unifont::HexGlyph> glyphs = [] {
    std::error_code ec;
    if (!std::filesystem::exists(unifont::kDefaultHexPath, ec)) return std::unordered_map<uint32_t, unifont::HexGlyph>{};
    return unifont::LoadHex(unifont::kDefaultHexPath);
  }();
  const auto it = glyphs.find(static_cast<uint32_t>(c));
  return it == glyphs.end() ? nullptr : &it->second;
}

bool PictureCaption::Shape(const std::u32string& text, std::vector<std::pair<int, int>>& ink,
                           std::vector<std::pair<int, int>>& gaps, int& width) {
  width = 0;
  for (char32_t c : text) {
    const unifont::HexGlyph* g = Glyph(c);
    if (!g) return false;
    std::vector<std::pair<int, int>> blank;
    for (int row = 0; row < 16; ++row)
      for (int col = 0; col < g->width; ++col) {
        if (unifont::Ink(*g, col, row)) ink.emplace_back(width + col, row);
        else blank.emplace_back(width + col, row);
      }
    gaps.insert(gaps.end(), blank.begin(), blank.end());
    width += g->width;
  }
  return true;
}

// ---- faces of table-game pieces

namespace {

// A cell's opaque points (within its band of rows) with their colours, in the cell's reading order.
struct FaceScanPoint {
  int k, r;
  uint16_t colour;
};

std::vector<FaceScanPoint> FaceScanPoints(const Tqe_Mem8bit& sheet, const FaceSheet::Cell& c) {
  std::vector<FaceScanPoint> points;
  const int last = c.lastRow < 0 ? c.h : c.lastRow;
  for (int r = c.firstRow; r < last; ++r)
    for (int k = 0; k < c.w; ++k) {
      const uint16_t p = sheet.PixelAt(c.x + k, c.y + r);
      if (p != 0) points.push_back({k, r, p});
    }
  return points;
}

// Whether every point shows its colour with the cell's top-left at (x, y); a point off the frame does not show.
bool FaceScanShown(const plat::Surface& frame, const std::vector<FaceScanPoint>& points, int x, int y) {
  const int w = frame.Width(), h = frame.Height();
  for (const FaceScanPoint& p : points) {
    const int px = x + p.k, py = y + p.r;
    if (px < 0 || py < 0 || px >= w || py >= h || ScanPixel(frame, px, py) != p.colour) return false;
  }
  return !points.empty();
}

}  // namespace

bool FaceSheet::ShownAt(const plat::Surface& frame, const Cell& c, int x, int y) const {
  return FaceScanShown(frame, FaceScanPoints(sheet_, c), x, y);
}

std::vector<std::pair<int, int>> FaceSheet::Find(const plat::Surface& frame, const Cell& c, int left, int top,
                                                 int right, int bottom) const {
  std::vector<std::pair<int, int>> found;
  const std::vector<FaceScanPoint> points = FaceScanPoints(sheet_, c);
  // The first opaque point of the band, tried first at every place.
  if (points.empty()) return found;
  const int fx = points.front().k, fy = points.front().r;
  const uint16_t first = points.front().colour;
  const int w = frame.Width(), h = frame.Height();
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const int px = x + fx, py = y + fy;
      if (px >= 0 && py >= 0 && px < w && py < h && ScanPixel(frame, px, py) == first &&
          FaceScanShown(frame, points, x, y))
        found.emplace_back(x, y);
    }
  return found;
}

// ---- words of the play rows

bool PlayWordIn(const plat::Surface& frame, std::string_view text, int left, int top, int right, int bottom, int& x,
                int& y) {
  const ScreenText::Shape shape = ScreenText::Look(text);
  if (shape.ink.empty()) return false;
  const int width = ScreenText::Width(text);
  const plat::SurfaceView view = frame.View();
  const auto alone = [&](int l, int t, uint16_t colour) {
    for (int row = t; row < t + 15; ++row)
      for (int d = 1; d <= 6; ++d) {
        if (l - d >= 0 && *view.At(l - d, row) == colour) return false;
        if (l + width - 1 + d < frame.Width() && *view.At(l + width - 1 + d, row) == colour) return false;
      }
    return true;
  };
  const auto [fx, fy] = shape.ink.front();
  for (int t = std::max(top, 0); t + 15 <= std::min(bottom, frame.Height()); ++t)
    for (int l = std::max(left, 0); l + width <= std::min(right, frame.Width()); ++l) {
      const uint16_t colour = *view.At(l + fx, t + fy);
      if (PlayInkAt(view, shape, l, t, colour) && alone(l, t, colour)) {
        x = l;
        y = t;
        return true;
      }
    }
  return false;
}

// ---- icons, figures and open ground

std::vector<std::pair<int, int>> PlusIconsIn(const plat::Surface& frame, int left, int top, int right, int bottom,
                                             int arm) {
  std::vector<std::pair<int, int>> found;
  const auto at = [&](int px, int py) { return ScanPixel(frame, px, py); };
  const int e = arm + 1;
  for (int cy = std::max(top, 0) + e; cy < std::min(bottom, frame.Height()) - e; ++cy)
    for (int cx = std::max(left, 0) + e; cx < std::min(right, frame.Width()) - e; ++cx) {
      const uint16_t ink = at(cx, cy);
      bool plus = true;
      for (int k = 1; k <= arm && plus; ++k)
        plus = at(cx - k, cy) == ink && at(cx + k, cy) == ink && at(cx, cy - k) == ink && at(cx, cy + k) == ink;
      for (int k = 1; k <= arm && plus; ++k)
        plus = at(cx - k, cy - k) != ink && at(cx + k, cy - k) != ink && at(cx - k, cy + k) != ink &&
               at(cx + k, cy + k) != ink;
      // The strokes end there: the body beyond each.
      plus = plus && at(cx - e, cy) != ink && at(cx + e, cy) != ink && at(cx, cy - e) != ink && at(cx, cy + e) != ink;
      if (plus) found.emplace_back(cx, cy);
    }
  return found;
}

std::vector<std::pair<int, int>> ArrowIconsIn(const plat::Surface& frame, int left, int top, int right, int bottom,
                                              bool down) {
  std::vector<std::pair<int, int>> found;
  const auto at = [&](int px, int py) { return ScanPixel(frame, px, py); };
  const int s = down ? -1 : 1, margin = down ? 4 : 5;  // s: the way the triangle widens
  for (int y = std::max(top, 0) + (down ? 7 : 1); y < std::min(bottom, frame.Height()) - (down ? 1 : 7); ++y)
    for (int x = std::max(left, 0) + margin; x < std::min(right, frame.Width()) - margin; ++x) {
      const uint16_t ink = at(x, y);
      bool head = at(x, y + s) == ink && at(x - 1, y) != ink && at(x + 1, y) != ink && at(x, y - s) != ink;
      for (int k = 1; k <= 3 && head; ++k)
        head = at(x - k, y + 2 * k * s) == ink && at(x + k, y + 2 * k * s) == ink &&
               at(x - k - 1, y + 2 * k * s) != ink && at(x + k + 1, y + 2 * k * s) != ink;
      if (head) found.emplace_back(x, y + 4 * s);
    }
  return found;
}

bool RightArrowHeadIn(const plat::Surface& frame, int left, int top, int right, int bottom, int& x, int& y) {
  const int w = frame.Width(), h = frame.Height();
  const auto at = [&](int px, int py) { return ScanPixel(frame, px, py); };
  const auto run = [&](int px, int cy, uint16_t ink) {
    if (px >= w || at(px, cy) != ink) return 0;
    int up = 0, down = 0;
    while (cy - up - 1 >= 0 && at(px, cy - up - 1) == ink) ++up;
    while (cy + down + 1 < h && at(px, cy + down + 1) == ink) ++down;
    return up == down || up == down + 1 || up + 1 == down ? up + down + 1 : -1;
  };
  for (int py = std::max(top, 1); py < std::min(bottom, h - 1); ++py)
    for (int px = std::max(left, 1); px < std::min(right, w - 1); ++px) {
      const uint16_t ink = at(px, py);
      if (at(px, py - 1) == ink) continue;  // the top of a run
      int base = 0;
      while (py + base < h && at(px, py + base) == ink) ++base;
      if (base < 7 || base > 30 || at(px - 1, py + base / 2) == ink) continue;
      const int cy = py + base / 2;
      int columns = 1, last = base, n = 0;
      while ((n = run(px + columns, cy, ink)) > 0 && n <= last && n >= last - 3) last = n, ++columns;
      if (n != 0 || last > 3 || 3 * columns < base || columns > 2 * base) continue;
      x = px + columns / 2;
      y = cy;
      return true;
    }
  return false;
}

std::vector<std::pair<int, int>> SmallDownArrowsIn(const plat::Surface& frame, int left, int top, int right,
                                                   int bottom, int rows) {
  std::vector<std::pair<int, int>> found;
  const auto at = [&](int px, int py) { return ScanPixel(frame, px, py); };
  for (int y = std::max(top, 0) + rows; y < std::min(bottom, frame.Height()) - 1; ++y)
    for (int x = std::max(left, 0) + rows + 1; x < std::min(right, frame.Width()) - rows - 1; ++x) {
      const uint16_t ink = at(x, y);
      bool head = at(x - 1, y) != ink && at(x + 1, y) != ink && at(x, y + 1) != ink;
      for (int k = 1; k <= rows && head; ++k)
        head = at(x - k, y - k) == ink && at(x + k, y - k) == ink && at(x - k - 1, y - k) != ink &&
               at(x + k + 1, y - k) != ink;
      if (head) found.emplace_back(x, y);
    }
  return found;
}

bool NpcColourBoxOf(const plat::Surface& frame, uint16_t colour, NpcColourBox& box, int left, int top, int right,
                    int bottom) {
  box = NpcColourBox{right, bottom, -1, -1};
  for (int y = std::max(top, 0); y < std::min(bottom, frame.Height()); ++y)
    for (int x = std::max(left, 0); x < std::min(right, frame.Width()); ++x)
      if (ScanPixel(frame, x, y) == colour) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
  return box.right >= 0;
}

std::vector<NpcColourBox> NpcFigureBoxesOf(const plat::Surface& frame, uint16_t colour, int gap) {
  std::vector<NpcColourBox> boxes;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      if (ScanPixel(frame, x, y) != colour) continue;
      const int left = x;
      while (x + 1 < frame.Width() && ScanPixel(frame, x + 1, y) == colour) ++x;
      boxes.push_back({left, y, x, y});
    }
  const auto near = [gap](const NpcColourBox& a, const NpcColourBox& b) {
    return a.left - b.right <= gap && b.left - a.right <= gap && a.top - b.bottom <= gap && b.top - a.bottom <= gap;
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size();)
        if (near(boxes[i], boxes[j])) {
          boxes[i] = {std::min(boxes[i].left, boxes[j].left), std::min(boxes[i].top, boxes[j].top),
                      std::max(boxes[i].right, boxes[j].right), std::max(boxes[i].bottom, boxes[j].bottom)};
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          j = i + 1;
        } else {
          ++j;
        }
  }
  std::sort(boxes.begin(), boxes.end(), [](const NpcColourBox& a, const NpcColourBox& b) { return a.left < b.left; });
  return boxes;
}

bool LoneFigureClickPoint(const plat::Surface& frame, const std::array<std::array<uint16_t, 2>, 8>& colours, int who,
                          int& x, int& y) {
  if (who < 0 || who >= 8) return false;
  const int width = frame.Width(), height = frame.Height();
  const auto pixel = [&](int px, int py) -> uint16_t {
    return px >= 0 && py >= 0 && px < width && py < height ? ScanPixel(frame, px, py) : 0;
  };
  const auto colourOf = [&](int figure, uint16_t p) {
    return p == colours[static_cast<size_t>(figure)][0] || p == colours[static_cast<size_t>(figure)][1];
  };
  // Each figure's runs of its colours along the rows, in one pass over the frame; then its largest patch of
  // touching runs (the ground's shades may share a colour in a few scattered points).
  std::array<std::vector<NpcColourBox>, 8> runs;
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px) {
      int figure = 0;
      while (figure < 8 && !colourOf(figure, ScanPixel(frame, px, py))) ++figure;
      if (figure == 8) continue;
      const int left = px;
      while (px + 1 < width && colourOf(figure, ScanPixel(frame, px + 1, py))) ++px;
      runs[static_cast<size_t>(figure)].push_back({left, py, px, py});
    }
  std::array<NpcColourBox, 8> boxes;
  std::array<bool, 8> shown{};
  int w = 0, h = 0;
  for (size_t i = 0; i < 8; ++i) {
    std::vector<NpcColourBox>& patches = runs[i];
    for (size_t a = 0; a < patches.size(); ++a)
      for (size_t b = a + 1; b < patches.size();) {
        NpcColourBox &p = patches[a], &q = patches[b];
        if (p.left - q.right <= 1 && q.left - p.right <= 1 && p.top - q.bottom <= 1 && q.top - p.bottom <= 1) {
          p = {std::min(p.left, q.left), std::min(p.top, q.top), std::max(p.right, q.right), std::max(p.bottom, q.bottom)};
          patches.erase(patches.begin() + static_cast<std::ptrdiff_t>(b));
          b = a + 1;
        } else {
          ++b;
        }
      }
    long best = -1;
    for (const NpcColourBox& b : patches) {
      const long area = static_cast<long>(b.right - b.left + 1) * (b.bottom - b.top + 1);
      if (area > best) best = area, boxes[i] = b;
    }
    shown[i] = best >= 0;
    if (best < 0) continue;
    w = std::max(w, boxes[i].right - boxes[i].left + 1);
    h = std::max(h, boxes[i].bottom - boxes[i].top + 1);
  }
  if (!shown[static_cast<size_t>(who)]) return false;
  constexpr int kMargin = 4;
  const NpcColourBox& own = boxes[static_cast<size_t>(who)];
  for (int py = own.bottom - 4; py >= own.top + 4; --py)
    for (int px = own.left + 4; px <= own.right - 4; ++px) {
      bool plain = true;
      for (int dy = -4; dy <= 4 && plain; ++dy)
        for (int dx = -4; dx <= 4 && plain; ++dx) plain = colourOf(who, pixel(px + dx, py + dy));
      if (!plain) continue;
      bool alone = true;
      for (size_t i = 0; i < 8 && alone; ++i) {
        if (static_cast<int>(i) == who || !shown[i]) continue;
        const NpcColourBox& b = boxes[i];
        alone = px < b.right - w + 1 - kMargin || px > b.left + w - 1 + kMargin || py < b.bottom - h + 1 - kMargin ||
                py > b.top + h - 1 + kMargin;
      }
      if (!alone) continue;
      x = px;
      y = py;
      return true;
    }
  return false;
}

bool HudIconCentre(const plat::Surface& frame, uint16_t colour, int& x, int& y) {
  for (int py = 0; py < frame.Height(); ++py)
    for (int px = 0; px < frame.Width(); ++px) {
      if (ScanPixel(frame, px, py) != colour) continue;
      int w = 1, h = 1;
      while (px + w < frame.Width() && ScanPixel(frame, px + w, py) == colour) ++w;
      while (py + h < frame.Height() && ScanPixel(frame, px, py + h) == colour) ++h;
      x = px + w / 2;
      y = py + h / 2;
      return true;
    }
  return false;
}

std::vector<std::pair<int, int>> PlayIconsIn(const plat::Surface& frame, uint16_t colour, int left, int top,
                                             int right, int bottom) {
  struct Seen {
    int left, top, right, bottom;
  };
  std::vector<std::pair<int, int>> icons;
  std::vector<Seen> seen;
  const auto at = [&](int px, int py) { return ScanPixel(frame, px, py); };
  for (int y = std::max(top, 0); y < std::min(bottom, frame.Height()); ++y)
    for (int x = std::max(left, 0); x < std::min(right, frame.Width()); ++x) {
      if (at(x, y) != colour) continue;
      if (std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
            return x >= s.left - 2 && x < s.right + 2 && y >= s.top && y < s.bottom + 2;
          }))
        continue;
      int r = x, b = y;
      while (r < frame.Width() && at(r, y) == colour) ++r;
      while (b < frame.Height() && at(x, b) == colour) ++b;
      seen.push_back({x, y, std::max(r, x + 36), std::max(b, y + 36)});
      if (r - x >= 12) icons.emplace_back((x + r) / 2, y + 10);
    }
  return icons;
}

bool PlayCloseBoxIn(const plat::Surface& frame, int left, int top, int right, int bottom, int& x, int& y) {
  const auto at = [&](int px, int py) { return ScanPixel(frame, px, py); };
  for (int cy = std::max(top, 0) + 4; cy < std::min(bottom, frame.Height()) - 4; ++cy)
    for (int cx = std::max(left, 0) + 4; cx < std::min(right, frame.Width()) - 4; ++cx) {
      const uint16_t ink = at(cx, cy);
      bool cross = true;
      for (int k = 1; k <= 3 && cross; ++k)
        cross = at(cx - k, cy - k) == ink && at(cx + k, cy - k) == ink && at(cx - k, cy + k) == ink &&
                at(cx + k, cy + k) == ink;
      if (!cross) continue;
      // Between the strokes the body shows, in one colour other than the ink.
      const uint16_t body = at(cx, cy - 3);
      if (body == ink || at(cx, cy + 3) != body || at(cx - 3, cy) != body || at(cx + 3, cy) != body) continue;
      x = cx;
      y = cy;
      return true;
    }
  return false;
}

bool PlayOpenGroundIn(const plat::Surface& frame, int nearX, int nearY, int left, int top, int right, int bottom,
                      int& x, int& y, bool (*ground)(uint16_t), int side) {
  const int w = frame.Width(), h = frame.Height();
  left = std::max(left, 0), top = std::max(top, 0), right = std::min(right, w), bottom = std::min(bottom, h);
  // Counts of ground points above and left of each point, so that a square is judged at once.
  std::vector<int> sum(static_cast<size_t>(w + 1) * (h + 1), 0);
  const auto at = [&](int px, int py) -> int& { return sum[static_cast<size_t>(py) * (w + 1) + px]; };
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px)
      at(px + 1, py + 1) = at(px, py + 1) + at(px + 1, py) - at(px, py) + (ground(ScanPixel(frame, px, py)) ? 1 : 0);
  long best = -1;
  for (int py = top; py + side <= bottom; py += 2)
    for (int px = left; px + side <= right; px += 2) {
      if (at(px + side, py + side) - at(px, py + side) - at(px + side, py) + at(px, py) != side * side) continue;
      const long dx = px + side / 2 - nearX, dy = py + side / 2 - nearY, d = dx * dx + dy * dy;
      if (best >= 0 && d >= best) continue;
      best = d;
      x = px + side / 2;
      y = py + side / 2;
    }
  return best >= 0;
}

bool PlayPlainSpot(const plat::Surface& frame, int nearX, int nearY, int& x, int& y, int side) {
  const int w = frame.Width(), h = frame.Height();
  const auto at = [&](int px, int py) { return ScanPixel(frame, px, py); };
  const auto plain = [&](int left, int top) {
    const uint16_t c = at(left, top);
    for (int py = top; py < top + side; ++py)
      for (int px = left; px < left + side; ++px)
        if (at(px, py) != c) return false;
    return true;
  };
  long best = -1;
  for (int py = 0; py + side <= h; py += 4)
    for (int px = 0; px + side <= w; px += 4) {
      const long dx = px + side / 2 - nearX, dy = py + side / 2 - nearY, d = dx * dx + dy * dy;
      if ((best >= 0 && d >= best) || !plain(px, py)) continue;
      best = d;
      x = px + side / 2;
      y = py + side / 2;
    }
  return best >= 0;
}

bool PlayFieldUnder(const plat::Surface& frame, int labelX, int labelY, int labelW, int labelH, int& x, int& y,
                    int reach) {
  const int w = frame.Width(), h = frame.Height();
  const int mx = labelX + labelW / 2, row = labelY + labelH / 2;
  if (labelX < 2 || mx >= w || row < 0 || row >= h) return false;
  uint16_t window = ScanPixel(frame, labelX - 2, row);
  int start = labelY + labelH;
  // A label on a plate of its own (a small box of another ground round the text, in a rim up to 3 pixels
  // wide): the window's colour is the one beyond the plate's rim, and the field is looked for below the plate.
  {
    const auto at = [&](int px, int py) { return px >= 0 && py >= 0 && px < w && py < h ? ScanPixel(frame, px, py) : 0; };
    const uint16_t ground = window;
    int plateLeft = labelX - 2, plateBottom = start;
    while (plateLeft > labelX - 10 && at(plateLeft, row) == ground) --plateLeft;
    while (plateBottom < labelY + labelH + 8 && at(mx, plateBottom) == ground) ++plateBottom;
    if (at(plateLeft, row) != ground && at(mx, plateBottom) != ground) {
      for (int k = 1; k <= 3; ++k) {
        const uint16_t outside = at(plateLeft - k, row);
        if (outside == ground || at(plateLeft - k - 1, row) != outside || at(plateLeft - k - 2, row) != outside) continue;
        for (int y = plateBottom + 1; y <= plateBottom + 3; ++y)
          if (at(mx, y) == outside) {
            window = outside;
            start = y;
            break;
          }
        break;
      }
    }
  }
  const auto field = [&](int px, int py) { return px >= 0 && py >= 0 && px < w && py < h && ScanPixel(frame, px, py) != window; };
  for (int top = std::max(start, 0); top < std::min(labelY + labelH + reach, h); ++top) {
    if (!field(mx, top)) continue;
    int bottom = top;
    while (field(mx, bottom + 1)) ++bottom;
    const int my = (top + bottom) / 2;
    int left = mx, right = mx;
    while (field(left - 1, my)) --left;
    while (field(right + 1, my)) ++right;
    if (bottom - top + 1 >= 8 && right - left + 1 >= 24) {
      x = (left + right) / 2;
      y = my;
      return true;
    }
    top = bottom;
  }
  return false;
}

// ---- the fixture's frame

uint16_t GameTest::FramePixel(int x, int y) const {
  const plat::Surface& frame = client_.display.LastFrame();
  return x >= 0 && y >= 0 && x < frame.Width() && y < frame.Height() ? ScanPixel(frame, x, y) : 0;
}

}  // namespace e2e
