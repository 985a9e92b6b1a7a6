// The stall feature's registration and its messages: the portable stalls of both families (kind 189,
// sub-codes 21..33 of the first family and 41..60 of the second), the stalls of other players on the map
// with their laid-out goods, the seller's stock window and the buyer window. Item use opens the stock
// window ("TB_StallInOutItemForm.Open", "TK_StallInOutItemForm.Open").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/stall/qe_stall_model.h"

class Tqe_Form;

void RegisterStallFeature();
// The item-use and trade-level hooks of this feature, chained in front of the windows floor's own (the app
// calls it after those are installed; a second call adds nothing).
void InstallStallHooks();
// Kind 189's stall link: true for the sub-codes 21..33 and 41..60 (a malformed body is dropped with a warning
// line). HandleExtensionTermStall takes the second family's 41..60 alone.
bool HandleExtensionStall(const std::string& body);
bool HandleExtensionTermStall(const std::string& body);
// The stall windows go and the stall state is emptied (the game is left).
// Takes the window off the manager (and out of its modal state) and deletes it at once.
void DeleteStallWindow(Tqe_Form* w);
void DropStallWindows();

// Stall goods laid out on the ground outlast a full ground list while a stall stands on the map.
bool StallGoodsKept();
constexpr size_t kMaxLaidOutGoods = 10;

// The stall text colour of a stall kind: the first family keeps `previous` for kind 0 and above 10.
uint16_t StallTextColour(TStallFamily family, uint8_t kind, uint16_t previous);
// The largest count a buyer may ask for: what he can pay for, his bag room and his load room.
int MaxBuyable(const TStallRecord& offer, int piecesOfPriceItem, int64_t money, int bagRoom, int loadRoom,
               int weight);
// A notice on the notice strip; an item's name and fresh variant from the item table (empty and 0 for an
// unknown code).
void StallNotice(const std::string& text, int colour = 0);
std::string StallItemName(uint16_t code);
uint8_t StallItemVariant(uint16_t code);
// Cuts a GBK text to at most `bytes` bytes without splitting a character.
std::string StallCutText(const std::string& text, size_t bytes);
