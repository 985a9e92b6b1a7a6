#include "windows/charwin/qe_itemuse.h"

#include <gtest/gtest.h>

#include <random>

#include "foundation/CommonOperator.h"
#include "role/qe_itemusehooks.h"
#include "windows/charwin/qe_effectmanager.h"
#include "windows/charwin/qe_itemform.h"
#include "net/qe_msgsend.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "testsupport/kf_martial_fixture.h"
#include "testsupport/sender_fakes.h"

namespace {

class ItemUseTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    qe_MsgSender = &sender_;
    for (int i = 4; i <= 9; ++i) saved_.push_back(ItemTable[i]);
    Item(4, 28219, 30);  // eat-twice pill
    Item(5, 31100, 18);  // food: satiety gain 30
    ItemTable[5].Attr1 = 40;
    ItemTable[5].Attr2 = 52;
    ItemTable[5].Value2 = 30;
    ItemTable[5].UseAction = 1;
    Item(6, 28316, 30);  // pack
    Item(7, 11000, 1);   // a weapon
    ItemTable[7].EquipSlot = 3;
    Item(8, 28324, 21);  // comprehension pill
    ItemTable[8].UseAction = 1;
    Item(9, 29990, 30);  // an effect item
    ItemTable[9].UseAction = 6;
    ItemTable[9].EffectId = 77;
    ItemCount = 9;
    BuildItemCodeIndex();
    RoleHooks().fightExists = [this] { return fight_; };
    RoleHooks().fightKind = [this] { return fightKind_; };
  }
  void TearDown() override {
    RoleHooks().fightExists = nullptr;
    RoleHooks().fightKind = nullptr;
    for (int i = 4; i <= 9; ++i) ItemTable[i] = saved_[static_cast<size_t>(i - 4)];
    qe_MsgSender = nullptr;
    MartialTest::TearDown();
  }
  static void Item(int n, uint16_t code, uint8_t kind) {
    ItemTable[n] = {};
    ItemTable[n].Code = code;
    ItemTable[n].Kind = kind;
    ItemTable[n].Weight = 1;
  }
  void Put(int list, int index, uint16_t code, int16_t amount = 1, uint8_t state = 0) {
    Tqe_BagEntry& e = role_->Entry(list, index);
    e = {static_cast<int16_t>(code), amount, 0, 1, state, 0};
    role_->listLength[static_cast<size_t>(list - 1)] = std::max(role_->listLength[static_cast<size_t>(list - 1)], index + 1);
  }
  std::string Sent() const { return hooks_.SentHex(); }

  testkit::FakeSendHooks hooks_;
  Tqe_MsgSender sender_;
  bool fight_ = false;
  int fightKind_ = 0;
  std::vector<ItemRecord> saved_;
};

TEST_F(ItemUseTest, SourceTableGivesDisjointSortedStages) {
  for (const TItemUseRow& r : ItemUseSourceRows()) {
    EXPECT_EQ(FindItemUseRule(r.Stage, r.First), FindItemUseRule(r.Stage, r.Last));
    ASSERT_NE(FindItemUseRule(r.Stage, r.First), nullptr);
    EXPECT_EQ(FindItemUseRule(r.Stage, r.First)->Rule, r.Rule);
  }
  EXPECT_EQ(FindItemUseRule(3, 29999), nullptr);
  EXPECT_EQ(FindItemUseRule(3, 0), nullptr);
  EXPECT_EQ(FindItemUseRule(3, 65535), nullptr);
  EXPECT_EQ(FindItemUseRule(4, 28219), nullptr);
}

TEST_F(ItemUseTest, EveryRefusalShowsItsNoticeAndSendsNothing) {
  struct Case {
    const char* what;
    int list;
    uint16_t code;
    uint16_t map;
    bool fight;
    int16_t stun;
    uint8_t state;
    uint8_t satiety;
    std::vector<std::string> notices;
  } cases[] = {
      {"special map, equipment too", 1, 11000, 6457, false, 0, 0, 0, {"特殊场景不能使用此指令"}},
      {"uniform map", 1, 11000, 1744, false, 0, 0, 0, {"特殊场景,请装备统一装备"}},
      {"stunned", 3, 28219, 100, false, 31, 0, 0, {"昏迷状态下无法使用"}},
      {"jail", 3, 28219, 1802, false, 0, 0, 0, {"狱中不能使用任何物品"}},
      {"too full", 3, 31100, 100, false, 0, 0, 71, {"饱食度太高，无法食用", "使用条件不符"}},
      {"busy entry", 3, 28219, 100, false, 0, 20, 0, {}},
      {"pill in a fight", 3, 28324, 100, true, 0, 0, 0, {}},
      {"effect without record", 3, 29990, 100, false, 0, 0, 0, {"效果添加失败"}},
  };
  for (const Case& c : cases) {
    ResetRole(*role_);
    Put(c.list, 0, c.code, 1, c.state);
    role_->MapId = c.map;
    role_->status[9] = c.stun;
    role_->satiety = c.satiety;
    fight_ = c.fight;
    ClearNotices();
    hooks_.sent.clear();
    DispatchItemUse(c.list, 0);
    EXPECT_EQ(Notices(), c.notices) << c.what;
    if (std::string(c.what) != "pill in a fight") {
      EXPECT_TRUE(hooks_.sent.empty()) << c.what << ": " << Sent();
    }
  }
}

// An effect item whose effect is of the practice kind opens the practice window with its code; nothing is sent.
TEST_F(ItemUseTest, APracticeItemOpensThePracticeWindow) {
  TEffectTBManager table;
  EffectRecord practice;
  practice.Id = 77;
  practice.Type = 12;
  table.Records.push_back(practice);
  table.Count = 1;
  TEffectTBManager* keptTable = EffectTBManager;
  EffectTBManager = &table;
  std::vector<std::pair<std::string, std::vector<int>>> opened;
  const auto kept = ItemUseHooks().openWindow;
  ItemUseHooks().openWindow = [&](const std::string& call, const std::vector<int>& args) { opened.emplace_back(call, args); };
  ResetRole(*role_);
  Put(3, 0, 29990);
  hooks_.sent.clear();
  DispatchItemUse(3, 0);
  ItemUseHooks().openWindow = kept;
  EffectTBManager = keptTable;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "TVor_DrillWugon.Open");
  EXPECT_EQ(opened[0].second, std::vector<int>{29990});
  EXPECT_TRUE(hooks_.sent.empty()) << Sent();
}

TEST_F(ItemUseTest, TheSpecialScenesRefuseSpecialEquipment) {
  struct Case {
    uint16_t code, map;
    bool refused;
  } cases[] = {{12020, 1706, true}, {11070, 1721, true}, {12847, 1710, true}, {11078, 1710, false},
               {12020, 1705, false}, {12020, 1722, false}};
  for (const Case& c : cases) {
    ItemTable[7].Code = c.code;
    BuildItemCodeIndex();
    ResetRole(*role_);
    Put(1, 0, c.code);
    role_->MapId = c.map;
    ClearNotices();
    hooks_.sent.clear();
    DispatchItemUse(1, 0);
    EXPECT_EQ(Notices(), c.refused ? std::vector<std::string>{"特殊场景,不得装备此装备"} : std::vector<std::string>{})
        << c.code << " on " << c.map;
    EXPECT_EQ(hooks_.sent.empty(), c.refused) << c.code << " on " << c.map;
  }
}

TEST_F(ItemUseTest, UsesSendTheirRequests) {
  Put(3, 0, 28219);
  role_->MapId = 100;
  DispatchItemUse(3, 0);
  EXPECT_EQ(Sent(), "A6 09 01 | ");
  hooks_.sent.clear();
  role_->status[9] = 30;  // 30 is not stunned
  role_->satiety = 70;    // 70 + 30 is not too full
  Put(3, 1, 31100);
  DispatchItemUse(3, 1);
  ASSERT_EQ(hooks_.sent.size(), 2u);  // use(3), then the use-kind rule's use
  hooks_.sent.clear();
  Put(1, 0, 11000);
  DispatchItemUse(1, 0);
  EXPECT_EQ(hooks_.sent.size(), 1u) << Sent();  // the equip request
  hooks_.sent.clear();
  DispatchItemUse(3, 7);  // past the list: an empty slot
  DispatchItemUse(9, 0);
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(ItemUseTest, ConditionsAndLimits) {
  ItemTable[4].NeedCode = 81;  // basic skill 8 level
  ItemTable[4].NeedValue = 5;
  EXPECT_FALSE(CheckItemUseConditions(28219));
  role_->arts[8].level = 5;
  EXPECT_TRUE(CheckItemUseConditions(28219));
  ItemTable[4].NeedCode = 82;  // its points
  EXPECT_FALSE(CheckItemUseConditions(28219));
  ItemTable[4].NeedCode = 1503;  // skill 50: no client-side requirement
  EXPECT_TRUE(CheckItemUseConditions(28219));
  ItemTable[4].NeedCode = 0;
  struct Case {
    uint32_t xp;
    bool ok;
    std::string notice;
  } cases[] = {{4999999, false, "未达使用之实战上限"}, {20000001, false, "已超过使用之实战上限"}, {20000000, true, ""}};
  role_->baseLoad = 1000;
  for (const Case& c : cases) {
    role_->combatExperience = c.xp;
    ClearNotices();
    EXPECT_EQ(CheckItemUseLimits(28316, 1, 0), c.ok) << c.xp;
    if (!c.notice.empty()) {
      EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
    }
  }
  stage_->OnlineTimeUnits = 480000;
  ClearNotices();
  EXPECT_FALSE(CheckItemUseLimits(48079, 1, 0));
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(CheckItemUseLimits(48044, 1, 0));
}

TEST_F(ItemUseTest, HammersAndScrollSlotsRefuseASecondUseAndTheOrganisationItemNeedsOne) {
  struct Case {
    uint16_t code;
    std::string again;
  } cases[] = {{37299, "天命锤效果仍在"}, {37306, "黄金锤效果仍在"}, {37339, "无极武卷使用中..."}, {37340, "无极铠卷使用中..."}};
  qe_ShortcutEffects = {};
  for (const Case& c : cases) {
    ClearNotices();
    EXPECT_TRUE(CheckItemUseLimits(c.code, 1, 7)) << c.code;
    EXPECT_FALSE(CheckItemUseLimits(c.code, 1, 7)) << c.code;
    EXPECT_EQ(Notices(), std::vector<std::string>{c.again});
  }
  EXPECT_EQ(qe_ShortcutEffects.slots[13].code, 37339);
  EXPECT_EQ(qe_ShortcutEffects.slots[14].durability, 7);
  role_->SetOrganizationId(0);
  ClearNotices();
  EXPECT_FALSE(CheckItemUseLimits(37589, 1, 0));
  EXPECT_EQ(Notices(), std::vector<std::string>{"你未加入组织"});
  role_->SetOrganizationId(12);
  EXPECT_TRUE(CheckItemUseLimits(37589, 1, 0));
}

TEST_F(ItemUseTest, RandomEntriesAndRoleStatesNeverFail) {
  std::mt19937 rng(3);
  for (int round = 0; round < 400; ++round) {
    ResetRole(*role_);
    const int list = 1 + static_cast<int>(rng() % 4);
    static constexpr uint16_t kCodes[] = {28219, 31100, 28316, 11000, 28324, 29990, 28203, 28166, 0, 65535};
    Put(list, static_cast<int>(rng() % 5), kCodes[rng() % 10], static_cast<int16_t>(rng()), static_cast<uint8_t>(rng()));
    role_->MapId = static_cast<uint16_t>(rng());
    role_->status[9] = static_cast<int16_t>(rng() % 40);
    role_->satiety = static_cast<uint8_t>(rng());
    fight_ = rng() % 2;
    fightKind_ = static_cast<int>(rng() % 40);
    DispatchItemUse(list, static_cast<int>(rng() % 8) - 1);
  }
  SUCCEED();
}

}  // namespace

namespace {

TEST_F(ItemUseTest, AnswersSendOnlyWhileTheEntryHoldsTheAskedItem) {
  using A = Tqe_ItemForm::TAnswer;
  Put(3, 0, 28219, 2);
  role_->studyPoints = 5000;
  role_->killingAura = 100;
  const Tqe_ItemForm::TAskedEntry asked = Tqe_ItemForm::TakeEntry(3, 0);
  EXPECT_FALSE(Tqe_ItemForm::OnAnswer(A::TakePoints10k, asked, false));  // cancelled
  role_->Entry(3, 0).amount = 1;  // the entry changed since the question
  EXPECT_FALSE(Tqe_ItemForm::OnAnswer(A::TakePoints10k, asked, true));
  EXPECT_TRUE(hooks_.sent.empty());
  EXPECT_EQ(role_->studyPoints, 5000);
  role_->Entry(3, 0).amount = 2;
  EXPECT_TRUE(Tqe_ItemForm::OnAnswer(A::StorePoints10k, asked, true));
  EXPECT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(role_->studyPoints, 0);  // kept at 0, never wrapped
  role_->Entry(3, 0).state = 0;
  EXPECT_TRUE(Tqe_ItemForm::OnAnswer(A::TogglePoints, asked, true));
  EXPECT_EQ(role_->studyPoints, 65200);
  role_->Entry(3, 0).state = 0;
  EXPECT_TRUE(Tqe_ItemForm::OnAnswer(A::StoreAura, asked, true));
  EXPECT_EQ(role_->killingAura, 100 - 500000);
  EXPECT_FALSE(Tqe_ItemForm::OnAnswer(A::Use, Tqe_ItemForm::TakeEntry(3, 9), true));  // past the list
}

}  // namespace

namespace {

TEST_F(ItemUseTest, TeamSceneAndToolRangeRules) {
  std::vector<ItemRecord> kept(ItemTable.begin() + 10, ItemTable.begin() + 15);
  const uint16_t keptCount = ItemCount;
  const uint16_t codes[] = {48013, 58521, 28055, 45250, 45410};
  for (int i = 0; i < 5; ++i) Item(10 + i, codes[i], 30);
  ItemCount = 14;
  BuildItemCodeIndex();
  Tqe_PartyManager parties;
  Tqe_PartyManager* const keptParties = qe_PartyManager;
  qe_PartyManager = &parties;
  Tqe_Player self(role_->CharacterId), other(role_->CharacterId + 1);
  parties.Get(parties.AddParty(5))->leader = &other;
  bool ownsSkill = false;
  ToolSkillHook = [&](uint16_t, bool) { return ownsSkill; };
  struct Case {
    const char* what;
    uint16_t code, map;
    int16_t party;
    bool leader, skill;
    std::vector<std::string> notices;
  } cases[] = {
      {"member", 48013, 100, 5, false, false, {"队员无法使用此物品"}},
      {"leader", 48013, 100, 5, true, false, {}},
      {"no team", 48013, 100, 0, false, false, {}},
      {"team-bound item", 58521, 100, 5, true, false, {"组队状态下不可使用此物品"}},
      {"contest ground", 28055, 1755, 0, false, false, {"特殊场景,不能使用此物品"}},
      {"tool without its skill", 45250, 100, 0, false, false, {"无此进阶技能 无法使用此工具"}},
      {"tool with its skill", 45410, 100, 0, false, true, {}},
  };
  for (const Case& c : cases) {
    ResetRole(*role_);
    Put(3, 0, c.code);
    role_->MapId = c.map;
    role_->SetPartyId(static_cast<uint16_t>(c.party));
    parties.Get(parties.IndexOfId(5))->leader = c.leader ? &self : &other;
    ownsSkill = c.skill;
    ClearNotices();
    hooks_.sent.clear();
    DispatchItemUse(3, 0);
    if (!c.notices.empty()) {
      EXPECT_EQ(Notices(), c.notices) << c.what;
      EXPECT_TRUE(hooks_.sent.empty()) << c.what;
      continue;
    }
    // Allowed: none of these refusals; the item's own use goes on.
    for (const char* refusal : {"队员无法使用此物品", "组队状态下不可使用此物品", "特殊场景,不能使用此物品",
                                "无此进阶技能 无法使用此工具"})
      for (const std::string& n : Notices()) EXPECT_NE(n, refusal) << c.what;
  }
  ToolSkillHook = nullptr;
  qe_PartyManager = keptParties;
  std::copy(kept.begin(), kept.end(), ItemTable.begin() + 10);
  ItemCount = keptCount;
  BuildItemCodeIndex();
}

}  // namespace
