// The board games' registration: kind 184's lobby (32..43), Go (100..109), Gobang (110..119) and
// player-gone (198 for Go and Gobang) sub-codes as a chain link, the game list and lobby window ids, and the
// Go and Gobang objects of scene modes 36 and 39.
#pragma once

#include <cstdint>
#include <string>

// Registers the handlers, windows and games (after the mini-games' registry is filled).
void RegisterBoardGamesFeature();
// Client start (true) and end (false): the lobby, its dialog, the table context and the hooks of the
// lobby in the window manager are set up or dropped.
void InstallBoardGames(bool on);
// Kind 184 as the chain link sees it (the whole body, sub-code first): true when the sub-code is the board
// games'.
bool HandleBoardGameMessage(const std::string& body);
// Sub-code 43: the role's table-game value (received + 60,000).
int32_t& RoleTableGameValue();
