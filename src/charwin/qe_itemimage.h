// The bag's item slot widget: one of the 20 slots of the bag grid. It draws the bag entry behind it (tab
// list, first row x 5 + its Id), shows the item tooltip after the mouse has rested on it for 400 ms and runs
// the item use on a right click. Entries in a busy state are neither drawn nor dragged.
#pragma once

#include <cstdint>

#include "ui/qe_button.h"

class Tqe_ItemForm;

class Tqe_ItemImage : public Tqe_Image {
 public:
  Tqe_ItemImage(Tqe_ItemForm* owner, int slot);

  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;
  uint16_t LastCode = 0;

  void Paint() override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;

  // The entry behind the slot: list and index (list 0 without an owner or past the list).
  void SlotEntry(int& list, int& index) const;

 private:
  Tqe_ItemForm* owner_;
};
