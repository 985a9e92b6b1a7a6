// The bag window and the item tooltip of the main screen. One instance of each exists while the game stage
// is up; the stage controller creates them hidden and frees them with the other game windows.
#pragma once

#include <cstdint>

#include "ui/qe_widget.h"

// The bag window. Holding the waist pack (item 40943) switches it to its extended layout (layout 1, the
// background picture "Nfrm004", the extended flag set); layout 2 is the normal bag.
class Tqe_ItemForm : public Tqe_Form {
 public:
  static constexpr uint16_t kWaistPackCode = 40943;
  static constexpr int kLayoutExtended = 1;
  static constexpr int kLayoutNormal = 2;

  int Layout = kLayoutNormal;
  bool Extended = false;
  int BackgroundPicture = -1;

  void SetLayout(int kind);
  // The extended layout that the waist pack brings: its background, layout 1 and the extended flag.
  void SwitchToExtended();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The item tooltip: shows one item (code, amount, variant) at a screen position; a price of -1 shows no
// price line.
class Tqe_ItemInfoForm : public Tqe_Form {
 public:
  int ItemCode = 0;
  int Amount = 0;
  int Variant = 0;
  int Price = -1;

  void ShowItem(int itemCode, int amount, int variant, int x, int y, int price);
  bool ShowsPrice() const { return Price != -1; }
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tqe_ItemForm* qe_ItemForm;
extern Tqe_ItemInfoForm* qe_ItemInfoForm;
