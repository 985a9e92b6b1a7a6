// Texts of the chat window read off the frame: the notices scrolled along the strip above the chat pane (the
// note window at (0, 64) scrolls them along its top row, 20 right of and 10 below its corner, 31 half-width
// columns of 8 px) and the pane's rows drawn outlined (their glyphs stand 9 px half width and 18 px full width
// apart). The frame must be drawn with the text probe's font.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e_text_probe.h"
#include "platform/surface.h"

namespace e2e {

// The strip's text colours: white (the plain notice), yellow and dark; `kAnyStripColour` takes each of them.
constexpr uint16_t kStripWhite = 0xFFFF, kStripYellow = 0xFFE0, kStripDark = 0x0841;
constexpr uint32_t kAnyStripColour = 0x10000;

// Whether the whole text shows on the notice strip in the colour. A notice longer than the strip scrolls
// through it and never shows whole: watch it with `StripNoticeWatch`, or look for a piece of it.
bool NoticeOnStrip(const plat::Surface& frame, std::string_view text, uint32_t colour = kStripWhite);

// A notice as it scrolls by, watched frame after frame: a text longer than the strip is never whole on it, so
// its head (what fits of its start) and its tail (what fits of its end) must each have shown.
class StripNoticeWatch {
 public:
  // `fits`: the bytes of the strip a player sees (less than its 31 where a window covers its right part).
  explicit StripNoticeWatch(std::string text, uint32_t colour = kStripWhite, size_t fits = 30) : colour_(colour) {
    size_t headEnd = 0, tailStart = text.size();
    bool tailSet = false;
    for (size_t p = 0; p < text.size();) {
      const size_t n = static_cast<uint8_t>(text[p]) >= 0x80 && p + 1 < text.size() ? 2 : 1;
      if (p + n <= fits) headEnd = p + n;
      if (!tailSet && text.size() - p <= fits) {
        tailStart = p;
        tailSet = true;
      }
      p += n;
    }
    head_ = text.substr(0, headEnd);
    tail_ = text.substr(tailStart);
  }
  bool Seen(const plat::Surface& frame) {
    headSeen_ = headSeen_ || NoticeOnStrip(frame, head_, colour_);
    tailSeen_ = tailSeen_ || NoticeOnStrip(frame, tail_, colour_);
    return headSeen_ && tailSeen_;
  }

 private:
  uint32_t colour_;
  std::string head_, tail_;
  bool headSeen_ = false, tailSeen_ = false;
};

// Where the whole text shows on the notice strip in the colour: the left edge of its first glyph.
bool NoticeOnStripAt(const plat::Surface& frame, std::string_view text, uint32_t colour, int& x);

// A notice read as a player reads it beside a window that leaves only part of the strip open: every glyph of it
// must stand still in view, in one place, within a piece of the text that shows whole, long enough for a reader
// to read that piece at five glyphs a second (`ticksAGlyph` ticks a glyph of the piece, and `minTicks` at
// least). A glyph seen only while the text moves, a glyph at a time, is not read. Feed it once a tick (a
// RunUntil's condition); it looks at every fifth frame. `fits`: the longest piece looked for, in bytes.
class StripReadingWatch {
 public:
  explicit StripReadingWatch(std::string text, uint32_t colour = kStripWhite, size_t fits = 31, int ticksAGlyph = 10,
                             int minTicks = 25)
      : text_(std::move(text)), colour_(colour), fits_(fits), ticksAGlyph_(ticksAGlyph), minTicks_(minTicks) {
    for (size_t p = 0; p < text_.size();) {
      const size_t n = static_cast<uint8_t>(text_[p]) >= 0x80 && p + 1 < text_.size() ? 2 : 1;
      glyphs_.push_back({p, n});
      p += n;
    }
    place_.assign(glyphs_.size(), -1);
    stand_.assign(glyphs_.size(), 0);
    best_.assign(glyphs_.size(), 0);
    read_.assign(glyphs_.size(), false);
  }
  bool Seen(const plat::Surface& frame) {
    if (Read()) return true;
    if (calls_++ % kEvery != 0) return false;
    // For each glyph the longest piece from it that shows whole: where its glyphs stand and how many it holds.
    std::vector<int> now(glyphs_.size(), -1), pieceGlyphs(glyphs_.size(), 0);
    for (size_t i = 0; i < glyphs_.size(); ++i) {
      if (now[i] >= 0 || Blank(i)) continue;
      for (size_t j = glyphs_.size(); j > i; --j) {
        const size_t from = glyphs_[i].first, to = glyphs_[j - 1].first + glyphs_[j - 1].second;
        if (to - from > fits_) continue;
        int x = 0;
        if (!NoticeOnStripAt(frame, std::string_view(text_).substr(from, to - from), colour_, x)) continue;
        for (size_t g = i; g < j; ++g) {
          now[g] = x + 8 * static_cast<int>(glyphs_[g].first - from);
          pieceGlyphs[g] = static_cast<int>(j - i);
        }
        break;
      }
    }
    for (size_t g = 0; g < glyphs_.size(); ++g) {
      stand_[g] = now[g] >= 0 && now[g] == place_[g] ? stand_[g] + 1 : now[g] >= 0 ? 1 : 0;
      place_[g] = now[g];
      const int stood = (stand_[g] - 1) * kEvery;  // ticks between the first and the last look at it there
      best_[g] = std::max(best_[g], stood);
      if (now[g] >= 0 && stood >= std::max(minTicks_, ticksAGlyph_ * pieceGlyphs[g])) read_[g] = true;
    }
    return Read();
  }
  // Whether every glyph (blanks aside) has been read.
  bool Read() const {
    for (size_t g = 0; g < glyphs_.size(); ++g)
      if (!Blank(g) && !read_[g]) return false;
    return true;
  }
  // The glyphs not read yet, each with the ticks it stood still at most, for a failure's message.
  std::string Unread() const {
    std::string out;
    for (size_t g = 0; g < glyphs_.size(); ++g)
      if (!Blank(g) && !read_[g]) out += text_.substr(glyphs_[g].first, glyphs_[g].second) + "(" + std::to_string(best_[g]) + ") ";
    return out;
  }

 private:
  static constexpr int kEvery = 5;
  bool Blank(size_t g) const { return text_[glyphs_[g].first] == ' '; }
  std::string text_;
  uint32_t colour_;
  size_t fits_;
  int ticksAGlyph_, minTicks_;
  int calls_ = 0;
  std::vector<std::pair<size_t, size_t>> glyphs_;  // byte offset and length of each glyph
  std::vector<int> place_, stand_, best_;
  std::vector<bool> read_;
};

// Watches every notice of the list on the frame; true once each has shown.
inline bool AllNoticesSeen(std::vector<StripNoticeWatch>& watches, const plat::Surface& frame) {
  bool all = true;
  for (StripNoticeWatch& w : watches) all = w.Seen(frame) && all;
  return all;
}

// Whether every ink point of the text drawn outlined from (x, y) shows the colour (a row of the chat pane).
bool OutlinedTextAt(const plat::Surface& frame, std::string_view text, int x, int y, uint16_t colour);

// Where the text shows drawn outlined in the colour with its top-left inside the rectangle [left, right) x
// [top, bottom), the first place in reading order; false when nowhere.
bool OutlinedTextIn(const plat::Surface& frame, std::string_view text, uint16_t colour, int left, int top, int right,
                    int bottom, int& x, int& y);

// Whether the text shows from (x, y) drawn outlined in an ink that is its own outline (the dark 0x0841 of the
// windows' labels): the glyphs' ink spread one pixel right and down, where the reader above finds no gap.
inline bool SelfOutlinedTextAt(const plat::Surface& frame, std::string_view text, int x, int y, uint16_t colour) {
  return ScreenText::ShapeAt(frame, ScreenText::SelfOutlinedLook(text), x, y, colour);
}

// Where the text shows so in the colour with its top-left inside the rectangle, the first place in reading
// order; false when nowhere.
inline bool SelfOutlinedTextIn(const plat::Surface& frame, std::string_view text, uint16_t colour, int left, int top,
                               int right, int bottom, int& x, int& y) {
  return ScreenText::FindShapeIn(frame, ScreenText::SelfOutlinedLook(text), colour, left, top, right, bottom, x, y);
}

// Where the text shows drawn plain (8 pixels a byte, no outline) in the colour with its top-left inside the
// rectangle, the first place in reading order; false when nowhere.
inline bool PlainTextIn(const plat::Surface& frame, std::string_view text, uint16_t colour, int left, int top, int right,
                        int bottom, int& x, int& y) {
  return ScreenText::FindShapeIn(frame, ScreenText::Look(text), colour, left, top, right, bottom, x, y);
}

// The chat pane's rows start between these frame rows (its twentieth and last row starts at 400); a row starts 20
// from the frame's left edge.
constexpr int kChatPaneTop = 90, kChatPaneBottom = 416, kChatRowLeft = 20;

// The top of the chat pane's row that begins with the text drawn outlined in the colour; -1 when none shows.
int ChatRowTop(const plat::Surface& frame, std::string_view text, uint16_t colour);

// Whether the text shows outlined in the colour anywhere on the chat pane (also a wrapped row's later part).
bool ChatPaneShows(const plat::Surface& frame, std::string_view text, uint16_t colour);

}  // namespace e2e
