// The pet over real TCP on the sample data: the account "pet1" enters the town with a pet (kind 52003, a
// magenta figure) and foods; the pet is drawn at the own man and walks after him when he walks; the command
// bar's pet command (Q宝状态) asks for the status and opens the status window, whose food cell (the food's
// icon) feeds on a right click and whose 加点 opens the allocation, whose plus beside 学习力 and 确定 send the
// raised attributes. Every control is found by what it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>

#include "e2e_caption_probe.h"
#include "e2e_contrast_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_faced_picture.h"
#include "e2e_notice_look.h"
#include "e2e_stall_look.h"
#include "sampledata_companions.h"
#include "sampledata_trade.h"

namespace {

constexpr uint16_t kPetFirstFoodIcon = 0xC300;  // the sample food 54001's icon
constexpr uint16_t kPetSwordIcon = 0xF800;      // the sample sword's icon

class E2ePetTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  // The text probe's font: the windows' texts are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The pet command on the command bar's second page, by the second line of its icon and its hint; the status
  // window shows.
  void OpenPetStatus() {
    ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"战斗", U"状态", "Q宝状态", true));
    ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "加点", petButton_); })) << "the status window";
  }
  // The middle of the first patch of the colour (left to right) inside the box; false when none shows.
  bool PetIconOf(uint16_t colour, const e2e::NpcColourBox& in, int& x, int& y) const {
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), colour, 2))
      if (b.left >= in.left && b.right <= in.right && b.top >= in.top && b.bottom <= in.bottom) {
        x = (b.left + b.right) / 2;
        y = (b.top + b.bottom) / 2;
        return true;
      }
    return false;
  }
  // The middle of the first cell that shows an item along the row y, from x on: the first point off the
  // window's ground colour, half an icon further in.
  bool PetFirstItemAlong(int x, int y, uint16_t ground, int& ix) const {
    for (int px = std::max(x, 0); px < 780; ++px)
      if (FramePixel(px, y) != ground) {
        ix = px + 18;
        return true;
      }
    return false;
  }
  // Clicks the middle of a text the pet windows write plain in the colour, once it shows; the pointer first
  // moved off the windows.
  void PetClickPlain(const std::string& text, uint16_t colour) {
    MoveTo(790, 440);
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::PlainTextIn(Frame(), text, colour, 0, 0, 800, 600, x, y); }, 20)) << text;
    Click(x + 8 * static_cast<int>(text.size()) / 2, y + 7);
  }
  e2e::PictureCaption::Box petButton_;
  // The first pixel of the colour inside the rectangle (clipped to the screen), row by row.
  bool FindColour(uint16_t colour, int left, int top, int right, int bottom, int& x, int& y) const {
    for (int py = std::max(top, 0); py < std::min(bottom, 600); ++py)
      for (int px = std::max(left, 0); px < std::min(right, 800); ++px)
        if (FramePixel(px, py) == colour) {
          x = px;
          y = py;
          return true;
        }
    return false;
  }
  // The own man's foot point on the screen: the entry puts him at (504, 408) of the 1920 x 1440 town map,
  // whose view keeps him in the screen's middle while he walks there.
  static void OwnScreenPoint(int& x, int& y) {
    constexpr e2e::LookView view{504, 408, 1920, 1440};
    x = view.Sx(504);
    y = view.Sy(408);
  }
  bool PetBesideOwnMan(int& x, int& y) const {
    int mx = 0, my = 0;
    OwnScreenPoint(mx, my);
    return FindColour(sampledata::kDemoPetColour, mx - 90, my - 110, mx + 90, my + 40, x, y);
  }
};

TEST_F(E2ePetTest, PetFollowsTheManAndItsCommandOpensTheStatusWindow) {
  ASSERT_TRUE(EnterGame("pet1"));
  int x = 0, y = 0;
  // Noon: the light map leaves the colours as they are.
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));
  ASSERT_TRUE(RunUntil([&] { return PetBesideOwnMan(x, y); })) << "the pet stands at the own man";
  {
    // It stands beside him, not at his feet: with the pointer on the man no name and needs of the pet show on
    // him; on the pet they stand over it.
    int mx = 0, my = 0;
    OwnScreenPoint(mx, my);
    int left = 800, right = -1, top = 600, bottom = -1;
    for (int py = std::max(0, my - 110); py < std::min(600, my + 40); ++py)
      for (int px = std::max(0, mx - 90); px < std::min(800, mx + 90); ++px)
        if (FramePixel(px, py) == sampledata::kDemoPetColour)
          left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
    const int petX = (left + right) / 2;
    EXPECT_GE(std::abs(petX - mx), 10) << "the pet beside the man";
    // The pointer on the man's body, on his side away from the pet.
    MoveTo(petX < mx ? mx + 8 : mx - 8, my - 24);
    Ticks(10);
    int px = 0, py = 0;
    EXPECT_FALSE(e2e::OutlinedTextIn(Frame(), "饱食度70", 0xFFE0, 0, 0, 800, 600, px, py)) << "the pet's needs on the man";
    MoveTo(petX + (petX < mx ? -4 : 4), (top + bottom) / 2);
    ASSERT_TRUE(RunUntil([&] { return e2e::OutlinedTextIn(Frame(), "饱食度70", 0xFFE0, 0, 0, 800, 600, px, py); }, 20))
        << "the pet's needs over it";
    EXPECT_LT(py, top) << "above the pet";
    EXPECT_TRUE(px >= left - 16 && px < right) << "over the pet: from " << px << ", the pet " << left << ".." << right;
    MoveTo(790, 440);
  }

  // The man walks to open ground about 150 pixels to his right; the pet walks after him and stands beside him
  // again.
  int mx = 0, my = 0, gx = 0, gy = 0;
  OwnScreenPoint(mx, my);
  ASSERT_TRUE(e2e::PlayOpenGround(Frame(), mx + 150, my, gx, gy)) << "open ground right of the man";
  const size_t walks = Seen(6).size();
  Click(gx, gy);
  ASSERT_TRUE(RunUntil([&] { return Seen(6).size() > walks; })) << "the man walks: his walk goes to the server";
  Wait(150);
  ASSERT_TRUE(RunUntil([&] { return PetBesideOwnMan(x, y); })) << "the pet walked after the man";

  // The pet command asks for the status and opens the window.
  ASSERT_NO_FATAL_FAILURE(OpenPetStatus());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x19", 2)); }));

  // The first four values may be black (above 100), red (low), yellow or white: tameness's white 60, right of
  // its label, lies on a ground that shows each of them.
  {
    MoveTo(790, 440);
    int lx = 0, ly = 0, vx = 0, vy = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::PlainTextIn(Frame(), "驯服度", 0xFFE0, 0, 0, 800, 600, lx, ly); }, 20))
        << "tameness's label";
    ASSERT_TRUE(e2e::PlainTextIn(Frame(), "60", 0xFFFF, lx + 54, ly - 1, lx + 120, ly + 2, vx, vy)) << "its value";
    bool found = false;
    const uint16_t ground = e2e::LookGroundUnder(Frame(), 0xFFFF, vx - 1, vy - 1, vx + 20, vy + 15, &found);
    ASSERT_TRUE(found);
    for (const auto& [colour, least] : {std::pair{uint16_t{0x0000}, 2.2}, std::pair{uint16_t{0xF800}, 2.2},
                                        std::pair{uint16_t{0xFFE0}, 3.0}, std::pair{uint16_t{0xFFFF}, 3.0}})
      EXPECT_GE(e2e::LookContrast(colour, ground), least)
          << "colour 0x" << std::hex << colour << " on the value's ground 0x" << ground;
  }

  // A right click on the first food's icon feeds it (54001 suits every pet).
  ASSERT_TRUE(PetIconOf(kPetFirstFoodIcon, {0, 0, 800, 600}, x, y)) << "the first food's icon";
  Click(x, y, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x0D\xF1\xD2", 4)); })) << "the feeding";

  // 加点 opens the allocation: learning raised twice by the plus of its row, then 确定. Each of the four rows
  // shows its label (drawn plain in the dark ink) and a plus right of it:
  // the plus on the row of 学习力.
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("加点"));
  std::vector<std::pair<int, int>> plus;
  ASSERT_TRUE(RunUntil([&] { return (plus = e2e::PlusIconsIn(Frame(), 0, 0, 800, 600)).size() == 4; }, 20))
      << "the allocation's four plus buttons";
  int lx = 0, ly = 0;
  ASSERT_TRUE(e2e::PlainTextIn(Frame(), "学习力", 0x0841, 0, 0, 800, 600, lx, ly)) << "learning's label";
  const auto learning = std::find_if(plus.begin(), plus.end(), [&](const std::pair<int, int>& p) {
    return p.first > lx && p.second >= ly && p.second < ly + 15;
  });
  ASSERT_NE(learning, plus.end()) << "the plus on learning's row";
  // Its values (blue) stand out of the window's paper (a brightness step of at least 100 of 255), read left of
  // the label.
  {
    const auto brightness = [](uint16_t p) {
      const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
      return (299 * r + 587 * g + 114 * b) / 1000;
    };
    int bx = 0, by = 0;
    ASSERT_TRUE(FindColour(0x001F, lx, ly, learning->first, ly + 15, bx, by)) << "learning's value in blue";
    EXPECT_GE(std::abs(brightness(FramePixel(lx - 4, ly + 7)) - brightness(0x001F)), 100) << "the value on its paper";
  }
  // The points left (blue) stand clear right of their caption 成长点数, whose glyphs take 64 pixels.
  {
    int gx = 0, gy = 0;
    ASSERT_TRUE(e2e::PlainTextIn(Frame(), "成长点数", 0x0841, 0, 0, 800, 600, gx, gy)) << "the points' caption";
    int first = 800;
    for (int y = gy; y < gy + 15; ++y)
      for (int x = gx; x < std::min(gx + 120, 800); ++x)
        if (FramePixel(x, y) == 0x001F) first = std::min(first, x);
    EXPECT_LT(first, gx + 120) << "the points left";
    EXPECT_GT(first, gx + 72) << "the points clear of their caption";
  }
  for (int i = 0; i < 2; ++i) {
    Click(learning->first, learning->second);
    Ticks(15);  // a pressed button takes the next press after 250 ms
  }
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x12\x01\x02", 4)); })) << "the allocation";
}

// "petlife1": the status window's 技能 opens the skill table; its selling row (贩卖物品) opens the life-skill
// window on the selling errand, where a click on the pet's sword moves it to the right grid and 确定 sends the
// errand with it.
TEST_F(E2ePetTest, SkillTablePickOpensTheLifeSkillWindowWhichSendsTheErrand) {
  ASSERT_TRUE(EnterGame("petlife1"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));
  ASSERT_NO_FATAL_FAILURE(OpenPetStatus());
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("技能"));
  // The table's heading over the levels and experience reads whole on one line, plain: the small writing
  // outlined runs its strokes together and outgrows its place.
  int hx = 0, hy = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::PlainTextIn(Frame(), "等级/熟练度", 0x001F, 0, 0, 800, 600, hx, hy); }, 20))
      << "the table's heading";
  // Each row's caption reads whole left of its skill's name, and the rows' numbers stand right-aligned: each
  // row's last number (its experience, 1500 for selling and 0 for the others) ends at one column.
  {
    MoveTo(790, 440);
    Ticks(2);
    std::vector<int> ends;
    for (const char* row : {"贩卖物品", "购买物品", "寄放物品", "修复物品"}) {
      int rx = 0, ry = 0;
      ASSERT_TRUE(e2e::PlainTextIn(Frame(), row, 0x001F, 0, 0, 800, 600, rx, ry)) << row;
      int lx = 0, ly = 0;
      EXPECT_TRUE(e2e::PlainTextIn(Frame(), "生活技能:", 0x001F, 0, ry - 1, rx, ry + 2, lx, ly))
          << row << "'s caption whole before it";
      int end = -1;
      for (int y = ry; y < std::min(ry + 16, 600); ++y)
        for (int x = rx; x < std::min(rx + 200, 800); ++x)
          if (FramePixel(x, y) == 0x001F) end = std::max(end, x);
      ends.push_back(end);
    }
    for (size_t i = 1; i < ends.size(); ++i) EXPECT_EQ(ends[i], ends[0]) << "row " << i << "'s experience";
  }
  ASSERT_NO_FATAL_FAILURE(PetClickPlain("贩卖物品", 0x001F));  // the selling row, in blue
  ASSERT_TRUE(RunUntil([&] { return FramePixel(130 + 20, 10 + 30) == sampledata::kPetLifeSkillColour; }))
      << "the life-skill window";
  // The caption names the pet and its errand on one line, clear above the send button.
  {
    int cx = 0, cy = 0;
    ASSERT_TRUE(e2e::PlainTextIn(Frame(), "小宝 去城内贩卖物品", 0x001F, 0, 0, 800, 600, cx, cy)) << "the caption";
    // It stands out of the window's ground under it (a brightness step of at least 100 of 255): the points
    // just above and below the line.
    const auto brightness = [](uint16_t p) {
      const int r = (p >> 11) << 3, g = ((p >> 5) & 63) << 2, b = (p & 31) << 3;
      return (299 * r + 587 * g + 114 * b) / 1000;
    };
    for (const auto& [gx, gy] : {std::pair{cx, cy - 3}, std::pair{cx + 40, cy - 3}, std::pair{cx + 80, cy + 18}})
      EXPECT_GE(std::abs(brightness(FramePixel(gx, gy)) - brightness(0x001F)), 100) << "the ground at " << gx << "," << gy;
    e2e::PictureCaption::Box send;
    ASSERT_TRUE(e2e::PlayCaptionShown(Frame(), "确定", send)) << "the send button";
    EXPECT_LE(cy + 16, send.y) << "the caption above the send button";
  }
  // The money the errand brings (blue) reads on the window, and so does the pink caption of the pet's goods.
  {
    int mx = 0, my = 0, gx = 0, gy = 0;
    ASSERT_TRUE(e2e::PlainTextIn(Frame(), "所得:0", 0x001F, 0, 0, 800, 600, mx, my)) << "the money got";
    ASSERT_TRUE(e2e::PlainTextIn(Frame(), "宠物装备:", 0xF81F, 0, 0, 800, 600, gx, gy)) << "the goods' caption";
    for (const auto& [x, y, colour, least] : {std::tuple{mx, my, uint16_t{0x001F}, 4.5}, std::tuple{gx, gy, uint16_t{0xF81F}, 3.0}}) {
      bool found = false;
      const uint16_t ground = e2e::LookGroundUnder(Frame(), colour, x - 1, y - 1, x + 40, y + 16, &found);
      ASSERT_TRUE(found);
      EXPECT_GE(e2e::LookContrast(colour, ground), least) << "0x" << std::hex << colour << " on 0x" << ground;
    }
  }
  e2e::NpcColourBox window;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kPetLifeSkillColour, window));
  // The mode's title names the errand, selling (卖); the next-mode arrow turns it to depositing (寄) and the
  // previous-mode arrow back.
  {
    const auto titleShows = [&](const std::u32string& word) {
      e2e::PictureCaption::Box box;
      return e2e::PictureCaption::FindInRect(Frame(), word, window.left, window.top, window.right, window.bottom, box);
    };
    const auto press = [&](const std::u32string& arrow) {
      MoveTo(790, 440);
      Ticks(2);
      e2e::PictureCaption::Box box;
      ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), arrow, window.left, window.top, window.right, window.bottom, box))
          << "the arrow";
      Click(box.CentreX(), box.CentreY());
    };
    EXPECT_TRUE(titleShows(U"卖")) << "the selling errand's title";
    ASSERT_NO_FATAL_FAILURE(press(U"▶"));
    EXPECT_TRUE(RunUntil([&] { return titleShows(U"寄"); }, 20)) << "the depositing errand's title";
    ASSERT_NO_FATAL_FAILURE(press(U"◀"));
    ASSERT_TRUE(RunUntil([&] { return titleShows(U"卖"); }, 20)) << "back on selling";
    MoveTo(790, 440);
  }
  // The sword's icon in the window, clicked into the chosen grid right of it.
  int x = 0, y = 0;
  ASSERT_TRUE(PetIconOf(kPetSwordIcon, window, x, y)) << "the sword in the pet's grid";
  const int swordX = x;
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return PetIconOf(kPetSwordIcon, window, x, y) && x > swordX + 100; }))
      << "the sword's icon on the right";
  // What the errand brings (所得) counts the chosen goods' sale: no longer 0 with the sword chosen.
  {
    MoveTo(790, 440);
    Ticks(2);
    int gx = 0, gy = 0;
    EXPECT_TRUE(e2e::PlainTextIn(Frame(), "所得:", 0x001F, 0, 0, 800, 600, gx, gy)) << "the money got";
    EXPECT_FALSE(e2e::PlainTextIn(Frame(), "所得:0", 0x001F, 0, 0, 800, 600, gx, gy)) << "the sword's sale counted";
  }
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));  // send
  ASSERT_TRUE(RunUntil([&] {
    return ServerSaw(std::string("\x97\x1E\x01", 3) + std::string("\xF9\x2A\x01\x00\x64", 5));
  })) << "the selling errand with the sword";
  ASSERT_TRUE(RunUntil([&] { return FramePixel(130 + 20, 10 + 30) != sampledata::kPetLifeSkillColour; })) << "closed";
}

// The status window's 寄存 opens the pet bank; the first two items of the bag's third tab (物品三) go into the
// pet and 确定 sends them as one put list, which the server accepts.
TEST_F(E2ePetTest, PetBankPutsTwoItemsIntoThePetOnConfirm) {
  ASSERT_TRUE(EnterGame("pet1"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));
  ASSERT_NO_FATAL_FAILURE(OpenPetStatus());
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("寄存"));  // the bank
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 20, 30 + 30) == sampledata::kTradeBodyColour; })) << "the bank";
  // Its hint line at the bottom reads on one line, and the pet's load stands after it, clear of its end.
  const std::string hint = "请点选左键将装备,及金额 存放于宠物身上";
  int hx = 0, hy = 0, lx = 0, ly = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), hint, 0xFFE0, hx, hy); }, 20)) << "the hint";
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "宠物负重：", 0xFD55, lx, ly)) << "the pet's load";
  EXPECT_EQ(ly, hy) << "on the hint's line";
  EXPECT_GE(lx, hx + e2e::ScreenText::Width(hint)) << "the load right of the hint";
  // The bag's tabs overlap a little: the third one's word is read where it shows.
  e2e::PictureCaption::Box tab1, tab3;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "物品一", tab1); }, 20)) << "the bag's tabs";
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"物品三", tab1.x, tab1.y - 4, 800, tab1.y + 20, tab3, true));
  Click(tab3.CentreX(), tab3.CentreY());
  Ticks(3);
  // The bag's cells lie under the tabs; an item taken into the pet leaves its cell empty, so the first cell
  // showing an item along the cells' middle row is the next item each time.
  const int row = tab1.y + tab1.h + 20;
  for (int i = 0; i < 2; ++i) {
    int x = 0;
    MoveTo(790, 440);  // the pointer off the cells
    Ticks(1);
    ASSERT_TRUE(PetFirstItemAlong(tab1.x - 10, row, sampledata::kTradeBodyColour, x)) << "item " << i;
    Click(x, row);
    Ticks(3);
  }
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
  // The first two entries of the sample bag's third list, one 5-byte entry each.
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& m : server_->Seen())
      if (m.size() == 12 && m.compare(0, 2, "\x97\x1C") == 0) return true;
    return false;
  })) << "the put list";
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 20, 30 + 30) != sampledata::kTradeBodyColour; })) << "closed";
}

}  // namespace
