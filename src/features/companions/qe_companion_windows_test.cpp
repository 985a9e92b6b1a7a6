// The horse windows and the horse family of kind 172, the jail list and kind 175, the mercenary window and
// the mercenary sub-codes of kind 183: their rules, the requests they send (answers bound at ask time) and
// malformed bodies dropped with a warning line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "core/qe_dispatch.h"
#include "features/companions/qe_companion_dialogs_fixture.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_horseform.h"
#include "features/companions/qe_jailform.h"
#include "features/companions/qe_mercenaryform.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_scroll.h"
#include "stage/qe_scene.h"
#include "world/qe_man.h"
#include "world/qe_mount.h"
#include "windows/hud/qe_hud.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string Le16(uint16_t v) { return Bytes({v & 0xFF, v >> 8}); }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }
std::string Short(const std::string& text, size_t area) {
  return Bytes({static_cast<int>(text.size())}) + text + std::string(area - text.size(), '\0');
}
// A stable record: slot, kind, name (length byte + 14), stamina, maximum, tameness.
std::string Stable(uint8_t slot, uint8_t kind, const std::string& name) {
  return Bytes({slot, kind}) + Short(name, 14) + Le16(80) + Le16(100) + Bytes({7});
}
// A mercenary list entry: kind, name, level, experience, qi, qi maximum, mode.
std::string MercEntry(uint8_t kind, const std::string& name, int32_t exp = 10) {
  return Bytes({kind, static_cast<int>(name.size())}) + name + Bytes({3}) + Le32(static_cast<uint32_t>(exp)) + Le32(50) +
         Le32(60) + Bytes({1});
}

using CompanionWindowsTest = CompanionDialogsTest;

// ---- horses

TEST_F(CompanionWindowsTest, StablePagesAndCollectsForTheFee) {
  Send(172, 8, Stable(3, 1, "Red") + Stable(5, 2, "Blue") + "\x01");
  ASSERT_NE(qe_HorseForm, nullptr);
  Tqe_HorseForm& f = *qe_HorseForm;
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(f.PageText(), "1/2");
  f.Next();
  f.Next();
  EXPECT_EQ(f.PageText(), "2/2");
  f.Previous();
  f.Previous();
  EXPECT_EQ(f.PageText(), "1/2");

  role->money = 999;
  f.Collect();
  EXPECT_EQ(LastNotice(), "钱不够");
  EXPECT_TRUE(Sent(0x9F).empty());
  role->money = 1000;
  f.Collect();
  ASSERT_EQ(Sent(0x9F).size(), 1u);
  EXPECT_EQ(Sent(0x9F)[0], Bytes({0x9F, 0x06, 3}));
}

TEST_F(CompanionWindowsTest, StableTakesFourKnownKindsAndPreviewFollowsTheBody) {
  std::string list;
  for (uint8_t i = 1; i <= 6; ++i) list += Stable(i, i == 2 ? 9 : 1, "H");
  Send(172, 8, list);
  ASSERT_NE(qe_HorseForm, nullptr);
  EXPECT_EQ(qe_HorseForm->RecordCount, 4);
  EXPECT_EQ(qe_HorseForm->Records[1].Slot, 3);  // the record of kind 9 was skipped
  EXPECT_EQ(qe_HorseForm->PreviewFigure(), MountTable[0].Figure);
  men.MyRole->SetBodyKind(7);
  EXPECT_EQ(qe_HorseForm->PreviewFigure(), MountTable[0].Figure + 6);

  FreeCompanionsWindows();
  Send(172, 8, "");
  EXPECT_EQ(LastNotice(), "没有马匹可领");
  EXPECT_EQ(qe_HorseForm, nullptr);
}

TEST_F(CompanionWindowsTest, HorseMenuRenamesWithACheckedNameAndDiscards) {
  OpenHorseMenu();
  ASSERT_NE(qe_HorseNameForm, nullptr);
  qe_HorseNameForm->Execute();
  ASSERT_TRUE(input.TextHandler);
  input.TextHandler(true, std::string(15, 'a'));  // wider than the name's field: asked again
  EXPECT_TRUE(Sent(0x9F).empty());
  ASSERT_TRUE(input.TextHandler);
  input.TextHandler(true, "ab");
  ASSERT_EQ(Sent(0x9F).size(), 1u);
  EXPECT_EQ(Sent(0x9F)[0], Bytes({0x9F, 0x01, 0x61, 0x62}));

  // The second item, chosen by a click, stays chosen at the next opening.
  const int x = qe_HorseNameForm->Left + 45, y = qe_HorseNameForm->Top + 45 + 20 + 5;
  qe_HorseNameForm->MouseDown(0, x, y);
  OpenHorseMenu();
  EXPECT_EQ(qe_HorseNameForm->Chosen, 1);
  qe_HorseNameForm->Execute();
  EXPECT_EQ(ask.Prompt, "确定要丢弃马匹吗？");
  ask.IntHandler(true, 0);
  EXPECT_EQ(Sent(0x9F).back(), Bytes({0x9F, 0x05}));
}

TEST_F(CompanionWindowsTest, OwnHorseRecordAndStaminaWriteTheRoleMountValues) {
  Send(172, 9, Bytes({0, 5}) + Short("Star", 10) + Le32(5000) + Le16(120) + Le16(130) + Bytes({9}));
  EXPECT_EQ(role->mountShown, 5);
  EXPECT_EQ(role->mountName, "Star");
  EXPECT_EQ(role->mountStamina, 5000u);
  EXPECT_EQ(role->mountWord1, 120);
  EXPECT_EQ(role->mountWord2, 130);
  EXPECT_EQ(role->mountAttack, 9);
  ASSERT_NE(men.MyRole->Horse, nullptr);
  EXPECT_EQ(men.MyRole->Horse->StaminaMax, 130);

  struct Case {
    uint16_t stamina;
    const char* notice;
  } cases[] = {{13, ""}, {12, "马儿快饿死了"}, {0, "马儿回马厩"}};
  for (const Case& c : cases) {
    capture.Notices.clear();
    Send(172, 4, Le16(c.stamina));
    EXPECT_EQ(LastNotice(), c.notice) << c.stamina;
    EXPECT_EQ(role->mountWord1, c.stamina);
  }
  EXPECT_EQ(men.MyRole->Horse, nullptr);
  Send(172, 13, Bytes({44}));
  EXPECT_EQ(role->mountAttack, 44);
}

TEST_F(CompanionWindowsTest, MalformedHorseJailAndMercenaryBodiesAreDroppedWithAWarningLine) {
  testkit::WarningLogInFolder log(dir.Path());
  Send(172, 4, Bytes({1}));
  Send(172, 9, std::string(21, '\0'));
  Send(175, 2, Bytes({0, 0, 1}));
  Send(183, 3, Bytes({1, 11, 0}));
  Send(183, 4, Bytes({7}));
  const std::string text = log.Text();
  // Bodies ending inside a field: the dispatcher's warning line.
  EXPECT_NE(text.find("message 172 "), std::string::npos);
  EXPECT_NE(text.find("message 175 "), std::string::npos);
  EXPECT_NE(text.find("message 183 "), std::string::npos);
  EXPECT_NE(text.find("kind 183 sub-code 4"), std::string::npos);
  EXPECT_EQ(role->mountWord1, 0);
  EXPECT_EQ(role->selectedMercenary, 0);
  // Each jail and mercenary answer cut inside its fields: one dispatcher line, no box or notice.
  const struct {
    uint8_t kind, sub;
    std::string rest;
  } companionShort[] = {{172, 2, Bytes({1, 0, 0})}, {172, 3, Bytes({1, 0, 0, 0})}, {172, 6, Bytes({1, 0, 0, 0})},
                        {172, 11, Bytes({1, 0, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 0})}, {172, 12, ""}, {172, 13, ""},
                        {172, 14, std::string(20, '\0')}, {172, 15, Bytes({1, 0, 1})}, {172, 16, ""},
                        {172, 18, Bytes({1, 0, 0})}, {172, 22, Bytes({1, 2, 3, 4})},
                        {172, 50, Bytes({1, 2, 3})}, {172, 52, Bytes({1, 0, 2, 0, 3})}, {172, 53, Bytes({1, 0, 2, 0})},
                        {175, 2, Bytes({0, 0, 1, 0, 0, 0})}, {175, 3, Bytes({0, 0, 0, 0})}, {175, 4, Bytes({1, 2})},
                        {175, 5, Bytes({1, 0, 0, 0, 1})},     {183, 1, Bytes({0, 1, 0})},       {183, 2, ""},
                        {183, 4, ""},                         {183, 5, Bytes({1})},             {183, 6, Bytes({1})},
                        {183, 8, Bytes({1, 0, 0, 0, 0})}};
  const size_t noticesBefore = capture.Notices.size();
  for (const auto& c : companionShort) {
    const int before = log.Count("message ");
    Send(c.kind, c.sub, c.rest);
    EXPECT_EQ(log.Count("message "), before + 1) << int(c.kind) << "/" << int(c.sub);
  }
  EXPECT_EQ(capture.Notices.size(), noticesBefore);
  EXPECT_EQ(role->selectedMercenary, 0);
}

// ---- the jail list

TEST(JailList, TownsAndReleaseTimes) {
  struct Town {
    int code;
    int32_t map;
  } towns[] = {{10, 2446}, {21, 10333}, {36, 5102}, {17, -1}, {53, -1}, {9, 0}, {38, 0}};
  for (const Town& t : towns) EXPECT_EQ(Tzu_PureListForm::JailOfTown(t.code), t.map) << t.code;
  EXPECT_EQ(Tzu_PureListForm::FormatReleaseTime(0), " 1月 1日子时0刻");
  EXPECT_EQ(Tzu_PureListForm::FormatReleaseTime(34559), "12月30日亥时7刻");
  EXPECT_EQ(Tzu_PureListForm::FormatReleaseTime(34560 + 2880 * 9 + 96 * 10 + 8 * 3 + 2), "10月11日卯时2刻");
}

TEST_F(CompanionWindowsTest, JailListFillsScrollsAndEmptiesWithANotice) {
  players.GetPlayer(players.AddPlayer(77))->SetName("Lan");
  std::string entries;
  for (uint32_t i = 0; i < 12; ++i) entries += Le32(i == 0 ? 77 : 500 + i) + Le32(i);
  Send(175, 1, Bytes({0, 0}) + entries + "\x01\x02\x03\x04");
  ASSERT_NE(qe_JailListForm, nullptr);
  Tzu_PureListForm& f = *qe_JailListForm;
  ASSERT_EQ(f.Records.size(), 12u);
  EXPECT_EQ(f.Records[0].Name, "Lan");
  EXPECT_EQ(f.Records[1].Name, "");
  EXPECT_TRUE(f.Visible);
  for (int i = 0; i < 5; ++i) f.ScrollDown();
  EXPECT_EQ(f.Scroll, 2);
  EXPECT_EQ(f.Thumb->Top, f.Thumb->MaxPos);

  Send(175, 1, Bytes({0, 0}) + std::string(7, '\0'));
  EXPECT_EQ(LastNotice(), "目前无任何人在监狱里...");
  EXPECT_FALSE(f.Visible);
}

TEST_F(CompanionWindowsTest, RescueSendsTheRowAskedAboutAndTheResultAsksForTheListAgain) {
  players.GetPlayer(players.AddPlayer(77))->SetName("Lan");
  players.GetPlayer(players.AddPlayer(78))->SetName("Yu");
  JailListForm().JailMap = 2446;
  Send(175, 1, Bytes({0, 0}) + Le32(77) + Le32(5) + Le32(78) + Le32(6));
  Tzu_PureListForm& f = *qe_JailListForm;
  f.MouseDown(0, f.Left + 20, f.Top + 80 + 21 + 4);  // the second row
  EXPECT_EQ(ask.Prompt, "是否花费十万银两救出Yu");
  // The list changes before the answer: the rescue still names the row asked about.
  Send(175, 1, Bytes({0, 0}) + Le32(78) + Le32(6));
  ask.IntHandler(true, 0);
  ASSERT_EQ(Sent(0x8B).size(), 1u);
  EXPECT_EQ(Sent(0x8B)[0], Bytes({0x8B, 0x02}) + Le16(2446) + Le32(78));

  Send(175, 2, Bytes({0, 0}) + Le32(999) + Bytes({2}));
  EXPECT_EQ(LastNotice(), "银两不足，救人失败！");
  Send(175, 2, Bytes({0, 0}) + Le32(999) + Bytes({3}));
  EXPECT_EQ(LastNotice(), "Yu不在线上，救人失败！");
  ASSERT_EQ(Sent(0x8B).size(), 3u);
  EXPECT_EQ(Sent(0x8B)[2], Bytes({0x8B, 0x01}) + Le16(2446));
}

TEST_F(CompanionWindowsTest, AYesToTheCaptureQuestionStartsTheFightAgainstTheCapturedMan) {
  Tqe_SceneCtrl scene;
  Tqe_CommandForm command;
  qe_SceneCtrl = &scene;
  qe_CommandForm = &command;
  struct Gone {
    ~Gone() {
      qe_SceneCtrl = nullptr;
      qe_CommandForm = nullptr;
    }
  } gone;
  men.GetMan(men.AddMan(2002));  // beside the own man
  command.CaptureTargetIndex = men.IndexOfId(2002);
  Send(175, 3, Bytes({0, 0, 0, 0, 0}));  // not a public enemy: no fight
  EXPECT_TRUE(Sent(0x30).empty());
  Send(175, 3, Bytes({0, 0, 0, 0, 1}));
  ASSERT_EQ(Sent(0x30).size(), 1u);
  EXPECT_EQ(Sent(0x30)[0].substr(0, 5), Bytes({0x30}) + Le32(2002));
}

// ---- mercenaries

TEST(MercenaryLines, CutsAtTheCharacterReachingPastTheWidth) {
  const std::string mode0 = std::string(MercenaryModeName(0)) + "(" + MercenaryModeExplanation(0) + ")";
  ASSERT_EQ(mode0.size(), 58u);
  auto lines = CutMercenaryLines(mode0, 30);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 32u);
  EXPECT_EQ(lines[1].size(), 26u);
  const std::string text = std::string("一二三四五六七八") + "," + "九十" + "a" + "bcdefgh";
  ASSERT_EQ(text.size(), 29u);
  lines = CutMercenaryLines(text, 20);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 22u);
  EXPECT_EQ(lines[1].size(), 7u);
  for (int32_t code = 43001; code <= 43010; ++code) {
    const size_t n = std::string(MercenaryDescription(code)).size();
    EXPECT_TRUE(n >= 23 && n <= 39) << code;
  }
}

TEST_F(CompanionWindowsTest, MercenaryListFillsTheRoleAndOpensTheCollectWindow) {
  Send(183, 3, Bytes({2}) + MercEntry(1, "Ann") + MercEntry(10, "Bo"));
  ASSERT_NE(qe_MercenaryForm, nullptr);
  Tzu_MercenaryForm& f = *qe_MercenaryForm;
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(f.Mode, 2);
  ASSERT_EQ(f.Records.size(), 2u);
  EXPECT_EQ(role->mercenaries[1].code, 43010);
  EXPECT_EQ(role->mercenaries[1].name, "Bo");
  EXPECT_EQ(role->mercenaries[0].inUse, 1);
  f.NextPage();
  f.Confirm();
  EXPECT_EQ(ask.Prompt, "是否领取佣兵-Bo");
  f.PreviousPage();  // the answer binds the page asked about
  ask.IntHandler(true, 0);
  ASSERT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(Sent(0x97)[0], Bytes({0x97, 0x04, 2}));

  // A negative value ends the reading; the entries before it stay.
  FreeCompanionsWindows();
  role->mercenaries = {};
  Send(183, 3, Bytes({2}) + MercEntry(2, "Cy") + MercEntry(3, "Di", -1));
  EXPECT_EQ(role->mercenaries[0].code, 43002);
  EXPECT_EQ(role->mercenaries[1].inUse, 0);
  ASSERT_NE(qe_MercenaryForm, nullptr);
  EXPECT_FALSE(qe_MercenaryForm->Visible);
}

TEST_F(CompanionWindowsTest, DismissalKeepsTheCurrentMercenaryAndBindsTheSlotAsked) {
  for (int i = 0; i < 3; ++i) {
    role->mercenaries[static_cast<size_t>(i)].inUse = 1;
    role->mercenaries[static_cast<size_t>(i)].code = 43001 + i;
  }
  role->selectedMercenary = 3;
  Send(183, 5, Bytes({2, 1}));
  EXPECT_EQ(role->selectedMercenary, 2);
  EXPECT_EQ(role->mercenaries[1].code, 43003);
  EXPECT_EQ(role->mercenaries[2].inUse, 0);

  OpenMercenaryAttributes({43003, "Cy", 3, 0, 1, 2, 0, 0}, false);
  Tzu_MercenaryForm& f = *qe_MercenaryForm;
  f.MouseDown(0, f.Left + 150, f.Top + 355);
  EXPECT_EQ(ask.Prompt, "是否解雇佣兵-?");
  role->selectedMercenary = 1;
  ask.IntHandler(true, 0);
  ASSERT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(Sent(0x97)[0], Bytes({0x97, 0x05, 2}));

  // The hire result with every slot taken stores the money and marks nothing.
  role->mercenaries[2].inUse = role->mercenaries[3].inUse = 1;
  Send(183, 1, Bytes({0, 1}) + Le32(4321) + "Ed");
  EXPECT_EQ(role->money, 4321u);
}

TEST_F(CompanionWindowsTest, HirePagesTheTenKindsAndSendsTheCheckedName) {
  OpenMercenaryHire();
  Tzu_MercenaryForm& f = *qe_MercenaryForm;
  EXPECT_EQ(f.PageText(), "1/10");
  EXPECT_FALSE(f.PreviousButton->Enabled);
  for (int i = 0; i < 12; ++i) f.NextPage();
  EXPECT_EQ(f.PageText(), "10/10");
  EXPECT_FALSE(f.NextButton->Enabled);
  f.Confirm();
  EXPECT_EQ(ask.Prompt, "是否花费21000雇用佣兵");
  ask.IntHandler(true, 0);
  input.TextHandler(true, "abcdefghijk");  // eleven bytes: asked again
  EXPECT_TRUE(Sent(0x97).empty());
  input.TextHandler(true, "Max");
  ASSERT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(Sent(0x97)[0], Bytes({0x97, 0x01, 10}) + "Max");
}

// ---- the house styles of a land spot

TEST(HouseStyles, PagesTilesAndRangesByKind) {
  ASSERT_NE(HouseStyleOfPage(7), nullptr);
  EXPECT_STREQ(HouseStyleOfPage(7)->Name, "村庄大房子");
  EXPECT_STREQ(HouseStyleOfPage(11)->Name, "村庄小房子");
  EXPECT_STREQ(HouseStyleOfPage(18)->Name, "城镇大房子");
  EXPECT_EQ(HouseStyleOfPage(19)->DownPayment, 5000000);
  EXPECT_EQ(HouseStyleOfPage(0), nullptr);
  EXPECT_EQ(HouseStyleOfPage(21), nullptr);
  const struct {
    int32_t page;
    plat::Rect tile;
  } tiles[] = {{1, {0, 0, 170, 113}}, {7, {1020, 0, 1190, 113}}, {8, {0, 113, 170, 226}}, {20, {850, 226, 1020, 339}}};
  for (const auto& c : tiles) {
    const plat::Rect r = HouseStyleTile(c.page);
    EXPECT_EQ(std::make_tuple(r.left, r.top, r.right, r.bottom),
              std::make_tuple(c.tile.left, c.tile.top, c.tile.right, c.tile.bottom))
        << c.page;
  }
}

TEST_F(CompanionWindowsTest, HouseCatalogueOpensOnTheKindsFirstPageAndHoldsTheArrowsInItsRange) {
  const struct {
    int32_t kind, first, last;
  } cases[] = {{1, 1, 6}, {7, 7, 11}, {12, 12, 16}, {17, 17, 20}};
  for (const auto& c : cases) {
    OpenHouseCatalogue(c.kind, HouseStyleTile(c.kind), 5);
    Tzu_MercenaryForm& f = *qe_MercenaryForm;
    EXPECT_TRUE(f.Visible);
    EXPECT_EQ(f.Mode, 6);
    EXPECT_EQ(f.Page, c.first);
    EXPECT_EQ(f.PageText(), std::to_string(c.first) + "/20");
    for (int i = 0; i < 25; ++i) f.NextPage();
    EXPECT_EQ(f.Page, c.last) << c.kind;
    EXPECT_EQ(f.HousePicturePart.left, HouseStyleTile(c.last).left);
    EXPECT_EQ(f.HousePicturePart.top, HouseStyleTile(c.last).top);
    for (int i = 0; i < 25; ++i) f.PreviousPage();
    EXPECT_EQ(f.Page, c.first) << c.kind;
    f.SetVisible(false);
  }
}

TEST_F(CompanionWindowsTest, HousePurchaseSendsMapSpotAndStyleWhenTheMoneyCoversTheDownPayment) {
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  struct SceneGone {
    ~SceneGone() { qe_SceneCtrl = nullptr; }
  } gone;
  scene.MapId = 21000;
  OpenHouseCatalogue(7, HouseStyleTile(7), 0x0113);
  Tzu_MercenaryForm& f = *qe_MercenaryForm;
  f.NextPage();  // page 8: the village's large house, 4,000,000 down
  role->money = 3999999;
  f.Confirm();
  EXPECT_EQ(LastNotice(), "你的金钱不足, 购买失败");
  EXPECT_TRUE(f.Visible);
  EXPECT_TRUE(Sent(0x9E).empty());
  role->money = 4000000;  // exactly the down payment: bought
  f.Confirm();
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(Sent(0x9E)[0], Bytes({0x9E, 0x02}) + Le16(21000) + Bytes({0x13, 8}));
  EXPECT_FALSE(f.Visible);

  // A page outside the spot's range (set behind the arrows' back) is refused with the notice.
  OpenHouseCatalogue(1, HouseStyleTile(1), 3);
  f.Page = 12;
  f.Confirm();
  EXPECT_EQ(LastNotice(), "此房屋款式不能在此空地建造 请注意家的种类及家的方向");
  EXPECT_EQ(Sent(0x9E).size(), 1u);
}

}  // namespace
