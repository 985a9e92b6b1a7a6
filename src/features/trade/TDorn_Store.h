// The NPC shop: the model of the open shop (goods, baskets, the ready and sell-prices flags) and its window.
// Least form: the goods list and the flags the server messages set; the window's pages and drawing come
// with the trade windows.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/qe_widget.h"

class TDorn_Store {
 public:
  struct TGoods {
    uint16_t ItemCode = 0;
    uint16_t AmountWord = 0;
    uint8_t Flag = 0;
    uint32_t Price = 0;
  };
  static constexpr size_t kMaxGoods = 200;
  std::vector<TGoods> Goods;
  bool Ready = false;
  bool SellPricesReceived = false;  // the bag's sell prices arrived (kind 27)
  // Appends a goods entry; one with price 0 is written but not counted (the next entry overwrites it).
  void AddGoods(uint16_t itemCode, uint16_t amountWord, uint32_t price, uint8_t flag);

 private:
  bool lastUncounted_ = false;
};

class TDorn_Store_Form : public Tqe_Form {
 public:
  TDorn_Store_Form();
  int32_t PageCount = 1;
  // The page count from the number of goods (12 a page).
  void UpdatePageCount();
};

extern TDorn_Store* qe_DornStore;           // the open shop model (nullptr when none)
extern TDorn_Store_Form* qe_DornStoreForm;  // the shop window (nullptr while it is not open)
