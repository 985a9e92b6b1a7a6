#include "features/charwin_more/qe_moreactions.h"

#include <gtest/gtest.h>

#include "core/qe_gameset.h"
#include "role/qe_org.h"
#include "testsupport/itemuse_fixture.h"
#include "world/qe_flashpic.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

bool seaHeld = false;

class MoreActionTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    keptOrgs_ = qe_OrgManager;
    qe_OrgManager = &orgs_;
    OwnOrganisationHoldsSeaHeadquarters = [] { return seaHeld; };
    BallCardExchangeMode = 0;
    LogisticsCentre() = {};
  }
  void TearDown() override {
    list_.Close();
    OwnOrganisationHoldsSeaHeadquarters = nullptr;
    qe_OrgManager = keptOrgs_;
    LogisticsCentre() = {};
    FamilyTest::TearDown();
  }
  static std::string Record(uint16_t code, uint16_t value, uint8_t variant, uint16_t count, const std::string& name) {
    std::string r = plat::ByteWriter().U16(code).U16(value).U8(variant).U16(count).U8(static_cast<uint8_t>(name.size())).Take();
    r += name;
    r.resize(28, '\0');
    return r;
  }
  Tqe_OrgManager orgs_;
  Tqe_OrgManager* keptOrgs_ = nullptr;
};

// Row 1 asks the holders' first seven members only; rows 2-4 open the windows of their owners (recorded).
TEST_F(MoreActionTest, SeaHeadquartersMenuRows) {
  role_->ownId = 501;
  role_->SetOrganizationId(12);
  Tqe_Organization& org = *orgs_.Get(orgs_.AddOrganization(12));
  struct Case {
    bool held;
    int slot;  // the own member slot, -1 none
    int row;
    const char* notice;
    const char* sent;
    const char* call;
  };
  const Case cases[] = {
      {true, 6, 1, "", "A6 02 | ", ""},
      {true, 7, 1, "组织位阶不够", "", ""},
      {false, 0, 1, "", "", ""},
      {true, 0, 2, "", "", "TDorn_ComChooseForm2.Open 99"},
      {true, 0, 3, "", "A6 04 | ", "TMVB_FeedStBeast.Create"},
      {true, 0, 4, "", "", "TMVB_RewardFeedForm.Open"},
      {true, 1, 4, "您不是帮主,无法使用此指令", "", ""},
      {true, 0, 5, "", "", ""},
  };
  for (const Case& c : cases) {
    Clear();
    seaHeld = c.held;
    org.members = {};
    if (c.slot >= 0) org.members[static_cast<size_t>(c.slot)] = {501, Tqe_Organization::RankOfPlace(c.slot)};
    OpenSeaHeadquartersMenu(list_);
    ASSERT_EQ(list_.Lines.size(), 4u);
    list_.OnChoose(c.row);
    EXPECT_EQ(Last(), c.notice) << c.row << " " << c.slot;
    EXPECT_EQ(Sent(), c.sent) << c.row << " " << c.slot;
    EXPECT_EQ(calls_.empty() ? std::string() : calls_.back(), c.call) << c.row;
  }
}

// Whole records only; the list stays open; one piece is refused at 300 kinds and taken at 299.
TEST_F(MoreActionTest, LogisticsCentreTakesOneOrAnAmount) {
  Item(4, 11050, "长剑").Weight = 2;
  Item(5, 11060, "铁甲");
  const std::string records = Record(11060, 7, 3, 5, "铁甲") + Record(11050, 1, 9, 2, "长剑") + Record(0, 0, 0, 0, "x").substr(0, 20);
  std::vector<TLogisticsEntry> entries = ReadLogisticsEntries(records);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Name, "铁甲");
  role_->strength = 100;
  OpenLogisticsCentre(list_, 3, "中原物流", std::move(entries));
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[0], "长剑" + std::string(20, ' ') + "x 2");  // sorted by item code
  EXPECT_EQ(list_.Footnote, "目前已存放2种物品");
  EXPECT_FALSE(list_.CloseOnChoose);
  struct Case {
    int kinds;
    const char* notice;
    const char* sent;
  };
  const Case cases[] = {{300, "空间不足", ""}, {299, "", "31 78 03 2A 2B 01 00 09 01 | "}, {301, "空间或负重不足", ""}};
  for (const Case& c : cases) {
    Clear();
    role_->listCount = {};
    role_->listCount[0] = c.kinds;
    list_.OnChoose(1);
    EXPECT_EQ(Last(), c.notice) << c.kinds;
    EXPECT_EQ(Sent(), c.sent) << c.kinds;
  }
  role_->listCount = {};
  Clear();
  list_.OnRightChoose(2);
  EXPECT_EQ(input_.Prompt, "您将提领铁甲  请输入数量 1..5");
  EXPECT_FALSE(list_.HoverHighlight);
  input_.NumberHandler(true, 6);
  EXPECT_EQ(Last(), "您没有那么多 铁甲 请重新输入");
  EXPECT_EQ(Sent(), "");
  EXPECT_TRUE(list_.HoverHighlight);
  list_.OnRightChoose(2);
  input_.NumberHandler(true, 4);
  EXPECT_EQ(Sent(), "31 78 03 34 2B 07 00 03 04 00 | ");
  // An answer to a list that changed since it was asked sends nothing.
  Clear();
  list_.OnRightChoose(2);
  LogisticsCentre().Entries[1].Code = 11050;
  input_.NumberHandler(true, 1);
  EXPECT_EQ(Sent(), "");
}

TEST_F(MoreActionTest, BallCardAnswerCarriesTheAsker) {
  AskBallCardExchange(0x0A0B0C0D, "Peer");
  EXPECT_EQ(ask_.Prompt, "Peer想与你换彩球卡，是否同意？");
  ask_.Cancel();
  EXPECT_EQ(Sent(), "A2 05 0D 0C 0B 0A 02 | ");
  EXPECT_EQ(BallCardExchangeMode, 0);
  Clear();
  BallCardExchangeAnswered(true, 7);
  EXPECT_EQ(Sent(), "A2 05 07 00 00 00 01 | A2 01 | ");
  EXPECT_EQ(BallCardExchangeMode, 1);
}

}  // namespace

namespace {

// The death-notice menu's rows show the kept notices of deaths (row 1) or kills (row 2) in the notice list.
TEST_F(MoreActionTest, DeathNoticesListTheKeptNotices) {
  Tqe_GameSet settings;
  settings.DeathNotes = {"a:Peer将你杀死"};
  settings.KillNotes = {"b:你杀死Peer", "c:你杀死Bob"};
  Tqe_GameSet* kept = qe_GameSet;
  qe_GameSet = &settings;
  for (int row : {1, 2, 3}) {
    OpenDeathNoticeMenu(list_);
    ASSERT_EQ(list_.Lines, (std::vector<std::string>{"被杀公告", "杀人公告"}));
    list_.OnChoose(row);
    if (row == 3) {
      EXPECT_EQ(list_.Title, "");
      continue;
    }
    EXPECT_EQ(list_.Title, "死亡公告查询-" + std::string(row == 1 ? "被杀公告" : "杀人公告"));
    EXPECT_EQ(list_.Lines, row == 1 ? settings.DeathNotes : settings.KillNotes);
    EXPECT_FALSE(list_.HoverHighlight);
    EXPECT_EQ(list_.Left, 150);
  }
  qe_GameSet = kept;
}

}  // namespace

namespace {

// A row of the upgrade items' equipment list asks about its entry; yes sends the upgrade while the row still
// holds that entry, a cancel sends nothing.
TEST_F(MoreActionTest, EquipChoiceAsksAndSendsTheEntryOfTheRow) {
  Item(4, 11050, "长剑");
  list_.EquipRows[1] = {11050, 5, 3};
  EquipChoiceClick(list_, 37160, 2);
  EXPECT_EQ(ask_.Prompt, "确定选择「长剑」？");
  ask_.Cancel();
  EXPECT_EQ(Sent(), "");
  EquipChoiceClick(list_, 37160, 2);
  ask_.Confirm();
  EXPECT_EQ(Sent(), "A3 15 28 91 2A 2B 05 00 03 | ");
  Clear();
  EquipChoiceClick(list_, 37160, 2);
  list_.EquipRows[1] = {11050, 6, 3};
  ask_.Confirm();
  EXPECT_EQ(Sent(), "");
  EquipChoiceClick(list_, 37160, 9);  // an empty row asks nothing
  EXPECT_EQ(Sent(), "");
}

}  // namespace

namespace {

// The running timed icons with a record are listed with their time left; a row asks about its effect and yes
// sends the deletion and closes the list; a row past the list does nothing.
TEST_F(MoreActionTest, LightListShowsRunningRecordedIconsAndDeletesOne) {
  ASSERT_TRUE(qe_Mans && qe_Mans->MyRole);
  auto& slots = qe_Mans->MyRole->IconSlots;
  for (auto& s : slots) s = std::make_unique<TSingleFlashPicDraw>();
  CurrentTimeMs = 1000000;
  slots[0]->Show(7, 1000000 - 1000, 2 * 3600000 + 5 * 60000 + 3000);  // 2 h 5 min 2 s left
  slots[1]->Show(9, 1000000, 60000);                                   // no record
  slots[2]->Show(8, 1000000 - 60000, 30000);                           // expired
  LightEffectNames() = {{7, "金光"}, {8, "银光"}};
  OpenLightList(list_);
  EXPECT_EQ(list_.Title, "显示光影信息");
  EXPECT_EQ(list_.Lines, (std::vector<std::string>{"金光  2时5分"}));
  EXPECT_EQ(LightRemainingText(0), "失效");
  list_.OnChoose(2);
  EXPECT_EQ(ask_.Prompt, "");
  list_.OnChoose(1);
  EXPECT_EQ(ask_.Prompt, "是否要删除光影[金光]");
  ask_.Confirm();
  EXPECT_EQ(Sent(), "9F 3A 03 07 00 | ");
  EXPECT_FALSE(list_.IsOpen);
  LightEffectNames().clear();
}

}  // namespace
