// The Chinese chess table and the two dice tables in the running client: the chess game of scene mode 37,
// the chess events of kind 184 (sub-codes 70..78 and the player-gone forward 198 for game type 2), the dice
// kinds 154 (first byte 1 and 3), 155 and 171, map-event effect 25 (ask for a house table) and the team
// table's existence for the command bar.
#pragma once

#include <string>

void RegisterChessAndDice();
// The client stops: the dice tables are freed without a word to the server.
void UninstallChessAndDice();

// The handlers as the dispatcher calls them (also for the fuzz targets and benchmarks).
bool HandleChessEvent(const std::string& body);  // kind 184, sub-code first; false: not a chess sub-code
bool HandleDiceOpen(const std::string& body);    // kind 154; false: not 1 or 3
void HandleDiceResult(const std::string& body);  // kind 155
void HandleTeamDice(const std::string& body);    // kind 171
