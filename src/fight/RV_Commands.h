// The own fight commands: the checks that decide whether the pressed command may run now, the commands
// themselves (acting at once or preparing an aimed action with its reach marks), the choice-list entry, the
// lightness range, the return of a reserved item and the hidden-weapon ammunition.
#pragma once

#include <cstdint>

class TRV_Fight;

bool CheckFightCommand(TRV_Fight& fight);
// 0 found, 1 wrong kind, 2 none left.
int FindFightAmmunition(TRV_Fight& fight, int32_t skill, uint16_t& code, uint16_t& amount, uint8_t& variant,
                        uint8_t& count);
bool LoadFightAmmunition(TRV_Fight& fight, int32_t skill);
void ExecuteFightCommand(TRV_Fight& fight, int variant);
void ChooseFightCommandEntry(TRV_Fight& fight);
void ComputeLightnessRange(TRV_Fight& fight);
int LightnessRangeFor(int factor, int level);
void ReturnPendingItem(TRV_Fight& fight);
void CancelContinuousAction(TRV_Fight& fight);
// Reopens command 3 or 27 after a hot key.
void ReopenCommand(TRV_Fight& fight, int command);
// The hero role type (1..6) of a hero of fight kind 11 (1..36); 0 unknown.
int HeroRoleTypeKind11(int hero);
