#include "ui/qe_button.h"

#include "platform/clock.h"
#include "ui/qe_menu.h"
#include "ui/qe_tagtext.h"
#include "ui/qe_uiservices.h"

namespace {
constexpr uint32_t kPressMs = 250;

bool FrameHit(const Tqe_GrBasic& w, int state, const Tqe_MenuHandler& m) {
  TPoint o = w.Origin();
  int x = m.MouseX - (o.x + w.Left), y = m.MouseY - (o.y + w.Top);
  if (x < 0 || y < 0 || x >= w.Width || y >= w.Height) return false;
  return UiPictures().IsPictureOpaqueAt(w.Picture, x + state * w.Width, y);
}

void DrawStripFrame(const Tqe_GrBasic& w, int state, bool transparent) {
  if (w.Picture < 0) return;
  TPoint o = w.Origin();
  plat::Rect src{state * w.Width, 0, state * w.Width + w.Width, w.Height};
  UiDrawPicturePart(w.Picture, o.x + w.Left, o.y + w.Top, src, transparent);
}
}  // namespace

// ---- Tqe_Button ----

Tqe_Button* PlaceButton(Tqe_GrBasic* parent, int x, int y, int w, int h, std::string_view picture, TNotifyEvent click) {
  auto* b = PlacePictured(new Tqe_Button(parent), x, y, w, h, picture);
  b->OnClick = std::move(click);
  return b;
}

Tqe_Button::Tqe_Button(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) {
  Picture = -1;
  Enabled = 1;
  FontColor = 0x0841;
}

void Tqe_Button::SetFontType(int t) {
  FontType = static_cast<uint8_t>(t);
  GetFontCellSize(t, CellWidth, CellHeight);
}

void Tqe_Button::CenterCaption() {
  CaptionY = Top + (Height - CellHeight) / 2;
  CaptionX = Left + (Width - static_cast<int>(Caption.size()) * CellWidth) / 2;
}

void Tqe_Button::SetBounds(int left, int top, int width, int height) {
  Tqe_GrBasic::SetBounds(left, top, width, height);
  CenterCaption();
}
void Tqe_Button::SetCaption(const std::string& text) {
  Tqe_GrBasic::SetCaption(text);
  CenterCaption();
}
void Tqe_Button::SetLeft(int x) {
  Tqe_GrBasic::SetLeft(x);
  CenterCaption();
}
void Tqe_Button::SetTop(int y) {
  Tqe_GrBasic::SetTop(y);
  CenterCaption();
}
void Tqe_Button::SetWidth(int w) {
  Tqe_GrBasic::SetWidth(w);
  CenterCaption();
}
void Tqe_Button::SetHeight(int h) {
  Tqe_GrBasic::SetHeight(h);
  CenterCaption();
}

bool Tqe_Button::ReleaseDue() {
  if (State == 1 && MsPassedMoreThan(qe_CurrentTime, PressTime, kPressMs)) {
    State = 0;
    return true;
  }
  return false;
}

void Tqe_Button::DrawFrame(bool transparent) { DrawStripFrame(*this, State, transparent); }

void Tqe_Button::DrawCaption() {
  if (Caption.empty()) return;
  TPoint o = Origin();
  UiText().DrawText(UiBackSurface(), 0, o.x + CaptionX, o.y + CaptionY, true, Caption, CellHeight, Width, BackColor,
                    FontColor, 0);
}

bool Tqe_Button::HitTest(const Tqe_MenuHandler& manager) const { return FrameHit(*this, State, manager); }

void Tqe_Button::SetVisible(bool on) {
  if (!on && State == 1) State = 0;
  Tqe_GrBasic::SetVisible(on);
}

void Tqe_Button::Paint() {
  ReleaseDue();
  DrawFrame(true);
  DrawCaption();
}

void Tqe_Button::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (HitTest(manager)) manager.SetHover(this);
}

void Tqe_Button::MouseDown(uint8_t, int, int) {
  if (!Enabled || (State == 1 && !EveryPressClicks)) return;
  PressTime = qe_CurrentTime;
  State = 1;
  if (OnClick) OnClick();
  if (OnClickTag) OnClickTag(Id);
}

void Tqe_Button::RightMouseDown(uint8_t, int, int) {
  if (Enabled && OnRightClick) OnRightClick();
}

// ---- dialog variants ----

void Tqe_ModalButton::Paint() {
  if (ReleaseDue() && Parent && qe_MenuHandler) qe_MenuHandler->QueueHide(Parent);
  DrawFrame(true);
  DrawCaption();
}

void Tqe_ModalButton2::Paint() {
  ReleaseDue();
  DrawFrame(Transparent != 0);
  DrawCaption();
}

void Tqe_DoCloseButton::MouseDown(uint8_t, int, int) {
  if (!Enabled || State == 1) return;
  PressTime = qe_CurrentTime;
  State = 1;
}

void Tqe_DoCloseButton::Paint() {
  if (ReleaseDue()) {
    if (Parent && qe_MenuHandler) qe_MenuHandler->QueueHide(Parent);
    if (OnClick) OnClick();
  }
  DrawFrame(true);
}

// ---- Tqe_DragButton ----

Tqe_DragButton::Tqe_DragButton(Tqe_GrBasic* parent) : Tqe_GrBasic(parent) { Enabled = 1; }

void Tqe_DragButton::Paint() {
  if (State == 1 && MsPassedMoreThan(qe_CurrentTime, PressTime, kPressMs)) State = 0;
  DrawStripFrame(*this, State, true);
}

void Tqe_DragButton::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (FrameHit(*this, State, manager)) manager.SetHover(this);
}

void Tqe_DragButton::MouseDown(uint8_t, int, int) {
  if (!Enabled) return;
  held_ = true;
  pressLeft_ = Left;
  pressTop_ = Top;
  if (State == 1) return;
  PressTime = qe_CurrentTime;
  State = 1;
}

void Tqe_DragButton::MouseDrag(uint8_t, int x, int y) {
  if (!held_) return;
  Dragged = 1;
  Left = x - Width / 2;
  Top = y - Height / 2;
}

void Tqe_DragButton::MouseUp(uint8_t, int, int) {
  const bool held = held_;
  held_ = false;
  if (!held) {
    Dragged = 0;
    return;
  }
  if (Dragged) {
    Tqe_GrBasic* target = qe_MenuHandler ? qe_MenuHandler->HoverWidget() : nullptr;
    Dragged = 0;
    if (PlaceAllowed && !PlaceAllowed(Left, Top)) {
      Left = pressLeft_;
      Top = pressTop_;
    }
    if (OnDrop) OnDrop(this, target);
  } else {
    if (OnClick) OnClick(Id);
  }
  Dragged = 0;
}

void Tqe_DragButton::SetVisible(bool on) {
  if (!on && held_) {
    // A press cut short leaves the button where it stood when it was pressed.
    if (Dragged) {
      Left = pressLeft_;
      Top = pressTop_;
    }
    held_ = false;
    Dragged = 0;
  }
  Tqe_GrBasic::SetVisible(on);
}

// ---- Tqe_Image ----

void Tqe_Image::Paint() {
  if (Blank) return;
  TPoint o = Origin();
  UiItems().DrawIcon(UiBackSurface(), o.x + Left, o.y + Top, Picture, 0, true);
}

void Tqe_Image::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (!Dragging && MouseInside(manager)) manager.SetHover(this);
}

void Tqe_Image::DblClick() {
  if (OnDblClick) OnDblClick(Id);
}

void BeginIconDrag(Tqe_GrBasic* icon, int picture) {
  if (qe_MenuHandler) qe_MenuHandler->Dragged = icon;
  if (UiHooks().setCursorDragging) UiHooks().setCursorDragging(true, true);
  UiItems().PutIconOnWorkSurface(picture);
}

Tqe_GrBasic* EndIconDrag(Tqe_GrBasic* icon) {
  Tqe_GrBasic* target = nullptr;
  if (qe_MenuHandler) {
    if (qe_MenuHandler->Dragged == icon) qe_MenuHandler->Dragged = nullptr;
    target = qe_MenuHandler->HoverWidget();
  }
  if (UiHooks().setCursorDragging) UiHooks().setCursorDragging(false, false);
  return target;
}

void Tqe_Image::MouseDown(uint8_t, int, int) {
  if (Blank) return;
  Dragging = 1;
  BeginIconDrag(this, Picture);
  if (OnDragStart) OnDragStart();
}

void Tqe_Image::MouseUp(uint8_t, int, int) {
  if (!Dragging) return;
  Dragging = 0;
  Tqe_GrBasic* target = EndIconDrag(this);
  if (OnDrop) OnDrop(this, target);
}

// ---- Tqe_TabButton ----

void Tqe_TabButton::SetSelected(bool on) {
  Selected = on ? 1 : 0;
  State = on ? 1 : 0;
}

void Tqe_TabButton::MouseDown(uint8_t shift, int x, int y) {
  if (Parent) Parent->Id = Id;
  Tqe_Button::MouseDown(shift, x, y);
}

void Tqe_TabButton::Paint() {
  DrawFrame(true);  // the tab keeps the frame of its state until SetSelected changes it
  DrawCaption();
}

void Tqe_TabButton::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (HitTest(manager)) manager.SetHover(this);
}
