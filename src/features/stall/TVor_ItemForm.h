// The multi-purpose item window: one layout of bag pages, a scrolling 5 x 4 icon grid and put-on slots, in
// four modes. Mode 1 donates building materials to the organisation's base (opened by kind 180 sub-code 4),
// mode 2 pairs an item with a poison (item 45016), mode 3 puts medicinal materials into the medicine box and
// mode 4 deposits items with the sect. The window keeps its own copy of the bag; a handed-over entry stays
// out of the grid until the window is opened again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

class TVor_ItemForm;
class Tqe_ScrollBar;
class Tqe_TabButton;

// One entry of a page: a copy of a bag entry and what the window did with it.
struct TVor_PageEntry {
  enum : uint8_t { kAvailable = 1, kLaid = 2, kUnavailable = 3, kHandedOver = 4 };
  uint16_t Code = 0;
  int16_t Amount = 0;
  uint8_t Variant = 0;
  uint8_t BagState = 0;
  uint8_t PageState = 0;
};

// An item icon of this window: resting the mouse on it for more than 400 ms shows the item's tooltip,
// leaving hides it and a press stops the wait.
class TVor_HoverIcon : public Tqe_Image {
 public:
  explicit TVor_HoverIcon(TVor_ItemForm* form);
  void Update(Tqe_MenuHandler& manager) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;

 protected:
  // The item shown (code 0: none).
  struct TShown {
    uint16_t Code = 0;
    int16_t Amount = 0;
    uint8_t Variant = 0;
  };
  virtual TShown Shown() const = 0;
  // Starts a drag of the shown item (nothing for none).
  void BeginDrag(uint8_t shift, int x, int y);
  TVor_ItemForm* form_;

 private:
  uint32_t enteredMs_ = 0;
  bool waiting_ = false;
};

// One icon of the grid; it shows entry (scroll position + Row) x 5 + Column of the current page.
class TVor_ItemImage : public TVor_HoverIcon {
 public:
  TVor_ItemImage(TVor_ItemForm* form, int column, int row);
  int Column = 0, Row = 0;
  void Paint() override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;

 protected:
  TShown Shown() const override;
};

// One put-on slot.
class TVor_PutOnImage : public TVor_HoverIcon {
 public:
  TVor_PutOnImage(TVor_ItemForm* form, int row, int column);
  int SlotRow = 0, SlotColumn = 0;
  uint16_t Code = 0;
  int16_t Amount = 0;
  uint8_t Variant = 0;
  uint8_t FromPage = 0;
  bool Filled = false;
  void Clear();
  void Paint() override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;

 protected:
  TShown Shown() const override;
};

class TVor_ItemForm : public Tqe_Form {
 public:
  static constexpr size_t kPageCapacity = 310;
  static constexpr int kOkPause = 1000;  // an OK within this many ms of the last accepted one is ignored
  explicit TVor_ItemForm(uint8_t mode);
  ~TVor_ItemForm() override;

  uint8_t Mode = 1;
  int CurrentPage = 1;
  std::array<std::vector<TVor_PageEntry>, 4> Pages;  // pages 1..4
  std::array<int, 4> ScrollPosition{}, ScrollMaximum{};
  uint16_t SelCode = 0;
  int16_t SelAmount = 0;
  uint8_t SelVariant = 0;
  std::array<int64_t, 4> BaseTotals{};     // wood, stone, steel, charcoal
  std::array<int64_t, 4> DonatedTotals{};  // the same materials
  uint32_t OkTime = 0;
  int PickedRow = 255, PickedColumn = 0;
  std::vector<TVor_PutOnImage*> Slots;  // row by row, left to right
  std::vector<TVor_ItemImage*> Icons;
  std::array<Tqe_TabButton*, 4> Tabs{};
  Tqe_ScrollBar* ScrollBar = nullptr;

  // Fills the pages from the role's bag (compacted first in modes 1, 3 and 4), reads the base totals of
  // mode 1 from `body`, sets up the scroll bar and takes the focus as the modal window.
  void Open(const std::string& body);
  // Four u32 base totals (wood, stone, steel, charcoal); missing values keep their old value.
  void SetBaseTotals(const std::string& body);
  void FillPages();
  void SelectPage(int page);

  // The entry an icon shows (nullptr outside the page) and whether it is drawn.
  TVor_PageEntry* EntryAt(int column, int row);
  bool Drawable(int page, const TVor_PageEntry& e) const;
  // A drop on a put-on slot (before the icon's entry is placed): false when the slot refuses it.
  bool DropOnSlot(TVor_PutOnImage* slot, int page);
  // Places the entry of the current page: on the picked slot or the first free one (modes 1 and 3), on the
  // page's slot (mode 2); mode 4 only tells to use the right button.
  void PlaceEntry(TVor_PageEntry* e);
  // Returns a slot's item to its page.
  void TakeBack(TVor_PutOnImage* slot);
  void CancelSlots();
  void Confirm();
  // The right button on an entry of the current page: the number question of the mode.
  void RightClick(const TVor_PageEntry& e);
  // The number question's answer for the selection.
  void HandOver(bool ok, int number);
  void Close();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  TVor_PutOnImage* FirstFreeSlot() const;
  void PutOn(TVor_PutOnImage* slot, TVor_PageEntry& e, int page);
  int CountSelection(int page, uint8_t state) const;
  int MarkSelection(int page, int n);
  void Remodal();
};

extern TVor_ItemForm* qe_VorItemForm;

// The donation of one item: its material (0 wood, 1 stone, 2 steel, 3 charcoal; -1 none) and value.
struct TDonation {
  int Material = -1;
  int Value = 0;
};
TDonation DonationOf(uint16_t code);
// True for the codes the base accepts as donations.
bool InDonationList(uint16_t code);
// Opens the window of a mode (1..4) unless one exists; mode 1 takes its base totals from `body`.
void OpenVorItemForm(uint8_t mode, const std::string& body = std::string());
void CloseVorItemForm();
// Kind 180 sub-code 4: opens the donation window, or refreshes the base totals of the open one.
void HandleBaseDonation(const std::string& totals);
