// The item selection of the pet trade (`Tzu_ItemSelectForm`): the buyer picks the goods he adds to his offer.
// The bag, one list per tab, in a 5 x 4 grid and a 4 x 6 selection beside it; a press on a bag item moves it
// into the selection and marks its bag entry as offered (state 21), a press on a selected item gives it back.
// OK sends the 24 selection cells as one offer request; every way out lifts the marks again, since the goods
// leave the bag only when the server confirms them.
#pragma once

#include <array>
#include <cstdint>

#include "features/companions/qe_petbagpane.h"
#include "features/companions/qe_petlifeskill.h"
#include "ui/qe_widget.h"

class Tzu_ItemSelectForm : public Tqe_Form, public TPetItemGridOwner {
 public:
  static constexpr int kColumns = 4, kRows = 6;

  Tzu_ItemSelectForm();
  ~Tzu_ItemSelectForm() override;

  TPetBagPane Bag;
  std::array<std::array<Rzu_ItemType, kColumns>, kRows> Selection{};  // [row][column]

  // Empties the selection and shows the window in front, modal.
  void Open();
  // OK: the offer request with the 24 cells (row 0 first), the marks lifted, the window hidden.
  void Confirm();
  // Every selected item goes back (its bag mark lifted) and its cell is emptied.
  void ReleaseAll();
  // Cancel and the close button: ReleaseAll, then hidden.
  void Cancel();
  // Entry `index` of bag list `listNo` into the selection: refused with "此物品不可拍卖" when it may not change
  // hands, silently when its price is negative or the selection is full; else placed and marked offered.
  bool AddBagEntry(int listNo, int index);
  // The first empty cell, row 0 first; false when all 24 hold items.
  bool PlaceEntry(uint16_t code, uint16_t amount, uint8_t variant);
  // The selected item of a cell goes back to the bag.
  void GiveBack(int column, int row);

  const Rzu_ItemType* ItemOfCell(int gridKind, int column, int row) const override;
  void CellPressed(int gridKind, int column, int row) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};
