// The large battles' first view as a newcomer meets it on the sample data: in the field battle ("fightsiege",
// kind 15 on scene 9605, the own man placed by the server on (80, 90) before the grid is laid out, the wolf
// beside him) and in the headquarters war ("hqfwar", kind 5, the own man on his start row) the own man's
// figure stands near the middle of the field, clear of the command bar and the HUD, and the command bar
// shows his turn. In the field battle the attack's face stands for the wall ram: pressed, it marks the wolf's
// cell within reach, but a click on the wolf's body rams nothing, since the wolf is no wall: the notice strip
// says so and the ram stays armed until the right button puts it away. In the headquarters war
// the move marks the cells around the own man; a click on a marked cell walks him there and the server's next
// grant of the turn brings the command bar back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "e2e_fight_look.h"
#include "e2e_notice_look.h"

namespace {

using sampledata::kSampleFieldBattleBody;
using sampledata::kSampleWolfBody;

// The own man's robe in the headquarters war, where he wears his own figure (in the field battle every
// player wears the field battle's figure).
constexpr uint16_t kHqWarOwnRobe = 0x39F4;

class E2eFightFieldTest : public e2e::SampleFightTest {
 protected:
  // A click as the window sends it: the pointer comes to the point, the button goes down and, a few frames
  // later, up again.
  void PressAndRelease(int x, int y) {
    MoveTo(x, y);
    Ticks(2);
    Mouse(plat::InputType::MouseDown, x, y);
    Ticks(4);
    Mouse(plat::InputType::MouseUp, x, y);
    Ticks(2);
  }
  // The own man's figure shows on the field, clear of the command bar and the HUD, near the middle of the
  // screen where the opening view puts him; `own` is its box.
  void ExpectOwnManInView(uint16_t body, e2e::NpcColourBox& own) {
    ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), body, own); }, 300)) << "the own man in view";
    // The view settles in its first steps: a few frames more, and he must still stand where he showed.
    Ticks(20);
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), body, own)) << "the own man stays in view";
    EXPECT_GT(own.top, 160) << "below the command bar";
    EXPECT_LT(own.bottom, 460) << "above the HUD";
    EXPECT_LT(std::abs((own.left + own.right) / 2 - 400), 120) << "near the middle: " << own.left;
  }
};

TEST_F(E2eFightFieldTest, FieldBattleShowsTheOwnManWithTheWolfBesideHim) {
  ASSERT_TRUE(EnterGame("fightsiege"));
  RestPointer();
  e2e::NpcColourBox own, wolf;
  ASSERT_NO_FATAL_FAILURE(ExpectOwnManInView(kSampleFieldBattleBody, own));
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kSampleWolfBody, wolf)) << "the wolf in view";
  EXPECT_GT(wolf.left, own.right - 8) << "right of him, on the next cell";
  EXPECT_LT(wolf.left, own.right + 96) << "right of him, on the next cell";
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  // The field battle's attack rams walls: resting on its face, the bar names it so.
  ASSERT_TRUE(PressCommand(U"攻击", "撞击城墙(A)")) << "the attack button by its face, named the wall ram";
  RestPointer();
  ASSERT_TRUE(RunUntil([&] { return e2e::MarkUnderFigure(Frame(), kSampleWolfBody, MarkColour(kAttackReachMark)); }, 200))
      << "the wolf's cell marked within reach";
  ASSERT_NO_FATAL_FAILURE(ExpectOwnManInView(kSampleFieldBattleBody, own)) << "still in view with the marks";
  // The wolf is no wall: three presses on the middle of its drawn body, at a player's pace and as the window
  // sends them (the press, a few frames, the release), ram nothing; the notice strip says what the ram strikes,
  // and the ram stays armed with its marks.
  e2e::NpcColourBox body;
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kSampleWolfBody, body)) << "the wolf in view";
    PressAndRelease((body.left + body.right) / 2, (body.top + body.bottom) / 2);
    RestPointer();
    Ticks(15);
    EXPECT_TRUE(e2e::MarkUnderFigure(Frame(), kSampleWolfBody, MarkColour(kAttackReachMark)))
        << "the ram stays armed, press " << press + 1;
  }
  // It comes behind the notices of the entry still on the strip: the clock is moved on so that the strip
  // steps on every frame.
  int frames = 0;
  EXPECT_TRUE(RunUntil([&] {
    ClockForward(200);
    return ++frames % 5 == 0 && e2e::NoticeOnStrip(Frame(), "只能撞击城墙");
  }, 600))
      << "the refusal on the notice strip";
  // The own man stays drawn on every frame.
  ExpectDrawnOnEveryFrame({{kSampleFieldBattleBody, "the own man"}}, 150);
  EXPECT_FALSE(ServerSawKind(215)) << "no attack on the wolf";
  for (const std::string& m : Seen(155)) EXPECT_FALSE(m.size() > 1 && m[1] == 38) << "no wall ram";
  // The right button, pressed on the wolf it would not ram, puts the ram away: the command bar comes back with
  // no mark of it under the wolf.
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kSampleWolfBody, body)) << "the wolf in view";
  Click((body.left + body.right) / 2, (body.top + body.bottom) / 2, plat::MouseButton::Right);
  EXPECT_TRUE(RunUntilSeen([&] { return BarShown(); }, 300)) << "the command bar";
  EXPECT_FALSE(e2e::MarkUnderFigure(Frame(), kSampleWolfBody, MarkColour(kAttackReachMark))) << "a mark left";
  EXPECT_FALSE(e2e::MarkUnderFigure(Frame(), kSampleWolfBody, MarkColour(kMoveReachMark))) << "a mark left";
}

TEST_F(E2eFightFieldTest, HeadquartersWarShowsTheOwnManOnHisStartRow) {
  ASSERT_TRUE(EnterGame("hqfwar"));
  RestPointer();
  e2e::NpcColourBox own;
  ASSERT_NO_FATAL_FAILURE(ExpectOwnManInView(kHqWarOwnRobe, own));
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  // The move marks the cells within his move range around him.
  ASSERT_TRUE(PressCommand(U"移动", "移动(W)")) << "the move button by its face, named by the bar";
  RestPointer();
  e2e::NpcColourBox marks;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), MarkColour(kMoveReachMark), marks); }, 200))
      << "the move marks";
  EXPECT_LT(marks.left, own.right) << "around him";
  EXPECT_GT(marks.right, own.left) << "around him";
  EXPECT_LT(marks.top, own.bottom + 48) << "around him";
  EXPECT_GT(marks.bottom, own.top) << "around him";
}

TEST_F(E2eFightFieldTest, HeadquartersWarMoveGivesTheTurnBack) {
  ASSERT_TRUE(EnterGame("hqfwar"));
  RestPointer();
  e2e::NpcColourBox own;
  ASSERT_NO_FATAL_FAILURE(ExpectOwnManInView(kHqWarOwnRobe, own));
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  ASSERT_TRUE(PressCommand(U"移动", "移动(W)")) << "the move button";
  RestPointer();
  e2e::NpcColourBox marks;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), MarkColour(kMoveReachMark), marks); }, 200))
      << "the move marks";
  // A click on the leftmost marked cell walks him there: the server reads the move.
  Click(marks.left + 10, (marks.top + marks.bottom) / 2);
  RestPointer();
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(211); }, 300)) << "the move reaches the server";
  // The server's next grant of the turn brings the command bar back.
  EXPECT_TRUE(RunUntilSeen([&] { return BarShown(); }, 1500)) << "the command bar on the next turn";
}

}  // namespace
