// The ground objects of large battles (buildings, structures, towers and traps laid out from the
// headquarters layout) and the safe and buffer zones of those battles.
#pragma once

#include <cstdint>

class TRV_Fight;

// The fights that carry ground objects: kinds 5, 11, 13, 15, and kind 12 on scenes 9601..9603.
bool HasGroundObjects(const TRV_Fight& fight);
bool IsGuardedBuildingCode(int code);
bool IsTowerCode(int code);
bool IsTrapCode(int code);

void LayOutGroundItems(TRV_Fight& fight);  // declared with the rules too
uint8_t ObjectReachRadius(const TRV_Fight& fight, int index);
void SyncStructureLife(TRV_Fight& fight, int npc, int32_t life);
void SwitchBehaviourAtLowLife(TRV_Fight& fight, int npc);
bool IsCellOnObjectAnchor(const TRV_Fight& fight, int index, int y, int x);
void TriggerTrapsAt(TRV_Fight& fight, int y, int x, int side);
int ChooseTowerTarget(TRV_Fight& fight, int index);
int ChooseNpcStructureTarget(TRV_Fight& fight, int npc, int& distance);
bool HasOwnStructureAt(TRV_Fight& fight, int y, int x, int side);
void NoteGroundItemPlaced(TRV_Fight& fight, int y, int x);
void NoteGroundItemRemoved(TRV_Fight& fight, int y, int x);
void FlagObjectUnderCursor(TRV_Fight& fight);
void RefreshObjectReachFlags(TRV_Fight& fight);
void FlagObjectsInAttackArea(TRV_Fight& fight, int y, int x);
void FlagObjectsInArea(TRV_Fight& fight, int y, int x);
void ClearObjectAreaFlags(TRV_Fight& fight);
bool IsProtectedGroundCell(const TRV_Fight& fight, int y, int x);
bool IsInBufferZone(const TRV_Fight& fight, int y);
void ZoneMoveFilter(TRV_Fight& fight, int y, int x);
void ZoneMoveNotice(TRV_Fight& fight, int y, int x);
void SafeZoneAttackNotice(TRV_Fight& fight, int y);
// Sets Terrain 1 on every grid cell the object covers.
// Binds the guard NPC of a guarded building (its id and the owner number).
void BindGuardNpc(TRV_Fight& fight, int index);
void OpenGroundItemCells(TRV_Fight& fight, int index);
