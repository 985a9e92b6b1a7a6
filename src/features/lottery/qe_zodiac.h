// The zodiac ball lottery: a choice window registers one of the twelve signs (a map effect opens it); when
// the server draws a sign every client plays the band across the top of the screen: a closed ball for three
// seconds, then the opened ball with the drawn sign and a burst of particles, hidden three seconds later.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/qe_widget.h"

class TBix_Scroll2;

// The sign's name, 1..12 (empty outside).
std::string ZodiacSignName(int sign);
// Set by the server when the own character won the draw; the band's reveal posts the prize once.
inline bool ZodiacWinFlag = false;
constexpr uint16_t kZodiacPrize = 37915;

// A window that closes itself 250 ms after it is asked to.
class TBix_CloseForm : public Tqe_Form {
 public:
  std::function<void()> CloseHandler;
  bool CloseArmed = false;
  uint32_t CloseAsked = 0;
  void StartClose();
  void Update(Tqe_MenuHandler& manager) override;
};

class TBix_SelBallForm : public TBix_CloseForm {
 public:
  static constexpr int kLeft = 280, kTop = 50;
  TBix_SelBallForm();
  ~TBix_SelBallForm() override;

  int Selected = -1, Hovered = -1;
  std::unique_ptr<TBix_Scroll2> Scroller;

  static void OpenWindow();
  void Open();
  void Confirm();
  static void CloseNow();
  int FirstRow() const;

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TBix_BallForm : public Tqe_Form {
 public:
  TBix_BallForm();
  int Band = -1, ClosedBall = -1, OpenedBall = -1;
  int ShownBall = -1, ShownSign = -1;
  int Sign = 0;
  uint32_t DrawStart = 0, RevealTime = 0;

  static void StartDraw(int sign);
  void Reveal();
  void Hide();
  void Update(Tqe_MenuHandler& manager) override;
};

extern TBix_SelBallForm* qe_SelBallForm;
extern TBix_BallForm* qe_BallForm;

// Kind 169 sub-code 212 (the body starts with 212): true when taken.
bool HandleZodiacMessage(const std::string& body);
void RegisterZodiac();
void DropZodiacWindows();
