// The new character window's sample content: the portraits its portrait selector shows (the first frame-part
// set's style 0 in the menu archive: "hbd001".."hbd004" for men, "hgd001".."hgd005" for women) and the figures
// its preview animates (men 1..4 and 6..8, women 128..130 and 132..134, in the boys' and girls' archives): each
// in its own colours (sampledata_newrole.h), so that the selectors and the gender buttons show a change.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sampledata.h"
#include "sampledata_newrole.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_newrole {

// The face and the dark parts in the colours of the town's own man (whose figure 1 these frames extend).
constexpr uint16_t kNewRoleSkin = plat::Rgb565(230, 190, 150);
constexpr uint16_t kNewRoleHair = plat::Rgb565(50, 36, 28);
constexpr uint16_t kNewRoleInk = plat::Rgb565(30, 30, 30);

uint16_t Darker(uint16_t c) {
  const int r = (c >> 11) * 3 / 4, g = ((c >> 5) & 63) * 3 / 4, b = (c & 31) * 3 / 4;
  const uint16_t d = static_cast<uint16_t>(r << 11 | g << 5 | b);
  return d == 0 ? 0x0841 : d;
}

// A head and shoulders on the portrait's backdrop inside a bevelled frame; a woman's hair falls to her shoulders.
std::string Portrait(int value) {
  constexpr int w = kNewRolePortraitWidth, h = kNewRolePortraitHeight;
  const bool woman = value >= 128;
  const uint16_t backdrop = NewRolePortraitBackdrop(value);
  const uint16_t robe = Darker(Darker(backdrop));
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, backdrop);
  auto set = [&](int x, int y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = c;
  };
  const int cx = w / 2, cy = 58, rx = 24, ry = 30;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = static_cast<double>(x - cx) / rx, dy = static_cast<double>(y - cy) / ry;
      const bool head = dx * dx + dy * dy <= 1.0;
      const int spread = y > 96 ? 20 + (y - 96) : 0;  // the shoulders widen downwards
      if (y > 96 && x >= cx - spread && x <= cx + spread) set(x, y, robe);
      if (woman && y >= 30 && y < 104 && std::abs(x - cx) <= rx + 6 && std::abs(x - cx) > rx - 6) set(x, y, kNewRoleHair);
      if (head) set(x, y, y < cy - ry / 2 ? kNewRoleHair : kNewRoleSkin);
    }
  for (int i = -3; i <= 3; ++i) {
    set(cx - 10 + i / 3, cy - 2, kNewRoleInk);  // the eyes
    set(cx + 10 + i / 3, cy - 2, kNewRoleInk);
    set(cx + i * 2, cy + 16, kNewRoleInk);  // the mouth
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) set(x, y, x < 2 || y < 2 ? plat::Rgb565(230, 220, 200) : kNewRoleInk);
  return testkit::PlainPicEntryBytes(w, h, px);
}

// A standing figure in its robe, eight directions of `frames` frames, as tall as the town's men: it breathes
// (rises by turns every other pair of frames), and walking (1) and in the actions 4 to 6 it steps wide by
// turns. A woman wears long hair and a skirt. The face stays above the robe, the sleeves hang at its sides.
// Drawn on a 24 x 56 grid scaled to the figure's size.
std::string Figure(uint16_t robe, bool woman, int action, int frames) {
  testkit::FigureFileBuilder b;
  b.Colour(1, robe).Colour(2, kNewRoleSkin).Colour(3, kNewRoleInk).Colour(4, kNewRoleHair);
  b.Directions(frames, [&](int d, int k) {
    constexpr int w = kManFigureWidth, h = kManFigureHeight;
    testkit::FigureFrame f;
    f.width = w;
    f.height = h;
    f.offsetX = -w / 2;
    f.offsetY = 56 - h;  // the frame's bottom row stands on the man's point, 56 pixels below where frames start
    f.indices.assign(static_cast<size_t>(w) * h, 0);
    const int rise = k % 4 < 2 ? 0 : 1;
    const int stride = (action == 1 || (action >= 4 && action <= 6)) && k % 2 == 0 ? 2 : 0;
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        const int x = px * 24 / w, y = py * 56 / h;
        const int by = y + rise;  // the body drawn higher when it rises
        uint8_t v = 0;
        const int skirt = woman && by >= 30 ? (by - 30) / 4 : 0;
        if (by < 14 && (x - 12) * (x - 12) + (by - 7) * (by - 7) <= 36) v = 2;  // head
        else if (by >= 14 && by < 44 && x >= 4 - skirt && x < 20 + skirt) v = 1;  // robe
        else if (by >= 16 && by < 30 && (x == 2 || x == 3 || x == 20 || x == 21)) v = 1;  // sleeves
        else if (y >= 44 && ((x >= 6 - stride && x < 10 - stride) || (x >= 14 + stride && x < 18 + stride))) v = 3;  // legs
        if (v == 2 && by < 4) v = 4;  // hair
        if (woman && by >= 3 && by < 22 && (x == 5 || x == 6 || x == 17 || x == 18) && v != 1) v = 4;  // long hair
        if (v == 2 && by == 6 && (x == 10 + d % 2 || x == 14 + d % 2)) v = 3;  // eyes
        f.indices[static_cast<size_t>(py) * w + px] = v;
      }
    return f;
  });
  return b.Build();
}

void AddNewRole(SampleFolder& f) {
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  char name[16];
  for (int value = 1; value <= 4; ++value) {
    std::snprintf(name, sizeof name, "hbd00%d", value);
    menu.Add(name, Portrait(value));
  }
  for (int value = 128; value <= 132; ++value) {
    std::snprintf(name, sizeof name, "hgd00%d", value - 127);
    menu.Add(name, Portrait(value));
  }
  // The preview's actions and frames: figures 1, 2 and 128 go through the long cycle (states 2 and 3 of 12
  // frames, then 4, 5 or 6 of 15); the others through 2, 3 and 4 of 7 frames, where figures 6..8 and 132..134
  // show 2 for 3.
  for (int figure : {1, 2, 3, 4, 6, 7, 8, 128, 129, 130, 132, 133, 134}) {
    const bool woman = figure >= 128;
    const bool longCycle = figure == 1 || figure == 2 || figure == 128;
    const bool threeAsTwo = (figure >= 6 && figure <= 8) || figure >= 132;
    char archive[24];
    if (!woman) std::snprintf(archive, sizeof archive, "role/boy%02d.mrg", figure);
    else if (figure == 128) std::snprintf(archive, sizeof archive, "role/girl.mrg");
    else std::snprintf(archive, sizeof archive, "role/girl%02d.mrg", figure - 127);
    testkit::MrgBuilder& figures = f.Archive(archive);
    for (int action = 2; action <= (longCycle ? 6 : 4); ++action) {
      if (action == 3 && threeAsTwo) continue;
      const int frames = longCycle ? (action <= 3 ? 12 : 15) : 7;
      std::snprintf(name, sizeof name, "role\\%c%d0000.cp%d", woman ? 'g' : 'm', woman ? figure - 127 : figure, action);
      figures.Add(name, Figure(NewRoleRobeColour(figure), woman, action, frames));
    }
    // A new character of any of these figures stands (7) and walks (1) in the town in it, and so do the town's
    // other men (the test server's neighbours wear body kinds 2, 6 and 128, its escort 7), each in his robe, so
    // that a player tells them apart. Figure 1 (the sample character) and 133 (the transformed look) stand and
    // walk in the scene's figures.
    if (figure != 1 && figure != 133)
      for (int action : {7, 1}) {
        std::snprintf(name, sizeof name, "role\\%c%d0000.cp%d", woman ? 'g' : 'm', woman ? figure - 127 : figure, action);
        figures.Add(name, Figure(NewRoleRobeColour(figure), woman, action, 8));
      }
  }
}

const TSampleRegistration kNewRole("newrole", AddNewRole);

}  // namespace sampledata_newrole
}  // namespace sampledata
