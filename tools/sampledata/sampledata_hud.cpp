// Sample pictures of the HUD: the control panel's frames, gauges, status icons, toggles and page buttons, the
// second message pane's background, the six system buttons (strips of nine frames) with the slide toggle,
// the system menu and its ten buttons in both editions, the talk window with its arrow, the rebirth window
// with its buttons, the command bar with its tabs and command icons, and the shared dialogs' and the
// settings window's backgrounds. The labels topic writes the words on them.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/surface.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_hud.h"
#include "windows/hud/qe_hud.h"

namespace sampledata {
namespace {

uint16_t C(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;  // 0 is the transparent key
}

// A framed block of `frames` frames side by side, each a little lighter than the one before.
SamplePicture Block(int w, int h, int frames, int r, int g, int b) {
  SamplePicture p;
  p.width = w * frames;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(p.width) * h, 0);
  for (int f = 0; f < frames; ++f) {
    const int lift = f * 12;
    const uint16_t body = C(r + lift > 255 ? 255 : r + lift, g + lift > 255 ? 255 : g + lift, b + lift > 255 ? 255 : b + lift);
    const uint16_t edge = C(r / 3, g / 3, b / 3);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
        p.pixels[static_cast<size_t>(y) * p.width + f * w + x] = border ? edge : body;
      }
  }
  return p;
}

// A gauge: a horizontal ramp from dark to full colour, so the drawn part shows its right end.
SamplePicture Gauge(int w, int h, int r, int g, int b) {
  SamplePicture p;
  p.width = w;
  p.height = h;
  p.pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double k = 0.4 + 0.6 * x / (w > 1 ? w - 1 : 1);
      p.pixels[static_cast<size_t>(y) * w + x] =
          C(static_cast<int>(r * k), static_cast<int>(g * k), static_cast<int>(b * k));
    }
  return p;
}

// The picture with its left `columns` and top `rows` made clear (the key colour) and a frame drawn anew
// round what is left.
SamplePicture ClearLeftTop(SamplePicture p, int columns, int rows) {
  const uint16_t edge = p.pixels.empty() ? 0 : p.pixels[0];
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint16_t& px = p.pixels[static_cast<size_t>(y) * p.width + x];
      if (x < columns || y < rows) px = 0;
      else if (x == columns || y == rows) px = edge;
    }
  return p;
}

}  // namespace

SamplePicture ShortcutPlate() {
  SamplePicture p = Block(kShortcutPlateWidth, 86, 1, 100, 78, 46);
  // The command tags' row and the item slots' row under it (36 x 36 each, 42 apart from 28 in, 6 and 46 down):
  // a light frame just outside each slot the plate holds whole.
  const uint16_t edge = kShortcutSlotFrame;
  for (int top : {6, 46})
    for (int left = 28; left + 37 < kShortcutPlateWidth; left += 42)
      for (int y = top - 1; y <= top + 36; ++y)
        for (int x = left - 1; x <= left + 36; ++x)
          if (x == left - 1 || y == top - 1 || x == left + 36 || y == top + 36)
            p.pixels[static_cast<size_t>(y) * p.width + x] = edge;
  return p;
}

namespace {

void AddHud(SampleFolder& f) {
  auto& menu = f.pictures["pic/menu.mrg"];
  auto put = [&menu](const std::string& name, const SamplePicture& p) {
    if (!menu.count(name)) menu[name] = p;
  };
  // The panel's frames.
  put("yu001", Block(380, 22, 1, 90, 70, 40));
  put("yu002", Block(180, 31, 1, 110, 84, 50));
  put("yu003", ShortcutPlate());
  // The clock box holds the time at its right end only, and the status icons' plate only the icons' row: the
  // rest of both pictures is clear, so that what the games and full-screen windows draw from the panel's top
  // line up (the dice table's buttons, the jigsaw's last row, the card table's buttons) shows and takes its
  // clicks.
  put("yu008", ClearLeftTop(Block(190, 66, 1, 70, 60, 50), 134, 0));
  put("yu009", Block(158, 108, 1, 80, 64, 40));
  put("yu010", ClearLeftTop(Block(158, 66, 1, 96, 76, 48), 0, 41));
  put("yu022", Block(145, 20, 1, 40, 32, 24));
  // The second message pane's background (252 x 108) in the screen's lower right corner.
  put("yu005", Block(252, 108, 1, 58, 50, 64));
  put("yu023", Block(37, 24, 1, 40, 32, 24));
  // The gauges: full (136 x 15) and compact (31 x 18); the two qi pictures of the wound states.
  put("yu016", Gauge(136, 15, 40, 200, 80));    // energy
  put("yu017", Gauge(136, 15, 220, 40, 40));    // qi
  put("yu014", Gauge(136, 15, 220, 200, 60));   // spirit
  put("yu015", Gauge(136, 15, 60, 80, 220));    // inner power
  put("yu020", Gauge(31, 18, 40, 200, 80));
  put("yu021", Gauge(31, 18, 220, 40, 40));
  put("yu018", Gauge(31, 18, 220, 200, 60));
  put("yu019", Gauge(31, 18, 60, 80, 220));
  for (int n = 48; n <= 57; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "yu%03d", n);
    put(name, Gauge(136, 15, 120 + n, 60, 160));
  }
  // The seven status icons.
  for (int n = 41; n <= 47; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "yu%03d", n);
    put(name, Block(16, 16, 1, 60 + 20 * (n - 41), 120, 180 - 15 * (n - 41)));
  }
  // Toggles and page buttons (three frames: up, hovered, pressed).
  put("yu011", Block(19, 19, 3, 150, 110, 60));
  put("yu004", Block(21, 31, 3, 150, 110, 60));
  put("yu007", Block(19, 19, 3, 150, 110, 60));
  put("yu006", Block(18, 19, 3, 150, 110, 60));
  put("yu026", Block(18, 18, 3, 150, 110, 60));
  put("yu024", Block(17, 18, 3, 130, 130, 80));
  put("yu025", Block(17, 18, 3, 130, 130, 80));
  put("yu027", Block(13, 11, 3, 130, 130, 80));
  put("yu028", Block(13, 11, 3, 130, 130, 80));
  // The system buttons: nine frames of 44 x 61 (the menu button 44 x 65), both editions.
  for (int i = 0; i < 5; ++i) {
    char traditional[8], simplified[8];
    std::snprintf(traditional, sizeof traditional, "yu%03d", 31 + i);
    std::snprintf(simplified, sizeof simplified, "yu%03d", 36 + i);
    const SamplePicture strip = Block(44, i == 4 ? 65 : 61, 9, 90 + 20 * i, 70, 50);
    put(traditional, strip);
    put(simplified, strip);
  }
  put("yu013", Block(24, 24, 2, 160, 140, 90));
  put("yu012", Block(42, 44, 1, 120, 100, 70));
  // The system menu and its ten buttons of 140 x 30.
  put("sys001", Block(523, 458, 1, 90, 74, 52));
  const char* const traditional[] = {"sys002", "sys003", "sys004", "sys005", "sys006",
                                     "sys007", "sys008", "sys009", "sys010", "sys011"};
  for (int i = 0; i < 10; ++i) {
    put(traditional[i], Block(140, 30, 3, 140, 100 + 8 * i, 60));
    put("add0" + std::to_string(31 + i) + "s", Block(140, 30, 3, 140, 100 + 8 * i, 60));
  }
  // The talk window and its page-on arrow.
  put("tlk002", Block(591, 339, 1, 70, 56, 40));
  // "arr202" (the talk window's next arrow) is the page arrow the character windows' sample data writes.
  // The rebirth window: background, OK and Reset, plus and minus.
  put("bne001", Block(411, 368, 1, 84, 70, 56));
  put("Saf001", Block(56, 30, 3, 60, 120, 60));
  put("Saf002", Block(56, 30, 3, 140, 110, 60));
  put("new005", Block(15, 15, 3, 80, 160, 80));
  put("new006", Block(15, 15, 3, 160, 80, 80));
  // The command bar (523 x 458), its six tabs of 56 x 20 (up and selected) in both editions, and the
  // command icons of 36 x 36 (up and pressed), one hue per page.
  SamplePicture commands = Block(523, 458, 1, 84, 64, 44);
  PaintScrollBarFace(commands, 406, 173, 166);  // the command rows' scroll bar
  put("frm001", commands);
  for (const char* tab : {"tab006", "tab005", "tab007", "tab008", "tab021", "tab009"}) {
    put(tab, Block(56, 20, 2, 110, 80, 50));
    put(std::string(tab) + "s", Block(56, 20, 2, 110, 80, 50));
  }
  const int hues[6][3] = {{40, 90, 120}, {120, 50, 40}, {50, 100, 50}, {110, 70, 110}, {100, 90, 30}, {60, 60, 90}};
  for (int page = 1; page <= 6; ++page)
    for (int slot = 0;; ++slot) {
      const std::string icon = Tqe_CommandForm::PictureNameOf(page, slot);
      if (icon.empty()) break;
      const int* c = hues[page - 1];
      put(icon, Block(36, 36, 2, c[0], c[1], c[2]));
    }
  // The bag's four tabs (56 x 20, up and selected), both editions (see PageTabStrip).
  const SamplePicture bagTab = PageTabStrip();
  for (int t = 1; t <= 4; ++t) {
    put("tab00" + std::to_string(t), bagTab);
    put("tab00" + std::to_string(t) + "s", bagTab);
  }
  // The command bar's scroll bar (the bag's too): arrows 18 x 20 (up and pressed), the thumb 24 x 20.
  put("scr001", Block(18, 20, 2, 130, 110, 80));
  put("scr002", Block(18, 20, 2, 130, 110, 80));
  put("scr003", ScrollKnob());
  // The shared dialogs: the text question (194 x 195), the message box (196 x 144); the settings window
  // (300 x 400).
  // The text question writes its prompt in dark ink, the rent offer and the small lists their lines in blue,
  // dark green and red: they stand on paper over the dialog's body, the buttons' row below it.
  {
    SamplePicture question = Block(194, 195, 1, 96, 78, 56);
    PaperPatch(question, 6, 6, 182, 150);
    put("add001", question);
  }
  // The message box (the bonus window's small modes too) writes in dark ink, blue and red: light paper.
  put("add004", Block(196, 144, 1, 226, 214, 180));
  put("ash004", Block(300, 400, 1, 226, 214, 180));  // kSettingsWindowColour: its windows write in dark ink
  // The bulletin board (260 x 350) and the top-ten board (735 x 407) the server can open.
  put("add010", Block(260, 350, 1, 90, 74, 52));
  put("ten001", Block(735, 407, 1, 80, 66, 46));
}

const TSampleRegistration kHud("hud", AddHud);

}  // namespace

SamplePicture ScrollKnob() {
  constexpr int w = 24, h = 20;
  static_assert(plat::Rgb565(160, 140, 100) == kScrollKnobBody && plat::Rgb565(88, 80, 48) == kScrollKnobRidge);
  const uint16_t light = C(230, 214, 170), dark = C(70, 60, 36);
  SamplePicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, kScrollKnobBody)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t& px = p.pixels[static_cast<size_t>(y) * w + x];
      if (x < 2 || y < 2) px = light;
      if (x >= w - 2 || y >= h - 2) px = dark;
    }
  // Three ridges across the middle, each a dark groove over a light edge.
  for (int r = 0; r < 3; ++r) {
    const int y = 6 + 3 * r;
    for (int x = 6; x < w - 6; ++x) {
      p.pixels[static_cast<size_t>(y) * w + x] = kScrollKnobRidge;
      p.pixels[static_cast<size_t>(y + 1) * w + x] = light;
    }
  }
  return p;
}
}  // namespace sampledata
