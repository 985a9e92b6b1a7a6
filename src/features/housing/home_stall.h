// The two home stalls. The selling stall ("贩卖摊"): its master puts bag items on it with a price
// (Tmef_ChandleryForm, with the bag icons Tmef_ItemImage), visitors pick goods into a basket of 12 and buy
// them (Tmef_Chandlery_BuyerForm). The buying stall ("收购摊"): its master lists at most 12 wanted items
// from a catalogue with a quantity and a sum of money (Tmef_RegraterForm, Tmef_InPutQForm), visitors sell
// him matching items. The server keeps both stalls; the windows show its lists and send kind 0x9E requests,
// and its answers (kind 188 sub-codes 17..19, 24, 26..29) come back through HandleHomeStallMessage.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_Editor;
class Tqe_ScrollBar;
class Tqe_ScrollButton;
class Tqe_TabButton;

// One goods entry of the visitor's basket: what a row of the selling stall's list shows of its goods.
struct StallBasketEntry {
  std::string Name;  // at most 10 bytes
  int16_t ItemCode = 0;
  uint16_t Amount = 0;
  uint8_t Variant = 0;
  int32_t TablePrice = 0, Price = 0;
  uint8_t Sequence = 0;  // the row's 1-based place in the server's list
};

// One row of the selling stall's list.
struct StallRow : StallBasketEntry {
  uint8_t Used = 0;
  uint8_t Picked = 0;  // the visitor's window: in the basket
};

// The goods of a line of the buying stall: its catalogue's lines and its wanted records.
struct StallWantedGoods {
  std::string Name;
  int16_t ItemCode = 0;
  int16_t Reserved = 0;
  uint8_t Durability = 0;
  int32_t TablePrice = 0;
  int32_t Quantity = 0, Money = 0;
};

// One line of the buying stall's catalogue (a name of at most 12 bytes).
struct Rmef_BeRegraterType : StallWantedGoods {
  uint8_t Wanted = 0;
};

// One wanted record of the buying stall (a name of at most 10 bytes).
struct BuyingStallWant : StallWantedGoods {
  uint8_t Slot = 0;  // 1..12
};

constexpr int kStallRows = 30, kStallPage = 10, kStallBasket = 12, kStallWanted = 12, kStallCatalogue = 2500;
constexpr int32_t kStallMoneyLimit = 6000000;

// The selling stall's list metrics, shared by both windows: the rows shown from `first` of `count`.
int32_t StallVisibleRows(int32_t first, int32_t count);
// The list thumb's top for the first shown row (range top..bottom), and the first row for a thumb top.
int32_t StallThumbTop(int32_t first, int32_t count, int32_t top, int32_t bottom);
int32_t StallFirstOfThumb(int32_t thumbTop, int32_t count, int32_t top, int32_t bottom);
// The bag pages of a window with four bag tabs (lists 1..4): per tab the scroll maximum ceil(n / 5) - 1 (0
// when not positive) of its list's entry count, its position kept within it; the bar takes the selected tab's.
void RefreshBagTabRanges(std::array<int32_t, 4>& scroll, std::array<int32_t, 4>& max, Tqe_ScrollBar& bar, int tab);
// The bag entry shown at (column, row) of the selected tab's page; -1 past the list.
int BagTabEntry(const std::array<int32_t, 4>& scroll, int tab, int column, int row);
// True when the player is the stall's master: the tenant, or the owner of a house without one.
bool IsStallMaster();

// A bag icon of the master's window (column 0..4, row 0..3 of the shown bag page).
class Tmef_ItemImage : public Tqe_GrBasic {
 public:
  Tmef_ItemImage(Tqe_GrBasic* parent, int column, int row);
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  int32_t Column = 0, Row = 0;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

// The goods list of a stall window: a page of ten rows of a longer list, shown from FirstVisible, with a thumb
// on a track that the player drags and that follows the rows shown.
class TStallListForm : public Tqe_Form {
 public:
  Tqe_ScrollButton* Thumb = nullptr;
  int32_t FirstVisible = 0, VisibleCount = 0, RowCount = 0, ChosenRow = -1;

  // Shows the page from FirstVisible of a list of `count` rows and puts the thumb at it.
  void ShowRows(int32_t count);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

 protected:
  // The thumb at x on the track from top to bottom.
  void AddThumb(int x, int top, int bottom);

 private:
  int thumbTop_ = 0, thumbBottom_ = 0;
};

class Tmef_ChandleryForm : public TStallListForm {
 public:
  static constexpr int kLeft = 150, kTop = 30, kWidth = 625, kHeight = 414;
  static constexpr int kThumbTop = 109, kThumbBottom = 310;
  Tmef_ChandleryForm();
  ~Tmef_ChandleryForm() override;
  std::array<int32_t, 4> TabScroll{};
  std::array<Tqe_TabButton*, 4> Tabs{};
  std::array<Tmef_ItemImage*, 20> BagIcons{};
  std::array<int32_t, 4> TabMax{};
  Tqe_ScrollBar* BagBar = nullptr;
  std::array<StallRow, kStallRows> Rows{};

  // The selected tab 1..4 (the window's tag).
  int SelectedTab() const { return Tag; }
  // The bag entry index shown by icon (column, row) of the selected tab; -1 past the list.
  int BagEntryOfIcon(int column, int row) const;
  void AddRow(const std::string& name, int16_t itemCode, uint16_t amount, uint8_t variant, int32_t tablePrice,
              int32_t price);
  void AddGoods(const std::string& name, int16_t itemCode, uint16_t amount, uint8_t variant, int32_t tablePrice,
                int32_t price) {
    AddRow(name, itemCode, amount, variant, tablePrice, price);
  }
  void Open();
  void Show() { Open(); }
  void Close();
  void SelectTab(int tab);
  void RefreshBagRanges();
  void BagScrolled();
  // The visible row i (0..9) whose hit rectangle holds the screen point; -1 none.
  int RowAt(int x, int y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tmef_Chandlery_BuyerForm : public TStallListForm {
 public:
  static constexpr int kLeft = 135, kTop = 58, kWidth = 629, kHeight = 417;
  static constexpr int kThumbTop = 95, kThumbBottom = 295;
  Tmef_Chandlery_BuyerForm();
  ~Tmef_Chandlery_BuyerForm() override;
  int32_t Total = 0;
  uint8_t BasketCount = 0;
  std::array<StallRow, kStallRows> Rows{};
  std::array<StallBasketEntry, kStallBasket> Basket{};

  void Open();
  void Show() { Open(); }
  void Buy();
  void Cancel();
  void Close();
  int RowAt(int x, int y) const;
  // The basket place (0..11) of an icon under the screen point; -1 none.
  int BasketAt(int x, int y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tmef_RegraterForm : public TStallListForm {
 public:
  static constexpr int kLeft = 135, kTop = 58, kWidth = 571, kHeight = 418;
  static constexpr int kThumbTop = 107, kThumbBottom = 306;
  Tmef_RegraterForm();
  ~Tmef_RegraterForm() override;
  std::vector<Rmef_BeRegraterType> Catalogue;
  std::array<BuyingStallWant, kStallWanted> Wanted{};
  int32_t CatalogueCount = 0;
  uint8_t WantedCount = 0;
  std::array<int32_t, kStallWanted + 1> SlotMarks{};  // [1..12]

  void CreateWantedIcons();
  void Clear();
  void BuildCatalogue();
  void AddCatalogueEntry(const std::string& name, int16_t code, int16_t reserved, uint8_t durability, int32_t price);
  void MarkSlots();
  void Open();
  void Show() { Open(); }
  void Close();
  void PageUp();
  void PageDown();
  int RowAt(int x, int y) const;
  // A click on wanted icon n: left or right.
  void ClickWanted(int n, bool right);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tmef_InPutQForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 300, kTop = 200, kWidth = 192, kHeight = 192;
  Tmef_InPutQForm();
  ~Tmef_InPutQForm() override;
  Tqe_Editor* QuantityEditor = nullptr;
  Tqe_Editor* MoneyEditor = nullptr;
  uint32_t ItemCode = 0;
  int32_t Quantity = 0, Money = 0;
  void Open();
  void Confirm();
  void Cancel();
  // Every byte a decimal digit (true for an empty text).
  static bool IsDigits(const std::string& text);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_ChandleryForm* qe_HomeChandleryForm;
extern Tmef_Chandlery_BuyerForm* qe_HomeChandleryBuyerForm;
extern Tmef_RegraterForm* qe_HomeRegraterForm;
extern Tmef_InPutQForm* qe_HomeInPutQForm;

// The buying stall's item-code ranges and its catalogue name of an item name.
bool IsRegraterItemCode(int code);
std::string RegraterCatalogueName(const std::string& itemName);

// Kind 188's stall link: sub-codes 17..19, 24, 26..29 (true when taken; a malformed body is dropped whole
// with a warning line).
bool HandleHomeStallMessage(const std::string& body);
// Closes the buying stall window (the sale's confirmation does it after sending).
void CloseHomeRegrater();
void FreeHomeStallWindows();
