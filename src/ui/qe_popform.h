// The pop list window: a window with its own up and down buttons and a thumb, opened as the window
// manager's pop list window; its subclasses draw the lines and take the clicks.
#pragma once

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_ScrollButton;

class TVor_PopForm : public Tqe_Form {
 public:
  int ItemCount = 0;
  int Selected = -1;
  int ClearedValue = 0;
  int VisibleLines = 0;
  int TopLine = 0;
  int TrackPicture = -1;
  uint8_t RowCapacity = 0;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;

  // Creates the buttons and the thumb for the window's present size (called once the size is set).
  virtual void CreateParts();
  // The slim scroll parts that several pop lists use: track "cwugon21", up and down buttons "cwugon22" and
  // "cwugon23" at the right edge, thumb "cwugon24" below the up button (after CreateParts).
  void UseSlimScrollParts();
  void ShowAt(int x, int y);
  void SetItemCount(int n);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
};
