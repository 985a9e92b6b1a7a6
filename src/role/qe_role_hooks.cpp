// What the role and the player list lend to the windows and lists below and beside them.
#include <algorithm>
#include <climits>
#include <optional>

#include "windows/charwin/qe_itemform.h"
#include "martial/qe_kf_fight.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"
#include "world/qe_factions.h"
#include "stage/Bix_GushItem.h"
#include "map/Dorn_EventPack.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "world/qe_players.h"
#include "map/qe_scenestate.h"
#include "app/qe_stage_core.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "app/qe_stage.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_groundhooks.h"
#include "world/qe_man.h"

namespace {

// The role's side of the ground items and followers: arriving and withdrawn bag entries, the load, the item
// list of a remains message and the selected mercenary.
class RoleGroundHooks : public TGroundHooks {
 public:
  void AddArrivingItem(uint16_t code, uint16_t amount, uint8_t variant) override {
    if (qe_Role) qe_Role->AddPickedItem(code, static_cast<int16_t>(amount), variant);
  }
  void RemoveItemInState3(uint16_t code, uint16_t amount, bool fromPending, uint8_t variant) override {
    if (qe_Role) qe_Role->RemoveItemInState3(code, static_cast<int16_t>(amount), fromPending ? 1 : 0, variant);
  }
  int32_t GetCurrentLoad() override { return qe_Role ? qe_Role->GetCurrentLoad() : 0; }
  int32_t GetMaxLoad() override { return qe_Role ? qe_Role->GetMaxLoad() : TGroundHooks::GetMaxLoad(); }
  void ClearBag() override {
    if (qe_Role) qe_Role->ClearBag();
  }
  void ReadItemList(const std::string& body) override {
    if (qe_Role) qe_Role->ReadItemList(body);
  }
  int MountKind() override { return qe_Role ? qe_Role->MountKind() : 0; }
  int MountAttack() override { return qe_Role ? qe_Role->MountAttack() : 0; }
  int32_t MountProgress() override { return qe_Role ? qe_Role->MountProgress() : 0; }
  void SetStallViewed(int32_t ownerId, uint8_t slot) override {
    if (!qe_Role) return;
    qe_Role->stallViewedOwner = ownerId;
    qe_Role->stallViewedSlot = slot;
  }
  int SelectedMercenary() override { return qe_Role ? qe_Role->selectedMercenary : 0; }
  // A removal that no ground item takes goes to the springing items in flight.
  bool RemoveSpringingItem(uint16_t code, uint16_t amount, uint16_t x, uint16_t y, uint8_t variant) override {
    return qe_GushItemMrg && qe_GushItemMrg->RemoveItem(code, amount, x, y, variant);
  }
  TMercenary Mercenary() override {
    TMercenary m;
    const Tqe_MercenarySlot* slot = qe_Role ? qe_Role->SelectedMercenary() : nullptr;
    if (!slot) return m;
    m.Code = slot->code;
    m.Name = slot->name;
    m.Level = static_cast<int16_t>(slot->level);
    m.Experience = slot->experience;
    m.Qi = slot->qi;
    m.QiMax = slot->qiMax;
    m.Mode = slot->mode;
    return m;
  }
  void FinishDrop(uint16_t code, uint16_t amount, bool confirmed, uint8_t variant) override {
    if (qe_Role) qe_Role->RemoveDroppedItem(code, static_cast<int16_t>(amount), confirmed ? 1 : 0, variant);
  }
  void ReleaseWornItem(int slot) override {
    if (qe_Role && slot >= 1 && slot <= Tqe_Role::kEquipSlots) qe_Role->ClearReturnedEquipState(slot);
  }
  void ClearEquipment(int code) override {
    if (qe_Role) qe_Role->ApplyEquipmentCommand(code);
  }
  int GetItemWearGrade(int32_t code) override {
    return qe_Role && code > 0 && code <= 0xFFFF ? qe_Role->GetWearLevel(static_cast<uint16_t>(code)) : -1;
  }
  void ExtendBagWindow() override {
    if (qe_ItemForm) qe_ItemForm->SwitchToExtended();
  }
  bool FightExists() override { return ActiveFight != nullptr; }
  void GameDate(int& month, int& day) override {
    month = qe_SceneState ? qe_SceneState->MonthIndex : 0;
    day = qe_SceneState ? qe_SceneState->DayIndex : 0;
  }
  bool SmallFigures() override { return qe_SceneState && qe_SceneState->SmallFigures != 0; }
  bool PartyOf(uint16_t partyId, int32_t& slot, int32_t& leaderId, std::string& name) override {
    if (!qe_PartyManager) return false;
    slot = qe_PartyManager->IndexOfId(static_cast<int16_t>(partyId));
    const Tqe_Party* p = qe_PartyManager->Get(slot);
    if (!p) return false;
    leaderId = p->leader ? p->leader->id : 0;
    name = p->name;
    return true;
  }
};

// The party list of the party message (kind 69): a party per record, its leader from the player list.
class RoleListHooks : public TCoreListHooks {
 public:
  int32_t AddParty(uint16_t id) override {
    return qe_PartyManager ? qe_PartyManager->AddParty(static_cast<int16_t>(id)) : -1;
  }
  void SetPartyLeaderAndName(int32_t index, Tqe_Player* leader, const std::string& name) override {
    if (Tqe_Party* p = qe_PartyManager ? qe_PartyManager->Get(index) : nullptr) p->SetLeader(leader, name);
  }
};
RoleListHooks g_roleListHooks;

// The role conditions of the map events: a condition's kind is a role attribute code.
class RoleEventHooks : public TEventPackHooks {
 public:
  std::optional<int32_t> RoleValue(uint8_t kind) override {
    int64_t v = 0;
    if (!qe_Role || !qe_Role->AttributeValue(kind, v)) return std::nullopt;
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  }
  // No map event starts while the own character lies unconscious (status word 9 at 31 or more).
  bool RoleBlocksEvents() override { return qe_Role && qe_Role->status[9] >= 31; }
};
RoleEventHooks g_roleEventHooks;

// The own man's walked distance, aura charm and horse race; the followers, groups and mounts keep the world's
// own behaviour.
class RoleManHooks : public TManHooks {
 public:
  void AddWalkedDistance(double pixels) override {
    if (qe_Role) qe_Role->walkedDistance += static_cast<float>(pixels);
  }
  bool CarriesAuraCharm() override { return qe_Role && qe_Role->CarriesAuraCharm(); }
  // The horse race: the race flag, the own man's race drawing and the seven racers.
  bool RaceFlag() override { return qe_Role && qe_Role->raceFlag != 0; }
  void DrawOwnRaceSteps(int32_t vx, int32_t vy) override {
    if (qe_Role) qe_Role->DrawOwnRaceSteps(vx, vy);
  }
  bool RacerHorseKind(int32_t manId, int& horseKind) override {
    return qe_Role && qe_Role->RacerHorseKind(manId, horseKind);
  }
};
RoleManHooks g_roleManHooks;

RoleGroundHooks g_roleGroundHooks;

}  // namespace

void InstallRoleHooks() {
  SetGroundHooks(&g_roleGroundHooks);
  SetCoreListHooks(&g_roleListHooks);
  SetEventPackHooks(&g_roleEventHooks);
  SetManHooks(&g_roleManHooks);
  WidgetHooks().roleBagList = [](int list) {
    std::vector<TBagSlot> out;
    if (!qe_Role || list < 1 || list > 4) return out;
    const int length = qe_Role->listLength[static_cast<size_t>(list - 1)];
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
      const Tqe_BagEntry& e = qe_Role->bag[static_cast<size_t>(list - 1)][static_cast<size_t>(i)];
      out.push_back({e.itemCode, e.amount, e.durability, e.state});
    }
    return out;
  };
  if (qe_GameSet) qe_GameSet->WaistPackHoldsItems = [] { return qe_Role && qe_Role->IsPocketBeltUsed(); };
  // The fight, the art names, the bag window and the match flag, unless a test or a later unit set them.
  Tqe_RoleHooks& h = RoleHooks();
  if (!h.fightExists) h.fightExists = [] { return ActiveFight != nullptr; };
  if (!h.fightKind) h.fightKind = [] { return ActiveFight ? static_cast<int>(ActiveFight->FightKind) : -1; };
  if (!h.fightClayValue) h.fightClayValue = [] { return qe_KFFight ? qe_KFFight->ClayFigurineSlot() : 0; };
  // A character value that changes during a fight marks the fight, whose own step then syncs life, inner
  // force and statuses.
  if (!h.setFightRefresh)
    h.setFightRefresh = [] {
      if (ActiveFight) ActiveFight->CharacterChanged = 1;
    };
  if (!h.recountFightSkills)
    h.recountFightSkills = [] {
      if (ActiveFight) RecountFightCommandSkills(*ActiveFight);
    };
  if (!h.skillName) h.skillName = [](int artId) { return KFManager ? KFManager->GetSkillName(artId) : std::string(); };
  if (!h.bagWindowFirstMode) h.bagWindowFirstMode = [] { return qe_ItemForm && qe_ItemForm->IsOpenInFirstMode(); };
  if (!h.hideAndRefreshBagWindow)
    h.hideAndRefreshBagWindow = [] {
      if (!qe_ItemForm) return;
      if (qe_MenuHandler)
        qe_MenuHandler->SetWindowVisible(qe_ItemForm, false);
      else
        qe_ItemForm->SetVisible(false);
      qe_ItemForm->RefreshScroll();
    };
  if (!h.matchRunning) h.matchRunning = [] { return qe_StageCtrl && qe_StageCtrl->MatchFlag != 0; };
  if (!h.bagWindowNormalLayout)
    h.bagWindowNormalLayout = [] {
      if (!qe_ItemForm) return;
      qe_ItemForm->BackgroundPicture = UiPictures().IndexOfPicture("frm004");
      qe_ItemForm->SetLayout(Tqe_ItemForm::kLayoutNormal);
      qe_ItemForm->Extended = false;
    };
  // The growth windows: the stunt names and the action timer of the stunt confirmation.
  InstallGrowthHooks();
}
