// The advanced-skill logic: the advanced skill just raised, the current job and the double-proficiency
// state, as the chat window's progress line and state reminders read them. One instance while the game
// stage is up (absent otherwise).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Tmef_HighLevelSkill {
 public:
  // The advanced skill just raised (1..16, 0 none) and the time it was raised; the chat window clears it
  // 10,000 ms later.
  uint8_t JustRaised = 0;
  uint32_t RaisedAt = 0;
  // The current job: present or not, its mode (0 advanced skill, 1 work level, 2 life skill), its advanced
  // skill (1..16), its life-skill index (0..10) and its tool code.
  bool HasJob = false;
  uint8_t JobMode = 0;
  uint8_t JobSkill = 0;
  uint8_t JobLifeSkill = 0;
  uint16_t JobToolCode = 0;
  // The double-proficiency state: 0 none, 1..4 by the item that started it.
  uint8_t DoubleState = 0;
  // Active state, a flag byte and a floating value, cleared on a map change.
  bool Active = false;
  uint8_t Flag = 0;
  double Value = 0;
  // The restore list the item-restoring chooser shows: one 12-byte entry per row (words at 0, 2 and 4, a
  // byte at 6), and the entry the player chose (-1 none).
  struct TRestoreEntry {
    uint16_t Word0 = 0, Word2 = 0, Word4 = 0;
    uint8_t Byte6 = 0;
  };
  std::vector<TRestoreEntry> RestoreEntries;
  int ChosenRestore = -1;
  // Where the owl was sent (1..3 a resource, 4 home; 0 none).
  uint8_t OwlDestination = 0;
  // The logistics store: the deposit table (item code, count, name) and the second table (count, name),
  // 100 entries each, as the logistics lists show them.
  struct TLogisticsEntry {
    uint32_t Code = 0;
    uint16_t Count = 0;
    std::string Name;
  };
  static constexpr int kLogisticsEntries = 100;
  std::vector<TLogisticsEntry> DepositTable = std::vector<TLogisticsEntry>(kLogisticsEntries);
  std::vector<TLogisticsEntry> SecondTable = std::vector<TLogisticsEntry>(kLogisticsEntries);
  void ClearOnMapChange() {
    Active = false;
    Flag = 0;
    Value = 0;
  }
};

extern Tmef_HighLevelSkill* qe_HighLevelSkill;
