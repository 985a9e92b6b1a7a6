// The fight object's side of the martial-arts rules: TRV_KFLink answers TKFFightLink from the fight object
// and binds one TKFCombatant to each player and NPC record. It exists exactly while a fight object does:
// TRV_Fight::Create attaches it (qe_KFFight points at it) and TRV_Fight::Destroy detaches it.
#pragma once

#include <deque>

#include "martial/qe_kf_fight.h"

class TRV_Fight;

class TRV_KFLink : public TKFFightLink {
 public:
  explicit TRV_KFLink(TRV_Fight& fight);
  TRV_KFLink(const TRV_KFLink&) = delete;
  TRV_KFLink& operator=(const TRV_KFLink&) = delete;

  uint8_t FightKind() const override;
  int32_t BattleId() const override;
  uint8_t PlayerCount() const override;
  TKFCombatant* Player(int index) override;
  TKFCombatant* Npc(int index) override;
  // The clay figure whose effect runs (the fight's active figure code).
  int32_t ClayFigurineSlot() const override;
  void SetClayFigurineSlot(int32_t code) override;
  // The own pending command.
  uint8_t PendingAction() const override;
  bool ScrollFitsWeapon(uint16_t scrollCode) const override;
  void BeginFightItemUse(uint16_t itemCode, uint16_t value, uint8_t slot) override;

  TRV_Fight& Fight() const { return fight_; }

 private:
  TRV_Fight& fight_;
  std::deque<TKFCombatant> players_, npcs_;  // bound to Players[i] and Npcs[i]
};

// Makes the link of a new fight object and points qe_KFFight at it; the link of an earlier fight goes.
void AttachKFFightLink(TRV_Fight& fight);
// Removes the link of that fight object (nothing when another one or none is attached).
void DetachKFFightLink(const TRV_Fight* fight);
