// Sample pictures of the number lottery: the number tiles (a coloured tile per number showing its two
// digits), the totals box, the prize window, the buttons, the draw
// window with its machine, ball and tray strips, the three-number ticket and the lottery word windows.
#include <cstdint>
#include <string>
#include <vector>

#include "sample_pictures.h"
#include "platform/surface.h"
#include "sampledata.h"
#include "sampledata_labels.h"
#include "sampledata_lottery.h"

namespace sampledata {
namespace {

std::string Pixels(int w, int h, const std::vector<uint16_t>& px) { return testkit::PlainPicEntryBytes(w, h, px); }

}  // namespace

// Tile n (0 blank) at x = 25n: a dark body by number with the number's two digits in white.
std::string NumberTiles() {
  const int w = 25 * 50, h = 24;
  SamplePicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, kNumberTileBorder)};
  static const uint16_t kBodies[7] = {plat::Rgb565(120, 30, 30), plat::Rgb565(30, 90, 40),  plat::Rgb565(30, 50, 130),
                                      plat::Rgb565(110, 70, 20), plat::Rgb565(90, 30, 110), plat::Rgb565(20, 90, 100),
                                      plat::Rgb565(80, 80, 80)};
  for (int n = 1; n <= 49; ++n) {
    const uint16_t body = kBodies[n % 7];
    for (int y = 1; y < h - 1; ++y)
      for (int x = 1; x < 24; ++x) p.pixels[static_cast<size_t>(y) * w + 25 * n + x] = body;
    DrawLabelText(p, 25 * n + 4, 4, NumberTileText(n), 0xFFFF, 25 * n + 1, 1, 25 * n + 24, h - 1);
  }
  return Pixels(w, h, p.pixels);
}

std::u32string NumberTileText(int n) {
  return {static_cast<char32_t>(U'0' + n / 10), static_cast<char32_t>(U'0' + n % 10)};
}

namespace {

std::string Frames(int w, int h, int frames, uint16_t body) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * frames * h, body);
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y) {
      px[static_cast<size_t>(y) * w * frames + static_cast<size_t>(f * w)] = 0x1082;
      px[static_cast<size_t>(y) * w * frames + static_cast<size_t>(f * w + w - 1)] = 0x1082;
    }
  return Pixels(w * frames, h, px);
}

// The three-number ticket: a panel with a dark field under each of its three number editors (30 x 20 at
// (33, 32), (78, 32) and (122, 32)), edged in light, so that a player sees where the numbers go.
std::string TicketPanel() {
  SamplePicture p = FramedPanelPicture(200, 100, 0x2965, 0x6B4D, 0x0841);
  for (const int left : {33, 78, 122})
    for (int y = 31; y < 53; ++y)
      for (int x = left - 1; x < left + 31; ++x) {
        const bool edge = y == 31 || y == 52 || x == left - 1 || x == left + 30;
        p.pixels[static_cast<size_t>(y) * p.width + x] = edge ? 0xC618 : 0x0841;
      }
  return Pixels(p.width, p.height, p.pixels);
}

void AddLotteryContent(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  menu.Add("lote_k1", NumberTiles());
  menu.Add("lote03", FramedPanel(100, 22, kPaperColour, 0x4208, 0x0841));  // under dark totals
  menu.Add("lote10", FramedPanel(199, 172, 0x3A4D, 0x6B6D, 0x1082));
  menu.Add("lote07", Frames(84, 63, 10, 0x8A22));
  menu.Add("lote08", FramedPanel(37, 24, 0xFDA0, 0xFFE0, 0x8200));
  menu.Add("lote09", Frames(35, 35, 8, 0xF800));
  for (const char* name : {"lote11", "lote12", "lote13", "lote14", "lote15", "lote16"}) {
    const uint16_t body = static_cast<uint16_t>(0x4A69 + 0x0821 * (name[5] - '0'));
    menu.Add(name, Frames(86, 30, 2, body));
    menu.Add(std::string(name) + "s", Frames(86, 30, 2, body));
  }
  menu.Add("lottery1", FramedPanel(450, 468, 0x52AA, 0x8C51, 0x1082));
  menu.Add("lottery4", FramedPanel(18, 16, 0x8410, 0xFFFF, 0x2104));
  menu.Add("lottery5", FramedPanel(18, 16, 0x8410, 0xFFFF, 0x2104));
  menu.Add("flw001", TicketPanel());  // the three-number ticket
  // The contests' quiz window may have made the same panel already.
  if (!menu.Has("clrball3") && !f.pictures["pic/menu.mrg"].count("clrball3"))
    menu.Add("clrball3", FramedPanel(500, 399, 0x4A8A, 0x8C51, 0x1082));
  menu.Add("clrball5", FramedPanel(183, 26, 0x2104, 0x4208, 0x0841));
}

const TSampleRegistration kLottery("lottery", AddLotteryContent);

}  // namespace
}  // namespace sampledata
