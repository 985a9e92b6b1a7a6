// The item grid window of the trade features: four bag tabs (lists 1..4), a 5 x 4 grid of the current tab's
// entries with a scroll bar and a first row kept per tab, further grids of items outside the bag (offers,
// lots), a 400 ms tooltip and dragging an icon with the cursor. Each window derives from TBagGridForm, says
// what its further grids show (GridItem) and what a released drag means (OnItemDrop).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_scroll.h"
#include "ui/qe_widget.h"

// What an icon shows: an item with its amount and variant (code 0: nothing).
struct TGridItem {
  uint16_t code = 0;
  int16_t amount = 0;
  uint8_t variant = 0;
};

class TBagGridForm;
class Tqe_Form;

// Removes a window of the trade features from the window manager (ending its modal hold), hides it and frees
// it through the manager's queues; without a manager it is freed at once.
void DropTradeWindow(Tqe_Form* form);
// The deposit windows' background and their hint "按右键可输入数量" under the grid.
void PaintDepositWindow(const Tqe_Form& form);

// One icon: kind 0 a bag icon, other kinds the window's further grids; column and row within its grid.
class TBagGridImage : public Tqe_Image {
 public:
  TBagGridImage(TBagGridForm* form, int kind, int column, int row, int x, int y);
  int Kind = 0;
  int Column = 0;
  int Row = 0;
  uint32_t EnterTime = 0;
  bool Resting = false;
  bool TipShown = false;

  TGridItem Shown() const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;

 private:
  TBagGridForm* form_;
};

class TBagGridForm : public Tqe_Form {
 public:
  static constexpr int kColumns = 5, kRows = 4, kTooltipMs = 400;
  // The tabs' first tab at (tabX, tabY), one every 50 pixels; the bag grid's first icon at (gridX, gridY), a
  // 40-pixel pitch; the scroll bar at (barX, barY), 26 x 166.
  struct TLayout {
    int tabX = 0, tabY = 0, gridX = 0, gridY = 0, barX = 0, barY = 0;
  };
  explicit TBagGridForm(const TLayout& layout);

  int Tab = 1;                          // the current tab (bag list 1..4)
  std::array<int, 4> FirstRows{};       // the remembered first row per tab
  std::array<Tqe_TabButton*, 4> Tabs{};
  Tqe_ScrollBar* ScrollBar = nullptr;

  // The bag entry index an icon of the bag grid shows on the current tab.
  int BagIndex(int column, int row) const { return (FirstRows[static_cast<size_t>(Tab - 1)] + row) * kColumns + column; }
  // What the icon of a grid shows: the bag grid's movable entries, else the window's GridItem.
  TGridItem ItemAt(int kind, int column, int row) const;
  void OnTabClick(int tab);
  void OnScroll();
  // The scroll maxima of the tabs again (the bag changed).
  void UpdateScrollRanges();

  // A further grid's item.
  virtual TGridItem GridItem(int kind, int column, int row) const { return {}; }
  // A drag that began on `source` ended over `target` (may be nullptr).
  virtual void OnItemDrop(TBagGridImage* source, Tqe_GrBasic* target) {}
  // A press on an icon (right: the right button); true when the window took it (no drag starts).
  virtual bool IconPressed(TBagGridImage* icon, bool right) { return false; }
  // Whether a bag entry is shown in the grid (by default: movable).
  virtual bool ShowsBagEntry(int listNo, int index) const;
};
