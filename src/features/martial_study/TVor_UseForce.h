// The internal-force menu "施展内功": up to ten actions that spend internal force (restore essence, qi or
// spirit, heal inner injury, light-foot, break through acupoints, force poison out, medicine, the 易筋经
// cure and acupoint healing of another player). A click on an action checks the character, sends the
// force-use request ('b' with the action's sub-code) or arms a target click, and closes the menu.
#pragma once

#include <cstdint>

#include "ui/qe_widget.h"

class Tqe_CloseButton;

class TVor_UseForce : public Tqe_Form {
 public:
  static constexpr uint8_t kAbsent = 100;

  TVor_UseForce();
  ~TVor_UseForce() override;

  int16_t ClickedRow = kAbsent;
  uint8_t RowCount = 7;  // the index of the last row
  uint8_t YijinRow = kAbsent;
  uint8_t HealingRow = kAbsent;
  bool Closed = false;
  Tqe_CloseButton* CloseButton = nullptr;

  // The command bar's opener: makes the window, adds it to the window manager and opens it.
  static void OpenWindow();
  // The extra rows by the arts the character knows; focus and modal.
  void Open();
  void Close();
  // The force cost of healing, acupoints and poison: force setting x maximum internal force div 300.
  static int32_t ForceCost();
  // The internal force the 易筋经 cure needs at a level of art 1002.
  static int32_t YijinForceNeed(int level);
  // The row under the screen point, -1 for none.
  int RowAt(int x, int y) const;
  void PickHealTarget();

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void RunRow(int row);
};

extern TVor_UseForce* qe_UseForce;
