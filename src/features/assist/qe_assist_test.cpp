// The game master's messages (kinds 140, 141, 154/4, 172/1), the assist panel's settings and item use, and
// the game master's command window: their rules, the requests they send and malformed bodies dropped with a
// warning line.
#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <string>

#include "core/qe_dispatch.h"
#include "features/assist/ZQW_GMForm.h"
#include "features/assist/ZQW_LockForm.h"
#include "features/assist/ZQW_ShowAtrForm.h"
#include "features/assist/qe_assist.h"
#include "features/assist/qe_assistform.h"
#include "features/assist/qe_assistpanel.h"
#include "features/assist/qe_gmmessages.h"
#include "foundation/qe_file.h"
#include "net/qe_msgsend.h"
#include "platform/files.h"
#include "role/qe_org.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_keycmd.h"
#include "ui/qe_menu.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "world/qe_npcmanager.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string Le16(uint16_t v) { return Bytes({v & 0xFF, v >> 8}); }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

class AssistTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterAssistFeature();
    qe_TextInputForm = &input;
    qe_MenuHandler = &menu;
    role->GameMasterFlag = 1;
    logs = std::make_unique<testkit::WarningLogInFolder>(dir.Path());
    savedShare = qe_ShareRoot;
    qe_ShareRoot = dir.Path().string() + "/";
    qe_GmAccounts.Clear();
  }
  void TearDown() override {
    for (Tqe_GrBasic* w : {static_cast<Tqe_GrBasic*>(qe_GMForm), static_cast<Tqe_GrBasic*>(qe_ShowAtrForm),
                           static_cast<Tqe_GrBasic*>(qe_SelForm), static_cast<Tqe_GrBasic*>(qe_LockForm)})
      if (w) {
        menu.RemoveWindow(w);
        delete w;
      }
    menu.ProcessQueues();
    GmMonitorFlag() = 0;
    AssistPermission = 0;
    qe_GmAccounts.Clear();
    qe_ShareRoot = savedShare;
    logs.reset();
    qe_TextInputForm = nullptr;
    qe_MenuHandler = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Send(uint8_t kind, const std::string& body) { DispatchMessage(session, kind, body); }
  std::string LastNotice() const { return notices.empty() ? std::string() : notices.back().first; }
  // The player answers the open number question (a copy: the answer may ask the next question).
  void Answer(int number) {
    ASSERT_TRUE(input.NumberHandler);
    TNumberHandler h = input.NumberHandler;
    h(true, number);
  }
  void CancelAnswer() {
    ASSERT_TRUE(input.NumberHandler);
    TNumberHandler h = input.NumberHandler;
    h(false, -1);
  }

  Tqe_TextInputForm input;
  Tqe_MenuHandler menu;
  testkit::TTestSession session;
  testkit::TempDir dir;
  std::unique_ptr<testkit::WarningLogInFolder> logs;
  std::string savedShare;
};

// ---- kind 140: chat rights and the combat-count summary

TEST_F(AssistTest, ChatRightsFollowMuteAndUnmute) {
  Send(140, Bytes({3}));
  EXPECT_EQ(LastNotice(), "您已经被禁言了");
  EXPECT_TRUE(session.SpeakPermissionFlags[0]);
  EXPECT_FALSE(session.SpeakPermissionFlags[1]);
  Send(140, Bytes({1}));
  EXPECT_FALSE(session.SpeakPermissionFlags[0]);
  Send(140, Bytes({2}));
  EXPECT_EQ(LastNotice(), "您已经被解言了");
  EXPECT_TRUE(session.SpeakPermissionFlags[0]);
  EXPECT_TRUE(session.SpeakPermissionFlags[1]);
}

TEST_F(AssistTest, CombatSummaryFillsSixLinesAndTheTotal) {
  Send(140, Bytes({5}) + Le16(3) + Bytes({7}) + Le16(4) + Bytes({9}));
  ASSERT_NE(qe_ShowAtrForm, nullptr);
  const auto& lines = qe_ShowAtrForm->Lines;
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "获得实战:3 场次7");
  EXPECT_EQ(lines[1], "获得实战:4 场次9");
  for (int i = 2; i < 6; ++i) EXPECT_EQ(lines[static_cast<size_t>(i)], "获得实战:0 场次0");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "获得总实战:7");
  EXPECT_EQ(qe_ShowAtrForm->LineCount, 8);
  EXPECT_TRUE(qe_ShowAtrForm->Visible);
}

TEST_F(AssistTest, GameMasterAnswersAreDroppedWhenMalformedOrNotAGameMaster) {
  std::string seven = Bytes({5});
  for (int i = 0; i < 7; ++i) seven += Le16(1) + Bytes({1});
  const struct {
    uint8_t kind;
    std::string body;
    bool gm;
  } cases[] = {
      {140, seven, true},                                  // more than six entries
      {140, Bytes({5}) + Le16(256) + Bytes({1}), true},    // a count above 255
      {140, Bytes({5}) + Le16(2) + Bytes({1}), false},     // not a game master
      {141, Le32(0x80000000u) + "1.2.3.4", true},          // a negative id
      {141, Le32(5) + "1.2.3.4", false},
      {154, Bytes({4, 42}), true},                         // too many reason names
      {154, Bytes({4, 1, 1, 'a'}) + Le32(5) + Bytes({2}) + Le32(1), true},  // a reason outside 1..n
      {172, Bytes({1}) + std::string(5677, '\0'), true},  // the record cut short
  };
  for (const auto& c : cases) {
    role->GameMasterFlag = c.gm ? 1 : 0;
    notices.clear();
    Send(c.kind, c.body);
    EXPECT_TRUE(notices.empty()) << int(c.kind);
    EXPECT_EQ(qe_ShowAtrForm, nullptr) << int(c.kind);
    EXPECT_EQ(qe_LockForm, nullptr) << int(c.kind);
  }
  EXPECT_NE(logs->Text().find("dropped"), std::string::npos);
}

TEST_F(AssistTest, AddressAnswerGoesToTheNoticeOnly) {
  Send(141, Le32(77) + "10.0.0.9");
  EXPECT_EQ(LastNotice(), "77 IP: 10.0.0.9");
  EXPECT_EQ(logs->Text().find("10.0.0.9"), std::string::npos);
}

TEST_F(AssistTest, LockListShowsEachAccountWithItsReasonName) {
  Send(154, Bytes({4, 2, 2, 'g', 'm', 3, 'b', 'o', 't'}) + Le32(12) + Bytes({2}) + Le32(0x10007) + Le32(13) + Bytes({1}) +
                Le32(30));
  ASSERT_NE(qe_LockForm, nullptr);
  ASSERT_EQ(qe_LockForm->LineCount, 2);
  EXPECT_EQ(qe_LockForm->Lines[0], "12 bot 7");
  EXPECT_EQ(qe_LockForm->Lines[1], "13 gm 30");
  EXPECT_TRUE(qe_LockForm->Visible);
}

TEST_F(AssistTest, OtherSubcodesOfTheSharedKindsAreLeftToTheirHandlers) {
  EXPECT_FALSE(HandleGameOrLockList(Bytes({1})));
  EXPECT_FALSE(HandlePlayerInfoOrHorses(Bytes({8, 0})));
  EXPECT_FALSE(HandlePlayerInfoOrHorses(""));
}

TEST_F(AssistTest, AdvancedSkillLines) {
  const struct {
    std::string record;
    std::string line;
  } cases[] = {
      {Bytes({0, 0}) + Le16(3) + Le32(10), ""},
      {Bytes({1, 2}) + Le16(1) + Le32(125), "(日)_木匠 等级:1/50%"},
      {Bytes({3, 0}) + Le16(0) + Le32(159), "(星) 等级:0/99%"},
      {Bytes({0, 11}) + Le16(6) + Le32(0), "_厨师 等级:6/0%"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatAdvancedSkill(reinterpret_cast<const uint8_t*>(c.record.data())), c.line);
}

std::string PlayerRecord(double pregnancy) {
  std::string r(5678, '\0');
  auto put = [&](size_t at, const std::string& bytes) { r.replace(at, bytes.size(), bytes); };
  put(0, Le32(4242));
  put(4, Bytes({3}) + "Ann");
  put(38, Le32(1001));
  put(74, Bytes({10, 11, 12, 13, 14, 15, 16}));
  put(645, Le16(11001));
  put(649, Bytes({88}));
  put(3712, Bytes({1, 1}) + Le16(2) + Le32(0));
  std::string d(8, '\0');
  std::memcpy(d.data(), &pregnancy, 8);
  put(3840, d);
  put(374, Le16(55));
  put(368, Le16(9));
  return r;
}

TEST_F(AssistTest, PlayerRecordFillsTheAttributeView) {
  Send(172, Bytes({1}) + PlayerRecord(0));
  ASSERT_NE(qe_ShowAtrForm, nullptr);
  const auto& lines = qe_ShowAtrForm->Lines;
  EXPECT_EQ(lines[0], "\t玩家姓名:Ann");
  EXPECT_EQ(lines[1], "玩家ID:4242");
  EXPECT_EQ(lines[2], "所在场景编号:1001");
  EXPECT_EQ(lines[7], "臂力:10");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("(日)_伐木 等级:2/0%")), 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("可怀孕时间", 0) == 0; }), 0);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "特殊武功1等级:9"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "=== 拥有武功数量累计:1"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "长剑:11001   保存度:88"), lines.end());
  // 64 + one advanced skill + one art + one held item
  EXPECT_EQ(qe_ShowAtrForm->LineCount, 67);

  Send(172, Bytes({1}) + PlayerRecord(45000.5));
  EXPECT_EQ(qe_ShowAtrForm->LineCount, 68);
  // A pregnancy time that is no date leaves its line out.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -1e9, 2958466.0}) {
    Send(172, Bytes({1}) + PlayerRecord(bad));
    EXPECT_EQ(qe_ShowAtrForm->LineCount, 67) << bad;
  }
}

TEST_F(AssistTest, MonitorLogIsAppendedOwnerOnlyAndEmptiedAtZeroMinutes) {
  qe_GmAccounts.monitorIds = TIdList::Parse("1001");
  qe_GmAccounts.everyCommandIds = TIdList::Parse("1001");
  OpenGmWindow();
  qe_GMForm->Choose(15);  // line 16: the monitoring asks the minutes, then the player
  Answer(5);
  Answer(4242);
  EXPECT_EQ(GmMonitorFlag(), 1);
  ASSERT_FALSE(Sent(0x73).empty());
  EXPECT_EQ(Sent(0x73).back(), Bytes({0x73}) + Le32(4242) + Bytes({15}));
  Send(172, Bytes({1}) + PlayerRecord(0));
  const auto file = dir.Path() / "log" / "SOV_GM_monitor.txt";
  std::string text;
  ASSERT_TRUE(plat::ReadWholeFile(file, text));
  EXPECT_NE(text.find("玩家ID：4242"), std::string::npos);
  EXPECT_NE(text.find("特殊武功１："), std::string::npos);
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::group_read,
            std::filesystem::perms::none);
  qe_GMForm->MonitorMinutes = 0;
  Send(172, Bytes({1}) + PlayerRecord(0));
  ASSERT_TRUE(plat::ReadWholeFile(file, text));
  EXPECT_TRUE(text.empty());
}

// ---- the game master's command window

TEST_F(AssistTest, CommandWindowSendsWhatTheLinesAsk) {
  qe_GmAccounts.everyCommandIds = TIdList::Parse("1001");
  qe_GmAccounts.fightSlotIds = TIdList::Parse("1001");
  OpenGmWindow();
  ASSERT_NE(qe_GMForm, nullptr);
  EXPECT_EQ(qe_GMForm->Left, 300);
  EXPECT_EQ(qe_GMForm->Top, 64);
  qe_GMForm->Choose(18);  // line 19: unlock
  Answer(5);
  EXPECT_EQ(Sent(0x73).back(), Bytes({0x73, 5, 0, 0, 0, 0x11}));
  qe_GMForm->Choose(20);  // line 21: the fight slot
  Answer(5);
  EXPECT_EQ(Sent(0x73).back(), Bytes({0x73, 5, 0, 0, 0, 0x14}));
  EXPECT_EQ(Sent(0x96).back(), Bytes({0x96, 3, 5, 0}));
  qe_GMForm->Choose(20);
  CancelAnswer();
  EXPECT_EQ(Sent(0x96).back(), Bytes({0x96, 3, 0xFF, 0xFF}));
  qe_GMForm->Choose(12);  // line 13: give an item: a code past 65535 sends nothing more
  Answer(7);
  const size_t before = Sent(0x73).size();
  Answer(70000);
  EXPECT_EQ(Sent(0x73).size(), before);
  qe_GMForm->Choose(9);  // line 10: sent at once, then the window leaves at frame end
  EXPECT_EQ(Sent(0x73).back(), Bytes({0x73, 9, 0, 0, 0, 9}));
  menu.ProcessQueues();
  EXPECT_EQ(qe_GMForm, nullptr);
}

TEST_F(AssistTest, CommandWindowRefusesGatedCommandsOutsideTheColumns) {
  OpenGmWindow();
  const size_t before = Sent(0x73).size();
  qe_GMForm->Choose(0);  // mute: an id in no column is refused
  EXPECT_EQ(LastNotice(), "无此权限");
  EXPECT_FALSE(input.NumberHandler);
  qe_GMForm->Choose(2);  // jump: open to every game master
  Answer(8);
  EXPECT_EQ(Sent(0x73).size(), before + 1);
  EXPECT_TRUE(GmWindowHasTarget());
  EXPECT_EQ(GmWindowTarget(), 8);
  qe_GmAccounts.queryOnlyIds = TIdList::Parse("1001");
  notices.clear();
  qe_GMForm->Choose(3);  // kick: a query-only account ends without a word
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(Sent(0x73).size(), before + 1);
}

TEST_F(AssistTest, WatchAsksForTheFightAndGroundTransparencyFlipsTheSwitches) {
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  struct SceneGone {
    ~SceneGone() { qe_SceneCtrl = nullptr; }
  } sceneGone;
  qe_GmAccounts.everyCommandIds = TIdList::Parse("1001");
  qe_GmAccounts.fightSlotIds = TIdList::Parse("1001");
  OpenGmWindow();
  qe_GMForm->Choose(17);  // line 18: watch the fight of player 5
  Answer(5);
  ASSERT_EQ(Sent(0x30).size(), 1u);
  const std::string request = Sent(0x30)[0];
  ASSERT_GE(request.size(), 11u);
  EXPECT_EQ(request.substr(0, 5), Bytes({0x30, 5, 0, 0, 0}));
  EXPECT_EQ(static_cast<uint8_t>(request[10]), 6);  // fight kind 6: watching
  // Ground transparency: the map's switch for the fight-slot ids, also the scene's display and the NPC
  // hiding for the monitoring ids; a second choice flips them back.
  const struct {
    bool monitor;
    uint8_t map, display, npcs;
  } steps[] = {{false, 1, 0, 0}, {false, 0, 0, 0}, {true, 1, 1, 1}, {true, 0, 0, 0}};
  for (const auto& st : steps) {
    qe_GmAccounts.monitorIds = TIdList::Parse(st.monitor ? "1001" : "");
    qe_GMForm->Choose(19);  // line 20
    EXPECT_EQ(qe_MapTransparencySwitch, st.map);
    EXPECT_EQ(ZQW_SceneHandle::GmDisplaySwitch, st.display);
    EXPECT_EQ(qe_NpcHideSwitch, st.npcs);
  }
}

// ---- the assist panel

TEST_F(AssistTest, ComposeFailuresCountOnceTheCompositionHasRun) {
  TForm3 f;
  f.AddComposeFailure();
  EXPECT_EQ(f.ComposeFailureLabel, "失败：0");
  f.ComposeItemCode = 49009;
  f.AddComposeFailure();
  f.AddComposeFailure();
  EXPECT_EQ(f.ComposeFailureLabel, "失败：2");
}

TEST_F(AssistTest, PanelWithoutPermissionOnlyTellsSo) {
  TForm3 f;
  f.ToggleShow(true);
  EXPECT_EQ(LastNotice(), "内挂功能暂时未开放");
  EXPECT_FALSE(f.Visible);
  EXPECT_TRUE(f.SettingsPending);
}

// Pages 4 to 6 have no tab: the page control's Ctrl+Tab and Ctrl+Shift+Tab step through all six pages while
// the panel holds the focus, and a key while a hot-key box holds it is recorded there.
TEST_F(AssistTest, PanelKeysStepThroughEveryPageAndFeedTheFocusedHotKeyBox) {
  TForm3 f;
  Form3 = &f;
  auto* panel = new TAssistPanel();
  qe_AssistPanel = panel;
  menu.AddWindow(panel);
  panel->SetVisible(true);
  menu.SetFocus(panel);
  const struct {
    uint8_t shift;
    int page;
  } steps[] = {{kCtrlKey, 1}, {kCtrlKey, 2}, {kCtrlKey, 3}, {kCtrlKey, 4}, {kCtrlKey, 5}, {kCtrlKey, 0},
               {kCtrlKey | kShiftKey, 5}, {kCtrlKey | kShiftKey, 4}};
  for (const auto& s : steps) {
    EXPECT_TRUE(AssistHotKey(9, s.shift));
    EXPECT_EQ(panel->Page, s.page);
  }
  EXPECT_FALSE(AssistHotKey(9, 0)) << "a plain Tab is not the page control's";
  // Shift or Alt pressed alone stays the panel's (the chord's Tab that follows still finds it); Ctrl and the
  // other keys go on to the game.
  EXPECT_TRUE(AssistHotKey(16, kShiftKey));
  EXPECT_TRUE(AssistHotKey(18, kAltKey));
  EXPECT_FALSE(AssistHotKey(17, kCtrlKey));
  EXPECT_FALSE(AssistHotKey('B', 0));
  EXPECT_TRUE(AssistHotKey(9, kCtrlKey | kShiftKey));
  EXPECT_EQ(panel->Page, 3);
  EXPECT_TRUE(AssistHotKey(9, kCtrlKey));
  EXPECT_EQ(panel->Page, 4) << "the hot-key page";
  menu.SetFocus(panel->HotKeyBoxes[4]);
  EXPECT_TRUE(AssistHotKey(18, kAltKey));
  EXPECT_TRUE(AssistHotKey('D', kAltKey));
  EXPECT_EQ(f.HotKeyBox(21), "Alt + D");
  // Elsewhere, or with the panel hidden, the keys go on to the game.
  menu.SetFocus(nullptr);
  EXPECT_FALSE(AssistHotKey(9, kCtrlKey));
  menu.SetFocus(panel);
  panel->SetVisible(false);
  EXPECT_FALSE(AssistHotKey(9, kCtrlKey));
  menu.SetFocus(nullptr);
  menu.RemoveWindow(panel);
  delete panel;
  Form3 = nullptr;
  AssistFirstModifier = 0;
}

TEST_F(AssistTest, SettingsLoadRefreshAndSave) {
  ASSERT_TRUE(plat::MakeFolders(dir.Path() / "mainpic"));
  ASSERT_TRUE(plat::WriteFileAtomic(dir.Path() / "mainpic" / "PlugIn_1001.ini",
                                    "[AutoUse]\r\nValue_Life_Low=500\r\nItem_Life=9\r\nCheck_Life=1\r\n"));
  AssistPermission = 1;
  TForm3 f;
  f.ToggleShow(false);
  EXPECT_FALSE(f.Visible);
  EXPECT_EQ(f.Edit[4], "500");
  EXPECT_EQ(f.Edit[1], "300");
  EXPECT_EQ(f.ListIndex[1], -1);
  EXPECT_EQ(f.CountText[1], "数量:0");
  EXPECT_TRUE(f.CountRed[1]);
  EXPECT_FALSE(f.Check[2]);

  f.Edit[10] = "abc";
  f.ListIndex[6] = 1;
  f.ToggleShow(true);
  f.ToggleShow(true);  // hiding saves
  std::string text;
  ASSERT_TRUE(plat::ReadWholeFile(dir.Path() / "mainpic" / "PlugIn_1001.ini", text));
  EXPECT_NE(text.find("Time_UseItm1=0\r\n"), std::string::npos);
  EXPECT_NE(text.find("Item_UseItm1=1\r\n"), std::string::npos);
  EXPECT_NE(text.find("Value_Life_Low=500\r\n"), std::string::npos);
}

// What a player sets on the other pages outlives the program: the recorded hot keys, the fight page's boxes, the
// composition and donation choices and the self-study box are written with the first page's keys and read back by the next run
// (fast walk told to the server as when clicked). A file whose values the panel never writes (a text that no
// recording makes, a list entry outside the list, a number box holding letters) leaves those controls as they
// were, with a warning line.
TEST_F(AssistTest, HotKeysAndThePanelsOtherSettingsOutliveTheProgram) {
  ASSERT_TRUE(plat::MakeFolders(dir.Path() / "mainpic"));
  AssistPermission = 1;
  {
    TForm3 first;
    first.ToggleShow(false);
    first.HotKeyBoxKeyDown(17, 18, 0x02);   // Alt pressed in the move box
    first.HotKeyBoxKeyDown(17, 'D', 0x02);  // then D: "Alt + D"
    first.HotKeyBoxKeyUp();
    first.HotKeyBoxKeyDown(21, 114, 0x04);  // Ctrl+F3 in the defend box
    ASSERT_EQ(first.HotKeyBox(17), "Alt + D");
    ASSERT_EQ(first.HotKeyBox(21), "Ctrl + F3");
    first.ClickPage4Check(14);
    first.ClickPage4Check(20);
    first.ChooseProduct(2);
    first.ChooseMaterial(3);
    first.ComposeInterval = "5000";
    first.DonateAmount = "12";
    first.MoneyAmount = "x9";
    first.SelfStudyChecked = true;  // 自修中.. ticked
    ASSERT_TRUE(first.SaveSettings());
  }
  hooks.sent.clear();
  TForm3 next;
  next.ToggleShow(false);
  EXPECT_EQ(next.HotKeyBox(17), "Alt + D");
  EXPECT_EQ(next.HotKeyBox(21), "Ctrl + F3");
  EXPECT_EQ(next.HotKeyBox(18), "");
  EXPECT_TRUE(next.Page4Check[14]);
  EXPECT_TRUE(next.Page4Check[20]);
  EXPECT_FALSE(next.Page4Check[12]);
  EXPECT_EQ(Sent(0x62).size(), 1u) << "fast walk told once";
  EXPECT_EQ(next.ProductIndex, 2);
  EXPECT_EQ(next.MaterialIndex, 3);
  EXPECT_EQ(next.ComposeInterval, "5000");
  EXPECT_EQ(next.DonateAmount, "12");
  EXPECT_EQ(next.MoneyAmount, "") << "letters are not kept";
  EXPECT_TRUE(next.SelfStudyChecked) << "the self-study box stays ticked";

  ASSERT_TRUE(plat::WriteFileAtomic(dir.Path() / "mainpic" / "PlugIn_1001.ini",
                                    "[AutoUse]\r\n[Panel]\r\nHotKey17=Alt + F4\r\nHotKey18=rm -rf\r\nHotKey19=Ctrl + 7\r\n"
                                    "Compose_Product=999\r\nDonate_Amount=1e9\r\nSelfStudy=2\r\n"));
  TForm3 odd;
  odd.ToggleShow(false);
  EXPECT_FALSE(odd.SelfStudyChecked) << "only 1 ticks the box";
  EXPECT_EQ(odd.HotKeyBox(17), "");
  EXPECT_EQ(odd.HotKeyBox(18), "");
  EXPECT_EQ(odd.HotKeyBox(19), "Ctrl + 7");
  EXPECT_EQ(odd.ProductIndex, -1);
  EXPECT_EQ(odd.DonateAmount, "");
  EXPECT_EQ(logs->Count("assist settings"), 1);
}

TEST_F(AssistTest, ListedItemUseSendsOneUseAndCountsDown) {
  ItemRecord& pill = ItemTable[static_cast<size_t>(++ItemCount)];
  pill.Code = 31011;
  pill.Kind = 30;
  pill.Name = "大还丹";
  BuildItemCodeIndex();
  Put(3, 0, 31011);
  Put(3, 1, 31011);
  AssistPermission = 1;
  TForm3 f;
  f.ToggleShow(false);
  EXPECT_EQ(f.CountText[1], "数量:2");
  f.Check[2] = true;
  f.UseListedItem(1, true);
  ASSERT_EQ(Sent(11).size(), 1u);
  EXPECT_EQ(Sent(11)[0].substr(0, 3), Bytes({11}) + Le16(31011));
  EXPECT_EQ(f.CountText[1], "数量:1");
  EXPECT_TRUE(f.Check[2]);
  // A timed list whose item the bag lacks clears its check box.
  f.Check[8] = true;
  f.UseListedItem(6, false);
  EXPECT_FALSE(f.Check[8]);
  EXPECT_EQ(f.EditNumber(1), 300);
  f.Edit[1] = "99999999999";
  EXPECT_EQ(f.EditNumber(1), 0);
}

}  // namespace

namespace {

// ---- the move map, the composition and the donations

std::string MoveRecord(bool heading, const std::string& name, uint32_t map, uint32_t x, uint32_t y) {
  std::string r = Bytes({heading ? 1 : 0}) + Le32(99) + Bytes({static_cast<int>(name.size())}) + name;
  r.resize(261, '\0');
  r += Le32(map) + Le32(x) + Le32(y);
  r.resize(414, '\0');
  return r;
}

TEST_F(AssistTest, MoveMapTableReadsWholeRecordsAndPlacesOrphansAtTheTop) {
  TForm3 f;
  EXPECT_FALSE(f.LoadMoveMapBytes(Le32(0xFFFFFFFFu)));
  EXPECT_TRUE(f.MoveMap.empty());
  // Three records announced, two present: the first destination comes before any heading.
  ASSERT_TRUE(f.LoadMoveMapBytes(Le32(3) + MoveRecord(false, "A", 1, 2, 3) + MoveRecord(true, "H", 0, 0, 0)));
  ASSERT_EQ(f.MoveMap.size(), 2u);
  EXPECT_EQ(f.MoveMap[0].Parent, -1);
  EXPECT_EQ(f.MoveMap[0].Index, 0);
  EXPECT_EQ(f.MoveMap[0].Name, "A");
  EXPECT_TRUE(f.MoveMap[1].Heading);
}

TEST_F(AssistTest, MoveRequestOncePerCoolDownAndNeverForHeadingsOrWideMaps) {
  TForm3 f;
  ASSERT_TRUE(f.LoadMoveMapBytes(Le32(3) + MoveRecord(true, "H", 0, 0, 0) + MoveRecord(false, "D", 1000, 10, 20) +
                                 MoveRecord(false, "W", 70000, 1, 1)));
  EXPECT_EQ(f.MoveMap[1].Parent, 0);
  f.MoveMapDoubleClick(0);
  EXPECT_TRUE(Sent(0xC1).empty());
  f.MoveMapDoubleClick(1);
  ASSERT_EQ(Sent(0xC1).size(), 1u);
  EXPECT_EQ(Sent(0xC1)[0], Bytes({0xC1, 3, 2}) + Le32(kAutoComposeTag) + Le32(1) + Le16(1000) + Le32(10) + Le32(20));
  f.MoveMapDoubleClick(1);  // the tree is cooling down
  EXPECT_EQ(Sent(0xC1).size(), 1u);
  f.TreeEnabled = true;
  f.MoveWatch.Clear();
  f.MoveMapDoubleClick(2);
  EXPECT_EQ(Sent(0xC1).size(), 1u);
}

TEST_F(AssistTest, DonationsUseWhatTheBagHoldsAndMoneyGoesAsTyped) {
  ItemRecord& wood = ItemTable[static_cast<size_t>(++ItemCount)];
  wood.Code = 37155;
  wood.Kind = 30;
  wood.Name = "木材";
  BuildItemCodeIndex();
  for (int i = 0; i < 3; ++i) Put(3, i, 37155);
  Tqe_OrgManager org;
  qe_OrgManager = &org;
  TForm3 f;
  f.ChooseMaterial(0);
  EXPECT_EQ(f.DonateCountText, "数量:3");
  f.DonateAmount = "5";
  f.DonateMaterials();
  EXPECT_EQ(Sent(11).size(), 3u);
  EXPECT_EQ(f.DonateCountText, "数量:0");
  EXPECT_TRUE(f.DonateCountRed);
  f.MoneyAmount = "0";
  f.DonateMoney();
  ASSERT_FALSE(Sent(0x49).empty());
  EXPECT_EQ(Sent(0x49).back(), Bytes({0x49, 2, 0, 0, 0, 0}));
  qe_OrgManager = nullptr;
}

TEST_F(AssistTest, CompositionNeedsARecipeAndAWholeSecond) {
  TForm3 f;
  TForm3::RecipeHook = [](uint16_t product, uint16_t& rank) -> uint16_t {
    rank = 0;
    return product == 49009 ? 77 : 0;
  };
  f.ProductIndex = 11;  // 49009
  f.ComposeInterval = "999";
  f.SetComposeChecked(true);
  f.ComposeWatch.Clear();
  f.ComposeStep();
  EXPECT_TRUE(Sent(0xC1).empty());
  f.ComposeInterval = "1000";
  f.ComposeWatch.Clear();
  f.ComposeStep();
  ASSERT_EQ(Sent(0xC1).size(), 1u);
  EXPECT_EQ(Sent(0xC1)[0].substr(0, 9), Bytes({0xC1, 3, 3}) + Le32(kAutoComposeTag) + Le16(77));
  f.ProductIndex = 12;  // no recipe: the composition stops
  f.ComposeWatch.Clear();
  f.ComposeStep();
  EXPECT_FALSE(f.ComposeChecked);
  EXPECT_EQ(Sent(0xC1).size(), 1u);
  TForm3::RecipeHook = nullptr;
}

}  // namespace
