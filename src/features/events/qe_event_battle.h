// The events message's contest and battle state: the base-war hero picks, the obstacles of the battle grid,
// the field marks of the field battle and the two accumulated kill values. The fight and the fight screen
// read them through the services the events feature installs (InstallEventBattleServices).
#pragma once

#include <array>
#include <cstdint>

class Tqe_Role;

struct TEventBattleState {
  // Slots 1..80 at entries 0..79: player id (0 free), hero 1..23, the entry's extra byte and the kills the
  // player still has to reach.
  struct TBaseWarPick {
    int32_t playerId = 0;
    int32_t hero = 0;
    uint8_t extra = 0;
    uint8_t killsLeft = 0;
  };
  std::array<TBaseWarPick, 80> picks{};
  // Obstacles 1..12 at entries 0..11 (code 0: none).
  struct TObstacle {
    uint32_t code = 0;
    uint16_t first = 0, second = 0;
  };
  std::array<TObstacle, 12> obstacles{};
  // The field battle's marks, [first][second] (0..150): object mark (byte 0) and item mark (byte 1).
  std::array<std::array<std::array<uint8_t, 2>, 151>, 151> fieldMarks{};
  // "『 累计人斩值 』" of the base-war battle and of the field battle.
  int32_t baseWarKills = 0;
  int32_t fieldKills = 0;
  // The own record's speed tie-break (its speed plus a random fraction below 0.1).
  double speedTieBreak = 0;
  // The hero-skill poison's 32-bit countdown of the player records 0..249 (the 16-bit one is status 14).
  std::array<int32_t, 250> poisonTime{};
};
TEventBattleState& EventBattleState();

// Puts the picks, the obstacles, the marks and the kill values back to nothing (a new client, the game left).
void ResetEventBattleState();
// Sets the role's four pools back to their partners (22 from 21, 24 from 23, 26 from 25, 27 from 28) and clears
// its first 28 status words except the eighteenth.
void RestoreRolePools(Tqe_Role& role);

// The events feature's units of the tournament replies and hero picks, and of the battle events.
void RegisterEventTourney();
void RegisterEventBattle();
// Installs (on) or takes down (off) what the fight reads of them: the team's and the base war's hero picks,
// the base-war role table, the kill values shown on the battle grid and the field battle's bomb cells.
void InstallEventBattleServices(bool on);
