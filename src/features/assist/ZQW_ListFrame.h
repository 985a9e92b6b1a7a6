// The list frame shared by the game master's windows (command window, locked accounts, attribute view):
// 280 x 368 at (300, 64), a background picture, a close button, scroll buttons and a thumb, and up to 12
// rows of text drawn from the top line on. The rows are 21 pixels apart from (10, 80).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_ScrollButton;

class ZQW_ListFrame : public Tqe_Form {
 public:
  static constexpr int kVisibleRows = 12;
  // closeX: the close button's left edge; thumbSpan: the span the thumb step divides (222 or 322).
  ZQW_ListFrame(int closeX, int thumbSpan);

  std::vector<std::string> Lines;
  int32_t LineCount = 0;
  int32_t TopLine = 0;
  int32_t VisibleRows = 0;
  int32_t Selected = -1;
  int32_t ThumbStep = 0;
  Tqe_ScrollButton* Thumb = nullptr;

  void ClearLines() {
    Lines.clear();
    LineCount = 0;
    TopLine = 0;
    Selected = -1;
  }
  void AddLine(const std::string& line) { Lines.push_back(line); }
  // Takes the line count, works out the thumb step and the visible rows, focuses the window and makes it
  // modal.
  void ShowList();
  void ScrollUp();
  void ScrollDown();
  // The row (0-based from the top) under a screen point, -1 for none.
  int RowAt(int x, int y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 protected:
  // A click on line `index` (already selected).
  virtual void Choose(int index) {}
  // The title drawn over the background.
  virtual void PaintTitle() {}

 private:
  int thumbSpan_;
  void PlaceThumb();
  void ThumbMoved();
};

// Hides a window through the window manager (or directly without one) and ends its modal state.
void HideGmWindow(Tqe_GrBasic* window);
