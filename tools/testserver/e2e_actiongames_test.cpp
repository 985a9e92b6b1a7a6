// The action games over real TCP on the sample data: each "act" account's entry starts its game (24 05 02
// and the busy notice) and the game's picture shows in its place; acupoint hitting lost in its first stage
// shows the points' order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "e2e_npc_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "sampledata_actiongames.h"

namespace {

class E2eActionGamesTest : public e2e::SampleGameTest {
 protected:
  // Whether the frame's pixel is near the 8-bit colour (the backgrounds are JPEGs).
  bool ActNear(int x, int y, int r, int g, int b) const {
    const uint16_t p = FramePixel(x, y);
    return std::abs(((p >> 11) << 3) - r) < 24 && std::abs((((p >> 5) & 63) << 2) - g) < 24 && std::abs(((p & 31) << 3) - b) < 24;
  }
  void EnterActGame(const std::string& account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)) && ServerSaw(std::string("\x8A\x0F", 2)); }));
  }
  // The branch of the outcome reported: the success event 141 (kind 0x6B, the event number at byte 11) after a
  // win, the failure branch's first effect 146 after a loss.
  bool BranchReported(bool won) const {
    if (won) {
      for (const std::string& m : Seen(0x6B))
        if (m.size() >= 13 && m.substr(11, 2) == std::string("\x8D\x00", 2)) return true;
      return false;
    }
    const std::string effect = won ? std::string("\x8F\x00", 2) : std::string("\x92\x00", 2);
    for (const std::string& m : Seen(0x6F))
      if (m.size() >= 12 && m.compare(m.size() - 2, 2, effect) == 0) return true;
    return false;
  }
  // The account's game starts and its background's corner block shows at the window point.
  void ShowsPicture(const std::string& account, int x, int y, int r, int g, int b) {
    EnterActGame(account);
    EXPECT_TRUE(RunUntil([&] { return ActNear(x, y, r, g, b); }, 200)) << account << " at (" << x << ", " << y << ")";
  }
  void ExpectEnd(bool won) {
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 600));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
    ASSERT_TRUE(RunUntil([&] { return BranchReported(won); }));
  }
};

TEST_F(E2eActionGamesTest, AcupointHittingShowsTheFigure) { ShowsPicture("act1", 78, 8, 250, 150, 30); }

// The action games with the text probe's font, so that their texts can be read.
class E2eActionGamesReadTest : public E2eActionGamesTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }

  // The middles of the lit acupoints on the frame (the lit frames of "Hit01", one box of 22 px each).
  std::vector<std::pair<int, int>> LitPoints() const {
    std::vector<std::pair<int, int>> boxes;  // top-left corners of the lit boxes found
    // The inner 18 x 18 of a lit frame holds a point of this sparse grid over the game area.
    for (int y = 4; y < 484; y += 4)
      for (int x = 74; x < 714; x += 4) {
        const uint16_t p = FramePixel(x, y);
        bool lit = false;
        for (int k = 0; k < 6 && !lit; ++k) lit = p == sampledata::ActHitFrameColour(0, k);
        if (!lit) continue;
        bool known = false;
        for (const auto& b : boxes) known = known || (std::abs(b.first - x) < 22 && y - b.second < 22 && y >= b.second);
        if (!known) boxes.emplace_back(x, y);
      }
    for (auto& b : boxes) b = {b.first + 6, b.second + 6};
    return boxes;
  }
  // One frame of the lighting: the points lit for the first time join `order`; `dark` counts the frames
  // since the last lit one.
  void NoteLitPoints(std::vector<std::pair<int, int>>& order, int& dark) const {
    const auto lit = LitPoints();
    for (const auto& p : lit) {
      bool known = false;
      for (const auto& q : order) known = known || (std::abs(p.first - q.first) < 11 && std::abs(p.second - q.second) < 11);
      if (!known) order.push_back(p);
    }
    dark = lit.empty() ? dark + 1 : 0;
  }
};

// act1 as the README plays it: each stage lights its points one after the other; once they have gone, the
// player clicks them in the order they were lit; after the last stage the game says so and ends as a win.
TEST_F(E2eActionGamesReadTest, AcupointHittingIsWonByClickingTheLitPointsInTheirOrder) {
  EnterActGame("act1");
  // The chat pane's rows may lie over the lower left points: the Delete key clears them.
  Key(plat::Key::Delete);
  std::vector<std::pair<int, int>> order;
  int dark = 0, stages = 0;
  const auto won = [&] { return e2e::ScreenText::Shown(Frame(), "恭喜完全过关", 0x001F); };
  bool sawWin = false;
  for (int tick = 0; tick < 6000 && !sawWin && !ServerSaw(std::string("\x8A\x13", 2)); ++tick) {
    Tick();
    NoteLitPoints(order, dark);
    // The lit points have gone: the player's turn.
    if (!order.empty() && dark == 10) {
      for (const auto& p : order) {
        Click(p.first, p.second);
        Ticks(2);
      }
      order.clear();
      ++stages;
    }
    if (tick % 10 == 0) sawWin = won();
  }
  EXPECT_TRUE(sawWin || RunUntil([&] { return won(); }, 100))
      << "the win text after " << stages << " stages (last " << order.size() << " points seen)";
  EXPECT_GE(stages, 3);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 600));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
  // The success branch (event 141) is reported (kind 0x6B, the event number at byte 11).
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x6B))
      if (m.size() >= 13 && m.substr(11, 2) == std::string("\x8D\x00", 2)) return true;
    return false;
  }));
}
TEST_F(E2eActionGamesTest, NeedleCarvingShowsItsBoard) { ShowsPicture("act2", 20, 10, 230, 190, 30); }
TEST_F(E2eActionGamesTest, MagicBallDuelShowsItsBoards) { ShowsPicture("act3", 80, 20, 140, 60, 170); }
TEST_F(E2eActionGamesTest, DodgingFightShowsTheField) { ShowsPicture("act4", 78, 8, 90, 110, 160); }
// act1 lost at once: a click on the second lit point while the first is due fails the first stage, which
// has no failure text; the points of the stage show their order tags instead, the due one on red, and stay
// for the player to read before the game ends.
TEST_F(E2eActionGamesReadTest, AcupointHittingLostShowsTheOrderOfThePoints) {
  EnterActGame("act1");
  std::vector<std::pair<int, int>> order;
  int dark = 0;
  for (int tick = 0; tick < 600 && !(order.size() >= 3 && dark >= 10); ++tick) {
    Tick();
    NoteLitPoints(order, dark);
  }
  ASSERT_EQ(order.size(), 3u) << "the first stage lights three points";
  Click(order[1].first, order[1].second);
  const auto tags = [&] {
    const auto tag = [&](const std::pair<int, int>& p, uint16_t colour) { return AnyPixel(p.first - 16, p.second - 16, 32, 32, colour); };
    return tag(order[0], sampledata::kHitTagDue) && tag(order[1], sampledata::kHitTagPlain) && tag(order[2], sampledata::kHitTagPlain);
  };
  ASSERT_TRUE(RunUntil(tags, 20)) << "the order tags, the due point's on red";
  EXPECT_FALSE(ServerSaw(std::string("\x8A\x13", 2))) << "the game has not ended yet";
  Ticks(150);  // three seconds later
  EXPECT_TRUE(tags()) << "still shown";
  EXPECT_FALSE(ServerSaw(std::string("\x8A\x13", 2))) << "the game has not ended yet";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x13", 2)); }, 200));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x01", 3)); }));
}
TEST_F(E2eActionGamesTest, LightJumpShowsTheSpikedCeiling) {
  EnterActGame("act5");
  EXPECT_TRUE(RunUntil([&] { return FramePixel(300, 20) == 0x39E7; }, 200)) << "the ceiling at (85, 14)";
}
// act5 as the README plays it: the figure walks toward the pointer. Led along over the middle of its drifting
// log it stays on; led far to its side it walks off and falls: "Loser!" and the failure branch. Where the logs
// lie and how they drift is the game's chance, so the player follows the log he stands on.
TEST_F(E2eActionGamesReadTest, LightJumpsFigureFollowsThePointerStaysOnItsLogAndFallsWhenLedOff) {
  EnterActGame("act5");
  // The figure: the box of its walking and standing frames' body colours (a solid patch, not a text's ink).
  const auto figure = [&](e2e::NpcColourBox& box) {
    box = {800, 600, -1, -1};
    int n = 0;
    for (int py = 0; py + 2 < 600; py += 2)
      for (int px = 0; px + 2 < 800; px += 2) {
        const uint16_t c = FramePixel(px, py);
        if ((c & 0xFF00) >= 0xFB00 && (c & 0xFF00) <= 0xFD00 && (c & 0x00FF) <= 5 && FramePixel(px + 2, py) == c &&
            FramePixel(px, py + 2) == c && FramePixel(px + 2, py + 2) == c && FramePixel(px + 1, py + 1) == c) {
          box.left = std::min(box.left, px), box.right = std::max(box.right, px);
          box.top = std::min(box.top, py), box.bottom = std::max(box.bottom, py);
          ++n;
        }
      }
    return n >= 20;
  };
  const auto middle = [](const e2e::NpcColourBox& b) { return (b.left + b.right) / 2; };
  // The log under the figure's feet: its bark in the few rows below them.
  const auto logUnder = [&](const e2e::NpcColourBox& man, e2e::NpcColourBox& log) {
    return e2e::NpcColourBoxOf(Frame(), sampledata::kJumpLogColour, log, man.left - 120, man.bottom,
                               man.right + 120, man.bottom + 16);
  };
  e2e::NpcColourBox man, log;
  ASSERT_TRUE(RunUntil([&] { return figure(man) && logUnder(man, log); }, 200)) << "the figure on its log";
  // For four seconds the pointer follows the middle of the log he stands on.
  for (int t = 0; t < 100; ++t) {
    if (figure(man) && logUnder(man, log)) MoveTo(middle(log), man.top + 20);
    else Tick();
  }
  ASSERT_TRUE(figure(man)) << "still standing";
  ASSERT_TRUE(logUnder(man, log)) << "on his log";
  EXPECT_FALSE(AnyPixel(300, 200, 200, 100, 31)) << "no result text while he stays on";
  const int before = middle(man);
  MoveTo(before < 400 ? 700 : 100, man.top + 20);  // far to his side
  Ticks(25);
  ASSERT_TRUE(figure(man));
  EXPECT_GT(std::abs(middle(man) - before), 20) << "the figure walks toward the pointer";
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(300, 200, 200, 100, 31); }, 1500)) << "it falls: the result text in blue";
  ExpectEnd(false);
}
TEST_F(E2eActionGamesTest, BirdGrabbingShowsTheMeadow) { ShowsPicture("act6", 78, 8, 40, 200, 60); }
TEST_F(E2eActionGamesTest, CakeGrabbingShowsTheTable) { ShowsPicture("act8", 103, 20, 250, 150, 200); }
// Cake grabbing as a player plays it: each click on a drawn cake uses one of the five tries (the token lies
// under a cake by chance), so five clicks on cakes end the game long before its 105 s run out.
TEST_F(E2eActionGamesTest, CakeGrabbingEndsAfterFiveClicksOnTheCakes) {
  EnterActGame("act8");
  const auto cakeColour = [](uint16_t p) {
    for (int k = 1; k <= 6; ++k)
      if (p == static_cast<uint16_t>(0xC300 + 0x0830 * k)) return true;
    return false;
  };
  // The cakes flicker through their pictures, each in its place: a point well inside the cake found first
  // below the texts of the top line (clicks in the opening seconds are not taken yet).
  int clicks = 0;
  const bool ended = RunUntil([&] {
    if (ServerSaw(std::string("\x8A\x13", 2))) return true;
    for (int y = 60; y < 484; y += 3)
      for (int x = 100; x < 740; x += 3)
        if (cakeColour(FramePixel(x, y)) && cakeColour(FramePixel(x + 12, y + 9))) {
          Click(x + 12, y + 9);
          ++clicks;
          Ticks(25);
          return false;
        }
    return false;
  }, 2500);
  EXPECT_TRUE(ended) << "the game ends within 50 s after " << clicks << " clicks";
}

TEST_F(E2eActionGamesTest, CatchTheManShowsTheCliff) { ShowsPicture("act9", 90, 20, 30, 160, 160); }

}  // namespace
