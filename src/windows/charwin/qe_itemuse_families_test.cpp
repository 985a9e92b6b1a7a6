#include <gtest/gtest.h>

#include <functional>

#include "windows/charwin/qe_itemform.h"
#include "ui/qe_editor.h"
#include "testsupport/itemuse_fixture.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

using itemtest::FamilyTest;

TEST_F(FamilyTest, FamilyRowsAreDisjointPerStageAndApartFromTheDispatcherRows) {
  for (const TItemUseFamilyRow& r : AllItemUseFamilyRows()) {
    ASSERT_EQ(FindItemUseFamilyRule(r.Stage, r.First), FindItemUseFamilyRule(r.Stage, r.Last)) << r.First;
    EXPECT_EQ(FindItemUseFamilyRule(r.Stage, r.First)->Fn, r.Fn) << r.First;
    for (uint32_t c = r.First; c <= r.Last; ++c) EXPECT_EQ(FindItemUseRule(r.Stage, static_cast<uint16_t>(c)), nullptr) << c;
  }
}

// One table of (item, role and map state) -> notices, requests, window calls.
TEST_F(FamilyTest, RulesOfTheItemFamilies) {
  Item(4, 33553, "剑谱").KindParam = 3001;
  Item(5, 57010, "秘本").KindParam = 3001;
  Item(6, 40785, "盟主令牌");
  const auto art = [this](uint16_t level) {
    role_->skills[0] = {0, level, 0, 3001};
  };
  const auto practiceReady = [this] {
    role_->studyPoints = 60000;
    role_->readingProgress = 100;
    role_->combatExperience = 20000000;
  };
  struct Case {
    const char* what;
    uint16_t code;
    uint8_t variant;
    std::function<void()> setup;
    std::vector<std::string> notices;
    std::string sent;
    std::vector<std::string> calls;
  } cases[] = {
      {"manual at level 200", 33553, 0, [&] { art(200); }, {"剑法等级超过200级"}, "", {}},
      {"manual not learned", 33553, 0, [] {}, {"剑法等级不足"}, "", {}},
      {"daily manual at 21:00", 57010, 0, [&] { art(50), practiceReady(), clock_.local.hour = 21; }, {"活动期间无法使用"}, "", {}},
      {"daily manual at 22:00:00", 57010, 0, [&] { art(50), practiceReady(), clock_.local.hour = 22; }, {"活动期间无法使用"}, "", {}},
      {"list 11 with variant and index", 63036, 7, [] {}, {}, "", {"choice 0 11 7@12"}},
      {"server list 37 + n", 28301, 0, [] {}, {}, "", {"choice 0 39 28301"}},
      {"list 17 in a team", 63534, 0, [this] { SetTeam(true); }, {"组队状态下不可使用此物品"}, "", {}},
      {"firecracker riding", 58109, 0, [] { qe_Mans->MyRole->Riding = 1; }, {"骑马不能放鞭炮"}, "", {}},
      {"snowball in a carriage", 58107, 0, [this] { role_->vehicleCode = 5; }, {"坐马车不能进行雪球pk"}, "", {}},
      {"beggar item in the wild", 40420, 0, [this] { role_->SetSectId(26), role_->MapId = 3000; }, {}, "94 04", {}},
      {"beggar item in town", 40420, 0, [this] { role_->SetSectId(26), role_->MapId = 3001; }, {"必须在野外才能使用"}, "", {}},
      {"beggar item, other sect", 40420, 0, [this] { role_->MapId = 3000; }, {"非丐帮"}, "", {}},
      {"festival item", 40917, 0, [] {}, {"祝端午节愉快..."}, "98 03 03 | ", {}},
      {"own request of 31161", 31161, 3, [] {}, {}, "98 96 0A 00 03 | ", {}},
      {"fame at the cap", 28283, 0, [this] { role_->fame = 100000000; }, {"名声已达100000000!"}, "", {}},
      {"team item in a team", 63067, 0, [this] { SetTeam(true); }, {"组队状况下,不能使用此指令"}, "", {}},
      {"key without its box", 37158, 0, [] {}, {"需有「经典秘宝」才能开启"}, "", {}},
      {"graduation of a player sect", 33719, 0, [this] { role_->SetSectId(101); }, {"您是玩家门派,不可使用此物品"}, "", {}},
      {"lifetime token of an NPC sect", 63589, 0, [this] { role_->SetSectId(5); }, {"您是NPC终身门派,不可使用此物品"}, "", {}},
      {"merchant item, no merchant", 58593, 0, [] {}, {"非商人不能用..."}, "", {}},
      {"horse item on foot", 40825, 0, [] {}, {"无马匹跟随"}, "", {}},
      {"ship item, not captain", 48009, 0, [] {}, {"在船上是船长才能使用"}, "", {}},
      {"ship repair, on another's ship", 58212, 0, [this] { role_->boatValue = role_->ownId + 1; }, {"你不是船长，无法使用"}, "", {}},
      {"ship repair, not aboard", 58212, 0, [] { ItemUseHooks().captainAtSea = [] { return true; }; }, {"你不是船长，无法使用"}, "", {}},
      {"ship repair of the ghost ship", 58212, 0,
       [this] {
         role_->boatValue = role_->ownId;
         ItemUseHooks().shipKind = [] { return 7; };
       },
       {"幽灵船不能修复"}, "", {}},
      {"study points too few", 63523, 0, [this] { role_->studyPoints = 24999; }, {"学点为25000以上才能记忆"}, "", {}},
      {"aura to take of 1", 48027, 0, [this] { role_->studyPoints = 1; }, {"学点为零才能使用"}, "", {}},
      {"tool off its map", 45401, 0, [this] { role_->MapId = 9122; }, {}, "", {}},
      {"tool flag missing", 45418, 0, [] {}, {"技能等级不足.."}, "", {}},
      {"fishing flag missing", 45405, 0, [] {}, {"捕鱼技能等级不足"}, "", {}},
      {"explore on a ferry", 45265, 0, [this] { role_->vehicleCode = 1; }, {"在渡轮上无法探勘"}, "", {}},
      {"explore", 45265, 0, [] {}, {}, "", {"Tmef_HighLevelSkill.OpenExplore 10 0"}},
      {"chooser 1 of 45006", 45020, 0, [] {}, {}, "5F DC AF", {"TDorn_ComChooseForm1.FillKinds 45006"}},
      {"seed without the tier", 59605, 0, [] {}, {"此进阶技能等级不足 无法种植"}, "", {}},
      {"ancient weapon missing", 44097, 0, [this] { role_->EquipSlot(6).itemCode = 18125; }, {"尚未装备上古武器"}, "", {}},
      {"guardians full", 37162, 0, [this] { stage_->GuardianGods[1].Kind = stage_->GuardianGods[2].Kind = 2; },
       {"守护神数量已达上限"}, "", {}},
      {"guardian offered", 37187, 0,
       [this] {
         stage_->GuardianGods[2].Kind = 2;
         stage_->GuardianGods[2].LodgingDate = 45000.0;
       },
       {"守护神寄祀中..."}, "", {}},
      {"bonus window", 58116, 0, [] {}, {}, "", {"TVor_Bonus.Open 6"}},
      {"little ghost, poison 19", 45030, 0, [this] { role_->arts[8].level = 19; }, {"基毒等级未达二十级，不能饲养小鬼"}, "", {}},
      {"poison window, poison 5", 45016, 0, [this] { role_->arts[8].level = 5; }, {"基本毒术需达20级以上"}, "", {}},
      {"feeding without the event value", 40790, 0, [] {}, {}, "", {}},
      {"face change with the token", 40759, 0, [this] { Put(3, 1, 40785); }, {"请先卸下盟主令牌"}, "", {}},
  };
  for (const Case& c : cases) {
    ResetRole(*role_);
    Clear();
    fight_ = false;
    SetTeam(false);
    qe_Mans->MyRole->Riding = 0;
    ItemUseHooks().captainAtSea = nullptr;
    ItemUseHooks().shipKind = nullptr;
    stage_->GuardianGods = {};
    clock_.local = {2026, 1, 1, 12, 0, 0, 0, 4};
    role_->MapId = 100;
    for (int i = 0; i < 12; ++i) Put(3, i, 1);  // fillers, so the entry sits at index 12
    Put(3, 12, c.code, 0, c.variant);
    c.setup();
    DispatchItemUse(3, 12);
    EXPECT_EQ(Notices(), c.notices) << c.what;
    if (c.sent.empty()) {
      EXPECT_TRUE(hooks_.sent.empty()) << c.what << ": " << Sent();
    }
    else EXPECT_EQ(Sent().substr(0, c.sent.size()), c.sent) << c.what;
    EXPECT_EQ(calls_, c.calls) << c.what;
  }
}

TEST_F(FamilyTest, UsesThatGoThrough) {
  Item(5, 57010, "秘本").KindParam = 3001;
  role_->skills[0] = {0, 50, 0, 3001};
  role_->studyPoints = 60000;
  role_->readingProgress = 100;
  role_->combatExperience = 20000000;
  clock_.local = {2026, 1, 1, 22, 0, 1, 0, 4};
  Put(3, 0, 57010);
  DispatchItemUse(3, 0);
  EXPECT_EQ(hooks_.sent.size(), 1u) << "the daily manual at 22:00:01";
  EXPECT_TRUE(Notices().empty());

  Clear();
  Item(6, 31161, "寻宝图");
  Put(3, 1, 31161, 0, 3);
  DispatchItemUse(3, 1);
  EXPECT_EQ(role_->Entry(3, 1).Code(), 0) << "the own-request item leaves the bag at once";

  Clear();
  CurrentTimeMs = 100000;
  Put(3, 2, 40386);
  DispatchItemUse(3, 2);
  CurrentTimeMs += 4999;
  DispatchItemUse(3, 2);
  EXPECT_EQ(hooks_.sent.size(), 1u) << "twice within 5 s";
  CurrentTimeMs += 1;
  DispatchItemUse(3, 2);
  EXPECT_EQ(hooks_.sent.size(), 2u);

  Clear();
  role_->fame = 99999999;
  Put(3, 3, 28283);
  DispatchItemUse(3, 3);
  EXPECT_EQ(hooks_.sent.size(), 1u) << "fame below the cap";

  Clear();
  role_->MapId = 9123;
  Put(3, 4, 45401);
  DispatchItemUse(3, 4);
  EXPECT_EQ(role_->Entry(3, 4).State(), 4) << "the tool waits for its target";

  Clear();
  role_->killingAura = 500000;
  Put(3, 5, 58399);
  DispatchItemUse(3, 5);
  EXPECT_TRUE(ask_.Waiting());
  ask_.Cancel();
  Put(3, 6, 58400);
  DispatchItemUse(3, 6);
  EXPECT_TRUE(ask_.Waiting()) << "an aura of exactly 500,000 allows both";
  ask_.Cancel();
  EXPECT_TRUE(hooks_.sent.empty());
}

// A role that meets every rule of the high-level manual check.
void ReadyForHighManual(Tqe_Role& r) {
  r.skills[0] = {0, 150, 0, 3001};
  r.combatExperience = 10000000;
  r.studyPoints = 65200;
  r.energyMax = r.energy = 888;
  r.qiMax = 8888;
  r.spiritMax = r.spirit = 888;
  for (int slot : {5, 7, 12, 13}) r.arts[static_cast<size_t>(slot)].level = 100;
  r.sectSkill = 100;
}

// The manuals, study items and limits added to the families: (item, role state) -> notices, bytes, calls.
TEST_F(FamilyTest, StudyItemsAndLimits) {
  Item(4, 33550, "高级秘笈").KindParam = 3001;
  Item(5, 33618, "门派秘笈").KindParam = 3001;
  Item(6, 54050, "Q宝卡", 44);
  Item(7, 28389, "洗髓丹");
  struct Case {
    const char* what;
    uint16_t code;
    std::function<void()> setup;
    std::vector<std::string> notices;
    std::string sent;
    std::vector<std::string> calls;
  } cases[] = {
      {"high manual, qi maximum short", 33550, [this] { ReadyForHighManual(*role_), role_->qiMax = 8887; }, {"气最大值不够喔"}, "", {}},
      {"high manual, spirit not full", 33550, [this] { ReadyForHighManual(*role_), role_->spirit = 887; }, {"神需要全满"}, "", {}},
      {"high manual, parrying short", 33550, [this] { ReadyForHighManual(*role_), role_->arts[13].level = 99; }, {"拆招卸力等级不足"}, "", {}},
      {"high manual, art above 200", 33550, [this] { ReadyForHighManual(*role_), role_->skills[0].level = 201; }, {"剑法等级不足"}, "", {}},
      {"high manual studied", 33550, [this] { ReadyForHighManual(*role_); }, {}, "0B 0E 83 00 00 00 01", {}},
      {"sect manual, not a lifetime member", 33618, [this] { ReadyForHighManual(*role_); }, {"你不是NPC门派终身制人员"}, "", {}},
      {"sect manual, art below 100", 33618, [this] { ReadyForHighManual(*role_), role_->LifetimeSectMember = 1, role_->skills[0].level = 99; },
       {"剑法等级不足"}, "", {}},
      {"sect manual studied", 33618, [this] { ReadyForHighManual(*role_), role_->LifetimeSectMember = 1; }, {}, "0B 52 83", {}},
      {"transcript of the own sect", 58184, [this] { role_->SetSectId(10); }, {}, "A3 01 | ", {}},
      {"transcript of another sect", 58184, [this] { role_->SetSectId(11); }, {"此抄本非所属门派的物品"}, "", {}},
      {"distribution", 28348, [] {}, {}, "", {"Tsov_DrillWugon.Open 10"}},
      {"forbidden manual, courage", 58005, [this] { role_->attribute31 = 29; }, {"胆识不足"}, "", {}},
      {"forbidden manual, online time", 58005,
       [this] {
         role_->attribute31 = 30, role_->attribute32 = 40, role_->attribute35 = 50, role_->attribute68 = 46000;
         role_->arts[5].level = 100;
         stage_->OnlineTimeUnits = 192000;
       },
       {"上线时数不足"}, "", {}},
      {"forbidden manual, castrated", 58005,
       [this] {
         role_->attribute31 = 30, role_->attribute32 = 40, role_->attribute35 = 50, role_->attribute68 = 46000;
         role_->arts[5].level = 100;
         stage_->OnlineTimeUnits = 192001;
         role_->Castrated = 1;
       },
       {}, "0B 95 E2", {}},
      {"basic reset with a basic skill", 28389, [this] { role_->arts[3].level = 1; }, {"已拥有基本武功，无法使用此物品"}, "", {}},
      {"basic reset with raised attributes", 28389, [this] { role_->strength = 146; }, {"初始属性错误，不能使用"}, "", {}},
      {"combat scroll outside a fight", 58610, [] {}, {"非战斗中,无法使用"}, "", {}},
      {"offline self-study", 37368, [] {}, {}, "", {"TBix_LogoutStudy.FillArts"}},
      {"conversion, plain figure", 48035, [] {}, {"使用条件不符"}, "", {}},
      {"world experience at the cap", 28284, [this] { role_->attribute68 = 100000000; }, {"江湖历练已达100000000!"}, "", {}},
      {"world experience below the cap", 28284, [this] { role_->attribute68 = 99999999; }, {}, "0B 7C 6E", {}},
      {"art slot item with 50 slots", 28263, [this] { control_.ArtSlotLimit = 50; }, {}, "", {}},
      {"Q-page card", 54050, [] {}, {"Q宝专用物品，请在Q宝页面使用"}, "", {}},
  };
  for (const Case& c : cases) {
    ResetRole(*role_);
    Clear();
    fight_ = false;
    role_->MapId = 100;
    control_.ArtSlotLimit = 16;
    stage_->OnlineTimeUnits = 0;
    Put(3, 0, c.code);
    c.setup();
    DispatchItemUse(3, 0);
    EXPECT_EQ(Notices(), c.notices) << c.what;
    if (c.sent.empty()) {
      EXPECT_TRUE(hooks_.sent.empty()) << c.what << ": " << Sent();
    } else {
      EXPECT_EQ(Sent().substr(0, c.sent.size()), c.sent) << c.what;
    }
    EXPECT_EQ(calls_, c.calls) << c.what;
  }
}

TEST_F(FamilyTest, HighManualStudySpendsEnergyAndSpirit) {
  Item(4, 33550, "高级秘笈").KindParam = 3001;
  ReadyForHighManual(*role_);
  Put(3, 0, 33550);
  DispatchItemUse(3, 0);
  EXPECT_EQ(role_->energy, 0);
  EXPECT_EQ(role_->spirit, 0);
  EXPECT_EQ(ItemUsePending().UseItemCode, 33550);
}

TEST_F(FamilyTest, VioletOilStandsInForStudyPointsAndUsesTheBookItWasAskedAbout) {
  Item(4, 33550, "高级秘笈").KindParam = 3001;
  Item(5, 28408, "紫罗兰精油");
  const auto ask = [this] {
    ResetRole(*role_);
    Clear();
    ReadyForHighManual(*role_);
    role_->studyPoints = 100;  // the oil stands in for the study points
    Put(3, 0, 28408);
    Put(3, 1, 33550, 5, 2);
    DispatchItemUse(3, 1);
    EXPECT_TRUE(ask_.Waiting());
    EXPECT_EQ(ask_.Prompt, "你身上有紫罗兰精油要使用它吗?");
  };
  ask();
  ask_.Confirm();
  EXPECT_TRUE(Notices().empty());
  ASSERT_EQ(hooks_.sent.size(), 1u);
  // The use request ends with the oil as its target.
  EXPECT_EQ(Sent().substr(Sent().size() - 14), "F8 6E 00 00 | ");
  EXPECT_EQ(Sent().substr(0, 17), "0B 0E 83 05 00 02");

  ask();
  ask_.Cancel();
  EXPECT_EQ(Notices(), std::vector<std::string>{"学点不足"}) << "without the oil the study points count";
  EXPECT_TRUE(hooks_.sent.empty());

  ask();
  Put(3, 1, 33551);  // the book changed while the question was open
  ask_.Confirm();
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(FamilyTest, SpecialItemListShowsTheSpecialWeaponsOfList1WithTheirTooltipRows) {
  Item(4, 37300, "特殊物品兑换卷");
  Item(5, 11186, "特殊刀");
  Item(6, 11001, "普通刀");
  Put(1, 0, 11001, 3, 4);
  Put(1, 1, 11186, 7, 9);
  Put(3, 0, 37300);
  list_.ItemRows[TVor_Form::kTooltipRowBase + 1] = {5, 5, 5};
  DispatchItemUse(3, 0);
  ASSERT_TRUE(list_.IsOpen);
  EXPECT_EQ(list_.Title, "特殊物品兑换卷");
  EXPECT_EQ(list_.Lines, std::vector<std::string>{"特殊刀"});
  const ListItemRow* r = list_.TooltipRow(0);
  ASSERT_NE(r, nullptr);
  const ListItemRow row = *r;  // packed: compared by value
  EXPECT_EQ(int{row.ItemCode}, 11186);
  EXPECT_EQ(int{row.Value}, 7);
  EXPECT_EQ(int{row.Quality}, 9);
  const ListItemRow old = *list_.TooltipRow(1);
  EXPECT_EQ(int{old.ItemCode}, 0) << "old tooltip rows are cleared";
  list_.OnChoose(1);
  EXPECT_EQ(Sent(), "9F 36 B2 2B 07 00 09 | ");
  Clear();
  list_.ItemRows[TVor_Form::kTooltipRowBase].Value = 1000;
  list_.OnChoose(1);
  list_.OnChoose(2);
  EXPECT_TRUE(hooks_.sent.empty()) << "value word 1000 and an empty row send nothing";
  list_.Close();
  fight_ = true;
  DispatchItemUse(3, 0);
  EXPECT_FALSE(list_.IsOpen) << "nothing in a fight";
}

TEST_F(FamilyTest, ExchangeItemsListTheirGoodsAndSendTheChosenRow) {
  ItemRecord& r = Item(4, 40100, "兑换券");
  r.UseAction = 1;
  r.EffectId = 4;
  r.ContentCodes[0] = 40101;
  r.ContentCounts[0] = 3;
  Item(5, 40101, "金创药");
  ASSERT_TRUE(itemuse::UseKindWindowRule({3, 0, 40100, 0, 0}, r));
  ASSERT_TRUE(list_.IsOpen);
  EXPECT_EQ(list_.Lines, std::vector<std::string>{"金创药x3"});
  list_.OnChoose(1);
  EXPECT_EQ(Sent(), "A2 33 A4 9C 01 | ");
  Clear();
  ItemRecord plain = r;
  plain.EffectId = 9;
  EXPECT_FALSE(itemuse::UseKindWindowRule({3, 0, 40100, 0, 0}, plain));
  ItemRecord card = Item(6, 54107, "卡片", 44);
  EXPECT_FALSE(itemuse::CardKindRule({3, 0, 54107, 0, 0}, card));
  EXPECT_EQ(calls_, std::vector<std::string>{"TCard_System.Show"});

  // Through the dispatcher: the exchange item opens its list instead of being used, the card shows its
  // window.
  Clear();
  list_.IsOpen = false;
  calls_.clear();
  Put(3, 0, 40100);
  DispatchItemUse(3, 0);
  EXPECT_TRUE(list_.IsOpen);
  EXPECT_TRUE(hooks_.sent.empty());
  Item(6, 54107, "卡片", 44);
  Put(3, 1, 54107);
  DispatchItemUse(3, 1);
  EXPECT_EQ(calls_, std::vector<std::string>{"TCard_System.Show"});
}

TEST_F(FamilyTest, FeedingPromptCountsAtMost250Entries) {
  Item(4, 40790, "饲料");
  control_.EventValueB = 1;
  for (int i = 0; i < 260; ++i) Put(3, i, 40790, 0, 1);
  DispatchItemUse(3, 0);
  ASSERT_GE(input_.Prompt.size(), 7u);
  EXPECT_EQ(input_.Prompt.substr(input_.Prompt.size() - 7), " 1..250");
  EXPECT_EQ(input_.Prompt.rfind("请输入『饲料』的喂养数量", 0), 0u);
  input_.NumberHandler(true, 3);
  EXPECT_EQ(Sent().rfind("9B 40 56 9F 03 00 |", 0), 0u) << Sent();
  Clear();
  input_.NumberHandler(true, 251);  // more than the bag holds: refused
  EXPECT_TRUE(hooks_.sent.empty());
  EXPECT_EQ(Last(), "请输入正确数字");
}

TEST_F(FamilyTest, RestoreDollAnswerUsesTheDollItAskedAbout) {
  Item(4, 37114, "还原娃娃");
  stage_->WeaponAttributes[1].ItemCode = 18125;
  stage_->WeaponAttributes[1].Amount = 9;
  role_->EquipSlot(6).itemCode = 18125;
  role_->EquipSlot(6).amount = 9;
  Put(3, 4, 37114);
  DispatchItemUse(3, 4);
  ASSERT_TRUE(ask_.IntHandler);
  auto answer = ask_.IntHandler;
  answer(true, 4);
  EXPECT_FALSE(hooks_.sent.empty());
  Clear();
  Put(3, 4, 40790);  // the place holds another item now
  answer(true, 4);
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(FamilyTest, CursorItemsAnswerThroughTheCommandWindow) {
  // The chase item: the typed name goes to the command window's chase request with the item it holds.
  Item(4, 48036, "追杀令");
  Put(3, 0, 48036, 5, 2);
  DispatchItemUse(3, 0);
  EXPECT_EQ(command_.HuntCode, 48036);
  EXPECT_EQ(command_.HuntAmount, 5);
  EXPECT_EQ(command_.HuntDurability, 2);
  ASSERT_TRUE(input_.TextHandler);
  input_.TextHandler(true, "Rival");
  EXPECT_EQ(Last(), "Rival不在线上...");
  // The wish: the editor takes at most 32 bytes while asking; the answer puts it back to 16.
  Item(5, 58108, "许愿");
  Put(3, 1, 58108);
  DispatchItemUse(3, 1);
  EXPECT_EQ(input_.Editor->MaxLength, 32);
  ASSERT_TRUE(input_.TextHandler);
  input_.TextHandler(false, "");
  EXPECT_EQ(input_.Editor->MaxLength, 16);
  // The firework rises at the mouse.
  menu_.MouseX = 123;
  menu_.MouseY = 45;
  Item(6, 37130, "烟火");
  Put(3, 2, 37130);
  DispatchItemUse(3, 2);
  ASSERT_FALSE(calls_.empty());
  EXPECT_EQ(calls_.front(), "Tqe_MapCtrl.LaunchFirework 123 45 2 2");
  // The teleport book: row 2 of its list sends the spell request.
  Item(7, 58118, "乾坤诀");
  Put(3, 3, 58118);
  Clear();
  DispatchItemUse(3, 3);
  ASSERT_TRUE(list_.IsOpen);
  ASSERT_EQ(list_.Lines.size(), 2u);
  hooks_.sent.clear();
  list_.OnChoose(2);
  EXPECT_EQ(Sent().rfind("99 20", 0), 0u) << Sent();
}

TEST_F(FamilyTest, RandomEntriesAndRoleStatesNeverFail) {
  std::mt19937 rng(5);
  std::vector<uint16_t> codes;
  for (const TItemUseFamilyRow& r : AllItemUseFamilyRows()) codes.push_back(r.First), codes.push_back(r.Last);
  for (int round = 0; round < 1500; ++round) {
    ResetRole(*role_);
    Put(3, 0, codes[rng() % codes.size()], static_cast<int16_t>(rng()), static_cast<uint8_t>(rng()),
        static_cast<uint8_t>(rng() % 2 ? 0 : 4));
    role_->MapId = static_cast<uint16_t>(rng() % 2 ? rng() : 9122 + rng() % 2);
    role_->SetSectId(static_cast<uint16_t>(rng() % 120));
    role_->studyPoints = static_cast<uint16_t>(rng());
    role_->vehicleCode = static_cast<uint16_t>(rng() % 3 == 0);
    qe_Mans->MyRole->Riding = static_cast<uint8_t>(rng() % 2);
    fight_ = rng() % 3 == 0;
    SetTeam(rng() % 2 != 0);
    DispatchItemUse(3, 0);
    if (ask_.Waiting()) (rng() % 2 ? ask_.Confirm() : ask_.Cancel());
    if (list_.IsOpen) list_.Close();
  }
  SUCCEED();
}

}  // namespace
