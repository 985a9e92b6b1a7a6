// The auction house: four channels, each with its current lot (item, pieces, highest bidder, counter,
// price) and the names of the next five lots; the player bids on a channel's lot or chooses identical bag
// pieces (they carry the sale mark, state 21, while pending) and puts them into a channel at a starting
// price. The server settles every lot and reports it (kinds 55, 56, 58, 60).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/trade/qe_baggrid.h"
#include "ui/qe_popform.h"

struct TSellsPiece {
  int16_t code = 0;
  int16_t amount = 0;
  uint8_t variant = 0;
};

struct TSellsChannel {
  int16_t code = 0;
  int16_t amount = 0;
  uint8_t variant = 0;
  uint8_t pieces = 0;
  std::string itemName;
  std::string bidderName;
  uint8_t counter = 0;
  int32_t price = 0;
  std::array<std::string, 5> queueNames;
};

class ZQW_SellsMainForm;
class ZQW_SellsSelectObjForm;

class ZQW_SellsHandle {
 public:
  static constexpr int kColumns = 4, kRows = 6, kMaxPieces = 24;
  static constexpr int32_t kPriceLimit = 12000000;
  uint8_t Channel = 0;  // 0..3
  std::array<TSellsPiece, kColumns * kRows> Pending{};  // column x 6 + row
  int32_t PendingCount = 0;
  std::array<TSellsChannel, 4> Channels{};
  ZQW_SellsMainForm* MainForm = nullptr;
  ZQW_SellsSelectObjForm* SelectForm = nullptr;

  ~ZQW_SellsHandle();
  // Clears the channels, sends the open request and shows the channel window, modal.
  void Create();
  void AskBid(int channel);
  // The bid answer: a negative number counts as 0; sent above the counter + 100, else "您的喊价太低了".
  void OnBid(bool ok, int amount);
  void OpenLotSelection(int channel);
  // Every pending piece gets its sale mark lifted and is cleared.
  void ReleasePending();
  bool IsSameBatch(int16_t code, int16_t amount, uint8_t variant) const;
  // A bag entry through the auction checks into the first empty pending place (state 21); false when not.
  bool AddPiece(int listNo, int index);
  void RemovePiece(int column, int row);
  // The starting price answer: sends the lot (channel + 1, the piece, the count, the price) for a price above
  // 0 and below 12,000,000; else "数目不能太大或零" and the pieces are released.
  void OnPrice(bool ok, int price);
};

// The pop-up list of the own lots and their places in the channels' queues.
class TVor_MySellPop : public TVor_PopForm {
 public:
  TVor_MySellPop();
  std::vector<std::string> Lines;
  std::vector<bool> Headers;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class ZQW_SellsMainForm : public Tqe_Form {
 public:
  ZQW_SellsMainForm();
  ~ZQW_SellsMainForm() override;
  // The own lots of each channel: the item's name in 22 bytes, then the place right-aligned in 3.
  std::array<std::vector<std::string>, 4> Places;
  std::array<int, 4> HeaderLine{-1, -1, -1, -1};
  std::vector<std::string> PlaceList;
  uint32_t LastPlaceQuery = 0;
  bool PlaceQueried = false;
  TVor_MySellPop* Pop = nullptr;
  // The place query ("查询自拍物品的顺位"), at most once in 3 seconds.
  void QueryPlaces(uint32_t now);
  // The place records of family 181/32 (channel, item code, place; 4 bytes each).
  void FillPlaces(const std::string& records);
  void BuildPlaceList();
  void ShowPlaces();
  // A lot of the channel sold or started: with a name its line gets place 1, without one every place moves
  // up (to the queue position of the one queued lot of that name for places 2..6); places below 0 go.
  void UpdatePlaces(int channel, const std::string& name);
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class ZQW_SellsSelectObjForm : public TBagGridForm {
 public:
  ZQW_SellsSelectObjForm();
  ~ZQW_SellsSelectObjForm() override;
  TGridItem GridItem(int kind, int column, int row) const override;
  void OnItemDrop(TBagGridImage* source, Tqe_GrBasic* target) override;
  bool ShowsBagEntry(int listNo, int index) const override;
  // The right button on a bag icon asks how many of its identical pieces to add.
  bool IconPressed(TBagGridImage* icon, bool right) override;
  // The quantity of a bag entry's identical pieces (same list, code, amount and variant, not marked for sale
  // nor on the shortcut bar; at most the free pending places); the answer adds the first n of the pieces
  // found at ask time that still hold the item.
  void AskQuantity(int listNo, int index);
  void AskPrice();
  void Update(Tqe_MenuHandler& manager) override;
};

extern ZQW_SellsHandle* qe_SellsHandle;

// Command 8002: the house, made when none is open.
void OpenAuctionHouse();
bool AuctionHouseOpen();
// A fight closes the house; its handle stays until the next outcome settles the pieces.
void CloseAuctionForFight();
// Family 181, sub-code 32: the own lots' places; false for the family's other sub-codes.
bool HandleAuctionPlaces(const std::string& body);

void HandleAuctionList(const std::string& body);    // 55
void HandleAuctionResult(const std::string& body);  // 56
void HandleAuctionBid(const std::string& body);     // 58
void HandleAuctionState(const std::string& body);   // 60
