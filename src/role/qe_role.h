// The player's own character: its id, map and name, the money lock, the points, the pending action byte,
// the race state and the fast-walk values. Created with the world when the game is entered.
#pragma once

#include <cstdint>
#include <string>

class Tqe_Role {
 public:
  explicit Tqe_Role(int32_t characterId = 0, std::string name = {})
      : CharacterId(characterId), Name(std::move(name)) {}

  int32_t CharacterId = 0;
  uint16_t MapId = 0;
  std::string Name;
  // Non-zero: the marker is shown on a map change.
  int32_t MarkerValue = 0;
  uint8_t MoneyLocked = 0;  // 1 = the money is locked
  int32_t PointCount = 0;
  uint32_t Points = 0;
  uint8_t PendingAction = 0;  // 0 = none
  uint8_t RaceRoute = 0;      // 1..4 while racing
  uint8_t RaceNextPoint = 0;  // 1..75
  bool RaceRunning = false;
  uint16_t FastWalk1 = 0, FastWalk2 = 0;
  uint8_t WorkSelector = 0;

  const std::string& GetName() const { return Name; }

  // ---- values the fight reads and writes (set-up of the own combatant, gauges, leaving the fight)
  uint8_t RealTimeBattle = 0;      // set when a real-time fight starts
  uint16_t LeaveCheckValue = 0;    // compared with 10000 when the fight object is freed
  int32_t Life = 0;
  int32_t MaxLife = 0;
  uint32_t Money = 0;
  int32_t InnerForce = 0;
  int16_t BodyLook = 0;
  int16_t HeadLook = 0;
  uint16_t OrganizationId = 0;
  uint16_t StatusWords[28] = {};   // status words 0..27
  int16_t StatusTable[43] = {};    // entries 1..42; 1..27 mirror the own combatant's status values
  uint8_t SpeedBoost = 0;          // 1 while the timed speed boost runs
  uint16_t GetOrganizationId() const { return OrganizationId; }
};

// The own character (absent outside the game).
extern Tqe_Role* qe_Role;
