// The records of the own character that the stage controller keeps for the role's readers: the guardian
// gods, the holy beasts of the headquarters, the weapon records, the custom weapons and care records, the
// jade flag and the match flag, with the game server's number and the dirty-word test that rests on it.
//
// The stage controller (app/qe_stage.h) derives from it and sets qe_RoleRecords to itself in its
// constructor (cleared in its destructor); nullptr while there is no stage controller.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct Tqe_RoleRecords {
  // The game server's number: the role keeps it from its enter-state message (0 without a role).
  int32_t ServerId() const;
  // The dirty-word test of a text the player typed (servers of bands 3 and 4 have none).
  bool HasDirtyWord(const std::string& text) const;

  // ---- the weapon records (records 1..40: record id, item code, two type bytes, a state word) that the
  //      role checks an equipped weapon against; composition refuses at 20 used records 1..20 ----
  struct TWeaponRecord {
    uint16_t RecordId = 0;
    uint16_t ItemCode = 0;
    uint8_t Type1 = 0, Type2 = 0;
    uint16_t State = 0;
  };
  std::array<TWeaponRecord, 41> WeaponRecords{};
  uint8_t CountWeaponRecords() const;

  uint8_t MatchFlag = 0;  // set by kind 153/3: the bag refuses to drop items meanwhile

  // ---- the guardian gods: the entries of slots 1 and 2 (index 0 unused; kind 249..254 = no god) and the
  //      slot a statue item selected (0 none)
  struct GuardianGodEntry {
    uint8_t Kind = 0, Level = 0;
    std::array<uint8_t, 6> Effects{};
    uint8_t Experience = 0, Piety = 0, FreePoints = 0, Offerings = 0;
    double LodgingDate = 0;
    uint32_t PossessionValue = 0;
  };
  std::array<GuardianGodEntry, 3> GuardianGods{};
  uint8_t SelectedGuardianGod = 0;

  // ---- the holy beasts of the eight organisation headquarters (beast n at [n - 1]): filled by the events
  //      message, read by the holy-beast windows (windows/growth/SOV_Menu_growth_beast)
  struct HolyBeastEntry {
    uint8_t UpgradeLine = 0;  // 0 not upgraded; 1..3 the line
    uint8_t Level = 0;        // 1..5
    int32_t Experience = 0;
    int32_t FigureCode = 0;
  };
  std::array<HolyBeastEntry, 8> HolyBeasts{};
  int32_t LastFeedContribution = 0;

  // ---- the custom weapons (records 1..4) and the two care records that the item tooltip reads, and the jade
  //      flag of the item use; the feature messages that fill them belong to later features (0 until then) ----
  struct CustomWeaponRecord {
    uint16_t Id = 0;          // 0: the weapon's amount word, 0 = empty
    uint8_t NameNumber = 0;   // 6: 1..6
    uint8_t Flags = 0;        // 7: bit 1 restore powder used
    uint8_t Kind1 = 0, Level1 = 0, Kind2 = 0, Level2 = 0;  // 8..11
    uint8_t AttributePoints = 0;  // 13: free attribute points (the character sheet's weapon page)
    uint16_t Durability = 0;      // 14
    uint16_t MaxDurability = 0;   // 16
    uint16_t Proficiency = 0;     // 18
    uint16_t BaseStrength = 0;   // 20
  };
  std::array<CustomWeaponRecord, 5> CustomWeaponRecords{};  // records 1..4
  struct CareRecord {
    uint8_t Kind = 0;    // 0: the item code is kind + 37185
    double EndTime = 0;  // 12: a date-time, 0 none
  };
  std::array<CareRecord, 2> CareRecords{};
  uint8_t JadeActive = 0;  // the jade's effect runs (items 48034, 48037, 58636, 63064 refuse)
};

extern Tqe_RoleRecords* qe_RoleRecords;
