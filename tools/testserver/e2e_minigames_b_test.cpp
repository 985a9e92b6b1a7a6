// The river crossing of the second set of scene mini-games over real TCP on the sample data: "mgb1" is offered
// it on entry, which a player solves by clicks (the server then sees 98 BE 00 03, 98 16 05 00 6 s later and
// 24 05 01), and so does a player who chooses it at the town's game NPC. (The set's other games are played in
// e2e_scenegames_b_test.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/qe_fieldfmt.h"
#include "e2e_caption_probe.h"
#include "e2e_face_look.h"
#include "e2e_large_text_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "e2e_play_look.h"
#include "e2e_npc_look.h"
#include "e2e_person_hand.h"
#include "sampledata_minigames_b.h"

namespace {

class E2eMiniGamesBTest : public e2e::SampleGameTest {
 protected:
  // The text probe's font: the talk window's answers are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Where a player clicks person `who` (0..7) of the river: each shows as a solid figure in a colour of his own
  // (one facing left, another facing right), all of one size (the largest patch seen: a figure in the open). A
  // click takes everyone whose place it hits, so the point lies where no other person can stand: outside the
  // room a figure of that size needs around what shows of each other one (a figure partly under another
  // reaches on under it), and a little off it (the place is a few pixels larger than the figure's ink). It
  // has a plain patch of his colour around it (no text or window over it); the lowest such point (the chat
  // pane's lines lie over the top).
  bool RiverPersonPoint(int who, int& x, int& y) const {
    std::array<std::array<uint16_t, 2>, 8> colours{};
    for (int i = 0; i < 8; ++i)
      colours[static_cast<size_t>(i)] = {sampledata::RiverPersonLeftColour(i + 1), sampledata::RiverPersonRightColour(i + 1)};
    return e2e::LoneFigureClickPoint(Frame(), colours, who, x, y);
  }
  // Solves the running river crossing by clicks on the people, then waits for the table report, the 6 s later
  // report and the end of the game.
  void SolveRiver() {
    constexpr uint16_t kRaft = 0x9A84;
    const auto click = [&](int who) {
      int x = 0, y = 0;
      ASSERT_TRUE(RiverPersonPoint(who, x, y)) << "person " << who;
      Click(x, y);
      Ticks(2);
    };
    Ticks(5);
    // The intro: a click anywhere it shows nothing starts the clock.
    {
      int sx = 0, sy = 0;
      ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 760, 60, sx, sy)) << "a place on the intro";
      Click(sx, sy);
    }
    ASSERT_TRUE(RunUntil([&] { return FramePixel(300, 180) == kRaft; }, 50)) << "the raft at (135, 85)";
    const std::vector<std::vector<int>> crossings = {{0, 1}, {0}, {0, 3}, {0, 1}, {2, 4}, {2}, {2, 5}, {5}, {0, 1},
                                                     {2},    {2, 5}, {5}, {5, 6}, {0, 1}, {0, 7}, {0}, {0, 1}};
    bool right = false;
    for (const auto& c : crossings) {
      for (int who : c) ASSERT_NO_FATAL_FAILURE(click(who));
      ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("渡河", 20));  // the sail button
      right = !right;
      // The raft is at the far bank when its edge shows there.
      ASSERT_TRUE(RunUntil([&] { return FramePixel(right ? 578 : 130, 190) == kRaft; }, 200)) << "the raft crossed";
      for (int who : c) ASSERT_NO_FATAL_FAILURE(click(who));
    }
    // "闯关成功" stands over the river until the report.
    int sx = 0, sy = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::LargeScreenText::Find(Frame(), "闯关成功", 0xFFE0, sx, sy, true); }, 50)) << "闯关成功";
    Ticks(100);
    EXPECT_TRUE(e2e::LargeScreenText::Find(Frame(), "闯关成功", 0xFFE0, sx, sy, true)) << "闯关成功 still stands 2 s later";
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
  // The player's answer on the talk window, clicked by its words, the pointer first moved off the window.
  void AnswerTalk(const std::string& answer, uint16_t event) {
    MoveTo(790, 440);
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), answer, x, y); }, 50)) << answer;
    Click(x + e2e::ScreenText::Width(answer) / 2, y + 7);
    ASSERT_TRUE(RunUntil([&] { return RiverEventReported(event); }, 100)) << "event " << event;
    Ticks(5);
  }
};

// The river crossing as a player plays it, at a person's pace (a click every half second or so), offered 3 s
// after the entry: everyone is carried across, "闯关成功" stands, and the table report follows 6 s later.
TEST_F(E2eMiniGamesBTest, ThePlayerSolvesTheRiverCrossingAndTheTableReportFollowsSixSecondsLater) {
  PlayAtPersonsPace(12);
  ASSERT_TRUE(EnterGame("mgb1"));
  const size_t offers = CountSeen(std::string("\x24\x05\x02", 3));
  Ticks(100);
  EXPECT_EQ(CountSeen(std::string("\x24\x05\x02", 3)), offers) << "not offered in the first 2 s after the entry";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  SolveRiver();
}

// The river crossing played by a person's hand (e2e_person_hand.h: 0.2 to 0.4 s to act on what he sees, a few
// pixels off his aim). The player aims at the middle of each person's figure as it shows (his coat), or at the
// nearest point of it where another figure lies over that middle; on the near bank the people stand close, and
// the bandit he clicks by his name plate at its end beside the second female disciple, on her picture's place
// too: the click takes the person drawn under the pointer, not his neighbour as well. Everyone carried across, "闯关成功" stands; offered again 8 s
// after the end, the same player sails the hero off alone, and the bandit strikes: "闯关失败" stands.
class E2eRiverHandTest : public E2eMiniGamesBTest {
 protected:
  e2e::PersonHand hand_{[this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); }, [this](int n) { Ticks(n); }};
  static constexpr uint16_t kRaft = 0x9A84;

  // Where the player aims at person `who` (0..7): the middle of the largest patch of his colours, or the
  // nearest pixel of them to it.
  bool AimPoint(int who, int& x, int& y) const {
    e2e::NpcColourBox box;
    long best = -1;
    for (const uint16_t colour : {sampledata::RiverPersonLeftColour(who + 1), sampledata::RiverPersonRightColour(who + 1)})
      for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), colour, 1)) {
        const long area = static_cast<long>(b.right - b.left + 1) * (b.bottom - b.top + 1);
        if (area > best) best = area, box = b;
      }
    if (best < 0) return false;
    int mx = 0, my = 0;
    e2e::NpcFigureMiddle(box, mx, my);
    const auto his = [&](int px, int py) {
      const uint16_t c = FramePixel(px, py);
      return c == sampledata::RiverPersonLeftColour(who + 1) || c == sampledata::RiverPersonRightColour(who + 1);
    };
    long nearest = -1;
    for (int py = box.top; py <= box.bottom; ++py)
      for (int px = box.left; px <= box.right; ++px) {
        if (!his(px, py)) continue;
        const long d = static_cast<long>(px - mx) * (px - mx) + static_cast<long>(py - my) * (py - my);
        if (nearest < 0 || d < nearest) nearest = d, x = px, y = py;
      }
    return nearest >= 0;
  }
  // Where the player aims at person `who` by his name plate over his right shoulder (the pale plate and its
  // frame and word, above his coat), at its end toward person `beside`, 3 pixels inside what shows of it.
  bool AimBeside(int who, int beside, int& x, int& y) const {
    int bx = 0, by = 0;
    e2e::NpcColourBox coat;
    if (!AimPoint(beside, bx, by) || !e2e::NpcColourBoxOf(Frame(), sampledata::RiverPersonLeftColour(who + 1), coat)) return false;
    const auto plate = [&](int px, int py) {
      const uint16_t c = FramePixel(px, py);
      return c == 0xFFDE || c == 0x8410 || c == 0x0841;
    };
    long nearest = -1;
    for (int py = coat.top - 45; py < coat.top - 15; ++py)
      for (int px = coat.left - 5; px <= coat.right + 20; ++px) {
        bool inside = true;
        for (int dy = -3; dy <= 3 && inside; ++dy)
          for (int dx = -3; dx <= 3 && inside; ++dx) inside = plate(px + dx, py + dy);
        if (!inside) continue;
        const long d = static_cast<long>(px - bx) * (px - bx) + static_cast<long>(py - by) * (py - by);
        if (nearest < 0 || d < nearest) nearest = d, x = px, y = py;
      }
    return nearest >= 0;
  }
  // The player sees the frame, then clicks person `who` (on the side toward person `beside` when one is
  // given): he alone moves (onto the raft or off it), his neighbours stay where they stand.
  void ClickPerson(int who, int beside = -1) {
    std::array<std::pair<int, int>, 8> before{}, after{};
    for (int i = 0; i < 8; ++i)
      if (!AimPoint(i, before[static_cast<size_t>(i)].first, before[static_cast<size_t>(i)].second)) before[static_cast<size_t>(i)] = {-1, -1};
    ASSERT_NE(before[static_cast<size_t>(who)].first, -1) << "person " << who;
    int ax = before[static_cast<size_t>(who)].first, ay = before[static_cast<size_t>(who)].second;
    if (beside >= 0) ASSERT_TRUE(AimBeside(who, beside, ax, ay)) << "person " << who << " beside " << beside;
    hand_.React();
    hand_.ClickAt(ax, ay);
    Ticks(2);
    for (int i = 0; i < 8; ++i) {
      if (!AimPoint(i, after[static_cast<size_t>(i)].first, after[static_cast<size_t>(i)].second)) after[static_cast<size_t>(i)] = {-1, -1};
      const int moved = std::abs(after[static_cast<size_t>(i)].first - before[static_cast<size_t>(i)].first) +
                        std::abs(after[static_cast<size_t>(i)].second - before[static_cast<size_t>(i)].second);
      if (i == who) EXPECT_GT(moved, 20) << "person " << who << " clicked";
      else EXPECT_LE(moved, 2) << "person " << i << " moved by a click on person " << who;
    }
  }
  void ClickSail() {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "渡河", box); }, 20)) << "the sail button";
    hand_.React();
    hand_.ClickAt(box.CentreX(), box.CentreY());
  }
  void ClickPastIntro() {
    Ticks(5);
    int sx = 0, sy = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 760, 60, sx, sy)) << "a place on the intro";
    hand_.React();
    hand_.ClickAt(sx, sy);
    ASSERT_TRUE(RunUntil([&] { return FramePixel(300, 180) == kRaft; }, 50)) << "the river";
  }
  bool Shown(const char* text) const {
    int x = 0, y = 0;
    return e2e::LargeScreenText::Find(Frame(), text, 0xFFE0, x, y, true);
  }
};

TEST_F(E2eRiverHandTest, APersonsHandCarriesEveryoneAcrossThenLosesTheNextOfferByABrokenRule) {
  ASSERT_TRUE(EnterGame("mgb1"));
  ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x02", 3)) == 1; })) << "the game offered";
  ASSERT_NO_FATAL_FAILURE(ClickPastIntro());
  // The bandit boarded first, then the hero.
  const std::vector<std::vector<int>> crossings = {{1, 0}, {0}, {0, 3}, {0, 1}, {2, 4}, {2}, {2, 5}, {5}, {0, 1},
                                                   {2},    {2, 5}, {5}, {5, 6}, {0, 1}, {0, 7}, {0}, {0, 1}};
  bool right = false;
  for (size_t n = 0; n < crossings.size(); ++n) {
    SCOPED_TRACE(n);
    const auto& c = crossings[n];
    // The bandit stands close by the second female disciple on the near bank: the player clicks him by his
    // name plate, at its end beside her.
    for (int who : c) ASSERT_NO_FATAL_FAILURE(ClickPerson(who, who == 1 && !right ? 4 : -1));
    ASSERT_FALSE(Shown("闯关失败"));
    ASSERT_NO_FATAL_FAILURE(ClickSail());
    right = !right;
    ASSERT_TRUE(RunUntil([&] { return FramePixel(right ? 578 : 130, 190) == kRaft; }, 200)) << "the raft crossed";
    if (n + 1 == crossings.size()) break;  // the last crossing: everyone is across
    for (int who : c) ASSERT_NO_FATAL_FAILURE(ClickPerson(who));
  }
  ASSERT_TRUE(RunUntil([&] { return Shown("闯关成功"); }, 50)) << "闯关成功";
  Ticks(200);  // 4 s on
  EXPECT_TRUE(Shown("闯关成功")) << "the win 4 s on";
  EXPECT_FALSE(ServerSaw(std::string("\x98\xBE\x00\x03", 4)));
  const size_t ends = CountSeen(std::string("\x24\x05\x01", 3));  // the client sends one on entry too
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBE\x00\x03", 4)); }, 150)) << "the table report";
  ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x01", 3)) > ends; }, 100)) << "the game's end";
  // Offered again 8 s after the end (the player waits): the hero sails off alone and the bandit strikes.
  ClockForward(7000);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x02", 3)) == 2; }, 200)) << "offered again";
  ASSERT_NO_FATAL_FAILURE(ClickPastIntro());
  ASSERT_NO_FATAL_FAILURE(ClickPerson(0));
  ASSERT_NO_FATAL_FAILURE(ClickSail());
  ASSERT_TRUE(RunUntil([&] { return Shown("闯关失败"); }, 50)) << "闯关失败";
  const size_t reports = CountSeen(std::string("\x98\xBE\x00\x03", 4));
  Ticks(100);  // 2 s on
  EXPECT_TRUE(Shown("闯关失败")) << "the loss 2 s on";
  EXPECT_EQ(CountSeen(std::string("\x98\xBE\x00\x03", 4)), reports);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x98\xBE\x00\x03", 4)) > reports; }, 100)) << "the table report";
}

// The rules page reads line by line (the opening sentence's three lines, then the three rules); a crossing
// that leaves the bandit with the others breaks the first rule: "闯关失败" stands with the seconds stopped where
// it came, and the game leaves 3 s later with the table report. A round left to its 120 seconds fails too.
TEST_F(E2eMiniGamesBTest, TheRiverCrossingIsLostByABrokenRuleAndByTheTimeWithTheSecondsStopped) {
  PlayAtPersonsPace(12);
  ASSERT_TRUE(EnterGame("mgb1"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }));
  Ticks(5);
  int x = 0, y = 0, lastY = 0;
  for (const char* line : {"1.当大侠跟大盗不在同一边时，大盗会伤害与他同一边的任何人。", "2.当师父看见师母不在的时候，会趁机教训男弟子。",
                           "3.当师母看见师父不在的时候，会趁机教训女弟子。"}) {
    ASSERT_TRUE(e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::OutlinedLook(line), 0x07FF, 0, 0, 800, 600, x, y)) << line;
    EXPECT_GT(y, lastY) << line;
    lastY = y;
  }
  EXPECT_TRUE(e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::OutlinedLook("游戏说明"), 0x07FF, 0, 0, 800, 600, x, y));
  // The seconds at the top, read where they begin.
  const auto seconds = [&] { return e2e::LargeScreenText::NumberIn(Frame(), 120, 0xFFE0, 370, 0, 480, 45, 386); };
  const auto failedShown = [&] { return e2e::LargeScreenText::Find(Frame(), "闯关失败", 0xFFE0, x, y, true); };
  for (int round = 0; round < 2; ++round) {
    {
      int sx = 0, sy = 0;
      ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 760, 60, sx, sy)) << "a place on the intro";
      Click(sx, sy);
    }
    ASSERT_TRUE(RunUntil([&] { return seconds() >= 118; }, 50)) << "the seconds";
    if (round == 0) {
      // The hero alone sails off.
      int hx = 0, hy = 0;
      ASSERT_TRUE(RiverPersonPoint(0, hx, hy));
      Click(hx, hy);
      ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("渡河", 20));
    } else {
      ClockForward(121000);  // the player waits
    }
    ASSERT_TRUE(RunUntil(failedShown, 50)) << "闯关失败";
    const int stopped = seconds();
    EXPECT_GE(stopped, 0) << "the seconds still show";
    if (round == 1) EXPECT_EQ(stopped, 0);
    Ticks(100);
    EXPECT_TRUE(failedShown()) << "闯关失败 still stands 2 s later";
    EXPECT_EQ(seconds(), stopped) << "the seconds stopped";
    const size_t reports = CountSeen(std::string("\x98\xBE\x00\x03", 4));
    ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x98\xBE\x00\x03", 4)) > reports; }, 100)) << "the table report";
    if (round == 0) {
      // The next round, 8 s after the end.
      const size_t starts = CountSeen(std::string("\x24\x05\x02", 3));
      ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x02", 3)) > starts; }, 600)) << "offered again";
      Ticks(5);
    }
  }
}

// The same game chosen at the town's game NPC: scene games, the second set, whose first game is the river.
TEST_F(E2eMiniGamesBTest, TheGameNpcStartsTheRiverCrossingWhichThePlayerSolves) {
  ASSERT_TRUE(EnterGame("gamenpc3"));
  Noon();  // the figures show their own colours
  ClickFigureOfColour(NpcFigureColour(9003));  // the game NPC wears the third sample figure
  ASSERT_TRUE(RunUntil([&] { return RiverEventReported(7510); }, 100)) << "the game NPC's question";
  Ticks(5);
  AnswerTalk("场景小游戏", 7511);      // scene games
  AnswerTalk("过河到找火蟾蜍", 7530);  // the second set: the river crossing first
  AnswerTalk("玩这个", 7740);          // play it
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  SolveRiver();
}

}  // namespace
