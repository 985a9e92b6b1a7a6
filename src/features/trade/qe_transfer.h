// The item-transfer rules that every window handing an item out of the bag shares: whether an item may leave
// at all (CanTransferItem), the checks an offer to another player or to the auction house makes before it is
// sent (with the notice that tells the player why not), the sale mark (bag-entry state 21) and its release,
// and the small rules of the item grid windows (scroll maximum, the edition's picture names).
// Plain functions over the own character's bag and the item table; other features call them as they are.
#pragma once

#include <cstdint>
#include <string>

class Tqe_Role;

// Where an item goes: 0 to another player or out of the player's reach, 1 into the player's own keeping.
constexpr int kTransferHandOver = 0;
constexpr int kTransferKeeping = 1;

// By the item's type (item table, offset 176): mode 0 refuses types 4, 5, 8, 9 and 12; mode 1 refuses 4, 5, 8
// and 12; any other mode allows everything. An item missing from the table has type 0.
bool CanTransferItem(uint16_t itemCode, int mode);

// What the offer checks read besides the bag: set by the windows that own them (the storage bag window while
// it holds items; the control panel while the stall time is frozen).
struct TTransferFlags {
  bool storageBagFilled = false;
  bool stallTimeFrozen = false;
};
TTransferFlags& TransferFlags();

// The result of an offer check: allowed, refused with a notice, or refused silently (empty notice).
struct TOfferCheck {
  bool allowed = false;
  std::string notice;
};

// The item checks of an offer to another player (the secure trade) for an item of bag list 1..4: the item
// type (with the exemptions by list and code) and the named items (pocket belt, hundred-patch bag, stall
// item). The game-master, 12-items and item-in-use checks are the caller's.
TOfferCheck CheckTradeOffer(const Tqe_Role& role, int listNo, uint16_t itemCode);
// The same for the auction house: "此物品不可拍卖" by the item type, the pocket belt in list 3; no exemptions.
TOfferCheck CheckAuctionOffer(const Tqe_Role& role, int listNo, uint16_t itemCode);

// Lifts the sale mark: the first entry (lowest index) of the item's bag list 1..4 in state 21 with this
// code, amount and variant goes back to state 0; true when one did.
bool ClearSellMark(Tqe_Role& role, uint16_t itemCode, int16_t amount, uint8_t variant);
// The same on the own character (nothing without one).
bool ClearSellMark(uint16_t itemCode, int16_t amount, uint8_t variant);

// The last first row of a 5-column grid over `entries` entries: (entries + 4) div 5 - 1, at least 0.
int GridScrollMaximum(int entries);
// A picture name of the item grid windows in the running edition: the name with `suffix` ("s", or "_s")
// appended in the simplified-character edition.
std::string EditionPicture(const std::string& name, const char* suffix = "s");
