// The companion message's (kind 183) pet trade (sub-codes 27..31), the pet's lines while the player works
// (32) and the errand results (38): the pet trade window, the pet's bag and the own pet figure follow them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/qe_msgbody.h"

// An item entry of the pet's bag messages: u16 code, u16 amount, u8 variant.
struct TPetItem {
  uint16_t Code = 0, Amount = 0;
  uint8_t Variant = 0;
};
// The bytes as 5-byte entries; false when the last one is cut short.
bool ReadPetItems(std::string_view bytes, std::vector<TPetItem>& out);

// True for the sub-codes taken here; a malformed body ends with a warning line, what changed before stays.
bool HandlePetTradeAndErrands(uint8_t sub, TMsgBody& in);

// The pet's line for a kind of work (row 0..9) and a column 0..10; nullptr outside the table, "" for an
// empty cell.
const char* PetWorkLine(int row, int column);

// The per-character option that lets pet trades open.
constexpr int kPetTradeOption = 74;
