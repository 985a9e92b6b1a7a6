// The contest windows as the events message (kind 169) and the player drive them: the tournament query
// windows and their replies, the registration result, the champion sign-up and prize box, the prize choice,
// the hero role choice, the bounty hunter, the game calendar, the pet-trade pick and the holy-beast menu.
#include "features/contest/qe_contestwindows.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/contest/TKV_King.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "features/contest/ZQW_PrizeHunter.h"
#include "features/contest/qe_contest.h"
#include "features/contest/qe_gamecalendar.h"
#include "features/contest/qe_joinrace.h"
#include "features/contest/qe_prizeform.h"
#include "features/contest/qe_racequery.h"
#include "features/contest/Tsov_Pop_5.h"
#include "platform/bytes.h"
#include "role/qe_rolerecords.h"
#include "stage/qe_scene.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "windows/growth/SOV_Menu_growth_beast.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_group.h"
#include "world/qe_man.h"

namespace contestwindows_test {

std::string B(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string T8(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }
std::string W(uint16_t v) { return plat::ByteWriter().U16(v).Take(); }
std::string L(uint32_t v) { return plat::ByteWriter().U32(v).Take(); }
std::string Time(double t) {
  uint64_t v;
  std::memcpy(&v, &t, 8);
  return plat::ByteWriter().U64(v).Take();
}
// One champion place: the password's short string of 8 and ten names of 16.
std::string Place(const std::string& password, const std::vector<std::string>& members) {
  std::string p = T8(password) + std::string(8 - password.size(), '\0');
  for (size_t m = 0; m < 10; ++m) {
    const std::string n = m < members.size() ? members[m] : "";
    p += T8(n) + std::string(16 - n.size(), '\0');
  }
  return p;
}

class ContestWindowsTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    for (uint16_t code : {12020, 11025, 40147}) {
      ItemRecord& r = ItemTable[++ItemCount];
      r.Code = code;
      r.Name = "奖品" + std::to_string(code);
    }
    BuildItemCodeIndex();
    ClearDispatchHandlers();
    RegisterMessageHandler(169, [this](Tqe_Session&, uint8_t, const std::string& b) { passedOn.push_back(b); });
    RegisterContestWindows();
    InstallContestWindowServices(true);
    qe_SceneCtrl = &scene;
    men.MyRole->NowMap = 1001;
  }
  void TearDown() override {
    FreeContestQueryWindows();
    InstallContestWindowServices(false);
    ChampionTeamTable.fill({});
    ChampionPrizeList.clear();
    qe_SceneCtrl = nullptr;
    qe_GroupManager = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Events(uint8_t sub, const std::string& data) {
    DispatchMessage(session, 169, std::string(1, static_cast<char>(sub)) + data);
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : notices) out.push_back(n.first);
    return out;
  }
  void Answer(const std::string& text) {
    qe_TextInputForm->Editor->SetText(text);
    qe_TextInputForm->Confirm();
  }
  // The y of the texts drawn in a frame that equal the text.
  std::vector<int> DrawnAt(const std::string& text) {
    std::vector<int> ys;
    for (const auto& c : env.text.calls)
      if (c.text == text) ys.push_back(c.y);
    return ys;
  }
  void Frame() {
    env.text.calls.clear();
    env.Frame();
  }
  void MakeParty(int32_t leader, int members) {
    groups = std::make_unique<Tqe_GroupManager>();
    group = std::make_unique<Tqe_Group>(77, "own");
    group->LeaderId = leader;
    group->MemberCount = members;
    groups->OwnGroup = group.get();
    qe_GroupManager = groups.get();
  }

  testkit::UiTestEnv env;
  testkit::TTestSession session;
  Tqe_SceneCtrl scene;
  std::unique_ptr<Tqe_GroupManager> groups;
  std::unique_ptr<Tqe_Group> group;
  std::vector<std::string> passedOn;
};

// ---- tournament query windows

TEST_F(ContestWindowsTest, TheMartialWindowSendsItsQueriesWithTheDivisionAndDrawsTheReplyFromY170) {
  ASSERT_TRUE(ShowTournamentBracketHook);
  ShowTournamentBracketHook(2);  // the query pop-up's division list
  ASSERT_NE(qe_WugonRaceForm, nullptr);
  Tqe_WugonRaceForm& w = *qe_WugonRaceForm;
  EXPECT_TRUE(w.Visible);
  w.MouseDown(0, 250 + 61, 80 + 81);  // item 0
  w.MouseDown(0, 250 + 61, 80 + 141);  // item 3
  w.MouseDown(0, 250 + 61, 80 + 101);  // item 1 asks a name: empty sends nothing
  Answer("");
  w.MouseDown(0, 250 + 61, 80 + 121);  // item 2
  Answer("Ann");
  w.MouseDown(0, 250 + 300, 80 + 81);  // outside every item
  EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 3, 2, 1}), B({0x9B, 3, 2, 3}), B({0x9B, 3, 2, 4}) + "Ann"}));

  Events(5, B({0, 4}) + T8("Ann") + B({3, 1, 2, 0}));
  EXPECT_EQ(w.Lines, (std::vector<std::string>{"比赛成绩", "选手 Ann", "初赛", "  3 胜 1 负", "决赛", "  2 胜 0 负"}));
  Frame();
  EXPECT_EQ(DrawnAt("比赛成绩"), std::vector<int>{80 + 170});
  EXPECT_EQ(DrawnAt("选手 Ann"), std::vector<int>{80 + 188});
  Events(5, B({0, 0}));
  EXPECT_EQ(Notices().back(), "目前未办比赛或报名结束");
  EXPECT_TRUE(passedOn.empty());
}

TEST_F(ContestWindowsTest, RepliesFormatTheirLinesAsTheirLayoutsSay) {
  Tqe_WugonRaceForm& m = WugonRaceForm();
  struct Case {
    std::string body;
    std::vector<std::string> lines;
  } cases[] = {
      {B({0, 1}) + T8("Bo"), {"个人预定赛程", "对手 Bo"}},  // nothing after the name: no time line
      {B({0, 1}) + T8("Bo") + Time(0), {"个人预定赛程", "对手 Bo", "已无赛程"}},
      {B({0, 2}) + T8("Cy") + Time(0) + "Bo", {"玩家赛程", "选手 Cy", "已无赛程"}},
      {B({0, 4}) + T8("Cy") + B({1, 2}), {"比赛成绩", "选手 Cy", "初赛", "  1 胜 2 负"}},
      {B({0, 4}) + T8("Cy") + B({1, 2, 3}), {"比赛成绩", "选手 Cy", "初赛", "  1 胜 2 负"}},
      {B({0, 4}) + T8("Cy") + B({1, 2, 3, 4, 5}), {"比赛成绩", "选手 Cy", "初赛", "  1 胜 2 负"}},
      {B({0, 3}) + T8("A") + T8("B"), {"前八强名单", "  A", "  B"}},
      {B({0, 3}) + T8("A") + B({9}) + "Z", {"前八强名单", "  A", "  Z"}},  // a name cut short shows what is there
  };
  for (const Case& c : cases) {
    Events(5, c.body);
    EXPECT_EQ(m.Lines, c.lines) << c.lines.front();
  }
  // The sect window: a negative time, sums of both pairs, replies of another sect dropped.
  FactionRaceForm().Open(12);
  Events(8, W(12) + B({1}) + T8("Bo") + Time(-1));
  EXPECT_EQ(qe_FactionRaceForm->Lines, (std::vector<std::string>{"个人预定赛程", "对手 Bo", "比赛正在进行或已无赛程"}));
  Events(8, W(12) + B({3}) + T8("Bo") + B({200, 1, 100, 2}));
  EXPECT_EQ(qe_FactionRaceForm->Lines.back(), "  300 胜 3 负");
  Events(8, W(14) + B({3}) + T8("X") + B({1, 1}));
  EXPECT_EQ(qe_FactionRaceForm->Lines.back(), "  300 胜 3 负");
  // History: the sect 23 lists seven names, another sect one; an edition not yet held opens nothing.
  std::string nine;
  for (char c = 'a'; c < 'a' + 9; ++c) nine += T8(std::string(1, c));
  Events(9, W(23) + W(5) + W(6) + nine);
  EXPECT_EQ(Notices().back(), "欲查询届数尚未举办");
  EXPECT_EQ(qe_FactionHistoryForm, nullptr);
  Events(9, W(23) + W(5) + W(5) + nine);
  ASSERT_NE(qe_FactionHistoryForm, nullptr);
  EXPECT_EQ(qe_FactionHistoryForm->Lines.size(), 2u + 7u);
  EXPECT_EQ(qe_FactionHistoryForm->Lines[2], "   1 a");
  Events(9, W(24) + W(5) + W(5) + nine);
  EXPECT_EQ(qe_FactionHistoryForm->Lines.size(), 2u + 1u);
  Events(6, W(3) + W(2) + T8("Ann"));
  EXPECT_EQ(qe_WugonHistoryForm->Lines,
            (std::vector<std::string>{"比赛已举办 3 届", " 第 2 届 比赛成绩", "   1 Ann"}));
  // The team window: the summary with only its counts has two lines.
  NpcRaceForm().Open();
  Events(20, W(4) + W(2));
  EXPECT_EQ(qe_NpcRaceForm->Lines, (std::vector<std::string>{"已经办 4几届", "  第2几届"}));
  Events(14, T8("Eagles") + Time(0) + T8("Ann"));
  EXPECT_EQ(qe_NpcRaceForm->Lines, (std::vector<std::string>{"个人预定赛程", "比赛队伍Eagles", "已无赛程", "队员: Ann"}));
  // A time that is no date (NaN, infinite, past the year 9999) is taken as none.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity(), 3e6}) {
    Events(15, T8("Eagles") + Time(bad) + T8("Ann"));
    EXPECT_EQ(qe_NpcRaceForm->Lines, (std::vector<std::string>{"其他玩家赛程", "比赛队伍Eagles", "已无赛程", "队员: Ann"}));
  }
  EXPECT_TRUE(passedOn.empty());
}

TEST_F(ContestWindowsTest, RepliesCutShortInsideTheirFixedFieldsAreDroppedWithAWarningLine) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  NpcRaceForm().Open();
  Events(20, W(4) + W(2));
  const std::vector<std::string> shown = qe_NpcRaceForm->Lines;
  struct {
    uint8_t sub;
    std::string data;
  } const cases[] = {
      {20, ""},                 // the summary without its counts (read as zeros before)
      {20, W(4).substr(0, 1)},  // half the first count
      {20, W(4) + "\x02"},     // half the second count
      {8, W(101)},              // the sect reply without its result
      {6, W(3)},                // the history without its edition
  };
  int lines = 0;
  for (const auto& c : cases) {
    Events(c.sub, c.data);
    EXPECT_EQ(log.Count("is short"), ++lines) << int{c.sub} << " of " << c.data.size() << " bytes";
    EXPECT_EQ(qe_NpcRaceForm->Lines, shown) << int{c.sub} << " of " << c.data.size() << " bytes";
  }
  EXPECT_TRUE(passedOn.empty());
}

TEST_F(ContestWindowsTest, LinesTakeRowsByTheirLengthAndSectAndEditionQueriesAreChecked) {
  EXPECT_EQ(RaceLineRows(std::string(30, 'x')), 2);
  EXPECT_EQ(RaceLineRows(std::string(26, 'x')), 1);
  EXPECT_EQ(RaceLineRows(""), 0);
  EXPECT_EQ(SectNameOf(9), "");
  EXPECT_EQ(SectNameOf(42), "");
  Tqe_FactionRaceForm& s = FactionRaceForm();
  s.Open(12);
  s.MouseDown(0, 250 + 61, 80 + 111);  // the own schedule of another sect
  EXPECT_EQ(Notices().back(), "门派不符合");
  s.MouseDown(0, 250 + 61, 80 + 131);
  Answer("Bo");
  EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 7}) + W(12) + B({2}) + "Bo"}));
  hooks.sent.clear();
  TournamentBracket = 3;
  Tqe_WugonHistoryForm& h = WugonHistoryForm();
  for (const char* typed : {"0", "70000", "x", "7"}) {
    h.MouseDown(0, 250 + 61, 80 + 81);
    Answer(typed);
  }
  TournamentBracket = 0;
  EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 4}) + W(7) + B({3})}));
}

// ---- registration result

TEST_F(ContestWindowsTest, TheRegistrationResultShowsAccountAndPasswordModallyUntilOkAndForgetsThem) {
  Events(1, "acct000001" + std::string("pw12345678"));
  ASSERT_NE(qe_JoinRaceForm, nullptr);
  EXPECT_EQ(qe_JoinRaceForm->Left, 300);
  EXPECT_EQ(qe_JoinRaceForm->Top, 200);
  EXPECT_EQ(qe_JoinRaceForm->AccountLabel->Caption, "acct000001");
  EXPECT_EQ(qe_JoinRaceForm->PasswordLabel->Caption, "pw12345678");
  EXPECT_EQ(qe_MenuHandler->ModalWindow, qe_JoinRaceForm);
  Events(1, "short");  // a second result replaces both texts
  EXPECT_EQ(qe_JoinRaceForm->AccountLabel->Caption, "short");
  EXPECT_EQ(qe_JoinRaceForm->PasswordLabel->Caption, "");
  qe_JoinRaceForm->Close();
  EXPECT_EQ(qe_MenuHandler->ModalWindow, nullptr);
  EXPECT_FALSE(qe_JoinRaceForm->Visible);
  EXPECT_EQ(qe_JoinRaceForm->AccountLabel->Caption, "");
}

// ---- champion sign-up and prize box

TEST_F(ContestWindowsTest, TheTeamListKeepsOnlyAPasswordMarkAndTheButtonsCheckBeforeAsking) {
  std::string table = Place("secret", {"Cap1", "M2"}) + Place("", {"Cap2"});
  std::vector<std::string> ten;
  for (int k = 0; k < 10; ++k) ten.push_back("T" + std::to_string(k));
  table += Place("", ten) + Place("pw", {"Cap2"});
  for (int t = 5; t <= 20; ++t) table += Place("", {});
  Events(170, table);
  ASSERT_NE(qe_KingForm, nullptr);
  EXPECT_EQ(qe_KingForm->Left, 280);
  EXPECT_EQ(qe_KingForm->Top, 40);
  EXPECT_TRUE(ChampionTeamTable[0].HasPassword);
  EXPECT_FALSE(ChampionTeamTable[1].HasPassword);
  EXPECT_EQ(ChampionTeamTable[0].Members[1], "M2");
  TKV_KingForm& w = *qe_KingForm;

  w.JoinTeam(5);  // a free place
  w.JoinTeam(3);  // ten members: full before any prompt
  EXPECT_EQ(Notices().back(), "队伍已满");
  EXPECT_FALSE(qe_TextInputForm->Visible);
  w.JoinTeam(2);  // no password: at once
  w.JoinTeam(0);  // by the captain's name: the last place of that captain (4) asks its password
  Answer("Cap2");
  ASSERT_TRUE(qe_TextInputForm->Visible);
  EXPECT_EQ(qe_TextInputForm->Editor->MaxLength, 8);
  Answer("pw");
  EXPECT_EQ(qe_TextInputForm->Editor->MaxLength, 16);
  EXPECT_EQ(Sent('1'), (std::vector<std::string>{B({'1', 'g', 2}), B({'1', 'g', 4}) + "pw"}));
  hooks.sent.clear();
  // Founding: not in a party, then as a leader of too few, then an empty password.
  w.FoundTeam();
  EXPECT_EQ(Notices().back(), "你尚未组队无法报名");
  MakeParty(1001, 3);
  w.FoundTeam();
  EXPECT_EQ(Notices().back(), "人数不对");
  w.JoinTeam(2);
  EXPECT_EQ(Notices().back(), "组队状况下,不能使用此指令");
  group->MemberCount = 4;
  w.FoundTeam();
  Answer("");
  EXPECT_EQ(Sent('1'), (std::vector<std::string>{B({'1', 'f'})}));
  // A member leaves his place; without one the own team is unknown.
  men.MyRole->SetName("Hero");
  w.ShowMyTeam();
  EXPECT_EQ(Notices().back(), "你尚未加入队伍");
  Events(171, B({6}) + Place("", {"Cap6", "Hero"}));
  w.LeaveTeam();
  EXPECT_EQ(Sent('1').back(), B({'1', 'h', 6}));
  Events(172, B({6}));
  EXPECT_TRUE(ChampionTeamTable[5].Free());
  Events(171, B({21}) + Place("", {"X"}));  // a place outside 1..20 is dropped
  EXPECT_TRUE(passedOn.empty());
}

TEST_F(ContestWindowsTest, ThePrizeBoxAsksAQuantityBoundToTheRowAndKeepsItsRowsInsideTheList) {
  std::string list;
  for (int k = 0; k < 12; ++k) list += W(k == 0 ? 12020 : 11025) + W(5);
  Events(175, list);
  ASSERT_NE(qe_KingBox, nullptr);
  TKV_KingBox& box = *qe_KingBox;
  EXPECT_EQ(box.RowsShown, 10);
  EXPECT_EQ(ChampionPrizeList[0].Name, "奖品12020");
  box.DownButton->OnClick();
  box.DownButton->OnClick();
  box.DownButton->OnClick();  // stops at 12 - 10
  EXPECT_EQ(box.Scroll.Offset, 2);
  Events(175, W(12020) + W(5) + W(11025) + W(1));  // a shorter list
  EXPECT_EQ(box.Scroll.Offset, 0);
  EXPECT_EQ(box.RowsShown, 2);
  box.MouseDown(0, 280 + 50, 120 + 82);  // row 0
  EXPECT_EQ(qe_TextInputForm->Editor->MaxLength, 3);
  EXPECT_EQ(qe_TextInputForm->Prompt, "  请输入数量 1..5");
  Answer("0");
  EXPECT_EQ(Notices().back(), "请输入正确数字");
  box.MouseDown(0, 280 + 50, 120 + 82);
  qe_TextInputForm->Cancel();
  EXPECT_EQ(notices.size(), 1u) << "a cancelled quantity is silent";
  box.MouseDown(0, 280 + 50, 120 + 82);
  Answer("5");
  EXPECT_EQ(Sent('1'), (std::vector<std::string>{B({'1', 'j', 1}) + W(12020) + W(5)}));
  Events(175, "");  // an empty list opens nothing and keeps the box
  EXPECT_TRUE(ChampionPrizeList.empty());
  Events(176, "");
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_KingBox, nullptr);
}

// 600 prize records keep 599; a list or a team table ending inside a record keeps what came before it and
// opens no window.
TEST_F(ContestWindowsTest, ThePrizeListKeeps599AndCutListsOpenNothing) {
  std::string list;
  for (int k = 1; k <= 600; ++k) list += W(static_cast<uint16_t>(k)) + W(1);
  Events(175, list);
  EXPECT_EQ(ChampionPrizeList.size(), 599u);
  EXPECT_EQ(ChampionPrizeList.back().Code, 599);
  Events(176, "");
  qe_MenuHandler->ProcessQueues();
  Events(175, W(12020) + W(5) + B({1}));
  EXPECT_EQ(ChampionPrizeList.size(), 1u);
  EXPECT_EQ(qe_KingBox, nullptr);
  Events(170, Place("", {"Cap1"}));
  EXPECT_EQ(ChampionTeamTable[0].Members[0], "Cap1");
  EXPECT_EQ(qe_KingForm, nullptr);
}

// ---- prize choice

TEST_F(ContestWindowsTest, AnOfferFillsTheOrderSlotsAndOkSendsThreeCodes) {
  Events(7, B({1, 10}) + W(12020));
  EXPECT_EQ(Notices().back(), "你不是前三名");
  EXPECT_EQ(qe_PrizeForm, nullptr);
  Events(7, B({2, 0}));
  ASSERT_NE(qe_PrizeForm, nullptr);
  Tqe_PrizeForm& w = *qe_PrizeForm;
  EXPECT_EQ(w.Left, 140);
  EXPECT_EQ(w.Top, 60);
  EXPECT_EQ(w.Order[0]->ItemCode, 12170);
  EXPECT_EQ(w.Order[1]->ItemCode, 11173);
  EXPECT_EQ(w.Order[2]->ItemCode, 12172);
  EXPECT_EQ(w.Pool[0]->ItemCode, 14090);
  EXPECT_EQ(w.Pool[11]->ItemCode, 18135);
  EXPECT_EQ(w.Pool[12]->ItemCode, 0);
  w.Confirm();
  EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 6}) + W(12170) + W(11173) + W(12172)}));
  hooks.sent.clear();
  // Codes 11025, 99 and 11025 again for place 1: one order slot, the pool the other fourteen.
  Events(7, B({1, 0}) + W(11025) + W(99) + W(11025));
  EXPECT_EQ(w.Order[0]->ItemCode, 11025);
  EXPECT_TRUE(w.Order[1]->Blank);
  EXPECT_EQ(w.Pool[0]->ItemCode, 12020);
  EXPECT_EQ(w.Pool[13]->ItemCode, 18137);
  EXPECT_EQ(w.Pool[14]->ItemCode, 0);
  w.Confirm();
  EXPECT_EQ(Notices().back(), "请设定前三顺位奖品");
  Tqe_PrizeForm::SwapPictures(w.Pool[0], w.Order[1]);  // a pool picture dropped on an empty slot
  EXPECT_EQ(w.Order[1]->ItemCode, 12020);
  EXPECT_TRUE(w.Pool[0]->Blank);
  Tqe_PrizeForm::SwapPictures(w.Pool[1], w.OkButton);  // on a button: nothing
  EXPECT_EQ(w.Pool[1]->ItemCode, 12021);
  Events(7, B({4, 0}) + W(11025));  // a place outside 1..3 fills nothing
  EXPECT_EQ(w.Order[0]->ItemCode, 0);
  EXPECT_TRUE(Sent(0x9B).empty());
}

// ---- hero role choice

TEST_F(ContestWindowsTest, TheRosterOpensTheRoleChoiceWhoseCountdownClosesItOnce) {
  LoadNpcRaceRoles("title\t组队比武\n" + [] {
    std::string t;
    for (int r = 1; r <= 36; ++r) t += "role\t" + std::to_string(r) + "\tR" + std::to_string(r) + "\tS\n";
    return t;
  }());
  env.Advance(0);  // the game clock from the test clock
  const int32_t mate = 1002;
  Tqe_Man& m = *men.GetMan(men.AddMan(mate));
  m.SetName("Mate");
  Events(21, L(1001) + B({0}) + L(0) + B({0}));  // one id: the individual contest
  ASSERT_NE(qe_SelectNpcRole, nullptr);
  Tsov_SelectNpcRole& w = *qe_SelectNpcRole;
  EXPECT_EQ(w.Left, 100);
  EXPECT_EQ(w.Top, 60);
  EXPECT_TRUE(w.Individual);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, &w);
  Events(21, L(1001) + B({0}) + L(mate) + B({12}));  // the window is up: only the roster changes
  EXPECT_EQ(scene.TeamRoster[1].Role, 12);
  Frame();
  EXPECT_EQ(DrawnAt("剩余: 45秒").size(), 1u);
  EXPECT_TRUE(DrawnAt("Mate").empty()) << "role 12 is on page 2";
  w.MouseDown(0, 650, 390);  // next page, no role yet: role 0 goes out
  Frame();
  EXPECT_EQ(DrawnAt("Mate"), std::vector<int>{60 + 80 + 25 * 3});
  w.MouseDown(0, w.RowRect(3).left + 1, w.RowRect(3).top + 1);  // role 12, held by the mate
  EXPECT_EQ(Notices().back(), "此角色已有人使用");
  w.Page = 4;
  w.MouseDown(0, w.RowRect(8).left + 1, w.RowRect(8).top + 1);  // role 35 in the individual contest
  EXPECT_EQ(Notices().back(), "个人赛不能使用此角色");
  EXPECT_EQ(w.ChosenRole, 35);
  EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 15, 0}), B({0x9B, 15, 12})}));
  hooks.sent.clear();
  env.Advance(45'000);
  Frame();
  EXPECT_EQ(DrawnAt("剩余: 00秒").size(), 1u);
  EXPECT_TRUE(Sent(0x9B).empty());
  env.Advance(1'000);
  Frame();
  env.Frame();
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_SelectNpcRole, nullptr);
  EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 19})}));
  Events(21, L(1001) + B({0}) + L(mate) + B({12}));  // a new roster: a new window, not individual
  ASSERT_NE(qe_SelectNpcRole, nullptr);
  EXPECT_FALSE(qe_SelectNpcRole->Individual);
  Events(21, "\x01\x02");  // a record cut short fills nothing and keeps the window
  EXPECT_TRUE(passedOn.empty());
  LoadNpcRaceRoles("");
}

TEST_F(ContestWindowsTest, AnEleventhRosterRecordOrANegativeIdEndsTheRosterWithoutTheWindow) {
  for (int32_t last : {5010, -3}) {
    std::string records;
    const int n = last < 0 ? 3 : 11;
    for (int k = 0; k < n; ++k) records += L(k + 1 == n ? last : 5000 + k) + B({static_cast<uint8_t>(k + 1)});
    scene.TeamRoster = {};
    Events(21, records);
    EXPECT_EQ(qe_SelectNpcRole, nullptr) << last;
    EXPECT_EQ(scene.TeamRoster[1].ManId, 5001) << last;
  }
}

// ---- bounty hunter

TEST_F(ContestWindowsTest, TheBountyHunterChecksThePermitAndTheMoneyBeforeSending) {
  role->rankByte = 1;
  PrizeHunter().ApplyForPermit();
  EXPECT_EQ(Notices().back(), "您的PK值需为零");
  role->rankByte = 0;
  Put(1, 0, 40147);  // the permit in another list is not looked at
  PrizeHunter().ApplyForPermit();
  Put(3, 0, 40147);
  PrizeHunter().ApplyForPermit();
  EXPECT_EQ(Notices().back(), "您身上已经有赏金猎人执照了");
  EXPECT_EQ(Sent('e'), (std::vector<std::string>{"e"}));
  role->money = 500;
  for (const char* amount : {"501", "x", "500", "0"}) {
    PrizeHunter().PostBounty();
    Answer("Bad");
    qe_PrizeHunter->AmountDialog->Editor->SetText(amount);
    qe_PrizeHunter->AmountDialog->Confirm();
  }
  EXPECT_EQ(Notices().back(), "您的钱不够喔");
  EXPECT_EQ(Sent('d'), (std::vector<std::string>{"d" + T8("Bad") + L(500), "d" + T8("Bad") + L(0)}));
  HandleBountyLicence(B({2}));  // the permit's answer frees the handler
  EXPECT_EQ(qe_PrizeHunter, nullptr);
}

// ---- calendar, pet trade and holy-beast menu

TEST(GameCalendar, TextsOfTheQuarterCount) {
  struct Case {
    uint32_t value;
    int mode;
    std::string text;
  } cases[] = {{0, 0, " 1月 1日子时0刻"},     {95, 9, " 1月 1日亥时7刻"},  {96, 0, " 1月 2日子时0刻"},
               {34559, 0, "12月30日亥时7刻"}, {34560, 2, "1"},             {34560, 1, " 1月 1日"},
               {40654, 3, " 3"},              {40654, 4, " 4"},            {40654, 5, " 5"},
               {40654, 6, " 6"},              {8847360, 2, "256"}};
  for (const Case& c : cases) EXPECT_EQ(GameTimeText(c.value, c.mode), c.text) << c.value << "/" << c.mode;
  EXPECT_EQ(TwoDigitText(10), "10");
  EXPECT_EQ(TwoDigitText(7), " 7");
}

TEST_F(ContestWindowsTest, ThePetTradeClickAsksAPlayerWithoutAPet) {
  Tqe_CommandForm::TPickTarget target;
  Tqe_CommandForm::HoverHook = [&] { return target; };
  Tqe_Man& m = *men.GetMan(men.AddMan(2002));
  target.kind = Tqe_CommandForm::TPickTarget::Npc;
  PetTradeTargetClick();
  EXPECT_EQ(Notices().back(), "欲进行Q宝交易请点选玩家");
  target.kind = Tqe_CommandForm::TPickTarget::Man;
  target.attackTarget = -1;  // the own figure
  PetTradeTargetClick();
  target.attackTarget = 2002;
  PetTradeTargetClick();
  EXPECT_EQ(Sent(0x97), (std::vector<std::string>{B({0x97, 0x15}) + L(2002)}));
  (void)m;
  Tqe_CommandForm::HoverHook = nullptr;
}

TEST_F(ContestWindowsTest, HolyBeastRowThreeOnMap9607LooksAtBeastTwo) {
  Tqe_RoleRecords records;
  qe_RoleRecords = &records;
  UiHooks().addNotice = [this](const std::string& t, int c) { notices.emplace_back(t, c); };
  men.MyRole->NowMap = 9607;
  for (bool upgraded : {false, true}) {
    records.HolyBeasts[1].UpgradeLine = upgraded ? 1 : 0;
    records.HolyBeasts[1].Level = 1;
    ASSERT_TRUE(OpenHeadquartersWorkshop(93));
    RunHolyBeastMenuAction(qe_SovZoneCompoundPop, 3);
    qe_MenuHandler->ProcessQueues();
    EXPECT_EQ(qe_SovZoneCompoundPop, nullptr);
  }
  EXPECT_EQ(Notices(), (std::vector<std::string>{"圣兽尚未升级"}));
  EXPECT_EQ(Sent(0x9B), (std::vector<std::string>{B({0x9B, 0x21})}));
  men.MyRole->NowMap = 9500;
  ASSERT_TRUE(OpenHeadquartersWorkshop(93));
  RunHolyBeastMenuAction(qe_SovZoneCompoundPop, 3);
  EXPECT_NE(qe_SovZoneCompoundPop, nullptr) << "off the headquarters maps the pop-up stays";
  RunHolyBeastMenuAction(qe_SovZoneCompoundPop, -1);
  qe_MenuHandler->ProcessQueues();
  delete qe_SovNewHoly;
  qe_RoleRecords = nullptr;
}

}  // namespace contestwindows_test
