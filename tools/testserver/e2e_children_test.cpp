// The children over real TCP on the sample data (account "kid1", whose own child the server sends on entry):
// the child stands beside the own man with its name and walks after him when he walks; the right button on
// the child opens the children function menu, whose "技能列表" reaches the server as 0xA4 sub-code 13, whose
// "小孩状况" opens the child's status panel and whose "放置物品" stores a salve in the child; the server's list of
// the player's children opens the visit window; another player's busy child shows its state icon, which turns
// to the working icon when the server reports it at work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "e2e_play_look.h"
#include "e2e_npc_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_scroll_look.h"
#include "e2e_text_probe.h"
#include "e2e_warhq_look.h"
#include "platform/bytes.h"
#include "sampledata_children.h"
#include "sampledata_homestall.h"
#include "sampledata_stall.h"

namespace {

constexpr uint16_t kKidNameColour = 0xFFE0;
// The children scenario's layout: the own man enters the town at (504, 408) and the view opens centred on him.
constexpr int kKidManX = 400, kKidManY = 300;
constexpr uint16_t kKidSalveIcon = 0xF81F;  // the sample salve's icon colour

class E2eChildrenTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  // The sample data with the text probe's font.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // A child's foot point on the screen: its name (yellow; the own child's "小宝") is drawn from (x - 40, y - 90).
  bool ChildOnScreen(int& x, int& y, const char* name = "小宝") const {
    if (!e2e::ScreenText::Find(Frame(), name, kKidNameColour, x, y)) return false;
    x += 40;
    y += 90;
    return true;
  }
  void Enter() {
    ASSERT_TRUE(EnterGame("kid1"));
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return ChildOnScreen(x, y); }));
  }
};

TEST_F(E2eChildrenTest, TheOwnChildStandsBesideTheManWithItsNameAndFollowsHisWalk) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  int x = 0, y = 0;
  ASSERT_TRUE(ChildOnScreen(x, y));
  EXPECT_LE(std::abs(x - kKidManX), 120);
  EXPECT_LE(std::abs(y - kKidManY), 120);
  // Each child (the own son in blue-green, the neighbour's daughter in pink) shows in a child's size just under
  // its own name: its robe stands on the name's foot point, its head right below the name (a head and a small
  // gap between the name's bottom and the robe's top); a grown man's robe at this scale is 25 pixels wide and
  // 47 high, a child's smaller. (The town's light shades every colour, so the robes are known by their hue.)
  Ticks(20);  // the daughter's name too
  const auto boy = [](uint16_t p) { return (p >> 11) == 0 && (p & 31) >= 8 && ((p >> 5) & 63) >= 16; };
  const auto girl = [](uint16_t p) {
    const int r = p >> 11, g = ((p >> 5) & 63) / 2, b = p & 31;
    return r >= g + 3 && b >= g + 2;
  };
  for (const auto& [name, robe] : {std::pair<const char*, bool (*)(uint16_t)>{"小宝", boy},
                                   std::pair<const char*, bool (*)(uint16_t)>{"小花", girl}}) {
    int nx = 0, ny = 0;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), name, kKidNameColour, nx, ny)) << name;
    int left = 800, top = 600, right = -1, bottom = -1;
    for (int py = ny + 15; py < ny + 91; ++py)
      for (int px = nx; px < nx + 80; ++px)
        if (robe(FramePixel(px, py))) left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
    ASSERT_GE(right, 0) << name << "'s figure under its name";
    EXPECT_LE(std::abs((left + right + 1) / 2 - (nx + 40)), 3) << name << " under its name";
    EXPECT_GE(bottom, ny + 70) << name << " standing on its foot point";
    EXPECT_GT(top, ny + 15) << name << "'s robe below its name";
    EXPECT_LE(top - (ny + 15), 26) << name << "'s name just above its head";
    EXPECT_LT(right - left + 1, 24) << name << " narrower than a man";
    EXPECT_LT(bottom - top + 1, 44) << name << " shorter than a man";
  }
  // The player walks the man 4 cells to the left, to the town point (312, 408): the view follows him up to the
  // town's left edge, where he shows at (312, 300); the child's name shows beside him. (A walk to a place on
  // the ground: the point is open ground left of the man, no figure or item.)
  Click(kKidManX - 4 * 48, kKidManY);
  const int targetX = 312, targetY = 300;
  ASSERT_TRUE(RunUntil([&] {
    int cx = 0, cy = 0;
    return ChildOnScreen(cx, cy) && std::abs(cx - targetX) <= 100 && std::abs(cy - targetY) <= 100;
  }));
}

TEST_F(E2eChildrenTest, TheRightButtonOnTheChildOpensTheMenuWhoseSkillListGoesOut) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  int x = 0, y = 0;
  ASSERT_TRUE(ChildOnScreen(x, y));
  // The figure (three-quarter size of the sample's 20 x 50 robe) stands above its foot point.
  Click(x, y - 20, plat::MouseButton::Right);
  // The menu (280, 65) shows its body and the caption of command 7 in the second column.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(280 + 20, 65 + 200) == sampledata::kStallBuyerColour; }, 200));
  EXPECT_TRUE(AnyPixel(280 + 191, 65 + 93, 64, 16, 0x07FF));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("技能列表"));
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0xA4))
      if (m == std::string("\xA4\x0D", 2)) return true;
    return false;
  }));
  // The server's answer (sub-code 86) posts its notice; the menu is gone.
  EXPECT_TRUE(RunUntil([&] { return FramePixel(280 + 20, 65 + 200) != sampledata::kStallBuyerColour; }));
}

TEST_F(E2eChildrenTest, TheMenusFirstCommandOpensTheStatusPanelWithTheChildsName) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  int x = 0, y = 0;
  ASSERT_TRUE(ChildOnScreen(x, y));
  Click(x, y - 20, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(280 + 20, 65 + 200) == sampledata::kStallBuyerColour; }, 200));
  // "小孩状况": the menu gives way to the panel (240, 30) with its labels and the name.
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("小孩状况"));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(240 + 215, 30 + 136, 40, 16, 0xFFE0); }, 200));
  EXPECT_TRUE(AnyPixel(240 + 263, 30 + 136, 32, 16, 0xFFFF));
  EXPECT_EQ(FramePixel(240 + 30, 30 + 420), 0x4A49);  // the panel's body ("inf007")
  // The child's portrait on the panel: a face (of the portrait's skin), the child's name written under it.
  int fl = 0, ft = 0, fr = 0, fb = 0;
  ASSERT_TRUE(e2e::WorldColourBoxIn(Frame(), sampledata::kChildPortraitSkinColour, 0, 0, 800, 600, fl, ft, fr, fb))
      << "the child's face";
  int face = 0;
  for (int y = ft; y <= fb; ++y)
    for (int x = fl; x <= fr; ++x) face += FramePixel(x, y) == sampledata::kChildPortraitSkinColour;
  EXPECT_GT(face, 600) << "a face, not a speck";
  EXPECT_LT(fr - fl, 80) << "one face";
  int nx = 0, ny = 0;
  ASSERT_TRUE(e2e::ScreenText::FindInRows(Frame(), "小宝", 0xFFFF, fb, fb + 60, nx, ny)) << "the name under the face";
  EXPECT_LT(std::abs(nx + e2e::ScreenText::Width("小宝") / 2 - (fl + fr) / 2), 20) << "the name under the face";
  // The birthday the server gave, by the game calendar, and the parents' names.
  int bx = 0, by = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "Qarvel2年3月4日巳时6刻", bx, by); }, 50))
      << "the birthday";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "Ann", bx, by)) << "the mother's name";
  EXPECT_NE(FramePixel(280 + 20, 65 + 200), sampledata::kStallBuyerColour);
  // Its close button (found by its cross) closes it.
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the panel's close button";
  Click(x, y);
  EXPECT_TRUE(RunUntil([&] { return !AnyPixel(240 + 215, 30 + 136, 40, 16, 0xFFE0); }, 200));
}

TEST_F(E2eChildrenTest, TheServersVisitListShowsTheChildAndTheCloseButtonEndsTheVisit) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The labels (0x001F) and the child's name (0xFFFF) of the window at (180, 70).
  const auto labels = [&] { return AnyPixel(180 + 234, 70 + 60, 40, 16, 0x001F); };
  ASSERT_FALSE(labels());
  plat::ByteWriter w;
  w.U8(1).U16(7).U8(1).U8(1).U8(1).U8(0).U32(0);
  w.ShortString("小宝", 16).ShortString("Dad", 16).ShortString("Mum", 16).U8(8).U8(16);
  server_->Push(191, std::string(1, '\x43') + w.Take());
  ASSERT_TRUE(RunUntil(labels, 200));
  EXPECT_TRUE(AnyPixel(180 + 276, 70 + 60, 32, 16, 0xFFFF));
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the close button, by its cross";
  Click(x, y);
  EXPECT_TRUE(RunUntil([&] { return !labels(); }, 200));
}

// "放置物品" opens the storing page at (100, 50): a right click on a salve of the player's bag asks how many, one
// moves to the child's side and 确定 sends it as 0xA4 sub-code 8 with its 5-byte entry.
TEST_F(E2eChildrenTest, TheStoringPageSendsThePickedItemOnOk) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  constexpr uint16_t kSalve = 16013;
  ASSERT_TRUE(EchoBack());  // the server's salve is in the bag
  int x = 0, y = 0;
  ASSERT_TRUE(ChildOnScreen(x, y));
  Click(x, y - 20, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(280 + 20, 65 + 200) == sampledata::kStallBuyerColour; }, 200));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("放置物品"));
  const int left = 100, top = 50;
  // The page's body ("home15") below its grids.
  const auto shown = [&] { return FramePixel(left + 20, top + 400) == sampledata::kCabinetColour; };
  ASSERT_TRUE(RunUntil(shown, 200));
  // The bag's four tabs (物品一 .. 物品四, overlapping a little) with its grid under them: the tab whose grid
  // shows the salve's icon. The server's salve came last: the last cell showing the icon.
  e2e::PictureCaption::Box tab1;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "物品一", tab1); }, 20)) << "the bag's tabs";
  const std::u32string tabs[4] = {U"物品一", U"物品二", U"物品三", U"物品四"};
  int salveX = -1, salveY = -1;
  for (int tab = 0; tab < 4 && salveX < 0; ++tab) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), tabs[tab], tab1.x - 2, tab1.y - 4, 800, tab1.y + 20, box, true));
    Click(box.CentreX(), box.CentreY());
    MoveTo(left + 20, top + 400);  // off the grid
    Ticks(3);
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), kKidSalveIcon, 2)) {
      if (b.top < tab1.y + tab1.h - 2 || b.bottom > tab1.y + 220 || b.left < tab1.x - 20 || b.right > tab1.x + 260)
        continue;  // not in the grid under the tabs
      const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
      if (salveX < 0 || cy > salveY + 10 || (std::abs(cy - salveY) <= 10 && cx > salveX)) salveX = cx, salveY = cy;
    }
  }
  ASSERT_GE(salveX, 0) << "the salve in the page's bag grid";
  // Right of the bag's grid and of the child's each bar shows one whole face in its frame (27 wide, the bar's
  // width): its arrows on the groove its thumb runs in, down their middle (the page's bar frames lie whole over
  // the body's own bar faces).
  {
    e2e::NpcColourBox body;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kCabinetColour, body)) << "the page's body";
    const std::vector<e2e::ScrollBarFace> bars = e2e::ScrollBarFacesIn(Frame(), body.left, tab1.y, body.right, body.bottom, 27);
    ASSERT_EQ(bars.size(), 2u) << "the bag's and the child's bars with their arrows and grooves";
    for (const e2e::ScrollBarFace& bar : bars)
      EXPECT_TRUE(e2e::GrooveUnderArrows(Frame(), bar)) << "the groove under the arrows of the bar at x " << bar.Column();
  }
  Click(salveX, salveY, plat::MouseButton::Right);
  Ticks(3);
  // Two salves lie in the bag (the sample character's and the server's): the count is asked; one is stored.
  Type("1");
  Key(plat::Key::Return);
  Ticks(3);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
  const std::string want = std::string("\xA4\x08", 2) + plat::ByteWriter().U16(kSalve).U16(1).U8(100).Take();
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0xA4))
      if (m == want) return true;
    return false;
  })) << testing::PrintToString(Seen(0xA4));
  // The panel is gone.
  EXPECT_TRUE(RunUntil([&] { return !shown(); }, 200));
}

// The server shows another player's child in state 1 (busy) beside the own man: the busy icon floats 32 x 32
// at (x - 16, y - 120) over its foot; sub-code 76 puts it to work (state 4) and the working icon replaces it.
TEST_F(E2eChildrenTest, AnotherPlayersBusyChildShowsItsStateIconAndTheWorkingIconAfterwards) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  constexpr uint32_t kChild = 2002 + 30000000;  // the server gives children ids from 30,000,000 on
  const auto entry = [&](uint8_t state) {
    plat::ByteWriter w;
    w.U32(kChild).U8(2).U8(0x80).U16(0).U16(0).U16(0).ShortString("Mei", 16);
    w.U8(state).U16(0).U8(0).U16(504 + 120).U16(408).U16(0);  // 120 px right of the own man's entry point
    return w.Take();
  };
  server_->Push(191, std::string(1, '\x52') + plat::ByteWriter().U16(1).Take() + entry(1));
  int x = 0, y = 0;
  const auto icon = [&](uint16_t colour) { return ChildOnScreen(x, y, "Mei") && AnyPixel(x - 16, y - 120, 32, 32, colour); };
  ASSERT_TRUE(RunUntil([&] { return icon(sampledata::kChildBusyIconColour); }, 200));
  EXPECT_FALSE(AnyPixel(x - 16, y - 120 - 40, 32, 32, sampledata::kChildBusyIconColour));
  server_->Push(191, std::string(1, '\x4C') + plat::ByteWriter().U32(kChild).U8(4).Take());
  ASSERT_TRUE(RunUntil([&] { return icon(sampledata::kChildWorkIconColour); }, 200));
  EXPECT_FALSE(icon(sampledata::kChildBusyIconColour));
  // Back to plain (state 0): no icon.
  server_->Push(191, std::string(1, '\x4C') + plat::ByteWriter().U32(kChild).U8(0).Take());
  EXPECT_TRUE(RunUntil([&] { return ChildOnScreen(x, y, "Mei") && !icon(sampledata::kChildWorkIconColour); }, 200));
}

}  // namespace
