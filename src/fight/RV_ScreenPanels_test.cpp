// Tests of the fight keys and mouse, the battle entry answers, the command bar, its pop-up list and the
// talk window.
#include <gtest/gtest.h>

#include "fight/RV_EntryAnswers.h"
#include "fight/RV_Input.h"
#include "fight/RV_Rules.h"
#include "fight/RV_ScreenTrace_test.h"
#include "foundation/qe_npcdb.h"
#include "map/qe_scenestate.h"

namespace {

// ---------------------------------------------------------------- keys

class FightInputTest : public FightScreenTest {
 protected:
  // The command bar open and the own gauge full.
  TRV_Fight& Ready(uint8_t kind = 1) {
    TRV_Fight& f = Battle(kind);
    f.Players[0].Gauge = 43;
    f.Players[0].AtRest = 1;
    f.Players[0].MoveRange = 3;
    f.PanelOpen = 1;
    f.PanelStage = 1;
    return f;
  }
  void Key(uint16_t key, bool ctrl) {
    RV->CtrlHeld = ctrl ? 1 : 0;
    FightInputKeyDown(key, 0);
  }
};

TEST_F(FightInputTest, CtrlLettersRunTheirCommandsOnlyWithAFullGaugeAndTheBarOpen) {
  Tqe_SceneState scene;
  qe_SceneState = &scene;
  struct Case {
    int map;
    uint16_t key;
    bool ctrl;
    uint8_t gauge;
    int command;  // the pending command afterwards
  };
  const Case cases[] = {
      {12, 'W', true, 43, 1}, {12, 'W', false, 43, 0}, {12, 'W', true, 42, 0}, {2807, 'T', true, 43, 0},
      {2807, 'A', true, 43, 2}, {12, 'Q', true, 43, 0}, {12, 'F', true, 43, 0},  // no special art learned
  };
  for (const Case& c : cases) {
    TRV_Fight& f = Ready();
    scene.MapId = c.map;
    f.Players[0].Gauge = c.gauge;
    Key(c.key, c.ctrl);
    EXPECT_EQ(f.PendingCommand, c.command) << c.map << " " << char(c.key) << " " << c.ctrl;
    RV->LeaveFight();
  }
  qe_SceneState = nullptr;
}

TEST_F(FightInputTest, TheRequestedCommandBarOpensOnlyWithAFullGauge) {
  for (const uint8_t gauge : {42, 43}) {
    TRV_Fight& f = Battle(1);
    f.Players[0].Gauge = gauge;
    f.PanelRequest = 1;
    RV->CtrlHeld = 1;
    RV->DrawHudAndCommands();
    const bool full = gauge == 43;
    EXPECT_EQ(f.PanelOpen, full ? 1 : 0) << int{gauge};
    EXPECT_EQ(f.PanelStage, full ? 1 : 0) << int{gauge};
    EXPECT_EQ(f.PanelRequest, full ? 0 : 1) << "the request is spent by the opening";
    EXPECT_EQ(RV->CtrlHeld, full ? 0 : 1);
    RV->LeaveFight();
  }
}

TEST_F(FightInputTest, HotKeysOfTheMartialArtTable) {
  TRV_Fight& f = Ready();
  RV->CtrlHeld = 1;
  SelectWugonHotKey(116);  // Ctrl+F5, nothing in the table
  EXPECT_EQ(LastNotice(), "无此武功热键");
  EXPECT_EQ(qe_FightScreen.SkillKeyFlags[0], 0);
  // Without a row hook the row is the fight rules' row of the weapon in hand (none: row 11).
  qe_FightScreenHooks.WugonHotKey = [](int row, int column) { return row == 11 && column == 1 ? 1107 : 0; };
  qe_FightServices.SkillName = [](int32_t id) { return id == 1107 ? std::string("太极拳") : std::string(); };
  SelectWugonHotKey(113);  // Ctrl+F2
  EXPECT_EQ(LastNotice(), "选用太极拳");
  qe_FightScreen.SkillKeyFlags[0] = 0;
  qe_FightScreenHooks.WeaponHotKeyRow = [](uint16_t) { return 2; };
  qe_FightScreenHooks.WugonHotKey = [](int row, int column) { return row == 2 && column == 0 ? 1107 : 0; };
  qe_FightServices.SkillName = [](int32_t id) { return id == 1107 ? std::string("太极拳") : std::string(); };
  SelectWugonHotKey(112);  // Ctrl+F1
  EXPECT_EQ(LastNotice(), "选用太极拳");
  EXPECT_EQ(Sent(97), std::string("\x02\x53\x04", 3));
  EXPECT_EQ(qe_FightScreen.SkillKeyFlags[0], 1);
  // A click right after the hot key is swallowed; after the button comes up the next one goes through.
  FightInputMouse(0, 400, 300, 1);
  EXPECT_EQ(qe_FightScreen.SkillKeyFlags[0], 1);
  FightInputMouse(1, 400, 300, 1);
  EXPECT_EQ(qe_FightScreen.SkillKeyFlags[0], 0);
  // Hot keys are refused while an action plays, in fight kinds 9 and 19 and with the equipment list open.
  comm->NormalList.clear();
  f.PendingCommand = 13;
  SelectWugonHotKey(112);
  f.PendingCommand = 0;
  f.FightKind = 19;
  SelectWugonHotKey(112);
  EXPECT_TRUE(Sent(97).empty());
  // Alt keys need a special art: without one nothing is said or sent.
  f.FightKind = 1;
  note.Notices.clear();
  SelectFightSkillHotKey(114, 0);
  EXPECT_TRUE(note.Notices.empty());
}

TEST_F(FightInputTest, WatchersLeaveWithF11AndKeysEndADecidedFight) {
  TRV_Fight& f = Ready();
  f.ParticipantMode = 6;
  Key(122, false);
  EXPECT_EQ(f.EndCode, 33);
  EXPECT_EQ(qe_FightScreen.EndReady, 1);
  RV->LeaveFight();
  TRV_Fight& g = Ready();
  g.EndCode = 22;
  Key('K', false);
  EXPECT_EQ(qe_FightScreen.EndFlag, 1);
}

TEST_F(FightInputTest, TestKeysOnlyForTheConfiguredAccounts) {
  TRV_Fight& f = Ready();
  Key(19, false);
  EXPECT_EQ(qe_FightScreen.TestPause, 0);
  qe_FightScreenSettings.TestAccountIds = {kOwnId};
  Key(19, false);
  EXPECT_EQ(qe_FightScreen.TestPause, 1);
  (void)f;
}

TEST_F(FightInputTest, ArrowsScrollCtrlUpClearsTheRange) {
  TRV_Fight& f = Ready();
  FightInputKeyDown(37, 0);
  FightInputKeyDown(40, 0);
  EXPECT_EQ(f.ScrollLeftHeld, 1);
  EXPECT_EQ(f.ScrollDownHeld, 1);
  FightInputKeyUp(37);
  EXPECT_EQ(f.ScrollLeftHeld, 0);
  FightInputKeyDown(17, 0);
  EXPECT_EQ(RV->CtrlHeld, 1);
  qe_FightScreen.RangeShown = 1;
  FightInputKeyUp(17);
  EXPECT_EQ(RV->CtrlHeld, 0);
  EXPECT_EQ(qe_FightScreen.RangeShown, 0);
}

TEST_F(FightInputTest, TargetIdForNarrowGameMastersOnly) {
  struct Case {
    const char* text;
    bool ok;
    int32_t id;
  };
  const Case cases[] = {{"1234", true, 1234}, {"z1234", false, 0}, {"12a", false, 0}, {"", false, 0},
                        {"99999999999", false, 0}, {"-5", false, 0}, {"123456789", true, 123456789}};
  for (const Case& c : cases) {
    int32_t id = 0;
    EXPECT_EQ(ParseFightTargetId(c.text, id), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(id, c.id) << c.text;
    }
  }
  TRV_Fight& f = Ready();
  static std::string typed;
  qe_FightScreenHooks.TargetIdText = [] { return typed; };
  qe_FightScreenHooks.SetTargetIdText = [](const std::string& t) { typed = t; };
  RV->CtrlHeld = 1;
  GmTargetIdKey('Z');
  EXPECT_EQ(qe_FightScreen.TargetIdState, 0);  // not a game master
  RV->GmAccounts = {1, 1, kOwnId + 10, 0};
  GmTargetIdKey('Z');
  EXPECT_EQ(qe_FightScreen.TargetIdState, 1);
  EXPECT_EQ(RV->CtrlHeld, 0);
  typed = "x12a";
  GmTargetIdKey('1');
  EXPECT_EQ(LastNotice(), "输入ID不正确");
  EXPECT_EQ(typed, "12a");
  typed = "xy12";  // only the first non-digit is taken off
  note.Notices.clear();
  GmTargetIdKey('1');
  EXPECT_EQ(LastNotice(), "输入ID不正确");
  typed = "z77";
  GmTargetIdKey('1');
  EXPECT_EQ(qe_FightScreen.TargetIdState, 77);
  qe_FightScreen.TargetIdState = 1;
  typed = "4321";
  GmTargetIdKey('1');
  EXPECT_EQ(qe_FightScreen.TargetIdState, 4321);
  (void)f;
}

// ---------------------------------------------------------------- battle entry answers

class FightEntryTest : public FightScreenTest {
 protected:
  FightEntryTest() {
    qe_SceneState = &scene;
    RV->AvailableMemoryHook = [] { return uint64_t{1} << 33; };
  }
  ~FightEntryTest() override {
    qe_SceneState = nullptr;
    RV->AvailableMemoryHook = nullptr;
  }
  Tqe_SceneState scene;
};

TEST_F(FightEntryTest, HeadquartersAnswersAskForTheFightOnTheirMap) {
  comm->NormalList.clear();
  EnterMapBattleA(9603);
  const std::string m = Sent(48);
  ASSERT_EQ(m.size(), 27u);
  EXPECT_EQ(m.substr(4, 6), std::string("\x01\x01\x01\x05\x00\x06", 6));
  EXPECT_EQ(static_cast<uint8_t>(m[10]) | static_cast<uint8_t>(m[11]) << 8, 9603);
  EXPECT_TRUE(scene.FightPending);
  scene.FightPending = false;
  comm->NormalList.clear();
  EnterMapBattleB(9614);
  EXPECT_TRUE(comm->NormalList.empty());
  EXPECT_FALSE(scene.FightPending);
  // Holding a ticket asks first and requests nothing.
  static int source = 0, kind = 0;
  qe_FightScreenHooks.HoldsItem = [](uint16_t code) { return code == 48039; };
  qe_FightScreenHooks.OpenQueryPopup = [](int s, int k) { source = s, kind = k; };
  EnterMapBattleC(9603);
  EXPECT_EQ(source, 2);
  EXPECT_EQ(kind, 13);
  EXPECT_TRUE(comm->NormalList.empty());
  EnterBattleScene6111();
  EXPECT_EQ(Sent(48).substr(4, 6), std::string("\x01\x01\x01\x07\x00\x08", 6));
}

TEST_F(FightEntryTest, RandomPointsAndElementNumbers) {
  for (int k = 0; k < 200; ++k) {
    uint16_t a = 0, b = 0;
    RandomBattlePoint(9603, 1, a, b);
    EXPECT_GE(a, 2880);
    EXPECT_LE(a, 4176);
    EXPECT_EQ(a % 48, 0);
    RandomBattlePoint(9700, 0, a, b);
    EXPECT_EQ(b, 0);  // never drawn for kind 0 off the six maps
  }
  struct Case {
    const char* name;
    int32_t number;
  };
  for (const Case& c : {Case{"0", 0}, Case{"1234", 234}, Case{"Tree", 0}, Case{"12x", 0}, Case{"", 0}})
    EXPECT_EQ(SceneElementNumber(c.name), c.number) << c.name;
}

TEST_F(FightEntryTest, MercenaryStanceOnlyInAFight) {
  SetMercenaryStance(3);  // no fight: nothing
  TRV_Fight& f = Battle();
  Human& own = f.Players[0];
  Human& merc = testkit::AddCombatant(f, false, 700, 25, 25, 1, 1);
  merc.OwnerId = own.Id;
  SetMercenaryStance(4);
  EXPECT_EQ(merc.StanceCommand, 4);
  EXPECT_EQ(f.Npcs[0].StanceCommand, 0);
}

// ---------------------------------------------------------------- command bar, list, talk window

class FightScreenPanelTest : public FightScreenTest {
 protected:
  TRV_Fight& Bar() {
    TRV_Fight& f = Battle();
    f.PanelOpen = 1;
    f.PanelStage = 1;
    for (int i = 1; i <= 34; ++i) {
      f.CommandButtons[i].X = 48 * i;
      f.CommandButtons[i].Y = 500;
    }
    f.CommandButtons[1].Enabled = 1;
    f.CommandButtons[1].Caption.Set("移动(W)");
    f.CommandButtons[6].Enabled = 1;
    return f;
  }
};

TEST_F(FightScreenPanelTest, HintAfterHalfASecondOfRest) {
  TRV_Fight& f = Bar();
  f.MouseX = 48 + 24;
  f.MouseY = 524;
  struct Step {
    uint32_t at;
    bool hint;
  };
  for (const Step& s : {Step{0, false}, Step{500, false}, Step{501, true}}) {
    DrawnMarks().clear();
    CurrentTimeMs = 100000 + s.at;
    RV->DrawHudAndCommands();
    EXPECT_EQ(Has('t', "移动(W)", 48 + 15 - 14, 548), s.hint) << s.at;
    // The hint lies over the buttons drawn after the pointed one (button 6 here).
    if (s.hint) {
      EXPECT_EQ(DrawnMarks().back().Kind, 't');
    }
  }
  // Pointed: the strip's row 2; the other enabled button its row 1.
  EXPECT_TRUE(Has('p', "Table2", 48, 500));
  EXPECT_EQ(Marks('p', "Table2")[0].Extra, 2);
  EXPECT_EQ(Marks('p', "Table2")[1].Extra, 1);
  // A dragged button shows no hint; nothing at all while the own figure acts.
  f.Dragging = 1;
  DrawnMarks().clear();
  RV->DrawHudAndCommands();
  EXPECT_TRUE(Marks('t').empty());
  f.Players[0].ActionState = 1;
  DrawnMarks().clear();
  RV->DrawHudAndCommands();
  EXPECT_TRUE(DrawnMarks().empty());
}

// Once the fight is decided its bar is gone: nothing is drawn, and a click where a button stood gives no
// command; while it is open the same click does.
TEST_F(FightScreenPanelTest, ADecidedFightShowsNoBarAndTakesNoCommand) {
  for (const uint16_t end : {0, 22, 1022}) {
    TRV_Fight& f = Bar();
    f.Players[0].Gauge = 43;
    f.EndCode = end;
    DrawnMarks().clear();
    RV->DrawHudAndCommands();
    EXPECT_EQ(Marks('p', "Table2").empty(), end != 0) << end;
    f.PressedCommand = 1;
    HandleFightCellClick(f, 48 + 24, 524, 0);
    EXPECT_EQ(f.PendingCommand, end == 0 ? 1 : 0) << end;
    RV->LeaveFight();
  }
}

TEST_F(FightScreenPanelTest, ListShowsSixteenEntriesPlacedByTheButton) {
  TRV_Fight& f = Bar();
  f.PanelStage = 2;
  f.PendingCommand = 3;
  f.CommandButtons[3].X = 700;
  f.CommandButtons[3].Y = 300;
  f.CommandButtons[3].SkillCount = 20;
  RV->DrawHudAndCommands();
  EXPECT_EQ(f.ChoiceListOffsetX, -150);
  EXPECT_EQ(f.ChoiceListOffsetY, -200);
  EXPECT_TRUE(Has('p', "TalkWin2", 550, 100));
  EXPECT_EQ(Marks('t').size(), 16u);
}

TEST_F(FightScreenPanelTest, InnerForceListGreysWhatTheArtDoesNotAllowAndSealedEntries) {
  TRV_Fight& f = Bar();
  f.PanelStage = 2;
  f.PendingCommand = 17;
  f.CommandButtons[17].X = 100;
  f.CommandButtons[17].Y = 100;
  f.CommandButtons[17].SkillCount = 7;
  f.CommandButtons[17].Skills[1].SkillId = 9999;  // allows nothing
  f.Players[0].StatusValues[SealedPoints] = 1;
  RV->DrawHudAndCommands();
  const auto texts = Marks('t');
  ASSERT_EQ(texts.size(), 7u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(texts[static_cast<size_t>(i)].Colour, 0x001F) << i;
  EXPECT_EQ(texts[6].Text, "     取消     ");
  EXPECT_EQ(texts[6].Colour, 0xFFE0);
}

TEST_F(FightScreenPanelTest, TalkWindowNamesTheSpeaker) {
  TRV_Fight& f = Battle(3);
  RV->DialogueShown = 1;
  f.Dialogue[0] = {0, 777, {}};  // no NPC: the player speaks
  f.Players[0].Name.Set("Hero");
  qe_FightServices.EventText = [](int32_t id) { return id == 777 ? std::string("来吧") : std::string(); };
  RV->DrawFightTalkPanel();
  EXPECT_TRUE(Has('p', "TalkWin1", 0, 460));
  EXPECT_TRUE(Has('t', "Hero:", 220, 500));
  EXPECT_TRUE(Has('t', "来吧", 260, 500));
  // Kinds without talk draw nothing; a talk line beyond the table is skipped.
  DrawnMarks().clear();
  f.FightKind = 1;
  RV->DrawFightTalkPanel();
  EXPECT_TRUE(DrawnMarks().empty());
  f.FightKind = 3;
  f.DialogueEntry = 64;
  RV->DrawFightTalkPanel();
  EXPECT_TRUE(DrawnMarks().empty());
}

}  // namespace
