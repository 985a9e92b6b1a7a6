// The contest windows over real TCP on the sample data: the prize offer opens the prize choice, whose OK sends
// the three ordered codes and brings the champion prize box, whose rows take prizes out; a row of the champion
// sign-up window joins that team; the team roster opens the hero role choice, whose row click sends the role
// and whose button brings the registration result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "platform/bytes.h"
#include "sampledata_champion.h"
#include "sampledata.h"

namespace {

class E2eChampionTest : public e2e::SampleGameTest {
 protected:
  // The role choice (100, 60; 599 x 422) left of its role list.
  bool RoleChoiceShown() const { return FramePixel(100 + 30, 60 + 300) == Rgb(80, 60, 40); }
  // The registration result (300, 200; 196 x 144) below its texts.
  bool RegistrationShown() const { return FramePixel(300 + 180, 200 + 130) == sampledata::kMessageBoxColour; }
};

// champ1 as ACCOUNTS.md plays it, finding what it clicks by what the screen shows: the prize choice shows the
// place's prizes by their icons, three of them in the ordered boxes; a prize of the pool dragged onto the second
// ordered box takes its place, and the 领取 button sends the three codes in that order and brings the prize box,
// which holds what was ordered (the first preference twice); a prize's row there asks the quantity, and the box
// counts down what is taken out until it closes empty; a row of the sign-up list joins that team.
class E2eChampionReadTest : public E2eChampionTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  bool IconShown(int k) const { return AnyPixel(0, 0, 800, 600, sampledata::ChampionPrizeIconColour(k)); }
  // The middle of a prize's icon, by its colour; false when it does not show.
  bool IconCentre(int k, int& cx, int& cy) const {
    const uint16_t colour = sampledata::ChampionPrizeIconColour(k);
    int n = 0, sx = 0, sy = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (FramePixel(x, y) == colour) ++n, sx += x, sy += y;
    if (n == 0) return false;
    cx = sx / n, cy = sy / n;
    return true;
  }
  // A row of the prize box by its item's name (white): the row's text point.
  bool BoxRow(const std::string& name, int& x, int& y) const { return e2e::ScreenText::Find(Frame(), name, 0xFFFF, x, y); }
  // Takes `quantity` of the prize of the row named `name` out of the box.
  void TakeOut(const std::string& name, uint16_t code, const std::string& quantity) {
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return BoxRow(name, x, y); })) << "the row of " << name;
    Click(x + 8, y + 8);
    ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, quantity));
    ASSERT_TRUE(RunUntil([&] {
      return ServerSaw(std::string("\x31\x6A\x01", 3) + plat::ByteWriter().U16(code).U16(static_cast<uint16_t>(std::stoi(quantity))).Take());
    })) << "taking out " << name;
  }
};

TEST_F(E2eChampionReadTest, ThePrizeBoxHoldsTheOrderedPrizesAndCountsThemDownAndASignUpRowJoinsItsTeam) {
  ASSERT_TRUE(EnterGame("champ1"));
  e2e::PictureCaption::Box take;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "领取", take); })) << "the prize choice's button";
  // All fifteen prizes show by their icons (three in the ordered boxes: 金刀, 银剑, 玉佩; twelve in the pool).
  for (int k = 0; k < 15; ++k) EXPECT_TRUE(IconShown(k)) << "prize " << k + 1;
  // 宝甲 (the pool's first) dragged onto the second ordered box, where 银剑 lies, at a person's pace.
  int px = 0, py = 0, ox = 0, oy = 0;
  ASSERT_TRUE(IconCentre(3, px, py)) << "宝甲 in the pool";
  ASSERT_TRUE(IconCentre(1, ox, oy)) << "银剑 in the second ordered box";
  MoveTo(px, py);
  Wait(10);
  Mouse(plat::InputType::MouseDown, px, py);
  Wait(5);
  MoveTo((px + ox) / 2, (py + oy) / 2);
  Wait(5);
  MoveTo(ox, oy);
  Wait(10);
  Mouse(plat::InputType::MouseUp, ox, oy);
  Wait(10);
  int bx = 0, by = 0;
  ASSERT_TRUE(IconCentre(3, bx, by));
  EXPECT_TRUE(std::abs(bx - ox) < 4 && std::abs(by - oy) < 4) << "宝甲 in the second ordered box";
  ASSERT_TRUE(IconCentre(1, bx, by));
  EXPECT_TRUE(std::abs(bx - px) < 4 && std::abs(by - py) < 4) << "银剑 where 宝甲 was";
  MoveTo(take.CentreX(), take.CentreY());
  Wait(10);
  Click(take.CentreX(), take.CentreY());
  const std::string order = plat::ByteWriter().U8(0x9B).U8(6).U16(12170).U16(14090).U16(12172).Take();
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(order); })) << "金刀, 宝甲, 玉佩 in that order";
  // The prize box lists what was ordered, in that order: 金刀 x2, 宝甲 x1, 玉佩 x1; 银剑 is not in it.
  int x = 0, y = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  ASSERT_TRUE(RunUntil([&] { return BoxRow("金刀", x, y); })) << "the prize box's first row";
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "领取", take)) << "the prize choice has gone";
  ASSERT_TRUE(BoxRow("宝甲", x2, y2)) << "the second row";
  ASSERT_TRUE(BoxRow("玉佩", x3, y3)) << "the third row";
  EXPECT_TRUE(y < y2 && y2 < y3) << "in the order of the choice";
  int cx = 0, cy = 0;
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "x2", 0xFFFF, y - 2, y + 18, cx, cy)) << "金刀 twice";
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "x1", 0xFFFF, y2 - 2, y2 + 18, cx, cy)) << "宝甲 once";
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "x1", 0xFFFF, y3 - 2, y3 + 18, cx, cy)) << "玉佩 once";
  EXPECT_FALSE(BoxRow("银剑", cx, cy)) << "the prize not ordered";
  // Both pieces of 金刀 taken out: 宝甲 moves up to the first row; then the other two, and the empty box closes.
  ASSERT_NO_FATAL_FAILURE(TakeOut("金刀", 12170, "2"));
  ASSERT_TRUE(RunUntil([&] { return !BoxRow("金刀", cx, cy) && BoxRow("宝甲", x2, y2) && y2 == y; })) << "the box lists what is left";
  ASSERT_NO_FATAL_FAILURE(TakeOut("宝甲", 14090, "1"));
  ASSERT_TRUE(RunUntil([&] { return !BoxRow("宝甲", cx, cy) && BoxRow("玉佩", x3, y3) && y3 == y; })) << "only 玉佩 is left";
  ASSERT_NO_FATAL_FAILURE(TakeOut("玉佩", 12172, "1"));
  EXPECT_TRUE(RunUntil([&] { return !BoxRow("玉佩", cx, cy); })) << "the empty box closed";
  // The sign-up list: the row of 乙队长's team (number 2, no password) joins it.
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "乙队长", 0xFFFF, x, y); })) << "team 2's captain";
  Click(x + 8, y + 8);
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("1g\x02", 3)); }));
  // The refreshed place lists the player among its members (the pointer on the row lists them all).
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "3/10", 0xFFE0); }, 100)) << "the refreshed place";
  int hx = 0, hy = 0;
  EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "Hero", 0xFFE0, y - 2, y + 80, hx, hy)) << "the player on the team";
}

// While a prize is dragged no item tip shows: the pressed prize's tip goes with the press, and the ordered box
// it is held over raises none that would cover the boxes.
TEST_F(E2eChampionReadTest, NoItemTipShowsWhileAPrizeIsDragged) {
  ASSERT_TRUE(EnterGame("champ1"));
  e2e::PictureCaption::Box take;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "领取", take); })) << "the prize choice";
  const auto tipShown = [&] {
    int x = 0, y = 0;
    return e2e::ScreenText::FindAnyColour(Frame(), "一副护甲", x, y);  // the description of the prize 宝甲
  };
  int px = 0, py = 0, ox = 0, oy = 0;
  ASSERT_TRUE(IconCentre(3, px, py)) << "a prize of the pool";
  ASSERT_TRUE(IconCentre(0, ox, oy)) << "the first ordered box";
  MoveTo(px, py);
  ASSERT_TRUE(RunUntil([&] { return tipShown(); }, 60)) << "the resting pointer's tip";
  Mouse(plat::InputType::MouseDown, px, py);
  Ticks(3);
  EXPECT_FALSE(tipShown()) << "the tip stays on the press";
  MoveTo(ox, oy);
  Ticks(40);
  EXPECT_FALSE(tipShown()) << "a tip while the prize is held over a box";
  Mouse(plat::InputType::MouseUp, ox, oy);
  Ticks(3);
  EXPECT_TRUE(IconCentre(3, ox, oy) && oy > py) << "the prize in the ordered box";
}

// champrole1 as a player meets it: the role list names the roles (the sample table's 角色1 first); a role's
// name sends that role, and the 确定 button closes the window and brings the registration result.
TEST_F(E2eChampionReadTest, TheRosterOpensTheRoleChoiceAndItsButtonBringsTheRegistrationResult) {
  ASSERT_TRUE(EnterGame("champrole1"));
  ASSERT_TRUE(RunUntil([&] { return RoleChoiceShown(); }));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "角色1", x, y); })) << "role 1's name";
  Click(x + 8, y + 8);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9B\x0F\x01", 3)); }));
  Wait(20);
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "确定", ok)) << "the window's first button";
  Click(ok.CentreX(), ok.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9B\x13", 2)); }));
  EXPECT_TRUE(RunUntil([&] { return RegistrationShown() && !RoleChoiceShown(); }));
}

}  // namespace
