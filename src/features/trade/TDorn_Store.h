// The NPC shop: the model of the open shop (goods, the buy and sell baskets, the ready and may-close flags,
// the bag class of the sell view), its server messages (goods list, buy and sell results) and its window
// (bag grid, goods grid, the two baskets, confirm, clear and close).
//
// The bag entries themselves carry the shop's offer: bit 7 of an entry's state means the shop buys it, the
// entry's value holds the price, and bit 4 marks an entry lying in the sell basket (state 0x80 free, 0x90 in
// the basket).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_scroll.h"
#include "ui/qe_widget.h"

class Tqe_Role;

class TDorn_Store {
 public:
  struct TGoods {
    uint16_t ItemCode = 0;
    uint16_t AmountWord = 0;
    uint8_t Flag = 0;
    uint32_t Price = 0;
  };
  static constexpr size_t kMaxGoods = 200;
  static constexpr size_t kBasketSize = 12;
  static constexpr uint32_t kConfirmPaceMs = 2500;

  uint8_t Mode = 0;  // 0 buying, 1 selling
  bool Ready = true;
  bool MayClose = true;
  bool SellPricesReceived = false;  // the bag's sell prices arrived (kind 27)
  std::vector<TGoods> Goods;
  int BagClass = 0;                 // the bag list of the sell view minus 1 (0..3)
  std::vector<int> BuyBasket;       // goods positions (0-based), in pick order
  std::vector<int> SellBasket;      // positions in the bag class's list (0-based), in pick order
  int64_t BuyTotal = 0;
  int64_t SellTotal = 0;
  uint32_t LastConfirm = 0;
  bool Confirmed = false;           // a confirm was accepted once (LastConfirm is valid)

  // Appends an article; one with price 0 is not kept, nor any beyond 200.
  void AddGoods(uint16_t itemCode, uint16_t amountWord, uint32_t price, uint8_t flag);
  // The bag class from the kind of the first article (list 1..3 of its kind, else class 3).
  void TakeBagClass();
  int BagList() const { return BagClass + 1; }

  // Left clicks (only while ready and in the mode they belong to). PickGoods answers the refusal notice
  // ("空间或负重不足"), empty when picked or silently refused.
  std::string PickGoods(int article);
  void DropGoods(int place);
  void PickBagEntry(int position);
  void DropBagEntry(int place);
  void ClearBuyBasket();
  void ClearSellBasket();
  int64_t SumBuyBasket();
  int64_t SumSellBasket();
  // True when the article would overload the own character together with the basket.
  bool CheckLoad(int article) const;

  // The sell request (one 9-byte record per basket entry: code, amount, variant, shop price); not ready.
  void SendSell();
  // The buy request (one 8-byte record per basket article: code, amount, price); no longer may close.
  void SendBuy();
  // The confirm button at `now`: sells the sell basket, or else buys the buy basket; false when it did not act.
  bool Confirm(uint32_t now);

  // A bag entry of the sell view the shop buys: holds an item, bit 7, low 7 bits below 16.
  bool IsSellable(int position) const;

  // Quantities by the right button. The largest sale of the bag entry's item (a free entry the shop buys,
  // state exactly 0x80; else 0), and the sale of the first n entries of a code in the sell view's list
  // (each marked in the basket, one 9-byte record with its own price).
  int MaxSellQuantity(int position) const;
  void SellQuantity(uint16_t code, int n);
  // The largest purchase of an article: the least of what the money pays, the free load carries and the
  // free bag places hold (-1: no quantity for an article without weight); the purchase repeats its record.
  int MaxBuyQuantity(int article) const;
  void BuyQuantity(int article, int n);
};

// One icon of the shop window: kind 0 bag, 1 goods, 2 buy basket, 3 sell basket.
class TDorn_ItemImage : public Tqe_Image {
 public:
  TDorn_ItemImage(Tqe_GrBasic* parent, int kind, int column, int row);
  int Kind = 0;
  int Column = 0;
  int Row = 0;
  // The tooltip of the bag and goods icons: shown once after 400 ms of rest under the mouse.
  bool Resting = false;
  bool TipShown = false;
  uint32_t EnterTime = 0;
  // The bag position, article or basket place the icon shows now (-1 none).
  int Slot() const;
  // The item code it shows (0 none).
  uint16_t ShownCode() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override {}
  void RightMouseDown(uint8_t shift, int x, int y) override;
};

class TDorn_Store_Form : public Tqe_Form {
 public:
  TDorn_Store_Form();
  ~TDorn_Store_Form() override;
  static constexpr int kLeft = 50, kTop = 60, kWidth = 737, kHeight = 408;
  int32_t PageCount = 1;
  int BagRow = 0;    // first shown row of the bag grid
  int GoodsRow = 0;  // first shown row of the goods grid
  Tqe_TabButton* BuyTab = nullptr;
  Tqe_TabButton* SellTab = nullptr;
  Tqe_Button* ConfirmButton = nullptr;
  Tqe_Button* ClearButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  std::vector<TDorn_ItemImage*> Icons;
  // The thumbs of the bag and goods grids, moving from kThumbTop to kThumbBottom.
  static constexpr int kThumbTop = 152, kThumbBottom = 244;
  Tqe_ScrollButton* BagThumb = nullptr;
  Tqe_ScrollButton* GoodsThumb = nullptr;
  uint32_t BlinkStart = 0;

  // The rows of a grid over n entries: n div 5, plus 4 when a remainder is left, else plus 3.
  static int RowsOf(int entries);
  int BagRows() const;
  int GoodsRows() const;
  // The page count from the number of goods (12 a page).
  void UpdatePageCount();
  void SetBuyMode();
  void SetSellMode();
  void Clear();
  void Close();
  void ScrollBag(int delta);
  void ScrollGoods(int delta);
  // The thumbs follow the first rows; a dragged thumb sets its grid's first row.
  void PlaceThumbs();
  void BagThumbMoved();
  void GoodsThumbMoved();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TDorn_Store* qe_DornStore;           // the open shop model (nullptr when none)
extern TDorn_Store_Form* qe_DornStoreForm;  // the shop window (nullptr while it is not open)

// The shop's server messages (bodies without the kind byte): kind 9 the goods list, kind 10 the buy result,
// kind 52 the sell result. Malformed bodies are dropped with a warning line.
void HandleShopGoods(const std::string& body);
void HandleShopBuyResult(const std::string& body);
void HandleShopSellResult(const std::string& body);
// Opens a shop: the model is made first (an existing one stays), then the open request goes out.
void OpenNpcShop(int shop);
// The shop window, made, registered, shown, focused and modal while it is absent; the model's bag class.
void OpenShopWindow();
// The shop's second flag (may close), set by the shell's "空间或负重不足" notice.
void SetShopSecondFlag();
// A fight closes the shop as its close button does, without the close request's conditions.
void CloseShopForFight();
