// The light controls of the four-seat tables: countdown, buttons, result windows, feeling panel, TrimSpaces.
#include "features/tablegames/bix_kit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "role/qe_role.h"
#include "testsupport/npc_world_fixture.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_players.h"

namespace {

std::string KitBytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b & 0xFF);
  return s;
}

class BixKitTest : public testkit::NpcWorldTest {
 protected:
  void TearDown() override {
    ResetBixKit();
    qe_PlayerManager = nullptr;
    NpcWorldTest::TearDown();
  }
  std::vector<std::string> Sent98() const { return Sent(0x98); }
};

TEST(BixKitTrim, TrimsBlanksByCharacters) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"  ab  ", "ab"},
      {"    ", ""},
      {"", ""},
      {"\xA1\x40" "ab\t", "ab"},
      {"ab\xA1\x40\xA1\x40", "ab"},
      {"\x01\x1F" "a b" "\x20", "a b"},
      // A character whose trail byte is 0xA1 followed by 0x40: the pair is no blank.
      {"x\xB0\xA1\x40", "x\xB0\xA1\x40"},
      {"\xB0\xA1 ", "\xB0\xA1"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimSpaces(c.in), c.out) << c.in;
}

TEST_F(BixKitTest, CountdownCatchesUpOnceAndDrawsItsDigits) {
  TBix_Num num(0);
  num.SetRect(300, 200, 55, 55);
  int timeouts = 0;
  num.OnTimeout = [&] { ++timeouts; };
  num.Start(1);
  CurrentTimeMs += 2500;
  num.Tick();
  num.Tick();
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(num.Running, 0);
  // Mode 0 catches up whole seconds; mode 1 counts one per tick.
  num.Start(10);
  CurrentTimeMs += 3500;
  num.Tick();
  EXPECT_EQ(num.Value, 7);
  EXPECT_EQ(num.DigitPlaces(), (std::vector<std::pair<int, int>>{{7, 273}}));
  TBix_Num slow(1);
  slow.Start(10);
  CurrentTimeMs += 3500;
  slow.Tick();
  EXPECT_EQ(slow.Value, 9);
  slow.SetRect(300, 200, 55, 55);
  slow.Value = 42;
  EXPECT_EQ(slow.DigitPlaces(), (std::vector<std::pair<int, int>>{{4, 245}, {2, 300}}));
  slow.Value = 0;
  EXPECT_TRUE(slow.DigitPlaces().empty());
  slow.Value = 100;
  EXPECT_TRUE(slow.DigitPlaces().empty());
  // Started at 0: times out at the next tick; stopped: never.
  int slowOuts = 0;
  slow.OnTimeout = [&] { ++slowOuts; };
  slow.Start(0);
  slow.Tick();
  EXPECT_EQ(slowOuts, 1);
  slow.Start(1);
  slow.Stop();
  CurrentTimeMs += 5000;
  slow.Tick();
  EXPECT_EQ(slowOuts, 1);
}

TEST_F(BixKitTest, HighlightButtonFacesAndDelayedClick) {
  TBix_GameBtn b(nullptr, true, plat::Rect{0, 0, 20, 20}, "");
  ASSERT_EQ(b.Faces.size(), 2u);
  EXPECT_EQ(b.Faces[1].left, 20);
  EXPECT_EQ(b.Faces[1].right, 40);
  b.SetRect(100, 100, 20, 20);
  b.Kind = 2;
  b.Tag = 7;
  std::vector<uint32_t> clicks;
  b.OnClick = [&](uint32_t tag) { clicks.push_back(tag); };
  menu.MouseX = 10;
  menu.MouseY = 10;
  b.Update(&menu);
  EXPECT_EQ(b.Face, 1);  // at rest
  menu.MouseX = 105;
  menu.MouseY = 105;
  b.Update(&menu);
  EXPECT_EQ(b.Face, 0);  // under the mouse
  EXPECT_EQ(menu.Hover, &b);
  b.MouseDown();
  CurrentTimeMs += 250;
  b.Update(&menu);
  EXPECT_TRUE(clicks.empty());
  CurrentTimeMs += 1;
  b.Update(&menu);
  EXPECT_EQ(clicks, std::vector<uint32_t>{7});
  b.Enabled = 0;
  b.MouseDown();
  EXPECT_EQ(b.Pressed, 0);
  // Kind 0 fires at once.
  b.Enabled = 1;
  b.Kind = 0;
  b.MouseDown();
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(BixKitTest, ScoreFormListsFansAndLeavesWhenIdle) {
  auto* form = new TBix_ScoreForm();
  qe_BixScoreForm = form;
  form->SetRect(347, 108, 370, 270);
  form->CreateButtons();
  form->TableNumber = 6;
  form->BaseChips = 5000;
  form->ChipsPerTai = 1000;
  form->Show(1, 3, 0x7F);
  ASSERT_EQ(form->FanLines.size(), 7u);
  EXPECT_EQ(form->FanLines[0].Text, "将帅同国 2台");
  EXPECT_EQ(form->FanLines[0].X, 10);
  EXPECT_EQ(form->FanLines[2].Y, 89 + 52);
  EXPECT_EQ(form->FanLines[3].X, 160);
  EXPECT_EQ(form->FanLines[3].Y, 89);
  EXPECT_EQ(form->FanLines[6].Text, "自    摸 1台");
  EXPECT_EQ(form->FanLines[6].Y, 89 + 78);
  EXPECT_EQ(form->TotalText, "总计:3台 8000两");
  form->Show(2, 1, 0x41);
  EXPECT_EQ(form->FanLines[0].Text, "将帅同国 2台");
  EXPECT_EQ(form->FanLines[1].Text, "自    摸 1台");
  EXPECT_TRUE(form->FanLines[2].Text.empty());
  for (int i = 0; i < 16 * 50; ++i) {
    CurrentTimeMs += 20;
    form->Tick();
  }
  EXPECT_EQ(Sent98(), (std::vector<std::string>{KitBytes({0x98, 0xBA, 6, 1}), KitBytes({0x98, 0x16, 5, 0})}));
  EXPECT_EQ(form->Shown, 0);
  // Play again: 186 (t, 2) and the table's own step.
  bool again = false;
  form->OnAgain = [&] { again = true; };
  form->Show(3, 0, 0);
  form->Again();
  EXPECT_EQ(Sent98().back(), KitBytes({0x98, 0xBA, 6, 2}));
  EXPECT_TRUE(again);
}

TEST_F(BixKitTest, CardResultReadsTheBytesPresent) {
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  players.Ensure(11)->name = "win";
  players.Ensure(12)->name = "lose1";
  players.Ensure(13)->name = "lose2";
  TBix_PScoreForm form;
  form.TableNumber = 4;
  const std::string body = KitBytes({11, 0, 0, 0, 100, 0, 0, 0,            // winner, gain
                                     12, 0, 0, 0, 3, 4, 50, 0, 0, 0,       // 3 left, x4, -50
                                     13, 0, 0, 0, 1, 1, 10, 0, 0, 0,       // 1 left, x1, -10
                                     99, 0, 0, 0, 2, 8, 1, 0, 0, 0,        // unknown: parsing ends
                                     12, 0, 0, 0});                        // never read
  form.Show(body);
  ASSERT_EQ(form.Lines.size(), 8u);
  EXPECT_EQ(form.Lines[0].Text, "win");
  EXPECT_EQ(form.Lines[1].Text, "获胜");
  EXPECT_EQ(form.SecondTexts[0].Text, "        +100");
  EXPECT_EQ(form.Lines[2].Text, "lose1");
  EXPECT_EQ(form.Lines[3].Text, "剩余3张");
  EXPECT_EQ(form.SecondTexts[1].Text, "         -50");
  EXPECT_EQ(form.Doublings, (std::array<int32_t, 3>{2, 0, 0}));
  EXPECT_EQ(form.Lines[4].Text, "lose2");
  EXPECT_TRUE(form.Lines[6].Text.empty());
  // A cut loser record is not read; an unknown winner leaves the window empty but shown.
  form.Show(body.substr(0, 15));
  EXPECT_EQ(form.Lines[0].Text, "win");
  EXPECT_TRUE(form.Lines[2].Text.empty());
  form.Show(KitBytes({99, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(form.Shown, 1);
  EXPECT_TRUE(form.Lines[0].Text.empty());
  form.Show(KitBytes({11, 0}));
  EXPECT_TRUE(form.Lines[0].Text.empty());
  form.Over();
  EXPECT_EQ(Sent98(), (std::vector<std::string>{KitBytes({0x98, 0xBF, 4, 1}), KitBytes({0x98, 0x16, 5, 0})}));
}

TEST_F(BixKitTest, FeelingPanelStartsBubblesAndClicks) {
  TBix_Feeling f(1);
  f.Place(681, 419);
  ASSERT_EQ(f.Animations.size(), 36u);
  EXPECT_EQ(f.Buttons[5]->X, 681 + 3 + 25);
  EXPECT_EQ(f.Buttons[5]->Y, 419 + 4 + 25);
  f.Show(3, 5);
  const TBix_Ani* a = f.Animation(3, 5);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Running, 1);
  EXPECT_EQ(a->X, 495 + 11 + 2);
  EXPECT_EQ(a->Y, 110 + 13 + 10);
  f.Show(1, 9);
  EXPECT_EQ(f.Animation(1, 9)->X, 418 + 27 + 8);
  EXPECT_EQ(f.Animation(1, 9)->Y, 287 - 13);
  f.Show(1, 10);  // outside 1..9: nothing
  f.Show(5, 1);
  EXPECT_EQ(f.LastFeeling, 9);
  std::vector<int> sent;
  f.OnFeeling = [&](int n) { sent.push_back(n); };
  menu.MouseX = f.Buttons[1]->X + 1;
  menu.MouseY = f.Buttons[1]->Y + 1;
  f.Update(&menu);
  EXPECT_TRUE(f.MouseDown(0, menu.MouseX, menu.MouseY));
  CurrentTimeMs += 300;
  f.Update(&menu);
  EXPECT_EQ(sent, std::vector<int>{2});
  EXPECT_STREQ(TBix_Feeling::Phrase(8), "骗吃骗吃");
  TBix_Feeling none(2);
  EXPECT_EQ(none.Animation(1, 1), nullptr);
}

}  // namespace

namespace {

// A table folds the control panel's shortcut rows and moves the chat pane's clock to the screen's foot while it
// runs, and puts both back as the player had them; a player who had them so already keeps them.
TEST_F(BixKitTest, ATableFoldsThePanelAwayAndPutsItBack) {
  Tqe_Role role(1, "Hero");
  qe_Role = &role;
  {
    Tqe_ControlForm panel;
    qe_ControlForm = &panel;
    {
      TBix_TableHudKeeper keeper;
      EXPECT_EQ(panel.shortcutRowsHidden, 1);
      EXPECT_NE(panel.chatViewMode, 0) << "the clock at the foot";
    }
    EXPECT_EQ(panel.shortcutRowsHidden, 0);
    EXPECT_EQ(panel.chatViewMode, 0);
    panel.CycleChatView();
    panel.CycleChatView();
    panel.ToggleShortcutRows();
    {
      TBix_TableHudKeeper keeper;
      EXPECT_EQ(panel.chatViewMode, 2);
      panel.CycleChatView();  // the player brings the pane back at the table
    }
    EXPECT_EQ(panel.chatViewMode, 2);
    EXPECT_EQ(panel.shortcutRowsHidden, 1);
    qe_ControlForm = nullptr;
  }
  { TBix_TableHudKeeper keeper; }  // no panel: nothing to do
  qe_Role = nullptr;
}

// The card game's result window counts down at the top of its middle, above the losers' lines; the chess-tile
// mahjong's at its own place, above its total.
TEST_F(BixKitTest, TheResultWindowsCountdownPlaces) {
  // The countdown's place inside a window placed at (347, 108); (-1, -1) without a countdown.
  const auto countdownIn = [](auto& form) {
    form.SetRect(347, 108, 370, 270);
    form.CreateButtons();
    return form.Countdown ? std::pair{form.Countdown->X - 347, form.Countdown->Y - 108} : std::pair{-1, -1};
  };
  TBix_PScoreForm cards;
  TBix_ScoreForm tiles;
  EXPECT_EQ(countdownIn(cards), (std::pair{160, 10}));
  EXPECT_EQ(countdownIn(tiles), (std::pair{185, 135}));
}

}  // namespace
