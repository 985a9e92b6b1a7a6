// What the player reads off the frame in the feature windows' end-to-end cases: the chat strip's scrolled
// notices (the note window at (0, 64) scrolls them along its top row, from y = 74, 31 half-width columns wide).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "e2e_text_probe.h"
#include "platform/surface.h"

namespace e2e {

// The whole text shows on the chat strip in the colour (white: the plain notice).
inline bool NoticeOnStrip(const plat::Surface& frame, std::string_view text, uint16_t colour = 0xFFFF) {
  int x = 0, y = 0;
  return ScreenText::FindInRows(frame, text, colour, 64, 64 + 40, x, y);
}

// A notice as it scrolls by, watched frame after frame: a text longer than the strip is never whole on it, so
// its head (what fits of its start) and its tail (what fits of its end) must each have shown.
class StripNoticeWatch {
 public:
  // `fits`: the bytes of the strip a player sees (less than its 31 where a window covers its right part).
  explicit StripNoticeWatch(std::string text, uint16_t colour = 0xFFFF, size_t fits = 30) : colour_(colour) {
    const size_t kFits = fits;
    size_t headEnd = 0, tailStart = text.size();
    bool tailSet = false;
    for (size_t p = 0; p < text.size();) {
      const size_t n = static_cast<uint8_t>(text[p]) >= 0x80 && p + 1 < text.size() ? 2 : 1;
      if (p + n <= kFits) headEnd = p + n;
      if (!tailSet && text.size() - p <= kFits) {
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
  uint16_t colour_;
  std::string head_, tail_;
  bool headSeen_ = false, tailSeen_ = false;
};

// Watches every notice of the list on the frame; true once each has shown.
inline bool AllNoticesSeen(std::vector<StripNoticeWatch>& watches, const plat::Surface& frame) {
  bool all = true;
  for (StripNoticeWatch& w : watches) all = w.Seen(frame) && all;
  return all;
}

}  // namespace e2e
