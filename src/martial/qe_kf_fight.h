// What the martial-arts rules and the server-driven combatant updates need of the running fight: the fight
// object's kind, battle id, player count, clay-figurine slot, pending action and weapon check, and the
// combatant records' fields. The fight object's link (fight/RV_KFLink.h) implements TKFFightLink and points
// qe_KFFight at itself while a fight exists (nullptr: no fight); a TKFCombatant is bound to one combatant
// record of the fight, so the routines here read and write the same fields the fight engine uses.
#pragma once

#include <array>
#include <cstdint>

struct Human;

// The martial-arts view of one combatant record: each member names the record's own field.
struct TKFCombatant {
  static constexpr int kStatusWords = 28;  // indexed like the role's status table, 1..27
  static constexpr int kGaugeFull = 43;
  explicit TKFCombatant(Human& record);
  TKFCombatant(const TKFCombatant&) = delete;
  TKFCombatant& operator=(const TKFCombatant&) = delete;

  uint8_t& InUse;
  int32_t& Id;  // NPC ids are 100,000,000 or more
  int32_t& InternalForce;
  uint8_t& CellX;
  uint8_t& CellY;
  uint8_t& State3;  // 0 off, 1 on, 2 advanced
  int16_t (&Status)[kStatusWords];
  // The four timed effect slots (entry kinds 1, 2, 3 and 24): marker, kind and active bytes, two values each
  // (the value runs while the effect does; the second is the life it takes, deducted from the next loss).
  uint8_t (&EffectMarker)[4];
  uint8_t (&EffectKind)[4];
  uint8_t (&EffectActive)[4];
  int32_t (&EffectValue)[4];
  int32_t (&EffectValue2)[4];
  uint8_t& ActionGauge;  // full at 43
  uint8_t& AbilityA;
  uint8_t& AbilityB;
  uint8_t& InnerArtC;
  // The skill id and level of the combatant's current action (the player's choice for the own record).
  int32_t& ActionId;
  uint16_t& ActionLevel;
};

class TKFFightLink {
 public:
  static constexpr int kPlayerRecords = 250;
  static constexpr int kNpcRecords = 250;
  virtual ~TKFFightLink() = default;
  virtual uint8_t FightKind() const = 0;
  virtual int32_t BattleId() const = 0;
  virtual uint8_t PlayerCount() const = 0;
  // Player record i (0..249; 0 is the own character), nullptr outside.
  virtual TKFCombatant* Player(int index) = 0;
  // NPC record i (0..249), nullptr outside.
  virtual TKFCombatant* Npc(int index) = 0;
  // The code of the combat scroll whose effect runs, 0 when none.
  virtual int32_t ClayFigurineSlot() const = 0;
  virtual void SetClayFigurineSlot(int32_t code) = 0;
  virtual uint8_t PendingAction() const = 0;
  // The weapon in hand fits the combat scroll (see ScrollFitsWeaponKind).
  virtual bool ScrollFitsWeapon(uint16_t scrollCode) const = 0;
  // Stores the pending item action of the fight when the own gauge is full.
  virtual void BeginFightItemUse(uint16_t itemCode, uint16_t value, uint8_t slot) = 0;
  // The own combatant (player record 0).
  TKFCombatant* Own() { return Player(0); }
};

// The running fight, nullptr outside a fight.
extern TKFFightLink* qe_KFFight;

// The rule the fight object's ScrollFitsWeapon applies to the kind of the weapon in hand: scrolls
// 58603..58611 and 58630..58632 fit kind 10 or below or above 15; 58612..58620 kind 12; 58621..58623 kind
// 11; 58624..58629 kind 13; 58633..58635 kind 15; any other code fits nothing.
bool ScrollFitsWeaponKind(int weaponKind, uint16_t scrollCode);
// The weapon kind of items 15901..15906 (0, 11, 14, 12, 15, 13); -1 for other items (the item's own kind
// applies).
int FixedWeaponKind(uint16_t itemCode);
