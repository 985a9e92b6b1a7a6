// The advanced-skill logic: the advanced skill just raised, the current job and the double-proficiency
// state, as the chat window's progress line and state reminders read them. One instance while the game
// stage is up (absent otherwise).
#pragma once

#include <cstdint>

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
  void ClearOnMapChange() {
    Active = false;
    Flag = 0;
    Value = 0;
  }
};

extern Tmef_HighLevelSkill* qe_HighLevelSkill;
