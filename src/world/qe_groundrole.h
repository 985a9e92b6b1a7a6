// The few direct questions that the ground items, remains, walking groups and world messages ask the own
// character and the player list (everything else goes through the ground hooks), gathered in one place.
#pragma once

#include <cstdint>
#include <string>

class Tqe_Man;

// The own character's id (the own man's id while there is no role; 0 without either).
int32_t OwnCharacterId();
// The name of a player the player list knows; false when it knows none of that id.
bool KnownPlayerName(int32_t id, std::string& name);
// The party id of a man's player record (0 none).
uint16_t PartyIdOf(const Tqe_Man& man);
// The role still carries at least one item of the code.
bool RoleCarriesItem(uint16_t code);
// The role's arriving bag entry (state 3) of the item leaves the bag.
void RoleWithdrawPickedItem(uint16_t code, uint16_t amount, uint8_t variant);
