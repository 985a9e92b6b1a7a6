// Sample pictures of the character windows, at the sizes the windows place them: the shared list window's
// background and scroll parts, the martial-arts window's category backgrounds, buttons, arrows and row
// marker, the character sheet's background, health pictures (the well state a sunny meadow) and figure
// strips, and the item tooltip's background; and the eat-twice pill among the items.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_charwin {

constexpr uint16_t kArtsCategoryUpColour = 0x4A69, kArtsCategoryShownColour = plat::Rgb565(160, 40, 40);

// A button strip of two frames (up, pressed) side by side.
SamplePicture ButtonPicture(int w, int h, uint16_t body) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * 2 * h, body);
  for (int y = 0; y < h; ++y)
    for (int x = w; x < 2 * w; ++x) px[static_cast<size_t>(y) * 2 * w + x] = static_cast<uint16_t>(body >> 1 | 0x0841);
  return SamplePicture{2 * w, h, std::move(px)};
}

std::string Button(int w, int h, uint16_t body) {
  const SamplePicture p = ButtonPicture(w, h, body);
  return testkit::PlainPicEntryBytes(p.width, p.height, p.pixels);
}

// The well state's panel (96 x 96) that the state's figure wanders over: a sunny meadow under a blue sky, a
// hill behind it, tufts of grass and a few flowers, in a bevelled frame.
std::string MeadowPanel() {
  constexpr int w = 96, h = 96;
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  const auto put = [&px](int x, int y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int hill = 30 + (x - 30) * (x - 30) / 120;  // the hill's crest, highest left of the middle
      uint16_t c = plat::Rgb565(static_cast<uint8_t>(150 + y), static_cast<uint8_t>(200 + y / 2), 245);  // the sky
      if (y >= hill) c = plat::Rgb565(120, 180, 90);
      if (y >= 44) c = plat::Rgb565(70, 150, 60);  // the meadow
      if ((x - 76) * (x - 76) + (y - 13) * (y - 13) <= 49) c = plat::Rgb565(250, 220, 80);  // the sun
      put(x, y, c);
    }
  for (int i = 0; i < 40; ++i) {
    const int x = (i * 37) % 88 + 4, y = 48 + (i * 53) % 42;
    put(x, y, plat::Rgb565(40, 110, 40));  // a tuft
    put(x + 1, y - 1, plat::Rgb565(40, 110, 40));
    put(x + 2, y, plat::Rgb565(40, 110, 40));
    if (i % 5 == 0) put(x + 1, y - 3, i % 10 == 0 ? uint16_t{0xFFFF} : plat::Rgb565(240, 80, 90));  // a flower
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x < 2 || y < 2) put(x, y, 0x8C51);
      if (x >= w - 2 || y >= h - 2) put(x, y, 0x1082);
    }
  return testkit::PlainPicEntryBytes(w, h, px);
}

// Two 12 x 12 frames of a round mark: a dot of the colour in a white ring, the key around it.
std::string RoundMarks(uint16_t colour) {
  std::vector<uint16_t> px(24 * 12, 0);
  for (int f = 0; f < 2; ++f)
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        const int dx = 2 * x - 11, dy = 2 * y - 11, d2 = dx * dx + dy * dy;  // twice the distance from the centre
        if (d2 <= 60) px[static_cast<size_t>(y) * 24 + f * 12 + x] = colour;
        else if (d2 <= 121) px[static_cast<size_t>(y) * 24 + f * 12 + x] = 0xFFFF;
      }
  return testkit::PlainPicEntryBytes(24, 12, px);
}

void AddCharWinContent(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  // The shared list window.
  menu.Add("cwugon2", FramedPanel(300, 300, 0x3186, 0x8C51, 0x1082));
  menu.Add("cwugon22", Button(15, 15, 0xBDF7));
  menu.Add("cwugon23", Button(15, 15, 0xBDF7));
  menu.Add("cwugon24", FramedPanel(13, 13, 0xDEFB, 0xFFFF, 0x8410));
  // The martial-arts window: one light background per category (its rows are written in dark ink), the
  // category buttons (plain and simplified), arrows; kept unencoded for the labels topic's words.
  auto& pictures = f.pictures["pic/menu.mrg"];
  static const char* const kBackgrounds[] = {"wug001", "wug002", "wug003", "wug004", "wug005", "wug006",
                                             "wug007", "wug008", "wug009", "wug010", "wug011", "wug012",
                                             "wug013", "wug014", "wug015", "wug036"};
  int shade = 0;
  for (const char* name : kBackgrounds) {
    const uint16_t body = plat::Rgb565(static_cast<uint8_t>(206 - 2 * shade), static_cast<uint8_t>(190 - shade), 150);
    pictures[name] = FramedPanelPicture(523, 458, body, 0xFFFF, 0x4208);
    ++shade;
  }
  // Every category button alike, told apart by its character: slate up, red while its kind's page shows, so
  // that the shown kind stands out in the column.
  SamplePicture category = ButtonPicture(24, 24, kArtsCategoryUpColour);
  for (int y = 0; y < 24; ++y)
    for (int x = 24; x < 48; ++x) category.pixels[static_cast<size_t>(y) * 48 + x] = kArtsCategoryShownColour;
  for (int i = 21; i <= 35; ++i) {
    const std::string name = "wug0" + std::to_string(i);
    pictures[name] = category;
    pictures[name + "s"] = category;
  }
  pictures["wuspec"] = category;
  pictures["wuonly"] = category;
  menu.Add("wug041", FramedPanel(12, 12, 0xF800, 0xFC10, 0x8000));
  pictures["frm002"] = FramedPanelPicture(523, 458, plat::Rgb565(206, 190, 150), 0xFFFF, 0x4208);
  pictures["frm002s"] = pictures["frm002"];
  for (const char* name : {"arr003", "arr004"}) menu.Add(name, Button(24, 16, 0xC618));
  for (const char* name : {"arr005", "arr006"}) menu.Add(name, Button(12, 12, 0xC618));
  // The page arrows, kept unencoded for the labels topic's arrow heads.
  for (const char* name : {"arr201", "arr202"}) f.pictures["pic/menu.mrg"][name] = ButtonPicture(36, 20, 0x4A69);
  menu.Add("lottery3", Button(11, 11, 0x07E0));
  // The character sheet: background, the four health pictures and the four two-frame figure strips.
  menu.Add("inf007", FramedPanel(523, 458, 0x4A49, 0x8C51, 0x1082));
  const uint16_t health[4] = {0x8010, 0x8400, 0x2C0B, 0x630C};  // poisoned, ill, well, castrated
  const char* const backs[4] = {"inf001", "inf002", "inf003", "inf008"};
  const char* const strips[4] = {"inf004", "inf005", "inf006", "inf009"};
  for (int i = 0; i < 4; ++i) {
    menu.Add(backs[i], i == 2 ? MeadowPanel() : FramedPanel(96, 96, health[i], 0x8C51, 0x1082));
    if (i == 1 || i == 2) continue;
    menu.Add(strips[i], Button(12, 12, 0xFFE0));
  }
  // "inf005" and "inf006" are also the world map's own and member marks (their second frame): a round mark
  // in a white ring on the key, red for the own figure and blue for the members.
  menu.Add("inf005", RoundMarks(0xF800));
  menu.Add("inf006", RoundMarks(0x041F));
  // The item tooltip.
  menu.Add("add014", FramedPanel(316, 288, 0x2104, 0x6B4D, 0x0841));
  // The eat-twice pill of the item use.
  ItemRecord pill;
  pill.Code = 28219;
  pill.Kind = 30;
  pill.Name = "烈日丹";
  pill.Description = "一日只能吃两颗。";
  bool present = false;
  for (const ItemRecord& r : f.items) present |= r.Code == pill.Code;
  if (!present) f.items.push_back(pill);
}

TSampleRegistration registration("charwin", AddCharWinContent);

}  // namespace sampledata_charwin
}  // namespace sampledata
