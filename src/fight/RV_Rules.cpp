#include "fight/RV_Rules.h"

#include "fight/RV_Fight.h"

void ApplyFightCommandAvailability(TRV_Fight&) {}
void RecountFightCommandSkills(TRV_Fight&) {}
void MarkReachForMode(TRV_Fight&, int) {}
void UpdateTargetHighlights(TRV_Fight&) {}
int GridDistance(const TRV_Fight&, int, int, int, int) { return 99; }
void SendFightAction(TRV_Fight&, uint8_t, int, int) {}
void MarkOwnMoveField(TRV_Fight&) {}

// The opening part of the step: the first two timed steps run without pacing.
void RunPickUpStep(TRV_Fight& fight) {
  if (fight.OpeningSteps < 2) ++fight.OpeningSteps;
}

void CheckEscapeSmoke(TRV_Fight&) {}
void InitCombatantAi(TRV_Fight&, int) {}
void RunNpcTurns(TRV_Fight&) {}
void DecideFightOutcome(TRV_Fight&) {}

// Marks a record with no life left as down.
void KnockOutCombatant(TRV_Fight& fight, int index, int table) {
  if (index < 0 || index >= 250) return;
  Human& h = table == 2 ? fight.Npcs[index] : fight.Players[index];
  if (h.InUse && h.Life <= 0) h.Down = 1;
}

void FireTowers(TRV_Fight&) {}
void CountFormationMembers(TRV_Fight&) {}
bool IsStartCellAllowed(TRV_Fight&, int, int) { return true; }
void PlaceBossNpc(TRV_Fight&, int) {}
void FlagObjectsNearKeyObject(TRV_Fight&) {}
void PlaceSceneObjects(TRV_Fight&) {}
void PlaceFixedObjects(TRV_Fight&) {}
void LayOutGroundItems(TRV_Fight&) {}
void PlaceFixedObstacles(TRV_Fight&) {}
