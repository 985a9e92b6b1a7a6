// What the pet windows share besides their item cells: the bag half of the pet bank and of the item selection
// (four tabs of bag lists 1..4 over a 5 x 4 grid of item cells and a scroll bar, each tab keeping its own top
// row), and the mapping between a scroll thumb's place on its track and the position it stands for.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "features/companions/qe_petlifeskill.h"

class Tqe_Form;
class Tqe_GrBasic;
class Tqe_ScrollBar;
class Tqe_ScrollButton;
class Tqe_TabButton;

class TPetBagPane {
 public:
  int32_t Tab = 1;
  std::array<int32_t, 4> BagRow{}, BagMaxRow{};
  std::array<Tqe_TabButton*, 4> Tabs{};
  Tqe_ScrollBar* BagBar = nullptr;
  // Runs after a tab was pressed and the pane followed it.
  std::function<void()> OnTabChanged;

  // The tabs 50 apart at (firstTabLeft + 50 (n - 1), 187), the bag cells (mode 3, grid kind 0) at
  // (66 + 40 column, 210 + 40 row) and the bar at (269, 205), all children of the window.
  void Build(Tqe_Form* window, TPetItemGridOwner* owner, int firstTabLeft);
  void SelectTab(int tab);
  // The largest top row of every tab ((count + 4) div 5 - 1, at least 0); the bar follows the current tab.
  void UpdateBagScroll();
  // The bag index of a cell of the current tab.
  int IndexOfCell(int column, int row) const;
  // The entry a cell shows: entries in a state of 16 and above (offered, locked) and cells past the list
  // show as empty (nullptr past the list).
  const Rzu_ItemType* ItemOfCell(int column, int row) const;

 private:
  mutable std::array<Rzu_ItemType, 20> cells_{};
};

// A thumb ("scr003", 10 x 10) of a pet window at (x, y), moving along one axis (0 horizontal, 1 vertical)
// between `from` and `to`.
Tqe_ScrollButton* MakePetThumb(Tqe_GrBasic* parent, int x, int y, uint8_t axis, int from, int to);
// A thumb at `place` of the track [from, to] stands for position (place - from) x span div (to - from), at least
// 0; position p puts the thumb at from + (to - from) x p div span (at `from` when the span is 0 or less).
int PetThumbPosition(int place, int from, int to, int span);
int PetThumbPlace(int position, int from, int to, int span);
