// Fixed cells of the fight scenes: obstacles laid at set-up, cells NPCs may not enter, cells a click does
// not act on, escape, teleport and peace-zone cells, as constant tables keyed by the fight's scene (or, on
// the war maps, by the own man's map). Every test answers false on a scene it does not list.
#pragma once

#include <array>
#include <cstdint>

class TRV_Fight;

// The fight screen's NPC index table: entries 85..88 hold the Npcs index of the war maps' gate NPCs
// (-1 none). Cleared to -1 when a fight is entered.
extern std::array<int32_t, 100> FightNpcIndexTable;
void ResetFightNpcIndexTable();

void PlaceFixedObstacles(TRV_Fight& fight);  // declared with the rules too
bool IsHqBarredCell(const TRV_Fight& fight, int y, int x);
bool IsEscortBarredCell(const TRV_Fight& fight, int y, int x);
bool IsGuardBarredCell(const TRV_Fight& fight, int y, int x);
bool IsWarBarredCell(const TRV_Fight& fight, int y, int x);
bool IsClosedWarCell(const TRV_Fight& fight, int y, int x);
bool IsTeleportCell(const TRV_Fight& fight, int y, int x);
bool IsTeleportCellOfKind25(const TRV_Fight& fight, int y, int x);
bool IsWarTeleportCell(const TRV_Fight& fight, int y, int x);
// True while the war map's gate k (85..88) stands.
bool WarGateStands(const TRV_Fight& fight, int k);
