// The mail bird of the chat input: flies in when mail arrives and, clicked while it rests, asks for the
// mail list or opens the mail compose window. The control panel creates and owns it; it draws at fixed
// screen places chosen by the panel's layout.
#pragma once

#include <cstdint>

#include "ui/qe_widget.h"

class Tqe_BirdButton : public Tqe_GrBasic {
 public:
  static constexpr int kFrameWidth = 132;
  static constexpr int kFrameHeight = 158;
  static constexpr uint32_t kFrameMs = 120;

  explicit Tqe_BirdButton(Tqe_GrBasic* parent);

  bool NewMail = false;
  uint32_t MailTime = 0;   // when the new mail arrived
  uint32_t FrameTime = 0;  // when the last frame was shown
  int Frame = 0;           // 0..12
  int Animation = 0;       // 0 none, 1 fly in to frame 12, 2 to frame 7
  int State = 0;           // 0 idle, 1 looping, 3 compose window open
  bool RestingPicture = false;

  void SetNewMail(bool on);
  // Where the bird stands and the 42 x 23 area that takes clicks; false for layouts that show no bird.
  bool Place(int& x, int& y) const;
  bool ClickArea(int& x, int& y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 private:
  void SetPicture(const char* name);
};
