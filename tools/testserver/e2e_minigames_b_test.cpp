// The second set of scene mini-games over real TCP on the sample data: "mgb1" is offered the river crossing
// on entry, which a player solves by clicks (the server then sees 98 BE 00 03, 98 16 05 00 6 s later and
// 24 05 01), and so does a player who chooses it at the town's game NPC; the events message's phase 3
// (169/100) and its mini-game (169/180 with 1, 3, 1) start the assassin run of mode 61, whose ten kills the
// client reports as the event's result (31 7C ...) and not with sub-code 190.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "e2e_sample_fixture.h"

namespace {

// Where the river's people stand as the player sees them: the banks' spots and the raft's two seats.
struct RiverBoard {
  static constexpr std::array<std::pair<int, int>, 8> kLeft = {
      {{93, 323}, {163, 363}, {90, 220}, {145, 255}, {200, 290}, {255, 325}, {310, 360}, {365, 390}}};
  static constexpr std::array<std::pair<int, int>, 8> kRight = {
      {{580, 0}, {650, 30}, {375, -5}, {430, 10}, {500, 65}, {565, 85}, {610, 120}, {655, 150}}};
  std::array<std::pair<int, int>, 8> at = kLeft;
  std::array<int, 8> seat{};  // 0 on a bank, 1 front, 2 back
  bool right = false;         // the raft's bank
  int RaftX() const { return right ? 391 : (crossed ? 127 : 135); }
  bool crossed = false;
  std::pair<int, int> SeatPoint(int s) const { return {RaftX() + (s == 1 ? 25 : 110), 140}; }
  // A point of person i's box (50 x 100) in nobody else's box, off the sail button and off the windows that
  // stay over the game (the HUD's panels, the chat pane's lines, the shop buttons).
  std::pair<int, int> Point(int who) const {
    const auto in = [](std::pair<int, int> p, int x, int y) { return x >= p.first && x < p.first + 50 && y >= p.second && y < p.second + 100; };
    static constexpr int kCovered[][4] = {{436, 435, 478, 477}, {0, 0, 80, 600},    {0, 425, 160, 600}, {162, 461, 366, 600},
                                          {548, 425, 790, 600}, {20, 95, 253, 160}, {660, 5, 755, 48}};
    for (int y = at[who].second + 99; y >= at[who].second; --y)
      for (int x = at[who].first; x < at[who].first + 50; ++x) {
        bool covered = x < 0 || y < 0;
        for (const auto& r : kCovered) covered = covered || (x >= r[0] && x < r[2] && y >= r[1] && y < r[3]);
        if (covered) continue;
        bool alone = true;
        for (int i = 0; i < 8 && alone; ++i)
          if (i != who && in(at[i], x, y)) alone = false;
        if (alone) return {x, y};
      }
    return {-1, -1};
  }
  void Board(int who) {
    seat[who] = (seat[0] == 1 || seat[1] == 1 || seat[2] == 1 || seat[3] == 1 || seat[4] == 1 || seat[5] == 1 || seat[6] == 1 ||
                 seat[7] == 1)
                    ? 2
                    : 1;
    at[who] = SeatPoint(seat[who]);
  }
  void GetOff(int who) {
    seat[who] = 0;
    at[who] = right ? kRight[who] : kLeft[who];
  }
  void Sail() {
    right = !right;
    crossed = true;
    for (int i = 0; i < 8; ++i)
      if (seat[i]) at[i] = SeatPoint(seat[i]);
  }
};

class E2eMiniGamesBTest : public e2e::SampleGameTest {
 protected:
  size_t CountSeen(const std::string& message) const {
    size_t n = 0;
    for (const auto& m : server_->Seen())
      if (m == message) ++n;
    return n;
  }
  // Solves the running river crossing by clicks, then waits for the table report, the 6 s later report and
  // the end of the game.
  void SolveRiver() {
    constexpr uint16_t kRaft = 0x9A84;
    RiverBoard board;
    const auto click = [&](int who) {
      const auto [x, y] = board.Point(who);
      ASSERT_GE(x, 0) << who;
      Click(x, y);
    };
    Ticks(5);
    Click(760, 60);  // the intro: the first click starts the clock
    ASSERT_TRUE(RunUntil([&] { return FramePixel(300, 180) == kRaft; }, 50)) << "the raft at (135, 85)";
    const std::vector<std::vector<int>> crossings = {{0, 1}, {0}, {0, 3}, {0, 1}, {2, 4}, {2}, {2, 5}, {5}, {0, 1},
                                                     {2},    {2, 5}, {5}, {5, 6}, {0, 1}, {0, 7}, {0}, {0, 1}};
    for (const auto& c : crossings) {
      for (int who : c) {
        click(who);
        board.Board(who);
      }
      Click(450, 450);  // the sail button
      board.Sail();
      // The raft is at the far bank when its edge shows there.
      const bool right = board.right;
      ASSERT_TRUE(RunUntil([&] { return FramePixel(right ? 578 : 130, 190) == kRaft; }, 200)) << "the raft crossed";
      for (int who : c) {
        click(who);
        board.GetOff(who);
      }
    }
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBE\x00\x03", 4)); }, 400));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x16\x05\x00", 4)); }, 50));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 100));
  }
  // The town's game NPC (tile 8, 10) asks for the kind of game on the talk window; each answer's event is
  // reported before the next question shows.
  bool RiverEventReported(uint16_t event) const {
    const std::string id{static_cast<char>(event & 0xFF), static_cast<char>(event >> 8)};
    for (const std::string& m : Seen(0x6B))
      if (m.size() >= 13 && m.substr(11, 2) == id) return true;
    return false;
  }
  void AnswerTalk(int y, uint16_t event) {
    Click(340, y);
    ASSERT_TRUE(RunUntil([&] { return RiverEventReported(event); }, 100)) << "event " << event;
    Ticks(5);
  }
};

TEST_F(E2eMiniGamesBTest, ThePlayerSolvesTheRiverCrossingAndTheTableReportFollowsSixSecondsLater) {
  ASSERT_TRUE(EnterGame("mgb1"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  SolveRiver();
}

// The same game chosen at the town's game NPC: scene games, the second set, whose first game is the river.
TEST_F(E2eMiniGamesBTest, TheGameNpcStartsTheRiverCrossingWhichThePlayerSolves) {
  ASSERT_TRUE(EnterGame("gamenpc3"));
  Noon();  // the figures show their own colours
  ClickFigureOfColour(NpcFigureColour(9003));  // the game NPC wears the third sample figure
  ASSERT_TRUE(RunUntil([&] { return RiverEventReported(7510); }, 100)) << "the game NPC's question";
  Ticks(5);
  AnswerTalk(354, 7511);  // scene games
  AnswerTalk(354, 7530);  // the second set: the river crossing first
  AnswerTalk(337, 7740);  // play it
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  SolveRiver();
}

TEST_F(E2eMiniGamesBTest, TheEventsAssassinRunReportsTenKillsToTheEventAndSendsNoTableReport) {
  ASSERT_TRUE(EnterGame("mgbevent"));
  Ticks(10);
  server_->Push(169, std::string("\x64\x01\x01\x03", 4));                  // the event's phase 3
  server_->Push(169, std::string("\xB4\x01\x00\x03\x00\x01\x00", 7));      // its mini-game: (1, 3, 1) -> mode 61
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) || FramePixel(85, 5) != 0; }, 100));
  Ticks(5);
  Click(760, 60);  // the intro
  // The wind-up of each kind, seen at a point no swordsman covers, and where to answer it: a cut on kinds 0
  // and 1, a jump (a click on the swordsman) against kind 2's hidden weapon.
  struct Watch {
    int x, y;
    uint16_t colour;
    int clickX, clickY, delayTicks;
  };
  const Watch watches[3] = {{580, 170, 0xC000, 480, 257, 4}, {600, 235, 0xC400, 590, 368, 4}, {700, 185, 0xC800, 200, 300, 8}};
  const std::string report("\x31\x7C\x01\x00\x03\x00\x01\x00\x00", 9);
  int seenFor[3] = {0, 0, 0};
  bool acted[3] = {false, false, false};
  bool reported = false;
  for (int t = 0; t < 4000 && !reported; ++t) {
    for (int k = 0; k < 3; ++k) {
      if (FramePixel(watches[k].x, watches[k].y) == watches[k].colour) {
        ++seenFor[k];
        if (!acted[k] && seenFor[k] >= watches[k].delayTicks) {
          Click(watches[k].clickX, watches[k].clickY);
          acted[k] = true;
        }
      } else {
        seenFor[k] = 0;
        acted[k] = false;
      }
    }
    Tick();
    reported = ServerSaw(report);
  }
  ASSERT_TRUE(reported) << "ten kills reported to the event";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 100));
  EXPECT_EQ(CountSeen(report), 1u);
  for (const auto& m : server_->Seen()) EXPECT_FALSE(m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0x98 && static_cast<uint8_t>(m[1]) == 0xBE);
}

}  // namespace
