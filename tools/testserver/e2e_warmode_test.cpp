// The war mode over real TCP on the sample data (accounts beginning "war"): the seat list, a rival's hero
// choice and the battle start the server sends on entry put the client into a war battle (fight kind 19) on
// the local battle scene, with the own hero and the rival's as combatants on their cells.
#include <gtest/gtest.h>

#include "e2e_sample_fixture.h"
#include "fight/RV_Fight.h"
#include "features/contest/qe_warmode_shop.h"
#include "fight/RV_Main.h"
#include "sampledata_warmode.h"
#include "stage/B_Weather.h"

namespace {

class E2eWarModeTest : public e2e::SampleGameTest {};

TEST_F(E2eWarModeTest, TheBattleStartEntersAWarBattleWithBothHeroes) {
  ASSERT_TRUE(EnterGame("war1"));
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->FightKind == 19 && ActiveFight->Players[1].Id == 20401; }));
  const Human& own = ActiveFight->Players[0];
  EXPECT_EQ(own.WarTeam, 1);
  EXPECT_EQ(own.CellX, 12);
  EXPECT_EQ(own.CellY, 14);
  EXPECT_EQ(own.Name.Str(), "乔峰");
  EXPECT_EQ(ActiveFight->Players[1].Side, 2);
  EXPECT_EQ(ActiveFight->Players[1].Name.Str(), "外星人");
  EXPECT_TRUE(RunUntil([&] { return RV && RV->FightEntered; }));
  // The war HUD takes the bottom of the screen, with the own hero's life bar full.
  EXPECT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; }));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(100, 548) == sampledata::kWarLifeBarColour; }));
}

TEST_F(E2eWarModeTest, KeyAArmsTheAttackAndTheHudChatLineSpeaksOnTheAllChannel) {
  ASSERT_TRUE(EnterGame("war2"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; }));
  Key(plat::Key::A);
  EXPECT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->Players[0].ActionId == 801201; }));
  // The chat editor at the HUD's bottom right (a line goes out at most every 2 s).
  Wait(110);
  Click(700, 588);
  Type("hi");
  Key(plat::Key::Return);
  EXPECT_TRUE(RunUntil([&] {
    for (const auto& m : server_->Seen())
      if (m.size() >= 4 && m[1] == '\x01' && m.compare(m.size() - 2, 2, "hi") == 0) return true;
    return false;
  })) << [&] {
    std::string kinds;
    for (const auto& m : server_->Seen()) kinds += std::to_string(static_cast<uint8_t>(m[0])) + "/" + std::to_string(m.size()) + " ";
    return kinds;
  }();
}

TEST_F(E2eWarModeTest, TheShopCellOpensTheShopAndAGoodsClickBuys) {
  ASSERT_TRUE(EnterGame("warshop1"));
  ASSERT_TRUE(RunUntil([&] { return qe_DotaStore && qe_DotaStore->Visible; }));
  EXPECT_EQ(qe_DotaStore->Left, 277);
  EXPECT_EQ(qe_DotaStore->Top, 24);
  Wait(10);
  Click(277 + 64 + 12, 24 + 88 + 12);  // the first goods cell
  const uint16_t code = sampledata::kWarGoodsItem;
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xD1\x03", 2) + static_cast<char>(code & 0xFF) + static_cast<char>(code >> 8)); }));
}

TEST_F(E2eWarModeTest, ALevelUpAndTheRivalsSkillsPlayTheirEffects) {
  ASSERT_TRUE(EnterGame("warx1"));
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->Players[1].Life == 900; })) << "the rival's hit";
  EXPECT_TRUE(RunUntil([&] { return RV && RV->WarFrames[3] > 0; })) << "the level-up picture";
  EXPECT_TRUE(RunUntil([&] { return RV && RV->WarFrames[2] > 0; })) << "the one-shot animation";
  EXPECT_TRUE(RunUntil([&] { return qe_WeatherManager && qe_WeatherManager->Type == 8; })) << "snow";
}

}  // namespace
