// Texts of the chat window read off the frame: the notices scrolled along the strip above the chat pane (the
// note window at (0, 64) scrolls them along its top row, 20 right of and 10 below its corner, 31 half-width
// columns of 8 px) and the pane's rows drawn outlined (their glyphs stand 9 px half width and 18 px full width
// apart). The frame must be drawn with the text probe's font.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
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

// The chat pane's rows lie between these frame rows; a row starts 20 from the frame's left edge.
constexpr int kChatPaneTop = 90, kChatPaneBottom = 400, kChatRowLeft = 20;

// The top of the chat pane's row that begins with the text drawn outlined in the colour; -1 when none shows.
int ChatRowTop(const plat::Surface& frame, std::string_view text, uint16_t colour);

// Whether the text shows outlined in the colour anywhere on the chat pane (also a wrapped row's later part).
bool ChatPaneShows(const plat::Surface& frame, std::string_view text, uint16_t colour);

}  // namespace e2e
