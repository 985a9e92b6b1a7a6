// The role's answers to the ground items and followers and to the men (the world owns TGroundHooks and
// TManHooks): the bag entries that arrive and leave, the load, the remains' item list, the mount, the stall
// being viewed, the mercenary, the party list, the own character's id, the own man's walk, his timed pills
// and the horse race. InstallRoleHooks installs them; the app (app/qe_gamehooks.cpp) installs kinds of its
// own that add what only the higher objects know (the springing items, the bag window, the fight, the
// calendar, the skill effects).
#pragma once

#include <functional>
#include <cstdint>
#include <string>

#include "world/qe_groundhooks.h"
#include "world/qe_man.h"

class Tqe_RoleGroundHooks : public TGroundHooks {
 public:
  int32_t OwnCharacterId() override;
  void AddArrivingItem(uint16_t code, uint16_t amount, uint8_t variant) override;
  void RemoveItemInState3(uint16_t code, uint16_t amount, bool fromPending, uint8_t variant) override;
  int32_t GetCurrentLoad() override;
  int32_t GetMaxLoad() override;
  void ClearBag() override;
  void ReadItemList(const std::string& body) override;
  int MountKind() override;
  int MountAttack() override;
  int32_t MountProgress() override;
  void SetStallViewed(int32_t ownerId, uint8_t slot) override;
  int SelectedMercenary() override;
  TMercenary Mercenary() override;
  void FinishDrop(uint16_t code, uint16_t amount, bool confirmed, uint8_t variant) override;
  void ReleaseWornItem(int slot) override;
  void ClearEquipment(int code) override;
  int GetItemWearGrade(int32_t code) override;
  bool PartyOf(uint16_t partyId, int32_t& slot, int32_t& leaderId, std::string& name) override;
  // An element item arrives or leaves: the advanced-skill record's element defence moves by delta.
  void AdjustElementDefence(uint16_t code, int delta) override;
};

// The own man's walked distance, aura charm, timed pills and horse race; the followers, groups and mounts keep
// the world's own behaviour.
class Tqe_RoleManHooks : public TManHooks {
 public:
  void AddWalkedDistance(double pixels) override;
  bool CarriesAuraCharm() override;
  void StepOwnTimedPills(int32_t map) override;
  // The horse race: the race flag, the own man's race drawing and the seven racers.
  bool RaceFlag() override;
  void DrawOwnRaceSteps(int32_t vx, int32_t vy) override;
  bool RacerHorseKind(int32_t manId, int& horseKind) override;
  // The organisation list's base holders win their badges.
  std::array<int32_t, 9> OrganisationBadges(int32_t orgId) override;
  // The advanced-skill work tool the own man's reach test reads.
  int32_t WorkToolCode() override;
  // The crafting tool of the role's targeted action (45003, 45004, ...).
  int32_t SecondToolCode() override;
  // A walk cell covered by a resource area or a stall: answered by the item-NPCs' owner once it installs
  // the test (false while none is installed).
  bool IsItemNpcBlocked(TCell cell) override { return ItemNpcBlockedHook && ItemNpcBlockedHook(cell); }
  static inline std::function<bool(TCell cell)> ItemNpcBlockedHook;
  // A man's timed state slot set (on) or cleared: answered by the feature handlers (the speed item's slow
  // state and the fight's command buttons); nothing while none is installed.
  void EquipmentChanged(Tqe_Man& man, int kind, int16_t itemCode, bool on) override {
    if (StateItemChangedHook) StateItemChangedHook(man, kind, itemCode, on);
  }
  static inline std::function<void(Tqe_Man& man, int kind, int16_t itemCode, bool on)> StateItemChangedHook;
};
