// The town's game NPCs over real TCP on the sample data: a player clicks the game NPC, answers its questions
// (action games, next game, play) on the talk window, the server hears each answer's event report and the
// chosen game starts (24 05 02, the busy notice, its picture), or after the last game of a set leaves it; the drinking contest chosen there and won runs
// the success branch (its report and its line in the talk window); a click on the event NPC reports its effect,
// the server answers with the events message's drinking contest (mode 62), which the player wins by pouring
// and drinking: the event's report 31 7C 01 00 02 00 03 00 00 goes out, and no busy notice begins or ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e_drinking.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"

namespace {

// The game NPC wears the third sample figure, the event NPC the first.
constexpr int kGameNpc = 9003, kEventNpc = 9001;

// The talk window's pages and answers are the map's texts, read on the probe's font.
class E2eGameNpcTest : public e2e::PlayLook<e2e::DrinkingContestTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The report of the map event (kind 0x6B, the event number at byte 11).
  bool EventReported(uint16_t event) const {
    const std::string id{static_cast<char>(event & 0xFF), static_cast<char>(event >> 8)};
    for (const std::string& m : Seen(0x6B))
      if (m.size() >= 13 && m.substr(11, 2) == id) return true;
    return false;
  }
  // Clicks an answer line by its words and waits for the report of the event it leads to.
  void Answer(const std::string& words, uint16_t event) {
    ASSERT_NO_FATAL_FAILURE(PlayClickWords(words));
    ASSERT_TRUE(RunUntil([&] { return EventReported(event); }, 100)) << "event " << event;
    Ticks(5);
  }
  // QE_GAMENPC_SHOTS=<folder> keeps a frame of each step for a look.
  void GameNpcShot(const std::string& name) {
    if (const char* dir = std::getenv("QE_GAMENPC_SHOTS"))
      client_.display.SaveLastFramePng(std::filesystem::path(dir) / (name + ".png"));
  }
  void EnterTown(const std::string& account) {
    ASSERT_TRUE(EnterGame(account));
    Noon();     // the figures show their own colours
    Wait(100);  // the town's NPCs stand in their places
  }
};

TEST_F(E2eGameNpcTest, ThePlayerChoosesAnActionGameAtTheGameNpcAndItStarts) {
  EnterTown("gamenpc1");
  GameNpcShot("n1-town");
  ClickFigureOfColour(NpcFigureColour(kGameNpc));
  ASSERT_TRUE(RunUntil([&] { return EventReported(7510); }, 100)) << "the game NPC's question";
  Ticks(5);
  GameNpcShot("n2-question");
  Answer("动作小游戏", 7512);  // action games: the first, the drinking contest
  Answer("下一个", 7513);      // the next: acupoint hitting
  Answer("玩这个", 7705);      // play it
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  EXPECT_TRUE(RunUntil([&] { return Near(78, 8, 250, 150, 30); }, 200)) << "the acupoint figure at (74, 4)";
}

// A player who wants no game goes through the set with 下一个; the last game offers 离开, which closes the talk
// window without starting anything.
TEST_F(E2eGameNpcTest, AfterTheLastGameOfASetThePlayerLeavesTheGameNpc) {
  EnterTown("gamenpc3");
  ClickFigureOfColour(NpcFigureColour(kGameNpc));
  ASSERT_TRUE(RunUntil([&] { return EventReported(7510); }, 100)) << "the game NPC's question";
  Ticks(5);
  Answer("动作小游戏", 7512);
  for (uint16_t next = 7513; next <= 7521; ++next) ASSERT_NO_FATAL_FAILURE(Answer("下一个", next));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("离开"));
  int tx = 0, ty = 0;
  EXPECT_TRUE(RunUntil([&] {
    return !e2e::ScreenText::FindAnyColour(Frame(), "离开", tx, ty) && !e2e::ScreenText::FindAnyColour(Frame(), "玩这个", tx, ty);
  }, 100)) << "the talk window is gone";
  Ticks(50);
  EXPECT_FALSE(ServerSaw(std::string("\x24\x05\x02", 3))) << "no game started";
}

TEST_F(E2eGameNpcTest, TheEventNpcsReportBringsTheEventsDrinkingContestWhichThePlayerWins) {
  EnterTown("gamenpc2");
  ClickFigureOfColour(NpcFigureColour(kEventNpc));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) == kContestGaugeFrame; }, 300)) << "the contest's gauges";
  {
    const ContestOutcome outcome = PlayDrinkingContest();
    ASSERT_TRUE(outcome.decided && outcome.won) << "the player's gauge filled first";
  }
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\x7C\x01\x00\x02\x00\x03\x00\x00", 9)); }, 400))
      << "the event's report of the win";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 100));
  EXPECT_FALSE(ServerSaw(std::string("\x8A\x0F", 2)));
  EXPECT_FALSE(ServerSaw(std::string("\x8A\x13", 2)));
}

// gamenpc1 played twice with a person's hand: the event NPC's contest is won by a careful player and the event
// hears the win (31 7C 01 00 02 00 03 00 00); a second click on the event NPC brings the contest again, which a
// hasty player (letting go at a third of the bowl) loses, and the event hears the loss (... 01).
TEST_F(E2eGameNpcTest, TheEventNpcsContestIsWonThenLostByAPersonsHand) {
  EnterTown("gamenpc1");
  const std::string won("\x31\x7C\x01\x00\x02\x00\x03\x00\x00", 9), lost("\x31\x7C\x01\x00\x02\x00\x03\x00\x01", 9);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    Hand().Reseed(static_cast<uint32_t>(round));
    ClickFigureOfColour(NpcFigureColour(kEventNpc));
    ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) == kContestGaugeFrame; }, 300)) << "the contest's gauges";
    const ContestOutcome outcome = PlayDrinkingContest(round == 1 ? 30 : 14);
    ASSERT_TRUE(outcome.decided);
    EXPECT_EQ(outcome.won, round == 1) << "after " << outcome.bowls << " bowls";
    ASSERT_TRUE(RunUntil([&] { return CountSeen(round == 1 ? won : lost) == 1u; }, 400)) << "the event's report of the outcome";
    ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) != kContestGaugeFrame; }, 300)) << "the town again";
    Wait(100);  // the town's people stand in their places again
  }
}

// The same NPC's drinking contest (effect 26, mode 1): the win ends the busy notice, sends 24 05 01 and runs
// the success branch, which reports effect 143 and speaks its line in the talk window.
TEST_F(E2eGameNpcTest, TheDrinkingContestChosenAtTheGameNpcIsWonAndTheSuccessBranchSpeaks) {
  EnterTown("gamenpc4");
  ClickFigureOfColour(NpcFigureColour(kGameNpc));
  ASSERT_TRUE(RunUntil([&] { return EventReported(7510); }, 100)) << "the game NPC's question";
  Ticks(5);
  const uint16_t talkBody = FramePixel(600, 400);
  Answer("动作小游戏", 7512);  // action games: the drinking contest first
  Answer("玩这个", 7704);      // play it
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(104 + 2, 124 + 120) == kContestGaugeFrame; }, 300)) << "the contest's gauges";
  {
    const ContestOutcome outcome = PlayDrinkingContest();
    ASSERT_TRUE(outcome.decided && outcome.won) << "the player's gauge filled first";
  }
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 400));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x6F))
      if (m.size() >= 12 && m.compare(m.size() - 2, 2, std::string("\x8F\x00", 2)) == 0) return true;
    return false;
  })) << "the success branch's report (effect 143)";
  // Its talk: the window's body, and the success line on it (not the failure's).
  EXPECT_TRUE(RunUntil([&] {
    int x = 0, y = 0;
    return FramePixel(600, 400) == talkBody && e2e::ScreenText::FindAnyColour(Frame(), "好酒量！佩服佩服！", x, y);
  }, 100)) << "the success line";
  GameNpcShot("n3-success");
}

}  // namespace
