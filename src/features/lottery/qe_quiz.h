// The timed quiz window: one multiple-choice question at a time from the local question banks, a countdown,
// OK and give up. Bank 1 is a run of ten questions checked here before the result goes out; the other banks
// ask one question and report the chosen answer. Bank 2 is the riddle of the lantern clicked last.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "features/lottery/qe_quizbank.h"
#include "ui/qe_widget.h"

// The lantern game's side of bank 2: the lantern clicked last (0 none), its riddle number and the busy flag.
struct TQuizLantern {
  int Current = 0;
  uint16_t Riddle = 0;
  bool Busy = false;
};
inline TQuizLantern QuizLantern;
// Uniform 0..n-1 (seedable in tests).
inline std::function<int(int n)> QuizRandom;

class TVor_StitchQA : public Tqe_Form {
 public:
  static constexpr int kLeft = 180, kTop = 60;
  TVor_StitchQA();
  ~TVor_StitchQA() override;

  uint8_t Bank = 0;
  int Index = 0;
  int Chosen = 10;  // 0..3, 10 none
  int Seconds = 0;
  uint32_t LastStep = 0;
  std::vector<int> Positions;
  std::vector<TQuizRecord> Questions;
  int AnswerBox = -1, ChosenBox = -1;

  // Creates and registers the window when absent.
  static TVor_StitchQA& Ensure();
  void LoadBank(uint8_t kind, const std::string& data);
  // Bank 1's ten records: only records present (at most the first 60), a bounded number of draws; false when
  // ten cannot be chosen.
  bool ChooseTen(const std::vector<TQuizRecord>& bank);
  void ShuffleAnswers(size_t slot, int position);
  void Confirm();
  void GiveUp();
  static void Close();
  // The countdown at time now (Paint calls it with the game clock).
  void Tick(uint32_t now);

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_StitchQA* qe_QuizForm;

// The quiz bodies of kind 184 (sub-codes 96, 174, 182, 184; the body starts with the sub-code): true when
// taken. 174, 182 and 184 are ignored while a quiz is open.
bool HandleQuiz184(const std::string& body);
void DropQuizWindow();
