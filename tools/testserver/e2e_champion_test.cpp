// The contest windows over real TCP on the sample data: the prize offer opens the prize choice, whose OK sends
// the three ordered codes and brings the champion prize box, whose rows take prizes out; a row of the champion
// sign-up window joins that team; the team roster opens the hero role choice, whose row click sends the role
// and whose button brings the registration result.
#include <gtest/gtest.h>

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

// champ1 as the README plays it, finding what it clicks by what the screen shows: the prize choice shows the
// place's prizes by their icons, three of them in the ordered boxes; its 领取 button sends the three codes in
// order and brings the prize box; a prize's row there asks the quantity, and taking both pieces of the first
// prize leaves only the second in the box; a row of the sign-up list joins that team.
class E2eChampionReadTest : public E2eChampionTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  bool IconShown(int k) const { return AnyPixel(0, 0, 800, 600, sampledata::ChampionPrizeIconColour(k)); }
};

TEST_F(E2eChampionReadTest, ThePrizeChoiceSendsTheOrderThePrizeBoxCountsDownAndASignUpRowJoinsItsTeam) {
  ASSERT_TRUE(EnterGame("champ1"));
  e2e::PictureCaption::Box take;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "领取", take); })) << "the prize choice's button";
  // All fifteen prizes show by their icons (three in the ordered boxes, twelve in the pool).
  for (int k = 0; k < 15; ++k) EXPECT_TRUE(IconShown(k)) << "prize " << k + 1;
  Click(take.CentreX(), take.CentreY());
  const std::string order = plat::ByteWriter().U8(0x9B).U8(6).U16(12170).U16(11173).U16(12172).Take();
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(order); }));
  // The prize box lists the first prize twice over; its row asks how many.
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "金刀", 0xFFFF, x, y); })) << "the prize box's first row";
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "领取", take)) << "the prize choice has gone";
  EXPECT_TRUE(e2e::ScreenText::Shown(Frame(), "x2", 0xFFFF));
  Click(x + 8, y + 8);
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "2"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x6A\x01", 3) + plat::ByteWriter().U16(12170).U16(2).Take()); }));
  // Only the second prize is left, on the first row; taking it empties the box, which closes.
  int x2 = 0, y2 = 0;
  ASSERT_TRUE(RunUntil([&] {
    return !e2e::ScreenText::Shown(Frame(), "金刀", 0xFFFF) && e2e::ScreenText::Find(Frame(), "银剑", 0xFFFF, x2, y2) && y2 == y;
  })) << "the box lists what is left";
  Click(x2 + 8, y2 + 8);
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "1"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x6A\x01", 3) + plat::ByteWriter().U16(11173).U16(1).Take()); }));
  EXPECT_TRUE(RunUntil([&] { return !e2e::ScreenText::Shown(Frame(), "银剑", 0xFFFF); })) << "the empty box closed";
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
  const auto centre = [&](uint16_t colour, int& cx, int& cy) {
    int n = 0, sx = 0, sy = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        if (FramePixel(x, y) == colour) ++n, sx += x, sy += y;
    if (n == 0) return false;
    cx = sx / n, cy = sy / n;
    return true;
  };
  const auto tipShown = [&] {
    int x = 0, y = 0;
    return e2e::ScreenText::FindAnyColour(Frame(), "一副护甲", x, y);  // the description of the prize 宝甲
  };
  int px = 0, py = 0, ox = 0, oy = 0;
  ASSERT_TRUE(centre(sampledata::ChampionPrizeIconColour(3), px, py)) << "a prize of the pool";
  ASSERT_TRUE(centre(sampledata::ChampionPrizeIconColour(0), ox, oy)) << "the first ordered box";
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
  EXPECT_TRUE(centre(sampledata::ChampionPrizeIconColour(3), ox, oy) && oy > py) << "the prize in the ordered box";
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
