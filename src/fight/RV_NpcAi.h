// The NPCs the client moves itself: their behaviour blocks, the linked vehicle NPCs of players, the turn
// decision (rest, attack, approach, wander) and the movement step.
#pragma once

#include <cstdint>

class TRV_Fight;

// Bytes of a behaviour block.
enum TAiByte : int {
  kAiSightRange = 0,
  kAiWanders = 1,
  kAiStrikeRange = 2,
  kAiPreferredAction = 3,
  kAiHoldsPosition = 4,
  kAiPassive = 5,
  kAiMayTarget = 8,
  kAiRetaliatesOnly = 9,
  kAiLeashRange = 10,
  kAiAnchored = 11,
  kAiByte12 = 12,
};

#include "fight/RV_Grid.h"

// A grid cell for drawing positions: coordinates beyond the grid read the nearest cell on it.
const BattleCell& GridCellClamped(const TRV_Fight& fight, int y, int x);

// Keeps the masked copy of an NPC's cell (sent instead of the cell) in step with the cell.
void KeepMaskedCell(TRV_Fight& fight, int npc);


// ---- behaviour set-up and linked NPCs (InitCombatantAi is declared with the rules)
void LinkNpcToOwner(TRV_Fight& fight, int npc);
void TakeOverOwnedNpc(TRV_Fight& fight, int npc);
void SyncLinkedNpcPosition(TRV_Fight& fight, int player);
void CopyOwnVehiclePosition(TRV_Fight& fight, int npc);

// ---- turn decision
void RunNpcBehaviour(TRV_Fight& fight, int npc);
bool MayNpcActNow(TRV_Fight& fight, int npc);
bool ShouldVehicleRest(TRV_Fight& fight, int npc);
bool ShouldNpcRest(TRV_Fight& fight, int npc);
void SendNpcRest(TRV_Fight& fight, int npc);
int ChooseNpcTarget(TRV_Fight& fight, int npc, int& distance);
void NpcAttackOrApproach(TRV_Fight& fight, int npc, int target, int& distance);
void FaceNearestEnemy(TRV_Fight& fight, int npc);

// ---- movement step
void StepNpcToward(TRV_Fight& fight, int npc, int goalY, int goalX);
void WanderNpc(TRV_Fight& fight, int npc);
void ApplyCaptureExit(TRV_Fight& fight, int npc, bool& escaping, int& goalY, int& goalX);
void AnnounceHorseEscape(TRV_Fight& fight, int npc);
void CancelAutoMode(TRV_Fight& fight);

