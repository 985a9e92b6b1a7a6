// The own combatant's step in each timed step (walking, arriving, picking up, the standing chores, the
// repeated and continuous actions, the pill effects) and the walk of the other players; the one-pixel step
// and the leap height they share.
#pragma once

#include <cstdint>

class TRV_Fight;

// The drawing offset of a figure standing on cell (y, x): the cell's map position less (81, 91). The cell's
// screen position less the map origin gives the same point while the screen position is fresh; the map
// position never goes stale when the view moves.
void CellFigurePoint(const TRV_Fight& fight, int y, int x, int32_t& px, int32_t& py);
// RunPickUpStep (declared with the fight rules) runs StepOwnCombatant.
void StepOwnCombatant(TRV_Fight& fight);
// One pixel step of a walking combatant toward its waypoint (table 1 players, 2 NPCs).
void StepTowardsPixelTarget(TRV_Fight& fight, int table, int index);
// The drawn height of a leaping combatant (move kinds 1 and 2).
void UpdateLeapHeight(TRV_Fight& fight, int table, int index);
void SyncOwnFromCharacter(TRV_Fight& fight);
// The character's status values 1..27 into the own record; a confused own combatant goes over to automatic
// play (side 3) once its gauge is full.
void SyncOwnItemsFromCharacter(TRV_Fight& fight);
// Picks up what lies on the own cell, by the fight kind's rules.
void PickUpOnOwnCell(TRV_Fight& fight);
