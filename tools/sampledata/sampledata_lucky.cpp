// Sample content of the ticket slot machine, the treasure boxes, the online slot game and the lantern
// riddles: the machine's panel and lever strip (plain and festival), the box window's ring background,
// overlay, lit-cell frame and six button strips (two halves each, traditional and simplified), the online
// slot's panel, buttons and frame, the two lantern strips (five frames each) and map 2808, the open field the
// lanterns hang over, with the light masks of "pic\mask.mrg" they glow with. Each picture is made only when
// no other topic made it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "features/lottery/qe_lanterns.h"
#include "platform/surface.h"
#include "sample_faces.h"
#include "sample_pictures.h"
#include "testsupport/treasure_prizes.h"
#include "sampledata.h"
#include "sampledata_labels.h"
#include "testsupport/npc_sample_maps.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_lucky {

std::string Pixels(int w, int h, const std::vector<uint16_t>& px) { return testkit::PlainPicEntryBytes(w, h, px); }

// `frames` frames side by side (or stacked when `down`), each a framed body whose shade steps per frame.
std::string FrameStrip(int w, int h, int frames, bool down, uint16_t body) {
  const int W = down ? w : w * frames, H = down ? h * frames : h;
  std::vector<uint16_t> px(static_cast<size_t>(W) * H, 0);
  for (int f = 0; f < frames; ++f) {
    const uint16_t shade = static_cast<uint16_t>(body + 0x0841 * f);
    const int ox = down ? 0 : w * f, oy = down ? h * f : 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
        px[static_cast<size_t>(oy + y) * W + ox + x] = edge ? 0x0841 : shade;
      }
  }
  return Pixels(W, H, px);
}

// The light of a ring: a hollow frame, `thick` pixels wide, white outside and red inside, unlike any cell's own
// edge, so that the lit cell stands out as the light runs.
std::string LitFrame(int w, int h, int thick) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
      if (edge < thick) px[static_cast<size_t>(y) * w + x] = edge < thick / 3 ? 0xFFFF : 0xF800;
    }
  return Pixels(w, h, px);
}

// A lantern: a round red body with a yellow band, hanging from a cord; transparent around it.
std::string LanternStrip(uint16_t body) {
  const int w = 95, h = 204;
  std::vector<uint16_t> px(static_cast<size_t>(w) * h * 5, 0);
  for (int f = 0; f < 5; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint16_t c = 0;
        const int dx = x - 47, dy = y - 110;
        if (x >= 46 && x <= 48 && y < 50) c = 0x8410;  // the cord
        else if (dx * dx * 4 + dy * dy * 3 <= 60 * 60) c = (y / 12 + f) % 5 == 0 ? 0xFFE0 : body;
        px[static_cast<size_t>(f * h + y) * w + x] = c;
      }
  return Pixels(w, h * 5, px);
}

// A round light mask: light levels (64 leaves a pixel as it is, a lit pixel takes twice the level) that fall
// from `centre` in the middle to nothing at `radius`; 0 around it is no light.
std::string LightMask(int radius, int centre) {
  const int side = 2 * radius + 1;
  std::vector<uint16_t> px(static_cast<size_t>(side) * side, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int dx = x - radius, dy = y - radius, d2 = dx * dx + dy * dy;
      if (d2 < radius * radius) px[static_cast<size_t>(y) * side + x] = static_cast<uint16_t>(centre - centre * d2 / (radius * radius));
    }
  return testkit::Pic16EntryBytes(side, side, px);
}

TMapEventFileSpec LanternMap() {
  TMapEventFileSpec s;
  s.MapId = TVor_GuessLightHandler::kMap;
  return s;
}

// The eighteen prizes the test server lays on the treasure-box ring (testkit::TreasurePrizeCode): items of their own
// with a big picture (a 120 x 120 JPEG in "pic\add.mrg": a coloured field, a frame and the prize's name) and a
// bag icon, so that every cell of the ring shows what it holds.
void AddTreasurePrizes(SampleFolder& f) {
  static const char* const kNames[18] = {"金疮药", "大还丹", "银两袋", "金条", "铁剑", "钢刀", "皮甲", "铁盔", "玉佩",
                                         "戒指", "项链", "灵芝", "人参", "宝石", "秘籍", "坐骑", "银钥匙", "金钥匙"};
  static const std::u32string kWords[18] = {U"金疮药", U"大还丹", U"银两袋", U"金条", U"铁剑", U"钢刀", U"皮甲",
                                            U"铁盔", U"玉佩", U"戒指", U"项链", U"灵芝", U"人参", U"宝石",
                                            U"秘籍", U"坐骑", U"银钥匙", U"金钥匙"};
  for (int i = 0; i < 18; ++i) {
    const uint16_t code = testkit::TreasurePrizeCode(i);
    const auto have = std::find_if(f.items.begin(), f.items.end(), [&](const ItemRecord& r) { return r.Code == code; });
    const int hue = i * 37 % 180;
    const auto bigPicture = [&](const std::u32string& word) {
      SamplePicture big = FacePicture(120, 120, plat::Rgb565(60 + hue / 2, 40 + (i * 53) % 120, 120 - hue / 3));
      FrameFaceRect(big, 0, 0, 120, 120, plat::Rgb565(24, 24, 32), 3);  // a dark edge: the light is the bright one
      DrawFaceTextCentred(big, 60, 60, word, 0xFFFF, word.size() > 2 ? 2 : 3);
      return big;
    };
    char name[16];
    if (have != f.items.end()) {
      // An item another topic made (the wound salve): its big picture on the ring, when none is made yet.
      std::snprintf(name, sizeof name, "jg%05d", have->BigPicture);
      if (have->BigPicture != 0 && !f.Archive("pic/add.mrg").Has(name))
        f.Archive("pic/add.mrg").Add(name, FaceJpeg(bigPicture(FromGbk(have->Name))));
      continue;
    }
    ItemRecord r = SampleItem(code, 30, kNames[i], "宝盒里的奖品", 100);
    r.BigPicture = code;
    f.items.push_back(r);
    SamplePicture big = bigPicture(kWords[i]);
    std::snprintf(name, sizeof name, "jg%05d", code);
    f.Archive("pic/add.mrg").Add(name, FaceJpeg(big));
    std::snprintf(name, sizeof name, "bm%05d", code);
    SamplePicture icon = FacePicture(36, 36, big.pixels[static_cast<size_t>(60 * 120 + 5)]);
    FrameFaceRect(icon, 0, 0, 36, 36, 0xFFE0);
    DrawFaceTextCentred(icon, 18, 18, kWords[i].substr(0, 1), 0xFFFF);
    f.pictures["pic/add.mrg"][name] = icon;
  }
}

void AddLuckyContent(SampleFolder& f) {
  AddTreasurePrizes(f);
  testkit::MrgBuilder& menu = f.Archive("pic/menu.mrg");
  const auto add = [&](const std::string& name, const std::string& bytes) {
    if (!menu.Has(name) && !f.pictures["pic/menu.mrg"].count(name)) menu.Add(name, bytes);
  };
  // The ticket slot machine and its lever (five frames of 49 x 257).
  add("Laba01", FramedPanel(622, 450, 0x6180, 0xFD20, 0x2000));
  add("Laba01n", FramedPanel(622, 450, 0x0190, 0x07FF, 0x0008));
  add("Laba02", FrameStrip(49, 257, 5, false, 0x8410));
  add("Laba02n", FrameStrip(49, 257, 5, false, 0x4210));
  // The treasure boxes: backgrounds, the hollow overlay and lit frame, the button strips.
  add("m10_001", FramedPanel(720, 600, 0x3186, 0xC618, 0x0841));
  add("m10_017", FramedPanel(720, 600, 0x5000, 0xFD20, 0x0841));
  add("m10_002", FramedPanel(720, 600, 0, 0xFFE0, 0x8400));
  add("m10_015", LitFrame(120, 120, 9));
  for (int b = 3; b <= 14; ++b) {
    const std::string name = b < 10 ? "m10_00" + std::to_string(b) : "m10_0" + std::to_string(b);
    add(name, FrameStrip(108, 34, 2, false, static_cast<uint16_t>(0x2945 + 0x1082 * (b % 6))));
  }
  // The online slot game.
  add("trbox03", FramedPanel(313, 264, 0x4A49, 0xC618, 0x0841));
  add("trbox04", FramedPanel(24, 24, 0xF800, 0xFFE0, 0x7800));
  add("trbox05", FramedPanel(38, 38, 0, 0xFFE0, 0xFFE0));
  add("trbox06", FramedPanel(70, 30, 0x2104, 0x8410, 0x0841));
  add("trbox07", FrameStrip(70, 30, 2, false, 0x03E0));
  // The lanterns of map 2808 and the field they hang over.
  add("glt001", LanternStrip(0xF800));
  add("glt002", LanternStrip(0xF81F));
  // The light masks the lanterns, pets and lamps glow with: four sizes, each in two frames (the second a
  // little smaller and dimmer, so that the light flickers), in their archive's order.
  if (!f.archives.count("pic/mask.mrg")) {
    testkit::MrgBuilder& masks = f.Archive("pic/mask.mrg");
    masks.Sorted(false);
    for (int k = 0; k < 4; ++k) {
      masks.Add("light" + std::to_string(2 * k), LightMask(80 + 25 * k, 64));
      masks.Add("light" + std::to_string(2 * k + 1), LightMask(74 + 25 * k, 60));
    }
  }
  const std::string map = "map/" + std::to_string(TVor_GuessLightHandler::kMap);
  if (!f.shareFiles.count(map + ".map")) {
    f.shareFiles[map + ".map"] = testkit::SampleMap1000Ground();
    f.shareFiles[map + ".evt"] = WriteMapEventFile(LanternMap());
  }
}

const TSampleRegistration kLucky("lucky", AddLuckyContent);

}  // namespace sampledata_lucky
}  // namespace sampledata
