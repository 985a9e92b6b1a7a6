#include "fight/RV_Rules.h"

#include "fight/RV_Fight.h"

void MarkOwnMoveField(TRV_Fight&) {}

// The opening part of the step: the first two timed steps run without pacing.
void RunPickUpStep(TRV_Fight& fight) {
  if (fight.OpeningSteps < 2) ++fight.OpeningSteps;
}

void CheckEscapeSmoke(TRV_Fight&) {}
void DecideFightOutcome(TRV_Fight&) {}

// Marks a record with no life left as down.
void KnockOutCombatant(TRV_Fight& fight, int index, int table) {
  if (index < 0 || index >= 250) return;
  Human& h = table == 2 ? fight.Npcs[index] : fight.Players[index];
  if (h.InUse && h.Life <= 0) h.Down = 1;
}


void SetUpOwnAction(TRV_Fight&) {}
void CancelFightAction(TRV_Fight& fight) { fight.PendingCommand = 0; }
// The ordinary attack without a weapon class until the weapon classes of item use land.
int32_t OrdinaryAttackActionId(TRV_Fight&, uint16_t) { return 801201; }
void HandleFightCellClick(TRV_Fight&, int, int, int) {}
