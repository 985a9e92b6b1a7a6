// Formations on the battle grid: the nine laid formations whose 5 x 5 patterns are written into the cells
// around the player who holds one and counted for completion, and the four formation marks.
#pragma once

#include <cstdint>

class TRV_Fight;

uint8_t FormationMembersNeeded(int32_t artId);
uint8_t FormationClassA(int32_t artId);
uint8_t FormationClassB(int32_t artId);
uint16_t FormationSchool(int32_t artId);
int ClassCodeToValue(int code);
int ClassCodeToValue2(int code);
int ClassValueToCode(int weaponClass);
bool IsInFormationPattern(const TRV_Fight& fight, int y, int x, int player);
void MarkFormationCell(TRV_Fight& fight, int y, int x, int player);
void CheckFormationSpace(TRV_Fight& fight);
void ReleaseFormationHold(TRV_Fight& fight, int player);
void CancelOwnFormationHold(TRV_Fight& fight);
// SendFormationRequest, SetCommandSkill and CountFormationMembers are declared with the rules.
void PlaceFormationMarks(TRV_Fight& fight, int player, int formation);
void RemoveFormationMarks(TRV_Fight& fight, int player);
// The weapon class of a player's man (0 none) for the member count; absent: from the man's hand slot.
extern int (*qe_FormationWeaponClass)(int32_t manId, bool& found);
