// The mouse on the battle area: presses work the open command panel or carry the pending command out on the
// cell under the mouse (a move, an attack, a skill or an item), a right press cancels, moves follow the
// cursor cell and drag command buttons, and the result banner closes a decided fight.
#pragma once

#include <cstdint>

class TRV_Fight;

// HandleFightCellClick (fight, x, y, button) is declared with the fight rules (RV_Rules.h).
void OnFightMouseMove(TRV_Fight& fight, int x, int y);
void OnFightMouseUp(TRV_Fight& fight);
void ActOnCursorCell(TRV_Fight& fight);
void SendOwnMove(TRV_Fight& fight, int y, int x);
void StartOwnMove(TRV_Fight& fight, int y, int x, int moveKind);
int ChooseMoveKind(TRV_Fight& fight);
void PlaceOwnOnCell(TRV_Fight& fight, int y, int x);
void ResultBannerClick(TRV_Fight& fight, int x, int y);
void StartButtonDrag(TRV_Fight& fight, int x, int y);
// Only cells on the grid count as next to the own cell.
bool IsNextToOwn(const TRV_Fight& fight, int y, int x);
// Fight kind 15: makes the anchor of the siege object whose block holds (y, x) the own target.
bool FindWallTarget(TRV_Fight& fight, int y, int x);
