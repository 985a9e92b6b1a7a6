// A draggable thumb that moves along one axis between two bounds, and a vertical scroll bar with arrows,
// a track and a thumb that maps a pixel range onto a position range.
#pragma once

#include "ui/qe_widget.h"

class Tqe_ScrollButton : public Tqe_GrBasic {
 public:
  explicit Tqe_ScrollButton(Tqe_GrBasic* parent);

  int MinPos = 0, MaxPos = 0;
  int GrabOffset = 0;
  TNotifyEvent OnMove;
  TNotifyEvent OnRelease;
  uint8_t Pressed = 0;
  uint8_t Axis = 0;  // 0 horizontal (moves Left), 1 vertical (moves Top)

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void MouseDrag(uint8_t shift, int x, int y) override;
  void SetMinPos(int p);
  void SetMaxPos(int p);
  void MoveTo(int p);

 private:
  int& Moving() { return Axis == 1 ? Top : Left; }
};

class Tqe_ScrollBar : public Tqe_GrBasic {
 public:
  explicit Tqe_ScrollBar(Tqe_GrBasic* parent);

  uint8_t Dragging = 0;
  uint8_t UpFlash = 0, DownFlash = 0;
  uint8_t HorzFlag1 = 0, HorzFlag2 = 0;
  uint8_t Orientation = 1;  // 1 vertical; 0 horizontal
  int Step = 1;
  int PageStep = 0;
  int ArrowWidth = 0, ArrowHeight = 0;
  int TrackWidth = 0;
  int TrackLength = 0;
  int ThumbPos = 0;
  int ThumbHitWidth = 0;
  int ThumbLength = 0;
  int Position = 0;
  int Min = 0, Max = 0;
  int GrabOffset = 0;
  int UpPicture = -1, DownPicture = -1;
  int ThumbPicture = -1;
  TNotifyEvent OnChange;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void MouseDrag(uint8_t shift, int x, int y) override;
  void SetRange(int min, int max, int position);
  void SetPosition(int p);
  void SetMax(int n);
  void PlaceThumb();
  void DragThumbTo(int p);
};

// The bag's list bar, 26 x 166 at (x, y) of its parent: 18 x 20 arrows (scr001, scr002) over and under a
// 10 x 110 groove that belongs to the window's picture, a 20-row thumb (scr003), a row a step, four a page;
// shown and enabled.
Tqe_ScrollBar* NewBagScrollBar(Tqe_GrBasic* parent, int x, int y);
