// The client's fight messages (kinds 210..249): SendFightAction builds each kind from the fight state and
// queues it; the NPC roster (218), the pick-up test and the fight trace file sit beside it.
#pragma once

#include <cstdint>
#include <string>

class TRV_Fight;

// SendFightAction is declared with the fight rules (RV_Rules.h).

// Module state of the sender (alive for the whole run).
struct TFightActionState {
  double LastAttackTime = 0;     // days; 0 until the first own attack
  uint8_t AttackTooFast = 0;
  double AttackAttemptTime = 0;  // days
  int32_t AttackIntervalMs = 0;
  int32_t FirearmShotCount = 0;
};
extern TFightActionState qe_FightActionState;

int32_t OwnAttackInterval(TRV_Fight& fight);
void SendNpcRoster(TRV_Fight& fight, uint8_t kind, int32_t derivationCount);
bool PickUpAllowed();
// The check byte over a sum for a kind (its fixed addend added).
uint8_t FightActionCheck(uint8_t kind, uint32_t sum);

// The fight trace: "ab198.txt" in the log folder, written only while the trace switch and the character's
// game-master flag are both set.
extern uint8_t FightTraceOn;
void AppendFightDebugLine(const std::string& text);
