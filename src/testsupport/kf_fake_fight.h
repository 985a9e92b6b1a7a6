// A fight object for the martial-arts tests: 250 player and 250 NPC combatant records and the fight's
// values, installed as qe_KFFight while it lives.
#pragma once

#include <deque>
#include <vector>

#include "martial/qe_kf_fight.h"
#include "martial/RV_Human.h"

namespace testkit {

class FakeKFFight : public TKFFightLink {
 public:
  FakeKFFight() : previous_(qe_KFFight), humans_(kPlayerRecords + kNpcRecords) {
    for (int i = 0; i < kPlayerRecords; ++i) PlayerRecords.emplace_back(humans_[static_cast<size_t>(i)]);
    for (int i = 0; i < kNpcRecords; ++i) NpcRecords.emplace_back(humans_[static_cast<size_t>(kPlayerRecords + i)]);
    qe_KFFight = this;
  }
  ~FakeKFFight() override { qe_KFFight = previous_; }
  FakeKFFight(const FakeKFFight&) = delete;
  FakeKFFight& operator=(const FakeKFFight&) = delete;
  // Back to the state it was made in: every record zero, the fight's values as made, no item use.
  void Reset() {
    for (Human& h : humans_) ClearHuman(h);
    Kind = 1;
    Battle = 0;
    Players = 1;
    ClaySlot = 0;
    Pending = 0;
    WeaponKind = 0;
    ItemUses.clear();
  }

  uint8_t Kind = 1;
  int32_t Battle = 0;
  uint8_t Players = 1;
  int32_t ClaySlot = 0;
  uint8_t Pending = 0;
  int WeaponKind = 0;
  // Views of the combatant records (all zero at the start).
  std::deque<TKFCombatant> PlayerRecords;
  std::deque<TKFCombatant> NpcRecords;
  struct ItemUse {
    uint16_t code, value;
    uint8_t slot;
  };
  std::vector<ItemUse> ItemUses;

  uint8_t FightKind() const override { return Kind; }
  int32_t BattleId() const override { return Battle; }
  uint8_t PlayerCount() const override { return Players; }
  TKFCombatant* Player(int i) override {
    return i >= 0 && i < kPlayerRecords ? &PlayerRecords[static_cast<size_t>(i)] : nullptr;
  }
  TKFCombatant* Npc(int i) override { return i >= 0 && i < kNpcRecords ? &NpcRecords[static_cast<size_t>(i)] : nullptr; }
  int32_t ClayFigurineSlot() const override { return ClaySlot; }
  void SetClayFigurineSlot(int32_t code) override { ClaySlot = code; }
  uint8_t PendingAction() const override { return Pending; }
  bool ScrollFitsWeapon(uint16_t code) const override { return ScrollFitsWeaponKind(WeaponKind, code); }
  void BeginFightItemUse(uint16_t code, uint16_t value, uint8_t slot) override {
    ItemUses.push_back({code, value, slot});
  }

 private:
  TKFFightLink* previous_;
  std::vector<Human> humans_;
};

}  // namespace testkit
