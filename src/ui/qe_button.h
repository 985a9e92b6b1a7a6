// Clickable widgets: the picture button with a centred caption and its dialog variants, the draggable
// picture button, the draggable item icon, and the page tab.
#pragma once

#include <string_view>

#include "ui/qe_widget.h"

// A button's picture is a strip of frames of the button's size side by side: frame 0 up, 1 pressed.
class Tqe_Button : public Tqe_GrBasic {
 public:
  explicit Tqe_Button(Tqe_GrBasic* parent);

  uint8_t FontType = 0;
  uint32_t PressTime = 0;
  uint8_t ConstByte = 1;
  int32_t ConstWord = 2;
  int State = 0;  // 0 up, 1 pressed
  TNotifyEvent OnClick;
  TNotifyEvent OnRightClick;
  TIdEvent OnClickTag;
  int CellWidth = 8, CellHeight = 15;
  // A toggle or a stepper whose every press is a click, also a quick second one within the pressed frame (the
  // second press of a person's double click): two quick clicks toggle twice, as on any desktop button. Unset,
  // a second press within the 250 ms of the pressed frame does nothing (a dialog's OK acts once).
  bool EveryPressClicks = false;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override {}
  void RightMouseDown(uint8_t shift, int x, int y) override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetCaption(const std::string& text) override;
  void SetLeft(int x) override;
  void SetTop(int y) override;
  void SetWidth(int w) override;
  void SetHeight(int h) override;
  // A button hidden while pressed is up again: the release its pressed frame waits for is dropped, so a window
  // closed by its own button is not hidden again by that release when it shows next.
  void SetVisible(bool on) override;
  void SetFontType(int t);
  void CenterCaption();

 protected:
  // The 250 ms pressed frame is over: true once, when the state falls back to up.
  bool ReleaseDue();
  void DrawFrame(bool transparent);
  void DrawCaption();
  bool HitTest(const Tqe_MenuHandler& manager) const;
};

// A picture button at (x, y) of w x h on the parent, visible and enabled, that runs `click` when pressed: how
// windows place their buttons.
Tqe_Button* PlaceButton(Tqe_GrBasic* parent, int x, int y, int w, int h, std::string_view picture, TNotifyEvent click);

// Hides its window when the pressed frame ends; the click fires at the press.
class Tqe_ModalButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  void Paint() override;
};

// Draws its picture with the widget's own transparency flag; no hiding.
class Tqe_ModalButton2 : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  void Paint() override;
};

// The press only marks the button; 250 ms later its window is queued for hiding and the click fires.
class Tqe_DoCloseButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  void Paint() override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tqe_DragButton : public Tqe_GrBasic {
 public:
  explicit Tqe_DragButton(Tqe_GrBasic* parent);

  uint8_t Dragged = 0;
  uint32_t PressTime = 0;
  uint8_t ConstByte = 1;
  int32_t ConstWord = 2;
  int State = 0;
  TIdEvent OnClick;
  TDropEvent OnDrop;
  // Whether the button may be dropped with its top-left at (left, top); a drop elsewhere puts it back where
  // it stood when it was pressed. Unset: anywhere.
  std::function<bool(int left, int top)> PlaceAllowed;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void MouseDrag(uint8_t shift, int x, int y) override;
  void SetVisible(bool on) override;

 private:
  // The button moves only while its own press is held, and its release clicks or drops it only after that
  // press: a press that went elsewhere, or one cut short by hiding the button, moves and clicks nothing.
  bool held_ = false;
  int pressLeft_ = 0, pressTop_ = 0;
};

// The drag of an icon widget: at its start the manager holds the widget as the dragged one, the cursor shows
// the drag and the picture rides on it; at its end the manager lets go of it and the cursor is plain again,
// and the end gives the widget under the mouse (nullptr for none), where the icon was dropped.
void BeginIconDrag(Tqe_GrBasic* icon, int picture);
Tqe_GrBasic* EndIconDrag(Tqe_GrBasic* icon);

// An item icon (Picture holds the item code) that can be dragged onto another widget.
class Tqe_Image : public Tqe_GrBasic {
 public:
  using Tqe_GrBasic::Tqe_GrBasic;

  uint8_t Blank = 0;
  uint8_t Dragging = 0;
  TIdEvent OnDblClick;
  TNotifyEvent OnDragStart;
  TDropEvent OnDrop;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void DblClick() override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void SetDragLocked(bool on) { Blank = on ? 1 : 0; }
};

// A button that stays in its state: one tab of a row of page tabs.
class Tqe_TabButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;

  uint8_t Selected = 0;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  // A tab's state is its selection, kept while its window is hidden.
  void SetVisible(bool on) override { Tqe_GrBasic::SetVisible(on); }
  void SetSelected(bool on);
};
