#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/trade/TDorn_Store.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "windows/growth/ZQWTransmigration.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "map/Dorn_EventPack.h"
#include "stage/qe_scene.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_shellhooks.h"
#include "app/qe_stage.h"
#include "features/stall/ZQW_BodyGaurd.h"
#include "features/stall/ZQW_PostOffice.h"
#include "app/qe_stage_role.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/stage_fixture.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

std::string RoleBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string U16(int v) { return RoleBytes({v & 0xFF, (v >> 8) & 0xFF}); }
std::string U32(uint32_t v) { return RoleBytes({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)}); }
std::string Entry5(int code, int amount, int variant) { return U16(code) + U16(amount) + RoleBytes({variant}); }

constexpr int32_t kOwnId = testkit::kStageOwnId;

// The game stage with the own character bound to its man and a small item table.
class StageRoleTest : public testkit::GameStageTest {
 protected:
  void SetUp() override {
    ItemTable.fill({});
    uint16_t n = 1;
    auto add = [&](uint16_t code, uint8_t kind, const char* name, uint8_t slot = 0) {
      ItemRecord& r = ItemTable[n++];
      r.Code = code;
      r.Kind = kind;
      r.Name = name;
      r.EquipSlot = slot;
      r.FullDurability = 100;
      r.Weight = 1;
    };
    add(16013, 18, "金创药");
    add(37003, 27, "香囊");
    add(28007, 2, "干粮");
    add(45001, 21, "锄头");
    add(12001, 10, "布甲", 3);
    add(11001, 1, "长剑", 6);
    add(47001, 2, "包裹");
    add(47002, 2, "信件");
    ItemCount = n - 1;
    BuildItemCodeIndex();
    GameStageTest::SetUp();
    if (HasFatalFailure()) return;
    BindOwnMan();
  }
  void TearDown() override {
    delete qe_Transmigration;
    qe_Transmigration = nullptr;
    GameStageTest::TearDown();
    Tqe_StageCtrl::AutoGatheringOnHook = nullptr;
    ItemTable.fill({});
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    if (qe_NoteForm)
      for (const auto& n : qe_NoteForm->Notices) out.push_back(n.Text);
    return out;
  }
  int Carried(uint16_t code) const { return qe_Role->CountBagEntries(code); }
};

// ---- bag, equipment, rewards ----

TEST_F(StageRoleTest, ItemUseAddsAndRemovesEntries) {
  Send(11, Entry5(16013, 1, 100) + RoleBytes({0}));  // kind 18, count 0: one entry added
  EXPECT_EQ(Carried(16013), 1);
  qe_Role->AddBagItem(16013, 1, 17, 100);
  qe_Role->AddBagItem(16013, 1, 0, 100);
  Send(11, Entry5(16013, 1, 100) + RoleBytes({2}));  // the pending use first, then a carried one
  EXPECT_EQ(Carried(16013), 1);
  Send(11, Entry5(16013, 1, 100));  // no count byte: dropped
  EXPECT_EQ(Carried(16013), 1);
}

TEST_F(StageRoleTest, ItemUseSetsTheAuraAndAsksForGatheringSupplies) {
  Send(11, Entry5(37003, 1, 1) + RoleBytes({1}));
  EXPECT_EQ(qe_ManManager->MyRole->AuraKind, 4);

  Tqe_StageCtrl::AutoGatheringOnHook = [] { return true; };
  qe_ManManager->MyRole->StatusByte1 = 4;
  hooks_.sent.clear();
  Send(11, Entry5(28007, 1, 1) + RoleBytes({0}));  // none carried: ask for rations
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], RoleBytes({0x9E, 0x27, 0x04}));
  for (int i = 0; i < 5; ++i) qe_Role->AddBagItem(28007, 1, 0, 1);
  hooks_.sent.clear();
  Send(11, Entry5(28007, 1, 1) + RoleBytes({0}));  // five carried: all five go on the shortcut bar
  EXPECT_TRUE(hooks_.sent.empty());
  EXPECT_EQ(qe_Role->CountRoleItems(28007), 5);
  int onBar = 0;
  for (const auto& slot : qe_Role->shortcutSlots) onBar += slot.itemCode == 28007;
  EXPECT_EQ(onBar, 5);
  hooks_.sent.clear();
  Send(11, Entry5(45001, 1, 1) + RoleBytes({0}));  // mode 4's tool 45001 runs short
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], RoleBytes({0x9E, 0x27, 0x03}));
}

TEST_F(StageRoleTest, EquipmentSetReachesOnlyTheRightMan) {
  qe_Role->AddBagItem(12001, 1, 0, 50);
  Tqe_Man* other = qe_ManManager->GetMan(qe_ManManager->AddMan(2002));
  Send(23, U32(2002) + RoleBytes({255}) + U16(12001) + U16(1) + RoleBytes({50}));  // another man's unequip: nothing
  EXPECT_EQ(Carried(12001), 1);
  Send(23, U32(2002) + RoleBytes({3}) + U16(12001) + U16(1) + RoleBytes({50}));
  EXPECT_EQ(other->StateSlots[1].Code, 12001);
  Send(23, U32(kOwnId) + RoleBytes({3}) + U16(12001) + U16(1) + RoleBytes({50, 3, 0}));  // cut record ignored
  Send(23, U32(kOwnId) + RoleBytes({12}) + U16(12001) + U16(1) + RoleBytes({50}));       // slot out of range
  Send(23, U32(kOwnId));
}

// The own equipment message puts the item onto the own man's figure.
TEST_F(StageRoleTest, TheOwnManWearsWhatItsEquipmentMessageSets) {
  qe_Role->AddBagItem(12001, 1, 0, 50);
  Send(23, U32(kOwnId) + RoleBytes({3}) + U16(12001) + U16(1) + RoleBytes({50}));
  ASSERT_NE(qe_ManManager->MyRole, nullptr);
  EXPECT_EQ(qe_ManManager->MyRole->StateSlots[1].Code, 12001);
}

TEST_F(StageRoleTest, SellPricesMarkEntriesOpenTheShopAndAnswer) {
  TDorn_Store store;
  qe_DornStore = &store;
  qe_Role->AddBagItem(12001, 1, 0, 50);
  hooks_.sent.clear();
  Send(27, U16(12001) + U16(1) + RoleBytes({50}) + U32(777) + RoleBytes({1, 2}));  // a cut record is dropped
  ASSERT_NE(qe_DornStoreForm, nullptr);
  EXPECT_TRUE(store.SellPricesReceived);
  ASSERT_FALSE(hooks_.sent.empty());
  EXPECT_EQ(hooks_.sent.back(), RoleBytes({0x24, 0x05, 0x02}));
  Send(27, "");  // an empty list: the window stays, the answer goes again
  EXPECT_EQ(hooks_.sent.back(), RoleBytes({0x24, 0x05, 0x02}));
  qe_DornStore = nullptr;
}

TEST_F(StageRoleTest, BagAdditionsReadWholeEntriesOnly) {
  Send(36, std::string(9, '\x7F') + Entry5(16013, 1, 1) + Entry5(16013, 1, 2) + RoleBytes({1, 2}));
  EXPECT_EQ(Carried(16013), 2);
  Send(36, std::string(8, '\0'));
  Send(75, Entry5(28007, 1, 1) + RoleBytes({9}));
  EXPECT_EQ(Carried(28007), 1);
  EXPECT_EQ(LastNotice(), "您已成功领取物品");
}

TEST_F(StageRoleTest, RewardShowsTheGainsAndStoresTheValues) {
  qe_Role->money = 4000;
  qe_Role->attribute68 = 10;
  qe_Role->fame = 3000000000u;
  Send(72, U32(5000) + U32(25) + U32(3000000100u));
  auto n = Notices();
  ASSERT_GE(n.size(), 3u);
  EXPECT_EQ(n[n.size() - 3], "获得金钱1000");
  EXPECT_EQ(n[n.size() - 2], "获得江湖历练15");
  EXPECT_EQ(n[n.size() - 1], "获得名声100");
  EXPECT_EQ(qe_Role->money, 5000u);
  EXPECT_EQ(qe_Role->fame, 3000000100u);
  Send(72, U32(1));  // short: nothing
  EXPECT_EQ(qe_Role->money, 5000u);
}

// The reward of a delivery job ends the open escort and post-office jobs: each job's carried item leaves the
// bag; other items stay.
TEST_F(StageRoleTest, RewardEndsTheOpenDeliveryJobs) {
  qe_Role->AddBagItem(47001, 1, 0, 3);
  qe_Role->AddBagItem(47002, 1, 0, 4);
  qe_Role->AddBagItem(16013, 1, 0, 1);
  qe_BodyGaurdHandle = new ZQW_BodyGaurdHandle();
  qe_BodyGaurdHandle->WorkCode = 47001;
  qe_BodyGaurdHandle->WorkAmount = 1;
  qe_BodyGaurdHandle->WorkVariant = 3;
  qe_PostOfficeHandle = new ZQW_PostOfficeHandle();
  qe_PostOfficeHandle->WorkCode = static_cast<int16_t>(uint16_t{47002});  // the code's 16 bits
  qe_PostOfficeHandle->WorkAmount = 1;
  qe_PostOfficeHandle->WorkVariant = 4;
  Send(72, U32(0) + U32(0) + U32(0));
  EXPECT_EQ(qe_BodyGaurdHandle, nullptr);
  EXPECT_EQ(qe_PostOfficeHandle, nullptr);
  EXPECT_EQ(Carried(47001), 0);
  EXPECT_EQ(Carried(47002), 0);
  EXPECT_EQ(Carried(16013), 1);
  // Without an open job the reward takes nothing.
  qe_Role->AddBagItem(47001, 1, 0, 3);
  Send(72, U32(0) + U32(0) + U32(0));
  EXPECT_EQ(Carried(47001), 1);
}

TEST_F(StageRoleTest, LootPermissionNamesAKnownPlayer) {
  qe_PlayerManager->Ensure(3003)->SetName("李四");
  const size_t before = Notices().size();
  Send(41, U32(3003) + RoleBytes({1}));
  EXPECT_EQ(LastNotice(), "李四授权你捡取他尸体上的物品");
  Send(41, U32(3003) + RoleBytes({2}));
  EXPECT_EQ(LastNotice(), "李四取消授权你捡取他尸体上的物品");
  Send(41, U32(3003) + RoleBytes({3}));
  Send(41, U32(4004) + RoleBytes({1}));
  EXPECT_EQ(Notices().size(), before + 2);
}

// ---- attributes, skills, states, rest ----

TEST_F(StageRoleTest, AttributeUpdateReadsValue5Records) {
  struct Case {
    std::string value5;
    int64_t money;
  } cases[] = {
      {RoleBytes({1, 0xFF, 0xFF, 0xFF, 0xFF}), 4294967295LL},
      {RoleBytes({1, 0x10, 0x27, 0, 0}), 10000},
  };
  for (const auto& c : cases) {
    Send(123, RoleBytes({60}) + c.value5);
    EXPECT_EQ(qe_Role->money, static_cast<uint32_t>(c.money));
  }
  Send(123, RoleBytes({41, 0, 0xFF, 0xFF, 0xFF, 0xFF}));  // flag 0: signed
  EXPECT_EQ(qe_Role->attribute41, -1);
  Send(123, RoleBytes({60, 1, 5, 0}));  // cut record: nothing
  EXPECT_EQ(qe_Role->money, 10000u);
}

TEST_F(StageRoleTest, SkillListKeepsTheFirstFiftyAndSkillSetRemoves) {
  std::string body;
  for (int i = 0; i < 55; ++i) body += U16(100 + i) + U16(1) + U32(7);
  Send(170, body);
  EXPECT_EQ(qe_Role->skillCount, 50);
  EXPECT_EQ(qe_Role->skills[49].skillId, 149);
  Send(170, "");
  EXPECT_EQ(qe_Role->skillCount, 0);
  Send(128, U16(300) + U16(0) + U32(5));
  EXPECT_EQ(qe_Role->skillCount, 1);
  EXPECT_EQ(qe_Role->skills[0].level, 0);
  Send(128, U16(300) + U16(0) + U32(0));
  EXPECT_EQ(qe_Role->skillCount, 0);
}

TEST_F(StageRoleTest, StatusAndSkillValuesOutsideTheirRangesAreNotStored) {
  Send(114, RoleBytes({62, 5}) + RoleBytes({0, 9, 0, 0, 0}) + RoleBytes({85, 2}) + RoleBytes({1, 44, 1, 0, 0}));
  EXPECT_EQ(qe_Role->status[5], 9);
  EXPECT_EQ(qe_Role->status[33], 300);
  Send(114, RoleBytes({62, 40}) + RoleBytes({0, 1, 0, 0, 0}));  // index out of range: dropped
  Send(114, RoleBytes({62, 6}) + RoleBytes({1, 0, 0, 1, 0}));   // 65536 does not fit a word: dropped
  EXPECT_EQ(qe_Role->status[6], 0);
  Send(118, RoleBytes({181, 3, 2}) + RoleBytes({1, 12, 0, 0, 0}));
  EXPECT_EQ(qe_Role->skills[3].level, 12);
  Send(118, RoleBytes({181, 50, 2}) + RoleBytes({1, 12, 0, 0, 0}));  // index 50: dropped
  Send(118, RoleBytes({181, 3, 1}) + RoleBytes({1, 0, 1, 0, 0}));    // a flag byte of 256: dropped
  EXPECT_EQ(qe_Role->skills[3].flagByte, 0);
  hooks_.sent.clear();
  Send(118, RoleBytes({100, 0, 3}) + RoleBytes({1, 0, 0, 0, 0}));
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], RoleBytes({0x2D, 0x03}));
}

TEST_F(StageRoleTest, SkillDeletedCompactsAndNotices) {
  Send(170, U16(10) + U16(1) + U32(0) + U16(20) + U16(2) + U32(0) + U16(30) + U16(3) + U32(0));
  qe_Role->status[31] = 20;
  Send(122, RoleBytes({2}) + U16(20));
  EXPECT_EQ(qe_Role->skillCount, 2);
  EXPECT_EQ(qe_Role->skills[1].skillId, 30);
  EXPECT_EQ(qe_Role->status[31], 0);
  EXPECT_EQ(LastNotice(), "删除成功");
  qe_Role->lifeSkills[4].lifePoints = 77;
  Send(122, RoleBytes({3}) + U16(4) + RoleBytes({9}) + U16(11) + RoleBytes({9}));  // index 11 is outside table 190
  EXPECT_EQ(qe_Role->lifeSkills[4].lifeLevel, 9);
  EXPECT_EQ(qe_Role->lifeSkills[4].lifePoints, 0);
}

TEST_F(StageRoleTest, RestWakingFillsValuesAndKeepsMoneyWithoutTheField) {
  qe_Role->money = 321;
  qe_Role->energyMax = 80;
  qe_Role->qiMax = 900;
  qe_Role->spiritMax = 70;
  qe_Role->innerPowerMax = 60;
  Send(95, RoleBytes({2, 1}));
  EXPECT_EQ(qe_Role->money, 321u);
  EXPECT_EQ(qe_Role->satiety, 100);
  EXPECT_EQ(qe_Role->sustenance, 100);
  EXPECT_EQ(qe_Role->energy, 80);
  EXPECT_EQ(qe_Role->qi, 900);
  EXPECT_EQ(qe_Role->spirit, 70);
  EXPECT_EQ(qe_Role->innerPower, 60);
  EXPECT_EQ(LastNotice(), "结束休息,你感到精神饱满.");
  Send(95, RoleBytes({2, 2}) + U32(50));
  EXPECT_EQ(qe_Role->money, 50u);
  EXPECT_EQ(LastNotice(), "休息失败");
}

TEST_F(StageRoleTest, RoleStatsAndTimedEffects) {
  Send(99, U16(120) + U32(5000) + U16(90) + RoleBytes({7}));
  EXPECT_EQ(qe_Role->energyMax, 120);
  EXPECT_EQ(qe_Role->qiMax, 5000);
  EXPECT_EQ(qe_Role->spiritMax, 90);
  EXPECT_EQ(qe_Role->attribute251, 7);
  Send(153, RoleBytes({1}));
  EXPECT_EQ(qe_Role->GuardianSmoke, 1);
  Send(153, RoleBytes({3}));
  EXPECT_EQ(stage_->MatchFlag, 1);
  Tqe_Man* other = qe_ManManager->GetMan(qe_ManManager->AddMan(2002));
  const size_t before = Notices().size();
  Send(153, RoleBytes({5}) + U32(2002) + RoleBytes({20}));
  EXPECT_EQ(Notices().size(), before);
  EXPECT_EQ(other->Speed, 260);
  Send(153, RoleBytes({5}) + U32(kOwnId) + RoleBytes({25}));
  EXPECT_EQ(LastNotice(), "你感到身轻如燕...");
}

TEST_F(StageRoleTest, AttributePillsOpenAndCloseTheWindow) {
  Send(176, RoleBytes({5, 1, 2, 3, 4, 5, 6, 7}));
  ASSERT_NE(qe_Transmigration, nullptr);
  EXPECT_EQ(qe_Transmigration->Mode, 5);
  EXPECT_EQ(qe_Transmigration->OptionFlag, 1);
  qe_Transmigration->Values[0] = 9;
  qe_Transmigration->Reset();
  EXPECT_EQ(qe_Transmigration->Values[0], 1);
  Send(176, RoleBytes({8, 1}));
  EXPECT_EQ(LastNotice(), "一生最多吃10颗");
  EXPECT_EQ(qe_Transmigration, nullptr);
  Send(176, RoleBytes({1, 1, 2}));  // short: no window
  EXPECT_EQ(qe_Transmigration, nullptr);
}

// ---- men's looks and the combination partner ----

TEST_F(StageRoleTest, MenLookEndsAtACutOrNegativeRecord) {
  const std::string look(48, '\0');
  Send(97, U32(5005) + U16(3345) + look + U32(0x80000001u) + U16(1) + look + U32(6006) + U16(1) + look);
  const int32_t slot = qe_ManManager->IndexOfId(5005);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(qe_ManManager->GetMan(slot)->NowMap, 3345);
  EXPECT_EQ(qe_ManManager->GetMan(slot)->SpecialLookFigure, 10102);
  EXPECT_LT(qe_ManManager->IndexOfId(6006), 0);
  Send(97, U32(7007) + U16(1) + std::string(20, '\0'));
  EXPECT_LT(qe_ManManager->IndexOfId(7007), 0);
}

TEST_F(StageRoleTest, MenLookPutsPartyMenIntoTheirLeadersWalkingGroup) {
  ASSERT_NE(qe_PartyManager, nullptr);
  ASSERT_NE(qe_GroupManager, nullptr);
  ASSERT_NE(qe_PlayerManager, nullptr);
  auto player = [](int32_t id, uint16_t party) {
    Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->AddPlayer(id));
    p->partyId = party;
    return p;
  };
  Tqe_Player* leader = player(2002, 7);
  player(3003, 7);
  player(4004, 9);  // a party nobody lists: no group
  Tqe_Party* party = qe_PartyManager->Get(qe_PartyManager->AddParty(7));
  ASSERT_NE(party, nullptr);
  party->SetLeader(leader, "Band");
  const std::string look(48, '\0');
  Send(97, U32(3003) + U16(1) + look + U32(4004) + U16(1) + look);
  Tqe_Group* group = qe_GroupManager->FindGroup(2002);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Name, "Band");
  ASSERT_EQ(group->MemberCount, 1);
  EXPECT_EQ(group->Members[0]->Id, 3003);
  EXPECT_EQ(qe_GroupManager->FindGroup(4004), nullptr);
  // The leader's own record keeps his group; a second look of the member does not add him twice.
  Send(97, U32(2002) + U16(1) + look + U32(3003) + U16(1) + look);
  EXPECT_EQ(qe_GroupManager->FindGroup(2002), group);
  EXPECT_EQ(group->MemberCount, 1);
}

TEST_F(StageRoleTest, RestCostAnswerGoesToTheScenesRestConfirmation) {
  std::unique_ptr<Tqe_OKCancelForm> dialog;
  if (!qe_OKCancelForm) {
    dialog = std::make_unique<Tqe_OKCancelForm>();
    qe_OKCancelForm = dialog.get();
  }
  ASSERT_NE(qe_SceneCtrl, nullptr);
  Send(139, U32(250));
  EXPECT_TRUE(qe_SceneCtrl->Waiting);
  if (qe_EventPack) {
    EXPECT_EQ(qe_EventPack->Waiting, 1);
  }
  ASSERT_TRUE(qe_OKCancelForm->IntHandler != nullptr);
  hooks_.sent.clear();
  qe_OKCancelForm->IntHandler(false, 0);
  EXPECT_FALSE(qe_SceneCtrl->Waiting);
  if (qe_EventPack) {
    EXPECT_EQ(qe_EventPack->Waiting, 0);
  }
  EXPECT_TRUE(hooks_.sent.empty());
  // Yes: the shell's hooks send the rest request.
  InstallShellInputHooks(true);
  Send(139, U32(250));
  qe_OKCancelForm->IntHandler(true, 0);
  InstallShellInputHooks(false);
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0].substr(0, 2), std::string("\x57\x03", 2));
  if (dialog) qe_OKCancelForm = nullptr;
}

TEST_F(StageRoleTest, CombinationInviteAnswersTheLaterInviter) {
  std::unique_ptr<Tqe_OKCancelForm> dialog;
  if (!qe_OKCancelForm) {
    dialog = std::make_unique<Tqe_OKCancelForm>();
    qe_OKCancelForm = dialog.get();
  }
  qe_GameSet->Options[70] = 0;
  hooks_.sent.clear();
  Send(179, RoleBytes({1}) + U32(2002));
  EXPECT_EQ(stage_->LastInviterId, 0);
  qe_GameSet->Options[70] = 1;
  Send(179, RoleBytes({1}) + U32(2002));
  Send(179, RoleBytes({1}) + U32(3003));
  EXPECT_EQ(stage_->LastInviterId, 3003);
  stage_->OnCombinationInviteAnswer(true);
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], RoleBytes({0x90, 0x02}) + U32(3003) + RoleBytes({0x01}));
  Send(179, RoleBytes({11}) + U32(0x80000000u) + RoleBytes({5, 6}));  // negative id: nothing stored
  EXPECT_EQ(qe_Role->Cooperation, 0);
  Send(179, RoleBytes({11}) + U32(2002) + RoleBytes({5, 6}));
  EXPECT_EQ(qe_Role->CombinationPartnerId, 2002);
  EXPECT_EQ(LastNotice(), "目前的配合度:5 目前默契值:6");
  if (dialog) qe_OKCancelForm = nullptr;
}

}  // namespace

namespace {

TEST(RebirthWindow, StepBoundTable) {
  struct Case {
    int opening, lo, hi;
  } cases[] = {{20, 15, 28}, {30, 24, 36}, {15, 15, 21}};
  for (const auto& c : cases) {
    ZQWTransmigration w;
    w.Prepare({static_cast<uint8_t>(c.opening), 0, 0, 0, 0, 0, 0});
    w.SetMode(1, 100);
    for (int i = 0; i < 40; ++i) w.PlusClick(0);
    EXPECT_EQ(w.Values[0], c.hi) << c.opening;
    w.Reset();
    for (int i = 0; i < 40; ++i) w.MinusClick(0);
    EXPECT_EQ(w.Values[0], c.lo) << c.opening;
  }
}

TEST(RebirthWindow, ModeThreeMovesOnePointAndResetRestoresTheOpeningPoints) {
  ZQWTransmigration w;
  w.Prepare({20, 20, 40, 20, 59, 20, 20});
  w.SetMode(3, 0);
  w.MinusClick(2);
  EXPECT_EQ(w.Values[2], 39);
  EXPECT_EQ(w.Unspent, 1);
  w.PlusClick(4);
  EXPECT_EQ(w.Values[4], 60);
  EXPECT_EQ(w.Unspent, 0);
  EXPECT_EQ(w.PlusButtons[0]->Visible, 0);
  w.Reset();
  EXPECT_EQ(w.PlusButtons[0]->Visible, 1);
  EXPECT_EQ(w.Values[2], 40);
  ZQWTransmigration ten;
  ten.SetMode(10, 0);
  ten.Reset();
  EXPECT_EQ(ten.Unspent, 0);  // no free point
}

}  // namespace

TEST_F(StageRoleTest, RebirthWindowOpensAtItsPlaceAndOkSendsTheValues) {
  Send(176, RoleBytes({5, 20, 20, 20, 20, 20, 20, 20}));
  ASSERT_NE(qe_Transmigration, nullptr);
  EXPECT_EQ(qe_Transmigration->Left, 250);
  EXPECT_EQ(qe_Transmigration->Top, 50);
  EXPECT_EQ(qe_Transmigration->Unspent, 1);
  hooks_.sent.clear();
  std::unique_ptr<Tqe_MessageForm> box;
  if (!qe_MessageForm) {
    box = std::make_unique<Tqe_MessageForm>();
    qe_MessageForm = box.get();
  }
  qe_Transmigration->Confirm();  // a point unspent: nothing sent
  EXPECT_TRUE(hooks_.sent.empty());
  qe_Transmigration->MinusClick(0);
  EXPECT_EQ(LastNotice(), "无法使用");
  qe_Transmigration->PlusClick(3);
  EXPECT_EQ(qe_Transmigration->Unspent, 0);
  hooks_.rebirth = qe_Transmigration->Values;  // what the game's sender hooks read from the window
  qe_Transmigration->Confirm();
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0], RoleBytes({141, 20, 20, 20, 21, 20, 20, 20, 2}));
  if (box) qe_MessageForm = nullptr;
}

namespace {

// Work can start anywhere in this fixture (energy, a work site).
struct WorkAnywhere : Tqe_InputHooks {
  bool AdvancedSkillEnergy() override { return true; }
  bool CheckWorkSite(int) override { return true; }
};

// Kind 130 drives the cursor's automatic work (its work-skill state: 0 off, 1 armed, 2 working); the
// collecting-seeds work kind beside it is left alone.
TEST_F(StageRoleTest, ManModeDrivesTheCursorsAutomaticWork) {
  Tqe_Cursor cursor;
  Tqe_Cursor* savedCursor = qe_Cursor;
  qe_Cursor = &cursor;
  Tqe_InputHooks* previous = &InputHooks();
  SetInputHooks(nullptr);
  Tqe_InputHooks* none = &InputHooks();
  WorkAnywhere work;
  SetInputHooks(&work);
  struct Case {
    const char* name;
    uint8_t mode, stateBefore, stateAfter;
    int kindAfter;
  };
  const Case cases[] = {
      {"work mode confirms the armed work", 3, 1, 2, 0},
      {"work mode 6 as well", 6, 1, 2, 0},
      {"mode 7 is no work mode", 7, 1, 1, 0},
      {"work mode while off", 4, 0, 0, 0},
      {"the end of the work starts the next cycle", 0, 2, 1, 22},
      {"the end of armed work changes nothing", 0, 1, 1, 0},
  };
  qe_Role->autoUseMode = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cursor.Locked = 0;
    cursor.Cancel();
    cursor.WorkSkillState = c.stateBefore;
    cursor.WorkState = 1;
    qe_ManManager->MyRole->StatusByte1 = 9;
    Send(130, U32(kOwnId) + RoleBytes({c.mode, 5}));
    EXPECT_EQ(qe_ManManager->MyRole->StatusByte1, c.mode);
    EXPECT_EQ(qe_ManManager->MyRole->StatusByte2, 5);
    EXPECT_EQ(cursor.WorkSkillState, c.stateAfter);
    EXPECT_EQ(cursor.Kind, c.kindAfter);
    EXPECT_EQ(cursor.WorkState, 1);
  }
  // Another man's mode touches only his bytes.
  cursor.WorkSkillState = 1;
  Send(130, U32(4242) + RoleBytes({3, 0}));
  EXPECT_EQ(cursor.WorkSkillState, 1);
  SetInputHooks(previous == none ? nullptr : previous);
  qe_Cursor = savedCursor;
}

// Lying down to rest: the sleeping cursor 15 with target mode on; a failure only tells so.
TEST_F(StageRoleTest, RestLyingDownTakesTheSleepingCursor) {
  Tqe_Cursor cursor;
  Tqe_Cursor* savedCursor = qe_Cursor;
  qe_Cursor = &cursor;
  Send(95, RoleBytes({1, 2}));
  EXPECT_EQ(LastNotice(), "休息失败");
  EXPECT_EQ(cursor.Kind, 0);
  Send(95, RoleBytes({1, 1}));
  EXPECT_EQ(LastNotice(), "过夜休息...");
  EXPECT_EQ(cursor.Kind, 15);
  EXPECT_EQ(cursor.TargetMode, 1);
  EXPECT_EQ(stage_->RestClock, CurrentTimeMs);
  Send(95, RoleBytes({2, 1}));
  EXPECT_EQ(cursor.TargetMode, 0);
  qe_Cursor = savedCursor;
}

}  // namespace
