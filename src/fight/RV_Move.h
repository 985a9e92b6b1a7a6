// The own combatant's step in each timed step (walking, arriving, picking up, the standing chores, the
// repeated and continuous actions, the pill effects) and the walk of the other players; the one-pixel step
// and the leap height they share.
#pragma once

class TRV_Fight;

// RunPickUpStep (declared with the fight rules) runs StepOwnCombatant.
void StepOwnCombatant(TRV_Fight& fight);
// One pixel step of a walking combatant toward its waypoint (table 1 players, 2 NPCs).
void StepTowardsPixelTarget(TRV_Fight& fight, int table, int index);
// The drawn height of a leaping combatant (move kinds 1 and 2).
void UpdateLeapHeight(TRV_Fight& fight, int table, int index);
void SyncOwnFromCharacter(TRV_Fight& fight);
// Picks up what lies on the own cell, by the fight kind's rules.
void PickUpOnOwnCell(TRV_Fight& fight);
