// The ground tables of the large battles drawn on the battle grid: the own side's flags of fight kinds 5 and
// 7, the item spots of fight kind 13 and the bombs and bomb items of fight kind 15.
#pragma once

#include <cstdint>
#include <string_view>

class TRV_Fight;

struct TFightGroundHooks {
  // The bomb cell (row, column), both at most 150, of the character's bomb fight: bomb kind and item kind
  // (0 none). Absent: no bombs.
  bool (*BombCell)(int row, int column, uint8_t& bomb, uint8_t& item) = nullptr;
};
extern TFightGroundHooks qe_FightGroundHooks;

// The ground picture of an item (picture kind 0) at a screen point, through the item picture store.
void DrawFightGroundItem(uint16_t code, int32_t x, int32_t y);
// The bomb label of bomb kind 5, 6, 7 or 9 ("" for other kinds).
std::string_view BombLabel(int kind);
void DrawFlagCells(TRV_Fight& f);
void DrawKind13Spots(TRV_Fight& f, bool ctrlHeld);
void DrawBombCells(TRV_Fight& f, bool ctrlHeld);
