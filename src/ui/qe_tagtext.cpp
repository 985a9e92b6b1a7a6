#include "ui/qe_tagtext.h"

#include <array>

#include "platform/clock.h"
#include "platform/textcase.h"
#include "ui/qe_uiservices.h"

namespace {

struct NamedColour {
  const char* name;
  uint16_t value;
};

constexpr std::array<NamedColour, 23> kColours{{
    {"Black", 0x0000},     {"NearBlack", 0x0841},  {"White", 0xFFFF},      {"Red", 0xF800},
    {"DarkRed", 0xA800},   {"Green", 0x07E0},      {"DarkGreen", 0x0540},  {"Blue", 0x001F},
    {"DarkBlue", 0x0015},  {"Purple", 0xF81F},     {"DarkPurple", 0xA815}, {"Pink", 0xFD55},
    {"DarkPink", 0xAD55},  {"Yellow", 0xFFE0},     {"DarkYellow", 0xAD60}, {"Gold", 0xFE04},
    {"Orange", 0xFC00},    {"DarkOrange", 0xAAA0}, {"Sky", 0x07FF},        {"DarkSky", 0x0575},
    {"LightGray", 0xC618}, {"Gray", 0x8410},       {"DarkGray", 0x528A},
}};

bool gOriginSet = false;
int64_t gOriginMs = 0;

}  // namespace

uint16_t ColorTypeValue(int colorType) {
  if (colorType < 0 || colorType >= static_cast<int>(kColours.size())) return 0;
  return kColours[static_cast<size_t>(colorType)].value;
}

std::optional<int> ColorTypeByName(std::string_view name) {
  for (size_t i = 0; i < kColours.size(); ++i) {
    if (plat::AsciiSameNoCase(name, kColours[i].name)) return static_cast<int>(i);
  }
  return std::nullopt;
}

void SetGameClockOrigin() {
  gOriginMs = plat::MonotonicMs() - static_cast<int64_t>(kGameClockStartMs);
  gOriginSet = true;
}

uint32_t ElapsedMsSinceStart() {
  if (!gOriginSet) SetGameClockOrigin();
  int64_t elapsed = plat::MonotonicMs() - gOriginMs;
  if (elapsed <= 0) return 1000;
  return static_cast<uint32_t>(static_cast<uint64_t>(elapsed));
}

void GetFontCellSize(int fontType, int& cellWidth, int& lineHeight) {
  switch (fontType) {
    case 0: cellWidth = 8; lineHeight = 15; break;
    case 1: cellWidth = 10; lineHeight = 19; break;
    case 2: cellWidth = 12; lineHeight = 24; break;
    default: break;
  }
}

void DrawTaggedText(int x, int y, int width, uint16_t fontColour, uint16_t backColour, int fontType,
                    std::string_view text) {
  if (text.empty()) return;
  int cw = 8, ch = 15;
  GetFontCellSize(fontType, cw, ch);
  int perLine = width / cw;
  if (perLine < 1) perLine = 1;
  plat::SurfaceView dst = UiBackSurface();
  Tqe_UiText& r = UiText();
  int penX = x, penY = y;
  uint16_t fore = fontColour, back = backColour;
  auto draw = [&](std::string_view s, int px, int py) {
    r.DrawText(dst, 0, px, py, true, s, ch, width, back, fore, 0);
  };
  std::string_view rest = text;
  while (!rest.empty()) {
    size_t p = rest.find("[[[");
    size_t q = rest.find("]]]");
    if (p == std::string_view::npos || q == std::string_view::npos || q <= p) {
      draw(rest, penX, penY);
      return;
    }
    if (p > 0) {
      std::string_view plain = rest.substr(0, p);
      int len = static_cast<int>(plain.size());
      if (len <= perLine) {
        draw(plain, penX, penY);
        penX += len * cw;
      } else if (len <= 2 * perLine) {
        draw(plain.substr(0, static_cast<size_t>(len - perLine)), penX, penY);
        penX = x;
        penY += ch;
        draw(plain.substr(static_cast<size_t>(len - perLine)), penX, penY);
        penX = x + perLine * cw;
      } else {
        // A long segment: drawn within the width; the tagged text continues after its last line.
        int below = r.DrawText(dst, 0, penX, penY, true, plain, ch, width, back, fore, 0);
        penY = below - ch;
        penX = x + (len % perLine) * cw;
      }
    }
    std::string_view body = rest.substr(p + 3, q - p - 3);
    rest = rest.substr(q + 3);
    while (true) {
      size_t blank = body.find(' ');
      std::string_view item = body.substr(0, blank);
      size_t eq = item.find('=');
      std::string_view key = item.substr(0, eq);
      std::string_view value = eq == std::string_view::npos ? std::string_view{} : item.substr(eq + 1);
      bool isFore = plat::AsciiSameNoCase(key, "FontColor");
      bool isBack = plat::AsciiSameNoCase(key, "BackColor");
      if (isFore || isBack) {
        auto c = ColorTypeByName(value);
        if (!c) return;  // a value that is no colour name ends the drawing
        (isFore ? fore : back) = ColorTypeValue(*c);
      }
      if (blank == std::string_view::npos) break;
      body = body.substr(blank + 1);
    }
  }
}

std::string StripTextTags(std::string_view text) {
  std::string s(text);
  while (true) {
    size_t p = s.find("[[[");
    size_t q = s.find("]]]");
    if (p == std::string::npos || q == std::string::npos || q < p) break;
    s.erase(p, q + 3 - p);
  }
  return s;
}
