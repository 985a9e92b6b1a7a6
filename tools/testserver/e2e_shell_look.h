// Texts of the chat window read off the frame: the pane's rows drawn outlined (their glyphs stand 9 px half
// width and 18 px full width apart) and the notice strip's scrolling notices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "e2e_text_probe.h"
#include "platform/surface.h"

namespace e2e {

// Whether every ink point of the text drawn outlined from (x, y) shows the colour.
inline bool OutlinedTextAt(const plat::Surface& frame, std::string_view text, int x, int y, uint16_t colour) {
  for (size_t p = 0; p < text.size();) {
    const bool full = p + 1 < text.size() && ScreenText::FullGlyph(text[p], text[p + 1]);
    const size_t n = full ? 2 : 1;
    if (!ScreenText::At(frame, text.substr(p, n), x, y, colour)) return false;
    x += full ? 18 : 9;
    p += n;
  }
  return !text.empty();
}

// A notice's beginning (its first four characters: a long notice never shows whole) on the strip above the
// chat pane (the rows above 120) in white.
inline bool StripNoticeShown(const plat::Surface& frame, const std::string& text) {
  size_t end = 0;
  for (int n = 0; n < 4 && end < text.size(); ++n) end += static_cast<uint8_t>(text[end]) >= 0x81 ? 2 : 1;
  int x = 0, y = 0;
  return ScreenText::FindInRows(frame, std::string_view(text).substr(0, end), 0xFFFF, 0, 120, x, y);
}

}  // namespace e2e
