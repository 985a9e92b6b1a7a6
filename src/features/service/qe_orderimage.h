// An item picture of 36x36 that shows the icon of its item code and, after the mouse has rested on it for
// 400 ms, the item's tooltip. It stays draggable (its drag lock is cleared at every paint of a non-empty
// picture) and is drawn while it is being dragged. Windows that list items as fixed pictures use it.
#pragma once

#include <cstdint>

#include "ui/qe_button.h"

class Tqe_OrderImage : public Tqe_Image {
 public:
  using Tqe_Image::Tqe_Image;

  static constexpr uint32_t kTipDelayMs = 400;

  uint16_t ItemCode = 0;  // 0: empty
  bool Hovering = false;
  uint32_t EnteredAt = 0;

  void SetItem(uint16_t code) {
    ItemCode = code;
    Picture = code;
  }
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void DblClick() override {}
  void MouseDown(uint8_t shift, int x, int y) override;
};
