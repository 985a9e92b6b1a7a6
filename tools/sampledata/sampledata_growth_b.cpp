// Sample content of the martial-art point, auto-practice and guardian-god windows and of the picture-sequence
// pop-up: the windows' backgrounds, buttons and bar, the pop-up's keyed background "antibg" in
// "pic\VorGame4.mrg" and generated JPEG frames of both sequences in "pic\smlanti.mrg".
#include <cstdint>
#include <string>
#include <vector>

#include "windows/hud/B_JPG_Animation.h"
#include "platform/surface.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_growth_b {

uint16_t C(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;  // 0 is the transparent key
}

// A framed panel: body, a light top-left edge and a dark bottom-right edge two pixels wide.
SamplePicture Panel(int w, int h, uint16_t body, uint16_t light, uint16_t dark) {
  SamplePicture p{w, h, std::vector<uint16_t>(static_cast<size_t>(w) * h, body)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t& c = p.pixels[static_cast<size_t>(y) * w + x];
      if (x < 2 || y < 2) c = light;
      else if (x >= w - 2 || y >= h - 2) c = dark;
    }
  return p;
}

// A button of w x h: three frames side by side (up, pressed, unavailable).
SamplePicture Button(int w, int h, int r, int g, int b) {
  SamplePicture strip{w * 3, h, std::vector<uint16_t>(static_cast<size_t>(w) * 3 * h)};
  for (int f = 0; f < 3; ++f) {
    const int k = f == 1 ? 2 : 1;
    const SamplePicture frame = f == 2 ? Panel(w, h, C(112, 112, 112), C(160, 160, 160), C(64, 64, 64))
                                       : Panel(w, h, C(r / k, g / k, b / k), C(230, 220, 180), C(40, 30, 20));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        strip.pixels[static_cast<size_t>(y) * w * 3 + f * w + x] = frame.pixels[static_cast<size_t>(y) * w + x];
  }
  return strip;
}

// A frame of a picture sequence: a dusk sky and hills, a moon crossing with the frame number, and a band
// whose colour tells the two editions' text frames apart.
std::string SequenceFrame(int sequence, int n, bool textFrame) {
  constexpr int w = TB_JPGAnim::kFrameWidth, h = TB_JPGAnim::kFrameHeight;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  const int moonX = 20 + (n * 200) / (sequence == 0 ? 157 : 239), moonY = 40 + (n % 20);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      const int hill = 130 + ((x * 7 + n * 3) % 40) / 2;
      if (y > hill) {
        p[0] = 40, p[1] = static_cast<uint8_t>(90 + y / 4), p[2] = 50;
      } else {
        p[0] = static_cast<uint8_t>(30 + y / 2), p[1] = static_cast<uint8_t>(20 + y / 3), p[2] = static_cast<uint8_t>(90 + y / 2);
      }
      const int dx = x - moonX, dy = y - moonY;
      if (dx * dx + dy * dy < 144) p[0] = p[1] = 240, p[2] = 200;
      if (textFrame && y >= 150 && y < 170) p[0] = 200, p[1] = 60, p[2] = 40;
    }
  return testkit::JpegBytes(rgb, w, h, 3, 75);
}

void AddGrowthWindowsB(SampleFolder& folder) {
  auto& menu = folder.pictures["pic/menu.mrg"];
  const auto put = [&menu](const std::string& name, SamplePicture picture) {
    if (!menu.count(name)) menu[name] = std::move(picture);
  };
  // The martial-art point window (380 x 300 shown), the auto-practice window and the god windows (their
  // "famark24" and "lottery2" buttons come with the upgrade and stunt windows' pictures).
  put("add011", Panel(380, 300, C(60, 45, 30), C(180, 150, 100), C(30, 20, 10)));
  put("ash005", Panel(550, 400, C(220, 210, 180), C(250, 240, 220), C(120, 100, 80)));
  put("m9_005", Panel(445, 410, C(50, 40, 70), C(170, 150, 210), C(20, 15, 30)));
  put("m9_022", Panel(298, 354, C(50, 40, 70), C(170, 150, 210), C(20, 15, 30)));
  put("Life07", Panel(200, 33, C(220, 60, 40), C(250, 160, 120), C(120, 20, 10)));
  const int hues[][3] = {{150, 90, 40}, {40, 120, 150}, {60, 140, 60}, {150, 60, 120}, {120, 120, 40}};
  int k = 0;
  for (const char* name : {"m9_006", "m9_007", "m9_008", "m9_009", "m9_010", "m9_011", "m9_012", "m9_013"}) {
    const int* c = hues[k++ % 5];
    put(name, Button(77, 29, c[0], c[1], c[2]));
  }
  put("m9_014", Button(50, 29, 170, 130, 40));
  put("m9_015", Button(50, 29, 170, 130, 40));

  // The picture-sequence pop-up: a keyed background (a gold frame around a dark field, corners left out)
  // and the frames of both sequences in both editions.
  constexpr int bw = 254, bh = 194;
  const std::vector<uint16_t> palette{0, C(200, 160, 60), C(20, 20, 30)};
  std::vector<uint8_t> indices(static_cast<size_t>(bw) * bh);
  for (int y = 0; y < bh; ++y)
    for (int x = 0; x < bw; ++x) {
      const bool corner = (x < 4 || x >= bw - 4) && (y < 4 || y >= bh - 4);
      const bool edge = x < 7 || y < 7 || x >= bw - 7 || y >= bh - 7;
      indices[static_cast<size_t>(y) * bw + x] = corner ? 0 : edge ? 1 : 2;
    }
  folder.Archive("pic/VorGame4.mrg").Add("antibg", testkit::Mem8bitEntryBytes(bw, bh, palette, indices));
  testkit::MrgBuilder& frames = folder.Archive("pic/smlanti.mrg");
  for (int sequence = 0; sequence <= 1; ++sequence) {
    const auto plain = TB_JPGAnim::FrameNames(static_cast<uint8_t>(sequence), false);
    const auto simplified = TB_JPGAnim::FrameNames(static_cast<uint8_t>(sequence), true);
    for (size_t i = 0; i < plain.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      frames.Add(plain[i], SequenceFrame(sequence, n, plain[i] != simplified[i]));
      if (plain[i] != simplified[i]) frames.Add(simplified[i], SequenceFrame(sequence, n, true));
    }
  }
}

const TSampleRegistration registration("growth_b", AddGrowthWindowsB);

}  // namespace sampledata_growth_b
}  // namespace sampledata
