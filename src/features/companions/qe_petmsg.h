// The companion message's (kind 183) pet trade (sub-codes 27..31), the pet's lines while the player works
// (32) and the errand results (38): the pet trade window, the pet's bag and the own pet figure follow them.
#pragma once

#include <cstdint>

#include "platform/bytes.h"

// True for the sub-codes taken here; a malformed body ends with a warning line, what changed before stays.
bool HandlePetTradeAndErrands(uint8_t sub, plat::ByteReader& in);

// The pet's line for a kind of work (row 0..9) and a column 0..10; nullptr outside the table, "" for an
// empty cell.
const char* PetWorkLine(int row, int column);

// The per-character option that lets pet trades open.
constexpr int kPetTradeOption = 74;
