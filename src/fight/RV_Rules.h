// The fight rules that the set-up, the frame step and the messages call: command buttons, reach marks, grid
// distance, the action messages, the own step and move field, the NPC behaviour and turns, the outcome and
// knock-out, towers, formations and the scene objects on the grid. Each lives in the file of its topic.
#pragma once

#include <cstdint>

class TRV_Fight;

// Command buttons.
void ApplyFightCommandAvailability(TRV_Fight& fight);
void RecountFightCommandSkills(TRV_Fight& fight);
// Reach marks and target highlights.
void MarkReachForMode(TRV_Fight& fight, int mode, int player = 0);
void UpdateTargetHighlights(TRV_Fight& fight);
// Distance in cells between two cells (y, x); 99 when unknown.
int GridDistance(const TRV_Fight& fight, int y1, int x1, int y2, int x2);
// Builds and queues an outgoing fight action of a kind.
void SendFightAction(TRV_Fight& fight, uint8_t kind, int variant, int value);
// The own move field, the pick-up and opening step, the escape smoke.
void MarkOwnMoveField(TRV_Fight& fight);
void RunPickUpStep(TRV_Fight& fight);
void CheckEscapeSmoke(TRV_Fight& fight);
// NPC behaviour and turns; the outcome and knock-out.
void InitCombatantAi(TRV_Fight& fight, int npc);
void RunNpcTurns(TRV_Fight& fight);
void DecideFightOutcome(TRV_Fight& fight);
// table: 1 players, 2 NPCs.
void KnockOutCombatant(TRV_Fight& fight, int index, int table);
// Towers, formations, scene and ground objects.
void FireTowers(TRV_Fight& fight);
void CountFormationMembers(TRV_Fight& fight);
bool IsStartCellAllowed(TRV_Fight& fight, int y, int x);
void PlaceBossNpc(TRV_Fight& fight, int npc);
void FlagObjectsNearKeyObject(TRV_Fight& fight);
void PlaceSceneObjects(TRV_Fight& fight);
void PlaceFixedObjects(TRV_Fight& fight);
void LayOutGroundItems(TRV_Fight& fight);
void PlaceFixedObstacles(TRV_Fight& fight);
// Skill and item use, cell clicks, formations, zones and escape cells of later parts of the engine.
void SetUpOwnAction(TRV_Fight& fight);
void CancelFightAction(TRV_Fight& fight);
int32_t OrdinaryAttackActionId(TRV_Fight& fight, uint16_t weapon);
void SendFormationRequest(TRV_Fight& fight);
void SetCommandSkill(TRV_Fight& fight, int32_t skill);
bool IsInSafeZone(const TRV_Fight& fight, int y);
bool IsInPeaceZone(const TRV_Fight& fight, int y, int x);
bool IsEscapeCell(const TRV_Fight& fight, int y, int x);
bool IsSceneEscapeCell(const TRV_Fight& fight, int y, int x, int kind, int mode);
// A mouse press at screen point (x, y); button 0 left, 1 right.
void HandleFightCellClick(TRV_Fight& fight, int x, int y, int button);
