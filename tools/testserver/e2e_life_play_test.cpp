// The account "life" played as its row in ACCOUNTS.md says, on the sample data over real TCP: the entry's bag
// message puts the herb mortar, three herbs, the axe and the chicken leg in the bag (list 3), where the player
// sees their icons; the campfire by the start point, clicked, opens the barbecue, where the chicken leg dragged
// onto the fire goes on the rack and, clicked on the grill, comes back roasted; the axe taken from the bag works
// the lumber area beside the fire.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_scroll_look.h"
#include "e2e_text_probe.h"
#include "platform/surface.h"
#include "sampledata_life.h"
#include "sampledata_trade.h"

namespace {

class E2eLifePlayTest : public e2e::SampleGameTest {
 protected:
  // Whether a pixel is of the lumber area's tree crown (the sun poplar's red leaves, of either tree picture).
  static bool IsCrown(uint16_t p) { return p == plat::Rgb565(190, 60, 50) || p == plat::Rgb565(170, 50, 40); }
  // The crown's pixels on the screen: how many, and their middle.
  int CrownMiddle(int& x, int& y) const {
    long sx = 0, sy = 0;
    int n = 0;
    for (int py = 0; py < 460; ++py)
      for (int px = 0; px < 750; ++px)
        if (IsCrown(FramePixel(px, py))) sx += px, sy += py, ++n;
    if (n > 0) x = static_cast<int>(sx / n), y = static_cast<int>(sy / n);
    return n;
  }
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  bool ClickCaption(const std::u32string& text) {
    e2e::PictureCaption::Box box;
    if (!RunUntil([&] { return e2e::PictureCaption::FindInRect(Frame(), text, 0, 0, 800, 600, box, true); }, 100))
      return false;
    Click(box.CentreX(), box.CentreY());
    return true;
  }
  // The pixels of a colour inside a rectangle: how many, and their middle.
  int CountLife(uint16_t colour, int& x, int& y, int left = 0, int top = 0, int right = 800, int bottom = 600) const {
    long sx = 0, sy = 0;
    int n = 0;
    for (int py = top; py < bottom; ++py)
      for (int px = left; px < right; ++px)
        if (FramePixel(px, py) == colour) {
          sx += px;
          sy += py;
          ++n;
        }
    if (n > 0) {
      x = static_cast<int>(sx / n);
      y = static_cast<int>(sy / n);
    }
    return n;
  }
  // Whether the server got the resource-area work request with the action (1 start, 3 stop).
  bool WorkRequestSeen(char action) const {
    for (const std::string& m : Seen(0xA0))
      if (m.size() >= 7 && m[1] == 4 && m[6] == action) return true;
    return false;
  }
  // The number of 36 x 36 icons of the colour on the screen (each icon's body is 32 x 32 inside its frame).
  int IconsShown(uint16_t colour) const {
    int x = 0, y = 0;
    return (CountLife(colour, x, y) + 500) / 1024;
  }
};

TEST_F(E2eLifePlayTest, TheEntryBagShowsItsItemsAndTheCampfireOpensTheBarbecue) {
  ASSERT_TRUE(EnterGame("life"));
  // Noon: the scene's light leaves the colours of the figures as they are.
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));
  ASSERT_TRUE(ClickCaption(U"物品")) << "the bag's system button";
  ASSERT_TRUE(ClickCaption(U"物品三")) << "the bag's third list";
  MoveTo(5, 300);
  using sampledata::kLifeAxe, sampledata::kLifeChickenLeg, sampledata::kLifeHerb, sampledata::kLifeMortar;
  EXPECT_TRUE(RunUntil([&] { return IconsShown(kLifeMortar.colour) == 1; }, 100)) << "the herb mortar";
  EXPECT_EQ(IconsShown(kLifeHerb.colour), 3) << "three herbs";
  EXPECT_EQ(IconsShown(kLifeAxe.colour), 1) << "the axe";
  EXPECT_EQ(IconsShown(kLifeChickenLeg.colour), 1) << "the chicken leg";
  // The bag's close box, by its cross.
  int closeX = 0, closeY = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), closeX, closeY)) << "the bag's close box";
  Click(closeX, closeY);
  ASSERT_TRUE(RunUntil([&] { return IconsShown(kLifeMortar.colour) == 0; }, 100)) << "the bag closes";

  // The campfire beside the own man (its empty grill, grey, over the fire): a click on it opens the barbecue.
  const uint16_t grill = plat::Rgb565(120, 120, 120);
  int fireX = 0, fireY = 0;
  ASSERT_TRUE(RunUntil([&] { return CountLife(grill, fireX, fireY, 0, 0, 800, 480) > 2000; }, 200)) << "the campfire";
  Click(fireX, fireY);
  const uint16_t barbecue = plat::Rgb565(80, 60, 40);
  int winX = 0, winY = 0;
  ASSERT_TRUE(RunUntil([&] { return CountLife(barbecue, winX, winY) > 50000; }, 500)) << "the barbecue window";
  // Right of its bag panel the bag's bar reads whole at rest: one face in its frame (27 wide), its up and down
  // arrows on the groove its thumb runs in, down their middle.
  {
    e2e::NpcColourBox body;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), barbecue, body)) << "the window's body";
    const std::vector<e2e::ScrollBarFace> bars = e2e::ScrollBarFacesIn(Frame(), body.left, body.top, body.right, body.bottom, 27);
    ASSERT_EQ(bars.size(), 1u) << "the bag panel's bar with its arrows and groove";
    EXPECT_TRUE(e2e::GrooveUnderArrows(Frame(), bars[0])) << "the groove under the bar's arrows";
  }
  // Its bag panel holds the chicken leg; dragged onto the window's fire (under its grill) it goes on the rack.
  int legX = 0, legY = 0;
  ASSERT_TRUE(RunUntil([&] { return CountLife(kLifeChickenLeg.colour, legX, legY) > 500; }, 100)) << "the leg to roast";
  int flameX = 0, flameY = 0;
  ASSERT_GT(CountLife(grill, flameX, flameY, winX - 300, winY - 211, winX + 300, winY + 211), 2000) << "the window's fire";
  MoveTo(legX, legY);
  Mouse(plat::InputType::MouseDown, legX, legY);
  Ticks(2);
  MoveTo(flameX, flameY);
  Mouse(plat::InputType::MouseUp, flameX, flameY);
  // The notices show in the strip's part left of the window (its body's left edge on the strip's row), too narrow
  // for them: each is read whole there, every glyph standing still in view for a reader's time.
  constexpr int kStripRow = 64 + 10 + 7;
  int bodyLeft = winX;
  while (bodyLeft > 0 && FramePixel(bodyLeft - 1, kStripRow) == barbecue) --bodyLeft;
  ASSERT_GT(bodyLeft, 20 + 8) << "the window leaves the strip's left part free";
  const auto fits = static_cast<size_t>((bodyLeft - 20) / 8);
  e2e::StripReadingWatch onRack("生鸡腿已经置入烤肉架", e2e::kStripWhite, fits);
  ASSERT_TRUE(RunUntil([&] { return onRack.Seen(Frame()); })) << "the leg on the rack; not read: " << onRack.Unread();
  // The leg on the grill (the window's only one: the bag's is on the rack), clicked, comes back roasted.
  ASSERT_TRUE(RunUntil([&] { return CountLife(kLifeChickenLeg.colour, legX, legY) > 500; }, 100)) << "the leg on the grill";
  Click(legX, legY);
  e2e::StripReadingWatch roasted("香喷喷，热腾腾的烤鸡腿，好烫哦！趁热吃吧！", e2e::kStripWhite, fits);
  EXPECT_TRUE(RunUntil([&] { return roasted.Seen(Frame()); }, 1500)) << "the roasted leg; not read: " << roasted.Unread();
  // The bag's third list holds the roasted leg in place of the raw one.
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), closeX, closeY)) << "the barbecue's close box";
  Click(closeX, closeY);
  ASSERT_TRUE(RunUntil([&] { return CountLife(barbecue, winX, winY) < 1000; }, 100)) << "the barbecue closes";
  ASSERT_TRUE(ClickCaption(U"物品")) << "the bag's system button";
  ASSERT_TRUE(ClickCaption(U"物品三")) << "the bag's third list";
  MoveTo(5, 300);
  EXPECT_TRUE(RunUntil([&] { return IconsShown(sampledata::kLifeRoastLeg.colour) == 1; }, 100)) << "the roasted leg";
  EXPECT_EQ(IconsShown(kLifeChickenLeg.colour), 0) << "no raw leg";
}

// The axe from the bag's third list (right click: the bag closes and the pointer becomes the axe) on the
// lumber area by the start point (the red-leaved tree, clicked where it is nearest to the own man) starts work
// there, and the server's work result brings the wood; a click on open ground then ends the work.
TEST_F(E2eLifePlayTest, TheAxeFromTheBagOnTheLumberAreaStartsWork) {
  ASSERT_TRUE(EnterGame("life"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));
  ASSERT_TRUE(ClickCaption(U"物品")) << "the bag's system button";
  ASSERT_TRUE(ClickCaption(U"物品三")) << "the bag's third list";
  int axeX = 0, axeY = 0;
  ASSERT_TRUE(RunUntil([&] { return IconsShown(sampledata::kLifeAxe.colour) == 1; }, 100)) << "the axe";
  CountLife(sampledata::kLifeAxe.colour, axeX, axeY);
  MoveTo(axeX, axeY);
  Click(axeX, axeY, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return IconsShown(sampledata::kLifeMortar.colour) == 0; }, 100)) << "the bag closes";
  // The middle of the red-leaved tree's crown right of the own man.
  int ownX = 0, ownY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayOwnFigure(Frame(), ownX, ownY); }, 100)) << "the own man";
  int treeX = 0, treeY = 0;
  ASSERT_GT(CrownMiddle(treeX, treeY), 5000) << "the lumber area's tree";
  EXPECT_GT(treeX, ownX) << "right of the man";
  MoveTo(treeX, treeY);
  int labelX = 0, labelY = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "日杨木", labelX, labelY); }, 50))
      << "the tree names its wood while the pointer rests on it";
  Click(treeX, treeY);
  ASSERT_TRUE(RunUntil([&] { return WorkRequestSeen(1); }, 100)) << "the work starts";
  // The strip tells of the work's start first, then of the wood.
  EXPECT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "得到 日杨木", e2e::kAnyStripColour); }, 1500))
      << "the wood";
  // A click on open ground puts the axe away: the work ends (action 3).
  int groundX = 0, groundY = 0;
  ASSERT_TRUE(e2e::PlayOpenGround(Frame(), ownX - 120, ownY, groundX, groundY)) << "open ground";
  Click(groundX, groundY);
  EXPECT_TRUE(RunUntil([&] { return WorkRequestSeen(3); }, 100)) << "the work ends";
}


// The axe used on the tree beyond its reach is refused ("距离太远，无法工作或授权") and leaves the hand empty: the
// man then walks again where the player clicks.
TEST_F(E2eLifePlayTest, TheAxeOutOfReachLeavesTheManFreeToWalk) {
  ASSERT_TRUE(EnterGame("life"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));
  ASSERT_TRUE(ClickCaption(U"物品")) << "the bag's system button";
  ASSERT_TRUE(ClickCaption(U"物品三")) << "the bag's third list";
  int axeX = 0, axeY = 0;
  ASSERT_TRUE(RunUntil([&] { return IconsShown(sampledata::kLifeAxe.colour) == 1; }, 100)) << "the axe";
  CountLife(sampledata::kLifeAxe.colour, axeX, axeY);
  MoveTo(axeX, axeY);
  Click(axeX, axeY, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return IconsShown(sampledata::kLifeMortar.colour) == 0; }, 100)) << "the bag closes";
  int ownX = 0, ownY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayOwnFigure(Frame(), ownX, ownY); }, 100)) << "the own man";
  // The crown's far side, a little inside its rim.
  int treeX = -1, treeY = -1;
  long best = -1;
  for (int y = 0; y < 460; ++y)
    for (int x = 0; x < 750; ++x) {
      if (!IsCrown(FramePixel(x, y))) continue;
      const long d = static_cast<long>(x - ownX) * (x - ownX) + static_cast<long>(y - ownY) * (y - ownY);
      if (d > best) best = d, treeX = x, treeY = y;
    }
  ASSERT_GE(treeX, 0) << "the lumber area's tree";
  treeX += treeX < ownX ? 6 : -6;
  MoveTo(treeX, treeY);
  Click(treeX, treeY);
  e2e::StripNoticeWatch far("距离太远，无法工作或授权", e2e::kAnyStripColour);
  EXPECT_TRUE(RunUntil([&] { return far.Seen(Frame()); }, 1500)) << "the refusal";
  EXPECT_FALSE(WorkRequestSeen(1)) << "no work starts";
  // A click on open ground (beyond the tree) walks the man there.
  int groundX = 0, groundY = 0;
  ASSERT_TRUE(e2e::PlayOpenGround(Frame(), ownX + 250, ownY - 60, groundX, groundY)) << "open ground";
  const size_t walks = Seen(6).size();
  Click(groundX, groundY);
  EXPECT_TRUE(RunUntil([&] { return Seen(6).size() > walks; }, 200)) << "the man walks";
}

// The herb mortar from the bag (right click) opens the recipe chooser; the salve's line chosen, 确定 composes
// it: the server takes a herb and gives the salve, told on the notice strip.
TEST_F(E2eLifePlayTest, TheMortarComposesASalveFromTheHerbs) {
  ASSERT_TRUE(EnterGame("life"));
  ASSERT_TRUE(ClickCaption(U"物品")) << "the bag's system button";
  ASSERT_TRUE(ClickCaption(U"物品三")) << "the bag's third list";
  using sampledata::kLifeHerb, sampledata::kLifeMortar;
  int mortarX = 0, mortarY = 0;
  ASSERT_TRUE(RunUntil([&] { return IconsShown(kLifeMortar.colour) == 1; }, 100)) << "the mortar";
  CountLife(kLifeMortar.colour, mortarX, mortarY);
  MoveTo(mortarX, mortarY);
  Click(mortarX, mortarY, plat::MouseButton::Right);
  int lineX = 0, lineY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "金疮药", lineX, lineY); }, 200))
      << "the salve's line in the recipe chooser";
  Click(lineX + 16, lineY + 7);
  MoveTo(5, 300);
  // The chooser's buttons lie on its picture: its body shows under 确定.
  {
    e2e::PictureCaption::Box ok;
    ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"确定", 0, 0, 800, 600, ok, true)) << "the compose button";
    EXPECT_EQ(FramePixel(ok.CentreX(), ok.y + ok.h + 10), sampledata::kListBodyColour) << "the chooser under its buttons";
  }
  ASSERT_TRUE(ClickCaption(U"确定")) << "the chooser's compose button";
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x1B).empty(); }, 100)) << "the compose request";
  e2e::StripNoticeWatch done("合成成功", e2e::kAnyStripColour);
  EXPECT_TRUE(RunUntil([&] { return done.Seen(Frame()); }, 1500)) << "the salve composed";
  // The bag: two herbs left.
  ASSERT_TRUE(ClickCaption(U"物品")) << "the bag's system button";
  ASSERT_TRUE(ClickCaption(U"物品三")) << "the bag's third list";
  MoveTo(5, 300);
  EXPECT_TRUE(RunUntil([&] { return IconsShown(kLifeHerb.colour) == 2; }, 100)) << "a herb used";
  // The salve came in beside them, with the medicines; resting on it shows its name and no poison's lines.
  using sampledata::kLifeSalve;
  ASSERT_TRUE(RunUntil([&] { return IconsShown(kLifeSalve.colour) == 1; }, 100)) << "the salve on the third list";
  int salveX = 0, salveY = 0;
  CountLife(kLifeSalve.colour, salveX, salveY);
  MoveTo(salveX, salveY);
  int nx = 0, ny = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "治疗外伤", nx, ny); }, 150)) << "its tooltip";
  for (const char* poison : {"抹了", "施了", "剩余毒", "毒等级"})
    EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), poison, nx, ny)) << poison;
}

}  // namespace
