// The fight screen's panels and figures as window-store pictures: the command bar strip and the separate
// button tables in their cell layouts (row 1 normal, row 2 pointed), the peace button, the kill board, the
// talk window and the pop-up list background; the number pictures "610".."623" (a plus, a minus and the
// ten digits in 15 x 15 cells, one colour per picture; "622", which is drawn whole for a miss, the word
// "Miss"); and a portrait for the sample battle's wolf, which
// speaks the scripted battle's talk line.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "sampledata.h"
#include "testsupport/fight_archive_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_fightscreen2 {

uint16_t C(int r, int g, int b) { return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }

// A picture of w x h cells laid out from (ox, oy) in columns x rows; each cell a framed disc-like block,
// the pointed row (row 2) brighter.
SamplePicture Buttons(int width, int height, int ox, int cw, int ch, int columns, int r, int g, int b) {
  SamplePicture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int row = 1; row <= 2; ++row)
    for (int c = 0; c < columns; ++c) {
      const int lift = row == 2 ? 60 : 0;
      const uint16_t body = C(std::min(255, r + lift), std::min(255, g + lift), std::min(255, b + lift));
      const uint16_t edge = C(r / 3, g / 3, b / 3);
      const int left = ox * c, top = ch * row;
      for (int y = 2; y < ch - 2; ++y)
        for (int x = 2; x < cw - 4; ++x) {
          const int px = left + x, py = top + y;
          if (px >= width || py >= height) continue;
          const int dx = 2 * x - cw + 2, dy = 2 * y - ch;
          const int d = dx * dx + dy * dy, R = (ch - 4) * (ch - 4);
          if (d > R) continue;
          p.pixels[static_cast<size_t>(py) * width + px] = d > R * 3 / 4 ? edge : body;
        }
    }
  return p;
}

SamplePicture Panel(int w, int h, uint16_t fill, uint16_t edge) {
  SamplePicture p;
  p.width = w;
  p.height = h;
  p.pixels.assign(static_cast<size_t>(w) * h, fill);
  for (int x = 0; x < w; ++x) p.pixels[static_cast<size_t>(x)] = p.pixels[static_cast<size_t>(h - 1) * w + x] = edge;
  for (int y = 0; y < h; ++y) p.pixels[static_cast<size_t>(y) * w] = p.pixels[static_cast<size_t>(y) * w + w - 1] = edge;
  return p;
}

void AddFightScreenPanels(SampleFolder& f) {
  auto& menu = f.pictures["pic/menu.mrg"];
  auto put = [&menu](const std::string& name, const SamplePicture& p) {
    if (!menu.count(name)) menu[name] = p;
  };
  put("Table2", Buttons(48 * 35 + 2, 144, 48, 50, 48, 35, 150, 110, 40));
  put("Table4", Buttons(194, 145, 48, 50, 48, 4, 60, 120, 160));
  put("Table7", Buttons(290, 145, 48, 50, 48, 6, 150, 60, 150));
  for (const char* t : {"Table8", "Table9", "Table10"}) put(t, Buttons(98, 145, 48, 50, 48, 2, 60, 150, 60));
  put("Table30s", Buttons(176, 144, 44, 44, 48, 4, 170, 80, 60));
  put("KBut28", Buttons(50, 144, 48, 50, 48, 1, 200, 40, 40));
  // The peace button: three states of 82 x 33, the pointed picture at x 82.
  SamplePicture peace = Panel(164, 99, C(60, 90, 60), C(20, 30, 20));
  for (int y = 0; y < 99; ++y)
    for (int x = 82; x < 164; ++x) peace.pixels[static_cast<size_t>(y) * 164 + x] = C(90, 140, 90);
  put("m9_004", peace);
  put("cwugon29", Panel(200, 260, C(40, 30, 20), C(200, 160, 80)));
  put("TalkWin1", Panel(800, 140, C(30, 30, 60), C(200, 180, 120)));
  put("TalkWin2", Panel(178, 227, C(40, 40, 70), C(200, 180, 120)));
  put("f1", Panel(120, 120, C(180, 140, 100), C(90, 60, 40)));
  // The wolf of the sample battle shows portrait 1 in the talk window.
  for (NpcRecord& n : f.npcs)
    if (n.Id == 517) n.Portrait = 1;

  static constexpr std::array<uint16_t, 15> kColours = {0x0000, 0x0000, 0x0000, 0x07E0, 0xF800, 0xFFE0, 0x001F, 0xF800,
                                                        0xFFE0, 0x07E0, 0x001F, 0xFFFF, 0xFFFF, 0xFFFF, 0xF800};
  for (int k = 1; k <= 14; ++k) {
    const uint16_t colour = kColours[static_cast<size_t>(k)] | 0x0821;
    f.Archive("pic/FlashPic01.mrg")
        .Add(std::to_string(609 + k), k == 13 ? testkit::MissPictureEntry(colour) : testkit::NumberStripEntry(colour));
  }
}

const TSampleRegistration registration("fightscreen2", AddFightScreenPanels);

}  // namespace sampledata_fightscreen2
}  // namespace sampledata
