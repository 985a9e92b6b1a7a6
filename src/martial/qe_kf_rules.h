// The client-side rules of the martial arts that windows and the fight ask before they send a request:
// item and skill use, the costs of special arts and combat scrolls, the duration of a skill action, the
// secret books and manuals, the server-driven combatant and gear updates, and the weapon attribute text.
// Every rule only pre-checks; the server decides again on every request that follows. A refusal is a notice
// on the chat window's strip (colour 0 unless said otherwise) and nothing is sent.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One weapon attribute record of the stage controller (25 bytes, records 1..40).
struct WeaponAttributeRecord {
  static constexpr size_t kSize = 25;
  uint16_t Amount = 0;    // 0: the weapon's amount word, 0 = empty record
  uint16_t ItemCode = 0;  // 6
  uint8_t Kind1 = 0, Value1 = 0;  // 9, 10
  uint8_t Kind2 = 0, Value2 = 0;  // 11, 12
  uint16_t ArtId = 0;     // 23: the art of an art-bound attribute
  // The crafted weapon's state that the item tooltip shows.
  uint8_t Flags = 0;             // 8: bit 0 the indestructible-crystal effect
  uint16_t Durability = 0;       // 15
  uint16_t MaxDurability = 0;    // 17
  uint16_t BaseStrength = 0;     // 21
  // The fight's values of the weapon in hand (the activity message sets them with the state byte).
  uint8_t State = 0;             // 14
  uint16_t ValueA = 0;           // 19
};

// ---- item and skill use ----
bool RefuseItemUseByFightState(uint8_t kind);
bool IsBattleBannedForItems();
bool IsInWarSafeZone();
bool CanUseSectTalisman();
bool IsExcludedFromRecycle(uint16_t itemCode);
bool IsMartialDrillMap(uint16_t mapId);
// The item window's (itemWindow) and the shortcut bar's fight-state refusals of the items 28011, 28202,
// 28171, 48017, 48020 and of the special-scene items 28055, 28056, 28168, 28173, 28205, 28267, 28268, 28331
// and 48016, in their order; true (after the notice) when the use is refused. Other items: false.
bool RefuseItemByFightRules(uint16_t itemCode, bool itemWindow);
// The fight order of the attack items 58027..58031 and 58179: nothing unless the gauge is full and no
// action is pending; then the talisman and safe-zone refusals, else the item's fight action starts. True
// when the action started.
bool UseAttackItemInFight(uint16_t itemCode, uint16_t value, uint8_t slot);
// The combat scrolls 58603..58635: the refusals in their order; true when the scroll may be used (its code
// is then stored in the clay-figurine slot).
bool UseCombatScroll(uint16_t itemCode);

// ---- costs and durations ----
struct SpecialArtCost {
  int32_t MinLevel = 600, ForceBase = 0, ForcePerLevel = 0, AuraBase = 0, AuraPerLevel = 0;
};
SpecialArtCost SpecialArtCostParams(int32_t artId);
void SpecialArtCostRefusal(int32_t artId, int32_t level, std::string& text);
void SkillUseRefusal(uint16_t itemCode, std::string& text);
int32_t ActionDuration(int32_t skillId, int32_t speedFactor);
void LookupActionFrames(int32_t skillId, int32_t& frames, int32_t& pace, int32_t& steadyFrames);
int32_t SelfArtLightFrames(int32_t artId);
int32_t SpeedFactorOfLevel(int32_t level);
bool HasSpeedArt();
bool IsSpecialSkillId(int32_t skillId);
// The measured frame rate the durations use (the game timer's).
int32_t KFMeasuredFrameRate();
// The action frame table: rows (skill id, frames, pace, steady frames), ascending by skill id.
struct ActionFrameRow {
  int32_t SkillId;
  uint8_t Frames, Pace, Steady;
};
const ActionFrameRow* ActionFrameTable();
size_t ActionFrameTableSize();

// ---- practising alone ----
// The arts a self-castrated character may no longer practise or study by itself.
bool IsCastrationBarredArt(int32_t artId);
// The highest level an art may be practised to alone (200 or 100), 0 for an art without a cap.
int PracticeLevelCap(int32_t artId);

// ---- secret books and manuals ----
extern const std::array<const char*, 18> SecretBookArtNames;
bool HasArtAtLevel(int32_t artId, int32_t minLevel);
uint16_t BookLearnLevel(uint16_t itemCode);
bool SpecialArtPrerequisitesMet(int32_t artId, int tier);
void SpecialManualRefusal(uint16_t itemCode, std::string& text);
void ArtManualRefusal(std::string& text);
void ArtSlotsFullRefusal(std::string& text);
// The SecretBookArtNames index of a book, -1 for books without a name.
int SecretBookNameIndex(uint16_t itemCode);
// The confirmation question of a secret book granting the art at `level`.
std::string SecretBookQuestion(uint16_t itemCode, uint16_t level);
// The art an art manual teaches, 0 for other items.
int32_t ArtOfArtManual(uint16_t itemCode);

// ---- server-driven combatant and gear updates ----
void ApplyState3ToCombatant(int32_t id, uint8_t value);
void ApplyStatusToCombatant(int32_t id, uint8_t on, uint8_t statusIndex);
void AdvanceState3Flags();
void ApplyCombatantEffects(std::string_view body);
void ReplaceFirearm(std::string_view body);
void ReplaceKite(std::string_view body);
uint8_t KiteViewRadius();
// The weather amount of a fight start, from the fight screen's fight kind and ground id.
uint8_t FightWeatherAmount(uint8_t fightKind, int32_t groundId);

// The names other callers use for the same routines.
inline void UltimateArtRefusal(int32_t artId, int32_t level, std::string& text) {
  SpecialArtCostRefusal(artId, level, text);
}
inline int32_t LevelSpeedTier(int32_t level) { return SpeedFactorOfLevel(level); }
inline int32_t ActionDurationMs(int32_t skillId, int32_t tier) { return ActionDuration(skillId, tier); }
inline void SetFighterFlag(int32_t id, uint8_t value) { ApplyState3ToCombatant(id, value); }
inline void SetFighterState(int32_t id, uint8_t on, uint8_t word) { ApplyStatusToCombatant(id, on, word); }
inline void ApplyGunWear(std::string_view body) { ReplaceFirearm(body); }
inline void ApplyKiteWear(std::string_view body) { ReplaceKite(body); }

// ---- weapon attribute text and special-art slot ----
extern const std::array<const char*, 18> WeaponAttributeNames;  // by kind; nullptr where none
void WeaponAttributeText(int record, int which, std::string& text);
// The same text for the attribute of custom weapon record 1..4 that the stage keeps (kind and level).
void CustomWeaponAttributeText(int slot, int which, std::string& text);
void SpecialArtEquipSlot(uint8_t& slot, int32_t artId);
// The choose-art request's name for the same table.
int MartialSlotOfSkill(int slot, int32_t artId);
