// The second set of scene mini-games over real TCP on the sample data: "mgb1" is offered the river crossing
// on entry, which a player solves by clicks (the server then sees 98 BE 00 03, 98 16 05 00 6 s later and
// 24 05 01), and so does a player who chooses it at the town's game NPC; the events message's phase 3
// (169/100) and its mini-game (169/180 with 1, 3, 1) start the assassin run of mode 61, whose ten kills the
// client reports as the event's result (31 7C ...) and not with sub-code 190; "mgb6" is played by picking a
// side by its caption and throwing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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
#include "sampledata_minigames_b.h"

namespace {

class E2eMiniGamesBTest : public e2e::SampleGameTest {
 protected:
  // The text probe's font: the talk window's answers are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  size_t CountSeen(const std::string& message) const {
    size_t n = 0;
    for (const auto& m : server_->Seen())
      if (m == message) ++n;
    return n;
  }
  // The largest patch that any of the colours fills on the frame (a figure, not a text's ink or a small button in
  // one of them); false when none shows.
  bool LargestPatchOf(std::initializer_list<uint16_t> colours, e2e::NpcColourBox& box) const {
    long best = -1;
    for (const uint16_t colour : colours)
      for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), colour, 1)) {
        const long area = static_cast<long>(b.right - b.left + 1) * (b.bottom - b.top + 1);
        if (area > best) best = area, box = b;
      }
    return best >= 0;
  }
  // Plays the running assassin run as a player does until `done` says so: a click past the intro, then each
  // assassin answered in his wind-up (which shows his body): a cut on the body of kinds 0 and 1, a jump (a
  // click on the swordsman) against kind 2's hidden weapon, each a few ticks after the wind-up shows.
  template <typename Done>
  void RunAssassins(Done done) {
    Ticks(5);
    {
      int sx = 0, sy = 0;
      ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 760, 60, sx, sy)) << "a place on the intro";
      Click(sx, sy);
    }
    const auto shows = [&](uint16_t colour) {  // looked for on a grid of 8 pixels: the bodies are large
      for (int y = 0; y < 600; y += 8)
        for (int x = 0; x < 800; x += 8)
          if (FramePixel(x, y) == colour) return true;
      return false;
    };
    const int delayTicks[3] = {4, 4, 8};
    int seenFor[3] = {0, 0, 0};
    bool acted[3] = {false, false, false};
    for (int t = 0; t < 4000; ++t) {
      for (int k = 0; k < 3; ++k) {
        if (!shows(sampledata::AssassinBodyColour(k))) {
          seenFor[k] = 0;
          acted[k] = false;
          continue;
        }
        if (acted[k] || ++seenFor[k] < delayTicks[k]) continue;
        e2e::NpcColourBox target;
        const bool found = k <= 1 ? LargestPatchOf({sampledata::AssassinBodyColour(k)}, target)
                                  : LargestPatchOf({sampledata::kSwordsmanRunColour, sampledata::kSwordsmanRunColour2}, target);
        ASSERT_TRUE(found) << (k <= 1 ? "the assassin's body" : "the swordsman");
        int x = 0, y = 0;
        e2e::NpcFigureMiddle(target, x, y);
        Click(x, y);
        acted[k] = true;
      }
      Tick();
      if (done()) return;
    }
  }
  // Where a player clicks person `who` (0..7) of the river: each shows as a solid figure in a colour of his own
  // (one facing left, another facing right), all of one size (the largest patch seen: a figure in the open). A
  // click takes everyone whose place it hits, so the point lies where no other person can stand: outside the
  // room a figure of that size needs around what shows of each other one (a figure partly under another
  // reaches on under it), and a little off it (the place is a few pixels larger than the figure's ink). It
  // has a plain patch of his colour around it (no text or window over it); the lowest such point (the chat
  // pane's lines lie over the top).
  bool RiverPersonPoint(int who, int& x, int& y) const {
    const auto colourOf = [](int person, uint16_t p) {
      return p == sampledata::RiverPersonLeftColour(person + 1) || p == sampledata::RiverPersonRightColour(person + 1);
    };
    // Each person's runs of his colours along the rows, in one pass over the frame; then his largest patch of
    // touching runs (the river's shades may share a colour in a few scattered points).
    std::array<std::vector<e2e::NpcColourBox>, 8> runs;
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px < 800; ++px) {
        int person = 0;
        while (person < 8 && !colourOf(person, FramePixel(px, py))) ++person;
        if (person == 8) continue;
        const int left = px;
        while (px + 1 < 800 && colourOf(person, FramePixel(px + 1, py))) ++px;
        runs[static_cast<size_t>(person)].push_back({left, py, px, py});
      }
    std::array<e2e::NpcColourBox, 8> boxes;
    std::array<bool, 8> shown{};
    int w = 0, h = 0;
    for (int i = 0; i < 8; ++i) {
      std::vector<e2e::NpcColourBox>& patches = runs[static_cast<size_t>(i)];
      for (size_t a = 0; a < patches.size(); ++a)
        for (size_t b = a + 1; b < patches.size();) {
          e2e::NpcColourBox &p = patches[a], &q = patches[b];
          if (p.left - q.right <= 1 && q.left - p.right <= 1 && p.top - q.bottom <= 1 && q.top - p.bottom <= 1) {
            p = {std::min(p.left, q.left), std::min(p.top, q.top), std::max(p.right, q.right), std::max(p.bottom, q.bottom)};
            patches.erase(patches.begin() + static_cast<std::ptrdiff_t>(b));
            b = a + 1;
          } else {
            ++b;
          }
        }
      long best = -1;
      for (const e2e::NpcColourBox& b : patches) {
        const long area = static_cast<long>(b.right - b.left + 1) * (b.bottom - b.top + 1);
        if (area > best) best = area, boxes[static_cast<size_t>(i)] = b;
      }
      shown[static_cast<size_t>(i)] = best >= 0;
      if (best < 0) continue;
      w = std::max(w, boxes[static_cast<size_t>(i)].right - boxes[static_cast<size_t>(i)].left + 1);
      h = std::max(h, boxes[static_cast<size_t>(i)].bottom - boxes[static_cast<size_t>(i)].top + 1);
    }
    if (!shown[static_cast<size_t>(who)]) return false;
    constexpr int kMargin = 4;
    const e2e::NpcColourBox& own = boxes[static_cast<size_t>(who)];
    for (int py = own.bottom - 4; py >= own.top + 4; --py)
      for (int px = own.left + 4; px <= own.right - 4; ++px) {
        bool plain = true;
        for (int dy = -4; dy <= 4 && plain; ++dy)
          for (int dx = -4; dx <= 4 && plain; ++dx) plain = colourOf(who, FramePixel(px + dx, py + dy));
        if (!plain) continue;
        bool alone = true;
        for (int i = 0; i < 8 && alone; ++i) {
          if (i == who || !shown[static_cast<size_t>(i)]) continue;
          const e2e::NpcColourBox& b = boxes[static_cast<size_t>(i)];
          alone = px < b.right - w + 1 - kMargin || px > b.left + w - 1 + kMargin || py < b.bottom - h + 1 - kMargin ||
                  py > b.top + h - 1 + kMargin;
        }
        if (!alone) continue;
        x = px;
        y = py;
        return true;
      }
    return false;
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
  const auto seconds = [&] {
    for (int n = 120; n >= 0; --n) {
      int sx = 0, sy = 0;
      if (e2e::LargeScreenText::FindIn(Frame(), std::to_string(n), 0xFFE0, 370, 0, 480, 45, sx, sy, true) && sx < 386) return n;
    }
    return -1;
  };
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

TEST_F(E2eMiniGamesBTest, TheEventsAssassinRunReportsTenKillsToTheEventAndSendsNoTableReport) {
  ASSERT_TRUE(EnterGame("mgbevent"));
  Ticks(10);
  server_->Push(169, std::string("\x64\x01\x01\x03", 4));                  // the event's phase 3
  server_->Push(169, std::string("\xB4\x01\x00\x03\x00\x01\x00", 7));      // its mini-game: (1, 3, 1) -> mode 61
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) || FramePixel(85, 5) != 0; }, 100));
  const std::string report("\x31\x7C\x01\x00\x03\x00\x01\x00\x00", 9);
  bool reported = false;
  ASSERT_NO_FATAL_FAILURE(RunAssassins([&] { return reported = ServerSaw(report); }));
  ASSERT_TRUE(reported) << "ten kills reported to the event";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 100));
  EXPECT_EQ(CountSeen(report), 1u);
  for (const auto& m : server_->Seen()) EXPECT_FALSE(m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0x98 && static_cast<uint8_t>(m[1]) == 0xBE);
}

// mgb2 as the README plays it, with the probe's font to read its texts: every assassin answered in his wind-up
// (a cut, or a jump against the hidden weapon) makes ten kills well within the 60 s; "闯关成功" stands for 3 s and
// the table report and the game's end follow.
TEST_F(E2eMiniGamesBTest, TheAssassinRunIsWonByAnsweringEveryAssassinInHisWindUp) {
  ASSERT_TRUE(EnterGame("mgb2"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }, 200)) << "the game offered";
  const auto shown = [&](const char* text) {
    int x = 0, y = 0;
    for (bool outlined : {true, false})
      if (e2e::LargeScreenText::FindIn(Frame(), text, 0xFFE0, 200, 150, 600, 350, x, y, outlined)) return true;
    return false;
  };
  bool won = false;
  ASSERT_NO_FATAL_FAILURE(RunAssassins([&] { return (won = shown("闯关成功")) || shown("闯关失败"); }));
  ASSERT_TRUE(won) << "the win";
  EXPECT_TRUE(ServerSaw(std::string("\x24\x05\x02", 3)));
  Ticks(100);  // 2 s on: the text still stands and the game has not reported
  EXPECT_TRUE(shown("闯关成功")) << "the win 2 s on";
  EXPECT_FALSE(ServerSaw(std::string("\x98\xBE\x00\x03", 4)));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBE\x00\x03", 4)); }, 100)) << "the table report";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 100)) << "the game's end";
}

// mgb5 as the README plays it: a click starts it; the player keeps clicking the fighter whose green circle has
// sunk lowest (a click every other tick); all six still stand after 60 s: "闯关成功" stands for 6 s, then the
// table report and the game's end.
TEST_F(E2eMiniGamesBTest, TheInnerForceGameIsWonByRefillingTheLowestCircle) {
  ASSERT_TRUE(EnterGame("mgb5"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }, 200)) << "the game offered";
  const auto shown = [&](const char* text) {
    int x = 0, y = 0;
    for (bool outlined : {true, false})
      if (e2e::LargeScreenText::FindIn(Frame(), text, 0xFFE0, 200, 150, 600, 350, x, y, outlined)) return true;
    return false;
  };
  Ticks(5);
  {
    int sx = 0, sy = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 760, 60, sx, sy)) << "a place on the intro";
    Click(sx, sy);
  }
  // Each fighter's body, and the green of the circle over his head (its middle 45 pixels above the body's top).
  const auto lowest = [&](int& x, int& y) {
    int least = 1 << 30;
    for (int i = 1; i <= 6; ++i) {
      e2e::NpcColourBox body;
      if (!e2e::NpcColourBoxOf(Frame(), sampledata::ForceFighterColour(i), body, 80, 100, 720, 500)) continue;
      const int middle = (body.left + body.right + 1) / 2;
      int green = 0;
      for (int py = body.top - 45; py < body.top - 8; ++py)
        for (int px = middle - 18; px <= middle + 18; ++px) green += FramePixel(px, py) == sampledata::kForceCircleFill;
      if (green < least) least = green, e2e::NpcFigureMiddle(body, x, y);
    }
    return least < (1 << 30);
  };
  int ticks = 0;
  bool won = false, lost = false;
  for (; ticks < 3500 && !won && !lost; ++ticks) {
    int x = 0, y = 0;
    if (ticks % 2 == 0 && lowest(x, y)) {
      Mouse(plat::InputType::MouseMove, x, y);
      Mouse(plat::InputType::MouseDown, x, y);
      Mouse(plat::InputType::MouseUp, x, y);
    }
    Tick();
    if (ticks % 10 == 0) won = shown("闯关成功"), lost = shown("闯关失败");
  }
  ASSERT_TRUE(won) << (lost ? "a circle ran empty" : "no end") << " after " << ticks << " ticks";
  Ticks(200);  // 4 s on: the text still stands and the game has not reported
  EXPECT_TRUE(shown("闯关成功")) << "the win 4 s on";
  EXPECT_FALSE(ServerSaw(std::string("\x98\xBE\x00\x03", 4)));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBE\x00\x03", 4)); }, 150)) << "the table report";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }, 100)) << "the game's end";
}

// The quick-blade duel with the text probe's font, so that its result text can be read.
class E2eQuickBladeTest : public E2eMiniGamesBTest {
 protected:
  // The directions of the arrows of the row that spins and stops, left to right, read as a player reads them
  // (the chat pane's lines may cover parts of the first ones): each square of the row (its body in one of
  // the row's four cyans, its arrow in the dark ink) is matched against an arrow pointing up, down, left and
  // right, on the points the square shows. Empty while fewer or more than eight squares show.
  std::vector<plat::Key> ShownArrows() const {
    const auto body = [](uint16_t c) { return c == 0x07FF || c == 0x17FF || c == 0x27FF || c == 0x37FF; };
    struct Square {
      int left = 800, top = 600, right = -1, bottom = -1;
    };
    std::vector<Square> squares;
    for (int x = 0; x < 800; ++x)
      for (int y = 0; y < 300; ++y) {
        const uint16_t c = FramePixel(x, y);
        if (!body(c) && c != sampledata::kDuelArrowInk) continue;
        if (squares.empty() || x > squares.back().right + 8) squares.emplace_back();
        Square& q = squares.back();
        q.left = std::min(q.left, x), q.right = std::max(q.right, x);
        q.top = std::min(q.top, y), q.bottom = std::max(q.bottom, y);
      }
    // The squares shown whole give the row's pitch; the row's eight squares end at the last one (the chat
    // pane's lines may cover the first ones).
    std::vector<Square> whole;
    for (const Square& q : squares)
      if (q.right - q.left >= 44 && q.right - q.left <= 47 && q.bottom - q.top >= 44 && q.bottom - q.top <= 47) whole.push_back(q);
    std::vector<plat::Key> keys;
    if (whole.size() < 3) return keys;
    const Square last = whole.back(), before = whole[whole.size() - 2];
    const int pitch = last.left - before.left;
    if (pitch < 50 || pitch > 100) return keys;
    squares.clear();
    for (int i = 7; i >= 0; --i)
      squares.push_back({last.left - pitch * i, last.top, last.right - pitch * i, last.bottom});
    // The up arrow in its 50 x 50 cell (the square is the cell less 2 pixels all round), and its turns.
    const auto upInk = [](int x, int y) {
      if (y >= 8 && y < 23) return x >= 25 - (y - 8) && x <= 24 + (y - 8) + 1;
      return y >= 23 && y < 43 && x >= 21 && x < 29;
    };
    const auto inked = [&](int d, int x, int y) {
      return d == 0 ? upInk(x, y) : d == 1 ? upInk(x, 49 - y) : d == 2 ? upInk(y, x) : upInk(y, 49 - x);
    };
    constexpr plat::Key kKeys[4] = {plat::Key::Up, plat::Key::Down, plat::Key::Left, plat::Key::Right};
    for (const Square& q : squares) {
      const int cellX = std::max(q.left, q.right - 45) - 2, cellY = std::max(q.top, q.bottom - 45) - 2;
      int best = -1, bestScore = -1;
      for (int d = 0; d < 4; ++d) {
        int score = 0;
        for (int y = 2; y < 48; ++y)
          for (int x = 2; x < 48; ++x) {
            const uint16_t c = FramePixel(cellX + x, cellY + y);
            if (c == sampledata::kDuelArrowInk) score += inked(d, x, y) ? 1 : -1;
            else if (body(c)) score += inked(d, x, y) ? -1 : 1;
          }
        if (score > bestScore) best = d, bestScore = score;
      }
      keys.push_back(kKeys[best]);
    }
    return keys;
  }
  // The result text, read off the field below the life bars: "Winer!", "Loser!" or empty while none shows.
  std::string ResultShown() const {
    int x = 0, y = 0;
    for (const char* text : {"Winer!", "Loser!"})
      if (e2e::LargeScreenText::FindIn(Frame(), text, 0x001F, 0, 100, 800, 400, x, y)) return text;
    return {};
  }
  // The segments a life bar shows along the top rows, counted by their colours (five, each 0x0020 or 0x0040
  // above the one before).
  int BarSegments(uint16_t first, uint16_t step) const {
    int n = 0;
    for (int i = 0; i < 5; ++i)
      if (AnyPixel(80, 25, 640, 25, static_cast<uint16_t>(first + step * i))) ++n;
    return n;
  }
  // Waits until the row stops spinning (the same arrows for eight ticks) and gives its keys.
  std::vector<plat::Key> StoppedArrows() {
    std::vector<plat::Key> last;
    int same = 0;
    for (int t = 0; t < 400 && same < 8; ++t) {
      Tick();
      const auto now = ShownArrows();
      same = !now.empty() && now == last ? same + 1 : 0;
      last = now;
    }
    return same >= 8 ? last : std::vector<plat::Key>{};
  }
};

// mgb3 as the README plays it: the arrows spin and stop; typed in order they win the bout; five bouts won show
// "Winer!"; a player who types the wrong arrows (or none) loses five bouts and sees "Loser!". The game leaves
// without a message of its own; the offer comes again after the end.
TEST_F(E2eQuickBladeTest, TheDuelIsWonByTypingTheArrowsAndLostByTypingWrongOnes) {
  struct Case {
    bool right;
    const char* result;
  };
  ASSERT_TRUE(EnterGame("mgb3"));
  size_t games = 0;
  for (const Case c : {Case{true, "Winer!"}, Case{false, "Loser!"}}) {
    SCOPED_TRACE(c.result);
    ++games;
    ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x02", 3)) == games; }, 1000)) << "the game offered";
    std::string shown;
    // Each swordsman's life bar full at the start: the opponent's red one, the player's blue one.
    EXPECT_EQ(BarSegments(sampledata::kDuelOpponentBar, 0x0020), 5);
    EXPECT_EQ(BarSegments(sampledata::kDuelPlayerBar, 0x0040), 5);
    for (int bout = 0; bout < 5; ++bout) {
      const std::vector<plat::Key> keys = StoppedArrows();
      ASSERT_EQ(keys.size(), 8u) << "bout " << bout;
      if (c.right) {
        for (plat::Key k : keys) Key(k);
      } else {
        // An arrow the row does not show first.
        Key(keys.front() == plat::Key::Up ? plat::Key::Down : plat::Key::Up);
      }
      // The strike and the next bout's spin, or the result text.
      for (int t = 0; t < 200 && shown.empty(); ++t) {
        Tick();
        shown = ResultShown();
      }
    }
    if (shown.empty()) RunUntil([&] { return !(shown = ResultShown()).empty(); }, 100);
    EXPECT_EQ(shown, c.result) << "the result text";
    // The loser's bar is empty, the winner's full: the bouts went to the side the keys earned.
    EXPECT_EQ(BarSegments(sampledata::kDuelOpponentBar, 0x0020), c.right ? 0 : 5);
    EXPECT_EQ(BarSegments(sampledata::kDuelPlayerBar, 0x0040), c.right ? 5 : 0);
    // The result stands to be read: still there 2 s later.
    Ticks(100);
    EXPECT_EQ(ResultShown(), c.result) << "the result 2 s on";
    ASSERT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x01", 3)) >= games; }, 400)) << "the game's end";
  }
  for (const auto& m : server_->Seen()) EXPECT_FALSE(m.size() >= 2 && static_cast<uint8_t>(m[0]) == 0x98 && static_cast<uint8_t>(m[1]) == 0xBE);
}

}  // namespace

namespace {

// The odd-or-even dice with the text probe's font: the prompt and the result are written in the large font,
// whose glyphs' ink this reads off the frame.
class E2eOddEvenTest : public E2eMiniGamesBTest {
 protected:
  // Whether the text shows in the large font (24 x 24 full-width glyphs, 13 pixels a half-width step with an
  // outline) in the colour anywhere on the frame: every ink point of its glyphs in the colour and, in each
  // glyph's box, some point off the ink in another.
  bool LargeTextShown(std::string_view text, uint16_t colour) const {
    const std::vector<uint8_t>& large = e2e::ScreenText::Font().Large();
    std::vector<std::pair<int, int>> ink, gaps;
    int x = 0;
    for (size_t p = 0; p + 1 < text.size(); p += 2) {
      const int32_t index = e2e::ScreenText::FullGlyphIndex(text[p], text[p + 1]);
      if (index < 0 || index >= kLargeFullGlyphs) return false;
      bool gap = false;
      for (int y = 0; y < 24; ++y)
        for (int c = 0; c < 24; ++c) {
          const uint8_t row = large[kLargeFullBase + kLargeFullBytes * static_cast<size_t>(index) + 3 * static_cast<size_t>(y) + static_cast<size_t>(c / 8)];
          if (row & (0x80 >> (c % 8))) ink.emplace_back(x + c, y);
          else if (!gap && y > 4 && c > 4) gaps.emplace_back(x + c, y), gap = true;
        }
      x += 26;
    }
    if (ink.empty()) return false;
    const plat::Surface& frame = Frame();
    for (int top = 0; top + 24 <= 600; ++top)
      for (int left = 0; left + x <= 800; ++left) {
        bool all = frame.GetPixel(left + ink.front().first, top + ink.front().second) == colour;
        for (size_t i = 0; i < gaps.size() && all; ++i) all = frame.GetPixel(left + gaps[i].first, top + gaps[i].second) != colour;
        for (size_t i = 1; i < ink.size() && all; ++i) all = frame.GetPixel(left + ink[i].first, top + ink[i].second) == colour;
        if (all) return true;
      }
    return false;
  }
  const plat::Surface& Frame() const { return client_.display.LastFrame(); }
  // The die faces showing, by their pips: one value per die shown. The dice may overlap, so a die shows when
  // the lower half of its face does.
  std::vector<int> DiceShown() const {
    std::vector<std::pair<std::pair<int, int>, int>> at;
    for (int n = 1; n <= 6; ++n) {
      const e2e::FaceSheet face("pic\\Gamble2.mrg", std::to_string(n));
      const int w = face.Width(), h = face.Height();
      for (const auto& p : face.Find(Frame(), {0, 0, w, h, h / 2 + 2, h}, 0, 0, 800 - w, 600 - h)) at.push_back({p, n});
    }
    std::vector<int> shown;
    for (const auto& a : at) shown.push_back(a.second);
    return shown;
  }
};

// mgb6 as the README plays it: the chat's notice rows stand over the odd button until Delete clears them; the
// player picks 单 by its caption and throws: two dice show and the text says whether their sum's parity was the
// pick; 3 s later the game reports and ends.
TEST_F(E2eOddEvenTest, ThePlayerPicksOddAndThrowsAndTheTextSaysHowThePickDid) {
  ASSERT_TRUE(EnterGame("mgb6"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }, 200)) << "the game offered";
  ASSERT_TRUE(RunUntil([&] { return LargeTextShown("请选择单或双", 0xFFE0); }, 100)) << "the prompt";
  e2e::PictureCaption::Box box;
  if (!e2e::PictureCaption::Find(Frame(), "单", box)) {
    // The chat's rows cover it: Delete clears them.
    Key(plat::Key::Delete);
    Ticks(2);
  }
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "单", box)) << "the odd button";
  Click(box.CentreX(), box.CentreY());
  Ticks(2);
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "投掷", box));
  Click(box.CentreX(), box.CentreY());
  // The throw takes 2.6 s and its result stays 3 s: looked for every tenth tick.
  bool won = false, lost = false;
  for (int t = 0; t < 40 && !won && !lost; ++t) {
    Ticks(10);
    won = LargeTextShown("你赢了", 0xFFE0);
    lost = !won && LargeTextShown("你输了", 0xFFE0);
  }
  ASSERT_TRUE(won || lost) << "the result";
  const std::vector<int> dice = DiceShown();
  ASSERT_EQ(dice.size(), 2u);
  EXPECT_EQ(won, (dice[0] + dice[1]) % 2 == 1) << dice[0] << " + " << dice[1];
  // 3 s after the result the table report and the game's end.
  const size_t ends = CountSeen(std::string("\x24\x05\x01", 3));
  ASSERT_TRUE(RunUntil([&] {
    return ServerSaw(std::string("\x98\xBE\x00\x03", 4)) && ServerSaw(std::string("\x98\x16\x05\x00", 4));
  }, 400)) << "the report";
  EXPECT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x01", 3)) > ends; }, 50)) << "the game's end";
}

}  // namespace

namespace {

// mgb7 as the README plays it: the seconds left count down under the flies; a player who strikes none sees,
// after 50 s, the time-out text in red, and it stands to be read (5 s) before the game ends and the town's
// offer comes again.
TEST_F(E2eMiniGamesBTest, TheFlyGameLostByTheClockShowsItsEndBeforeItLeaves) {
  ASSERT_TRUE(EnterGame("mgb7"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }, 200)) << "the game offered";
  // The time-out text in red at the bottom left of the field (its lowest rows lie under the control panel,
  // so its glyphs are not read whole): red ink along its upper rows.
  const auto lostShown = [&] { return AnyPixel(79, 444, 300, 16, 0xF800) && AnyPixel(300, 444, 80, 16, 0xF800); };
  EXPECT_FALSE(lostShown());
  ASSERT_TRUE(RunUntil(lostShown, 2700)) << "the time-out text";
  const size_t ends = CountSeen(std::string("\x24\x05\x01", 3));
  Ticks(150);  // 3 s on: the text still stands and the game has not ended
  EXPECT_TRUE(lostShown()) << "the time-out text 3 s on";
  EXPECT_EQ(CountSeen(std::string("\x24\x05\x01", 3)), ends);
  EXPECT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x01", 3)) > ends; }, 200)) << "the game's end";
}

}  // namespace

namespace {

// mgb7 won as the README plays it, with the chat pane's rows cleared by Delete: the player watches the flies (dark
// bodies, pale wings) and strikes with ←, ↑ or → as soon as one sits well inside the ringed place of that key,
// the key let go before the next; all fifteen dead show "苍蝇功修练成功!!" in white, which stands 5 s.
TEST_F(E2eMiniGamesBTest, TheFlyGameIsWonByStrikingTheFliesInTheRingedPlaces) {
  ASSERT_TRUE(EnterGame("mgb7"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }, 200)) << "the game offered";
  Key(plat::Key::Delete);
  // The places (a fly's body's top-left on the frame) that each key strikes, as the rings show them, less the
  // way a fly may go in a tick.
  struct Place {
    plat::Key key;
    int left, top, right, bottom;
  };
  constexpr int kMove = 7;
  const auto place = [](plat::Key key, int left, int top, int right, int bottom) {
    const int ox = 74 + sampledata::kFlyBodyLeft, oy = 4 + sampledata::kFlyBodyTop;
    return Place{key, left + ox + kMove, top + oy + kMove, right + ox - kMove, bottom + oy - kMove};
  };
  const Place places[3] = {place(plat::Key::Left, 75, 40, 113, 76), place(plat::Key::Up, 245, 7, 283, 43),
                           place(plat::Key::Right, 475, 45, 513, 81)};
  // The win text in white at the bottom left of the field, in place of the seconds left (yellow); its lowest
  // rows lie under the control panel.
  const auto won = [&] { return AnyPixel(79, 444, 200, 14, 0xFFFF); };
  int strikes = 0, since = 100;
  for (int t = 0; t < 2600 && !won(); ++t, ++since) {
    if (since >= 27) {
      const plat::Key* key = nullptr;
      for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), sampledata::kFlyBody, 1)) {
        if (b.right - b.left + 1 != sampledata::kFlyBodyWidth || b.bottom - b.top + 1 != sampledata::kFlyBodyHeight) continue;
        for (const Place& p : places)
          if (b.left >= p.left && b.left < p.right && b.top >= p.top && b.top < p.bottom) key = &p.key;
      }
      if (key) {
        KeyEvent(plat::InputType::KeyDown, *key);
        Tick();
        KeyEvent(plat::InputType::KeyUp, *key);
        ++strikes, since = 0;
      }
    }
    Tick();
  }
  ASSERT_TRUE(won()) << "the win text after " << strikes << " strikes";
  EXPECT_FALSE(AnyPixel(79, 444, 300, 14, 0xFFE0)) << "no seconds left";
  const size_t ends = CountSeen(std::string("\x24\x05\x01", 3));
  Ticks(150);  // 3 s on: the text still stands and the game has not ended
  EXPECT_TRUE(won()) << "the win 3 s on";
  EXPECT_EQ(CountSeen(std::string("\x24\x05\x01", 3)), ends);
  EXPECT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x01", 3)) > ends; }, 200)) << "the game's end";
}

// mgb8 as the README plays it: the player's figure (his sky-blue coat) stands at the bottom left on the dark
// rock among the cave's fire; the left arrow walks him off the rock into the fire, which burns him: "闯 关 失 败"
// stands for 3 s and the game ends.
TEST_F(E2eMiniGamesBTest, TheFireToadFigureWalksIntoTheFireAndTheLossShows) {
  ASSERT_TRUE(EnterGame("mgb8"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }, 200)) << "the game offered";
  e2e::NpcColourBox coat;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), sampledata::kToadManCoat, coat, 80, 10, 720, 490); }, 50)) << "the player's figure";
  EXPECT_LT(coat.left, 400);
  EXPECT_GT(coat.top, 300);
  const int startLeft = coat.left;
  const auto lostShown = [&] {
    int x = 0, y = 0;
    for (bool outlined : {true, false})
      if (e2e::LargeScreenText::FindIn(Frame(), "闯 关 失 败", 0xFFE0, 200, 150, 600, 350, x, y, outlined)) return true;
    return false;
  };
  EXPECT_FALSE(lostShown());
  Key(plat::Key::Left);
  Ticks(3);
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kToadManCoat, coat, 80, 10, 720, 490));
  EXPECT_LT(coat.left, startLeft) << "the figure walks left";
  ASSERT_TRUE(RunUntil(lostShown, 100)) << "burnt: the loss";
  const size_t ends = CountSeen(std::string("\x24\x05\x01", 3));
  Ticks(100);  // 2 s on: the text still stands
  EXPECT_TRUE(lostShown()) << "the loss 2 s on";
  EXPECT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x01", 3)) > ends; }, 200)) << "the game's end";
}

// mgb8 won as the README plays it: the player walks his figure along the dark rock with the arrow keys, turning
// where the rock turns (the cells' middles of a way through the cave found beforehand, as a player finds it on
// the picture), squats with the space bar while a bat comes near and lets go once it has passed; at the toad
// "闯 关 成 功" shows, and the left button held keeps him squatting while it stands for 3 s.
TEST_F(E2eMiniGamesBTest, TheFireToadIsReachedAlongTheRockWhileTheBatsPassOverTheSquattingFigure) {
  ASSERT_TRUE(EnterGame("mgb8"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }, 200)) << "the game offered";
  Key(plat::Key::Delete);  // the chat pane's rows over the cave's upper left
  // The foot points to walk through, the middles of the rock cells where the way turns, from the start to the toad.
  const std::vector<std::pair<int, int>> way = {
      {164, 475}, {174, 475}, {174, 395}, {244, 395}, {244, 385}, {484, 385}, {484, 375}, {504, 375}, {504, 365},
      {514, 365}, {514, 325}, {494, 325}, {494, 315}, {464, 315}, {464, 305}, {434, 305}, {434, 295}, {424, 295},
      {424, 235}, {404, 235}, {404, 205}, {384, 205}, {384, 195}, {364, 195}, {364, 185}, {274, 185}, {274, 175},
      {184, 175}, {184, 155}, {174, 155}, {174, 145}, {164, 145}, {164, 135}, {134, 135}, {134, 95},  {244, 95},
      {244, 105}, {284, 105}, {284, 115}, {434, 115}, {434, 105}, {444, 105}, {444, 95},  {494, 95},  {494, 85},
      {694, 85},  {694, 135}, {684, 135}, {684, 145}, {574, 145}, {574, 125}, {514, 125}, {514, 115}, {464, 115},
      {464, 165}, {474, 165}, {474, 175}, {624, 175}, {624, 215}, {614, 215}, {614, 245}, {624, 245}, {624, 255},
      {664, 255}, {664, 265}, {674, 265}, {674, 335}, {654, 335}, {654, 375}};
  const auto shown = [&](const char* text) {
    int x = 0, y = 0;
    for (bool outlined : {true, false})
      if (e2e::LargeScreenText::FindIn(Frame(), text, 0xFFE0, 200, 150, 600, 350, x, y, outlined)) return true;
    return false;
  };
  // The figure's foot: 3 right of his coat's left and 19 below its top (standing, the coat 13 wide).
  const auto foot = [&](int& x, int& y) {
    e2e::NpcColourBox coat;
    if (!e2e::NpcColourBoxOf(Frame(), sampledata::kToadManCoat, coat, 80, 10, 720, 490) || coat.right - coat.left != 12) return false;
    x = coat.left + 3, y = coat.top + 19;
    return true;
  };
  // A bat within reach of the figure's body (around the foot) soon.
  const auto batNear = [&](int fx, int fy) {
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), sampledata::kToadBat, 8))
      if (b.left - 14 < fx + 11 && b.right + 14 > fx - 11 && b.top - 14 < fy - 8 && b.bottom + 14 > fy - 32) return true;
    return false;
  };
  const auto keyFor = [](const std::pair<int, int>& from, const std::pair<int, int>& to) {
    return to.first > from.first ? plat::Key::Right : to.first < from.first ? plat::Key::Left : to.second < from.second ? plat::Key::Up : plat::Key::Down;
  };
  int fx = 0, fy = 0;
  ASSERT_TRUE(RunUntil([&] { return foot(fx, fy); }, 50)) << "the figure";
  ASSERT_EQ(std::make_pair(fx, fy), way.front()) << "the figure at the start";
  size_t next = 1;
  bool squatting = false;
  const auto press = [&](plat::Key k) {
    KeyEvent(plat::InputType::KeyDown, k);
    KeyEvent(plat::InputType::KeyUp, k);
  };
  press(keyFor(way[0], way[1]));
  bool won = false, lost = false;
  for (int t = 0; t < 6000 && !won && !lost; ++t) {
    Tick();
    if (t % 5 == 0) won = shown("闯 关 成 功"), lost = shown("闯 关 失 败");
    if (squatting) {
      if (!batNear(fx, fy)) {
        KeyEvent(plat::InputType::KeyUp, plat::Key::Space);
        squatting = false;
      }
      continue;
    }
    // A bat near the figure as last seen (it may hide his coat as it comes).
    const bool seen = foot(fx, fy);
    if (batNear(fx, fy)) {
      KeyEvent(plat::InputType::KeyDown, plat::Key::Space);
      squatting = true;
      continue;
    }
    if (!seen) continue;
    // At (or just past) the turning point: the next way's key.
    if (next + 1 < way.size()) {
      const auto& at = way[next];
      const plat::Key k = keyFor(way[next - 1], at);
      const bool reached = (k == plat::Key::Right && fx >= at.first) || (k == plat::Key::Left && fx <= at.first) ||
                           (k == plat::Key::Down && fy >= at.second) || (k == plat::Key::Up && fy <= at.second);
      if (reached) {
        press(keyFor(at, way[next + 1]));
        ++next;
      }
    }
  }
  ASSERT_TRUE(won) << (lost ? "lost" : "no end") << " at the way's point " << next << " (" << fx << ", " << fy << ")";
  // The left button held keeps the figure squatting under the bats while the win stands.
  Mouse(plat::InputType::MouseDown, 400, 300);
  const size_t ends = CountSeen(std::string("\x24\x05\x01", 3));
  Ticks(100);  // 2 s on
  EXPECT_TRUE(shown("闯 关 成 功")) << "the win 2 s on";
  EXPECT_EQ(CountSeen(std::string("\x24\x05\x01", 3)), ends);
  EXPECT_TRUE(RunUntil([&] { return CountSeen(std::string("\x24\x05\x01", 3)) > ends; }, 200)) << "the game's end";
  Mouse(plat::InputType::MouseUp, 400, 300);
}

}  // namespace
