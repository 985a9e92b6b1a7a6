#include "role/qe_role.h"
#include "world/qe_factions.h"

#include <gtest/gtest.h>

#include "role/qe_itemusehooks.h"
#include "foundation/qe_bytes.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_ctrl_pages.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "core/qe_gameset.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/role_hooks_reset.h"
#include "testsupport/role_state.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/short_body.h"
#include "testsupport/working_folder.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "ui/qe_cursor.h"
#include "role/qe_role_inputhooks.h"
#include "role/qe_rolerecords.h"
#include "ui/qe_widgethooks.h"
#include "map/Dorn_EventPack.h"
#include "world/qe_groundhooks.h"
#include "world/qe_mount.h"
#include "world/qe_world.h"

namespace {

using testkit::TRoleItem;
using testkit::TRoleStateBlock;

std::string Hex(const std::string& s, size_t n = 100) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < s.size() && i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02X ", static_cast<uint8_t>(s[i]));
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

class RoleTest : public testkit::RoleFixture {};

TEST_F(RoleTest, FreshRoleIsEmptyAndBoundToTheOwnPlayerRecord) {
  EXPECT_EQ(role->bagTotal, 0);
  EXPECT_EQ(role->GetMaxLoad(), 0);
  EXPECT_TRUE(role->IsShortcutBarEmpty());
  EXPECT_EQ(role->CharacterId, 1001);
  role->SetSectId(19);
  ASSERT_NE(role->OwnPlayer(), nullptr);
  EXPECT_EQ(role->OwnPlayer()->sectId, 19);
  EXPECT_EQ(role->GetSectId(), 19);
}

TEST_F(RoleTest, AttributeSetterKeepsClassesAndIgnoresUnknownAndLocalOnlyCodes) {
  struct Case {
    uint8_t code;
    int64_t value;
    bool local;
    bool throws;
  } cases[] = {
      {22, 65535, false, false}, {22, 65536, false, true}, {60, 4294967295LL, false, false},
      {60, -1, false, true},     {69, -32768, false, false}, {69, 32768, false, true},
      {39, 5, false, false},     {53, 7, false, false},      {53, 7, true, false},
      {120, 9, true, false},     {121, -5, true, false},     {195, 3, true, false},
  };
  for (const Case& c : cases) {
    if (c.throws) {
      EXPECT_THROW(c.local ? role->SetAttributeLocal(c.code, c.value) : role->SetAttribute(c.code, c.value), ERangeError)
          << int(c.code);
    } else {
      c.local ? role->SetAttributeLocal(c.code, c.value) : role->SetAttribute(c.code, c.value);
    }
  }
  EXPECT_EQ(role->energy, 65535);
  EXPECT_EQ(role->money, 4294967295u);
  EXPECT_EQ(role->attribute69, -32768);
  EXPECT_EQ(role->baseLoad, 7);  // the server setter ignored 53, the local one stored it
  EXPECT_EQ(role->arts[10].level, 9);
  EXPECT_EQ(role->arts[10].value, -5);
  EXPECT_EQ(role->lifeSkills[2].lifePoints, 3);
  // Comparisons: remapped codes, unsigned fields as unsigned numbers.
  role->arts[5].level = 7;
  role->arts[8].value = 300;
  role->SetAttributeLocal(100 + 10, 7);
  EXPECT_TRUE(role->CompareAttribute(120, 2, 7));
  role->SetAttributeLocal(117, 300);
  EXPECT_TRUE(role->CompareAttribute(131, 2, 300));
  EXPECT_TRUE(role->CompareAttribute(60, 0, 3000000000LL));
  EXPECT_FALSE(role->CompareAttribute(230, 2, 0));
  EXPECT_FALSE(role->CompareAttribute(39, 2, 0));
  // The values themselves (the map events' role conditions read them): money stays unsigned, a signed
  // field stays negative, codes without a value give none.
  int64_t v = 0;
  ASSERT_TRUE(role->AttributeValue(60, v));
  EXPECT_EQ(v, 4294967295LL);
  ASSERT_TRUE(role->AttributeValue(120, v));
  EXPECT_EQ(v, 7);
  EXPECT_FALSE(role->AttributeValue(230, v));
  EXPECT_FALSE(role->AttributeValue(39, v));
}

// The art and life-skill tables: sub-code 1 sets an entry's level within what it holds, 2 its points; an index
// outside the table or a value out of range is refused and changes nothing; another sub-code is ignored.
TEST_F(RoleTest, TableSetterKeepsEachEntrysLevelAndPointsInRange) {
  struct Case {
    int table, index;
    int64_t value;
    int sub;
    bool throws;
  } cases[] = {
      {100, 14, 65535, 1, false},      {100, 14, 65536, 1, true},       {100, 14, -1, 1, true},
      {100, 3, INT32_MIN, 2, false},   {100, 3, 1LL << 31, 2, true},    {100, 15, 1, 1, true},
      {100, -1, 1, 2, true},           {100, 2, 5, 4, false},           {190, 10, 255, 1, false},
      {190, 10, 256, 1, true},         {190, 4, -7, 2, false},          {190, 4, -(1LL << 31) - 1, 2, true},
      {190, 11, 1, 1, true},           {190, 1, 9, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.table << " " << c.index << " " << c.value << " " << c.sub);
    if (c.throws) EXPECT_THROW(role->SetTableValue(c.table, c.index, c.value, c.sub), ERangeError);
    else EXPECT_NO_THROW(role->SetTableValue(c.table, c.index, c.value, c.sub));
  }
  EXPECT_EQ(role->arts[14].level, 65535);
  EXPECT_EQ(role->arts[14].value, 0);
  EXPECT_EQ(role->arts[3].value, INT32_MIN);
  EXPECT_EQ(role->arts[3].level, 0);
  EXPECT_EQ(role->arts[2].level, 0);
  EXPECT_EQ(role->arts[2].value, 0);
  EXPECT_EQ(role->lifeSkills[10].lifeLevel, 255);
  EXPECT_EQ(role->lifeSkills[4].lifePoints, -7);
  EXPECT_EQ(role->lifeSkills[1].lifeLevel, 0);
  EXPECT_EQ(role->lifeSkills[1].lifePoints, 0);
}

TEST_F(RoleTest, StudyPointsAreSpentOnTheStudyItemOnceInSevenSeconds) {
  settings.Options[84] = 1;
  RoleHooks().fightExists = [] { return true; };
  Put(3, 0, 58264, 0, 1, 9);
  role->SetAttribute(40, 12000);
  ASSERT_EQ(Sent(0x0B).size(), 1u);
  EXPECT_EQ(Hex(Sent(0x0B)[0], 7), "0B 98 E3 01 00 09 01");
  EXPECT_EQ(role->studyPoints, 2000);
  CurrentTimeMs += 6999;
  role->SetAttribute(40, 12000);
  EXPECT_EQ(Sent(0x0B).size(), 1u);
  EXPECT_EQ(role->studyPoints, 12000);
  // Outside a fight nothing is used.
  RoleHooks().fightExists = nullptr;
  CurrentTimeMs += 10000;
  role->SetAttribute(40, 12000);
  EXPECT_EQ(Sent(0x0B).size(), 1u);
}

// A new inner power reaches the own child during a fight it takes part in, when the child's value is at
// least the new inner power and the fight kind lets companions in.
TEST_F(RoleTest, InnerPowerChangeTellsTheOwnChildInTheFight) {
  std::vector<std::array<int32_t, 3>> told;
  int32_t childValue = 100;
  bool child = true, fight = true;
  int kind = 1;
  RoleHooks().fightExists = [&] { return fight; };
  RoleHooks().fightKind = [&] { return kind; };
  RoleHooks().ownChildValue = [&](int32_t& v) {
    v = childValue;
    return child;
  };
  RoleHooks().tellChild = [&](int code, int32_t value, int32_t cv) { told.push_back({code, value, cv}); };
  struct Case {
    bool fight, child;
    int kind;
    int32_t childValue, power;
    bool told;
  };
  const Case cases[] = {
      {true, true, 1, 100, 80, true},     {true, true, 1, 100, 100, true}, {true, true, 1, 100, 101, false},
      {false, true, 1, 100, 80, false},   {true, false, 1, 100, 80, false}, {true, true, 6, 100, 80, false},
      {true, true, 32, 100, 80, false},   {true, true, 12, 100, 80, true},
  };
  for (const Case& c : cases) {
    told.clear();
    fight = c.fight, child = c.child, kind = c.kind, childValue = c.childValue;
    role->SetAttribute(27, c.power);
    EXPECT_EQ(role->innerPower, c.power);
    ASSERT_EQ(told.size(), c.told ? 1u : 0u) << c.kind << " " << c.power;
    if (c.told) {
      EXPECT_EQ(told[0], (std::array<int32_t, 3>{27, c.power, c.childValue}));
    }
  }
}

TEST_F(RoleTest, MaxLoadAddsItemsSectAndPet) {
  role->strength = 20;
  role->constitution = 10;
  Put(3, 0, 40331);
  Put(3, 1, 37387);
  role->SetSectId(15);
  role->sectSkill = 37;
  role->selectedPet = 1;
  role->pets[0].kind = 52008;
  role->pets[0].inUse = 1;
  EXPECT_EQ(role->GetMaxLoad(), 356);
  role->baseLoad = 4;
  EXPECT_EQ(role->GetMaxLoad(), 360);
}

TEST_F(RoleTest, CompactBagClosesGapsAndRepointsShortcuts) {
  Put(1, 0, 16013);
  Put(1, 2, 16013, 0, 2);
  Put(1, 5, 16013, 0, 3);
  const int slot = role->PutOnShortcut(1, 5);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(role->Entry(1, 5).state, 20);
  role->CompactBag();
  EXPECT_EQ(role->listLength[0], 3);
  EXPECT_EQ(role->Entry(1, 1).amount, 2);
  EXPECT_EQ(role->Entry(1, 2).amount, 3);
  EXPECT_EQ(role->shortcutSlots[0].bagIndex, 2);
  EXPECT_EQ(role->listCount[0], 3);
  // The stored page follows too.
  SaveShortcutPage();
  const auto& b = settings.ItemShortcutPages[0][0];
  EXPECT_EQ(b[6] | (b[7] << 8), 2);
}

TEST_F(RoleTest, BagAddRefusesWhenFullAndKeepsTheServerValue) {
  role->bagTotal = 515;
  EXPECT_EQ(role->AddBagItem(16013, 1, 0, 5), 0);
  role->bagTotal = 514;
  EXPECT_EQ(role->AddBagItem(16013, 1, 0, 5), 1);
  EXPECT_EQ(role->bagTotal, 515);
  role->bagTotal = 1;
  role->MarkBagItem(16013, 1, 77, 5);
  EXPECT_EQ(role->RemoveBagItem(16013, 1, 0, 5), 1);
  EXPECT_EQ(role->AddBagItem(16013, 4, 0, 9), 1);
  EXPECT_EQ(role->Entry(3, 0).value, 77);  // the salve, medicine, lies in the third list
  EXPECT_EQ(role->Entry(3, 0).state, 0);
  EXPECT_EQ(role->AddBagItem(60000, 1, 0, 1), 0);  // no record: no list
}

TEST_F(RoleTest, EquipFromBagSendsOnceInThrottleAndWaitsForTheServer) {
  Put(1, 0, 11001, 0, 1, 80);
  Put(1, 1, 11002, 0, 1, 70);
  role->EquipFromBag(6, 1, 0);
  ASSERT_EQ(Sent(0x15).size(), 1u);
  EXPECT_EQ(Hex(Sent(0x15)[0]), "15 06 F9 2A 01 00 50");
  EXPECT_EQ(role->EquipSlot(6).state, 18);
  EXPECT_EQ(role->Entry(1, 0).itemCode, 0);
  EXPECT_EQ(role->bagTotal, 1);
  CurrentTimeMs += 300;
  role->EquipFromBag(6, 1, 1);
  EXPECT_EQ(Sent(0x15).size(), 1u);
  // Into a slot that still waits for the server: nothing.
  CurrentTimeMs += 600;
  role->EquipFromBag(6, 1, 1);
  EXPECT_EQ(Sent(0x15).size(), 1u);
  role->ConfirmEquipSlot(6, 11001, 80, 1);
  EXPECT_EQ(role->EquipSlot(6).state, 0);
  // Swapping: the unequip goes first and the old weapon waits in the bag.
  CurrentTimeMs += 600;
  role->EquipFromBag(6, 1, 1);
  EXPECT_EQ(Sent(0x16).size(), 1u);
  EXPECT_EQ(Sent(0x15).size(), 2u);
  EXPECT_EQ(role->Entry(1, 1).Code(), 11001);
  EXPECT_EQ(role->Entry(1, 1).State(), 2);
  // Requirements: art entry 3 level 40.
  Put(1, 2, 11003);
  CurrentTimeMs += 600;
  role->EquipSlot(6).state = 0;
  role->arts[3].level = 39;
  role->EquipFromBag(6, 1, 2);
  EXPECT_EQ(notices.back().first, "条件不足，无法装备");
  role->arts[3].level = 40;
  EXPECT_TRUE(role->MeetsItemRequirements(11003));
}

TEST_F(RoleTest, ARequirementOutsideTheArtTableRefusesTheItem) {
  // Damaged item records: a negative code or an art entry past the table.
  for (int32_t code : {-31, 151, 991}) {
    gearWithArt->NeedCode = code;
    EXPECT_FALSE(role->MeetsItemRequirements(11003)) << code;
  }
}

TEST_F(RoleTest, UnequipIntoAFullBagRefusesBeforeSending) {
  role->EquipSlot(3) = {12001, 1, 60, 0};
  role->bagTotal = 515;
  role->Unequip(3);
  EXPECT_TRUE(Sent(0x16).empty());
  EXPECT_EQ(notices.back().first, "空间不足");
  EXPECT_EQ(role->EquipSlot(3).itemCode, 12001);
  role->bagTotal = 0;
  role->Unequip(3);
  EXPECT_EQ(Hex(Sent(0x16).at(0)), "16 03");
  EXPECT_EQ(role->Entry(2, 0).State(), 2);
}

// The server's take-off commands move the worn piece into the bag; a bag that refuses it (over its total,
// its list full, an item without a record) leaves the piece worn, its look kept, and says so in the warning
// log, instead of losing it.
TEST_F(RoleTest, TakeOffIntoABagThatRefusesKeepsThePieceWornAndWarns) {
  struct TCase {
    const char* name;
    int command;
    int slot;
    uint16_t code;
    int refusal;  // 0 the bag takes it, 1 bag total, 2 list full, 3 no record
  };
  const TCase cases[] = {
      {"accepted", 23, 3, 12001, 0},       {"total", 23, 3, 12001, 1},     {"list full", 23, 3, 12001, 2},
      {"no record", 21, 1, 60000, 3},      {"weapon 13", 13, 6, 11001, 2}, {"all 10", 10, 3, 12001, 1},
      {"weapon 13 taken", 13, 6, 11001, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::GameLogCapture logs;
    role = std::make_unique<Tqe_Role>(1001, "Hero");
    qe_Role = role.get();
    role->EquipSlot(c.slot) = {static_cast<int16_t>(c.code), 1, 60, 0};
    men.OwnMan().SetStateSlot(c.slot, static_cast<int16_t>(c.code), 60, 1);
    if (c.refusal == 1) role->bagTotal = 515;
    if (c.refusal == 2) {
      const int list = Tqe_Role::ListOfItem(c.code);
      for (int i = 0; i < Tqe_Role::kListSize; ++i) Put(list, i, c.code == 11001 ? 11002 : 12001);
      role->bagTotal = 1;  // the total is not what refuses here
    }
    role->ApplyEquipmentCommand(c.command);
    if (c.refusal == 0) {
      EXPECT_EQ(role->EquipSlot(c.slot).itemCode, 0);
      EXPECT_TRUE(role->CheckItemCount(c.code, 0, 1));
      EXPECT_EQ(men.OwnMan().StateSlotOf(c.slot).Code, 0);
      EXPECT_EQ(logs.Warnings().find("taken off"), std::string::npos);
    } else {
      EXPECT_EQ(role->EquipSlot(c.slot).Code(), c.code);
      EXPECT_EQ(role->EquipSlot(c.slot).durability, 60);
      EXPECT_EQ(static_cast<uint16_t>(men.OwnMan().StateSlotOf(c.slot).Code), c.code);
      EXPECT_NE(logs.Warnings().find("taken off"), std::string::npos) << logs.Warnings();
    }
  }
}

TEST_F(RoleTest, ItemUseModesRateLimitAndBooks) {
  Put(1, 0, 16013, 2);
  Put(1, 0 + 1, 16013, 0x80);
  role->UseBagItem(1, 0, 0);
  EXPECT_EQ(role->Entry(1, 0).State(), 19);
  role->UseBagItem(1, 1, 0);
  EXPECT_EQ(role->Entry(1, 1).state, 0x80 | 17);  // the mark bit stays
  EXPECT_EQ(Sent(0x0B).size(), 2u);
  for (int place : {-1, Tqe_Role::kListSize}) role->UseBagItem(1, place, 0);  // outside the list: nothing
  EXPECT_EQ(Sent(0x0B).size(), 2u);
  role->status[9] = 31;
  role->UseBagItem(1, 0, 0);
  EXPECT_EQ(notices.back().first, "昏迷中......");
  EXPECT_EQ(Sent(0x0B).size(), 2u);
  int passed = 0;
  for (int i = 0; i < 6; ++i) passed += role->RateLimitOk();
  EXPECT_EQ(passed, 5);
  CurrentTimeMs += 1001;
  EXPECT_EQ(role->RateLimitOk(), 1);
  role->spirit = 15;
  role->readingProgress = 50;
  role->UseBookItem(35041, 1, 1);
  EXPECT_EQ(Sent(0x60).size(), 1u);
  role->readingProgress = 51;
  role->UseBookItem(35041, 1, 1);
  EXPECT_EQ(notices.back().first, "此书已阅读完毕");
}

TEST_F(RoleTest, RecoveryTickRestoresAndStunBlocks) {
  role->energy = 10;
  role->energyMax = 100;
  role->satiety = role->sustenance = 50;
  role->status[7] = 1;
  role->RecoveryTick();
  EXPECT_EQ(role->energy, 25);
  role->status[7] = 0;
  role->status[9] = 35;
  role->RecoveryTick();
  EXPECT_EQ(role->status[9], 15);
  EXPECT_EQ(role->energy, 25);
}

TEST_F(RoleTest, WearTickBreaksItemsAndShowsJobNotices) {
  Put(3, 0, 20001, 0, 1, 2);
  Put(3, 1, 47010, 0, 1, 1);
  role->WearTick();
  EXPECT_EQ(role->Entry(3, 0).durability, 1);
  EXPECT_EQ(role->Entry(3, 1).itemCode, 0);
  EXPECT_EQ(notices.back(), std::make_pair(std::string("代送镖局包裹失败！"), 2));
  role->WearTick();
  EXPECT_EQ(role->Entry(3, 0).itemCode, 0);
  EXPECT_EQ(notices.back().first, "锄头损坏");
  EXPECT_EQ(role->bagTotal, 0);
}

TEST_F(RoleTest, SectUniformIsAskedForOnTheHomeMapOfAnOpenContest) {
  role->SetSectId(19);
  Tqe_FactionManager sects;
  Tqe_FactionManager* kept = qe_FactionManager;
  qe_FactionManager = &sects;
  // The list starts with every contest sect listed and closed; sect 19 is entry 5.
  role->ApplyMapEquipmentRules(1714);
  EXPECT_TRUE(Sent(0x9B).empty());
  sects.listedSects[4] = {19, 1};
  role->ApplyMapEquipmentRules(1714);
  ASSERT_EQ(Sent(0x9B).size(), 1u);
  EXPECT_EQ(Hex(Sent(0x9B)[0]), "9B 09 13 00");
  role->ApplyMapEquipmentRules(1713);
  EXPECT_EQ(Sent(0x9B).size(), 1u);
  qe_FactionManager = kept;
}

TEST_F(RoleTest, SkillsScaleStudyAndTitles) {
  role->SetSkill(1101, 7, 5);
  role->SetSkill(1050, 9, 5);
  role->ScaleArts(1, 0);  // no denominator: nothing
  EXPECT_EQ(role->GetSkillLevel(1101), 7);
  role->ScaleArts(1, 2);
  EXPECT_EQ(role->skillCount, 1);
  EXPECT_EQ(role->GetSkillLevel(1101), 3);
  EXPECT_EQ(role->skills[0].value, 0);
  EXPECT_TRUE(role->CheckSkillRequirement(1007, 30, 1));
  role->SetSkill(1007, 29, 1);
  EXPECT_TRUE(role->CheckSkillRequirement(1007, 30, 1));
  role->SetSkill(1007, 30, 1);
  EXPECT_FALSE(role->CheckSkillRequirement(1007, 30, 1));
  RoleHooks().skillName = [](int id) { return id == 8003 ? std::string("太极") : std::string(); };
  EXPECT_TRUE(role->ReadStudyResult("8003@12@500@88@140@", 0));
  EXPECT_EQ(role->arts[2].level, 12);
  EXPECT_EQ(role->arts[2].value, 500);
  EXPECT_EQ(role->studyPoints, 88);
  EXPECT_EQ(notices.back().first, "研读太极后，目前的精：140");
  for (const char* bad : {"", "8003@12@", "8003@x@1@2@3@", "1@2@3@4@"}) EXPECT_FALSE(role->ReadStudyResult(bad, 1)) << bad;
  EXPECT_EQ(role->energy, 140);
  const int levels[] = {0, 25, 25, 7};
  for (int i = 0; i < 4; ++i) role->lifeSkills[static_cast<size_t>(i)].lifeLevel = static_cast<uint8_t>(levels[i]);
  EXPECT_EQ(role->GetLifeSkillTitle(), 12);
}

TEST_F(RoleTest, PetTablesMoveWholeRecordsAndLevelsStayInRange) {
  role->pets[0] = {"甲", 52001, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 9, 1, 500};
  role->pets[1] = {"乙", 52002, 2, 2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 4, 1, 700};
  role->RemovePet(1);
  EXPECT_EQ(role->pets[0].name, "乙");
  EXPECT_EQ(role->pets[0].money, 700);
  EXPECT_EQ(role->pets[1].inUse, 0);
  const std::pair<int, int> skill[] = {{0, 0}, {4, 4}, {5, 5}, {6, 5}, {7, 6}, {15, 10}, {1049, 99}, {1050, 100}, {5000, 100}, {-3, 0}};
  for (auto [p, lv] : skill) EXPECT_EQ(Tqe_Role::PetSkillLevel(p), lv) << p;
  const std::pair<int, int> prof[] = {{0, 0}, {1, 1}, {149, 1}, {150, 2}, {600, 3}, {-600, 0}, {2000000000, 255}};
  for (auto [e, lv] : prof) EXPECT_EQ(Tqe_Role::GetPetProfessionLevel(e), lv) << e;
  EXPECT_FALSE(role->TestPetCondition(1, 1, 0));  // no pet selected
}

TEST_F(RoleTest, EnterStateFillsTheRoleEquipsAndWarns) {
  TRoleStateBlock block;
  block.EnergyMax(100).Energy(60).Money(3000000000u).Strength(20).SectId(19).Attribute69(-5).Looks(3, 4);
  block.SkillCount(17).Skill(16, 1234, 5, 6).StatusWord(22, 9);
  std::vector<TRoleItem> items = {{58137, 1, 1}, {58137, 1, 1}, {58119, 1, 1}, {11001, 1, 90}, {12001, 1, 60}};
  std::array<TRoleItem, 9> equipment{};
  equipment[5] = {11001, 1, 90};
  role->ReadEnterState(testkit::RoleEnterStateBody(items, equipment, block));
  EXPECT_EQ(role->energy, 60);
  EXPECT_EQ(role->money, 3000000000u);
  EXPECT_EQ(role->GetSectId(), 19);
  EXPECT_EQ(role->attribute69, -5);
  EXPECT_EQ(role->skills[16].skillId, 1234);
  EXPECT_EQ(role->status[22], 9);
  EXPECT_EQ(role->EquipSlot(6).Code(), 11001);
  EXPECT_EQ(role->CountBagEntries(11001), 0);
  EXPECT_EQ(role->listCount[0], 0);
  EXPECT_EQ(role->listLength[2], 3);
  EXPECT_EQ(men.OwnMan().StateSlotOf(6).Code, 11001);
  EXPECT_EQ(men.OwnMan().GetHeadKind(), 3);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].first, "目前身上有2封警告函，超过三封就被开除，慎思...");
  EXPECT_EQ(notices[1].first, "目前身上有1封警告函，超过三封就被开除，慎思...");
}

TEST_F(RoleTest, ShortOrMidLengthBlocksAreBoundedAndKeepTheTail) {
  TRoleStateBlock block;
  block.Energy(7).Skill(16, 999, 1, 1).StatusWord(22, 3);
  role->skills[16].skillId = 4321;
  role->status[22] = 8;
  // 700 bytes: read as 555, skills 16..49 and words 21..27 kept.
  role->ReadItemList(testkit::RoleItemListBytes({}) + block.Bytes(700));
  EXPECT_EQ(role->energy, 7);
  EXPECT_EQ(role->skills[16].skillId, 4321);
  EXPECT_EQ(role->status[22], 8);
  // Short of the fixed parts: nothing changes.
  role->energy = 1;
  role->ReadItemList(testkit::RoleItemListBytes({{11001, 1, 1}}) + block.Bytes(554));
  role->ReadCharacterState(std::string(50, '\0') + block.Bytes(500));
  role->ReadEnterState(testkit::RoleEnterStateBody({{11001, 1, 1}}, {}, block, 554));
  role->ReadEnterState(std::string("\xFF\xFF", 2));
  EXPECT_EQ(role->energy, 1);
  EXPECT_EQ(role->bagTotal, 0);
  // A carried value above 34,767 is refused with the range error.
  TRoleStateBlock high;
  high.Put(160, 2, 40000);
  EXPECT_THROW(role->ReadItemList(testkit::RoleItemListBody({}, high)), ERangeError);
}

TEST(PlayerListTest, SlotsHolesNamesAndFullList) {
  Tqe_PlayerManager m;
  EXPECT_EQ(m.IndexOfId(5), -1);
  EXPECT_EQ(m.GetPlayer(0), nullptr);
  for (int id : {10, 20, 30}) m.AddPlayer(id);
  m.RemovePlayer(20);
  EXPECT_EQ(m.AddPlayer(40), 1);
  EXPECT_EQ(m.count, 3);
  EXPECT_EQ(m.top, 3);
  m.RemovePlayer(40);
  m.RemovePlayer(30);
  EXPECT_EQ(m.top, 1);
  // A record: names cut without splitting a double-byte character.
  std::string body;
  const std::string name = "ab" + std::string("\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0", 14) + "xyz";
  body += static_cast<char>(name.size());
  body += name;
  body += '\x03';
  body += "abc";
  body += std::string("\x01\x02\x13\x00\x05\x00\x07\x00", 8);
  body += "rest";
  const int slot = m.AddPlayer(77);
  ASSERT_TRUE(m.ReadPlayer(slot, body));
  EXPECT_EQ(body, "rest");
  const Tqe_Player* p = m.GetPlayer(slot);
  EXPECT_EQ(p->name.size(), 16u);
  EXPECT_EQ(p->sectId, 19);
  EXPECT_EQ(p->partyId, 7);
  EXPECT_EQ(m.IndexOfName("AB" + name.substr(2, 14)), slot);
  Tqe_Player q;
  q.name = std::string("a\xA1\x40" "@", 4);
  EXPECT_EQ(q.GetDisplayName(), std::string("a\xA1\xB7" "@", 4));
  // A full list answers -1 and the list reader skips that record.
  Tqe_PlayerManager full;
  for (int i = 0; i < Tqe_PlayerManager::kSlots; ++i) full.AddPlayer(i);
  EXPECT_EQ(full.AddPlayer(99999), -1);
  std::string list = std::string("\x01\x00\x00\x00", 4) + std::string("\x01" "A" "\x00", 3) + std::string(8, '\0');
  full.ReadPlayerList(list, false);
  EXPECT_EQ(full.count, Tqe_PlayerManager::kSlots);
  // Partial title records are not read.
  m.ReadSectTitles(std::string(2, '\0') + std::string("\x4D\x00\x00\x00\x02" "hi", 7));
  EXPECT_EQ(m.GetPlayer(slot)->sectTitle, "");
}

// One entry of a player list message: int32 id, name, second name, looks, sect, organisation and party.
std::string PlayerEntry(int32_t id, const std::string& name, uint8_t head, uint16_t sect) {
  std::string e;
  for (int k = 0; k < 4; ++k) e += static_cast<char>(static_cast<uint32_t>(id) >> (8 * k));
  e += static_cast<char>(name.size());
  e += name;
  e += '\0';
  e += static_cast<char>(head);
  e += '\x02';
  e += static_cast<char>(sect & 0xFF);
  e += static_cast<char>(sect >> 8);
  e += std::string(4, '\0');
  return e;
}

TEST(PlayerListTest, AnIdListedAgainKeepsOneRecordWithTheNewestValues) {
  struct Case {
    const char* what;
    bool heldAtEntry;  // the own record the role makes before any list
    std::vector<std::string> messages;
    bool online;
  };
  const Case cases[] = {
      {"a list, then the list again", false, {PlayerEntry(30, "Old", 1, 5), PlayerEntry(30, "New", 9, 12)}, false},
      {"one list naming him twice", false, {PlayerEntry(30, "Old", 1, 5) + PlayerEntry(30, "New", 9, 12)}, false},
      {"listed, then coming online", false, {PlayerEntry(30, "Old", 1, 5), PlayerEntry(30, "New", 9, 12)}, true},
      {"the own record, then the list", true, {PlayerEntry(30, "New", 9, 12)}, false},
  };
  for (const Case& c : cases) {
    Tqe_PlayerManager m;
    m.AddPlayer(10);
    if (c.heldAtEntry) m.GetPlayer(m.AddPlayer(30))->SetName("Old");
    for (const std::string& body : c.messages) m.ReadPlayerList(body + PlayerEntry(40, "Other", 3, 0), c.online);
    EXPECT_EQ(m.count, 3) << c.what;
    const Tqe_Player* p = m.GetPlayer(m.IndexOfId(30));
    ASSERT_NE(p, nullptr) << c.what;
    EXPECT_EQ(p->name, "New") << c.what;
    EXPECT_EQ(p->headLook, 9) << c.what;
    EXPECT_EQ(p->sectId, 12) << c.what;
    EXPECT_EQ(m.IndexOfName("old"), -1) << c.what;
    // Once he leaves, no record of him is left to look up.
    m.RemovePlayer(30);
    EXPECT_EQ(m.IndexOfId(30), -1) << c.what;
    EXPECT_EQ(m.count, 2) << c.what;
    EXPECT_NE(m.IndexOfId(40), -1) << c.what;
  }
}

}  // namespace

namespace {

class RoleAutoTest : public RoleTest {};

void StorePage(Tqe_GameSet& s, int page, int slot, uint16_t code, int16_t amount, uint8_t durability) {
  auto& b = s.ItemShortcutPages[static_cast<size_t>(page - 1)][static_cast<size_t>(slot)];
  b.fill(0);
  b[0] = static_cast<uint8_t>(code);
  b[1] = static_cast<uint8_t>(code >> 8);
  b[2] = static_cast<uint8_t>(amount);
  b[4] = durability;
  b[5] = 1;
  b[9] = static_cast<uint8_t>(page);
}

TEST_F(RoleAutoTest, EnergyRefillTakesPageItemsUpToTheMaximum) {
  ItemRecord& food = ItemTable[ItemCount + 1];
  food.Code = 34001;
  food.Kind = 34;
  food.Attr2 = 22;
  food.Value2 = 50;
  ++ItemCount;
  BuildItemCodeIndex();
  const std::pair<int, bool> low[] = {{79, true}, {80, false}};
  role->energyMax = 600;
  for (auto [v, want] : low) EXPECT_EQ(role->IsEnergyLow(static_cast<uint16_t>(v)), want) << v;
  role->energyMax = 601;
  EXPECT_TRUE(role->IsEnergyLow(299));
  role->energyMax = 0;
  EXPECT_TRUE(role->IsEnergyLow(599));
  role->energyMax = 100;
  role->energy = 10;
  StorePage(settings, 2, 0, 34001, 1, 30);
  StorePage(settings, 2, 3, 34001, 1, 30);
  StorePage(settings, 3, 1, 34001, 1, 30);
  EXPECT_TRUE(role->AutoRefillEnergy());
  ASSERT_EQ(Sent(0x0B).size(), 1u);
  EXPECT_EQ(Hex(Sent(0x0B)[0], 7), "0B D1 84 01 00 1E 01");
  EXPECT_EQ(settings.ItemShortcutPages[1][0][0], 0);
  EXPECT_EQ(settings.ItemShortcutPages[1][3][0], 0xD1);
  // The same item three times within the maximum: one request with count 3.
  role->energyMax = 200;
  StorePage(settings, 2, 0, 34001, 1, 30);
  EXPECT_TRUE(role->AutoRefillEnergy());
  EXPECT_EQ(Hex(Sent(0x0B).back(), 7), "0B D1 84 01 00 1E 03");
  // An energy change in automatic work below the threshold refills by itself.
  StorePage(settings, 4, 0, 34001, 1, 30);
  role->energyMax = 600;
  role->autoWorkPhase = 2;
  role->energyChangeSkips = 0;
  const size_t before = Sent(0x0B).size();
  role->SetAttribute(22, 20);
  EXPECT_EQ(Sent(0x0B).size(), before + 1);
}

TEST_F(RoleAutoTest, SortBagOrdersByCodeWithEmptyAndUsedEntriesLast) {
  Put(3, 0, 58264);
  Put(3, 2, 40331);
  Put(3, 3, 37387, 17);
  role->SortBag();
  EXPECT_EQ(role->Entry(3, 0).Code(), 40331);
  EXPECT_EQ(role->Entry(3, 1).Code(), 58264);
  EXPECT_TRUE(role->Entry(3, 2).itemCode == 0 || role->Entry(3, 2).state == 17);
  EXPECT_TRUE(role->Entry(3, 3).itemCode == 0 || role->Entry(3, 3).state == 17);
  role->MapId = 1301;
  role->vehicleCode = 1201;
  EXPECT_FALSE(role->CanUseTravelItemHere());
  EXPECT_EQ(notices.back().first, "坐马车时无法使用此物品");
  role->MapId = 1307;
  EXPECT_FALSE(role->CanUseTravelItemHere());
  EXPECT_EQ(notices.back().first, "此场景无法使用此物品");
}

}  // namespace

namespace {

TEST_F(RoleTest, CompanionGettersAndSettersNeedASelection) {
  EXPECT_EQ(role->GetPetMoney(), 0);
  role->SetPetGrowth(5);
  EXPECT_EQ(role->pets[0].growth, 0);
  role->selectedPet = 1;
  role->pets[0].inUse = 1;
  role->SetPetKind(52012);
  role->SetPetName("一只很长很长的宠物");
  EXPECT_EQ(role->GetPetName().size(), 10u);
  EXPECT_EQ(role->GetPetProfession(), 50051);
  EXPECT_EQ(Tqe_Role::GetPetProfessionName(50051), "伐木");
  EXPECT_EQ(Tqe_Role::GetPetProfessionName(50062), "");
  role->selectedMercenary = 2;
  role->SetMercenaryLevel(9);
  ASSERT_NE(role->OwnPlayer(), nullptr);
  EXPECT_EQ(role->OwnPlayer()->mercenary.level, 9);
  EXPECT_EQ(role->GetMercenaryLevel(), 9);
  const std::pair<int, bool> maps[] = {{3000, false}, {9352, false}, {1305, true}};
  role->mountShown = 2;
  for (auto [m, want] : maps) EXPECT_EQ(role->MountBlocksMap(static_cast<uint16_t>(m)), want) << m;
  role->mountShown = 0;
  EXPECT_FALSE(role->MountBlocksMap(1305));
}

TEST_F(RoleTest, OneRecordPerPlayerIsSharedByTheListAndTheMenOnTheMap) {
  const int32_t slot = men.AddMan(2002);
  Tqe_Man* other = men.GetMan(slot);
  ASSERT_NE(other, nullptr);
  const int32_t index = players.IndexOfId(2002);
  ASSERT_GE(index, 0);
  EXPECT_EQ(players.GetPlayer(index), other->GetPlayer());
  other->SetName("lisi");
  EXPECT_EQ(players.GetPlayer(index)->GetName(), "lisi");
  EXPECT_EQ(role->OwnPlayer(), men.OwnMan().GetPlayer());
  // The list drops the player while his man is still on the map: the man keeps his record.
  players.RemovePlayer(2002);
  EXPECT_EQ(players.IndexOfId(2002), -1);
  ASSERT_NE(other->GetPlayer(), nullptr);
  EXPECT_EQ(other->GetName(), "lisi");
}

}  // namespace

// ---- targeted work, crafting and the tool requests

class RoleWorkTest : public RoleTest {
 protected:
  void SetUp() override {
    RoleTest::SetUp();
    CreateCursor();
    scene = std::make_unique<Tqe_SceneState>();
    qe_SceneState = scene.get();
  }
  void TearDown() override {
    qe_SceneState = nullptr;
    scene.reset();
    DestroyCursor();
    RoleTest::TearDown();
  }
  // A tool held in list 3 for a targeted use (state 4 while it waits).
  void HoldTool(uint16_t code) {
    Put(3, 0, code, 4);
    role->targetItem = code;
    role->targetAmount = 1;
    role->targetDurability = 50;
  }
  std::unique_ptr<Tqe_SceneState> scene;
};

TEST_F(RoleWorkTest, WorkClickReleasesRefusesOrStartsAutomaticWork) {
  struct Case {
    int cursorKind, sceneKind;
    bool reach, starts;
    uint8_t workState;
    uint8_t wantEntryState, wantWorkState;
    const char* wantNotice;
    int wantCursor;
  } cases[] = {
      {21, 0, false, true, 0, 0, 0, "距离太远，无法工作", 21},
      {21, 0, true, true, 0, 4, 5, "自动做技能启动", 22},
      {21, 0, true, false, 0, 0, 0, nullptr, 21},
      {21, 0, true, true, 5, 4, 5, nullptr, 21},  // already working
      {20, 0, true, true, 3, 0, 0, nullptr, 20},
      {21, 2, true, true, 3, 0, 3, nullptr, 21},  // not a tile map: only the release
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cursorKind * 100 + c.sceneKind);
    role->bag[2][0] = {};
    notices.clear();
    HoldTool(45010);
    role->workState = c.workState;
    role->autoUseMode = 0;
    scene->SceneKind = c.sceneKind;
    qe_Cursor->Kind = c.cursorKind;
    Tqe_Role::Links().canWorkAt = [&](int, int) { return c.reach; };
    int startedAt = -1;
    Tqe_Role::Links().startWork = [&](int x, int, uint8_t, int16_t, uint16_t) { startedAt = x; return c.starts; };
    role->OnWorkTarget(700, 300);
    EXPECT_EQ(role->Entry(3, 0).State(), c.wantEntryState);
    EXPECT_EQ(role->workState, c.wantWorkState);
    EXPECT_EQ(qe_Cursor->Kind, c.wantCursor);
    if (c.wantNotice) {
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_EQ(notices[0].first, c.wantNotice);
    } else {
      EXPECT_TRUE(notices.empty());
    }
    if (c.wantCursor == 22) {
      EXPECT_EQ(role->autoUseMode, 4);
      EXPECT_EQ(role->workTargetX, 700);
      EXPECT_EQ(role->autoWorkPhase, 2);
      EXPECT_EQ(startedAt, 700);
    }
  }
  EXPECT_THROW(role->OnWorkTarget(65536, 0), ERangeError);
}

TEST_F(RoleWorkTest, HoeOnAnAdvancedFieldChecksTheWorkStage) {
  int newState = -1;
  int stage = 3;
  Tqe_Role::Links().zoneAt = [](int, int, int kind, bool& inUse) { inUse = true; return kind == 4 ? 2 : -1; };
  Tqe_Role::Links().advancedWorkState = [&] { return stage; };
  Tqe_Role::Links().setAdvancedWorkState = [&](int s) { newState = s; };
  HoldTool(45408);
  qe_Cursor->Kind = 21;
  role->OnWorkTarget(10, 10);
  EXPECT_EQ(newState, 1);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "锄头工具不符");
  EXPECT_EQ(role->Entry(3, 0).State(), 4);  // kept for the next click
  stage = 2;
  notices.clear();
  role->OnWorkTarget(10, 10);
  EXPECT_EQ(notices.size(), 1u);
}

TEST_F(RoleWorkTest, StoppingAutomaticWorkEndsTheToolAction) {
  uint8_t toolMode = 1;
  Tqe_Role::Links().toolMode = [&] { return toolMode; };
  Tqe_Role::Links().toolByte = [] { return uint8_t{7}; };
  Tqe_Role::Links().clearTool = [&] { toolMode = 0; };
  role->autoUseMode = 3;
  role->targetItem = 45010;  // used up: nothing of it in the bag
  role->targetAmount = 2;
  role->targetDurability = 9;
  role->workTargetX = 5;
  role->StopAutoUse(1);
  EXPECT_EQ(role->autoUseMode, 0);
  EXPECT_EQ(role->workTargetX, 0);
  EXPECT_TRUE(notices.empty());
  ASSERT_EQ(Sent(0xA0).size(), 1u);
  const std::string m = Sent(0xA0)[0];
  EXPECT_EQ(Hex(m.substr(0, 2)), "A0 03");
  EXPECT_EQ(Hex(m.substr(6, 9)), "01 20 09 00 02 00 D2 AF 07");
  EXPECT_EQ(toolMode, 0);
  // Without continuing: the notice, and the mode ends all the same.
  role->autoUseMode = 2;
  role->StopAutoUse(0);
  EXPECT_EQ(role->autoUseMode, 0);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "取消自动");
}

TEST_F(RoleWorkTest, CraftClickOpensTheBenchOfTheToolOrReleasesIt) {
  int bench = 0;
  bool reach = true;
  Tqe_Role::Links().openCraftBench = [&](int b) { bench = b; };
  Tqe_Role::Links().canCraftAt = [&](int, int) { return reach; };
  Put(3, 0, 45003, 4);
  role->SetTargetedAction(45003, 1, 50);
  EXPECT_EQ(qe_Cursor->Kind, 23);
  EXPECT_TRUE(qe_Cursor->ClickHandler != nullptr);
  qe_Cursor->Kind = 24;
  role->OnCraftTarget(100, 100);
  EXPECT_EQ(bench, 41010);
  EXPECT_EQ(role->Entry(3, 0).State(), 4);
  reach = false;
  role->OnCraftTarget(100, 100);
  EXPECT_EQ(role->Entry(3, 0).State(), 0);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "距离太远，无法合成物品");
  EXPECT_EQ(Tqe_Role::CraftBenchOfTool(45013), 41001);
  EXPECT_EQ(Tqe_Role::CraftBenchOfTool(45010), 0);
}

TEST_F(RoleWorkTest, TargetedUseArmsTheClickAndTheGroundWorkFlag) {
  TDorn_Draw ground;
  qe_DornDraw = &ground;
  role->SetTargetedItemUse(45010, 1, 50);
  EXPECT_EQ(qe_Cursor->Kind, 20);
  EXPECT_EQ(role->useCursorKind, 1);
  EXPECT_EQ(ground.WorkMark, 1);
  EXPECT_TRUE(qe_Cursor->ClickHandler != nullptr);
  qe_DornDraw = nullptr;
}

// ---- the role's links: gear sums, companions, weapon records, mount, map entry, belt and pet load

TEST_F(RoleTest, EnterStateShowsCompanionsSumsGearAndReadsTheIdentity) {
  std::vector<int> sums;
  Tqe_Role::Links().sumGearBonuses = [&](int flag) { sums.push_back(flag); };
  role->selectedMercenary = 1;
  role->mercenaries[0] = {"阿牛", 43002};
  TRoleStateBlock block;
  std::vector<TRoleItem> items = {{47040, 1, 5}, {43002, 1, 1}};
  std::array<TRoleItem, 9> equipment{};
  ReadEnterWorldBody(testkit::RoleEnterWorldBody(0, items, equipment, block, {1001, "Hero", 1001, 500, 420}));
  // The cargo follows the own man as his first cart, the mercenary as his named second.
  EXPECT_EQ(men.OwnMan().Cart1Kind, 47040);
  EXPECT_EQ(men.OwnMan().Cart2Kind, 43002);
  EXPECT_EQ(men.OwnMan().Cart2Name, "阿牛");
  EXPECT_EQ(sums, std::vector<int>{0});
  EXPECT_EQ(men.OwnMan().X, 500);
  EXPECT_EQ(men.OwnMan().NowMap, 1001);
  // A body cut inside the state block changes nothing, the own man included.
  const std::string whole = testkit::RoleEnterWorldBody(0, items, equipment, block, {1001, "Hero", 2002, 7, 7});
  for (const size_t cut : {size_t{5}, whole.size() - 400})
    EXPECT_TRUE(testkit::ShortBody([&] { ReadEnterWorldBody(whole.substr(0, cut)); })) << cut;
  EXPECT_EQ(men.OwnMan().NowMap, 1001);
}

TEST_F(RoleTest, CharacterStateRenewsTheOwnNamesButLeavesHimWalking) {
  Tqe_Man& own = men.OwnMan();
  own.X = 300;
  own.Y = 200;
  own.NowMap = 1001;
  own.Action = 1;  // walking
  own.Direction = 6;
  TRoleStateBlock block;
  block.Energy(9);
  role->ReadCharacterState(testkit::RoleIdentityBlock({1001, "新名", 3345, 7, 7}) + block.Bytes());
  EXPECT_EQ(role->energy, 9);
  EXPECT_EQ(own.GetName(), "新名");
  EXPECT_EQ(own.SpecialLook, 1);
  EXPECT_EQ(own.SpecialLookFigure, 10102);
  EXPECT_EQ(own.X, 300);
  EXPECT_EQ(own.NowMap, 1001);
  EXPECT_EQ(own.Action, 1);
  EXPECT_EQ(own.Direction, 6);
  // Short of the state block: neither the role nor the man changes; an empty name keeps the names.
  role->ReadCharacterState(testkit::RoleIdentityBlock({1001, "别名", 0, 0, 0}) + block.Bytes(500));
  role->ReadCharacterState(std::string(50, '\0') + block.Bytes());
  EXPECT_EQ(own.GetName(), "新名");
}

TEST_F(RoleTest, SkillCountAboveTheFiftyEntriesIsCappedAndLogged) {
  testkit::GameLogCapture logs;
  TRoleStateBlock block;
  block.Put(316, 1, 60);
  role->ReadCharacterState(testkit::RoleIdentityBlock({1001, "Hero", 0, 0, 0}) + block.Bytes());
  EXPECT_EQ(role->skillCount, 50);
  EXPECT_NE(logs.Warnings().find("skill count 60 capped at 50"), std::string::npos);
  block.Put(316, 1, 50);
  role->ReadCharacterState(testkit::RoleIdentityBlock({1001, "Hero", 0, 0, 0}) + block.Bytes());
  EXPECT_EQ(role->skillCount, 50);
  EXPECT_EQ(logs.Warnings().find("skill count 50"), std::string::npos);
}

TEST_F(RoleTest, MountWordsAreTheStaminaAndItsMaximum) {
  InstallRoleHooks();
  role->mountShown = 1;  // row 0: the table's stamina 1,400 does not count
  const struct {
    uint16_t word1, word2;
    int32_t bar;
  } cases[] = {{300, 1000, 15}, {1000, 1000, 50}, {0, 500, 0}, {1400, 2800, 25}};
  for (const auto& c : cases) {
    role->mountWord1 = c.word1;
    role->mountWord2 = c.word2;
    role->RefreshMountDisplay();
    ASSERT_NE(men.OwnMan().Horse, nullptr);
    EXPECT_EQ(men.OwnMan().Horse->Stamina, c.word1);
    EXPECT_EQ(men.OwnMan().Horse->StaminaMax, c.word2);
    EXPECT_EQ(men.OwnMan().Horse->StaminaBarWidth(), c.bar) << c.word1 << "/" << c.word2;
  }
  role->mountWord1 = 0x0107;
  EXPECT_EQ(GroundHooks().MountAttack(), 0);  // the attack value is a byte of its own
  role->mountShown = 0;
  role->RefreshMountDisplay();
  testkit::ResetRoleHooks();
}

TEST_F(RoleTest, MountLabelAndFigureShowTheRoleMountValues) {
  InstallRoleHooks();
  role->mountShown = 2;  // row 1, "流云马": life limit 51,840, stamina 800
  role->mountName = "小红";
  role->mountWord1 = 600;  // stamina 600 of 800
  role->mountWord2 = 800;
  role->mountAttack = 7;
  role->mountStamina = 25920;
  role->RefreshMountDisplay();
  Tqe_Man& own = men.OwnMan();
  ASSERT_NE(own.Horse, nullptr);
  EXPECT_EQ(own.Horse->Kind, 1);
  EXPECT_EQ(own.Horse->GetName(), "小红");
  EXPECT_EQ(GroundHooks().MountKind(), 2);
  EXPECT_EQ(GroundHooks().MountAttack(), 7);
  EXPECT_EQ(own.Horse->ProgressBarWidth(), 25);
  EXPECT_EQ(own.Horse->StaminaBarWidth(), 37);
  // The decay tick lowers the life by 4.
  role->DecayTick(0);
  EXPECT_EQ(GroundHooks().MountProgress(), 25916);
  role->mountShown = 0;
  role->RefreshMountDisplay();
  EXPECT_EQ(own.Horse, nullptr);
  EXPECT_EQ(GroundHooks().MountKind(), 0);
  testkit::ResetRoleHooks();
}

TEST_F(RoleTest, InputHooksAnswerFromTheRole) {
  RoleInputHooks h;
  EXPECT_EQ(&role->StatusTable[38], &role->status[38]);  // the fight's name of the one status table
  struct Case {
    int word;
    bool paralysed, sealed, stunned;
  } cases[] = {{3, true, false, false}, {6, false, true, false}, {9, false, false, true}, {8, false, false, false}};
  for (const Case& c : cases) {
    role->status = {};
    role->status[static_cast<size_t>(c.word)] = 5;
    EXPECT_EQ(h.Paralysed(), c.paralysed) << c.word;
    EXPECT_EQ(h.Sealed(), c.sealed) << c.word;
    EXPECT_EQ(h.Stunned(), c.stunned) << c.word;
  }
  role->GameMasterFlag = 1;
  EXPECT_TRUE(h.GameMaster());
  h.SetWorkState(5);
  EXPECT_EQ(h.WorkMode(), 5);
  EXPECT_EQ(h.OwnWorkByte(), 5);
  h.ClearOwnWorkByte();
  EXPECT_EQ(role->workState, 0);
  // A right click on an armed targeted use gives the tool back to the bag.
  Put(3, 0, 45010, 4);
  role->targetItem = 45010;
  role->targetAmount = 1;
  role->targetDurability = 50;
  EXPECT_EQ(h.ToolInHand(), 45010);
  h.CancelGather();
  EXPECT_EQ(role->Entry(3, 0).State(), 0);
  // The bag's item kinds: 鱼竿 is of kind 21; a used-up entry (state 127) does not count.
  EXPECT_TRUE(h.HasItemOfKind(21));
  EXPECT_FALSE(h.HasItemOfKind(30));
  role->Entry(3, 0).state = 127;
  EXPECT_FALSE(h.HasItemOfKind(21));
  role->shortcutSlots[2].linked = 1;
  role->shortcutSlots[2].bagIndex = 7;
  h.ClearShortcutLink(2);
  h.ClearShortcutLink(9);  // no such slot
  EXPECT_EQ(role->shortcutSlots[2].linked, 0);
  EXPECT_EQ(role->shortcutSlots[2].bagIndex, 0);
  qe_Role = nullptr;
  EXPECT_FALSE(h.Stunned());
  EXPECT_FALSE(h.HasItemOfKind(21));
  qe_Role = role.get();
}

// The cursor's automatic work goes on only with a tool of the work place's kind; without a known work place
// it stops. The action cursor follows the second tool.
TEST_F(RoleTest, TheWorkSiteTakesOnlyToolsOfItsWorkKind) {
  RoleInputHooks h;
  int32_t site = -1;
  Tqe_Role::Links().workSiteKind = [&site] { return site; };
  struct Case {
    int32_t site;
    int tool;
    bool works;
  } cases[] = {{1, 45010, true},  {1, 45001, false}, {2, 45001, true},  {2, 45425, true}, {3, 45401, true},
               {3, 45010, false}, {4, 45428, true},  {4, 45007, false}, {-1, 45010, false}, {0, 0, false}};
  for (const Case& c : cases) {
    site = c.site;
    EXPECT_EQ(h.CheckWorkSite(c.tool), c.works) << c.site << " " << c.tool;
  }
  Tqe_Role::Links().workSiteKind = nullptr;
  site = 1;
  EXPECT_FALSE(h.CheckWorkSite(45010));
  role->actionCode = 45013;
  EXPECT_EQ(h.SecondTool(), 45013);
  qe_Role = nullptr;
  EXPECT_EQ(h.SecondTool(), 0);
  EXPECT_FALSE(h.CheckWorkSite(45010));
  EXPECT_FALSE(h.HasWorkTargetState());
  qe_Role = role.get();
}

TEST_F(RoleTest, EquippedWeaponWithAnOpenRecordAsksForItsChoice) {
  // The weapon records as the stage controller keeps them.
  Tqe_RoleRecords stage;
  qe_RoleRecords = &stage;
  std::vector<std::pair<int, std::string>> asked;
  const auto keptChoice = ItemUseHooks().fillChoiceForm;
  ItemUseHooks().fillChoiceForm = [&](int flag, int kind, const std::string& data) {
    EXPECT_EQ(flag, 0);
    asked.emplace_back(kind, data);
  };
  role->EquipSlot(6) = {11180, 77, 90, 0};
  struct Case {
    uint16_t id, code;
    uint8_t type1, type2;
    uint16_t state;
    bool asks;
  } cases[] = {{77, 11180, 0, 11, 0, true}, {77, 11180, 11, 0, 1, false}, {78, 11180, 11, 0, 0, false},
               {77, 11181, 11, 0, 0, false}};
  for (const Case& c : cases) {
    asked.clear();
    stage.WeaponRecords = {};
    stage.WeaponRecords[3] = {c.id, c.code, c.type1, c.type2, c.state};
    role->CheckEquippedWeaponRecord();
    EXPECT_EQ(asked.size(), c.asks ? 1u : 0u) << c.id << " " << c.code;
    if (c.asks) {
      EXPECT_EQ(asked[0], std::make_pair(23, std::string("77")));
    }
  }
  EXPECT_EQ(stage.CountWeaponRecords(), 1);
  stage.WeaponRecords[25].ItemCode = 11180;  // past record 20: not counted
  EXPECT_EQ(stage.CountWeaponRecords(), 1);
  ItemUseHooks().fillChoiceForm = keptChoice;
  qe_RoleRecords = nullptr;
}

TEST_F(RoleTest, BeltDropAndPetLoadFollowTheirRules) {
  // An enabled item (charge word not 1000) is neither dropped nor put on the belt.
  Put(3, 5, 26098, 0, 7, 50);
  role->DropBagItem(3, 5);
  role->PutOnPocketBelt(1, 3, 5);
  EXPECT_EQ(role->Entry(3, 5).State(), 0);
  EXPECT_EQ(role->Entry(3, 5).Code(), 26098);
  EXPECT_EQ(role->beltSlots[1].itemCode, 0);
  EXPECT_TRUE(Sent(0x0D).empty());
  EXPECT_TRUE(Sent(0x98).empty());
  notices.clear();  // the two refusals above
  role->specialSceneUseCodes = {16013};
  role->beltSlots[0] = {16013, 1, 50, 0, 2};
  role->MapId = 1750;
  role->TakeFromPocketBelt(0);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].first, "特殊场景不能使用此物品");
  EXPECT_EQ(role->beltSlots[0].itemCode, 16013);
  role->MapId = 1001;
  role->baseLoad = 100;
  role->TakeFromPocketBelt(0);
  EXPECT_EQ(role->beltSlots[0].itemCode, 0);
  // The pet's load: (strength + stamina) / 6, 20 more with its backpack.
  role->selectedPet = 1;
  role->pets[0].kind = 52008;
  role->pets[0].strength = 30;
  role->pets[0].stamina = 31;
  EXPECT_EQ(role->GetPetLoadLimit(), 10);
  Tqe_Role::Links().petFigureBackpack = [] { return true; };
  EXPECT_EQ(role->GetPetLoadLimit(), 30);
}

TEST_F(RoleTest, TheAuraCharmCountsCarriedOrAboveState15) {
  EXPECT_FALSE(role->CarriesAuraCharm());
  for (const auto& [state, carried] : {std::pair<uint8_t, bool>{0, true}, {3, false}, {15, false}, {16, true}}) {
    Put(3, 0, 40333, state, 1, 0);
    EXPECT_EQ(role->CarriesAuraCharm(), carried) << int(state);
  }
}
