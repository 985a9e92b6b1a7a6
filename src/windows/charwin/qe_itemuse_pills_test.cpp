#include <gtest/gtest.h>

#include <cstdio>

#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "testsupport/kf_fake_fight.h"
#include "testsupport/kf_martial_fixture.h"
#include "testsupport/sender_fakes.h"
#include "world/qe_man.h"

namespace {

struct TSailing : TManHooks {
  bool sailing = false;
  bool BoatSailing() override { return sailing; }
};

class PillUseTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    qe_MsgSender = &sender_;
    savedEffects_ = qe_ShortcutEffects;
    qe_ShortcutEffects = {};
    for (int i = 4; i <= 13; ++i) saved_.push_back(ItemTable[i]);
    const struct {
      uint16_t code;
      uint8_t kind;
    } items[] = {{28250, 21}, {28256, 21}, {28311, 21}, {28216, 21}, {28202, 18},
                 {28201, 21}, {28252, 18}, {28263, 30}, {31701, 30}, {45001, 30}};
    for (int i = 0; i < 10; ++i) {
      ItemTable[4 + i] = {};
      ItemTable[4 + i].Code = items[i].code;
      ItemTable[4 + i].Kind = items[i].kind;
    }
    ItemCount = 13;
    BuildItemCodeIndex();
    RoleHooks().fightExists = [] { return qe_KFFight != nullptr; };
    RoleHooks().fightKind = [] { return qe_KFFight ? qe_KFFight->FightKind() : 0; };
    role_->MapId = 100;
  }
  void TearDown() override {
    SetManHooks(nullptr);
    RoleHooks().fightExists = nullptr;
    RoleHooks().fightKind = nullptr;
    for (int i = 4; i <= 13; ++i) ItemTable[i] = saved_[static_cast<size_t>(i - 4)];
    qe_ShortcutEffects = savedEffects_;
    qe_MsgSender = nullptr;
    MartialTest::TearDown();
  }
  // Uses the item from entry 0 of list 3 and gives the notices; the requests go to Sent().
  std::vector<std::string> UseItem(uint16_t code, int16_t amount = 1) {
    Tqe_BagEntry& e = role_->Entry(3, 0);
    e = {static_cast<int16_t>(code), amount, 0, 1, 0, 0};
    role_->listLength[2] = std::max(role_->listLength[2], 1);
    ClearNotices();
    hooks_.sent.clear();
    DispatchItemUse(3, 0);
    return Notices();
  }
  std::string Sent() const { return hooks_.SentHex(); }
  static void Activate(int slot) { qe_ShortcutEffects.slots[static_cast<size_t>(slot)].start = 5; }

  testkit::FakeSendHooks hooks_;
  Tqe_MsgSender sender_;
  Tqe_ShortcutEffects savedEffects_;
  std::vector<ItemRecord> saved_;
};

using V = std::vector<std::string>;

TEST_F(PillUseTest, PillSlotsRefuseWhileTheirPillWorks) {
  struct Case {
    const char* what;
    uint16_t code;
    int fightKind;  // 0: no fight
    std::vector<int> active;
    V notices;
  } cases[] = {
      {"sun pill in the martial contest", 28250, 18, {}, {"武林大会,无法食用此丹药"}},
      {"another sun pill works", 28250, 0, {7}, {"丹药药效中..."}},
      {"the same sun pill works", 28250, 0, {8, 7}, {"烈阳乾坤丹药效中..."}},
      {"study pill while the large one works", 28256, 0, {12}, {"自修加倍丹(大)药效中..."}},
      {"large study pill while the small one works", 28311, 0, {0}, {"自修加倍丹药效中..."}},
      {"defence pill word set", 28216, 0, {}, {"烈日丹药效中..."}},
  };
  for (const Case& c : cases) {
    qe_ShortcutEffects = {};
    for (int s : c.active) Activate(s);
    if (c.code == 28216) qe_ShortcutEffects.defence[0] = 1;
    std::unique_ptr<testkit::FakeKFFight> fight;
    if (c.fightKind != 0) {
      fight = std::make_unique<testkit::FakeKFFight>();
      fight->Kind = static_cast<uint8_t>(c.fightKind);
    }
    EXPECT_EQ(UseItem(c.code), c.notices) << c.what;
    EXPECT_TRUE(hooks_.sent.empty()) << c.what << ": " << Sent();
  }
}

TEST_F(PillUseTest, FreePillsSendTheirRequestAndKeepTheEntry) {
  UseItem(28250, 0x0102);
  EXPECT_EQ(Sent(), "9E 50 09 01 5A 6E 02 01 00 | ");
  EXPECT_EQ(qe_ShortcutEffects.slots[8].code, 28250);
  EXPECT_EQ(qe_ShortcutEffects.slots[8].start, 0u);  // the server's answer starts it
  UseItem(28216);
  EXPECT_EQ(Sent(), "9E 4A 01 01 | ");
  qe_ShortcutEffects.counted[0] = 2;
  EXPECT_EQ(UseItem(28219), V{"只能吃两颗唷"});
  EXPECT_TRUE(hooks_.sent.empty());
  // The large study pill fills slot 12 and is then used as food.
  UseItem(28311);
  EXPECT_EQ(qe_ShortcutEffects.slots[12].code, 28311);
  EXPECT_EQ(hooks_.sent.size(), 1u) << Sent();
}

TEST_F(PillUseTest, TimedPillRunsOnceUntilItsTimerEnds) {
  EXPECT_EQ(UseItem(28202), V{"「杀气不减丹」药效开始"});
  EXPECT_EQ(hooks_.sent.size(), 1u);
  EXPECT_TRUE(role_->stopwatches[0].running);
  EXPECT_EQ(role_->stopwatches[0].duration, 1200);
  EXPECT_EQ(UseItem(28202), V{"「杀气不减丹」药效时间未过，不能使用此物品"});
  EXPECT_TRUE(hooks_.sent.empty());
  {
    testkit::FakeKFFight fight;
    fight.Kind = 1;
    EXPECT_EQ(UseItem(28202), V{"「杀气不减丹」药效时间未过，不能使用此物品"});
    EXPECT_TRUE(fight.ItemUses.empty());
  }
  role_->stopwatches[0].running = false;
  EXPECT_EQ(UseItem(28202), V{"「杀气不减丹」药效开始"});
}

TEST_F(PillUseTest, QuickPointModeAndFightOnlyPills) {
  role_->studyPoints = 999;
  EXPECT_EQ(UseItem(28201), V{"学点不够 至少要1000点"});
  EXPECT_TRUE(hooks_.sent.empty());
  role_->studyPoints = 1000;
  EXPECT_EQ(UseItem(28201), V{"你现在是快速消点状态 快去消点吧!"});
  EXPECT_EQ(qe_ShortcutEffects.fastClear.amount, 250);
  EXPECT_EQ(UseItem(28201), V{"药效尚未消除 无法使用此物品"});
  EXPECT_TRUE(hooks_.sent.empty());

  EXPECT_EQ(UseItem(28252), V{"此物品只能在战斗中使用..."});
  testkit::FakeKFFight fight;
  fight.Kind = 19;
  role_->qi = 10000;
  EXPECT_EQ(UseItem(28252), V{"名门之战,无法食用此丹药"});
  EXPECT_TRUE(fight.ItemUses.empty());
  fight.Kind = 1;
  EXPECT_TRUE(UseItem(28252, 3).empty());
  ASSERT_EQ(fight.ItemUses.size(), 1u);
  EXPECT_EQ(fight.ItemUses[0].code, 28252);
  EXPECT_EQ(role_->Entry(3, 0).Code(), 0);  // the fight's use takes the entry off at once
}

TEST_F(PillUseTest, ArtCapacityRebirthFlagsAndTheSailingShip) {
  control_.ArtSlotLimit = 50;
  EXPECT_TRUE(UseItem(28263).empty());
  EXPECT_TRUE(hooks_.sent.empty());
  EXPECT_EQ(UseItem(31701), V{"使用条件不符"});
  role_->rebirthArtFlag = 1;
  EXPECT_TRUE(UseItem(31701).empty());
  TSailing sailing;
  sailing.sailing = true;
  SetManHooks(&sailing);
  EXPECT_EQ(UseItem(45001), V{"船必须停泊"});
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(PillUseTest, EquipRuleEventMarkClayFigureAndTheAlternateServerUniform) {
  std::vector<ItemRecord> kept(ItemTable.begin() + 14, ItemTable.begin() + 17);
  const uint16_t keptCount = ItemCount;
  const struct {
    uint16_t code;
    uint8_t slot;
  } gear[] = {{12178, 2}, {11000, 3}, {11177, 6}};
  for (int i = 0; i < 3; ++i) {
    ItemTable[14 + i] = {};
    ItemTable[14 + i].Code = gear[i].code;
    ItemTable[14 + i].Kind = 1;
    ItemTable[14 + i].EquipSlot = gear[i].slot;
  }
  ItemCount = 16;
  BuildItemCodeIndex();
  EXPECT_TRUE(IsUniformEquipment(12178));
  EXPECT_FALSE(IsUniformEquipment(11000));
  EXPECT_FALSE(IsUniformEquipment(0));
  for (const auto& [slot, code] : {std::pair<int, int16_t>{3, 11000}, {6, 11177}}) {
    Tqe_EquipSlot& worn = role_->EquipSlot(slot);
    worn.itemCode = code;
    worn.amount = 1;
    worn.durability = 50;
  }
  EXPECT_TRUE(IsUniformEquipment(0));
  const auto equip = [this] {
    Tqe_BagEntry& e = role_->Entry(1, 0);
    e = {12178, 1, 50, 1, 0, 0};
    role_->listLength[0] = std::max(role_->listLength[0], 1);
    role_->lastMoveTime = 0;  // the equip pace starts over
    role_->EquipSlot(2) = {};
    hooks_.sent.clear();
    ClearNotices();
    DispatchItemUse(1, 0);
    std::string kinds;
    for (const auto& m : hooks_.sent) kinds += m.empty() ? std::string("?") : std::to_string(static_cast<uint8_t>(m[0])) + " ";
    return kinds;
  };
  const std::string plain = equip();
  ASSERT_FALSE(plain.empty());
  Tqe_Commute commute;
  Tqe_Commute* const keptCommute = qe_Commute;
  qe_Commute = &commute;
  commute.UseAlternateServer = true;
  const std::string alternate = equip();
  EXPECT_EQ(alternate, "22 21 ");  // slot 3 comes off first; the uniform in slot 6 stays
  bool mark = true;
  EventMarkHook = [&mark] { return mark; };
  EXPECT_EQ(equip(), plain);  // with the event mark no piece comes off
  role_->Entry(3, 0) = {static_cast<int16_t>(37162), 1, 0, 1, 0, 0};
  role_->listLength[2] = std::max(role_->listLength[2], 1);
  hooks_.sent.clear();
  DispatchItemUse(3, 0);
  EXPECT_TRUE(hooks_.sent.empty());
  EXPECT_TRUE(Notices().empty());
  EventMarkHook = nullptr;
  qe_Commute = keptCommute;
  {
    testkit::FakeKFFight fight;
    RoleHooks().fightClayValue = [] { return 58603; };
    EXPECT_EQ(UseItem(28250), V{"绝学泥偶效用仍在,不得使用此指令"});
    RoleHooks().fightClayValue = nullptr;
  }
  std::copy(kept.begin(), kept.end(), ItemTable.begin() + 14);
  ItemCount = keptCount;
  BuildItemCodeIndex();
}

TEST_F(PillUseTest, StudyChecksAndTranscripts) {
  Tqe_Role& r = *role_;
  r.combatExperience = 10000000;
  r.studyPoints = 65200;
  r.energyMax = r.spiritMax = 888;
  r.qiMax = 8887;
  r.skills[0].skillId = 3001;
  r.skills[0].level = 10;
  EXPECT_FALSE(Tqe_ItemForm::CheckManualStudy(3001));
  EXPECT_EQ(Notices(), V{"气最大值不够喔"});
  ClearNotices();
  r.qiMax = 8888;
  EXPECT_FALSE(Tqe_ItemForm::CheckManualStudy(3001));
  EXPECT_EQ(Notices(), V{"精需要全满"});
  r.energy = r.spirit = 888;
  for (size_t a : {5u, 7u, 12u, 13u}) r.arts[a].level = 100;
  r.sectSkill = 100;
  ClearNotices();
  EXPECT_TRUE(Tqe_ItemForm::CheckManualStudy(3001));
  EXPECT_EQ(r.energy, 0);
  EXPECT_EQ(r.spirit, 0);

  ClearNotices();
  EXPECT_FALSE(Tqe_ItemForm::CheckSectManualStudy(3001));
  EXPECT_EQ(Notices(), V{"你不是NPC门派终身制人员"});

  r.SetSectId(13);
  Tqe_ItemForm::UseSectTranscript(33781);
  EXPECT_EQ(Sent(), "A3 01 | ");
  hooks_.sent.clear();
  ClearNotices();
  Tqe_ItemForm::UseSectTranscript(33542);
  Tqe_ItemForm::UseSectTranscript(1);
  EXPECT_EQ(Notices(), (V{"此抄本非所属门派的物品", "此抄本非所属门派的物品"}));
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(PillUseTest, PracticeRefusedWhileAStateIsSet) {
  Tqe_Role& r = *role_;
  r.studyPoints = 6000;
  r.readingProgress = 70;
  r.combatExperience = 10000000;
  r.status[3] = 1;
  EXPECT_FALSE(Tqe_ItemForm::CheckPractice(2));
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_NE(Notices()[0].find("不能修练"), std::string::npos);
  EXPECT_NE(Notices()[0], "目前状态无法修练");
}

}  // namespace
