// The war mode's share of the fight rules (fight kind 19): its clicks on the battle area and the mini-map,
// the target check of a hero skill, the mini-map request, the pick-up into the seat's item slots and the
// action set-up of the own hero. Each does nothing while the war-mode HUD is absent.
#pragma once

#include <cstdint>

class TRV_Fight;

// The own seat (1..14) of the war-mode seat table; 0 when the own figure holds none.
int OwnWarSeat();
// Sets the HUD's mode (and tells the service hook when one listens).
void SetWarHudMode(uint8_t mode);
// The HUD's mode; 0 without a HUD.
int WarHudModeNow();
// A left press at (x, y) after the panel and cell handling: the watching mode picks a seat to watch, the
// hero mode aims a mini-map skill.
void WarModeLeftClick(TRV_Fight& fight, int x, int y);
// A right press: the pending mini-map skill is dropped; watching returns to the own seat, any other mode
// clears the move, attack and area marks and starts watching.
void WarModeRightClick(TRV_Fight& fight);
// Whether the selected hero skill may go to cell (y, x) (refusals show their notice or none).
bool CheckWarModeTarget(TRV_Fight& fight, int y, int x);
// A mini-map point (relative to its corner): the mini-map skill, the own action and the zone go out.
void SendMinimapTarget(TRV_Fight& fight, int mapX, int mapY);
// The pick-up of fight kind 19 on the own cell (code: the cell's ground item).
void WarModePickUp(TRV_Fight& fight, uint16_t code);
// The own action of the selected own hero (its mode 1 attack or its mode 3 skill).
void SetUpWarModeAction(TRV_Fight& fight);
