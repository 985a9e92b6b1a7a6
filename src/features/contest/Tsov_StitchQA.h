// The quiz contest's windows: the question window (a question, four answers, OK sends the chosen answer,
// the info button reminds that the contest runs, the close button quits it; at the end a summary that OK
// closes), the score window opened from the command bar (asks for the count of right answers and the points,
// shows them or opens the exchange) and the prize exchange (fifteen price tiers, an amount, the request).
// Each has one global, nil while closed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_Editor;

class Tsov_StitchQA : public Tqe_Form {
 public:
  static constexpr int kLeft = 180, kTop = 60, kWidth = 500, kHeight = 400;
  static constexpr size_t kQuestionBytes = 100, kAnswerBytes = 30;

  Tsov_StitchQA();
  ~Tsov_StitchQA() override;

  Tqe_Button* OkButton = nullptr;
  Tqe_Button* InfoButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  int ChosenPicture = -1, OtherPicture = -1;
  uint8_t Selected = 10;  // 0..3, 10 = none chosen yet
  bool Finished = false;
  std::string Question;
  std::array<std::string, 4> Answers;  // lines 1..4

  void SetQuestion(const std::string& text);
  void SetAnswer(int line, const std::string& text);  // line 1..4; others ignored
  void TakeFocus();
  void ConfirmClick();
  void NotOverClick();
  void QuitClick();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class Tsov_Inquire_QA : public Tqe_Form {
 public:
  static constexpr int kLeft = 300, kTop = 200, kWidth = 254, kHeight = 240;

  Tsov_Inquire_QA();  // asks the server for the count and the points
  ~Tsov_Inquire_QA() override;

  Tqe_Button* CloseButton = nullptr;
  bool ShowScore = false;
  uint32_t AnsweredCount = 0;
  uint32_t Points = 0;

  static const char* const kOptions[2];
  // The option line (0 or 1) under a screen point, -1 on none.
  int OptionAt(int x, int y, bool forClick) const;
  void TakeFocus();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

struct TQuizPrizeTier {
  uint16_t Price;
  std::array<uint16_t, 6> Items;
};
extern const std::array<TQuizPrizeTier, 15> QuizPrizeTable;

class Tsov_QA_Exchange : public Tqe_Form {
 public:
  static constexpr int kLeft = 150, kTop = 60, kWidth = 500, kHeight = 399;

  Tsov_QA_Exchange();
  ~Tsov_QA_Exchange() override;

  Tqe_Button* ExchangeButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Editor* AmountEditor = nullptr;
  uint32_t AnsweredCount = 0;
  uint32_t Points = 0;
  int32_t Cost = 0;
  uint8_t Tier = 0;
  uint16_t Amount = 0;

  static bool IsAllDigits(const std::string& text);
  void SetScore(uint32_t answered, uint32_t points);
  // The tier ball under a screen point (the last hit), -1 on none.
  int TierAt(int x, int y) const;
  // Takes the editor's amount as the paint does (non-digits and uncovered amounts reset it to "0").
  void CheckAmount();
  void StepAmount(int delta);
  void ExchangeClick();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tsov_StitchQA* qe_StitchQA;
extern Tsov_Inquire_QA* qe_InquireQA;
extern Tsov_QA_Exchange* qe_QAExchange;

// The question window, made and registered on first need.
Tsov_StitchQA& EnsureQuizWindow();
// The score window from the command bar (only when none is open).
void OpenQuizScore();
// Drops the three windows at once (leaving the game).
void FreeQuizWindows();
