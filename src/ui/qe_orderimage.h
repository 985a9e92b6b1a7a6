// Item pictures of 36x36 that show the icon of their item code and, after the mouse has rested on them for
// 400 ms, the item's tooltip. A prize picture is not drawn while it is being dragged; an order picture stays
// draggable while it holds an item (its drag lock is cleared at every paint). Windows that list items as fixed
// pictures, or let the player order them by dragging, use them.
#pragma once

#include <cstdint>

#include "ui/qe_button.h"

class Tqe_PrizeImage : public Tqe_Image {
 public:
  explicit Tqe_PrizeImage(Tqe_GrBasic* parent) : Tqe_Image(parent) {}

  static constexpr uint32_t kTipDelayMs = 400;

  uint16_t ItemCode = 0;  // 0: empty
  bool Hovering = false;
  uint32_t EnterTime = 0;

  void SetItem(uint16_t code);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void DblClick() override {}
  void MouseDown(uint8_t shift, int x, int y) override;

 protected:
  void DrawItem();
};

class Tqe_OrderImage : public Tqe_PrizeImage {
 public:
  using Tqe_PrizeImage::Tqe_PrizeImage;
  void Paint() override;
};
