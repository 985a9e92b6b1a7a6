// The event NPCs the server places on the towns' maps: marked event NPCs at fixed places, the town NPCs
// that come and go, the post of 24 event slots on map 2885 and the wandering NPC (activity rows 18..21, 90
// and 92). The places of the marked event NPCs are read from "dat\EventPlace.dat" (u16 count, then u16 map,
// x, y each); a missing file means no places.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TEventPlace {
  uint16_t Map = 0, X = 0, Y = 0;
};
// The places (read on first need; a test may set them).
std::vector<TEventPlace>& EventPlaceTable();
// Reads the table from the file's bytes: at most `count` whole entries; a short file keeps the whole ones.
std::vector<TEventPlace> ReadEventPlaces(const std::string& bytes);
// Forgets the places (read again on next need).
void ResetEventPlaces();
// The town name of a map for the appearance notices (empty for a map without one).
std::string EventTownName(uint16_t map);
