// Sample content of the alchemy furnace and of bullet loading: the furnace's pictures (furnace, recipe
// button, progress bar fill) and its working cursor, the loading window's corner pieces, title strip
// and gun-grid scroll strip; the furnace item, the twelve virtual treasures, two guns and the bullets among the
// items (the furnace, the bullets and the short gun with icons of their own); the recipes of the first tools and
// pills treasure (from herbs) added to the recipe file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sample_pictures.h"
#include "sampledata.h"
#include "sampledata_furnace.h"

namespace sampledata {
namespace sampledata_furnace {

SamplePicture FurnacePicture(int w, int h, uint16_t body, uint16_t light, uint16_t dark) {
  return FramedPanelPicture(w, h, body, light, dark);
}

// A corner piece of a window's frame: an L of two 4-pixel bars along the picture's outer edges (`right`, `bottom`:
// which edges), the rest see-through, so a control placed near the corner stays clear of it.
SamplePicture CornerPiece(int w, int h, bool right, bool bottom) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool across = bottom ? y >= h - 4 : y < 4, down = right ? x >= w - 4 : x < 4;
      if (across || down) px[static_cast<size_t>(y) * w + x] = kCornerPieceColour;
    }
  return SamplePicture{w, h, std::move(px)};
}

ItemRecord FurnaceItem(uint16_t code, uint8_t kind, const std::string& name, const char* text, uint16_t icon = 0) {
  ItemRecord r = SampleItem(code, kind, name, text, 100, 100);
  r.BigPicture = icon;
  return r;
}

// One 55-byte recipe: the product and one material with its count.
std::string FurnaceRecipe(uint16_t product, uint16_t material, int32_t count) {
  std::string rec(55, '\0');
  auto put = [&rec](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) rec[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put(0, product, 2);
  put(2, material, 2);
  put(4, static_cast<uint32_t>(count), 4);
  put(32, 1, 1);
  return rec;
}

void AddFurnace(SampleFolder& f) {
  auto& menu = f.pictures["pic/menu.mrg"];
  auto put = [&menu](const std::string& name, const SamplePicture& p) {
    if (!menu.count(name)) menu[name] = p;
  };
  put("gstove", FurnacePicture(214, 176, 0x8A22, 0xFC60, 0x4100));
  put("gstove4", FurnacePicture(90, 40, 0x3A8A, 0x8C51, 0x1082));
  put("gstove4s", FurnacePicture(90, 40, 0x3A8A, 0x8C51, 0x1082));
  put("life06", FurnacePicture(220, 26, 0xF800, 0xFBE0, 0x7800));
  // The four corners of the loading window and the life-skill pages: top left, top right, bottom left, right.
  put("bullet01", CornerPiece(29, 30, false, false));
  put("bullet02", CornerPiece(29, 30, true, false));
  put("bullet03", CornerPiece(29, 30, false, true));
  put("bullet04", CornerPiece(29, 30, true, true));
  put("bullet05", FurnacePicture(452, 30, 0x4A69, 0x9CD3, 0x1082));
  // The frame of a grid's scroll bar that has no track of its own: as wide as the bar (27) and a little higher.
  // It shows the resting face of the bar over it: an up and a down button, each with its white head, and the
  // groove down their middle, running on to the buttons so that it meets them. The bars laid over it stand a
  // pixel or so apart: the barbecue's presses its up arrow at (5, 5), 18 x 20; the child's storing pages draw
  // their buttons (18 x 20) at (5, 5) and (5, 149) for the child's side and at (4, 6) and (4, 145) for the bag's.
  // So the face's buttons take the part that every one of those covers: x 5 to 21, y 6 to 24 and 149 to 164.
  {
    SamplePicture frame = FurnacePicture(27, 170, 0x4208, 0x8410, 0x0841);
    const auto dot = [&frame](int x, int y, uint16_t c) { frame.pixels[static_cast<size_t>(y) * 27 + x] = c; };
    for (int y = 25; y < 149; ++y)
      for (int x = 9; x < 19; ++x) dot(x, y, kScrollFaceGrooveColour);
    constexpr int kLeft = 5, kWidth = 17, kMiddle = kLeft + kWidth / 2;
    for (const auto& [top, height, tip, up] : {std::tuple{6, 19, 12, true}, std::tuple{149, 16, 10, false}})
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const bool edge = x == 0 || y == 0 || x == kWidth - 1 || y == height - 1;
          const int row = up ? y - (tip - 6) : tip - y;  // 0 at the head's point, 6 at its base
          const bool head = row >= 0 && row < 7 && std::abs(kLeft + x - kMiddle) <= row;
          dot(kLeft + x, top + y, edge ? kScrollFaceGrooveColour : head ? 0xFFFF : kScrollFaceButtonColour);
        }
    put("itmscrl", frame);
  }
  // The furnace's working cursor: a hand in the fire's colour.
  if (!f.progFiles.count("cursor/Cur64_02.ani")) f.progFiles["cursor/Cur64_02.ani"] = HandCursor(250, 140, 40);

  f.shareFiles["dat/cmpnent.dat"] += FurnaceRecipe(61538, 44401, 1) + FurnaceRecipe(61532, 44401, 2);
  f.items.push_back(FurnaceItem(kFurnaceItem, 21, "炼金炉", "炼制虚拟宝物的炉子", kFurnaceIcon));
  f.items.push_back(FurnaceItem(kBulletItem, 21, "子弹", "装填枪枝用的子弹", kBulletIcon));
  f.items.push_back(FurnaceItem(kShortGunItem, 14, "短火枪", "可以装填子弹的火枪", kShortGunIcon));
  for (const auto& [icon, colour] : {std::pair{kFurnaceIcon, kFurnaceIconColour}, std::pair{kBulletIcon, kBulletIconColour},
                                    std::pair{kShortGunIcon, kShortGunIconColour}}) {
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", icon);
    if (!f.Archive("pic/add.mrg").Has(name)) f.pictures["pic/add.mrg"][name] = FramedPanelPicture(36, 36, colour, 0xFFFF, 0x2104);
  }
  f.items.push_back(FurnaceItem(14903, 14, "长火枪", "可以装填子弹的火枪"));
  const char* const levels[6] = {"一", "二", "三", "四", "五", "六"};
  for (int i = 0; i < 6; ++i) {
    // Both branches make the level's virtual treasure, by the name the furnace's recipe list gives the level.
    const std::string name = std::string("第") + levels[i] + "级虚拟宝物";
    f.items.push_back(FurnaceItem(static_cast<uint16_t>(61538 + i), 30, name, "炼器具所得的虚拟宝物"));
    f.items.push_back(FurnaceItem(static_cast<uint16_t>(61532 + i), 30, name, "炼丹药所得的虚拟宝物"));
  }
}

// After the life skills' content, whose recipe file this one extends.
const TSampleRegistration kFurnace("life_furnace", AddFurnace);

}  // namespace sampledata_furnace
}  // namespace sampledata
