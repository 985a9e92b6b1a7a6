// The shark games and the shark arena. In "pic\BixGame.mrg": the water backgrounds "F_S_Shoal",
// "F_S_Deep", "F_S_Threshold", "F_S_destination" (three 630 x 470 frames), the feeding background
// "F_S_GetBack", the frame "F_S_BF" (a border of the 630 x 470 area), the bombs "f_S_Bomb" and "F_S_BombB",
// the foods "F_S_Leg", "F_S_Fish", "F_S_Meet", the four sharks "A_S_Black", "A_S_Blue", "A_S_Green",
// "A_S_Red" (eight 123 x 50 frames, each a shark with fin, eye and beating tail) and their jumps (name + "J", sixteen frames), the catcher "A_S_Get",
// the end pictures "A_S_Win" and "A_S_Lost", the race's gate "A_S_Paling", balls "A_S_EndBall", bite
// "A_S_Atk" and its flash "F_S_AniF", and the branches "F_S_Branch1".."F_S_Branch3". In "pic\menu.mrg":
// the table window's ready buttons "BixCk1", "BixCk2" and their simplified-edition faces, the shark menu
// "BixF005", its shark portraits "BixS1".."BixS4", its command buttons "BixB011".."BixB016" and its item rows'
// arrows "BixB017U", "BixB017D". The
// shark items 54101..54106 with their icons.
#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sample_faces.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_shark.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_shark {

// The colour a step lighter in green and blue for each shade (each part stops at its brightest, so a shade
// never turns into another colour).
uint16_t SharkShade(uint16_t colour, int shade) {
  const int g = std::min(63, ((colour >> 5) & 63) + shade), b = std::min(31, (colour & 31) + shade);
  return static_cast<uint16_t>((colour & 0xF800) | g << 5 | b);
}

// A strip of frames of one colour each (shaded frame by frame); a frame's first column is transparent.
std::string SharkStrip(int frameW, int frameH, int frames, uint16_t colour) {
  const int w = frameW * frames;
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * frameH, 0);
  for (int f = 0; f < frames; ++f) {
    palette.push_back(SharkShade(colour, f));
    for (int y = 0; y < frameH; ++y)
      for (int x = 1; x < frameW; ++x) indices[static_cast<size_t>(y) * w + f * frameW + x] = static_cast<uint8_t>(f + 1);
  }
  return testkit::Mem8bitEntryBytes(w, frameH, palette, indices);
}

// A strip of frameW x frameH frames of a ball that rolls frame by frame: a dark round body with a brown band
// turning round it, the corners clear, so that the race's result lines written over the balls stay readable.
std::string SharkBalls(int frameW, int frameH, int frames) {
  const int w = frameW * frames;
  const std::vector<uint16_t> palette{0, 0x5000, 0x8A00};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * frameH, 0);
  const int r = std::min(frameW, frameH) / 2 - 10;
  for (int f = 0; f < frames; ++f) {
    const int cx = frameW / 2, cy = frameH / 2;
    const int band = (f * 2 * r) / std::max(frames, 1) - r;  // the band's column, moving across the ball
    for (int y = 0; y < frameH; ++y)
      for (int x = 1; x < frameW; ++x) {
        const int dx = x - cx, dy = y - cy;
        if (dx * dx + dy * dy > r * r) continue;
        indices[static_cast<size_t>(y) * w + f * frameW + x] = std::abs(dx - band) <= 2 ? 2 : 1;
      }
  }
  return testkit::Mem8bitEntryBytes(w, frameH, palette, indices);
}

// A strip of shark frames of frameW x frameH, facing right: a body in the shark's colour with a pale belly,
// a dorsal fin, a dark eye with a white glint and a tail that beats up and down frame by frame; in a jump
// (`jumping`) the shark rises over the first half of the frames and falls over the second.
std::string SharkFigures(int frameW, int frameH, int frames, uint16_t colour, bool jumping) {
  const int w = frameW * frames;
  const std::vector<uint16_t> palette{0, colour, 0xDEFB, 0x0841, 0xFFFF};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * frameH, 0);
  for (int f = 0; f < frames; ++f) {
    const int lift = jumping ? (f < frames / 2 ? f : frames - 1 - f) * 3 : 0;
    const int cx = frameW / 2 + 4, cy = frameH - 25 - lift, rx = frameW / 2 - 16, ry = 12;
    const int beat = (f % 4 < 2 ? -1 : 1) * 4;
    for (int y = 0; y < frameH; ++y)
      for (int x = 1; x < frameW; ++x) {
        uint8_t v = 0;
        const int dx = x - cx, dy = y - cy;
        if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) v = dy > 4 ? 2 : 1;
        // The tail: a fork left of the body, its tips beating.
        const int tx = cx - rx + 4 - x;
        if (tx >= 0 && tx < 14 && std::abs(dy - beat * tx / 14) <= 2 + tx * 8 / 14 && std::abs(dy - beat * tx / 14) >= tx / 3) v = 1;
        // The dorsal fin above the back.
        const int fy = cy - ry + 2 - y;
        if (fy >= 0 && fy < 10 && x >= cx - 6 + fy && x <= cx + 6 - fy / 3) v = 1;
        // The eye near the snout.
        const int ex = x - (cx + rx - 14), ey = y - (cy - 3);
        if (ex * ex + ey * ey <= 5) v = ex == -1 && ey == -1 ? 4 : 3;
        if (v) indices[static_cast<size_t>(y) * w + f * frameW + x] = v;
      }
  }
  return testkit::Mem8bitEntryBytes(w, frameH, palette, indices);
}

// A bomb of w x h: a round black body with a shine, a fuse from its top right burning at its end, and 炸 on it.
std::string SharkBomb(int w, int h) {
  SamplePicture p = FacePicture(w, h);
  const int r = std::min(w, h) / 2 - 2, cx = w / 2 - 1, cy = h - r - 1;
  FillFaceDisc(p, cx, cy, r, 0x2104);
  FillFaceDisc(p, cx - r / 2, cy - r / 2, std::max(1, r / 5), 0x8410);
  FillFaceRect(p, cx + r / 2, cy - r - 2, cx + r / 2 + 2, cy - r + 3, 0xC618);
  FillFaceDisc(p, cx + r / 2 + 1, cy - r - 3, 2, 0xFC00);
  DrawFaceTextCentred(p, cx, cy, U"炸", 0xF800);
  return PalettedFaceEntry(p);
}

// A food of the feeding game, w x h, in its colour with its character on it: the leg a drumstick (the meat at
// the top, the white bone below), the fish a fish swimming down (its tail up), the meat a steak with its fat.
std::string SharkFood(int w, int h, int kind) {
  SamplePicture p = FacePicture(w, h);
  if (kind == 1) {
    FillFaceRect(p, w / 2 - 3, h / 2, w / 2 + 3, h - 8, 0xFFDF);
    FillFaceDisc(p, w / 2 - 4, h - 6, 4, 0xFFDF);
    FillFaceDisc(p, w / 2 + 4, h - 6, 4, 0xFFDF);
    for (int y = 2; y < h / 2 + 8; ++y) {
      const int half = std::min(w / 2 - 2, (y + 6) / 3);
      FillFaceRect(p, w / 2 - half, y, w / 2 + half, y + 1, 0xC408);
    }
    DrawFaceTextCentred(p, w / 2, h / 4 + 2, U"腿", 0x0841);
  } else if (kind == 2) {
    for (int y = 14; y < h - 4; ++y) {
      const int half = std::max(1, std::min(w / 2 - 1, (h - 4 - y) * (w / 2) / 20));
      FillFaceRect(p, w / 2 - half, y, w / 2 + half, y + 1, 0xFD20);
    }
    FillFaceTriangle(p, w / 2, 16, 2, 1, w - 3, 1, 0xFD20);  // the tail
    FillFaceDisc(p, w / 2 - 4, h - 12, 2, 0x0841);            // the eye near the head
    DrawFaceTextCentred(p, w / 2, h / 2 + 4, U"鱼", 0x0841);
  } else {
    FillFaceDisc(p, w / 2, h / 2, std::min(w, h) / 2 - 2, 0xB8A2);
    FillFaceRect(p, 4, h / 2 + 8, w - 4, h / 2 + 11, 0xFFDF);  // the fat
    DrawFaceTextCentred(p, w / 2, h / 2 - 2, U"肉", 0xFFFF);
  }
  return PalettedFaceEntry(p);
}

// The shark menu's portrait of the pet shark, 150 x 110 on a clear ground: the body in the shark's colour with a
// pale belly, the dorsal fin, the forked tail and a dark eye with a white glint, facing right.
SamplePicture SharkPortrait(uint16_t colour) {
  SamplePicture p{150, 110, std::vector<uint16_t>(150u * 110u, 0)};
  const int cx = 82, cy = 62, rx = 56, ry = 22;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      uint16_t v = 0;
      const int dx = x - cx, dy = y - cy;
      if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) v = dy > 6 ? 0xDEFB : colour;
      const int tx = cx - rx + 6 - x;  // the tail's fork left of the body
      if (tx >= 0 && tx < 26 && std::abs(dy) <= 3 + tx && std::abs(dy) >= tx / 2) v = colour;
      const int fy = cy - ry + 3 - y;  // the fin over the back
      if (fy >= 0 && fy < 24 && x >= cx - 14 + fy && x <= cx + 8 - fy / 3) v = colour;
      const int ex = x - (cx + rx - 18), ey = y - (cy - 6);
      if (ex * ex + ey * ey <= 12) v = ex == -1 && ey == -1 ? 0xFFFF : 0x0841;
      p.pixels[static_cast<size_t>(y) * p.width + x] = v;
    }
  return p;
}

// The frame over the 630 x 470 area: a 6-pixel border, the inside transparent.
std::string SharkBorder() {
  const int w = 630, h = 470;
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 6 || y < 6 || x >= w - 6 || y >= h - 6) indices[static_cast<size_t>(y) * w + x] = 1;
  const std::vector<uint16_t> palette{0, 0x39E7};
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

void AddSharkContent(SampleFolder& f) {
  testkit::MrgBuilder& bix = f.Archive("pic/BixGame.mrg");
  const auto add = [&](const std::string& name, const std::string& bytes) {
    if (!bix.Has(name)) bix.Add(name, bytes);
  };
  add("F_S_Shoal", SharkStrip(630, 470, 3, 0x2B5F));
  add("F_S_Deep", SharkStrip(630, 470, 3, 0x10B2));
  add("F_S_Threshold", SharkStrip(630, 470, 3, 0x3A9A));
  add("F_S_destination", SharkStrip(630, 470, 3, 0x4D7B));
  add("F_S_GetBack", SharkStrip(630, 470, 1, 0x2D9C));
  add("F_S_BF", SharkBorder());
  add("f_S_Bomb", SharkBomb(28, 25));
  add("F_S_BombB", SharkBomb(42, 37));
  add("F_S_Leg", SharkFood(43, 95, 1));
  add("F_S_Fish", SharkFood(26, 73, 2));
  add("F_S_Meet", SharkFood(40, 40, 3));
  const char* const sharks[4] = {"A_S_Black", "A_S_Blue", "A_S_Green", "A_S_Red"};
  const uint16_t colours[4] = {0x18C3, 0x001F, 0x07E0, 0xF800};
  for (int i = 0; i < 4; ++i) {
    add(sharks[i], SharkFigures(123, 50, 8, colours[i], false));
    add(std::string(sharks[i]) + "J", SharkFigures(123, 80, 16, colours[i], true));
  }
  add("A_S_Get", SharkStrip(116, 136, 8, 0x8410));
  add("A_S_Win", SharkStrip(234, 120, 8, 0xFFE0));
  add("A_S_Lost", SharkStrip(234, 120, 1, 0x7BEF));
  add("A_S_Paling", SharkStrip(148, 296, 8, 0x8A22));
  add("A_S_EndBall", SharkBalls(62, 61, 8));
  add("A_S_Atk", SharkStrip(340, 120, 16, 0xF81F));
  add("F_S_AniF", SharkStrip(350, 130, 1, 0xFFFF));
  add("F_S_Branch1", SharkStrip(113, 40, 1, 0x6A20));
  add("F_S_Branch2", SharkStrip(113, 40, 1, 0x6A20));
  add("F_S_Branch3", SharkStrip(40, 113, 1, 0x6A20));

  auto& pictures = f.pictures["pic/menu.mrg"];
  const auto put = [&](const std::string& name, const SamplePicture& p) {
    if (!f.Archive("pic/menu.mrg").Has(name) && !pictures.count(name)) pictures[name] = p;
  };
  for (const char* name : {"BixCk1", "BixCk2", "BixCk1s", "BixCk2s"})
    put(name, FramedPanelPicture(48, 20, name[5] == '1' ? 0x03E0 : 0x0400, 0xFFFF, 0x2104));
  // The shark menu: its window and its six command buttons.
  {
    // Its item grid's ground (three rows of four 42 x 42 cells, 40 apart, from (75, 226)) and, between the
    // rows' up and down buttons (20 x 18 at (252, 217) and (252, 332)), the dark groove the thumb runs in.
    SamplePicture menu = FramedPanelPicture(534, 420, kSharkMenuColour, 0xFFFF, 0x2104);
    PaintCellWells(menu, 75, 226, 3, 4, 40, 0x1A33, 0x2296);
    FillPictureRect(menu, 257, 235, 267, 332, kScrollFaceGrooveColour);
    put("BixF005", menu);
  }
  for (int i = 1; i <= 6; ++i) put("BixB01" + std::to_string(i), FramedPanelPicture(72, 28, 0x03EF, 0xFFFF, 0x2104));
  // The shark's portrait in the menu, one per look: 1 black, 2 blue, 3 green, 4 red.
  put("BixS2", SharkPortrait(colours[0]));
  put("BixS3", SharkPortrait(colours[1]));
  put("BixS1", SharkPortrait(colours[2]));
  put("BixS4", SharkPortrait(colours[3]));
  put("BixB017U", FramedPanelPicture(20, 18, 0x8410, 0xFFFF, 0x2104));
  put("BixB017D", FramedPanelPicture(20, 18, 0x8410, 0xFFFF, 0x2104));
  // The shark items (the menu's item grid): list-3 goods, each with an icon of its own colour.
  const char* const names[6] = {"鲨鱼饲料", "属性重整丹", "鲨鱼强化丹", "鲨鱼大补丸", "鲨鱼敏捷丹", "鲨鱼乾坤丹"};
  for (int i = 0; i < 6; ++i) {
    const auto code = static_cast<uint16_t>(kSharkItemFirst + i);
    bool have = false;
    for (const ItemRecord& r : f.items) have |= r.Code == code;
    if (!have) {
      ItemRecord r = SampleItem(code, 30, names[i], "海上用品，出海时可以使用。", 100);
      r.BigPicture = static_cast<uint16_t>(kSharkItemIconBase + i);
      f.items.push_back(r);
    }
    char icon[16];
    std::snprintf(icon, sizeof icon, "bm%05d", kSharkItemIconBase + i);
    if (!f.Archive("pic/add.mrg").Has(icon) && !f.pictures["pic/add.mrg"].count(icon))
      f.pictures["pic/add.mrg"][icon] = FramedPanelPicture(36, 36, SharkItemColour(i), 0xFFFF, 0x2104);
  }
}

const TSampleRegistration kShark("shark", AddSharkContent);

}  // namespace sampledata_shark
}  // namespace sampledata
