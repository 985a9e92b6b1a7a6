// The shark games: the sprite's movements, the training and feeding reports, and the race's messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "features/companions/qe_sharkarena.h"
#include "features/companions/qe_sharkmenu.h"
#include "features/tablegames/bix_kit.h"
#include "features/tablegames/bix_shark_games.h"
#include "features/tablegames/bix_shark_race.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "testsupport/npc_world_fixture.h"

namespace {

std::string SharkLe32(uint32_t v) { return plat::ByteWriter().U32(v).Take(); }
std::string SharkLe16(uint16_t v) { return plat::ByteWriter().U16(v).Take(); }
std::string SharkDouble(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}
std::string RacerEntry(uint8_t lane, uint32_t id, uint8_t colour, double speed) {
  return std::string(1, static_cast<char>(lane)) + SharkLe32(id) + std::string(1, static_cast<char>(colour)) + SharkDouble(speed);
}
std::string ProgressEntry(uint32_t id, double speed, uint8_t stage, uint16_t distance) {
  return SharkLe32(id) + SharkDouble(speed) + std::string(1, static_cast<char>(stage)) + SharkLe16(distance);
}

class SharkGameTest : public testkit::NpcWorldTest {
 protected:
  void SetUp() override {
    NpcWorldTest::SetUp();
    qe_Role = &role;
    role.ownId = 1000;
  }
  void TearDown() override {
    qe_Role = nullptr;
    SharkArenaStake() = {};
    qe_SceneHosting.MouseX = qe_SceneHosting.MouseY = 0;
    NpcWorldTest::TearDown();
  }
  std::vector<std::string> Reports() const { return Sent(0x9F); }
  Tqe_Role role;
};

TEST_F(SharkGameTest, SpriteOfKindSevenRestsOnItsLastFrame) {
  TBix_GameUnit u;
  u.Create("", 8, TSharkOwner::Race);
  u.Place(0, 0, 10, 10, 0, 7);
  const uint32_t start = CurrentTimeMs;
  while (CurrentTimeMs - start < 2400) {
    CurrentTimeMs += 20;
    u.Move();
  }
  EXPECT_EQ(u.Frame, 7);
  CurrentTimeMs += 5000;
  u.Move();
  EXPECT_EQ(u.Frame, 7);
}

TEST_F(SharkGameTest, SwimmingWithEqualSpeedsStillClosesInOnePixel) {
  TBix_GameUnit u;
  u.Create("", 1, TSharkOwner::Race);
  u.Place(300, 200, 123, 50, 0, 6);
  u.Pace = 10000;
  u.PaceScale = 0;
  u.Tx = u.Cx - 10;
  const int32_t x0 = u.Cx;
  CurrentTimeMs += 30;
  u.Move();
  EXPECT_EQ(u.Cx, x0 - 1);
  CurrentTimeMs += 10;  // below 30 ms: no move
  u.Move();
  EXPECT_EQ(u.Cx, x0 - 1);
}

TEST_F(SharkGameTest, SteeringStepsAtMostFourPixelsAndKeepsToTheBand) {
  TBix_GameUnit u;
  u.Create("", 1, TSharkOwner::Train);
  u.Place(268, 243, 123, 50, 600, 3);
  qe_SceneHosting.MouseX = 700;
  qe_SceneHosting.MouseY = 5;
  u.Tx = 700;
  u.Ty = 5;
  int32_t x = u.Cx, y = u.Cy;
  for (int i = 0; i < 200; ++i) {
    u.Move();
    EXPECT_LE(std::abs(u.Cx - x), 4);
    EXPECT_LE(std::abs(u.Cy - y), 4);
    x = u.Cx;
    y = u.Cy;
  }
  EXPECT_EQ(u.Cy, 0 + 50 / 2 + 45);
  EXPECT_EQ(u.Cx, 715 - 123 / 2);
}

TEST_F(SharkGameTest, TenHitsAreReportedOneByOneThenTheirCount) {
  TBix_TrainShark game;
  for (int i = 0; i < 10; ++i) {
    TBix_GameUnit& b = game.Bombs[static_cast<size_t>(20 + i)];
    b.X = game.Shark.X + 5;
    b.Y = game.Shark.Y + 15;
    b.Visible = 1;
    b.Frozen = 1;
  }
  game.Step();
  game.Countdown->Value = 0;
  game.Countdown->Running = 0;
  game.Step();
  const auto sent = Reports();
  ASSERT_EQ(sent.size(), 11u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(sent[static_cast<size_t>(i)], std::string("\x9F\x0A"));
  EXPECT_EQ(sent[10], std::string("\x9F\x0B\x0A"));
  EXPECT_EQ(game.Over, 1);
  EXPECT_EQ(game.Hits, 10);
}

TEST_F(SharkGameTest, JumpingSharkCannotBeHit) {
  TBix_TrainShark game;
  game.MouseDown(1, 0, 0, 0);
  EXPECT_EQ(game.Jumping, 1);
  TBix_GameUnit& b = game.Bombs[39];
  b.X = game.Shark.X + 5;
  b.Y = game.Shark.Y + 15;
  b.Visible = 1;
  b.Frozen = 1;
  game.Step();
  EXPECT_TRUE(Reports().empty());
  EXPECT_EQ(b.Visible, 1);
}

TEST_F(SharkGameTest, FeedingScoresCatchesAndReportsTheLowByte) {
  const struct {
    int32_t before;
    uint8_t kind;
    int32_t after;
  } cases[] = {{12, 4, 2}, {7, 4, 0}, {0, 1, 1}, {4, 2, 7}, {4, 3, 9}};
  for (const auto& c : cases) {
    TBix_SharkGame game;
    game.Score = c.before;
    game.Caught(c.kind);
    EXPECT_EQ(game.Score, c.after);
  }
  const auto sent = Reports();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], std::string("\x9F\x0E\x04"));
  sendHooks.sent.clear();
  const struct {
    int32_t score;
    uint8_t won;
    char byte;
  } ends[] = {{30, 1, 30}, {29, 0, 29}, {300, 1, 0x2C}};
  for (const auto& e : ends) {
    TBix_SharkGame game;
    game.Score = e.score;
    game.Finish();
    EXPECT_EQ(game.Won, e.won);
    EXPECT_EQ(Reports().back(), std::string("\x9F\x0F", 2) + e.byte);
  }
}

TEST(SharkRaceRemaining, StepsOfFiveHundred) {
  EXPECT_EQ(SharkRaceRemaining(1, 0), 3500);
  EXPECT_EQ(SharkRaceRemaining(3, 600), 500);
  EXPECT_EQ(SharkRaceRemaining(2, 300), 2000);
}

TEST_F(SharkGameTest, RaceCountsEachRacerOnceAndRefusesBadSpeeds) {
  TBix_SharkRace race;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  race.ApplyMessage(28, std::string("\x01\x02\x03", 3) + RacerEntry(1, 1000, 1, 30) + RacerEntry(2, 2000, 2, 30) +
                            RacerEntry(3, 2000, 3, 30) + RacerEntry(4, 3000, 4, nan) + "\x01\x02");
  EXPECT_EQ(race.RacerCount, 2);
  EXPECT_TRUE(race.OwnRacing);
  EXPECT_EQ(race.OwnIndex, 0);
  ASSERT_EQ(race.RacerSprites.size(), 2u);
  SharkArenaStake() = {1, 1000};
  race.ApplyMessage(33, SharkLe32(2000) + SharkLe16(3) + SharkLe16(1) + SharkLe32(2000) + SharkLe16(3) + SharkLe16(1) +
                            SharkLe32(9) + SharkLe16(0) + SharkLe16(0) + SharkLe32(1000) + SharkLe16(0) + SharkLe16(5));
  ASSERT_EQ(race.ResultLines.size(), 5u);
  EXPECT_EQ(race.ResultLines[0].rfind("第一名", 0), 0u);
  EXPECT_NE(race.ResultLines[0].find("3胜1负"), std::string::npos);
  EXPECT_NE(race.ResultLines[1].find("0胜5负"), std::string::npos);
  EXPECT_TRUE(race.ResultLines[2].empty());
  EXPECT_EQ(race.ResultLines[4], std::string("恭喜第一名获得Qarvel币  2000两"));
  EXPECT_EQ(race.Phase, 4);
}

TEST_F(SharkGameTest, RaceProgressRanksAndTargets) {
  TBix_SharkRace race;
  race.ApplyMessage(28, std::string("\x01\x02\x03", 3) + RacerEntry(1, 1000, 1, 30) + RacerEntry(2, 2000, 2, 30) +
                            RacerEntry(3, 3000, 3, 30) + RacerEntry(4, 4000, 4, 30));
  // An unknown first id changes nothing.
  race.ApplyMessage(32, ProgressEntry(77, 50, 2, 100) + ProgressEntry(1000, 50, 2, 100));
  EXPECT_EQ(race.Phase, 1);
  EXPECT_EQ(race.Racers[0].Distance, 0);
  race.ApplyMessage(31, SharkLe32(4000));
  race.ApplyMessage(32, ProgressEntry(1000, 40, 1, 100) + ProgressEntry(2000, 40, 1, 100) + ProgressEntry(3000, 40, 2, 0) +
                            ProgressEntry(4000, 40, 3, 500));
  EXPECT_EQ(race.Phase, 3);
  EXPECT_EQ(race.Racers[0].Rank, 2);  // the racer who gave up does not push the rank down
  EXPECT_EQ(race.Racers[1].Rank, 2);
  EXPECT_EQ(race.Racers[2].Rank, 1);
  EXPECT_EQ(race.OwnRank, 2);
  EXPECT_EQ(race.Remaining, SharkRaceRemaining(1, 100));
  EXPECT_EQ(race.RacerSprites[2]->Tx, -38);  // a stage ahead swims out to the left
  EXPECT_EQ(race.Segment, 1);
}

TEST_F(SharkGameTest, RaceOfAnotherPlayerFollowsNoRacer) {
  TBix_SharkRace race;
  race.ApplyMessage(28, std::string("\x01\x02\x03", 3) + RacerEntry(1, 2000, 1, 30) + RacerEntry(2, 3000, 2, 30));
  EXPECT_FALSE(race.OwnRacing);
  race.ApplyMessage(32, ProgressEntry(2000, 40, 1, 100) + ProgressEntry(3000, 40, 2, 0));
  EXPECT_EQ(race.Segment, 0);
  EXPECT_EQ(race.RacerSprites[0]->Tx, 715 - 100);
  EXPECT_EQ(race.RacerSprites[1]->Tx, 715);
}

}  // namespace
