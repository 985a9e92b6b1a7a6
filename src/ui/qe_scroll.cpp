#include "ui/qe_scroll.h"

#include <algorithm>

#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

// ---- Tqe_ScrollButton ----

Tqe_ScrollButton::Tqe_ScrollButton(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) { Enabled = 1; }

void Tqe_ScrollButton::SetMinPos(int p) {
  MinPos = p;
  if (Moving() < p) Moving() = p;
}

void Tqe_ScrollButton::SetMaxPos(int p) {
  MaxPos = p;
  if (Moving() > p) Moving() = p;
}

void Tqe_ScrollButton::MoveTo(int p) {
  int v = p - GrabOffset;
  if (v < MinPos) v = MinPos;
  if (v > MaxPos) v = MaxPos;
  Moving() = v;
  if (OnMove) OnMove();
}

void Tqe_ScrollButton::Paint() {
  TPoint o = Origin();
  UiDrawPicture(Picture, o.x + Left, o.y + Top, true);
}

void Tqe_ScrollButton::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  TPoint o = Origin();
  int x = manager.MouseX - (o.x + Left), y = manager.MouseY - (o.y + Top);
  if (UiPictures().IsPictureOpaqueAt(Picture, x, y)) manager.SetHover(this);
}

void Tqe_ScrollButton::MouseDown(uint8_t, int x, int y) {
  if (!Enabled) return;
  Pressed = 1;
  GrabOffset = Axis == 1 ? y - Top : x - Left;
}

void Tqe_ScrollButton::MouseDrag(uint8_t, int x, int y) {
  if (Pressed) MoveTo(Axis == 1 ? y : x);
}

void Tqe_ScrollButton::MouseUp(uint8_t, int, int) {
  if (!Enabled) return;
  if (Pressed && OnRelease) OnRelease();
  Pressed = 0;
}

// ---- Tqe_ScrollBar ----

Tqe_ScrollBar::Tqe_ScrollBar(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  Orientation = 1;
  Enabled = 1;
}

void Tqe_ScrollBar::SetRange(int min, int max, int position) {
  Min = min;
  Max = max;
  Position = position;
  Enabled = min < max ? 1 : 0;
  PlaceThumb();
}

void Tqe_ScrollBar::SetPosition(int p) { Position = std::clamp(p, Min, std::max(Min, Max)); }

void Tqe_ScrollBar::SetMax(int n) {
  Max = std::max(n, Min);
  Position = std::min(Position, Max);
  if (Min == Max) Enabled = 0;
}

void Tqe_ScrollBar::PlaceThumb() {
  if (Enabled && Max != Min) {
    ThumbPos = static_cast<int>(static_cast<int64_t>(Position - Min) * (TrackLength - ThumbLength) / (Max - Min));
  } else {
    ThumbPos = 0;
  }
}

void Tqe_ScrollBar::DragThumbTo(int p) {
  int travel = TrackLength - ThumbLength;
  ThumbPos = std::clamp(p - GrabOffset, 0, std::max(0, travel));
  int old = Position;
  if (travel > 0) Position = Min + static_cast<int>(static_cast<int64_t>(Max - Min) * ThumbPos / travel);
  if (Position != old && OnChange) OnChange();
}

void Tqe_ScrollBar::MouseDown(uint8_t, int x, int y) {
  if (!Enabled) return;
  TPoint o = Origin();
  int lx = x - o.x - Left, ly = y - o.y - Top;
  int old = Position;
  plat::Rect thumb{0, 28 + ThumbPos, ThumbHitWidth, 28 + ThumbPos + ThumbLength};
  plat::Rect above{4, 28, 4 + TrackWidth, 28 + ThumbPos};
  plat::Rect below{4, 28 + ThumbPos + ThumbLength, 4 + TrackWidth, Height - 28};
  plat::Rect up{4, 4, 4 + ArrowWidth, 4 + ArrowHeight};
  plat::Rect down{4, Height - 4 - ArrowHeight, 4 + ArrowWidth, Height - 4};
  if (thumb.Contains(lx, ly)) {
    Dragging = 1;
    GrabOffset = y - ThumbPos;
  } else if (above.Contains(lx, ly) || below.Contains(lx, ly)) {
    // a click on the track never moves the position
  } else if (up.Contains(lx, ly)) {
    Position -= Step;
    UpFlash = 1;
  } else if (down.Contains(lx, ly)) {
    Position += Step;
    DownFlash = 1;
  }
  Position = std::clamp(Position, Min, std::max(Min, Max));
  if (Position != old) {
    PlaceThumb();
    if (OnChange) OnChange();
  }
}

void Tqe_ScrollBar::MouseDrag(uint8_t, int, int y) {
  if (Dragging) DragThumbTo(y);
}

void Tqe_ScrollBar::MouseUp(uint8_t, int, int) {
  if (Dragging) PlaceThumb();
  Dragging = 0;
}

void Tqe_ScrollBar::Paint() {
  if (Orientation != 1) {
    HorzFlag1 = HorzFlag2 = 0;
    return;  // horizontal bars draw nothing
  }
  TPoint o = Origin();
  plat::Rect arrow{18, 0, 36, 20};
  if (UpFlash) {
    UiDrawPicturePart(UpPicture, o.x + Left + 4, o.y + Top + 4, arrow, true);
    UpFlash = 0;
  }
  if (DownFlash) {
    UiDrawPicturePart(DownPicture, o.x + Left + 4, o.y + Top + Height - ArrowHeight - 4, arrow,
                                 true);
    DownFlash = 0;
  }
  UiDrawPicture(ThumbPicture, o.x + Left, o.y + Top + 28 + ThumbPos, true);
}

void Tqe_ScrollBar::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (Enabled && MouseInside(manager)) manager.SetHover(this);
}

Tqe_ScrollBar* NewBagScrollBar(Tqe_GrBasic* parent, int x, int y) {
  auto* bar = new Tqe_ScrollBar(parent);
  bar->SetBounds(x, y, 26, 166);
  bar->UpPicture = UiPictures().IndexOfPicture("scr001");
  bar->DownPicture = UiPictures().IndexOfPicture("scr002");
  bar->ThumbPicture = UiPictures().IndexOfPicture("scr003");
  bar->Step = 1;
  bar->PageStep = 4;
  bar->ArrowWidth = 18;
  bar->ArrowHeight = 20;
  bar->TrackWidth = 10;
  bar->TrackLength = 110;
  bar->ThumbHitWidth = 24;
  bar->ThumbLength = 20;
  bar->Visible = 1;
  return bar;
}
