// The face-change window: the player steps or slides through the faces and figures of the own character's
// set and sends the choice. Opened by an item, the shortcut bar (purpose 1), a map event (purpose 0) and the
// third-turn choice (purpose 3); modal while it exists (global Zu_FaceOffForm).
#pragma once

#include <cstdint>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_ScrollButton;

class Tzu_FaceOffForm : public Tqe_Form {
 public:
  Tzu_FaceOffForm();

  uint8_t Head = 1, Body = 1;
  uint8_t HeadMax = 4, BodyMax = 8, FemaleHeadMax = 132, FemaleBodyMax = 134;
  uint8_t Purpose = 0;
  uint8_t Action = 2, Frame = 0;
  uint32_t LastFrameTime = 0;
  bool TransformedSet = false;  // the own face is a transformed one
  uint8_t FemaleBase = 128;     // 138 for a transformed own figure
  int HeadSlider = 87, BodySlider = 248;
  Tqe_Button* PrevHeadButton = nullptr;
  Tqe_Button* NextHeadButton = nullptr;
  Tqe_Button* PrevBodyButton = nullptr;
  Tqe_Button* NextBodyButton = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  // The face and figure sliders' thumbs (their Left follows HeadSlider and BodySlider).
  Tqe_ScrollButton* HeadThumb = nullptr;
  Tqe_ScrollButton* BodyThumb = nullptr;

  void Open(uint8_t head, uint8_t body, uint8_t purpose);
  void NextHead();
  void PrevHead();
  void NextBody();
  void PrevBody();
  // Slider positions (window-relative thumb x) to choices and back.
  void OnHeadSlider(int position);
  void OnBodySlider(int position);
  void PlaceHeadSlider();
  void PlaceBodySlider();
  // The figure code the request carries for the current choice.
  uint8_t FigureCode() const;
  void Confirm();
  void Cancel();
  void Close();
  // The face picture's (set, style, part) of a face code; false when the arguments lie outside the table.
  static bool FacePicture(uint8_t face, bool transformed, int& set, int& style, int& part);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void SetButtons();
  uint8_t MaleLow() const { return TransformedSet ? 11 : 1; }
};

extern Tzu_FaceOffForm* Zu_FaceOffForm;

// Creates the window on first use (added to the window manager) and opens it.
void OpenFaceOffForm(uint8_t head, uint8_t body, uint8_t purpose);
