// Sample content of the account, top-up and payment windows: their window and button pictures and the help
// window's full-screen pages (each topic's pages in both character sets).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "sampledata.h"
#include "sampledata_labels.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_account {

uint16_t Colour(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;  // 0 is the transparent key
}

// A framed panel: a body with a two-pixel light top-left and dark bottom-right edge.
std::vector<uint16_t> Framed(int w, int h, uint16_t body, uint16_t light, uint16_t dark) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, body);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t& p = px[static_cast<size_t>(y) * w + x];
      if (x < 2 || y < 2) p = light;
      if (x >= w - 2 || y >= h - 2) p = dark;
    }
  return px;
}

std::string Panel(int w, int h, uint16_t body) {
  return testkit::PlainPicEntryBytes(w, h, Framed(w, h, body, Colour(230, 220, 200), Colour(60, 50, 40)));
}

// Three frames side by side (up, pressed, unavailable), as the buttons cut them.
SamplePicture StripPicture(int w, int h, uint16_t body) {
  const int total = 3 * w;
  std::vector<uint16_t> px(static_cast<size_t>(total) * h);
  const uint16_t bodies[3] = {body, static_cast<uint16_t>((body >> 1) & 0x7BEF), Colour(112, 112, 112)};
  for (int f = 0; f < 3; ++f) {
    const auto frame = Framed(w, h, bodies[f], Colour(240, 230, 210), Colour(50, 40, 30));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[static_cast<size_t>(y) * total + f * w + x] = frame[static_cast<size_t>(y) * w + x];
  }
  return SamplePicture{total, h, std::move(px)};
}

std::string Strip(int w, int h, uint16_t body) {
  const SamplePicture p = StripPicture(w, h, body);
  return testkit::PlainPicEntryBytes(p.width, p.height, p.pixels);
}

// A help page: a soft vertical gradient with a band per page, so that pages differ, under its topic's
// title, and its body's lines in light ink on a dark box (kept sharp: the page is stored at a high quality).
std::string HelpPage(int seed, int topic, int page) {
  std::vector<uint8_t> rgb(static_cast<size_t>(800) * 600 * 3);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * 800 + x) * 3];
      const bool band = y >= 40 + 30 * (seed % 12) && y < 60 + 30 * (seed % 12);
      p[0] = static_cast<uint8_t>(band ? 200 : 60 + y / 6);
      p[1] = static_cast<uint8_t>(band ? 170 : 50 + (seed * 23) % 90);
      p[2] = static_cast<uint8_t>(band ? 90 : 40 + x / 10);
    }
  const std::u32string title = HelpPageTitle(topic);
  const uint8_t white[3] = {255, 250, 230};
  DrawLabelRgb(rgb, 800, 600, (800 - 2 * LabelWidth(title)) / 2, kHelpTitleTop, title, white, 2);
  const std::vector<std::u32string> body = HelpPageBody(topic, page);
  if (!body.empty()) {
    const int left = kHelpBodyLeft - 20, top = kHelpBodyTop - 20;
    const int bottom = kHelpBodyTop + kHelpBodyLineStep * static_cast<int>(body.size()) + 6;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < 800 - left; ++x) {
        uint8_t* p = &rgb[(static_cast<size_t>(y) * 800 + x) * 3];
        p[0] = 24, p[1] = 28, p[2] = 40;
      }
    for (size_t i = 0; i < body.size(); ++i)
      DrawLabelRgb(rgb, 800, 600, kHelpBodyLeft, kHelpBodyTop + kHelpBodyLineStep * static_cast<int>(i), body[i],
                   white, 1);
  }
  return testkit::JpegBytes(rgb, 800, 600, 3, 92);
}

// The help window's page names: topic 1 is "n201", topic 2 has three pages, the others one.
std::vector<std::string> HelpPageNames() {
  std::vector<std::string> names = {"n001_1", "n201", "n003_1", "n003_2", "n003_3"};
  for (int k = 3; k <= 8; ++k) names.push_back("n00" + std::to_string(k + 1) + "_1");
  for (int k = 9; k <= 12; ++k) names.push_back("n0" + std::to_string(k + 1) + "_1");
  return names;
}

void AddAccountContent(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  // The game-time window's picture also serves lists that write white, dark and blue lines at the same
  // places: a middle grey that all of them read on.
  const uint16_t paper = Colour(214, 196, 160), grey = Colour(150, 152, 160), jade = Colour(60, 140, 110);
  menu.Add("add005", Panel(238, 210, paper));  // help window
  menu.Add("add007", Panel(254, 300, paper));  // password change
  menu.Add("lote06", Panel(570, 449, grey));  // game-time window
  menu.Add("mcdfresh", Strip(66, 28, jade));
  menu.Add("Mcd001", Strip(128, 64, Colour(70, 110, 170)));
  menu.Add("Mcd003", Strip(128, 64, Colour(170, 90, 60)));
  menu.Add("dianka", Strip(48, 20, jade));
  menu.Add("an_zhifubao", Strip(65, 20, Colour(40, 120, 210)));
  menu.Add("an_weixin", Strip(48, 20, Colour(40, 170, 70)));
  menu.Add("shuaxin", Strip(48, 20, jade));
  // The money buttons, kept unencoded for their words.
  f.pictures["pic/menu.mrg"]["Btn211"] = StripPicture(44, 44, Colour(150, 110, 20));
  f.pictures["pic/menu.mrg"]["Btn212"] = StripPicture(44, 44, Colour(160, 50, 40));
  testkit::MrgBuilder& pages = f.Archive("pic/newinfo.mrg");
  int seed = 0;
  for (const std::string& name : HelpPageNames()) {
    // "n201" is topic 1; "n0NN_k" is topic NN - 1.
    const int topic = name == "n201" ? 1 : std::stoi(name.substr(1, 3)) - 1;
    const int page = name == "n201" ? 0 : name.back() - '1';
    pages.Add(name, HelpPage(seed++, topic, page));
    pages.Add(name + "s", HelpPage(seed++, topic, page));
  }
}

const TSampleRegistration kAccount("account", AddAccountContent);

}  // namespace sampledata_account
}  // namespace sampledata
