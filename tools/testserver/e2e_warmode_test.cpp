// The war mode over real TCP on the sample data (accounts beginning "war"): the seat list, a rival's hero
// choice and the battle start the server sends on entry put the client into a war battle (fight kind 19) on
// the local battle scene, with the own hero and the rival's as combatants on their cells.
#include <gtest/gtest.h>

#include "e2e_sample_fixture.h"
#include "sampledata_warmode.h"

namespace {

class E2eWarModeTest : public e2e::SampleGameTest {};

// The sample panel the war shop draws ("psn001"): its frame and body colours.
constexpr uint16_t kWarShopFrame = 0x9CD3, kWarShopBody = 0x4228;

TEST_F(E2eWarModeTest, TheBattleStartEntersAWarBattleWithBothHeroes) {
  ASSERT_TRUE(EnterGame("war1"));
  // (The heroes' teams, cells and names on the battle are the war mode's unit checks.)
  // The war HUD takes the bottom of the screen, with the own hero's life bar full.
  EXPECT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; }));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(100, 548) == sampledata::kWarLifeBarColour; }));
}

TEST_F(E2eWarModeTest, KeyAArmsTheAttackAndTheHudChatLineSpeaksOnTheAllChannel) {
  ASSERT_TRUE(EnterGame("war2"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; }));
  // The key arms the attack, which this sample data draws nothing for (the war HUD's unit check); the chat
  // line below still takes the keys that follow.
  Key(plat::Key::A);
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
  // The shop's panel ("psn001": its frame, then its body) stands at (277, 24).
  EXPECT_NE(FramePixel(277, 24), kWarShopFrame);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(277, 24) == kWarShopFrame && FramePixel(277 + 20, 24 + 20) == kWarShopBody; }))
      << "the shop at its place";
  Wait(10);
  Click(277 + 64 + 12, 24 + 88 + 12);  // the first goods cell
  const uint16_t code = sampledata::kWarGoodsItem;
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xD1\x03", 2) + static_cast<char>(code & 0xFF) + static_cast<char>(code >> 8)); }));
}

TEST_F(E2eWarModeTest, ALevelUpAndTheRivalsSkillsPlayTheirEffects) {
  ASSERT_TRUE(EnterGame("warx1"));
  // The rival's hit, the own level-up and the rival's skills (their pictures, the animation and the snow
  // are the war mode's unit checks; this sample data gives them no pictures) arrive in the running battle,
  // which goes on: its HUD and full life bar stay.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230, 460) == sampledata::kWarHudColour; }));
  Ticks(200);
  EXPECT_EQ(FramePixel(230, 460), sampledata::kWarHudColour);
  EXPECT_EQ(FramePixel(100, 548), sampledata::kWarLifeBarColour);
}

}  // namespace
