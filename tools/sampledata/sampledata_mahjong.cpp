// Sample pictures of the mahjong table ("pic\VorGame4.mrg"): the table "mjtable" (538 x 600, green cloth, a dark
// frame), the claim buttons "tin"/"tinBG", "hu", "gang"/"gangBG", "pen", "eat", "fang"/"fangGB" and the leave and
// next-hand buttons "mjleave"/"mjleaveBG", "mjstart"/"mjstartBG" (two 50 x 30 cells: enabled, disabled), the tile faces
// "1won".."4zei" and "1wha".."4wha" (one cell per rank: 21 x 32 for views 1 and 3, 28 x 24 for views 2 and 4; a white
// face with the tile's characters), the banners "eat2", "pen2", "gang2"/"gang2BG", "tin2"/"tin2BG", "hu2", the
// portraits "male1".."male4", "female1".."female5" (two 26 x 26 cells), the backs and frames "1mj".."9mj", the hover
// frame "mjkuang", the result panel "mjform2", the dice box "kuangdice", the dice button "mjdice"/"mjdiceGB" (two 58 x
// 28 cells), the dice "dice" (six 27 x 29 cells, each with its pips) and the dealer markers "LiPai01", "LiPai02" (the
// turn arrows "QKOarr", "QKBarr", four 50 x 50 cells, are the quick-blade duel's). The portrait's information box
// "add012" goes into the window pictures ("pic\menu.mrg").
#include <cstdint>
#include <string>
#include <vector>

#include "sample_faces.h"
#include "sampledata.h"
#include "testsupport/table_writer.h"

namespace sampledata {
namespace sampledata_mahjong {

struct MjSampleCell {
  int left, top, right, bottom;
  uint16_t colour;
};

std::string MjSheet(int w, int h, const std::vector<MjSampleCell>& cells) {
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indices(static_cast<size_t>(w) * h, 0);
  for (const MjSampleCell& c : cells) {
    if (palette.size() < 255) palette.push_back(c.colour);
    const auto index = static_cast<uint8_t>(palette.size() - 1);
    for (int y = c.top; y < c.bottom && y < h; ++y)
      for (int x = c.left; x < c.right && x < w; ++x) indices[static_cast<size_t>(y) * w + x] = index;
  }
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// Cells side by side, each a frame and a face.
std::string MjCells(int cw, int ch, int n, uint16_t frame, const std::vector<uint16_t>& faces) {
  std::vector<MjSampleCell> cells;
  for (int i = 0; i < n; ++i) {
    cells.push_back({i * cw, 0, i * cw + cw, ch, frame});
    cells.push_back({i * cw + 2, 2, i * cw + cw - 2, ch - 2, faces[static_cast<size_t>(i) % faces.size()]});
  }
  return MjSheet(cw * n, ch, cells);
}

// A tile sheet: per rank a white face in a grey edge with its characters. Upright tiles (views 1 and 3,
// 21 x 32) show the rank over the suit's character (一 over 萬), side tiles (views 2 and 4, 28 x 24) the rank
// as a digit beside it; winds, dragons and flowers show their one character. Ink by suit: characters red,
// bamboo green, dots blue, winds dark blue, the dragons red, green and blue, flowers purple.
std::string MjTiles(int cw, int ch, int suit) {
  static const std::u32string kRankWords = U"一二三四五六七八九";
  static const std::u32string kSuitWords[3] = {U"萬", U"条", U"筒"};
  static const std::u32string kHonours = U"东南西北中发白";
  static const std::u32string kFlowers = U"春夏秋冬梅兰竹菊";
  static constexpr uint16_t kSuitInk[3] = {0xC000, 0x0400, 0x0018};
  static constexpr uint16_t kHonourInk[7] = {0x0010, 0x0010, 0x0010, 0x0010, 0xC000, 0x0400, 0x0018};
  static constexpr int kRanks[5] = {9, 9, 9, 7, 8};
  const bool upright = cw < ch;
  SamplePicture p = FacePicture(cw * kRanks[suit], ch);
  for (int r = 0; r < kRanks[suit]; ++r) {
    const int x = r * cw;
    FillFaceRect(p, x, 0, x + cw, ch, 0x8410);
    FillFaceRect(p, x + 1, 1, x + cw - 1, ch - 1, 0xFFFF);
    if (suit < 3) {
      const uint16_t ink = kSuitInk[suit];
      if (upright) {
        DrawFaceText(p, x + (cw - 16) / 2, 0, kRankWords.substr(static_cast<size_t>(r), 1), 0x0841);
        DrawFaceText(p, x + (cw - 16) / 2, ch - 17, kSuitWords[suit], ink);
      } else {
        DrawFaceText(p, x + 2, (ch - 16) / 2, std::u32string(1, static_cast<char32_t>(U'1' + r)), 0x0841);
        DrawFaceText(p, x + 10, (ch - 16) / 2, kSuitWords[suit], ink);
      }
    } else {
      const std::u32string word = (suit == 3 ? kHonours : kFlowers).substr(static_cast<size_t>(r), 1);
      DrawFaceTextCentred(p, x + cw / 2, ch / 2, word, suit == 3 ? kHonourInk[r] : 0x8010);
    }
  }
  return PalettedFaceEntry(p);
}

void AddMahjongContent(SampleFolder& f) {
  testkit::MrgBuilder& vor = f.Archive("pic/VorGame4.mrg");
  vor.Add("mjtable", MjSheet(538, 600, {{0, 0, 538, 600, 0x2104}, {8, 8, 530, 440, 0x0320}}));
  const struct {
    const char* names[2];
    uint16_t face;
  } buttons[] = {{{"tin", "tinBG"}, 0x8400}, {{"hu", nullptr}, 0xF800}, {{"gang", "gangBG"}, 0x8010},
                 {{"pen", nullptr}, 0x0410}, {{"eat", nullptr}, 0x0400}, {{"fang", "fangGB"}, 0x4208},
                 {{"mjleave", "mjleaveBG"}, 0x0010}, {{"mjstart", "mjstartBG"}, 0x03E0}};
  for (const auto& b : buttons)
    for (const char* name : b.names)
      if (name) vor.Add(name, MjCells(50, 30, 2, 0xFFFF, {b.face, 0x4208}));
  static constexpr const char* kSuits[5] = {"won", "sol", "ton", "zei", "wha"};
  for (int v = 1; v <= 4; ++v)
    for (int s = 0; s < 5; ++s) {
      const bool upright = v == 1 || v == 3;
      vor.Add(std::to_string(v) + kSuits[s], MjTiles(upright ? 21 : 28, upright ? 32 : 24, s));
    }
  const struct {
    const char* names[2];
    uint16_t colour;
  } banners[] = {{{"eat2", nullptr}, 0x0400}, {{"pen2", nullptr}, 0x0410}, {{"gang2", "gang2BG"}, 0x8010},
                 {{"tin2", "tin2BG"}, 0x8400}, {{"hu2", nullptr}, 0xF800}};
  for (const auto& b : banners)
    for (const char* name : b.names)
      if (name) vor.Add(name, MjSheet(80, 50, {{0, 0, 80, 50, 0xFFE0}, {4, 4, 76, 46, b.colour}}));
  for (int i = 1; i <= 9; ++i) {
    const std::string name = i <= 4 ? "male" + std::to_string(i) : "female" + std::to_string(i - 4);
    const uint16_t face = static_cast<uint16_t>(i <= 4 ? 0x841F + i * 0x40 : 0xF810 + i * 0x40);
    vor.Add(name, MjCells(26, 26, 2, 0xFFFF, {face, static_cast<uint16_t>(face ^ 0x0841)}));
  }
  vor.Add("1mj", MjSheet(21, 16, {{0, 0, 21, 16, 0x6B4D}}));
  vor.Add("2mj", MjSheet(12, 24, {{0, 0, 12, 24, 0x8410}, {1, 1, 11, 23, 0x2A8A}}));
  vor.Add("3mj", MjSheet(21, 32, {{0, 0, 21, 32, 0x8410}, {1, 1, 20, 31, 0x2A8A}}));
  vor.Add("4mj", MjSheet(12, 24, {{0, 0, 12, 24, 0x8410}, {1, 1, 11, 23, 0x2A8A}}));
  vor.Add("5mj", MjSheet(16, 16, {{0, 0, 16, 16, 0x6B4D}}));
  vor.Add("6mj", MjSheet(16, 16, {{0, 0, 16, 16, 0x6B4D}}));
  vor.Add("7mj", MjSheet(28, 24, {{0, 0, 28, 24, 0x8410}, {1, 1, 27, 23, 0x2A8A}}));
  vor.Add("8mj", MjSheet(26, 26, {{0, 0, 26, 2, 0xFFE0}, {0, 24, 26, 26, 0xFFE0}, {0, 0, 2, 26, 0xFFE0}, {24, 0, 26, 26, 0xFFE0}}));
  vor.Add("9mj", MjSheet(21, 32, {{0, 0, 21, 2, 0xFFE0}, {0, 30, 21, 32, 0xFFE0}, {0, 0, 2, 32, 0xFFE0}, {19, 0, 21, 32, 0xFFE0}}));
  vor.Add("mjkuang", MjSheet(50, 30, {{0, 0, 50, 2, 0xFFE0}, {0, 28, 50, 30, 0xFFE0}, {0, 0, 2, 30, 0xFFE0}, {48, 0, 50, 30, 0xFFE0}}));
  vor.Add("mjform2", MjSheet(140, 200, {{0, 0, 140, 200, 0x18C3}, {2, 14, 138, 198, 0x3186}}));
  vor.Add("kuangdice", MjSheet(200, 170, {{0, 0, 200, 170, 0x7BEF}, {4, 4, 196, 166, 0x2945}}));
  vor.Add("mjdice", MjCells(58, 28, 2, 0xFFFF, {0xFD20, 0x4208}));
  vor.Add("mjdiceGB", MjCells(58, 28, 2, 0xFFFF, {0xFD20, 0x4208}));
  SamplePicture dice = FacePicture(162, 29);
  for (int n = 1; n <= 6; ++n) DrawDieFace(dice, (n - 1) * 27, 1, 27, n);
  vor.Add("dice", PalettedFaceEntry(dice));
  vor.Add("LiPai01", MjSheet(24, 24, {{0, 0, 24, 24, 0xF800}, {4, 4, 20, 20, 0xFFE0}}));
  vor.Add("LiPai02", MjSheet(24, 24, {{0, 0, 24, 24, 0xF800}, {4, 4, 20, 20, 0xFFE0}}));
  std::vector<uint16_t> box(200 * 180, 0x2104);
  for (int x = 0; x < 200; ++x) box[static_cast<size_t>(x)] = box[static_cast<size_t>(179 * 200 + x)] = 0x8410;
  f.Archive("pic/menu.mrg").Add("add012", testkit::PlainPicEntryBytes(200, 180, box));
}

const TSampleRegistration kMahjong("mahjong", AddMahjongContent);

}  // namespace sampledata_mahjong
}  // namespace sampledata
