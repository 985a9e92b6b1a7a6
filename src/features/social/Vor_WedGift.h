// The wedding gift window: after a booking (mode 1) or later to change them (mode 2), the player picks up to
// three items of a copy of his bag as prizes for the wedding guests. The four bag lists are four tabs of a
// 5 x 4 icon grid with a scroll bar; an icon dropped on a gift slot goes there, clicked or dropped elsewhere
// into the first empty slot; a filled slot pressed and released gives its item back. OK sends the gifts (8A 03 in mode 1, 8A 08 in mode 2 when they changed).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_scroll.h"
#include "ui/qe_widget.h"

class TVor_WedGift : public Tqe_Form {
 public:
  static constexpr int kTabs = 4, kTabEntries = 310, kColumns = 5, kRows = 4, kSlots = 3;
  static constexpr int kAvailable = 1, kPlaced = 2, kLocked = 3;
  struct TEntry {
    uint16_t Code = 0, Amount = 0;
    uint8_t Variant = 0, State = 0, Availability = kAvailable;
  };
  struct TGift {
    uint16_t Code = 0, Amount = 0;
    uint8_t Variant = 0;
    int Tab = -1;
  };

  TVor_WedGift();
  ~TVor_WedGift() override;

  int Mode = 1;
  int Tab = 0;
  std::array<std::vector<TEntry>, kTabs> Tabs;
  std::array<int, kTabs> ScrollRow{}, MaxScrollRow{};
  std::array<TGift, kSlots> Slots{};
  std::array<uint16_t, kSlots> OpenedWith{};
  std::array<Tqe_TabButton*, kTabs> TabButtons{};
  Tqe_ScrollBar* ScrollBar = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;

  // The tab (0..3) of an item kind; -1 for a kind of no tab.
  static int TabOfKind(uint8_t kind);
  // Whether the item may be a prize (its restriction class, its code, the tab it lies in).
  static bool PrizeAllowed(uint16_t code, uint8_t restriction, int tab);
  // Copies the bag; in mode 2 the given gifts are put back into their tabs and slots.
  void Open(int mode, const std::array<TGift, kSlots>& gifts);
  // Puts entry `entry` of tab `tab` into the slot (-1: the first empty one); false when nothing moved.
  bool Place(int tab, int entry, int slot);
  // Empties the slot; its entry becomes available again.
  void GiveBack(int slot);
  void SelectTab(int tab);
  // The grid cell's entry of the current tab (-1 none) and the gift slot (-1 none) under a window point.
  int EntryAt(int x, int y) const;
  static int SlotAt(int x, int y);
  void Confirm();
  void Cancel();
  void Close();
  // A press holds a shown icon or a filled slot; the release places the held icon (into the slot under the
  // mouse, else the first empty one) or gives the pressed slot's item back.
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void Paint() override;
  // Resting more than 400 ms on an icon or a filled slot shows the item's tooltip; leaving it closes it.
  void Update(Tqe_MenuHandler& manager) override;
  static constexpr uint32_t kTooltipMs = 400;

 private:
  int heldEntry_ = -1, pressedSlot_ = -1;
  int restOn_ = -1;  // the grid cell's entry, or 1000 + the slot, under the resting mouse
  uint32_t restSince_ = 0;
  bool tipShown_ = false;
  bool Shown(const TEntry& e) const;
  void AskNoGifts();
  void Send(int subCode);
};

extern TVor_WedGift* qe_VorWedGift;

// The gift window of the wedding message: 174/2 opens it in mode 1 after a paid booking, 174/9 in mode 2 with
// the gifts (after the sub-code: at most three entries of code, amount and variant).
void OpenWeddingGifts(int mode, const std::string& gifts);
