// A two-shark race at the shark arena's table 1, run by the server over time as a race server would: the seat
// (172/29) and the set-up (172/28) at once, the progress rounds (172/32) from the end of the client's 5-second
// countdown on, one every 400 ms over the three stages of 600, and the finishing order (172/33) once the winner
// has swum the whole course, some 22 s after the set-up. The table's owner is listed as the player "Marlin".
// The first race of a client is won by the player's own shark, the next one by the owner's, and so on in turn.
// The table's stake is 100 Qarvel coins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {

// The table entry of the arena's list (table 1 of `owner`, `seated` of two seats taken, the stake).
std::string SharkRaceTableEntry(uint32_t owner, uint8_t seated);
// The table's owner listed as the player "Marlin" (kind 64), sent before any list or seat that names him.
Reply SharkRaceOwner(uint32_t owner);
// Seats the player at the table and starts a race against the owner's shark; `key` names the race's values.
void StartSharkRace(GameClient& c, const std::string& key, uint32_t owner, std::vector<Reply>& out);
// The race's timed messages: the due progress rounds and, at the end, the finishing order.
void StepSharkRace(GameClient& c, const std::string& key, uint32_t owner, std::vector<Reply>& out);

}  // namespace testserver
