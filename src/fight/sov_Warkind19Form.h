// The war mode of fight kind 19: its seat table (14 seats, one global for the whole run of the program) and
// the state of its battle HUD that the fight rules read and write: the HUD's mode, the selected and own
// seats, the selected hero skill with its cool-down, the pending mini-map skill, the base reach and spread
// tables by hero class, and the footprint flag. The war-mode messages and the HUD's drawing fill and show
// them; the fight rules work on whatever they hold (all zero: no hero, no skill, no free item slot).
#pragma once

#include <array>
#include <cstdint>

// One seat of the war: the player on it, his hero and what the fight rules read of his blocks.
struct WarSeatRecord {
  int32_t PlayerId = 0;   // 0: a free seat
  uint8_t HeroNumber = 0;  // 1..51, the hero class
  std::array<uint16_t, 6> SkillCodes{};   // the hero's skills 1..5 (index 0 unused)
  std::array<uint8_t, 6> SkillLevels{};   // levels of skills 1..5 (index 0 unused)
  std::array<uint16_t, 6> ItemCodes{};    // item slots 1..6 (index 0..5); 0 = empty slot
  // The five blocks as the war-mode message carries them: hero (level, hero, side, move range, stats,
  // experience, money, skill levels), stats (life, force), place (grid x, y), abilities and item slots. The
  // fields above are kept in step with them by the message's handler.
  std::array<uint8_t, 48> HeroBlock{};
  std::array<uint8_t, 16> StatBlock{};
  std::array<uint8_t, 8> PlaceBlock{};
  std::array<uint8_t, 72> AbilityBlock{};
  std::array<uint8_t, 18> ItemBlock{};
};

// Seats 1..14 (index 0 unused).
extern std::array<WarSeatRecord, 15> WarSeats;
// The seat number (1..14) of the player with that id; 0 when he holds none (id 0 never matches).
int WarSeatOfId(int32_t playerId);
// Empties the seat table.
void ClearWarSeats();

// One skill slot of the HUD (slots 1..5).
struct TWarSkillSlot {
  int32_t SkillId = 0;         // the skill number; the action id is SkillId * 100 + 1
  uint8_t Reach = 0;           // reach byte
  uint8_t UseKind = 0;         // slot type byte: 2 has a cool-down; 2 area shape 1, 3 shape 8, 0 and 1 shape 4
  uint8_t SubKind = 0;         // 1..5, the column of the spread table
  uint16_t CooldownSeconds = 0;
  uint32_t LastUseMs = 0;      // the millisecond clock at its last use
};

class Tsov_Warkind_19_Form {
 public:
  static constexpr int kHeroClasses = 52;  // classes 1..51

  // 0 plain, 1 attack armed, 2 watching another seat, 3 hero skill (the cell click moves only in mode 0).
  uint8_t WarHudMode = 0;
  uint8_t OwnSeat = 0;        // 1..14, 0 none
  uint8_t SelectedSeat = 0;   // the seat the HUD shows, 1..14
  uint8_t SelectedSkill = 0;  // 1..5
  std::array<TWarSkillSlot, 6> Skills{};  // index 1..5
  uint8_t PendingMinimapSkill = 0;        // a skill that waits for a mini-map click (0 none)
  std::array<uint8_t, kHeroClasses> BaseReach{};  // the ordinary attack's reach by hero class
  // Spread by hero class, skill slot 1..5 and sub-kind 1..5.
  std::array<std::array<std::array<uint8_t, 6>, 6>, kHeroClasses> SpreadTable{};
  uint8_t HideFootprints = 0;
  std::array<uint8_t, 4> ShownSkillIcons{};  // the four skill icons the HUD shows (icon numbers)

  // The hero class of the player on a seat (0 for no seat).
  int HeroClassOf(int seat) const;
  // Selects a seat and shows its four skill icons: each skill's level byte, or 1 when it is 0.
  void SelectSeat(int seat);
};

// The HUD while the war mode runs (nullptr when there is none).
extern Tsov_Warkind_19_Form* sov_Warkind19Form;
