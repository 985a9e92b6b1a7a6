// The picture scroll bar that feature windows put beside their lists and item grids (an up button, a down
// button, a draggable thumb and a track picture stretched to the track's length, with a pressed-track
// picture while the player holds the track), and the list box that scrolls by one along its right edge and
// draws its rows with colour tags.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_listbox.h"
#include "ui/qe_scroll.h"
#include "ui/qe_widget.h"

class TVor_ScrollBar : public Tqe_GrBasic {
 public:
  // The bar's three parts and the bar itself become children of the window, the parts first.
  explicit TVor_ScrollBar(Tqe_GrBasic* parentWindow);

  int32_t PageLines = 0;
  int32_t TrackPicture = -1;
  int32_t BackPicture = -1;
  int32_t LineCount = 0;
  int32_t FirstLine = 0;
  int32_t ShownLines = 0;
  int32_t TopLine = 0;
  int32_t TrackLeft = 0;
  int32_t TrackTop = 0;
  uint16_t TrackWidth = 15;
  uint16_t TrackPictureHeight = 200;
  uint16_t BackPictureHeight = 300;
  uint16_t TopPiece = 0;
  uint16_t BottomFrom = 0;
  uint8_t PixelsPerLine = 20;
  uint16_t TrackLength = 0;
  uint8_t HoldDown = 0;
  uint8_t HoldUp = 0;
  uint32_t LastStep = 0;
  uint16_t RepeatInterval = 60;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  void SetBounds(int left, int top, int width, int height) override;

  void SetUpButtonBounds(uint16_t left, uint16_t top, uint16_t width, uint16_t height);
  void SetDownButtonBounds(uint16_t left, uint16_t top, uint16_t width, uint16_t height);
  void SetThumbBounds(int left, int top, int width, int height);
  void SetUpButtonPicture(const std::string& name);
  void SetDownButtonPicture(const std::string& name);
  void SetThumbPicture(const std::string& name);
  void SetTrackPicture(const std::string& name);
  void SetBackPicture(const std::string& name);
  void SetLineCount(int32_t n);
  void ResetPosition();
  void ScrollToEnd();
  void LineUp();
  void LineDown();
  void ThumbMoved();
  void PlaceThumb();
  void SetAllVisible(bool on);
  void Relayout();

 private:
  TPoint ParentPos() const { return Parent ? TPoint{Parent->Left, Parent->Top} : TPoint{}; }
};

class TScrollListBox : public Tqe_ListBox {
 public:
  explicit TScrollListBox(Tqe_GrBasic* parent);

  int32_t LineSpacing = 0;
  TVor_ScrollBar* ScrollBar = nullptr;

  void SetVisible(bool on) override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetFontType(int t) override;
  void Clear() override;
  void AddItem(const std::string& text) override;

  void SetLineSpacing(int32_t n);
  int32_t LinePitch() const { return CellHeight + LineSpacing; }
  int32_t TopLine() const { return ScrollBar ? ScrollBar->TopLine : 0; }
  void SetTrack(const std::string& picture, uint16_t width, uint16_t pictureHeight);
  void SetUpButton(const std::string& picture, int width, int height);
  void SetDownButton(const std::string& picture, int width, int height);
  void SetThumb(const std::string& picture, int width, int height);

 private:
  void PlaceBar();
};
