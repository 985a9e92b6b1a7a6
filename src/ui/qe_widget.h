// The base of every on-screen control and window (Tqe_GrBasic), the z-ordered widget list, and the
// window base (Tqe_Form) that gives its children their coordinate origin.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/surface.h"

class Tqe_GrBasic;
class Tqe_MenuHandler;

struct TPoint {
  int x = 0, y = 0;
  constexpr bool operator==(const TPoint&) const = default;
};

// Events are called only when set.
using TNotifyEvent = std::function<void()>;
using TMouseXYEvent = std::function<void(int x, int y)>;
using TIdEvent = std::function<void(int id)>;
using TDropEvent = std::function<void(Tqe_GrBasic* sender, Tqe_GrBasic* target)>;
using TKeyEvent = std::function<void(uint16_t& key, uint8_t shift)>;

// Modifier set of input events.
constexpr uint8_t kShiftKey = 1, kAltKey = 2, kCtrlKey = 4;

// Ordered widget references; first = bottom, last = top. Does not own the widgets.
class Tqe_ZOrderList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  Tqe_GrBasic* Get(int index) const;
  int Add(Tqe_GrBasic* widget);
  void Remove(Tqe_GrBasic* widget);
  void Delete(int index);
  void BringToTop(int index);
  int IndexOf(const Tqe_GrBasic* widget) const;
  const std::vector<Tqe_GrBasic*>& Items() const { return items_; }

 private:
  std::vector<Tqe_GrBasic*> items_;
};

class Tqe_GrBasic {
 public:
  explicit Tqe_GrBasic(Tqe_GrBasic* parent = nullptr);
  virtual ~Tqe_GrBasic();
  Tqe_GrBasic(const Tqe_GrBasic&) = delete;
  Tqe_GrBasic& operator=(const Tqe_GrBasic&) = delete;

  // Fields, in the order of the widget's record.
  Tqe_GrBasic* Parent = nullptr;
  Tqe_ZOrderList Children;
  int ChildCount = 0;
  int Picture = -1;
  uint8_t Transparent = 0;
  int BorderWidth = 0;
  int Id = 0;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  uint16_t BackColor = 0;
  uint16_t FontColor = 0;
  uint8_t Enabled = 0;
  uint8_t ShowHintOn = 0;  // the hint is shown when the mouse rests on the widget
  uint8_t Visible = 0;
  uint8_t Focused = 0;
  int Tag = 0;  // also the cursor kind shown over the widget
  uint32_t UserWord = 0;
  std::string Hint;
  std::string Caption;
  int CaptionX = 0, CaptionY = 0;
  uint8_t KindByte = 0;
  uint16_t CaptionColor = 0;
  TMouseXYEvent OnMouseEnter;
  TMouseXYEvent OnMouseLeave;
  // A window that stands for a desktop window of its own beside the game's picture (the assist panel): a
  // topmost desktop window lies over everything the game draws, so the window manager draws it after its
  // other windows and after the notice strip.
  bool DrawnOverFrame = false;
  // The screen's own band of panels (the control panel along the bottom edge, which draws above its bounds):
  // a window the player opens lies over it even after the band's chat line has taken the focus and lifted it
  // in the list, so the window manager draws it before its other windows.
  bool DrawnUnderWindows = false;

  // Virtual operations.
  virtual int GetTag() { return Tag; }
  virtual void SetVisible(bool on);
  virtual void SetTag(int value) { Tag = value; }
  virtual void Paint() {}
  virtual void Update(Tqe_MenuHandler& manager) {}
  virtual void ShowHint() {}
  virtual void MouseEnter(int x, int y);
  virtual void MouseLeave(int x, int y);
  virtual void DblClick() {}
  virtual void MouseDown(uint8_t shift, int x, int y) {}
  virtual void MouseUp(uint8_t shift, int x, int y) {}
  virtual void RightMouseDown(uint8_t shift, int x, int y) {}
  virtual void RightMouseUp(uint8_t shift, int x, int y) {}
  virtual void MouseDrag(uint8_t shift, int x, int y) {}
  virtual void SpareAction() {}
  virtual void KeyDown(uint16_t& key, uint8_t shift) {}
  virtual void KeyUp(uint16_t& key, uint8_t shift) {}
  // Esc in the game stage, offered first to the window that holds the focus or the mouse: true when the
  // window took it (it closes what it shows) and the key goes no further.
  virtual bool TakeEscape() { return false; }
  // A widget that lies over the field without being a control where the pointer is (the chat pane's rows of
  // text) lets a left press there through to the field, as if nothing lay over it: true then.
  virtual bool LetsPressThrough(int x, int y) const { return false; }
  virtual void LoadFromStream(plat::ByteReader& stream);
  virtual void SaveToStream(plat::ByteWriter& stream);
  virtual void AddChild(Tqe_GrBasic* widget);
  virtual void SetBounds(int left, int top, int width, int height);
  virtual void SpareAction2() {}
  virtual bool Contains(const Tqe_GrBasic* widget) const;
  // Typed characters (editors and memos take them; one byte at a time).
  virtual void CharInput(uint8_t ch) {}
  // The origin of the children: windows override it (inside the frame and title).
  virtual TPoint GetClientOrigin() const { return {Left, Top}; }
  virtual plat::Rect GetClientRect() const { return {Left, Top, Left + Width, Top + Height}; }
  virtual void ContentScrolled() {}

  void RemoveChild(Tqe_GrBasic* child);
  plat::Rect GetBounds() const { return {Left, Top, Left + Width, Top + Height}; }
  virtual void SetLeft(int x) { Left = x < 0 ? 0 : x; }
  virtual void SetTop(int y) { Top = y < 0 ? 0 : y; }
  virtual void SetWidth(int w) { Width = w < 0 ? 0 : w; }
  virtual void SetHeight(int h) { Height = h < 0 ? 0 : h; }
  virtual void SetBackColor(uint16_t c) { BackColor = c; }
  virtual void SetFontColor(uint16_t c) { FontColor = c; }
  void SetEnabled(bool on) { Enabled = on ? 1 : 0; }
  void SetShowHint(bool on) { ShowHintOn = on ? 1 : 0; }
  void SetHint(const std::string& text) { Hint = text; }
  virtual void SetCaption(const std::string& text) { Caption = text; }
  void SetFocused(bool on);

  // The parent's client origin ((0, 0) without parent); computed afresh at every paint and hit test.
  TPoint Origin() const { return Parent ? Parent->GetClientOrigin() : TPoint{}; }
  // The widget's rectangle on the screen.
  plat::Rect ScreenRect() const;
  // True when the manager's mouse position lies in the widget's screen rectangle.
  bool MouseInside(const Tqe_MenuHandler& manager) const;
  // MouseInside, while the widget's window takes the mouse: not while another window (a question asked over
  // it) is modal.
  bool MouseInsideReachable(const Tqe_MenuHandler& manager) const;
};

// The base of every window: a top-level widget that owns child widgets and a set of frame pictures.
class Tqe_Form : public Tqe_GrBasic {
 public:
  Tqe_Form();

  int TitleHeight = 0;
  plat::Rect ChildrenBounds{};
  std::array<int, 9> FramePictures{-1, -1, -1, -1, -1, -1, -1, -1, -1};  // slots 1..9

  void Paint() override {}
  void Update(Tqe_MenuHandler& manager) override;
  void LoadFromStream(plat::ByteReader& stream) override;
  void SaveToStream(plat::ByteWriter& stream) override;
  void AddChild(Tqe_GrBasic* widget) override;
  TPoint GetClientOrigin() const override;
  plat::Rect GetClientRect() const override;
  void ContentScrolled() override {}

  void SetBorderWidth(int n) { BorderWidth = n < 0 ? 0 : n; }
  void LoadFrameSet0();
  void LoadFrameSet2();
  void LoadFrameSet3();

 protected:
  // Updates the children from the last to the first.
  void UpdateChildren(Tqe_MenuHandler& manager);
  // A visible window that draws its own hover: keeps the mouse position relative to the window, paints,
  // takes the hover over its rectangle and updates the children.
  void UpdateTrackingMouse(Tqe_MenuHandler& manager, int& mouseX, int& mouseY);
};

// The base of the pop-up lists and menus; opened as the window manager's pop-up.
class Tqe_PopForm : public Tqe_Form {
 public:
  int PopValue = 0;
  void ShowAt(int x, int y);
};
