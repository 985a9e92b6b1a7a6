// The fight's own verdict: the end code decided from the fight kind's rules and the side goals, its report
// to the server, its cancel when an enemy joins, the knock-out of a combatant whose life ran out and the
// trail of the cells where knocked-out combatants left the fight.
#pragma once

#include <cstdint>

class TRV_Fight;

// DecideFightOutcome and KnockOutCombatant are declared with the fight rules (RV_Rules.h).

// Standing combatants by side: side 1, side 2, an own side above 2, any other side above 2.
struct TStandingCounts {
  int32_t S1 = 0, S2 = 0, S3 = 0, S4 = 0;
};
TStandingCounts CountStandingBySide(const TRV_Fight& fight);
bool IsSoloFight(const TRV_Fight& fight);
// Drops a decided, unreported code when a combatant of another side than the own one is added.
void CancelPendingOutcome(TRV_Fight& fight, int side);
// Writes a knocked-out record's cell into the fall trail (table 1 players, 2 NPCs; index 0..249).
void RecordCombatantTrail(TRV_Fight& fight, int table, int index);
