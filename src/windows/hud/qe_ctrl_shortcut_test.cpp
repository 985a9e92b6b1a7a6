#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "foundation/qe_itemdb.h"
#include "martial/qe_kf_rules.h"
#include "martial/qe_martialrecords.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "testsupport/byte_text.h"
#include "testsupport/kf_fake_fight.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_input_fakes.h"
#include "ui/qe_cursor.h"
#include "world/qe_mapctrl.h"

namespace {

class SlotWorld : public Tqe_CommandWorld {
 public:
  int ownMap = 1001, headKind = 1, bodyKind = 1, sceneKind = 0;
  bool fight = false;
  std::vector<std::string> notices;
  int OwnMap() override { return ownMap; }
  int SceneMap() override { return ownMap; }
  int SceneKind() override { return sceneKind; }
  int OwnHeadKind() override { return headKind; }
  int OwnBodyKind() override { return bodyKind; }
  bool FightExists() override { return fight; }
  void Notice(const std::string& t) override { notices.push_back(t); }
};

std::string ShortcutHex(const std::string& bytes) { return testkit::HexBytes(bytes); }

class ShortcutRun : public ::testing::Test {
 public:
  void SetUp() override {
    plat::SetClockForTests(&clock_);
    CurrentTimeMs = 1000000;
    qe_MsgSender = new Tqe_MsgSender();
    CreateCursor();
    SetCommandWorld(&world_);
    form_ = std::make_unique<Tqe_CommandForm>();
    qe_CommandForm = form_.get();
    savedRecords_ = {ItemTable[1], ItemTable[2]};
    savedCount_ = ItemCount;
    Fresh();
  }
  void TearDown() override {
    ItemTable[1] = savedRecords_[0];
    ItemTable[2] = savedRecords_[1];
    ItemCount = savedCount_;
    BuildItemCodeIndex();
    qe_ShortcutEffects = Tqe_ShortcutEffects{};
    qe_CommandForm = nullptr;
    form_.reset();
    SetCommandWorld(nullptr);
    DestroyCursor();
    qe_Role = nullptr;
    role_.reset();
    delete qe_MsgSender;
    qe_MsgSender = nullptr;
    plat::SetClockForTests(nullptr);
  }
  void Fresh() {
    role_ = std::make_unique<Tqe_Role>(5000, "Hero");
    qe_Role = role_.get();
    world_ = SlotWorld();
    qe_ShortcutEffects = Tqe_ShortcutEffects{};
    form_->LastHelpCallTime = 0;
    hooks_.sent.clear();
    qe_Cursor->Cancel();
    qe_Cursor->Kind = 0;
  }
  // Slot 0 holds the item, and bag list 3 its entry on the bar.
  void Hold(uint16_t code) {
    Tqe_ShortcutSlot& s = role_->shortcutSlots[0];
    s.itemCode = static_cast<int16_t>(code);
    s.amount = 1;
    s.durability = 200;
    s.present = 1;
    Tqe_BagEntry& e = role_->bag[2][0];
    e.itemCode = static_cast<int16_t>(code);
    e.amount = 1;
    e.durability = 200;
    e.present = 1;
    e.state = 20;
    role_->listLength[2] = 1;
  }
  // The item table holds just the test's records (code, kind) from place 1 on; TearDown puts the table back.
  void Records(std::initializer_list<std::pair<uint16_t, uint8_t>> records) {
    uint16_t n = 0;
    for (const auto& [code, kind] : records) {
      ItemTable[++n] = ItemRecord{};
      ItemTable[n].Code = code;
      ItemTable[n].Kind = kind;
    }
    ItemCount = n;
    BuildItemCodeIndex();
  }

  plat::FakeClock clock_;
  testkit::FakeSendHooks hooks_;
  SlotWorld world_;
  std::unique_ptr<Tqe_Role> role_;
  std::unique_ptr<Tqe_CommandForm> form_;
  std::array<ItemRecord, 2> savedRecords_;
  uint16_t savedCount_ = 0;
};

TEST_F(ShortcutRun, SituationTable) {
  struct Case {
    const char* what;
    uint16_t code;
    std::function<void(ShortcutRun&)> setup;
    std::string notice, sent;
    int cursor;
  };
  const Case cases[] = {
      {"empty slot in prison", 0, [](auto& t) { t.world_.ownMap = 1802; t.role_->status[9] = 90; }, "", "", 0},
      {"mini-game", 58514, [](auto& t) { t.world_.sceneKind = 3; t.world_.ownMap = 1802; }, "", "", 0},
      {"prison", 58514, [](auto& t) { t.world_.ownMap = 1802; }, "狱中不能使用任何物品", "", 0},
      {"quiz map", 58514, [](auto& t) { t.world_.ownMap = 3300; t.role_->quizFlag = 1; }, "「智力大挑战活动尚未结束」", "", 0},
      {"stun 30", 58514, [](auto& t) { t.role_->status[9] = 30; }, "", "9E 50 02 01 92 E4 01 00 C8", 0},
      {"stun 31", 58514, [](auto& t) { t.role_->status[9] = 31; }, "昏迷状态下无法使用", "", 0},
      {"pill running", 58514, [](auto&) { qe_ShortcutEffects.slots[1].start = 5; }, "海洋之心药效中...", "", 0},
      {"pill of the same family", 28250, [](auto&) { qe_ShortcutEffects.slots[7].start = 5; }, "丹药药效中...", "", 0},
      {"merchant 40787", 40787, [](auto& t) { t.world_.headKind = 12; }, "商人,不能使用此指令", "", 0},
      {"merchant 40788", 40788, [](auto& t) { t.world_.headKind = 12; }, "", "", 0},
      {"merchant 56500", 56500, [](auto& t) { t.world_.headKind = 12; }, "商人,不能使用此指令", "", 0},
      {"56500 nothing", 56500, [](auto&) {}, "", "", 0},
      {"57600 nothing", 57600, [](auto&) {}, "", "", 0},
      {"targeted product sends", 45018, [](auto&) {}, "", "5F DA AF 01 00 C8", 20},
      {"targeted product quiet", 45014, [](auto&) {}, "", "", 20},
      {"product on map 9122", 45001, [](auto& t) { t.world_.ownMap = 9122; }, "", "", 0},
      {"study 65200", 48026, [](auto& t) { t.role_->studyPoints = 65200; }, "", "", 0},
      {"study 65199", 48026, [](auto& t) { t.role_->studyPoints = 65199; }, "学点为65200才能记忆", "", 0},
      {"counted pill", 28219, [](auto&) {}, "", "A6 09 01", 0},
      {"counted pill twice", 28220, [](auto&) { qe_ShortcutEffects.counted[1] = 2; }, "只能吃两颗唷", "", 0},
      {"campfire indoors", 45028, [](auto& t) { t.world_.sceneKind = 6; }, "此地不能生火", "", 0},
      {"campfire", 45028, [](auto&) {}, "找个好地方，起个火烤肉去罗", "", 51},
      {"beggar bowl", 40420, [](auto&) {}, "非丐帮", "", 0},
      {"pumpkin, farmer 4", 44232, [](auto& t) { t.role_->lifeSkills[8].lifeLevel = 4; }, "农夫技能等级必须5级以上", "", 0},
      {"manual of another sect", 58184, [](auto&) {}, "此抄本非所属门派的物品", "", 0},
      {"festival item", 58110, [](auto&) {}, "", "98 03 04", 0},
      {"combat skill outside a fight", 58603, [](auto&) {}, "非战斗中,无法使用", "", 0},
      {"action tool", 45204, [](auto&) {}, "", "", 63},
      {"nothing item", 48024, [](auto&) {}, "", "", 0},
      {"58641 not a merchant", 58641, [](auto&) {}, "此角色无法使用...", "", 0},
      {"58641 in use", 58641, [](auto& t) { t.world_.bodyKind = 12; t.role_->MerchantItemActive = 1; }, "已经在使用中...", "", 0},
      {"58593 in use", 58593, [](auto& t) { t.world_.bodyKind = 12; t.role_->MerchantItemActive = 1; }, "已经在使用中...", "", 0},
      {"recipe tool without its life skill", 45402, [](auto&) {}, "技能等级不足..", "", 0},
      {"seed without its tier", 59601, [](auto&) {}, "此进阶技能等级不足 无法种植", "", 0},
      {"worker token", 45233, [](auto& t) { t.role_->vehicleCode = 501; }, "", "", 6},
      {"exploring tool on a ferry", 45201, [](auto& t) { t.role_->vehicleCode = 501; }, "在渡轮上无法探勘", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Hold(c.code);
    c.setup(*this);
    ExecuteShortcutSlot(0);
    EXPECT_EQ(world_.notices.empty() ? "" : world_.notices.back(), c.notice);
    if (c.sent.empty()) {
      EXPECT_TRUE(hooks_.sent.empty()) << ShortcutHex(hooks_.sent.back());
    } else {
      ASSERT_FALSE(hooks_.sent.empty());
      EXPECT_EQ(ShortcutHex(hooks_.sent.back()), c.sent);
    }
    EXPECT_EQ(qe_Cursor->Kind, c.cursor);
  }
}

TEST_F(ShortcutRun, ConsumablesByKind) {
  Records({{28165, 18}, {28252, 18}});
  struct Case {
    uint16_t code;
    int study;
    std::string notice, sent;
  } cases[] = {
      {28165, 999, "学点不够 至少要1000点", ""},
      {28165, 1000, "你现在是快速消点状态 快去消点吧!", "0B"},
      {28252, 5000, "此物品只能在战斗中使用...", ""},
  };
  for (const Case& c : cases) {
    Fresh();
    Hold(c.code);
    role_->studyPoints = static_cast<uint16_t>(c.study);
    ExecuteShortcutSlot(0);
    EXPECT_EQ(world_.notices.empty() ? "" : world_.notices.back(), c.notice);
    EXPECT_EQ(hooks_.sent.empty() ? "" : ShortcutHex(hooks_.sent.back()).substr(0, 2), c.sent);
    if (!c.sent.empty()) {
      EXPECT_EQ(qe_ShortcutEffects.fastClear.amount, 250);
    }
  }
}

TEST_F(ShortcutRun, FireworksAndFestivalItemsFlashTheScreen) {
  Records({{58424, 30}, {58258, 18}});
  Tqe_MapCtrl map;
  Tqe_MapCtrl* savedMap = qe_MapCtrl;
  qe_MapCtrl = &map;
  map.ShowStyle = 2;  // the flash keeps the show's style
  std::vector<int> flashes;
  std::vector<std::string> fireworks;
  const auto savedFirework = Tqe_CommandForm::MapFireworkHook;
  Tqe_CommandForm::MapFireworkHook = [&](int, int, int kind, int pattern) {
    fireworks.push_back(std::to_string(kind) + "/" + std::to_string(pattern));
  };
  for (uint16_t code : {58424, 58258, 40917, 58422}) {
    Fresh();
    map.ShowOn = false;
    map.ShowCounter = 0;
    Hold(code);
    ExecuteShortcutSlot(0);
    if (map.ShowOn) flashes.push_back(map.ShowCounter);
    EXPECT_EQ(map.ShowStyle, 2);
  }
  EXPECT_EQ(flashes, (std::vector<int>{70, 70, 70, 70}));
  EXPECT_EQ(fireworks, (std::vector<std::string>{"2/2", "2/2"}));
  qe_MapCtrl = savedMap;
  Tqe_CommandForm::MapFireworkHook = savedFirework;
}

TEST_F(ShortcutRun, ItemWindowsOfTheBar) {
  SetCommandWorld(nullptr);  // the default world opens the real windows
  Vor_Form = new TVor_Form();
  // The teleport book: its two-line choice, whose second line uses the spell.
  Hold(58118);
  ExecuteShortcutSlot(0);
  ASSERT_EQ(Vor_Form->Lines, (std::vector<std::string>{"1.记忆此地", "2.使用乾坤诀"}));
  EXPECT_EQ(ItemUsePending().TravelItemCode, 58118);
  Vor_Form->OnChoose(2);
  ASSERT_FALSE(hooks_.sent.empty());
  EXPECT_EQ(ShortcutHex(hooks_.sent.back()).substr(0, 5), "99 20");
  Vor_Form->Close();
  // A place that may not be left opens nothing.
  const auto savedTeleport = ItemUseHooks().canTeleportHere;
  ItemUseHooks().canTeleportHere = [] { return false; };
  Vor_Form->Reset();
  Fresh();
  Hold(58118);
  ExecuteShortcutSlot(0);
  EXPECT_TRUE(Vor_Form->Lines.empty());
  ItemUseHooks().canTeleportHere = savedTeleport;
  // The ancient weapon's attributes need an ancient weapon; windows of other features go to the hook.
  Fresh();
  Hold(44097);
  ExecuteShortcutSlot(0);
  EXPECT_FALSE(Vor_Form->IsOpen) << "no ancient weapon, no list";
  // With one in hand the list shows the two attribute lines of the record with its code and serial word.
  Fresh();
  role_->EquipSlot(6) = {18120, 9, 100, 0};
  // The weapon attribute records: 1 another weapon of that serial, 2 another serial, 3 this one.
  Tqe_MartialRecords records;
  Tqe_MartialRecords* const keptRecords = qe_MartialRecords;
  qe_MartialRecords = &records;
  for (int entry = 1; entry <= 3; ++entry) {
    WeaponAttributeRecord& r = records.WeaponAttributes[static_cast<size_t>(entry)];
    r.ItemCode = entry == 1 ? 18121 : 18120;
    r.Amount = entry == 2 ? 8 : 9;
    r.Kind1 = static_cast<uint8_t>(entry);
    r.Value1 = 1;
    r.Kind2 = static_cast<uint8_t>(entry);
    r.Value2 = 2;
  }
  Hold(44097);
  ExecuteShortcutSlot(0);
  EXPECT_TRUE(Vor_Form->IsOpen);
  EXPECT_EQ(Vor_Form->Title, "上古武器属性");
  EXPECT_EQ(Vor_Form->Lines, (std::vector<std::string>{"属性:召 +1", "属性:召 +2"}));
  Vor_Form->Close();
  qe_MartialRecords = keptRecords;
  role_->EquipSlot(6) = {};
  std::vector<std::string> calls;
  const auto savedOpen = ItemUseHooks().openWindow;
  ItemUseHooks().openWindow = [&](const std::string& call, const std::vector<int>&) { calls.push_back(call); };
  for (uint16_t code : {58006, 58012}) {
    Fresh();
    Hold(code);
    ExecuteShortcutSlot(0);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"TVor_Bonus.Open", "Tmef_CutBBInfoForm.Open"}));
  ItemUseHooks().openWindow = savedOpen;
  delete Vor_Form;
  Vor_Form = nullptr;
  SetCommandWorld(&world_);
}

TEST_F(ShortcutRun, PillFillsItsEffectSlotAndTakesTheSlotOff) {
  Hold(58514);
  ExecuteShortcutSlot(0);
  EXPECT_EQ(qe_ShortcutEffects.slots[1].code, 58514);
  EXPECT_EQ(role_->shortcutSlots[0].itemCode, 0);
}

TEST_F(ShortcutRun, WeddingCardOncePerFiveSeconds) {
  Hold(40386);
  ExecuteShortcutSlot(0);
  CurrentTimeMs += 4000;
  ExecuteShortcutSlot(0);
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(ShortcutHex(hooks_.sent[0]), "8A 10 C2 9D 01 00 C8");
  CurrentTimeMs += 1000;
  ExecuteShortcutSlot(0);
  EXPECT_EQ(hooks_.sent.size(), 2u);
}

TEST_F(ShortcutRun, StoredBagIndexIsUsedOnlyForItsOwnCode) {
  Hold(45003);
  role_->bag[2][1] = role_->bag[2][0];
  role_->bag[2][1].itemCode = 1234;
  role_->bag[2][1].state = 20;
  role_->listLength[2] = 2;
  role_->shortcutSlots[0].linked = 1;
  role_->shortcutSlots[0].bagIndex = 1;  // holds another item: the found entry 0 is used
  ExecuteShortcutSlot(0);
  EXPECT_EQ(role_->bag[2][0].state, 4);
  EXPECT_EQ(role_->bag[2][1].state, 20);
  Fresh();
  Hold(45003);
  role_->shortcutSlots[0].linked = 1;
  role_->shortcutSlots[0].bagIndex = 600;  // outside the list
  ExecuteShortcutSlot(0);
  EXPECT_EQ(role_->bag[2][0].state, 4);
}

}  // namespace

namespace {

TEST_F(ShortcutRun, ConsumablesInAFight) {
  testkit::FakeInputHooks input;
  Records({{28252, 18}, {28203, 18}});
  struct Case {
    uint16_t code;
    int fightKind, map;
    bool gaugeFull;
    std::string notice;
    size_t uses;
  } cases[] = {
      {28252, 10, 1001, true, "门派比武,无法食用此丹药", 0},
      {28252, 18, 1001, true, "武林大会,无法食用此丹药", 0},
      {28252, 13, 1001, true, "名门之战,无法食用此丹药", 0},
      {28252, 1, 1001, false, "", 0},
      {28252, 1, 1001, true, "", 1},
      {28252, 1, 1750, true, "", 1},
      {28203, 1, 1001, true, "此场景不能使用「练功丹」", 0},
      {28203, 1, 13000, true, "", 1},
  };
  for (const Case& c : cases) {
    Fresh();
    testkit::FakeKFFight fight;
    world_.fight = true;
    world_.ownMap = c.map;
    input.fight = true;
    input.fightKind = c.fightKind;
    fight.Kind = static_cast<uint8_t>(c.fightKind);
    if (c.gaugeFull) fight.Own()->ActionGauge = TKFCombatant::kGaugeFull;
    role_->qi = 20000;
    Hold(c.code);
    ExecuteShortcutSlot(0);
    EXPECT_EQ(world_.notices.empty() ? "" : world_.notices.back(), c.notice) << c.code << " " << c.fightKind;
    EXPECT_EQ(fight.ItemUses.size(), c.uses) << c.code << " " << c.fightKind << " " << c.map;
  }
  EXPECT_EQ(qe_ShortcutEffects.fightPracticePill, 1);
  EXPECT_EQ(role_->FightPracticePill, 1) << "the character's in-fight mark";
  // A summons is used in an ordinary fight's command input, never in a tournament.
  ItemTable[2].Code = 64001;
  ItemTable[2].Kind = 38;
  BuildItemCodeIndex();
  for (int kind : {1, 6}) {
    Fresh();
    testkit::FakeKFFight fight;
    fight.Own()->ActionGauge = TKFCombatant::kGaugeFull;
    world_.fight = input.fight = true;
    input.fightKind = kind;
    Hold(64001);
    ExecuteShortcutSlot(0);
    EXPECT_EQ(hooks_.sent.empty(), kind == 6) << kind;
    EXPECT_EQ(role_->shortcutSlots[0].itemCode == 0, kind == 1) << kind;
  }
}

TEST_F(ShortcutRun, LeatherToolsNeedTheHuntingSkill) {
  // The tools of the life skills need their entry of the life-skill table: 45411 and 45431 (leather) the
  // hunter's entry 4, as the bag's item use asks; the fisher's entry 9 does not do.
  struct Case {
    uint16_t code;
    int entry;  // the one life skill with a level, -1 none
    std::string notice;
  } cases[] = {{45411, 4, ""}, {45431, 4, ""}, {45411, 9, "技能等级不足.."}, {45431, 9, "技能等级不足.."},
               {45411, -1, "技能等级不足.."}, {45409, 4, ""}, {45406, 9, ""}, {45406, 4, "技能等级不足.."}};
  for (const Case& c : cases) {
    Fresh();
    Hold(c.code);
    if (c.entry >= 0) role_->lifeSkills[static_cast<size_t>(c.entry)].lifeLevel = 3;
    ExecuteShortcutSlot(0);
    EXPECT_EQ(world_.notices.empty() ? "" : world_.notices.back(), c.notice) << c.code << " " << c.entry;
  }
}

TEST_F(ShortcutRun, ACraftingToolPutToUseLocksTheChoosersUntilTheServersWord) {
  qe_ToolUseLocked = 0;
  Hold(45230);
  ExecuteShortcutSlot(0);
  EXPECT_FALSE(hooks_.sent.empty());
  EXPECT_EQ(qe_ToolUseLocked, 1);
  qe_ToolUseLocked = 0;
}

TEST_F(ShortcutRun, MerchantToolIsUsedOnce) {
  world_.bodyKind = 140;
  Hold(58641);
  ExecuteShortcutSlot(0);
  EXPECT_EQ(role_->MerchantItemActive, 1);
  EXPECT_FALSE(hooks_.sent.empty());
  hooks_.sent.clear();
  Hold(58641);
  ExecuteShortcutSlot(0);
  EXPECT_EQ(world_.notices.back(), "已经在使用中...");
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(ShortcutRun, SectArtManualsAndTheForbiddenManual) {
  Records({{33782, 0}});
  ItemTable[1].KindParam = 3120;  // the taught art; the required art is another one
  ItemTable[1].NeedArt = 3101;
  BuildItemCodeIndex();
  auto& hooks = ShortcutHooks();
  const auto study = hooks.sectArtStudy;
  std::vector<uint16_t> studied;
  hooks.sectArtStudy = [&](uint16_t art) {
    studied.push_back(art);
    return true;
  };
  struct Case {
    int level;  // of art 3120, -1 unknown
    std::string notice;
    bool used;
  } cases[] = {{-1, "等级不足", false}, {0, "等级不足", false}, {1, "", true}, {199, "", true}, {200, "等级超过200级", false}};
  for (const Case& c : cases) {
    Fresh();
    form_->RememberedCode = 0;
    Hold(33782);
    if (c.level >= 0) {
      role_->skills[0].skillId = 3120;
      role_->skills[0].level = static_cast<uint16_t>(c.level);
    }
    ExecuteShortcutSlot(0);
    EXPECT_EQ(world_.notices.empty() ? "" : world_.notices.back(), c.notice) << c.level;
    EXPECT_EQ(!hooks_.sent.empty(), c.used) << c.level;
    EXPECT_EQ(form_->RememberedCode, c.used ? 33782 : 0) << c.level;
  }
  EXPECT_EQ(studied, (std::vector<uint16_t>{3120, 3120}));
  // The bag window's study check refuses a player outside the lifetime NPC sects: the manual stays.
  hooks.sectArtStudy = study;
  role_->LifetimeSectMember = 0;
  Fresh();
  Hold(33782);
  role_->skills[0].skillId = 3120;
  role_->skills[0].level = 5;
  ExecuteShortcutSlot(0);
  EXPECT_TRUE(hooks_.sent.empty());
  // The forbidden manual asks its own checks first.
  Fresh();
  Hold(58005);
  ExecuteShortcutSlot(0);
  EXPECT_EQ(world_.notices.empty() ? "" : world_.notices.back(), "胆识不足");
}

}  // namespace
