// The life skills' item windows whose grids lay their bars over the bar frame picture "itmscrl", on the sample
// data over real TCP: the gun loading window (a bullet used from the bag lists the guns to load; a gun's line
// opens the window) and the repair window (the server's invitation opens it). Each bar reads whole where the
// frame stands: its up and down arrows round the groove, its thumb in the groove, and the bar's buttons
// cover the frame's own resting ones, so that no second arrow head shows beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_npc_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_scroll_look.h"
#include "e2e_text_probe.h"
#include "platform/bytes.h"
#include "sampledata_furnace.h"

namespace {

// The windows' picture (the sample "lote06") and the white ink of the bar frame's resting arrow heads.
constexpr uint16_t kLifeWindowGrey = plat::Rgb565(150, 152, 160), kFrameHeadInk = 0xFFFF;
// The bar frame's width: a bar over it shows its arrows on buttons no wider than the frame.
constexpr int kFrameWidth = 27;

class E2eLifeBarsTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The rightmost bar whose whole face shows in the window (found by its picture), the pointer parked off it.
  bool RightmostBar(e2e::ScrollBarFace& bar) {
    MoveTo(790, 590);
    Wait(3);
    e2e::NpcColourBox box;
    if (!e2e::NpcColourBoxOf(Frame(), kLifeWindowGrey, box)) return false;
    const std::vector<e2e::ScrollBarFace> bars =
        e2e::ScrollBarFacesIn(Frame(), box.left, box.top, box.right, box.bottom, kFrameWidth);
    if (bars.empty()) return false;
    bar = *std::max_element(bars.begin(), bars.end(),
                            [](const e2e::ScrollBarFace& a, const e2e::ScrollBarFace& b) { return a.Column() < b.Column(); });
    return true;
  }
  // The rows between the arrows' heads where the arrows' column shows something other than the groove: the
  // longest run of them (the thumb).
  int ThumbRows(const e2e::ScrollBarFace& bar) const {
    int longest = 0, run = 0;
    for (int y = bar.up.base + 1; y < bar.down.base; ++y) {
      run = FramePixel(bar.Column(), y) == bar.groove ? 0 : run + 1;
      longest = std::max(longest, run);
    }
    return longest;
  }
  // Pixels of the frame's head ink round the bar (a head of the frame beside or instead of the bar's own).
  int FrameInkRound(const e2e::ScrollBarFace& bar) const {
    int n = 0;
    for (int y = bar.up.tip - 8; y < bar.down.tip + 8; ++y)
      for (int x = bar.Column() - kFrameWidth / 2; x <= bar.Column() + kFrameWidth / 2; ++x)
        n += FramePixel(x, y) == kFrameHeadInk ? 1 : 0;
    return n;
  }
  void ExpectWholeBar(const e2e::ScrollBarFace& bar) {
    EXPECT_TRUE(e2e::GrooveUnderArrows(Frame(), bar)) << "the groove down the arrows' middle";
    EXPECT_GE(ThumbRows(bar), 15) << "the thumb in the groove";
    EXPECT_EQ(FrameInkRound(bar), 0) << "the bar's buttons cover the frame's";
  }
};

TEST_F(E2eLifeBarsTest, TheGunLoadingWindowsGunBarCoversItsFrame) {
  ASSERT_TRUE(EnterGame("hero1"));
  // A short gun with room for 63 bullets (more than the four cells the gun grid shows) and a bullet.
  ASSERT_NO_FATAL_FAILURE(GiveItems({{sampledata::kShortGunItem, 0, 100}, {sampledata::kBulletItem, 1, 200}}));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(sampledata::kBulletIconColour, x, y, 3)) << "the bullet in the bag";
  Click(x, y, plat::MouseButton::Right);
  int gx = 0, gy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "短火枪", gx, gy); }, 100))
      << "the guns to load";
  Wait(10);
  Click(gx + 8, gy + 6);
  int tx = 0, ty = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "剩余空间", tx, ty); }, 100))
      << "the loading window";
  // The gun cells' bar, right of everything else in the window.
  e2e::ScrollBarFace bar;
  ASSERT_TRUE(RightmostBar(bar)) << "the gun grid's bar";
  EXPECT_GT(bar.Column(), tx) << "right of the gun's counts";
  ExpectWholeBar(bar);
}

TEST_F(E2eLifeBarsTest, TheRepairWindowsCrystalBarLiesOverItsFrame) {
  ASSERT_TRUE(EnterGame("hero1"));
  // The player's own invitation (a repair of his own gear) opens the window at once.
  server_->Push(189, plat::ByteWriter().U8(11).I32(10001).I32(0).Take());
  ASSERT_TRUE(RunUntil([&] {
    e2e::NpcColourBox box;
    return e2e::NpcColourBoxOf(Frame(), kLifeWindowGrey, box) && box.right - box.left > 500;
  }, 100)) << "the repair window";
  // The crystal rows' bar at the window's upper right.
  e2e::ScrollBarFace bar;
  ASSERT_TRUE(RightmostBar(bar)) << "the crystal grid's bar";
  ExpectWholeBar(bar);
}

}  // namespace
