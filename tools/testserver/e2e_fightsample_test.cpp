// The sample fights played as a newcomer plays them, on the sample data and only by what the screen shows:
// the command buttons are found by the words on their faces (and the bar names the one under the pointer),
// the wolf by its fur. The bar shows on the own turn only: it goes once the attack is given and comes back
// when the own gauge is full again. A press on 一般攻击(A) marks the cells within reach, the wolf's among them
// once it stands next to the own man, the pointer resting on its body shows a red arrow over its head, and a
// click there sends the attack on the wolf's cell; three blows win: the wolf lies on its cell, a wolf in its
// blood, and the gains box covers neither fighter, the marks 负 and 胜 reading whole over them beside it; a click on the leave prompt reports the win and
// the server's move back to the town ends the fight. The "fightlose" wolf wins on its own: the result shows, the command bar and the marks go, and the
// leave prompt reports the loss.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "e2e_fight_look.h"
#include "e2e_hud_look.h"
#include "e2e_play_look.h"

namespace {

using sampledata::kSampleWolfBody;

constexpr int32_t kSampleWolfId = 100000517;

class E2eFightSampleTest : public e2e::SampleFightTest {
 public:
  using SampleFightTest::BarShown;
  using SampleFightTest::Frame;
  using SampleFightTest::EnterGame;
  using SampleFightTest::ExpectDrawnOnEveryFrame;
  using SampleFightTest::Figure;
  using SampleFightTest::Highlighted;
  using SampleFightTest::kOwnRobe;
  using SampleFightTest::kOwnStrikeRobe;
  using SampleFightTest::PressCommand;
  using SampleFightTest::RestPointer;
  using SampleFightTest::RunUntilSeen;
  using SampleFightTest::Tick;

 protected:
  // The leave prompt of a decided fight, on the bar at the top in either of its looks; a click on its middle.
  bool LeavePromptShown() const {
    return e2e::ScreenText::Shown(Frame(), "按键盘任何键离开战场 ", 0xFFFF) ||
           e2e::ScreenText::Shown(Frame(), "点选滑鼠左键离开战场 ", 0x001F);
  }
  bool ClickLeavePrompt() {
    return ClickText("按键盘任何键离开战场 ", 0xFFFF) || ClickText("点选滑鼠左键离开战场 ", 0x001F);
  }
  // Whether the attack's reach mark shows right under the wolf's feet (the lowest rows of its cell).
  bool WolfCellMarked() const { return e2e::MarkUnderFigure(Frame(), kSampleWolfBody, MarkColour(kAttackReachMark)); }
  // Waits until the wolf shows and has stood still for ten frames.
  bool WolfStandsStill() {
    int still = 0;
    e2e::NpcColourBox last;
    return RunUntil([&] {
      e2e::NpcColourBox now;
      if (!e2e::NpcColourBoxOf(Frame(), kSampleWolfBody, now)) return false;
      still = now.left == last.left && now.top == last.top && now.right == last.right ? still + 1 : 0;
      last = now;
      return still >= 10;
    });
  }
  void ExpectNoReachMarks() const {
    for (const int column : {kMoveReachMark, kAttackReachMark})
      EXPECT_FALSE(e2e::NpcColourShown(Frame(), MarkColour(column))) << "no move or reach marks, column " << column;
  }
  // The points of the pointer marker's colour on a row of its box.
  int ArrowRowWidth(const e2e::NpcColourBox& arrow, int y) const {
    int n = 0;
    for (int x = arrow.left; x <= arrow.right; ++x) n += FramePixel(x, y) == sampledata::kSampleOtherArrow;
    return n;
  }
  int WolfBlows() const {
    int blows = 0;
    for (const auto& seen : FightMessages(216))
      blows += seen.valid && std::find(seen.hits.begin(), seen.hits.end(), kSampleWolfId) != seen.hits.end();
    return blows;
  }
};

// The enemy's name stands right over its head, below the command bar: a player reads it whole while the bar
// shows, from the fight's start on. In the war fight this client walks the wolf (and the other beasts) where
// it likes around the own man: the name stays whole below the bar wherever it stops.
class E2eFightSampleNameTest : public E2eFightSampleTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The wolf's name read whole, centred just over its head and below every caption of the bar's two rows.
  void ExpectTheWolfsNameWholeBelowTheBar(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(WolfStandsStill()) << "the wolf in view";
    int nx = 0, ny = 0;
    // A notice or a beast's step may pass over the name for a moment: it is read within two seconds.
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "山狼", 0xFC00, nx, ny); }, 100))
        << "the wolf's name, read whole";
    e2e::NpcColourBox wolf;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kSampleWolfBody, wolf)) << "the wolf in view";
    constexpr int kNameWidth = 32, kNameHeight = 15;
    // Centred over it, or, where another figure stands at its head (a beast walked close behind or before it),
    // beside that head, off the other figure.
    EXPECT_TRUE(nx <= wolf.right + 24 && wolf.left - 24 <= nx + kNameWidth) << "the name over the wolf, at " << nx;
    EXPECT_LE(ny + kNameHeight, wolf.top) << "the name above the wolf's head";
    EXPECT_LT(wolf.top - (ny + kNameHeight), 40) << "the name close over the wolf's head";
    // No caption of the bar's two rows lies on the name, nor the name between the bar's rows.
    static const std::u32string kWords[] = {U"移动", U"攻击", U"特攻", U"暗器", U"毒术", U"医疗", U"防御", U"养精", U"逃跑",
                                            U"装备", U"武功", U"系统", U"属性", U"阵法", U"内功", U"轻功", U"封穴", U"驯服"};
    int lowest = -1;
    for (const std::u32string& word : kWords) {
      e2e::PictureCaption::Box box;
      if (!faces_.WordBox(Frame(), word, box)) continue;
      lowest = std::max(lowest, box.y + box.h);
      EXPECT_TRUE(nx + kNameWidth <= box.x || box.x + box.w <= nx || ny + kNameHeight <= box.y || box.y + box.h <= ny)
          << "a caption of the bar over the name at " << nx << "," << ny;
    }
    ASSERT_GE(lowest, 0) << "the bar's captions";
    EXPECT_GT(ny, lowest) << "the name below the bar";
  }
  // The beasts' turns this client played (their steps, blows and rests), of the wolf or of them all.
  size_t BeastTurns(bool wolfOnly) const {
    size_t n = 0;
    for (uint8_t kind : {212, 215, 222})
      for (const auto& turn : FightMessages(kind))
        n += turn.valid && (wolfOnly ? turn.actor == kSampleWolfId : turn.actor >= 100000000);
    return n;
  }
};

TEST_P(E2eFightSampleNameTest, TheWolfsNameStandsOverItsHeadBelowTheCommandBar) {
  const bool war = std::string_view(GetParam()) == "fightwar";
  ASSERT_TRUE(EnterGame(GetParam()));
  RestPointer();
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  ASSERT_NO_FATAL_FAILURE(ExpectTheWolfsNameWholeBelowTheBar("at the start"));
  if (!war) return;
  // While the attack is armed the beasts take their turns: the wolf walks around the own man (or strikes or
  // rests); the right button takes the attack back and the bar shows again with the wolf where it stopped.
  const size_t wolfAtStart = BeastTurns(true);
  for (int round = 1; round <= 10 && BeastTurns(true) < wolfAtStart + 4; ++round) {
    const std::string when = "after the beasts' turns of round " + std::to_string(round);
    SCOPED_TRACE(when);
    const size_t before = BeastTurns(false);
    ASSERT_TRUE(PressCommand(U"攻击", "一般攻击(A)")) << "the attack button";
    RestPointer();
    ASSERT_TRUE(RunUntil([&] { return BeastTurns(false) > before; }, 3000)) << "a beast's turn";
    ASSERT_TRUE(WolfStandsStill()) << "the wolf in view";
    int px = 0, py = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 700, 380, px, py, 12) && py < 460) << "a plain part of the field";
    Click(px, py, plat::MouseButton::Right);
    RestPointer();
    ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar again";
    ASSERT_NO_FATAL_FAILURE(ExpectTheWolfsNameWholeBelowTheBar(when.c_str()));
  }
}

INSTANTIATE_TEST_SUITE_P(Accounts, E2eFightSampleNameTest, ::testing::Values("fight1", "fightwar"));

TEST_F(E2eFightSampleTest, TheWolfIsBeatenByClicksOnWhatTheScreenShows) {
  PlayAtPersonsPace();
  ASSERT_TRUE(EnterGame("fight1"));
  RestPointer();
  bool won = false;
  e2e::NpcColourBox wolf;  // where the wolf stood for the last blow
  for (int turn = 0; turn < 14 && !won; ++turn) {
    ASSERT_TRUE(RunUntilSeen([&] { return (won = e2e::ScreenText::Shown(Frame(), "胜", 0xFFFF)) || BarShown(); }, 6000))
        << "turn " << turn << ": the command bar once the own gauge is full";
    if (won) break;
    ASSERT_TRUE(PressCommand(U"攻击", "一般攻击(A)")) << "the attack button by its face, named by the bar";
    RestPointer();
    ASSERT_TRUE(WolfStandsStill()) << "turn " << turn << ": the wolf in view";
    // Out of reach: a right click takes the command back, and the wolf comes closer on its own turn.
    if (!WolfCellMarked()) {
      // The right button takes it back wherever it falls: on a plain part of the field, right of the wolf's side
      // (a small square: the ground's diamonds are narrow, and the pointed cell's frame stands there).
      int px = 0, py = 0;
      ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 700, 380, px, py, 12) && py < 460) << "a plain part of the field";
      Click(px, py, plat::MouseButton::Right);
      RunUntil([] { return false; }, 150);
      continue;
    }
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kSampleWolfBody, wolf)) << "the wolf in view";
    // Pointed at, the wolf shows the marker over its head: a red arrow pointing down at it. The player's hand
    // comes to rest on the middle of its body (which stands over the cells behind the wolf's own) and sends
    // nothing more: the marker shows before he could see it and click.
    ASSERT_TRUE(RestOnBody(kSampleWolfBody));
    e2e::NpcColourBox arrow;
    EXPECT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), sampledata::kSampleOtherArrow, arrow); },
                         e2e::PersonHand::kReactMinTicks))
        << "turn " << turn << ": the marker over the wolf, the pointer resting on its body";
    EXPECT_NEAR((arrow.left + arrow.right) / 2, (wolf.left + wolf.right) / 2, 12) << "turn " << turn;
    EXPECT_LT(arrow.bottom, wolf.top + 24) << "turn " << turn << ": over its head";
    EXPECT_LE(ArrowRowWidth(arrow, arrow.bottom), 3) << "turn " << turn << ": an arrow, its point at its foot";
    EXPECT_GE(ArrowRowWidth(arrow, (arrow.top + arrow.bottom * 2) / 3), 8) << "turn " << turn << ": its head";
    const size_t attacks = FightMessages(215).size(), blows = static_cast<size_t>(WolfBlows());
    ClickWhereThePointerRests();
    RestPointer();
    ASSERT_TRUE(RunUntil([&] { return FightMessages(215).size() > attacks; }, 200)) << "turn " << turn << ": the attack";
    // The command given, the turn passes: the bar is gone until the own gauge fills again.
    EXPECT_TRUE(RunUntilSeen([&] { return !faces_.Shown(Frame(), U"攻击"); }, 50))
        << "turn " << turn << ": the bar after the attack";
    const auto attack = FightMessages(215).back();
    EXPECT_TRUE(attack.valid) << attack.reason;
    EXPECT_EQ(attack.actor, 10001);
    EXPECT_EQ(attack.cellY, ServerValue("fight.npcY")) << "the wolf's cell";
    EXPECT_EQ(attack.cellX, ServerValue("fight.npcX")) << "the wolf's cell";
    ASSERT_TRUE(RunUntil([&] { return static_cast<size_t>(WolfBlows()) > blows; })) << "the blow reported";
  }
  ASSERT_TRUE(won || RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "胜", 0xFFFF); }, 500)) << "the win mark";
  EXPECT_EQ(WolfBlows(), 3);
  ASSERT_TRUE(RunUntilSeen([&] { return LeavePromptShown(); }, 2500)) << "the leave prompt";
  // The beaten wolf lies where it stood, a wolf on its side in its blood; no man lies there.
  e2e::NpcColourBox fallen;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kSampleFallenWolfFur, fallen)) << "the fallen wolf";
  EXPECT_NEAR((fallen.left + fallen.right) / 2, (wolf.left + wolf.right) / 2, 60) << "where it stood";
  EXPECT_GT(fallen.right - fallen.left, 3 * (fallen.bottom - fallen.top)) << "lying, not standing";
  EXPECT_GT(fallen.top, wolf.bottom - 40) << "on the ground";
  EXPECT_TRUE(e2e::NpcColourShown(Frame(), sampledata::kSampleFallenBlood)) << "its blood";
  EXPECT_FALSE(e2e::NpcColourShown(Frame(), sampledata::kSampleFallenRobe)) << "no fallen man";
  // The gains stand on their plate, and the fighters and the marks over them stand whole beside it: the plate
  // covers neither the own man nor the fallen wolf, 负 reads whole over the wolf and 胜 over the own man, each
  // clear of the plate (they blink: each shows within a blink's cycle).
  e2e::NpcColourBox plate, man;
  int gx = 0, gy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "得到学点: 0", 0xFFE0, gx, gy); }, 50)) << "the gains";
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kSampleGainsPlate, plate, gx - 60, gy - 60, gx + 220, gy + 150))
      << "the gains plate";
  const auto apart = [](const e2e::NpcColourBox& a, const e2e::NpcColourBox& b) {
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
  };
  EXPECT_TRUE(e2e::NpcColourBoxOf(Frame(), kOwnRobe, man) && apart(plate, man)) << "the plate over the own man";
  EXPECT_TRUE(apart(plate, fallen)) << "the plate over the fallen wolf";
  const auto markOver = [&](const char* mark, const e2e::NpcColourBox& under, int near) {
    SCOPED_TRACE(mark);
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), mark, 0xFFFF, x, y); }, 50)) << "the mark, whole";
    const e2e::NpcColourBox box{x, y, x + 15, y + 15};
    EXPECT_TRUE(apart(box, plate)) << "the mark at " << x << "," << y << " under the plate";
    EXPECT_NEAR(x + 8, (under.left + under.right) / 2, near) << "the mark over its fighter";
    EXPECT_LE(y + 16, under.top) << "the mark over its fighter";
  };
  markOver("负", fallen, 40);
  if (e2e::NpcColourBoxOf(Frame(), kOwnRobe, man)) markOver("胜", man, 12);
  EXPECT_TRUE(BarGone()) << "the command bar is gone after the result";
  ExpectNoReachMarks();
  ASSERT_TRUE(ClickLeavePrompt());
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229); })) << "the win reported";
  EXPECT_TRUE(FightMessages(229).back().valid);
}

TEST_F(E2eFightSampleTest, TheQuickWolfWinsAndTheLossIsReported) {
  ASSERT_TRUE(EnterGame("fightlose1"));
  RestPointer();
  e2e::NpcColourBox man;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), kOwnRobe, man); })) << "the own man";
  ASSERT_TRUE(RunUntilSeen([&] { return LeavePromptShown(); }, 8000)) << "the leave prompt of the lost fight";
  EXPECT_TRUE(RunUntilSeen([&] { return e2e::ScreenText::Shown(Frame(), "负", 0xFFFF); }, 500)) << "the loss mark";
  // The knocked-out man lies on his cell, in his blood, on every frame.
  e2e::NpcColourBox fallen;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kSampleFallenRobe, fallen)) << "the fallen man";
  EXPECT_NEAR((fallen.left + fallen.right) / 2, (man.left + man.right) / 2, 40) << "where he stood";
  // (his robe ended above his legs; he lies at his feet, on the ground)
  EXPECT_GT(fallen.top, man.top + 40) << "lying, not standing";
  EXPECT_LT(std::abs(fallen.bottom - (man.bottom + 28)), 20) << "on the ground he stood on";
  EXPECT_TRUE(e2e::NpcColourShown(Frame(), sampledata::kSampleFallenBlood)) << "his blood";
  ExpectDrawnOnEveryFrame({{sampledata::kSampleFallenRobe, "the fallen man"}}, 100);
  EXPECT_TRUE(BarGone()) << "no command bar after the result";
  ExpectNoReachMarks();
  ASSERT_TRUE(ClickLeavePrompt());
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229) || ServerSawKind(230); })) << "the loss reported";
}

// With the attack armed, a click on the wolf while it stands out of reach sends nothing: the notice strip says
// why and the reach marks stay (the own turn goes on). Once the wolf stands next to the own man, a click on
// the middle of its body (which stands over the cells behind it) strikes the wolf's cell.
TEST_F(E2eFightSampleTest, AMissedAttackClickSaysWhyAndAClickOnTheWolfsBodyStrikesIt) {
  PlayAtPersonsPace();
  ASSERT_TRUE(EnterGame("fightplay1"));
  RestPointer();
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  ASSERT_TRUE(PressCommand(U"攻击", "一般攻击(A)"));
  RestPointer();
  ASSERT_TRUE(WolfStandsStill()) << "the wolf in view";
  ASSERT_FALSE(WolfCellMarked()) << "the wolf starts out of reach";
  auto clickWolfsBody = [&] {
    e2e::NpcColourBox wolf;
    if (!e2e::NpcColourBoxOf(Frame(), kSampleWolfBody, wolf)) return false;
    Click((wolf.left + wolf.right) / 2, (wolf.top + wolf.bottom) / 2);
    RestPointer();
    return true;
  };
  ASSERT_TRUE(clickWolfsBody());
  EXPECT_TRUE(RunUntilSeen([&] { return e2e::ScreenText::Shown(Frame(), "目标不在攻击范围内", 0xFFFF); }, 1500))
      << "why nothing happened, on the notice strip";
  EXPECT_TRUE(FightMessages(215).empty()) << "no attack sent";
  EXPECT_TRUE(e2e::NpcColourShown(Frame(), MarkColour(kAttackReachMark))) << "the attack stays armed";
  // The wolf walks up on its turn. The player points at its body and rests there: the red marker shows over
  // its head before he clicks, and the click where the pointer rests strikes it.
  ASSERT_TRUE(RunUntilSeen([&] { return WolfCellMarked(); }, 1500)) << "the wolf next to the own man";
  ASSERT_TRUE(WolfStandsStill());
  ASSERT_TRUE(RestOnBody(kSampleWolfBody));
  EXPECT_TRUE(RunUntil([&] { return e2e::NpcColourShown(Frame(), sampledata::kSampleOtherArrow); },
                       e2e::PersonHand::kReactMinTicks))
      << "the marker over the wolf, the pointer resting on its body";
  ClickWhereThePointerRests();
  ASSERT_TRUE(RunUntil([&] { return !FightMessages(215).empty(); }, 200)) << "the attack";
  const auto attack = FightMessages(215).front();
  EXPECT_TRUE(attack.valid) << attack.reason;
  EXPECT_EQ(attack.cellY, ServerValue("fight.npcY")) << "the wolf's cell";
  EXPECT_EQ(attack.cellX, ServerValue("fight.npcX")) << "the wolf's cell";
}

// The player rests the pointer on the wolf's body standing next to the own man, then arms the attack by its
// key, Ctrl+A: the red marker shows over the wolf without a move of the pointer, and the click where it rests
// strikes the wolf.
TEST_F(E2eFightSampleTest, CtrlAWithThePointerOnTheWolfShowsTheMarkerOverIt) {
  PlayAtPersonsPace();
  ASSERT_TRUE(EnterGame("fight1"));
  RestPointer();
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  // The wolf walks up to the own man first.
  ASSERT_TRUE(RunUntil([&] { return ServerValue("fight.npcY") > 0; }, 1500)) << "the wolf's walk";
  ASSERT_TRUE(WolfStandsStill());
  ASSERT_TRUE(RestOnBody(kSampleWolfBody));
  Ticks(e2e::PersonHand::kReactTicks);
  CtrlKey(plat::Key::A);
  EXPECT_TRUE(RunUntil([&] { return e2e::NpcColourShown(Frame(), sampledata::kSampleOtherArrow); },
                       e2e::PersonHand::kReactMinTicks))
      << "the marker over the wolf once the attack is armed";
  ClickWhereThePointerRests();
  ASSERT_TRUE(RunUntil([&] { return !FightMessages(215).empty(); }, 200)) << "the attack";
  EXPECT_EQ(FightMessages(215).front().cellX, ServerValue("fight.npcX")) << "the wolf's cell";
}

// 移动 marks the cells the own man may walk to; a click on one left of him walks him there, the view following
// him. The player's hand stays where it clicked: the man walks off from under it, and he keeps his blue robe
// on every frame of his walk and after it, with no marker over him (nothing points at him).
TEST_F(E2eFightSampleTest, TheOwnManKeepsHisRobeWhileHeWalksAndAfterHisWalk) {
  PlayAtPersonsPace();
  ASSERT_TRUE(EnterGame("fightplay1"));
  RestPointer();
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  ASSERT_TRUE(PressCommand(U"移动", "移动(W)"));
  RestPointer();
  e2e::NpcColourBox man;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), kOwnRobe, man); }, 50)) << "the own man";
  // A marked cell well left of him: a small square of the move mark's colour, level with his feet.
  const uint16_t mark = MarkColour(kMoveReachMark);
  auto marked = [&](int x, int y) {
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (FramePixel(x + dx, y + dy) != mark) return false;
    return true;
  };
  int tx = -1, ty = man.bottom + 8;
  ASSERT_TRUE(RunUntil([&] {
    for (int x = man.left - 100; x > std::max(10, man.left - 260) && tx < 0; x -= 4)
      if (marked(x, ty)) tx = x;
    return tx >= 0;
  }, 50)) << "a marked cell left of the own man";
  Hand().ClickAt(tx, ty);
  ASSERT_TRUE(RunUntil([&] { return !FightMessages(211).empty(); }, 100)) << "the move sent";
  EXPECT_TRUE(FightMessages(211).back().valid) << FightMessages(211).back().reason;
  // His walk and the rest of the turn, the pointer resting where it clicked.
  ExpectDrawnOnEveryFrame({{kOwnRobe, "the own man in his blue robe"}}, 250);
  EXPECT_FALSE(e2e::NpcColourShown(Frame(), sampledata::kSampleOwnArrow)) << "a marker over the own man";
  e2e::NpcColourBox now;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kOwnRobe, now));
  EXPECT_LT(std::abs(now.top - man.top), 40) << "he stands where the view follows him";
}

// The fight's 武功 opens the martial-arts window: the art's row keeps its name readable under the pointer and
// once chosen, and the window names the next step, the fight command that deals the chosen art.
TEST_F(E2eFightSampleTest, TheArtWindowKeepsTheChosenArtReadableAndNamesTheNextStep) {
  ASSERT_TRUE(EnterGame("fight1"));
  RestPointer();
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  ASSERT_TRUE(PressCommand(U"武功", "武功"));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColourIn(Frame(), "苍风刀法", 150, 150, 673, 488, x, y); }, 100))
      << "the art's row";
  MoveTo(x + 96, y + 7);  // on the row, past the name (the pointer would hide a glyph)
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "苍风刀法", 0xFFFF); }, 50))
      << "the pointed row's name, read whole";
  Click(x + 96, y + 7);
  RestPointer();
  RunUntil([] { return false; }, 20);
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "苍风刀法", 150, 150, 673, 488, x, y)) << "the chosen row's name";
  e2e::PictureCaption::Box next;
  EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), "点选武功选用后，战斗中以「特攻」施展", next)) << "the next step";
}

// The leave prompt of a decided fight promises that any key leaves ("按键盘任何键离开战场"), and a click on it
// leaves too: each way reports the result at once (the countdown alone reports after 15 s) and the server's
// move back brings the town, where the key has typed nothing into the chat line: a line typed there afterwards
// goes out alone. Played on a lost fight ("fightlose1") and on a won one ("fightend1").
class E2eFightLeaveTest : public E2eFightSampleTest, public ::testing::WithParamInterface<std::tuple<const char*, int>> {
 protected:
  // Space, a letter, Return, or (None) a click on the prompt.
  static plat::Key LeaveKey(int n) {
    static constexpr plat::Key kKeys[] = {plat::Key::Space, plat::Key::A, plat::Key::Return, plat::Key::None};
    return kKeys[n];
  }
};

TEST_P(E2eFightLeaveTest, AKeyOrAClickOnThePromptLeavesAndTypesNothing) {
  const char* account = std::get<0>(GetParam());
  const plat::Key key = LeaveKey(std::get<1>(GetParam()));
  ASSERT_TRUE(EnterGame(account));
  RestPointer();
  ASSERT_TRUE(RunUntilSeen([&] { return LeavePromptShown(); }, 8000)) << "the leave prompt of the decided fight";
  if (key == plat::Key::None) {
    ASSERT_TRUE(ClickLeavePrompt());
  } else {
    Key(key);
  }
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229) || ServerSawKind(230); }, 150)) << "the result reported at once";
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntilSeen([&] {
    return !LeavePromptShown() && !e2e::NpcColourShown(Frame(), kSampleWolfBody) && e2e::HudChatLinePoint(Frame(), x, y);
  }, 500)) << "back in the town, its chat line beside the channel's name";
  EXPECT_EQ(Seen(229).size() + Seen(230).size(), 1u) << "reported once";
  // The chat line clicked, a line typed and sent: it goes out as typed, with nothing of the key before it (once
  // the chat's pace allows a line: none goes out within 2 s of the start).
  Ticks(100);
  Click(x, y);
  Type("zz");
  Key(plat::Key::Return);
  const std::string line = SentEndingWith("zz");
  ASSERT_FALSE(line.empty()) << "the chat line goes out";
  const char before = line[line.size() - 3];
  EXPECT_TRUE(before != 'a' && before != ' ') << "the key typed into the chat line before the line";
}

// Every combatant is drawn on every frame: the wolf while it walks up to the own man and strikes him, the own
// man while he is struck.
TEST_F(E2eFightSampleTest, TheWolfAndTheManShowOnEveryFrameWhileTheWolfWalksAndStrikes) {
  ASSERT_TRUE(EnterGame("fightplay1"));
  RestPointer();
  ASSERT_TRUE(RunUntilSeen([&] { return BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  ASSERT_TRUE(PressCommand(U"攻击", "一般攻击(A)"));
  RestPointer();
  // The wolf's turn comes 8 s after the fight's start: it walks next to the own man and 1.5 s later strikes.
  ExpectDrawnOnEveryFrame({{kSampleWolfBody, "the wolf", Highlighted(kSampleWolfBody)}, {kOwnRobe, "the own man", kOwnStrikeRobe}},
                          600);
  EXPECT_LT(ServerValue("fight.ownLife"), 1000) << "the wolf struck within the frames looked at";
}

// The beasts that join the fight stand on the field with their figures: the grey wolf on the wolf's side and
// the own man's hound (in "fightform" the server places the grey wolf right before him). In "fightform" they stand still and show on every frame; in "fightwar" this client
// moves the NPCs (the beasts may walk out of the view), and the wolf walks from the moment the attack is
// armed. The wolf and the own man (as tall as the wolf: a beast in front of him never hides him whole) are
// drawn on every frame of both.
void ExpectJoinedBeastsDrawn(E2eFightSampleTest& t, const char* account) {
  const bool war = std::string_view(account) == "fightwar";
  ASSERT_TRUE(t.EnterGame(account));
  t.RestPointer();
  ASSERT_TRUE(t.RunUntilSeen([&] { return t.BarShown(); }, 3000)) << "the command bar once the own gauge is full";
  ASSERT_TRUE(t.PressCommand(U"攻击", "一般攻击(A)"));
  t.RestPointer();
  std::vector<E2eFightSampleTest::Figure> figures = {
      // (a beast that walks under the resting pointer while the attack is armed is drawn highlighted)
      {kSampleWolfBody, "the wolf", E2eFightSampleTest::Highlighted(kSampleWolfBody)},
      {E2eFightSampleTest::kOwnRobe, "the own man", E2eFightSampleTest::kOwnStrikeRobe}};
  // No beast's name is written on the own man: a beast standing before him has its head before his body, and
  // its name stands over that head beside his robe, not on it.
  const auto nameOffTheOwnMan = [&](const char* name) {
    e2e::NpcColourBox man;
    int nx = 0, ny = 0;
    if (!e2e::NpcColourBoxOf(t.Frame(), E2eFightSampleTest::kOwnRobe, man) ||
        !e2e::ScreenText::FindAnyColourIn(t.Frame(), name, man.left - 60, man.top - 40, man.right + 60, man.bottom + 20, nx, ny))
      return true;
    return nx + 32 <= man.left || man.right < nx || ny + 16 <= man.top || man.bottom < ny;
  };
  static const char* const kBeastNames[] = {sampledata::kSampleHoundName, sampledata::kSampleGreyWolfName, "山狼"};
  if (!war) {
    figures.push_back({sampledata::kSampleGreyWolfBody, "the grey wolf"});
    figures.push_back({sampledata::kSampleHoundBody, "the hound"});
    // Each beast's name stands just over its own figure: the hound's over the hound on four legs beside him,
    // not up where a man's head would be; the grey wolf's, whose head stands before his robe, beside that head.
    struct Beast {
      uint16_t colour;
      const char* name;
      bool before;  // stands before the own man
    };
    for (const Beast& b : {Beast{sampledata::kSampleHoundBody, sampledata::kSampleHoundName, false},
                           Beast{sampledata::kSampleGreyWolfBody, sampledata::kSampleGreyWolfName, true}}) {
      e2e::NpcColourBox beast;
      ASSERT_TRUE(e2e::NpcColourBoxOf(t.Frame(), b.colour, beast)) << b.name;
      int nx = 0, ny = 0;
      ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(t.Frame(), b.name, beast.left - 60, beast.top - 60,
                                                   beast.right + 60, beast.top, nx, ny))
          << b.name << "'s name just over it";
      if (!b.before) EXPECT_NEAR(nx + 16, (beast.left + beast.right) / 2, 12) << b.name << "'s name centred over it";
      else EXPECT_TRUE(nx <= beast.right + 24 && beast.left - 24 <= nx + 32) << b.name << "'s name beside its head";
    }
    for (const char* name : kBeastNames) EXPECT_TRUE(nameOffTheOwnMan(name)) << name << " written on the own man";
  }
  t.ExpectDrawnOnEveryFrame(figures, 300);
  if (!war) return;
  // In the war fight the beasts walk round him: while they do, none of their names is ever written on him.
  for (int i = 0; i < 600; ++i) {
    t.Tick();
    if (i % 3 != 0) continue;
    for (const char* name : kBeastNames) EXPECT_TRUE(nameOffTheOwnMan(name)) << name << " written on the own man, tick " << i;
    if (::testing::Test::HasFailure()) break;
  }
}
TEST_F(E2eFightSampleTest, JoinedBeastsShowInTheFormationFight) {
  ExpectJoinedBeastsDrawn(*this, "fightform");
}
TEST_F(E2eFightSampleTest, TheWolfShowsWhileThisClientMovesTheNpcs) {
  ExpectJoinedBeastsDrawn(*this, "fightwar");
}

INSTANTIATE_TEST_SUITE_P(SpaceLetterReturnClick, E2eFightLeaveTest,
                         ::testing::Combine(::testing::Values("fightlose1", "fightend1"), ::testing::Range(0, 4)));

}  // namespace
