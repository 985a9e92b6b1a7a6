#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "fight/RV_Buttons.h"
#include "fight/RV_Fight.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "world/qe_factions.h"
#include "role/qe_org.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "map/Vor_Fire.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_rolerecords.h"
#include "testsupport/command_form_fixture.h"
#include "testsupport/kf_fake_fight.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_keycmd.h"
#include "world/qe_hunter.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npcmanager.h"

namespace {

class LinkWorld : public Tqe_CommandWorld {
 public:
  int32_t x = 1000, y = 1000;
  int sceneMap = 1001;
  bool fight = false;
  std::vector<std::string> notices;
  int SceneMap() override { return sceneMap; }
  int OwnMap() override { return sceneMap; }
  int32_t OwnX() override { return x; }
  int32_t OwnY() override { return y; }
  int MouseX() override { return 300; }
  int MouseY() override { return 200; }
  int CameraX() override { return 0; }
  int CameraY() override { return 0; }
  bool OwnBusy() override { return false; }
  bool FightExists() override { return fight; }
  bool ActionForbidden(int) override { return false; }
  std::vector<int32_t> NearbyIds(int, int, int, int) override { return {}; }
  void Open(TCommandWindow, int) override {}
  void Notice(const std::string& t) override { notices.push_back(t); }
};

// The command form's hooks at their defaults, against the objects they reach.
class CommandLinks : public testkit::CommandFormTest {
 public:
  void SetUp() override { SetUpForm(world_); }
  void TearDown() override { TearDownForm(); }
  std::string Last() const { return world_.notices.empty() ? "" : world_.notices.back(); }

  LinkWorld world_;
};

TEST_F(CommandLinks, SectLeaderMayNotLeave) {
  Tqe_FactionManager sects;
  qe_FactionManager = &sects;
  players_->Ensure(5000)->sectId = 12;
  sects.AddSect(7, 12, "峨嵋派");
  form_->RunCommand(8000);
  EXPECT_NE(Last(), "掌门人不能叛派");
  world_.notices.clear();
  sects.Get(sects.IndexOfId(12))->leader = 5000;
  CurrentTimeMs += 1500;
  form_->RunCommand(8000);
  EXPECT_EQ(Last(), "掌门人不能叛派");
  qe_FactionManager = nullptr;
}

TEST_F(CommandLinks, PlacingOnABlockedGroundCell) {
  TDorn_Draw ground;
  ground.SetSize(200, 200);
  qe_DornDraw = &ground;
  form_->PlaceCampfire(1010, 1010);
  EXPECT_EQ(hooks_.sent.size(), 1u);
  // Two cells above the click.
  ground.SetCellBlocked(TCell{1010 / 16, 1010 / 16 - 2}, true);
  hooks_.sent.clear();
  form_->PlaceCampfire(1010, 1010);
  EXPECT_TRUE(hooks_.sent.empty());
  EXPECT_FALSE(Last().empty());
  qe_DornDraw = nullptr;
}

TEST_F(CommandLinks, MapFireworksReachTheMapControl) {
  Tqe_MapCtrl map;
  qe_MapCtrl = &map;
  EXPECT_TRUE(form_->LaunchFireworkItem(37007, 0, 0));
  EXPECT_EQ(map.LiveFireworks(), 1);
  EXPECT_TRUE(map.ShowOn);
  EXPECT_EQ(map.ShowCounter, 1000);
  // A map-wide firework runs the show from its start in the style of its kind.
  EXPECT_TRUE(form_->LaunchFireworkItem(37014, 0, 0));
  EXPECT_EQ(map.ShowCounter, 0);
  EXPECT_EQ(map.ShowStyle, 2);
  ASSERT_EQ(hooks_.sent.size(), 2u);
  map.FreeFireworks();
  qe_MapCtrl = nullptr;
}

TEST_F(CommandLinks, CoupleEndClearsTheOwnHeartRide) {
  Tqe_ManManager men;
  qe_Mans = &men;
  men.MyRole = men.GetMan(men.AddMan(5000));
  men.MyRole->EffectBits = 2 | 4;
  men.MyRole->RideSpeed = 3;
  form_->EndCoupleAction();
  EXPECT_EQ(men.MyRole->EffectBits, 4);
  EXPECT_EQ(men.MyRole->RideSpeed, 0);
  EXPECT_EQ(hooks_.sent.size(), 1u);
  qe_Mans = nullptr;
}

TEST_F(CommandLinks, OfflineRankTargetIsKeptInTheScene) {
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  Tqe_OrgManager orgs;
  orgs.ChangeRank(true, "4@#@Gone3");
  EXPECT_EQ(scene.OrgTargetName, "Gone");
  qe_SceneCtrl = nullptr;
}

TEST_F(CommandLinks, TeleportBookRemembersOnlyListedMaps) {
  world_.sceneMap = 999;
  OnTeleportBookChoice(1);
  EXPECT_EQ(Last(), "无法记忆这个地点");
  world_.notices.clear();
  world_.sceneMap = 13000;
  qe_OKCancelForm = new Tqe_OKCancelForm();
  OnTeleportBookChoice(1);
  EXPECT_TRUE(world_.notices.empty());
  qe_OKCancelForm->Confirm();
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0].substr(0, 2), std::string("\x99\x1F", 2));
  delete qe_OKCancelForm;
  qe_OKCancelForm = nullptr;
}

TEST_F(CommandLinks, ShortcutHooksReachTheFightLinkAndTheWeaponRecords) {
  EXPECT_EQ(shortcut::ClayPuppet(), 0);
  EXPECT_FALSE(shortcut::CommandInput());
  {
    testkit::FakeKFFight fight;
    fight.ClaySlot = 58603;
    EXPECT_EQ(shortcut::ClayPuppet(), 58603);
    fight.Own()->ActionGauge = TKFCombatant::kGaugeFull;
    EXPECT_TRUE(shortcut::CommandInput());
    shortcut::BeginFightItemUse(16001, 1, 200);
    EXPECT_EQ(fight.ItemUses.size(), 1u);
  }
  Tqe_MartialRecords stage;
  qe_MartialRecords = &stage;
  role_->equipSlots[5].itemCode = 18120;
  role_->equipSlots[5].amount = 77;
  EXPECT_FALSE(shortcut::WeaponHasRecord(3));
  stage.WeaponAttributes[20].Amount = 77;
  stage.WeaponAttributes[20].ItemCode = 18121;
  EXPECT_TRUE(shortcut::WeaponHasRecord(3));
  EXPECT_FALSE(shortcut::WeaponHasRecord(1));
  stage.WeaponAttributes[20].ItemCode = 18120;
  EXPECT_TRUE(shortcut::WeaponHasRecord(1));
  // Record 21 is past the ancient-weapon records.
  stage.WeaponAttributes[20] = {};
  stage.WeaponAttributes[21].Amount = 77;
  stage.WeaponAttributes[21].ItemCode = 18120;
  EXPECT_FALSE(shortcut::WeaponHasRecord(1));
  EXPECT_FALSE(shortcut::WeaponHasRecord(2));
  // Attribute-weapon records 1 and 2 hold the equipped weapon's serial in their first word.
  const TSpecialWeaponTables savedTables = qe_SpecialWeaponTables;
  qe_SpecialWeaponTables.Table1[2].Item = 78;
  EXPECT_FALSE(shortcut::WeaponHasRecord(2));
  qe_SpecialWeaponTables.Table1[2].Item = 77;
  EXPECT_TRUE(shortcut::WeaponHasRecord(2));
  role_->equipSlots[5].itemCode = 0;
  EXPECT_FALSE(shortcut::WeaponHasRecord(2)) << "bare hands";
  qe_SpecialWeaponTables = savedTables;
  qe_MartialRecords = nullptr;
}

TEST_F(CommandLinks, WarningTheOwnPlayerMasterIsRefused) {
  role_->SetSectId(12);
  players_->Ensure(5000)->sectId = 12;
  Tqe_Player* master = players_->Ensure(6000);
  master->name = "Teacher";
  master->sectId = 12;
  form_->OnWarnMemberEntered(true, "Teacher");
  EXPECT_TRUE(world_.notices.empty());
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(hooks_.sent[0].substr(0, 2), std::string("\xA1\x1A", 2));
  hooks_.sent.clear();
  role_->playerMasterId = 6000;
  form_->OnWarnMemberEntered(true, "Teacher");
  EXPECT_EQ(Last(), "不能警告自己的师父");
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(CommandLinks, WorldValuesFromTheRoleAndTheSettings) {
  Tqe_CommandWorld plain;
  Tqe_RoleRecords stage;
  qe_RoleRecords = &stage;
  role_->stageValue = 350;
  role_->paymentQrSwitch = 8;
  EXPECT_EQ(plain.AccountValue(), 350);
  EXPECT_EQ(plain.PaymentWord(), 8u);
  EXPECT_FALSE(plain.MallLoaded());
  EXPECT_FALSE(plain.PrizesLoaded());
  role_->syncInfo = {1, 0};
  EXPECT_TRUE(plain.MallLoaded());
  EXPECT_FALSE(plain.PrizesLoaded());
  // Nobody is in the game masters' list by default.
  EXPECT_FALSE(plain.OwnBusy());
  const TGmAccountSettings saved = qe_GmAccounts;
  qe_GmAccounts.gmIds.Add(4000, 5000);
  EXPECT_TRUE(plain.OwnBusy());
  qe_GmAccounts = saved;
  qe_RoleRecords = nullptr;
}

TEST_F(CommandLinks, CommandInputNeedsTheFightToTakeTheOwnCommand) {
  void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  TRV_Fight* fight = TRV_Fight::Create(block);
  ActiveFight = fight;
  ASSERT_NE(qe_KFFight, nullptr);
  fight->Players[0].Gauge = 43;
  fight->PanelOpen = 0;
  fight->PendingCommand = 0;
  EXPECT_FALSE(shortcut::CommandInput()) << "full gauge, panel not open";
  fight->PanelOpen = 1;
  EXPECT_TRUE(shortcut::CommandInput());
  fight->PanelOpen = 0;
  fight->PendingCommand = 2;
  EXPECT_TRUE(shortcut::CommandInput()) << "a chosen command waits for its target";
  fight->Players[0].Gauge = 42;
  EXPECT_FALSE(shortcut::CommandInput());
  ActiveFight = nullptr;
  TRV_Fight::Destroy(fight);
  ::operator delete(block, std::align_val_t(alignof(TRV_Fight)));
}

}  // namespace

namespace {

TEST_F(CommandLinks, AttackPickOnCartsHuntersAndSectNpcs) {
  qe_OKCancelForm = new Tqe_OKCancelForm();
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  Tqe_NPCManager npcs;
  qe_NPCManager = &npcs;
  players_->Ensure(5000)->sectId = 12;
  auto arm = [](int kind) {
    qe_Cursor->Cancel();
    qe_Cursor->Kind = kind;
  };
  Tqe_CommandForm::TPickTarget cart;
  cart.kind = Tqe_CommandForm::TPickTarget::Car;
  cart.attackTarget = 77;
  // A follower that carries no escort goods cannot be robbed.
  arm(2);
  form_->AttackPick(cart);
  EXPECT_TRUE(world_.notices.empty());
  EXPECT_FALSE(qe_OKCancelForm->Waiting());
  cart.escortsCart = true;
  role_->combatExperience = 99999;
  form_->AttackPick(cart);
  EXPECT_EQ(Last(), "实战经验不足100000,无法劫镖");
  role_->combatExperience = 100000;
  world_.notices.clear();
  form_->AttackPick(cart);
  EXPECT_TRUE(world_.notices.empty());
  EXPECT_TRUE(qe_OKCancelForm->Waiting());
  qe_OKCancelForm->Cancel();
  // A man is attacked only with cursor kind 2.
  Tqe_CommandForm::TPickTarget man;
  man.kind = Tqe_CommandForm::TPickTarget::Man;
  man.attackTarget = 88;
  arm(10);
  form_->AttackPick(man);
  EXPECT_FALSE(qe_OKCancelForm->Waiting());
  // An NPC of the own sect asks first; the answer fights the NPC found by its map word.
  const int32_t slot = npcs.AddNpc(4321, 20001, "Guard");
  ASSERT_GE(slot, 0);
  Tqe_CommandForm::TPickTarget npc;
  npc.kind = Tqe_CommandForm::TPickTarget::Npc;
  npc.npcNumber = 20001;
  npc.npcWord = 4321;
  npc.npcSect = 12;
  arm(2);
  form_->AttackPick(npc);
  ASSERT_TRUE(qe_OKCancelForm->Waiting());
  qe_OKCancelForm->Confirm();
  ASSERT_EQ(hooks_.sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(hooks_.sent[0][0]), 0x30);
  // A bounty hunter is attacked through its own event.
  Tqe_HunterManager hunters;
  qe_HunterManager = &hunters;
  const int32_t h = hunters.AddHunter(9, 0, 50001);
  ASSERT_GE(h, 0);
  Tqe_CommandForm::TPickTarget hunter;
  hunter.kind = Tqe_CommandForm::TPickTarget::Hunter;
  hunter.object = hunters.GetHunter(h);
  arm(2);
  form_->AttackPick(hunter);
  EXPECT_EQ(hunters.GetHunter(h)->State, 5);
  qe_HunterManager = nullptr;
  qe_NPCManager = nullptr;
  qe_SceneCtrl = nullptr;
  delete qe_OKCancelForm;
  qe_OKCancelForm = nullptr;
}

TEST_F(CommandLinks, ArtPartnerChosenAsksForThePracticeFight) {
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  form_->OnArtPartnerChosen(true, 3);
  EXPECT_EQ(form_->ArtWeaponClass, 15);
  ASSERT_EQ(hooks_.sent.size(), 2u);
  EXPECT_EQ(hooks_.sent[0], std::string("\x96\x0D\x03", 3));
  // '0', target 0, the six set-up bytes (fight kind 9 fourth), battle 11002, a random value below 65536, the
  // two words 0.
  const std::string& m = hooks_.sent[1];
  ASSERT_EQ(m.size(), 1u + 4 + 6 + 4 + 4 + 2 + 2 + 4 + 1);
  EXPECT_EQ(m.substr(0, 15), std::string("\x30\0\0\0\0\x01\x01\x00\x09\x01\x03\xFA\x2A\0\0", 15));
  EXPECT_EQ(m.substr(17, 2), std::string(2, '\0'));
  EXPECT_EQ(m.substr(19, 4), std::string(4, '\0'));
  EXPECT_TRUE(scene.AwaitingFight);
  qe_SceneCtrl = nullptr;
}

}  // namespace

namespace {

TEST(CommandWorldDefaults, ConnectionFlagAndSeaStateOfTheOwnMan) {
  Tqe_CommandWorld w;
  EXPECT_FALSE(w.ReleaseFlag());
  EXPECT_FALSE(w.AtSea());
  EXPECT_EQ(w.BusyReason(2), 0);
  Tqe_Commute comm;
  qe_Commute = &comm;
  comm.AlternateSessionFlag = true;
  EXPECT_TRUE(w.ReleaseFlag());
  qe_Commute = nullptr;
  Tqe_ManManager men;
  qe_Mans = &men;
  men.MyRole = men.GetMan(men.AddMan(5000));
  EXPECT_FALSE(w.AtSea());
  men.MyRole->AtSea = 1;
  EXPECT_TRUE(w.AtSea());
  qe_Mans = nullptr;
}

}  // namespace

namespace {

TEST(ExchangeSetList, DrawsTheNamesOfTheLinesSet) {
  testkit::UiTestEnv env;
  const ItemRecord a = ItemTable[1], b = ItemTable[2], c = ItemTable[3];
  const uint16_t count = ItemCount;
  ItemTable[1] = ItemRecord{};
  ItemTable[1].Code = 45322;
  ItemTable[1].Name = "甲";
  ItemTable[2] = ItemRecord{};
  ItemTable[2].Code = 45323;
  ItemTable[2].Name = "乙";
  ItemTable[3] = ItemRecord{};
  ItemTable[3].Code = 45324;
  ItemTable[3].Name = "丙";
  ItemCount = 3;
  BuildItemCodeIndex();
  DrawExchangeSet(100, 50, 1);  // set 2
  ASSERT_EQ(env.text.calls.size(), 3u);
  EXPECT_EQ(env.text.calls[2].text, "丙");
  EXPECT_EQ(env.text.calls[2].x, 320);
  EXPECT_EQ(env.text.calls[2].y, 210);
  EXPECT_EQ(env.text.calls[2].fore, 0x07FF);
  EXPECT_EQ(env.text.calls[2].wrapWidth, 150);
  env.text.calls.clear();
  DrawExchangeSet(100, 50, 27);  // past the table
  EXPECT_TRUE(env.text.calls.empty());
  ItemTable[1] = a;
  ItemTable[2] = b;
  ItemTable[3] = c;
  ItemCount = count;
  BuildItemCodeIndex();
}

}  // namespace
