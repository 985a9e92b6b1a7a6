// The key or click that ends a screen is spent there, played with the real window's order of events: at a
// decided fight's end the leave prompt's key (its down in one frame, its character and release in the next, or
// held until the town shows, repeating as a held key does) and a press on the prompt (its release in the next
// frame, or held until the town shows) leave the fight, and in the town nothing of them is typed into the chat
// line and the man does not walk. A Ctrl+E chord with Ctrl held from before the command bar showed (before the
// fight's picture, or while it waited for the bar) asks for the escape at once. A chat line that a letter started
// during the fight does not take the leave key.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "e2e_fight_look.h"
#include "e2e_hud_look.h"
#include "e2e_play_look.h"

namespace {

using sampledata::kSampleWolfBody;

class E2eStageEndInputTest : public e2e::SampleFightTest {
 protected:
  bool LeavePromptShown() const {
    return e2e::ScreenText::Shown(Frame(), "按键盘任何键离开战场 ", 0xFFFF) ||
           e2e::ScreenText::Shown(Frame(), "点选滑鼠左键离开战场 ", 0x001F);
  }
  bool LeavePromptAt(int& x, int& y) const {
    return e2e::ScreenText::Find(Frame(), "按键盘任何键离开战场 ", 0xFFFF, x, y) ||
           e2e::ScreenText::Find(Frame(), "点选滑鼠左键离开战场 ", 0x001F, x, y);
  }
  bool TownShown() {
    int x = 0, y = 0;
    return !LeavePromptShown() && !e2e::NpcColourShown(Frame(), kSampleWolfBody) && e2e::HudChatLinePoint(Frame(), x, y);
  }
  void Char(uint8_t ch) {
    plat::InputEvent c;
    c.type = plat::InputType::Char;
    c.ch = ch;
    client_.display.InjectEvent(c);
  }
  // A line typed in the town and sent goes out as typed: nothing of the key before it stands in front of it.
  void ExpectTheNextLineGoesOutAlone() {
    Ticks(100);  // the chat's pace allows no line within 2 s of the start
    Type("zz");
    Key(plat::Key::Return);
    const std::string line = SentEndingWith("zz");
    ASSERT_FALSE(line.empty()) << "the chat line goes out";
    EXPECT_NE(line[line.size() - 3], 'k') << "the leaving key typed into the chat line";
  }
};

// The way the prompt is answered: 0 a letter key, its character and release a frame after its down; 1 the letter
// key held until the town shows, repeating; 2 a press on the prompt, released a frame later; 3 a press held until
// the town shows.
class E2eFightLeaveRaceTest : public E2eStageEndInputTest,
                              public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

TEST_P(E2eFightLeaveRaceTest, TheKeyOrPressThatLeavesTheFightDoesNothingInTheTown) {
  const auto [account, way] = GetParam();
  ASSERT_TRUE(EnterGame(account));
  RestPointer();
  ASSERT_TRUE(RunUntilSeen([&] { return LeavePromptShown(); }, 8000)) << "the leave prompt of the decided fight";
  const size_t walks = Seen(6).size();
  int px = 0, py = 0;
  ASSERT_TRUE(LeavePromptAt(px, py));
  px += 40;
  py += 7;
  if (way >= 2) {
    MoveTo(px, py);
    Mouse(plat::InputType::MouseDown, px, py);
  } else {
    KeyEvent(plat::InputType::KeyDown, plat::Key::K);
  }
  Tick();
  if (way == 0) {
    Char('k');
    KeyEvent(plat::InputType::KeyUp, plat::Key::K);
  } else if (way == 2) {
    Mouse(plat::InputType::MouseUp, px, py);
  } else {
    // Held until the town shows and a little longer, while the town's frames go by; a held key repeats (its
    // down and character again every few frames).
    int townFrames = 0;
    for (int t = 0; t < 600 && townFrames < 20; ++t) {
      if (way == 1 && t % 3 == 0) {
        plat::InputEvent e;
        e.type = plat::InputType::KeyDown;
        e.key = plat::Key::K;
        e.repeat = true;
        client_.display.InjectEvent(e);
        Char('k');
      }
      Tick();
      if (townFrames > 0 || TownShown()) ++townFrames;
    }
    ASSERT_TRUE(TownShown()) << "back in the town while the key or button is held";
    if (way == 1) KeyEvent(plat::InputType::KeyUp, plat::Key::K);
    else Mouse(plat::InputType::MouseUp, px, py);
  }
  Tick();
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229) || ServerSawKind(230); }, 150)) << "the result reported";
  ASSERT_TRUE(RunUntilSeen([&] { return TownShown(); }, 500)) << "back in the town";
  Ticks(20);
  EXPECT_EQ(Seen(6).size(), walks) << "the man walked in the town";
  ASSERT_NO_FATAL_FAILURE(ExpectTheNextLineGoesOutAlone());
}

INSTANTIATE_TEST_SUITE_P(LostAndWon, E2eFightLeaveRaceTest,
                         ::testing::Combine(::testing::Values("fightlose1", "fightend1"), ::testing::Range(0, 4)));

// A letter typed while the fight runs starts the chat line, and the player may erase it again: at the fight's end
// the prompt's key still leaves the battlefield at once (long before its 15 s run out) and types nothing, neither
// into that chat line nor into the town's.
class E2eFightLeaveAfterChatTest : public E2eStageEndInputTest,
                                   public ::testing::WithParamInterface<std::tuple<const char*, bool>> {};

TEST_P(E2eFightLeaveAfterChatTest, TheLeaveKeyLeavesAndTypesNothing) {
  const auto [account, erased] = GetParam();
  ASSERT_TRUE(EnterGame(account));
  RestPointer();
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourShown(Frame(), kSampleWolfBody); }, 500)) << "the fight";
  Ticks(20);
  KeyPress(plat::Key::J);  // a plain letter starts the chat line
  Ticks(10);
  if (erased) {
    KeyPress(plat::Key::Back);
    Ticks(10);
  }
  ASSERT_FALSE(LeavePromptShown()) << "the letter came after the fight's end";
  ASSERT_TRUE(RunUntilSeen([&] { return LeavePromptShown(); }, 8000)) << "the leave prompt of the decided fight";
  KeyEvent(plat::InputType::KeyDown, plat::Key::K);
  Tick();
  Char('k');
  KeyEvent(plat::InputType::KeyUp, plat::Key::K);
  Tick();
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229) || ServerSawKind(230); }, 150)) << "the key left the fight at once";
  ASSERT_TRUE(RunUntilSeen([&] { return TownShown(); }, 500)) << "back in the town";
  ASSERT_NO_FATAL_FAILURE(ExpectTheNextLineGoesOutAlone());
  if (!erased) EXPECT_FALSE(SentEndingWith("jzz", 1).empty()) << "the letter kept in the chat line goes out with the line";
}

// (fightlose1: the fight lasts a few blows, so a letter comes while it runs.)
INSTANTIATE_TEST_SUITE_P(LetterKeptOrErased, E2eFightLeaveAfterChatTest,
                         ::testing::Combine(::testing::Values("fightlose1"), ::testing::Bool()));

// Ctrl+E as the keyboard sends it (Ctrl down, E down with its character, E up, Ctrl up), with Ctrl held from before
// the command bar showed: 0 from the entry into the game, before the fight's picture; 1 from the moment the
// fight shows, before the own gauge fills.
class E2eHeldCtrlEscapeTest : public E2eStageEndInputTest, public ::testing::WithParamInterface<int> {};

TEST_P(E2eHeldCtrlEscapeTest, CtrlEHeldFromBeforeTheBarAsksForTheEscapeAtOnce) {
  ASSERT_TRUE(EnterGame("fightesc2"));
  if (GetParam() == 1) ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourShown(Frame(), kSampleWolfBody); }, 500)) << "the fight";
  EXPECT_FALSE(BarShown());
  KeyEvent(plat::InputType::KeyDown, plat::Key::Control);
  ASSERT_TRUE(RunUntil([&] { return BarShown(); }, 3000)) << "the command bar";
  Ticks(10);
  KeyPress(plat::Key::E, plat::kCtrl);
  Tick();
  KeyEvent(plat::InputType::KeyUp, plat::Key::Control);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(249); }, 20)) << "the escape request";
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(229); })) << "the escape reported";
}

INSTANTIATE_TEST_SUITE_P(CtrlHeldFrom, E2eHeldCtrlEscapeTest, ::testing::Values(0, 1));

}  // namespace
