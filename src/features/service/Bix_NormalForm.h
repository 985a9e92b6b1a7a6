// The multi-purpose form, one window class with layouts chosen by a mode at creation. Built here: mode 0,
// a plain text page, and mode 1, the question bar of the numbered server quiz (question, number, reward,
// doubled-reward mark and a 5-second countdown after which the bar closes itself). One global instance;
// every opener replaces it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;

struct FormTextRecord {
  std::string Text;
  int X = 0, Y = 0;
  int Wrap = 0, LineHeight = 0;
  uint16_t Back = 0, Fore = 0;
  uint8_t Lines = 0;
  int32_t Offset = 0;
  uint8_t Font = 0;  // 0 the 16-pixel font, else the 24-pixel font
  bool Shown = true;
};

class TBix_NormalForm : public Tqe_Form {
 public:
  explicit TBix_NormalForm(uint8_t mode);
  ~TBix_NormalForm() override;

  uint8_t Mode = 0;
  bool CountdownRunning = false;
  int32_t SecondsLeft = 0;
  uint32_t LastStep = 0;
  FormTextRecord Header, Body, Countdown, DoubleMark, Reward;
  Tqe_Button* CloseButton = nullptr;

  // Closes the form that exists and opens a new one in the mode (added to the window manager).
  static TBix_NormalForm& OpenNew(uint8_t mode);
  static void Close();
  void ShowQuestion(const std::string& text);
  void SetQuestionNumber(int number, bool doubled);
  void SetCountdown(int32_t seconds);
  static void SetTextRecord(FormTextRecord& r, const std::string& text, int x, int y, int wrap, int lineHeight,
                            uint16_t fore, uint8_t font);
  // The plain page's text.
  void SetBodyText(const std::string& text, uint16_t colour, int x, int y, uint8_t font);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void DrawTextRecord(const FormTextRecord& r);
};

extern TBix_NormalForm* qe_BixNormalForm;

// The reward line of a quiz question ("名声:20 江湖历练:20"); empty for numbers outside 1..30.
std::string QuizRewardLine(int number);
// Kind 189 sub-code 66: the numbered quiz question.
bool HandleQuizQuestion(const std::string& body);
