#include "fight/RV_Rules.h"

#include "fight/RV_Fight.h"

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
void SendFormationRequest(TRV_Fight&) {}
void SetCommandSkill(TRV_Fight&, int32_t) {}
bool IsInSafeZone(const TRV_Fight&, int) { return false; }
bool IsInPeaceZone(const TRV_Fight&, int, int) { return false; }
bool IsEscapeCell(const TRV_Fight&, int, int) { return false; }
bool IsSceneEscapeCell(const TRV_Fight&, int, int, int, int) { return false; }
