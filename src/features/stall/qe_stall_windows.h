// The stall windows: the seller's stock window (bag on the left, stall on the right, the labels below), the
// pricing window with its price question, and the buyer window that a stall item offered by the server
// opens. One of each per family; each is made on first use and freed when closed.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/stall/qe_stall_model.h"
#include "ui/qe_widget.h"

class TB_ListBox;
class TVor_Grid;
class Tqe_Button;
class Tqe_Editor;

class TStallStockForm : public Tqe_Form {
 public:
  explicit TStallStockForm(TStallFamily family);
  ~TStallStockForm() override;
  static constexpr int kLeft = 200, kTop = 70, kWidth = 500, kHeight = 379;
  static constexpr int kBagX = 25, kBagY = 100, kBagW = 232, kBagH = 168;
  static constexpr int kListX = 270, kListY = 80, kListW = 181, kListH = 201;

  TStallFamily Family;
  std::vector<TStallRecord> Entries;  // the stall list's lines
  // The bag side: the bag's four lists in four tabs of item cells, with their own scroll bar. A piece put
  // into the stall leaves it at once; pieces taken back come into it with the server's reply.
  TVor_Grid* BagGrid = nullptr;
  // The stall side: one line per kind of goods, scrolled by its own bar.
  TB_ListBox* List = nullptr;
  int Hovered = -1;
  std::string PriceLabel, PriceText;

  void FillFromRole();
  void RefreshEntry(const TStallRecord& record, bool refill);
  void ApplyPendingPrice(int16_t code, int16_t amount);
  // A click (one piece) and a right click (a typed count) on a bag cell.
  void PutOneItem(uint16_t code, int16_t amount, int cellIndex, uint8_t variant);
  void AskPutItems(uint16_t code, int16_t amount, int cellIndex, uint8_t variant);
  void TakeBackOne(int line);
  void AskTakeBack(int line);
  // The stall list's hover: the goods' tooltip and price under the list (-1: off the lines).
  void ShowEntryInfo(int line);
  // Actions 0..3 are the labels; 5 opens the stall-money input (second family).
  void DoAction(int action);
  // The labels shown now (only "收起摊位" while the own character stands at the stall).
  std::vector<int> ShownLabels() const;
  int LabelAt(int x, int y) const;
  // The second family's "提领金钱" label (screen pixels), clicked while the own character is not at the stall.
  bool MoneyLabelAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  std::string LineText(const TStallRecord& r) const;

 private:
  // The first failing test of putting goods in (tests 1 to 5); empty when they pass.
  std::string PutRefusal(uint16_t code, int16_t amount) const;
  int ShownCount(int16_t code, int16_t amount) const;
  bool TermOver() const;
  bool CellsLocked() const;
  void SendPut(uint16_t code, int16_t amount, uint8_t variant, int count) const;
  void ShowLine(size_t line);
};

class TStallPriceForm : public Tqe_Form {
 public:
  explicit TStallPriceForm(TStallFamily family);
  ~TStallPriceForm() override;
  static constexpr int kLeft = 300, kTop = 50, kWidth = 317, kHeight = 449;
  static constexpr int kListX = 29, kListY = 80, kLineHeight = 18, kLines = 16;
  TStallFamily Family;
  std::vector<TStallRecord> Entries;
  void Fill();
  void AskPrice(int line);
  void AskCancelSale(int line);
  void OnPriceEntered(int index, uint16_t priceItemCode, int32_t money, int32_t count);
  void ApplyPendingPrice(int16_t code, int16_t amount);
  int LineAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The unit-price input: a price is a price item (by its name) times a count, plus money, per piece. The answer
// goes to the callback with (entry index, price item code, money, count); an empty form cancels the sale.
class TStallPriceInputForm : public Tqe_Form {
 public:
  using TCallback = std::function<void(int index, uint16_t priceItemCode, int32_t money, int32_t count)>;
  explicit TStallPriceInputForm(TStallFamily family);
  ~TStallPriceInputForm() override;
  static constexpr int kLeft = 350, kTop = 150, kWidth = 250, kHeight = 350;
  TStallFamily Family;
  int Index = -1;
  std::string Title = "《请输入单价》";
  TCallback Callback;
  Tqe_Editor* NameEditor = nullptr;
  Tqe_Editor* CountEditor = nullptr;
  Tqe_Editor* MoneyEditor = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  void Open(int index, const std::string& title, const std::string& priceItemName, int priceItemCount, int32_t money,
            TCallback callback);
  // The OK button: the first failing test shows its notice and leaves the input open.
  void Confirm();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TStallBuyerForm : public Tqe_Form {
 public:
  explicit TStallBuyerForm(TStallFamily family);
  ~TStallBuyerForm() override;
  static constexpr int kLeft = 300, kTop = 50, kWidth = 317, kHeight = 449;
  TStallFamily Family;
  TStallRecord Offer;
  int Largest = 0;
  std::string LeftText, PriceText, Prompt;
  Tqe_Editor* CountEditor = nullptr;
  Tqe_Button* BuyButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  // Set while the mouse is over the sold item's picture: its tooltip is shown once on entering, closed on leaving.
  bool ItemHovered = false;
  void Open(const TStallRecord& offer);
  void Buy();
  // Follows the mouse (screen coordinates) into and out of the item picture's square.
  void HoverItem(int x, int y);
  void LeaveItem();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The hawking window: the five lines the stall calls out on the map, sent one by one when changed.
class TStallHawkForm : public Tqe_Form {
 public:
  explicit TStallHawkForm(TStallFamily family);
  ~TStallHawkForm() override;
  static constexpr int kLeft = 100, kTop = 50, kWidth = 522, kHeight = 397;
  TStallFamily Family;
  std::array<Tqe_Editor*, 5> Editors{};
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  void Open();
  void SendLines();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The second family's stall-money input: an amount taken out of the money the stall has earned.
class TStallMoneyForm : public Tqe_Form {
 public:
  TStallMoneyForm();
  ~TStallMoneyForm() override;
  static constexpr int kLeft = 300, kTop = 200, kWidth = 194, kHeight = 133;
  static constexpr int64_t kMoneyLimit = 6000000;
  Tqe_Editor* Editor = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  void Open();
  void Confirm();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void Refuse(const std::string& notice, bool clear);
};

// The windows of each family (index = family); nullptr while absent.
extern TStallStockForm* qe_StallStockForms[2];
extern TStallPriceForm* qe_StallPriceForms[2];
extern TStallPriceInputForm* qe_StallPriceInputForms[2];
extern TStallBuyerForm* qe_StallBuyerForms[2];
extern TStallHawkForm* qe_StallHawkForms[2];
extern TStallMoneyForm* qe_StallMoneyForm;

void OpenStallStock(TStallFamily family);
void OpenStallBuyer(TStallFamily family, const TStallRecord& offer);
void StallEntryChanged(TStallFamily family, const TStallRecord& record, bool refill);
void StallPriceConfirmed(TStallFamily family, int16_t code, int16_t amount);
void CloseStallForm(Tqe_Form* form);
void DropStallForms();
// The set-up test of the ground around (x, y): an empty text when the stall fits, else the refusal.
// `blocked` tells a cell of the scene's grid (16-pixel sub-cells on tile maps, 20-pixel cells on scene maps).
std::string StallAreaRefusal(int sceneKind, TStallFamily family, int32_t map, int32_t x, int32_t y,
                             const std::function<bool(int32_t column, int32_t row)>& blocked);
// The largest put count the right-click question allows (0: refused) and its question text.
int StallPutLimit(int completeInBag, int shownInStall);
