// The few direct questions that the world messages and the role's ground hooks ask the own character
// (the ground items, remains and walking groups ask them through the ground hooks), gathered in one place.
#pragma once

#include <cstdint>

// The own character's id (the own man's id while there is no role; 0 without either).
int32_t OwnCharacterId();
// The role still carries at least one item of the code.
bool RoleCarriesItem(uint16_t code);
// The role's arriving bag entry (state 3) of the item leaves the bag.
void RoleWithdrawPickedItem(uint16_t code, uint16_t amount, uint8_t variant);
