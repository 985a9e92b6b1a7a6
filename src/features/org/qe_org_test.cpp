#include "features/org/qe_orgfeature.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/org/qe_orgwindows.h"
#include "features/social/Zu_TextInput.h"
#include "ui/qe_scroll.h"
#include "features/org/qe_sectmodels.h"
#include "features/org/qe_sectfeatures.h"
#include "features/org/qe_sectnotes.h"
#include "features/org/qe_sectrules.h"
#include "features/org/qe_sectstatus.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_editor.h"
#include "windows/hud/qe_hud.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_label.h"
#include "ui/qe_vormemo.h"
#include "features/org/qe_sectwindow.h"
#include "features/sea/qe_seahq.h"
#include "platform/bytes.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_org.h"
#include "testsupport/role_fixture.h"
#include "testsupport/short_body.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "world/qe_factions.h"

namespace {

std::string Le16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string B(int v) { return std::string(1, static_cast<char>(v)); }

class OrgFeatureTest : public testkit::RoleFixture {
 protected:
  static constexpr int16_t kOrg = 7;
  static constexpr int16_t kSect = 120;
  void SetUp() override {
    RoleFixture::SetUp();
    qe_OrgManager = &orgs;
    qe_FactionManager = &sects;
    ResetOrgState();
    Tqe_Player* own = players.Ensure(1001);
    own->SetName("Hero");
    own->orgId = kOrg;
    Tqe_Player* ally = players.Ensure(2002);
    ally->SetName("Ally");
    ally->orgId = kOrg;
    Tqe_Organization* org = orgs.Get(orgs.AddOrganization(kOrg));
    org->name = "Eagles";
    org->members[0] = {1001, 1};
  }
  void TearDown() override {
    FreeOrgWindows();
    qe_OrgManager = nullptr;
    qe_FactionManager = nullptr;
    RoleFixture::TearDown();
  }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  Tqe_OrgManager orgs;
  Tqe_FactionManager sects;
};

TEST_F(OrgFeatureTest, RankChangesWriteSlotsAndNameThePlayer) {
  Tqe_Organization* org = orgs.Find(kOrg);
  org->members[5] = {2002, 3};
  // Rank 5 for the holder of slot 6 empties it; rank 5 for a player without a slot takes the lowest empty.
  HandleOrgMessage(81, Le32(2002) + B(5) + Le16(kOrg));
  EXPECT_EQ(org->members[5].characterId, 0);
  EXPECT_TRUE(Noticed("Ally在帮里的位阶改变"));
  HandleOrgMessage(81, Le32(3003) + B(5) + Le16(kOrg));
  EXPECT_EQ(org->members[1].characterId, 3003);
  EXPECT_EQ(org->members[1].rank, 5);
}

TEST_F(OrgFeatureTest, ShortOrMalformedBodiesEndTheirHandlerAsTheDispatcherDoes) {
  struct OrgShortCase {
    const char* what;
    std::function<void()> handle;
  };
  std::vector<OrgShortCase> cases;
  for (uint8_t kind : {78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 91})
    cases.push_back({"org kind", [kind] { HandleOrgMessage(kind, "\x01"); }});
  cases.push_back({"merged", [] { HandleOrgRelations(std::string("\x11\x01", 2)); }});
  cases.push_back({"relations empty", [] { HandleOrgRelations(""); }});
  cases.push_back({"sect left empty", [] { HandleSectLeft(""); }});
  cases.push_back({"sect left result 9", [] { HandleSectLeft(B(9)); }});
  for (int sub : {1, 2, 3, 4, 5, 10, 13, 18, 20, 21, 34, 38, 39, 41, 47})
    cases.push_back({"sect sub-code", [sub] { HandleSectFamily(B(sub)); }});
  // Values outside their ranges: a negative founder, punishment 4, duty 5.
  cases.push_back({"negative founder", [] { HandleSectFamily(B(1) + Le32(0x80000000u) + Le16(kSect) + B(1) + "S"); }});
  cases.push_back({"punishment 4", [] { HandleSectFamily(B(3) + B(4) + B(10)); }});
  cases.push_back({"duty 5", [] { HandleSectFamily(B(5) + Le32(2002) + B(5) + B(1)); }});
  for (const OrgShortCase& c : cases) EXPECT_TRUE(testkit::ShortBody(c.handle)) << c.what;
  EXPECT_FALSE(HandleSectFamily(B(61)));
  EXPECT_EQ(orgs.Find(kOrg)->members[0].characterId, 1001);
  EXPECT_TRUE(notices.empty());
}

// The server lists of members and rules: an entry cut short ends the list with one warning line, and the
// whole entries before it are shown.
TEST_F(OrgFeatureTest, AListCutInsideAnEntryKeepsTheEntriesBeforeIt) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  const std::string member = B(3) + "Ann" + B(2) + B(2) + "Hd";
  HandleOrgMessage(92, member + B(3) + "Bo");
  ASSERT_NE(qe_OrgManOnLine, nullptr);
  EXPECT_EQ(qe_OrgManOnLine->Names, (std::vector<std::string>{"Ann"}));
  HandleOrgMessage(88, Le16(1) + std::string(8, '\0') + Le16(2) + member + B(3) + "Bob" + B(1));
  ASSERT_NE(qe_ViewOrgRankForm, nullptr);
  ASSERT_EQ(qe_ViewOrgRankForm->Entries.size(), 1u);
  EXPECT_EQ(qe_ViewOrgRankForm->Entries[0].title, "Hd");
  HandleOrgMessage(89, B(2) + B(2) + "No" + B(3) + B(5) + "Cu");
  ASSERT_NE(qe_OrgRuleForm, nullptr);
  EXPECT_EQ(qe_OrgRuleForm->Line1[2], "2.No");
  EXPECT_EQ(qe_OrgRuleForm->Line1[3], "3.");
  EXPECT_EQ(MemberListLines(B(2) + B(3) + "Ann" + B(1) + B(4) + "Bo").size(), 1u);
  EXPECT_EQ(log.Count("cut short, the rest ignored"), 4);
}

TEST_F(OrgFeatureTest, MemberListIsOrderedByRank) {
  const auto lines = MemberListLines(B(3) + B(1) + "C" + B(1) + B(1) + "A" + B(2) + B(1) + "B");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "第1位阶  A");
  EXPECT_EQ(lines[1], "第2位阶  B");
  EXPECT_EQ(lines[2], "第3位阶  C");
}

TEST_F(OrgFeatureTest, MergingWithTheOwnOrganisationIsRefused) {
  OnMergeNameEntered(true, "Eagles");
  EXPECT_TRUE(Noticed("你耍我呀,自己的组织怎么合并?!"));
  EXPECT_TRUE(Sent(0x4F).empty());
  OnMergeNameEntered(true, "Wolves");
  ASSERT_EQ(Sent(0x4F).size(), 1u);
  EXPECT_EQ(Sent(0x4F)[0], std::string("\x4F\x04", 2) + "Wolves");
}

TEST_F(OrgFeatureTest, InvitationKeepsItsBlockAndAnswersTheBoundInviter) {
  std::string block = B(6) + "Eagles";
  HandleOrgMessage(84, Le32(2002) + block);
  ASSERT_NE(qe_AskJoinOrgForm, nullptr);
  EXPECT_EQ(qe_AskJoinOrgForm->Block.size(), Tqe_AskJoinOrgForm::kBlockBytes);
  EXPECT_EQ(qe_AskJoinOrgForm->OrgName(), "Eagles");
  EXPECT_EQ(qe_AskJoinOrgForm->RuleText(15), "");
  HandleOrgMessage(84, Le32(3003) + block);  // a second invitation is dropped
  EXPECT_EQ(qe_AskJoinOrgForm->InviterId, 2002);
  qe_AskJoinOrgForm->Answer(true);
  EXPECT_EQ(Sent(0x4F).at(0), std::string("\x4F\x01", 2) + Le32(2002));
}

TEST_F(OrgFeatureTest, RuleLinesSplitOnACharacter) {
  std::string l1, l2;
  Tqe_OrgRuleForm::SplitRule("1." + std::string(47, 'a'), l1, l2);
  EXPECT_EQ(l1.size(), 49u);
  EXPECT_TRUE(l2.empty());
  Tqe_OrgRuleForm::SplitRule("1." + std::string(46, 'a') + "天" + std::string(10, 'b'), l1, l2);
  EXPECT_EQ(l1.size(), 50u);
  EXPECT_EQ(l2, std::string(10, 'b'));
}

TEST_F(OrgFeatureTest, AnUnchangedRuleBookSavesWithoutRules) {
  HandleOrgMessage(89, B(3) + B(2) + "ab" + B(99) + B(1) + "x");
  ASSERT_NE(qe_OrgRuleForm, nullptr);
  EXPECT_EQ(qe_OrgRuleForm->Line1[3], "3.ab");
  EXPECT_EQ(qe_OrgRuleForm->Line1[12], "12.");
  qe_OrgRuleForm->Save(true);
  EXPECT_TRUE(Sent(0x46).empty());
  EXPECT_EQ(Sent(0x51).at(0), std::string("\x51\x02", 2));
  EXPECT_EQ(Sent(0x24).at(0), std::string("\x24\x05\x01", 3));
}

TEST_F(OrgFeatureTest, AnEditedRuleBookSendsEveryRule) {
  HandleOrgMessage(89, "");
  qe_OrgRuleForm->OnRuleEdited(true, "2.hello");
  qe_OrgRuleForm->Save(false);
  const auto rules = Sent(0x46);
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].substr(0, 10), std::string("\x46\x01\x00\x02\x05", 5) + "hello");
  EXPECT_EQ(rules[0].size(), 1u + 15 * 2 + 5);
}

TEST_F(OrgFeatureTest, NewsRowsAndGameTime) {
  EXPECT_EQ(FormatGameTime(0), "");
  EXPECT_EQ(FormatGameTime(3000), "2月2日卯时0刻");
  EXPECT_EQ(FormatGameTime(34560), "1月1日子时0刻");
  std::string block(703, '\0');
  for (int i = 0; i < 3; ++i) block.replace(21 * i, 3, B(2) + "A" + std::to_string(i));
  const auto rows = NewsRows(block, "Eagles");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].second, "挡幅");
}

TEST_F(OrgFeatureTest, TheNewsWindowScrollsByButtonsTrackAndThumbAndSelectsARow) {
  std::string block(703, '\0');
  for (int i = 0; i < 14; ++i) block.replace(21 * i, 4, B(3) + "A" + std::to_string(10 + i));
  HandleOrgRelations(B(10) + block);
  TVor_OrgsNews* news = qe_OrgsNews;
  ASSERT_NE(news, nullptr);
  ASSERT_EQ(news->Col1.size(), 14u);
  EXPECT_EQ(news->Thumb->Top, 100);
  // Three rows more than the eleven shown: the thumb walks 100 .. 305 in three steps and stops there.
  for (int i = 0; i < 4; ++i) news->Scroll(1);
  EXPECT_EQ(news->TopRow, 3);
  EXPECT_EQ(news->Thumb->Top, 305);
  news->Scroll(-1);
  EXPECT_EQ(news->Thumb->Top, 100 + 205 * 2 / 3);
  // A click on the track above the thumb steps up, below it steps down.
  news->MouseDown(0, 105 + 525, 65 + 101);
  EXPECT_EQ(news->TopRow, 1);
  news->MouseDown(0, 105 + 525, 65 + 300);
  EXPECT_EQ(news->TopRow, 2);
  // The thumb dragged to its top shows the first row.
  news->Thumb->MoveTo(0);
  EXPECT_EQ(news->TopRow, 0);
  // A click on the third row selects it (16 of every 20 pixels count); beside the rows nothing changes.
  news->MouseDown(0, 105 + 90, 65 + 110 + 40 + 5);
  EXPECT_EQ(news->Selected, 2);
  news->MouseDown(0, 105 + 90, 65 + 110 + 40 + 18);
  news->MouseDown(0, 105 + 60, 65 + 110 + 5);
  EXPECT_EQ(news->Selected, 2);
  // A second message refills the open window.
  HandleOrgRelations(B(10) + std::string(703, '\0'));
  EXPECT_EQ(qe_OrgsNews, news);
  EXPECT_TRUE(news->Col1.empty());
  EXPECT_EQ(news->Selected, -1);
  EXPECT_EQ(news->Thumb->Top, 100);
}

TEST_F(OrgFeatureTest, TheMemberListIsTheListPopUpOfFourteenRowsThatScrollsAndSelects) {
  std::string records;
  for (int i = 0; i < 20; ++i) records += B(1 + i % 3) + B(2) + "m" + std::to_string(i % 10);
  // Asked for by the expulsion window, the list goes to the shared choice list's expulsion mode.
  std::vector<std::string> choices;
  ItemUseHooks().fillChoiceForm = [&](int flag, int kind, const std::string& data) {
    choices.push_back(std::to_string(flag) + "/" + std::to_string(kind) + "/" + data);
  };
  OpenExpelGang();
  ASSERT_NE(qe_ExpelGang, nullptr);
  qe_ExpelGang->MouseDown(0, 360, 355);
  EXPECT_EQ(Sent(0x4F).back(), std::string("\x4F\x07", 2));
  HandleOrgRelations(B(16) + records);
  ItemUseHooks().fillChoiceForm = nullptr;
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0], "0/14/" + records);
  EXPECT_EQ(qe_OrgMemberForm, nullptr);
  // Otherwise the member list window shows it.
  HandleOrgRelations(B(16) + records);
  Tzu_AirLightList* list = qe_OrgMemberForm;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Left, 90);
  EXPECT_EQ(list->Top, 60);
  ASSERT_EQ(list->Entries.size(), 20u);
  EXPECT_EQ(list->Entries[0].substr(0, 7), "第1位阶");
  EXPECT_EQ(list->Entries[19].substr(0, 7), "第3位阶");
  EXPECT_EQ(list->Rows, 14);
  for (int i = 0; i < 8; ++i) list->ScrollDown();
  EXPECT_EQ(list->TopEntry, 6);
  EXPECT_EQ(list->Thumb->Top, 304);
  // Mode 4: a click only selects.
  list->MouseDown(0, 90 + 80, 60 + 90 + 17 + 3);
  EXPECT_EQ(list->Selected, 7);
  // Its close button goes back to the top.
  ASSERT_NE(list->CloseButton, nullptr);
  list->CloseButton->OnClick();
  EXPECT_EQ(list->TopEntry, 0);
  EXPECT_EQ(list->Thumb->Top, 98);
}

TEST_F(OrgFeatureTest, TheRankEditorTakesANameAndARankFromItsPopUpAndStaysForTheNext) {
  std::vector<std::pair<bool, std::string>> answers;
  auto record = [&](bool ok, const std::string& t) { answers.emplace_back(ok, t); };
  OpenOrgRankEditor(2, record);
  Tqe_OrgRankForm* editor = qe_OrgRankForm;
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->Visible);
  ASSERT_NE(editor->PopButton, nullptr);
  EXPECT_EQ(editor->OkButton->Left, 137);
  editor->NameEditor->SetText("  Ally ");
  // The pop-up's second row (11 pixels of each 18 take a click) writes rank 3.
  Tqe_RankPop& pop = *editor->Pop;
  pop.MouseDown(0, pop.Left + 20, pop.Top + 8 + 18 + 12);
  EXPECT_TRUE(editor->ValueEditor->RawText.empty());
  pop.MouseDown(0, pop.Left + 20, pop.Top + 8 + 18 + 5);
  EXPECT_EQ(editor->ValueEditor->RawText, "3");
  editor->Confirm();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::pair(true, std::string("4@#@Ally3")));
  EXPECT_EQ(qe_OrgRankForm, editor) << "mode 2 only hides the editor";
  EXPECT_FALSE(editor->Visible);
  // Mode 1 (a title): another layout; cancel answers "not ok" and frees the editor.
  OpenOrgRankEditor(1, record);
  EXPECT_EQ(qe_OrgRankForm, editor);
  EXPECT_EQ(editor->OkButton->Left, 117);
  EXPECT_FALSE(editor->PopButton->Visible);
  EXPECT_TRUE(editor->NameEditor->RawText.empty());
  editor->Cancel();
  EXPECT_EQ(answers.back(), std::pair(false, std::string()));
  EXPECT_EQ(qe_OrgRankForm, nullptr);
  // Through the organisation manager: the rank change of a member reaches the server.
  OpenOrgRankEditor(2, [this](bool ok, const std::string& t) { orgs.ChangeRank(ok, t); });
  qe_OrgRankForm->NameEditor->SetText("Ally");
  qe_OrgRankForm->ValueEditor->SetText("4");
  qe_OrgRankForm->Confirm();
  ASSERT_EQ(Sent(0x48).size(), 1u);
  EXPECT_EQ(Sent(0x48)[0], std::string("\x48", 1) + Le32(2002) + B(4));
}

TEST_F(OrgFeatureTest, TheRuleEditorShowsTheRuleInLinesOfThirtyBytesAndJoinsThemBack) {
  Tqe_EditOrgRule editor(1);
  std::vector<std::string> results;
  std::string body;
  for (int i = 0; i < 20; ++i) body += "规";
  body = "a" + body + "  end ";  // a character would straddle byte 30: the first line keeps 29 bytes
  editor.Open("3." + body, [&](bool ok, const std::string& t) { results.push_back(ok ? t : "cancel"); }, nullptr);
  ASSERT_EQ(editor.Memo->Lines.size(), 2u);
  EXPECT_EQ(editor.Memo->Lines[0].size(), 29u);
  EXPECT_EQ(editor.Memo->CurrentLine, 1);
  editor.Finish(true);
  editor.Finish(false);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], "3.a" + body.substr(1, 40) + "  end");
  EXPECT_EQ(results[1], "cancel");
  // An empty rule stays "k."; a long one is cut to 100 bytes on a character.
  editor.Open("7.", [&](bool, const std::string& t) { results.push_back(t); }, nullptr);
  editor.Finish(true);
  EXPECT_EQ(results.back(), "7.");
  std::string longRule;
  for (int i = 0; i < 60; ++i) longRule += "规";
  editor.Open("15." + longRule, [&](bool, const std::string& t) { results.push_back(t); }, nullptr);
  editor.Finish(true);
  EXPECT_EQ(results.back(), "15." + longRule.substr(0, 96));
  // Dragged, the window follows; let go off the screen it comes back to its edge.
  editor.MouseDown(0, 214 + 10, 209 + 10);
  editor.MouseDrag(0, 300, 250);
  EXPECT_EQ(editor.Left, 290);
  EXPECT_EQ(editor.Top, 240);
  editor.MouseDrag(0, 900, 700);
  editor.MouseUp(0, 900, 700);
  EXPECT_EQ(editor.Left, 780);
  EXPECT_EQ(editor.Top, 580);
  editor.MouseDown(0, 790, 590);
  editor.MouseDrag(0, -400, -300);
  editor.MouseUp(0, -400, -300);
  EXPECT_EQ(editor.Left, 20 - 353);
  EXPECT_EQ(editor.Top, 20 - 217);
  editor.MouseDrag(0, 100, 100);
  EXPECT_EQ(editor.Left, 20 - 353) << "no drag after the release";
}

TEST_F(OrgFeatureTest, RankViewPlacesRanksIntoTheirLabels) {
  std::string part;
  for (int r : {1, 2, 2, 2, 4}) part += B(1) + "n" + B(r) + (r == 4 ? B(4) + "Boss" : B(0));
  part += B(1) + "z" + B(9) + B(0);
  HandleOrgMessage(88, Le16(1) + std::string(8, '\0') + Le16(2) + part);
  ASSERT_NE(qe_ViewOrgRankForm, nullptr);
  const auto place = qe_ViewOrgRankForm->Placement();
  EXPECT_EQ(place[0], 0);
  EXPECT_EQ(place[1], 1);
  EXPECT_EQ(place[2], 2);
  EXPECT_EQ(place[3], -1);  // a third rank-2 member finds no label
  EXPECT_EQ(place[4], 7);
  EXPECT_EQ(place[5], -1);
  // The labels show the names at their window places, the titles as hints.
  const Tqe_ViewOrgRankForm& view = *qe_ViewOrgRankForm;
  EXPECT_EQ(view.Labels[0]->ScreenRect().left, view.Left + 266);
  EXPECT_EQ(view.Labels[7]->ScreenRect().top, view.Top + 366);
  EXPECT_EQ(view.Labels[0]->Caption, std::string(8, ' ') + "n");
  EXPECT_FALSE(view.Labels[0]->ShowHintOn);
  EXPECT_EQ(view.Labels[7]->Hint, "Boss");
  EXPECT_TRUE(view.Labels[7]->ShowHintOn);
  EXPECT_TRUE(view.Labels[3]->Caption.empty());
  EXPECT_TRUE(view.Labels[14]->Caption.empty());
}

// ------------------------------------------------------------------------------------- sects

TEST_F(OrgFeatureTest, SectFoundingTakesTheFeeAndVotesDecide) {
  role->money = 4999999;
  EXPECT_TRUE(HandleSectFamily(B(1) + Le32(1001) + Le16(kSect) + B(7) + "NewSect"));
  EXPECT_EQ(role->money, 0u);
  EXPECT_EQ(sects.NameOf(kSect), "NewSect");
  HandleSectFamily(B(39) + Le16(9));
  EXPECT_TRUE(Noticed("同意你的票数不足，无法创派"));
  HandleSectFamily(B(39) + Le16(10));
  EXPECT_TRUE(Noticed("同意你的票数有10票，恭喜你可以创派了"));
}

TEST_F(OrgFeatureTest, TheFoundersFeatureWindowSpendsTenPoints) {
  HandleSectFamily(B(1) + Le32(1001) + Le16(kSect) + B(7) + "NewSect");
  TVor_MyFactionFeature* w = qe_MyFactionFeature;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Points, 10);
  EXPECT_EQ(w->Working[1], 20);
  for (int i = 0; i < 10; ++i) w->AddPoint(3);
  EXPECT_EQ(w->Points, 0);
  EXPECT_FALSE(w->Plus[0]->Visible);
  w->RemovePoint(3);
  EXPECT_TRUE(w->Plus[0]->Visible);
  w->Save();
  ASSERT_EQ(Sent(0xA1).size(), 1u);
  EXPECT_EQ(Sent(0xA1)[0].substr(0, 3), std::string("\xA1\x14\x01", 3));
  EXPECT_EQ(Sent(0xA1)[0].substr(3 + 2 * 3, 2), Le16(static_cast<uint16_t>(-30 + 9)));
  EXPECT_EQ(qe_MyFactionFeature, nullptr);
}

TEST_F(OrgFeatureTest, SectNamesOfBuiltInSectsAreRefused) {
  std::string cut;
  EXPECT_EQ(CheckSectName("少林派", cut), "请输入适用名称");
  EXPECT_EQ(CheckSectName("  ", cut), "门派名称不能空白");
  EXPECT_EQ(CheckSectName("天下第一大门派", cut), "");
  EXPECT_EQ(cut, "天下第一");
}

TEST_F(OrgFeatureTest, FoundingChecksStopAtTheFirstFailing) {
  role->fame = 3000;
  role->combatExperience = 8000000;
  role->money = 5000000;
  OrgState().DiscipleSupport = 150;
  players.Ensure(1001)->sectId = 0;
  EXPECT_EQ(FoundingRefusal(), "");
  role->money = 4999999;
  EXPECT_EQ(FoundingRefusal(), "门派设立金需500万");
  OrgState().DiscipleSupport = 149;
  EXPECT_EQ(FoundingRefusal(), "门派设立金需500万");
}

TEST_F(OrgFeatureTest, SectCommandsCheckRightsInOrder) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(5005, kSect, "NewSect");
  EXPECT_EQ(SectCommandRefusal(102, false), "你不是掌门人");
  EXPECT_EQ(SectCommandRefusal(202, false), "无权使用此指令");
  sects.Get(sects.IndexOfId(kSect))->posts[2] = 1001;  // duty 2
  EXPECT_EQ(SectCommandRefusal(202, false), "");
  OrgState().IsApprentice = 1;
  EXPECT_EQ(SectCommandRefusal(305, false), "见习生无法使用此指令");
  EXPECT_EQ(SectCommandRefusal(301, false), "");
  EXPECT_EQ(SectCommandRefusal(301, true), "在狱中无法执行指令");
  players.Ensure(1001)->sectId = 0;
  EXPECT_EQ(SectCommandRefusal(303, false), "你不是任何自创门派的弟子");
}

TEST_F(OrgFeatureTest, TheMemberListCommandsLeaveTheirRequestWithTheCommandBar) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(1001, kSect, "NewSect");
  Tqe_CommandForm command;
  Tqe_CommandForm* const kept = qe_CommandForm;
  qe_CommandForm = &command;
  for (int code : {111, 112}) {
    OpenSectWindow();
    qe_MyFactionForm->RunCommand(code);
    EXPECT_EQ(command.PendingRequest, code);
    EXPECT_EQ(Sent(0x99).back(), std::string("\x99\x29", 2));
  }
  qe_CommandForm = kept;
}

TEST_F(OrgFeatureTest, MergerCheckCountsVotesInIntegers) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(1001, kSect, "NewSect");
  auto status = [](uint16_t members, uint16_t votes, uint16_t state) {
    std::string block(104, '\0');
    block.replace(65, 2, Le16(members));
    block.replace(96, 2, Le16(votes));
    block.replace(100, 2, Le16(state));
    return B(7) + block;
  };
  OpenSectWindow();
  qe_MyFactionForm->RunCommand(113);
  EXPECT_EQ(Sent(0xA1).back(), std::string("\xA1\x09", 2));
  HandleSectFamily(status(10, 5, 1));
  EXPECT_EQ(Sent(0x9E).at(0), std::string("\x9E\x3D", 2));
  EXPECT_EQ(qe_MyFactionForm, nullptr);
  OpenSectWindow();
  qe_MyFactionForm->RunCommand(113);
  HandleSectFamily(status(0, 0, 1));
  EXPECT_TRUE(Noticed("同意票未达半数 无法并派"));
  EXPECT_EQ(Sent(0x9E).size(), 1u);
}

// 191/7 without a merger check: the status block, eight duty names and the member records.
std::string SectStatusBody(const std::vector<std::string>& duties, const std::vector<std::pair<std::string, int>>& members,
                           uint16_t declaredMembers) {
  auto shortString = [](const std::string& text, size_t capacity) {
    std::string f(capacity + 1, '\0');
    f[0] = static_cast<char>(text.size());
    f.replace(1, text.size(), text);
    return f;
  };
  std::string block(104, '\0');
  block.replace(4, 17, shortString("Hero", 16));
  block.replace(40, 9, shortString("NewSect", 8));
  block.replace(49, 4, Le32(12345));
  block.replace(73, 2, Le16(static_cast<uint16_t>(-3)));  // poison below zero: no sign
  std::string body = B(7) + block;
  for (size_t i = 0; i < 8; ++i) body += shortString(i < duties.size() ? duties[i] : "", 16);
  body += Le16(declaredMembers);
  for (const auto& [name, formal] : members) body += shortString(name, 16) + shortString("T", 8) + B(formal);
  return body;
}

// The rank view asks for the holy beast's value while it is unknown and the ninth base entry is the own
// organisation's, and for the beast of the first of the eight bases the organisation holds.
TEST_F(OrgFeatureTest, TheRankViewAsksForTheHolyBeastOfTheOwnBase) {
  struct Case {
    int16_t ninth, base3, base5;
    int32_t value;
    std::vector<std::string> sent;
    bool shown;
  } cases[] = {
      {kOrg, 0, kOrg, -1, {"\xA6\x04", "\x9B\x21"}, true},
      {kOrg, 0, 0, -1, {"\xA6\x04"}, false},
      {kOrg, kOrg, kOrg, 12, {"\x9B\x21"}, true},  // the value is known: no question; one beast asked
      {3, 3, 0, -1, {}, false},                        // another organisation's bases
  };
  for (const auto& c : cases) {
    orgs.baseTable = {};
    orgs.baseTable[9] = c.ninth;
    orgs.baseTable[3] = c.base3;
    orgs.baseTable[5] = c.base5;
    ResetSeaHeadquarters();
    if (c.value != -1) {  // the headquarters message's beast data: level, a value, the beast's value at 5
      EXPECT_TRUE(HandleHeadquarters(std::string("\x04\x02", 2) + Le32(0) + Le32(static_cast<uint32_t>(c.value))));
    }
    hooks.sent.clear();
    HandleOrgMessage(88, Le16(1) + std::string(8, '\0') + Le16(2));
    ASSERT_NE(qe_ViewOrgRankForm, nullptr);
    std::vector<std::string> asked;
    for (const uint8_t kind : {0xA6, 0x9B})
      for (const std::string& m : Sent(kind)) asked.push_back(m);
    EXPECT_EQ(asked, c.sent) << c.ninth << " " << c.base3 << " " << c.value;
    EXPECT_EQ(qe_ViewOrgRankForm->HolyBeast, c.shown);
    FreeOrgWindows();
  }
  ResetSeaHeadquarters();
}

TEST_F(OrgFeatureTest, SectStatusOpensByTheLeadersTabAndOnce) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(1001, kSect, "NewSect");
  struct Case {
    bool leader;
    int tab;
    int mode;
  } cases[] = {{true, 1, 1}, {true, 3, 2}, {false, 1, 2}};
  for (const auto& c : cases) {
    sects.Get(sects.IndexOfId(kSect))->leader = c.leader ? 1001 : 0;
    OrgState().SectTab = c.tab;
    HandleSectFamily(SectStatusBody({"Ally"}, {{"Ally", 1}, {"Kid", 0}}, 2));
    ASSERT_NE(qe_MyFactionMember, nullptr);
    EXPECT_EQ(qe_MyFactionMember->Mode, c.mode) << c.leader << c.tab;
    // A second answer while the window is open is ignored.
    HandleSectFamily(SectStatusBody({}, {}, 0));
    EXPECT_EQ(qe_MyFactionMember->Members.size(), 2u);
    FreeSectStatusWindow();
  }
  // Mode 2's combined list and what the status block says; a member count past the records is bounded.
  OrgState().SectTab = 3;
  HandleSectFamily(SectStatusBody({"Ally"}, {{"Ally", 1}, {"Kid", 0}}, 60000));
  ASSERT_NE(qe_MyFactionMember, nullptr);
  const TVor_MyFactionMember& w = *qe_MyFactionMember;
  EXPECT_EQ(w.Members.size(), 2u);
  ASSERT_EQ(w.Lines.size(), 12u);
  EXPECT_EQ(w.Lines[0], "    指令    负责人员");
  EXPECT_EQ(w.Lines[1], "位阶封号    Ally            ");
  EXPECT_EQ(w.Lines[2], std::string(28, ' '));
  EXPECT_EQ(w.Lines[9], std::string(10, ' ') + "门派人员清单");
  EXPECT_EQ(w.Lines[11], "Kid             T(见习生)");
  EXPECT_EQ(w.Status.Name, "NewSect");
  EXPECT_EQ(w.Status.Money, 12345u);
  EXPECT_EQ(w.Signs[0], "");
  EXPECT_EQ(w.Signs[1], "+");
  FreeSectStatusWindow();
  // A body cut inside the status block reads the rest as zero.
  HandleSectFamily(B(7) + std::string(30, '\0'));
  ASSERT_NE(qe_MyFactionMember, nullptr);
  EXPECT_TRUE(qe_MyFactionMember->Members.empty());
  EXPECT_EQ(qe_MyFactionMember->Status.Money, 0u);
}

TEST_F(OrgFeatureTest, TheLeaderGivesDutiesToFormalMembersOnly) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(1001, kSect, "NewSect");
  Tqe_Faction* sect = sects.Get(sects.IndexOfId(kSect));
  sect->leader = 1001;
  sect->posts = {2002, 0, 2002, 0, 2002, 0, 0, 0};  // Ally holds slots 1, 3 and 5
  players.Ensure(3003)->SetName("Bob");
  players.Ensure(4004)->SetName("Kid");
  OrgState().SectTab = 1;
  HandleSectFamily(SectStatusBody({"Ally", "", "Ally", "", "Ally"}, {{"Ally", 1}, {"Bob", 1}, {"Kid", 0}}, 3));
  ASSERT_NE(qe_MyFactionMember, nullptr);
  TVor_MyFactionMember& w = *qe_MyFactionMember;
  ASSERT_EQ(w.Mode, 1);
  EXPECT_EQ(w.Holders, sect->posts);
  struct Case {
    int slot;  // 0-based
    std::string name, notice;
    int32_t holder;
  } cases[] = {
      {6, "Nobody", "此人不在线上", 0},
      {1, "Ally", "同一指令不能同一个人", 0},  // tested before the three duties
      {6, "Ally", "一人最多只能有三项指令", 0},
      {6, "Kid", "不能设定见习生", 0},
      {6, "Bob", "", 3003},
      {0, "", "", 0},  // an empty name clears the slot
  };
  for (const auto& c : cases) {
    notices.clear();
    w.EditSlot(c.slot);
    ASSERT_NE(qe_VorTextInputForm, nullptr);
    EXPECT_EQ(qe_VorTextInputForm->Suggestions, (std::vector<std::string>{"Ally", "Bob"}));
    qe_VorTextInputForm->Close();
    w.OnHolderEntered(true, c.name);
    EXPECT_EQ(notices.empty() ? std::string() : notices.back().first, c.notice) << c.slot << c.name;
    if (c.notice.empty()) {
      EXPECT_EQ(w.Holders[static_cast<size_t>(c.slot)], c.holder) << c.name;
    }
  }
  EXPECT_EQ(w.DutyLines[6], "物品管理    Bob");
  EXPECT_EQ(w.DutyLines[0], "位阶封号    " + std::string(16, ' '));
  // Reverting takes the sect's holders back and rebuilds their lines.
  w.RevertDuties();
  EXPECT_EQ(w.Holders[6], 0);
  EXPECT_EQ(w.DutyLines[6], "物品管理    " + std::string(16, ' '));
  EXPECT_EQ(w.DutyLines[0], "位阶封号    Ally            ");
  w.EditSlot(6);
  qe_VorTextInputForm->Close();
  w.OnHolderEntered(true, "Bob");
  w.EditSlot(0);
  qe_VorTextInputForm->Close();
  w.OnHolderEntered(true, "");
  w.SaveDuties();
  EXPECT_EQ(Sent(0xA1).back(), std::string("\xA1\x07", 2) + Le32(0) + Le32(0) + Le32(2002) + Le32(0) + Le32(2002) +
                                   Le32(0) + Le32(3003) + Le32(0));
  EXPECT_EQ(sect->posts[6], 3003);
  EXPECT_TRUE(Noticed("权责分配设定完成"));
  EXPECT_EQ(qe_MyFactionMember, nullptr);
}

TEST_F(OrgFeatureTest, AListedNameBecomesTheWhisperTarget) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(1001, kSect, "NewSect");
  players.Ensure(3003)->SetName("Bob");
  Tqe_ControlForm panel;
  qe_ControlForm = &panel;
  OrgState().SectTab = 3;
  HandleSectFamily(SectStatusBody({"Bob"}, {{"Gone", 1}, {"Bob", 1}}, 2));
  ASSERT_NE(qe_MyFactionMember, nullptr);
  TVor_MyFactionMember& w = *qe_MyFactionMember;
  const auto row = [&](int line) { return std::pair{w.Left + 400, w.Top + 90 + 20 * line}; };
  auto [hx, hy] = row(0);
  w.MouseDown(0, hx, hy);  // the heading: nothing
  auto [gx, gy] = row(10);
  w.MouseDown(0, gx, gy);
  EXPECT_TRUE(Noticed("此人不在线上"));
  ASSERT_NE(qe_MyFactionMember, nullptr);
  auto [bx, by] = row(1);  // Bob's duty line
  w.MouseDown(0, bx, by);
  EXPECT_EQ(panel.TalkTarget, 3003);
  EXPECT_EQ(qe_MyFactionMember, nullptr);
  qe_ControlForm = nullptr;
}

TEST_F(OrgFeatureTest, LeavingTheSectHalvesLevels) {
  role->arts[3].level = 81;
  players.Ensure(1001)->sectId = kSect;
  HandleSectLeft(B(1));
  EXPECT_EQ(role->arts[3].level, 40);
  EXPECT_EQ(role->GetSectId(), 0);
  EXPECT_TRUE(Noticed("你已经脱离门派"));
}

TEST_F(OrgFeatureTest, TheLeadersChangedNoteGoesBackOnClosing) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(1001, kSect, "NewSect");
  HandleSectFamily(B(27) + std::string(1755, '\0'));
  ASSERT_NE(qe_MyFactionRecord, nullptr);
  EXPECT_TRUE(qe_MyFactionRecord->Leader);
  qe_MyFactionRecord->Notes.Titles[0] = "Law";
  qe_MyFactionRecord->Notes.Contents[0] = "x";
  qe_MyFactionRecord->CloseWindow();
  ASSERT_EQ(Sent(0xA1).size(), 1u);
  EXPECT_EQ(Sent(0xA1)[0], std::string("\xA1\x19\x01\x11", 4) + "Law" + std::string(13, ' ') + "x");
  EXPECT_EQ(qe_MyFactionRecord, nullptr);
}

TEST_F(OrgFeatureTest, SectRulesShowNumbersAndTheStoredPunishment) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(1001, kSect, "NewSect");
  std::string block(1570, '\0');
  block[1515 + 9] = 1;  // condition 1: item 1
  HandleSectFamily(B(6) + block);
  ASSERT_NE(qe_FactionRule, nullptr);
  for (int k = 1; k <= 15; ++k) EXPECT_EQ(qe_FactionRule->Line1[static_cast<size_t>(k)], std::to_string(k) + ".");
  EXPECT_EQ(TVor_FactionRule::PunishmentText(qe_FactionRule->Punishments[1].Item), "1.关监狱");
  EXPECT_EQ(qe_FactionRule->ChangedRules(), "");
  Tqe_OrgRuleForm::SplitRule("2.new", qe_FactionRule->Line1[2], qe_FactionRule->Line2[2]);
  qe_FactionRule->Save();
  EXPECT_EQ(Sent(0xA1).at(0), std::string("\xA1\x02\x02\x03", 4) + "new");
  EXPECT_TRUE(Noticed("修定成功"));
}

TEST_F(OrgFeatureTest, SectPunishmentsSaveUntickedRowsFirstThenTheTickedRecords) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(1001, kSect, "NewSect");
  std::string block(1570, '\0');
  block[1515 + 11 + 0] = 1;  // condition 2 watched, item 2 for 30 minutes
  block[1515 + 11 + 9] = 2;
  block[1515 + 11 + 10] = 30;
  block[1515 + 22 + 0] = 1;  // condition 3 watched, item 3 for 5 minutes
  block[1515 + 22 + 9] = 3;
  block[1515 + 22 + 10] = 5;
  HandleSectFamily(B(6) + block);
  ASSERT_NE(qe_FactionRule, nullptr);
  TVor_FactionRule& w = *qe_FactionRule;
  w.PunishmentView = true;
  w.Save();
  const std::vector<std::string> sent = Sent(0xA1);
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0], std::string("\xA1\x04\x01", 3));
  EXPECT_EQ(sent[1], std::string("\xA1\x04\x04", 3));
  EXPECT_EQ(sent[2], std::string("\xA1\x04\x05", 3));
  EXPECT_EQ(sent[3], std::string("\xA1\x03", 2) + B(2) + B(1) + Le32(0) + Le32(0) + B(2) + B(30) + B(3) + B(1) +
                         Le32(0) + Le32(0) + B(3) + B(5));
  EXPECT_TRUE(Noticed("设定处罚成功"));
  // Unticking clears the row at once; a click on the check box does the same.
  w.MouseDown(1, w.Left + 95, w.Top + 205);
  EXPECT_EQ(w.Punishments[2].On, 0);
  EXPECT_EQ(w.Punishments[2].Item, 0);
  EXPECT_EQ(w.Punishments[2].Minutes, 0);
}

TEST_F(OrgFeatureTest, SectPunishmentValidationRefusesWithTheFirstFailure) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(1001, kSect, "NewSect");
  HandleSectFamily(B(6) + std::string(1570, '\0'));
  ASSERT_NE(qe_FactionRule, nullptr);
  TVor_FactionRule& w = *qe_FactionRule;
  struct Case {
    int row;
    const char* low;
    const char* high;
    uint8_t item;
    const char* notice;  // nullptr: passes
  } cases[] = {
      {5, "-5", "3", 2, nullptr},
      {5, "-1001", "3", 2, "善恶值范围在-1000与1000之间"},
      {5, "", "3", 2, "善恶数值不对"},
      {5, "1-", "3", 2, "善恶数值不对"},
      {1, "0", "0", 2, "左边的范围数值不能大于或等于右边数值"},
      {1, "0", "251", 2, "PK值不能大于250"},
      {1, "", "9", 2, "处罚范围不能空白"},
      {4, "0", "1000001", 3, "杀气数值不能大于1百万"},
      {4, "5", "9", 0, "请选择处罚的项目"},
      {4, "5", "9", 3, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.low) + ".." + c.high);
    notices.clear();
    for (auto& p : w.Punishments) p = TSectPunishment{};
    w.Punishments[static_cast<size_t>(c.row)].On = 1;
    w.Punishments[static_cast<size_t>(c.row)].Item = c.item;
    const size_t i = c.row == 1 ? 0 : c.row == 4 ? 2 : 4;
    w.RangeEditors[i]->SetText(c.low);
    w.RangeEditors[i + 1]->SetText(c.high);
    EXPECT_EQ(w.ValidatePunishments(), c.notice == nullptr);
    if (c.notice) {
      EXPECT_TRUE(Noticed(c.notice));
    }
  }
}

TEST_F(OrgFeatureTest, SectPunishmentItemsComeFromThePopupAndTheMinutesQuestion) {
  players.Ensure(1001)->sectId = kSect;
  sects.AddSect(1001, kSect, "NewSect");
  HandleSectFamily(B(6) + std::string(1570, '\0'));
  ASSERT_NE(qe_FactionRule, nullptr);
  TVor_FactionRule& w = *qe_FactionRule;
  ASSERT_NE(w.Pop, nullptr);
  Tqe_TextInputForm ask;
  Tqe_TextInputForm* const before = qe_TextInputForm;
  qe_TextInputForm = &ask;
  w.OnAddPunishment(3);
  EXPECT_TRUE(Noticed("请先勾选此处罚"));
  w.TogglePunishment(3);
  w.OnAddPunishment(3);
  // The pop-up's second row is item 3; the minutes must lie in 1..120.
  w.Pop->MouseDown(1, w.Pop->Left + 10, w.Pop->Top + 30);
  EXPECT_EQ(ask.Prompt, "请输入处罚无法使用门频(最长120分钟)");
  ASSERT_TRUE(ask.NumberHandler);
  ask.NumberHandler(true, 121);
  EXPECT_EQ(w.Punishments[3].Item, 0);
  ask.NumberHandler(true, 120);
  EXPECT_EQ(w.Punishments[3].Item, 3);
  EXPECT_EQ(w.Punishments[3].Minutes, 120);
  qe_TextInputForm = before;
}

TEST_F(OrgFeatureTest, SectRulesPageThroughRulesAndTheMemberSeesThePunishmentsLast) {
  sects.AddSect(1001, kSect, "NewSect");
  struct Case {
    bool leader;
    std::vector<int> firsts;  // rule shown first after each "next"; 0 is the punishment page
  } cases[] = {{true, {6, 11, 11}}, {false, {6, 11, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leader);
    FreeOrgWindows();
    players.Ensure(1001)->sectId = c.leader ? kSect : 0;
    HandleSectFamily(B(6) + std::string(1570, '\0'));
    ASSERT_NE(qe_FactionRule, nullptr);
    TVor_FactionRule& w = *qe_FactionRule;
    for (int first : c.firsts) {
      w.ShowNextPage();
      EXPECT_EQ(w.PunishmentView, first == 0);
      if (first) {
        EXPECT_EQ(w.First, first);
      }
    }
    w.ShowPreviousPage();
    EXPECT_EQ(w.First, c.leader ? 6 : 11);
    EXPECT_FALSE(w.PunishmentView);
  }
}

TEST_F(OrgFeatureTest, ExpelledMembersLoseTheirSect) {
  players.Ensure(2002)->sectId = kSect;
  // The second entry is cut: the first is done, then the message ends with the range error.
  EXPECT_TRUE(testkit::ShortBody([&] { HandleSectFamily(B(45) + Le32(2002) + B(4) + "Ally" + Le32(77)); }));
  EXPECT_EQ(players.Ensure(2002)->sectId, 0);
  EXPECT_TRUE(Noticed("Ally已经被门派开除"));
}

}  // namespace

namespace {

TEST(SectModelsTest, FeatureTemplatesAndTheirBounds) {
  const TSectFeatures seven = SectFeatureStart(7);
  EXPECT_EQ(seven.Points, 10);
  EXPECT_STREQ(SectFamilyName(1), "医");
  EXPECT_EQ(seven.Values[1], 20);
  const TSectFeatures outside = SectFeatureStart(13);
  EXPECT_EQ(outside.Points, 10);
  for (int16_t v : outside.Values) EXPECT_EQ(v, 0);
  EXPECT_TRUE(testkit::ShortBody([] { ReadSectFeatures(std::string(20, '\0')); }));
  EXPECT_EQ(ReadSectFeatures(std::string("\x03\xFF\xFF", 3) + std::string(18, '\0')).Values[0], -1);
}

TEST(SectModelsTest, EmptyNotesAreFreeAndADeletedNoteGoesBackEmpty) {
  TSectNotes notes;
  notes.Load(std::string(1755, '\0'));
  for (const auto& t : notes.Titles) EXPECT_EQ(t, "新记事");
  EXPECT_EQ(notes.ChangedNotes(), "");
  std::string block(1755, '\0');
  const std::string text = "Rules" + std::string(11, ' ') + "Be kind";
  block[117 * 2] = static_cast<char>(text.size());
  block.replace(117 * 2 + 1, text.size(), text);
  notes.Load(block);
  EXPECT_EQ(notes.Titles[2], "Rules");
  EXPECT_EQ(notes.Contents[2], "Be kind");
  notes.Titles[2] = "新记事";
  notes.Contents[2].clear();
  EXPECT_EQ(notes.ChangedNotes(), std::string("\x03\x00", 2));
}

TEST(SectModelsTest, SimulatePagesAreBoundedByTheFile) {
  std::string file = Le32(3) + std::string(1799, '\0');
  file[4 + 1] = 54;
  file[4 + 257] = 1;
  auto pages = ReadSimulatePages(file);
  ASSERT_EQ(pages.size(), 1u);  // the count says 3, the file holds 1
  EXPECT_EQ(pages[0].Question.size(), 54u);
  EXPECT_EQ(SimulateAnswerTops(pages[0])[0], 70);
  pages[0].Question.push_back('x');
  EXPECT_EQ(SimulateAnswerTops(pages[0])[0], 90);
  EXPECT_TRUE(ReadSimulatePages("\x01").empty());
}

// 191/48 after a sect action that asked for the members: the names become the name dialog's suggestions, its
// prompt and handler follow the pending action, which is then spent; a list while the dialog is up is dropped.
TEST_F(OrgFeatureTest, TheMemberListOffersItsNamesToThePendingSectAction) {
  players.Ensure(1001)->sectId = kSect;
  players.Ensure(2002)->sectId = kSect;
  Tqe_OKCancelForm ask;
  qe_OKCancelForm = &ask;
  const auto member = [](const std::string& name) {
    std::string r(27, '\0');
    r[0] = static_cast<char>(name.size());
    r.replace(1, name.size(), name);
    return r;
  };
  const std::string list = B(48) + Le16(2) + member("Ally") + member("Bob") + "cut";
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  OrgState().PendingSectAction = 4;
  HandleSectFamily(list);
  ASSERT_NE(qe_VorTextInputForm, nullptr);
  TVor_TextInputForm& dialog = *qe_VorTextInputForm;
  EXPECT_EQ(dialog.Suggestions, (std::vector<std::string>{"Ally", "Bob"}));
  EXPECT_EQ(dialog.Prompt, "请输入继位者的名字");
  EXPECT_EQ(OrgState().PendingSectAction, 0);
  EXPECT_EQ(log.Count("member record cut short"), 1);
  OrgState().PendingSectAction = 1;
  HandleSectFamily(B(48) + Le16(1) + member("Kid"));
  EXPECT_EQ(qe_VorTextInputForm, &dialog) << "the dialog up keeps its question";
  EXPECT_EQ(dialog.Suggestions.size(), 2u);
  dialog.Editor->SetText("Ally");
  dialog.Confirm();
  EXPECT_EQ(ask.Prompt, "确定要把掌门的位置让给Ally(会扣名声喔)");
  ask.Confirm();
  ASSERT_EQ(Sent(0xA1).size(), 1u);
  EXPECT_EQ(Sent(0xA1)[0], std::string("\xA1\x06", 2) + Le32(2002));
  // The warning refuses the own master; another member is warned by name.
  role->playerMasterId = 2002;
  for (const char* name : {"Ally", "Zed"}) {
    OrgState().PendingSectAction = 1;
    HandleSectFamily(list);
    ASSERT_NE(qe_VorTextInputForm, nullptr);
    EXPECT_EQ(qe_VorTextInputForm->Prompt, "请输入要警告门派人员的名字");
    qe_VorTextInputForm->Editor->SetText(name);
    qe_VorTextInputForm->Confirm();
  }
  EXPECT_TRUE(Noticed("不能警告自己的师父"));
  ASSERT_EQ(Sent(0xA1).size(), 2u);
  EXPECT_EQ(Sent(0xA1)[1], std::string("\xA1\x1A", 2) + "Zed");
  // No action waits: nothing opens.
  OrgState().PendingSectAction = 0;
  HandleSectFamily(list);
  EXPECT_EQ(qe_VorTextInputForm, nullptr);
  qe_OKCancelForm = nullptr;
}

}  // namespace
