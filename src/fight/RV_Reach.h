// Reach marking: the move, attack and area marks of the cells in a square around a player for one marking
// mode, the cursor cell, and the target highlights of the combatants after a marking.
#pragma once

class TRV_Fight;

// MarkReachForMode and UpdateTargetHighlights are declared with the fight rules (RV_Rules.h).
// The commands that wait for a target cell once given (the attacks, hidden weapons, poison, healing, inner
// power, sealing, taming and the ultimate art).
bool IsAimedFightCommand(int command);
// The pointer on the drawn figure of another combatant (as the scene was last drawn, at the same point) aims
// at that combatant's cell, whichever cell of the grid lies under the pointer: a figure as tall as a man
// stands over the cells behind it. Used in the war battle always, elsewhere while a command waits for its
// target.
void AimCursorAtFigure(TRV_Fight& fight);
void MarkMoveCell(TRV_Fight& fight, int y, int x);
void MarkLightnessCell(TRV_Fight& fight, int y, int x);
void MarkAttackCell(TRV_Fight& fight, int y, int x);
void MarkAreaCell(TRV_Fight& fight, int y, int x);
// Clears the three marks of every grid cell (the cancel of a pending action).
void ClearAllReachMarks(TRV_Fight& fight);

// Scene objects of siege fights (fight kind 8): each does nothing in other fight kinds.
int FindSceneObjectAt(const TRV_Fight& fight, int y, int x);  // highest in-use index covering the cell, or -1
void FlagSceneObjectInReach(TRV_Fight& fight, int y, int x);
void FlagSceneObjectInArea(TRV_Fight& fight, int y, int x);
void ClearSceneObjectAreaFlags(TRV_Fight& fight);
void MarkSceneObjectUnderCursor(TRV_Fight& fight);
