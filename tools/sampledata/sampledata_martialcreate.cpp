// The self-created arts' sample content: the creation window's, the chooser's and the preview's pictures in
// the menu archive, and the chooser's archive "pic\VorGame4.mrg" with its background, title strips (the title's
// words in both editions) and the thumbnails of the lights it offers the sample character (each a column of
// six 80 x 80 frames in its own colour, its number in the middle); the
// preview's JPEG background "g10002" (1200 x 600) in "pic\SceneBG.mrg" and the full strips of lights 1..4
// (six 350 x 350 frames each) in "pic\KongFu6.mrg".
#include <cstdio>
#include <string>
#include <vector>

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_labels.h"
#include "sampledata_martialcreate.h"
#include "sampledata_stall.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_martialcreate {

std::string Framed(int w, int h, uint16_t body, uint16_t edge) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), body);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) px[static_cast<size_t>(y * w + x)] = edge;
  return testkit::PlainPicEntryBytes(w, h, px);
}

// The 520 x 361 window of the art creation's later steps and of the storage bag: grey, with a light band across
// its top (y 28..79) under the blue titles, which read there (the storage bag's titles stand on blue strips with
// the picture showing through their strokes).
std::string TitledWindow() {
  constexpr int w = 520, h = 361;
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0x52AA);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t& p = px[static_cast<size_t>(y * w + x)];
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) p = 0x18C3;
      else if (y >= 28 && y < 80) p = kTitledWindowBand;
    }
  return testkit::PlainPicEntryBytes(w, h, px);
}

// A paletted picture of one colour with a darker one-pixel frame.
std::string Paletted(int w, int h, uint16_t body, uint16_t edge) {
  const uint16_t palette[] = {0, body, edge};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * static_cast<size_t>(h), 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) indices[static_cast<size_t>(y * w + x)] = 2;
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

void AddPreview(SampleFolder& f);

// A light's thumbnail: six 80 x 80 frames in the light's own colour with a white rim, its number in dark ink
// in the middle of each, so that every page of the chooser shows which lights it offers.
std::string LightThumbnail(int n) {
  constexpr int kW = 80, kH = 480;
  constexpr uint16_t kEdge = 0xFFFF, kInk = 0x0000;
  const uint16_t body = MartialLightColour(n);
  SamplePicture p{kW, kH, std::vector<uint16_t>(static_cast<size_t>(kW) * kH, body)};
  std::u32string number;
  for (char c : std::to_string(n)) number.push_back(static_cast<char32_t>(c));
  for (int frame = 0; frame < 6; ++frame)
    DrawLabelText(p, (kW - LabelWidth(number)) / 2, 80 * frame + 32, number, kInk, 0, 80 * frame, kW, 80 * frame + 80);
  const uint16_t palette[] = {0, body, kEdge, 0x0841};
  std::vector<uint8_t> indices(static_cast<size_t>(kW) * kH, 1);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = static_cast<size_t>(y * kW + x);
      if (x == 0 || y % 80 == 0 || x == kW - 1 || y % 80 == 79) indices[i] = 2;  // each frame's rim
      else if (p.pixels[i] == kInk && body != kInk) indices[i] = 3;
    }
  return testkit::Mem8bitEntryBytes(kW, kH, palette, indices);
}

// The chooser's title strips (294 x 60 each, the traditional edition's on top, the simplified one's below):
// the title in light ink, centred on a brown strip with a darker rim.
std::string ChooserTitle() {
  constexpr int kW = 294, kH = 120;
  constexpr uint16_t kBody = 0x8A22, kEdge = 0x4100, kInk = 0xFF99;
  SamplePicture p{kW, kH, std::vector<uint16_t>(static_cast<size_t>(kW) * kH, kBody)};
  for (int half = 0; half < 2; ++half) {
    const std::u32string& t = kMartialChooserTitles[half];
    DrawLabelText(p, (kW - LabelWidth(t)) / 2, 60 * half + 22, t, kInk, 0, 60 * half, kW, 60 * half + 60);
  }
  const uint16_t palette[] = {0, kBody, kEdge, kInk};
  std::vector<uint8_t> indices(static_cast<size_t>(kW) * kH, 1);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = static_cast<size_t>(y * kW + x);
      if (x == 0 || y % 60 == 0 || x == kW - 1 || y % 60 == 59) indices[i] = 2;
      else if (p.pixels[i] == kInk) indices[i] = 3;
    }
  return testkit::Mem8bitEntryBytes(kW, kH, palette, indices);
}

// The chooser's background, the whole screen (the cells' thumbnails cover their own places): each 80 x 80 slot,
// whose light is drawn from (160 s - 40, 98), shows a frame round it, so that a player sees where a light goes.
// Right of the thumbnail rows a light panel stands behind the page buttons and the page counter, whose dark
// digits read on it. The sound strip (y 380..499, which draws no ground of its own) stands on paper, where its
// dark blue caption 音效挑选 reads.
std::string ChooserBackground() {
  constexpr int kW = 800, kH = 600, kTop = 190, kStripTop = 380, kStripBottom = 500;
  const uint16_t palette[] = {0, 0x3186, 0x18C3, kMartialLightSlotFrame, 0xBDF7, kPaperColour, kPaperEdgeColour};
  std::vector<uint8_t> indices(static_cast<size_t>(kW) * kH, 0);
  for (int y = 0; y < kTop; ++y)
    for (int x = 0; x < 720; ++x)
      indices[static_cast<size_t>(y * kW + x)] = x == 0 || y == 0 || x == 719 || y == kTop - 1 ? 2 : 1;
  for (int s = 1; s <= 4; ++s)
    for (int y = 95; y < 181; ++y)
      for (int x = 160 * s - 43; x < 160 * s + 43; ++x)
        if (x < 160 * s - 41 || x >= 160 * s + 41 || y < 97 || y >= 179) indices[static_cast<size_t>(y * kW + x)] = 3;
  for (int y = 226; y < 346; ++y)
    for (int x = 738; x < 772; ++x)
      indices[static_cast<size_t>(y * kW + x)] = x == 738 || y == 226 || x == 771 || y == 345 ? 2 : 4;
  for (int y = kStripTop; y < kStripBottom; ++y)
    for (int x = 0; x < kW; ++x)
      indices[static_cast<size_t>(y * kW + x)] = x == 0 || y == kStripTop || x == kW - 1 || y == kStripBottom - 1 ? 6 : 5;
  return testkit::Mem8bitEntryBytes(kW, kH, palette, indices);
}

void AddMartialCreate(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  struct Pic {
    const char* name;
    int w, h;
    uint16_t body;
  } pics[] = {
      {"cwugon5", 220, 320, 0x4A49},
      {"cwugon6", 184, 120, 0xDEDB}, {"cwugon8", 21, 31, 0xBDF7},  {"cwugon9", 21, 31, 0xBDF7},
      {"cwugon10", 90, 25, 0x6B4D}, {"cwugon11", 90, 25, 0x6B4D}, {"cwugon12", 90, 25, 0x6B4D},
      {"cwugon13", 90, 25, 0x6B4D}, {"cwugon14", 90, 25, 0x6B4D}, {"cwugon16", 90, 25, 0x8410},
      {"cwugon17", 90, 25, 0x6B4D}, {"cwugon18", 90, 25, 0x6B4D}, {"cwugon19", 50, 25, 0x6B4D},
      {"cwugon20", 50, 25, 0x6B4D}, {"cwugon21", 15, 200, 0xBDF7}, {"cwugon25", 48, 20, 0x8410},
      {"cwugon28", 82, 82, 0xFFE0},
  };
  for (const Pic& p : pics) menu.Add(p.name, Framed(p.w, p.h, p.body, 0x18C3));
  menu.Add("cwugon3", TitledWindow());

  testkit::MrgBuilder& vor = f.Archive("pic/VorGame4.mrg");
  vor.Add("cwugon", ChooserBackground());
  vor.Add("cwtitle", ChooserTitle());
  for (int n = 1; n <= kMartialLights; ++n) {
    char name[8];
    std::snprintf(name, sizeof name, "L%02d", n);
    vor.Add(name, LightThumbnail(n));
  }
  AddPreview(f);
}

// The preview's background: a dusk sky over a green ground, a band of light stones across the middle.
std::string PreviewBackground() {
  constexpr int w = 1200, h = 600;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const bool ground = y >= 330, stones = y >= 300 && y < 330 && (x / 40) % 2 == 0;
      p[0] = static_cast<uint8_t>(stones ? 200 : ground ? 40 : 60 + y / 5);
      p[1] = static_cast<uint8_t>(stones ? 200 : ground ? 110 : 40 + y / 8);
      p[2] = static_cast<uint8_t>(stones ? 190 : ground ? 40 : 120);
    }
  return testkit::JpegBytes(rgb, w, h, 3, 80);
}

void AddPreview(SampleFolder& f) {
  f.Archive("pic/SceneBG.mrg").Add("g10002", PreviewBackground());
  // Lights 1..4: a bright ring on a transparent field, one colour per light.
  constexpr uint16_t kColours[] = {0xF800, 0x07E0, 0x001F, 0xFFE0};
  for (int n = 1; n <= 4; ++n) {
    const uint16_t palette[] = {0, kColours[n - 1]};
    std::vector<uint8_t> indices(static_cast<size_t>(350) * 350 * 6, 0);
    for (int frame = 0; frame < 6; ++frame)
      for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 350; ++x) {
          const int dx = x - 175, dy = y - 175, r2 = dx * dx + dy * dy, r = 40 + frame * 20;
          if (r2 >= (r - 8) * (r - 8) && r2 <= r * r) indices[static_cast<size_t>((frame * 350 + y) * 350 + x)] = 1;
        }
    char name[8];
    std::snprintf(name, sizeof name, "1%03d", n);
    f.Archive("pic/KongFu6.mrg").Add(name, testkit::Mem8bitEntryBytes(350, 350 * 6, palette, indices));
  }
}

TSampleRegistration registration("martialcreate", AddMartialCreate);

}  // namespace sampledata_martialcreate
}  // namespace sampledata
