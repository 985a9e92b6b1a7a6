// Sample pictures of the map fireworks and the wedding birds in the window picture store: five particle
// strips of 16 frames of 16 x 16 (a glowing dot of the kind's colour that grows, the last frame a faint
// ember) and the two bird strips of 5 frames of 36 x 36 (a bird shape whose wings rise and fall).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/surface.h"
#include "sampledata.h"

namespace sampledata {
namespace sampledata_fireworks {

uint16_t C(int r, int g, int b) {
  const uint16_t c = plat::Rgb565(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
  return c == 0 ? 0x0841 : c;  // 0 is the transparent key
}

SamplePicture Sparks(int r, int g, int b) {
  SamplePicture p;
  p.width = 16 * 16;
  p.height = 16;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  for (int f = 0; f < 16; ++f) {
    const double radius = f == 15 ? 1.2 : 1.5 + (f % 4) * 0.7;
    const double fade = f == 15 ? 0.4 : 1.0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const double d = std::hypot(x - 7.5, y - 7.5);
        if (d > radius) continue;
        const double k = fade * (1.0 - 0.5 * d / radius);
        const int white = d < radius / 3 ? 120 : 0;
        p.pixels[static_cast<size_t>(y) * p.width + f * 16 + x] =
            C(std::min(255, static_cast<int>(r * k) + white), std::min(255, static_cast<int>(g * k) + white),
              std::min(255, static_cast<int>(b * k) + white));
      }
  }
  return p;
}

// A bird flying towards +x (mirrored for the other direction): body, head and wings by frame.
SamplePicture Bird(bool facingRight) {
  SamplePicture p;
  p.width = 36 * 5;
  p.height = 36;
  p.pixels.assign(static_cast<size_t>(p.width) * p.height, 0);
  const uint16_t body = C(250, 250, 245), wing = C(230, 60, 70);
  for (int f = 0; f < 5; ++f) {
    const int lift = (f < 3 ? f : 5 - f) * 5 - 5;  // wings from up to down and back
    auto put = [&](int x, int y, uint16_t c) {
      if (x < 0 || x >= 36 || y < 0 || y >= 36) return;
      const int px = facingRight ? x : 35 - x;
      p.pixels[static_cast<size_t>(y) * p.width + f * 36 + px] = c;
    };
    for (int x = 8; x < 28; ++x)
      for (int y = 17; y < 21; ++y) put(x, y, body);
    for (int x = 28; x < 32; ++x)
      for (int y = 16; y < 20; ++y) put(x, y, body);
    for (int x = 12; x < 24; ++x) {
      const int tip = 18 - 10 - lift * (x - 12) / 12;
      for (int y = std::min(tip, 17); y < 18; ++y) put(x, y, wing);
    }
  }
  return p;
}

void AddFireworks(SampleFolder& f) {
  auto& menu = f.pictures["pic/menu.mrg"];
  auto put = [&menu](const std::string& name, const SamplePicture& p) {
    if (!menu.count(name)) menu[name] = p;
  };
  put("fre012", Sparks(255, 70, 60));
  put("fre013", Sparks(255, 220, 60));
  put("fre015", Sparks(80, 255, 120));
  put("fre014", Sparks(90, 170, 255));
  put("fre011", Sparks(255, 120, 255));
  put("qebd001", Bird(false));
  put("qebd002", Bird(true));
}

const TSampleRegistration kFireworks("fireworks", AddFireworks);

}  // namespace sampledata_fireworks
}  // namespace sampledata
