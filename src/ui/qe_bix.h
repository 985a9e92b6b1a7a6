// The Bix widget kit of the mall, the shark windows, the zodiac lottery, the offline study window and the
// Bix table games: buttons that report their Id, an item picture with a delayed tooltip, text buttons and
// picture bars, a scroll controller that places two buttons and a thumb on a window, a hint window and a
// selection window (one global each), a sprite-sheet animation and three routines. Several of these widgets
// compare the mouse with their own Left and Top without the parent's client origin: they live in full-screen
// windows at (0, 0) without border, where the two agree.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qe_graph.h"
#include "ui/qe_button.h"
#include "ui/qe_scroll.h"
#include "ui/qe_widget.h"

class Tqe_MrgFile;

class TBix_AddButton : public Tqe_Button {
 public:
  using Tqe_Button::Tqe_Button;
  TIdEvent OnPress, OnRightPress;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
};

class TBix_TabButton : public Tqe_TabButton {
 public:
  using Tqe_TabButton::Tqe_TabButton;
  TIdEvent OnPress;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TBix_Scroll {
 public:
  TBix_Scroll(Tqe_GrBasic* form, int axis);
  virtual ~TBix_Scroll() = default;

  int32_t PageSize = 0;
  int32_t Position = 0;
  Tqe_GrBasic* Form = nullptr;
  int32_t MaxPosition = 0;
  TNotifyEvent OnChange;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;
  int32_t TrackPicture = -1;
  uint16_t TrackX = 0, TrackY = 0, TrackWidth = 0, TrackHeight = 0;
  int32_t FirstIndex = 0, LastIndex = 0;
  uint8_t Capped = 0;

  virtual void ThumbMoved();
  virtual void PositionChanged();
  void LineUp();
  void LineDown();
  void SetPosition(int32_t p);
  void SetPageSize(int32_t n);
  void SetMax(int32_t n);
  void SetTrack(int x, int y, int width, int height);
  void SetupVertical(int x, int y, int width, int height);
  void DrawTrack();

 private:
  int& ThumbPos() { return Thumb->Axis == 1 ? Thumb->Top : Thumb->Left; }
};

// Scrolls by single lines: the shown entries start at the position.
class TBix_Scroll2 : public TBix_Scroll {
 public:
  using TBix_Scroll::TBix_Scroll;
  void PositionChanged() override;
};

class TBix_ItemImage : public Tqe_Image {
 public:
  explicit TBix_ItemImage(Tqe_GrBasic* parent);

  int16_t Amount = 0;
  uint8_t Variant = 0;
  uint8_t Mode = 0;
  int32_t Price = 0;
  std::function<void(int id, int x)> OnPress, OnRightPress;
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;

  void SetItem(int itemCode, int amount, int variant, int price, int mode);
  void Paint() override;
  void MouseEnter(int x, int y) override;
  void MouseLeave(int x, int y) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
};

class TBix_StrBtn : public Tqe_GrBasic {
 public:
  explicit TBix_StrBtn(Tqe_GrBasic* parent);

  uint8_t FontKind = 0;
  uint8_t Style = 0;
  uint16_t TextColor = 0xFFFF;
  uint16_t Number = 0;
  int32_t Offset = 0;
  uint8_t Pressed = 0;
  uint8_t Shown = 1;
  TIdEvent OnPress;
  std::string Text;

  void SetText(const std::string& text, int fontKind, int style);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TBix_ShowBar : public Tqe_GrBasic {
 public:
  TBix_ShowBar(Tqe_GrBasic* parent, int picture);

  uint8_t Shown = 1;
  uint8_t Pressed = 0;
  uint16_t Number = 0;
  std::string Text;
  TIdEvent OnPress;

  void SetText(const std::string& text) { Text = text; }
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TBix_ShowHint : public Tqe_Form {
 public:
  static constexpr int kMaxLines = 10;
  static constexpr size_t kMaxLineBytes = 128;

  TBix_ShowHint();
  ~TBix_ShowHint() override;

  Tqe_Button* CloseButton = nullptr;
  uint8_t FirstLine = 0, LastLine = 0;
  std::array<std::string, kMaxLines> Lines;
  uint8_t Shown = 0;

  // Shows lines 0..last (at most ten, each cut to 128 bytes) centred on the mouse, modal.
  static void Open(const std::vector<std::string>& lines, int last);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TBix_ShowHint* qe_BixShowHint;

class TBix_Ani {
 public:
  TBix_Ani(Tqe_MrgFile& archive, const std::string& entryName, int columns, int rows);
  TBix_Ani(int uiPicture, int frameWidth, int frameHeight, int columns, int rows);  // CreateFromWindowPicture
  virtual ~TBix_Ani() = default;

  uint8_t Running = 0;
  std::unique_ptr<Tqe_Mem8bit> Picture;
  int32_t UiPicture = -1;
  int32_t Columns = 0, Rows = 0;
  plat::Rect SourceRect{};
  int32_t X = 0, Y = 0;
  int32_t FrameWidth = 0, FrameHeight = 0;
  uint32_t FrameInterval = 0, Duration = 0;
  uint32_t LastFrameTime = 0, StartTime = 0;
  int32_t FrameNumber = 0;
  TNotifyEvent OnEnd;
  uint8_t Mode = 0;
  uint8_t Source = 0;  // 1 the archive picture into the scene picture, 2 the window picture on the back surface
  int32_t TargetX = 0;

  void Start(int x, int y, uint32_t frameInterval, uint32_t duration);
  virtual void Update();
  void Step();
  void Draw();
};

struct TBix_StrList {
  std::string Text;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;  // relative to the window
  int32_t Colour = 0x0841;
};

class TBix_SelectForm : public Tqe_Form {
 public:
  TBix_SelectForm();

  int32_t Hovered = 0;
  std::function<void(bool ok, int32_t index)> OnSelect;
  std::vector<TBix_StrList> Lines;
  uint8_t Shown = 0;

  void Open(const std::vector<std::string>& texts, std::function<void(bool, int32_t)> onSelect);
  void Select();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

// The one selection window (the bootstrap's qe_SelectForm when it is a TBix_SelectForm).
TBix_SelectForm* BixSelectForm();

std::unique_ptr<Tqe_Mem8bit> LoadMrgPicture(const std::string& archiveFileName, const std::string& entryName);
std::string FormatDuration(int64_t seconds);
int IndexOfList3Item(int itemCode);
