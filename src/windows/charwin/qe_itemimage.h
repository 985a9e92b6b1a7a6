// The bag's slot widgets. The item slot is one of the 20 slots of the bag grid: it draws the bag entry
// behind it (tab list, first row x 5 + its Id), shows the item tooltip after the mouse has rested on it for
// 400 ms, puts a chat link of the item into the chat line on Ctrl+click, starts the summon items, chooses
// the entry for the item menu on a double click and runs the item use on a right click. Entries in a busy
// state are neither drawn nor dragged. The equipment slot shows an equipped item (its label when empty and
// hovered) and takes it off on a double or right click; the pocket slot shows a belt row and takes it back
// into the bag on a double click.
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
  void DblClick() override;

  // The entry behind the slot: list and index (list 0 without an owner or past the list).
  void SlotEntry(int& list, int& index) const;

 private:
  Tqe_ItemForm* owner_;
};

class Tqe_EquipImage : public Tqe_Image {
 public:
  Tqe_EquipImage(Tqe_ItemForm* owner, int slot);
  static const char* const kSlotLabels[10];  // slots 1..9

  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;

  void Paint() override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  void DblClick() override;

 private:
  Tqe_ItemForm* owner_;
};

class TVor_PocketImage : public Tqe_Image {
 public:
  TVor_PocketImage(Tqe_ItemForm* owner, int row);

  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;

  void Paint() override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void DblClick() override;
};

// Ctrl+click on an item: its chat link (NUL, code, amount, variant) goes into the chat line at the caret;
// items that cannot be linked are refused with a notice. False when nothing was inserted.
bool InsertChatItemLink(uint16_t code, uint16_t amount, uint8_t variant);
// The summon items 23045 and 23046 clicked in a slot (fromEquipment: an equipment slot).
void UseSummonItem(uint16_t code, uint16_t amount, uint8_t variant, bool fromEquipment);
// Whether the item may go onto the shortcut bar (refusals show "此物品不能放置快捷列上").
bool CanPutOnShortcutBar(uint16_t itemCode);
