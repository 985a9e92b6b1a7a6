#include "fight/RV_RoleLink.h"

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"

#include "foundation/qe_bytes.h"
#include "foundation/qe_log.h"
#include "fight/RV_Fight.h"
#include "fight/RV_HudLink.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_scenestate.h"
#include "fight/qe_fightrecords.h"
#include "world/qe_world.h"

// Jing and shen are the role's energy and spirit with their maxima.
int32_t OwnJing() { return qe_Role ? qe_Role->energy : 0; }
int32_t OwnMaxJing() { return qe_Role ? qe_Role->energyMax : 0; }
int32_t OwnShen() { return qe_Role ? qe_Role->spirit : 0; }
int32_t OwnMaxShen() { return qe_Role ? qe_Role->spiritMax : 0; }
int32_t OwnInnerForce() { return qe_Role ? qe_Role->innerPower : 0; }
int32_t OwnMaxInnerForce() { return qe_Role ? qe_Role->innerPowerMax : 0; }
namespace {
// Basic skill kind 1..15 (the role keeps kind k at index k - 1).
uint16_t BasicSkillLevel(int kind) { return qe_Role ? qe_Role->arts[static_cast<size_t>(kind - 1)].level : 0; }
}  // namespace

uint16_t OwnHiddenWeaponMastery() { return BasicSkillLevel(15); }
uint16_t OwnPoisonMastery() { return BasicSkillLevel(9); }
uint16_t OwnMedicineMastery() { return BasicSkillLevel(10); }

int OwnMercenaryCount() {
  if (!qe_Role) return 0;
  int n = 0;
  for (const Tqe_MercenarySlot& m : qe_Role->mercenaries)
    if (m.inUse) ++n;
  return n;
}

bool OwnSectAutoCharge() { return qe_Role && qe_Role->SectAutoCharge != 0; }

int32_t OwnFightArtSlot(int slot) {
  if (!qe_Role || slot < 0 || slot >= 15) return 0;
  return static_cast<uint16_t>(qe_Role->status[static_cast<size_t>(31 + slot)]);
}

uint16_t OwnFightWeaponWord() {
  if (qe_Role && qe_Role->FightWeaponWord) return qe_Role->FightWeaponWord;
  return OwnEquipCode(6);  // the weapon slot
}

// Without a word of its own the load is the amount word of the weapon slot (a firearm's amount packs its
// loaded count in the low byte).
uint16_t OwnAmmoWord() {
  if (!qe_Role) return 0;
  if (qe_Role->AmmoWord) return qe_Role->AmmoWord;
  return static_cast<uint16_t>(qe_Role->EquipSlot(6).amount);
}
uint8_t OwnAmmoByte() { return qe_Role ? qe_Role->EquipSlot(6).durability : 0; }
uint16_t OwnSkillLevel(int32_t artId) { return qe_Role ? qe_Role->GetSkillLevel(artId) : 0; }
bool OwnHasLearnedArt(int32_t artId) { return qe_Role && qe_Role->HasArt(artId); }

bool OwnHasUltimateArt() {
  if (!qe_Role) return false;
  for (const Tqe_SkillEntry& e : qe_Role->skills)
    if (e.skillId >= 5500 && e.skillId <= 5529) return true;
  return false;
}

uint16_t OwnEquipCode(int slot) {
  if (!qe_Role || slot < 1 || slot > Tqe_Role::kEquipSlots) return 0;
  return qe_Role->EquipSlot(slot).Code();
}

int32_t OwnRoleId() { return qe_Role ? qe_Role->CharacterId : 0; }
uint16_t OwnSectId() { return qe_Role ? qe_Role->GetSectId() : 0; }
int32_t OwnManIdForFight() { return qe_ManManager ? qe_ManManager->OwnId() : 0; }
uint16_t OwnMapNumber() { return qe_SceneState ? static_cast<uint16_t>(qe_SceneState->MapId) : 0; }
bool OwnLockFlag() { return qe_ControlPanelState && qe_ControlPanelState->LockFlag != 0; }
uint8_t OwnPeaceState() { return qe_CommandBarState ? qe_CommandBarState->PeaceState : 0; }
bool OwnHeavyLoad() { return qe_FightRecords && qe_FightRecords->SlowStateOn != 0; }
void SetOwnFullMoveRange(uint8_t range) {
  if (qe_FightRecords) qe_FightRecords->FullMoveRange = range;
}
bool StageBuildingFlag(int n) {
  if (!qe_FightRecords) return false;
  return (n == 1 ? qe_FightRecords->BuildingFlag1 : n == 2 ? qe_FightRecords->BuildingFlag2 : 0) != 0;
}
bool StageTradeResultFlag() { return qe_FightRecords && qe_FightRecords->TradeResultFlag != 0; }
// The own man's timed states are his three state slots (kinds 1, 3, 6); the first is slot 1.
uint16_t OwnTimedStateCode() {
  if (!qe_ManManager || !qe_ManManager->MyRole) return 0;
  return static_cast<uint16_t>(qe_ManManager->OwnMan().StateSlotOf(1).Code);
}
void SetOwnSpeedBoostSavedSpeed(int32_t speed) {
  if (qe_Role) qe_Role->SpeedBoostSavedSpeed = speed;
}
bool OwnCheckItemCount(uint16_t code, int op, int n) {
  if (qe_FightServices.RoleItemCheck) return qe_FightServices.RoleItemCheck(code, op, n);
  return qe_Role && qe_Role->CheckItemCount(code, op, n);
}

void PressFightSystemButton(int n, int x, int y) {
  if (qe_RVHudLink) qe_RVHudLink->PressSystemButton(n, x, y);
}

void ClearFightEventWait() {
  if (qe_FightServices.ClearEventWait) return qe_FightServices.ClearEventWait();
  if (qe_EventPack) qe_EventPack->ClearWait();
}

bool OwnGmFlag() { return qe_Role && qe_Role->GameMasterFlag != 0; }

// The fight's items are those of bag list 1.
int OwnCountBagEntries(uint16_t code) {
  if (!qe_Role || code == 0) return 0;
  int n = 0;
  for (int i = 0; i < qe_Role->listLength[0]; ++i) {
    const Tqe_BagEntry& e = qe_Role->bag[0][static_cast<size_t>(i)];
    if (e.Code() == code && e.present) ++n;
  }
  return n;
}

int OwnBagEntryCount() { return qe_Role ? qe_Role->listLength[0] : 0; }

TFightBagEntry OwnBagEntry(int index) {
  if (index < 0 || index >= OwnBagEntryCount()) return {};
  const Tqe_BagEntry& e = qe_Role->bag[0][static_cast<size_t>(index)];
  if (!e.present) return {};
  return {e.Code(), static_cast<uint16_t>(e.amount), e.durability};
}

bool OwnAddBagItem(uint16_t code, uint16_t amount, uint8_t state, uint8_t variant) {
  if (!qe_Role || code == 0) return false;
  try {
    return qe_Role->AddBagItem(code, static_cast<int16_t>(amount), state, variant) != 0;
  } catch (const ERangeError&) {
    return false;  // the list is full
  }
}

void OwnCompactBag() {
  if (qe_Role) qe_Role->CompactBag();
}

namespace {
// Events sub-code 189: the own man's peace state for the command bar.
bool HandlePeaceStateEvent(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 189) return false;
  const uint8_t peace = TMsgBody(body, 1).U8();
  if (qe_CommandBarState) qe_CommandBarState->PeaceState = peace;
  return true;
}
}  // namespace

void RegisterFightRoleHandlers() { ChainSubcodeHandler(169, "fight-peace-state", HandlePeaceStateEvent); }
