#include "fight/RV_Rules.h"

#include "fight/RV_Fight.h"

void MarkOwnMoveField(TRV_Fight&) {}

// The opening part of the step: the first two timed steps run without pacing.
void RunPickUpStep(TRV_Fight& fight) {
  if (fight.OpeningSteps < 2) ++fight.OpeningSteps;
}

void CheckEscapeSmoke(TRV_Fight&) {}
void InitCombatantAi(TRV_Fight&, int) {}
void RunNpcTurns(TRV_Fight&) {}

void FireTowers(TRV_Fight&) {}
void CountFormationMembers(TRV_Fight&) {}
bool IsStartCellAllowed(TRV_Fight&, int, int) { return true; }
void PlaceBossNpc(TRV_Fight&, int) {}
void FlagObjectsNearKeyObject(TRV_Fight&) {}
void PlaceSceneObjects(TRV_Fight&) {}
void PlaceFixedObjects(TRV_Fight&) {}
void LayOutGroundItems(TRV_Fight&) {}
void PlaceFixedObstacles(TRV_Fight&) {}

void SetUpOwnAction(TRV_Fight&) {}
void CancelFightAction(TRV_Fight& fight) { fight.PendingCommand = 0; }
// The ordinary attack without a weapon class until the weapon classes of item use land.
int32_t OrdinaryAttackActionId(TRV_Fight&, uint16_t) { return 801201; }
void SendFormationRequest(TRV_Fight&) {}
void SetCommandSkill(TRV_Fight&, int32_t) {}
bool IsInSafeZone(const TRV_Fight&, int) { return false; }
bool IsInPeaceZone(const TRV_Fight&, int, int) { return false; }
bool IsEscapeCell(const TRV_Fight&, int, int) { return false; }
bool IsSceneEscapeCell(const TRV_Fight&, int, int, int, int) { return false; }
void HandleFightCellClick(TRV_Fight&, int, int, int) {}
