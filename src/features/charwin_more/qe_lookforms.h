// Two look pickers on the background "cfc001": the own child's look window (a head and a body of the
// child's set; confirmed as a look change with target 2) and the stall window's carpet and role style
// picker (confirmed as the stall request A0 2D carpet style). Each is created once, kept in its global and
// modal while shown; the figure previews animate on the millisecond clock.
#pragma once

#include <cstdint>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_ScrollButton;

class TSov_FaceOffForm : public Tqe_Form {
 public:
  TSov_FaceOffForm();

  uint32_t LastFrameTime = 0;
  uint8_t Frame = 0, Action = 2, Head = 1, Body = 1;
  uint8_t HeadMax = 4, BodyMax = 8, FemaleHeadMax = 132, FemaleBodyMax = 134;
  Tqe_Button* PrevHeadButton = nullptr;
  Tqe_Button* NextHeadButton = nullptr;
  Tqe_Button* PrevBodyButton = nullptr;
  Tqe_Button* NextBodyButton = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_ScrollButton* HeadThumb = nullptr;
  Tqe_ScrollButton* BodyThumb = nullptr;

  void Open(uint8_t head, uint8_t body);
  void NextHead();
  void PreviousHead();
  void NextBody();
  void PreviousBody();
  void HeadSliderMoved();
  void BodySliderMoved();
  void PlaceHeadSlider();
  void PlaceBodySlider();
  void Confirm();
  void Cancel();
  // One animation step when more than 100 ms passed since the last (the figure's action and frame).
  void Animate(uint32_t now);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void SetHeadButtons();
  void SetBodyButtons();
};

class TSov_FaceOffForm2 : public Tqe_Form {
 public:
  TSov_FaceOffForm2();

  static constexpr uint8_t CarpetCount = 10, StyleCount = 16;
  uint32_t LastFrameTime = 0;
  uint8_t FrameCounter = 0, FigureAction = 2, CarpetIndex = 1, StyleIndex = 1;
  int CarpetPictures[CarpetCount + 1] = {};
  Tqe_Button* CarpetPrevButton = nullptr;
  Tqe_Button* CarpetNextButton = nullptr;
  Tqe_Button* StylePrevButton = nullptr;
  Tqe_Button* StyleNextButton = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_ScrollButton* CarpetThumb = nullptr;
  Tqe_ScrollButton* StyleThumb = nullptr;

  void Open(uint8_t carpet, uint8_t style);
  void NextCarpet();
  void PrevCarpet();
  void NextStyle();
  void PrevStyle();
  void CarpetThumbMoved();
  void StyleThumbMoved();
  void PlaceCarpetThumb();
  void PlaceStyleThumb();
  void Confirm();
  void Cancel();
  void Animate(uint32_t now);
  // The figure body kind of a role style: 1..8 -> 11..18, 9..16 -> 138..145, 0 outside.
  static int StyleBody(int style);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void SetButtons();
};

extern TSov_FaceOffForm* qe_ChildLookForm;
extern TSov_FaceOffForm2* qe_StallStyleForm;
// The preview's choice among actions 4, 5 and 6 (returns any integer; absent: a seeded generator).
extern int (*ChildLookRandom)();

// Create the window on first use (added to the window manager) and open it.
void OpenChildLookWindow(uint8_t head, uint8_t body);
void OpenStallStyleWindow(uint8_t carpet, uint8_t style);
// Drops both windows (the game is left).
void FreeLookWindows();
