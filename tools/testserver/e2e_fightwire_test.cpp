// The sample fight over real TCP, headless: once the own gauge fills, the command bar opens by itself
// (nobody asks for it but the fight's own step): its commands' faces show.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_fight_look.h"
#include "e2e_fixture.h"

namespace {

class E2eFightWireTest : public e2e::FacedFightGameTest {
 protected:
  // Both sides' start cells within the battle's first screen; the command bar with its faces.
  void WriteFightData(const std::filesystem::path& share) override {
    e2e::WriteBattleSceneInView(share);
    WriteFacedCommandBar();
  }
};

TEST_F(E2eFightWireTest, TheCommandBarOpensWhenTheOwnGaugeFills) {
  ASSERT_TRUE(EnterGame("fight7"));
  ParkMouse();  // off the screen's scrolling edges and the buttons
  int ox = 0, oy = 0;
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(ox, oy) && GaugeBarLength(ox, oy) > 0; })) << "the own gauge";
  EXPECT_LT(GaugeBarLength(ox, oy), 35) << "the gauge is still filling";
  EXPECT_TRUE(BarGone()) << "no command bar before the gauge is full";
  // Nothing but time passes: the bar opens with the gauge full.
  ASSERT_TRUE(RunUntil([&] { return BarShown(); })) << "the command bar";
  ASSERT_TRUE(OwnCellPoint(ox, oy));
  EXPECT_EQ(GaugeBarLength(ox, oy), 35) << "the own gauge is full";
}

}  // namespace
