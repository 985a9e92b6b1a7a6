// Grid distance and the attack tests over the battle grid: which cells a command may be aimed at from a cell
// (reach), which cells it then hits (area), and the hit zones of the large NPC figures. All pure: they read
// the fight and change nothing. table: 1 Players, 2 Npcs (4 reads Npcs for the reach only).
#pragma once

#include <cstdint>

class TRV_Fight;

int AttackReachSize(const TRV_Fight& fight, int table, int command, int index);
int SpreadFor(const TRV_Fight& fight, int table, int command, int index);
bool OnMainDiagonal(int length, int y, int x, int cy, int cx);
bool OnCrossDiagonal(int size, int y, int x, int cy, int cx);
bool OnRayTowardAim(int y, int x, int oy, int ox, int ay, int ax);
bool IsCellInAttackReach(const TRV_Fight& fight, int y, int x, int oy, int ox, int command, int table, int index);
bool IsCellInAttackArea(const TRV_Fight& fight, int y, int x, int oy, int ox, int ay, int ax, int command,
                        int table, int index);
bool IsOnBossHitZone(const TRV_Fight& fight, int npc, int y, int x);
bool IsInBossBox(const TRV_Fight& fight, int npc, int y, int x);
bool IsBossCellHit(const TRV_Fight& fight, int npc, int y, int x);
bool IsBossInArea(const TRV_Fight& fight, int npc);
bool ActionTargetsOwnSide(const TRV_Fight& fight);
// A combatant of this side may be targeted by the pending command.
bool IsSideTargetable(const TRV_Fight& fight, int side);
