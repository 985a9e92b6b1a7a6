// The sect rules help: a question-and-answer book read from "dat\Simulate.dat" (one page at a time, up to
// five answers each leading to another page or to a final text), its example pop-up, and the answer window
// whose OK carries on with the command bar's waiting action.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/org/qe_sectmodels.h"
#include "ui/qe_widget.h"

class Tqe_Button;

class TVor_SimulatePop : public Tqe_PopForm {
 public:
  TVor_SimulatePop();
  TSimulateExample Example;
  void MouseDown(uint8_t, int, int) override {}
  void Update(Tqe_MenuHandler& manager) override;
};

class TVor_Simulate : public Tqe_Form {
 public:
  explicit TVor_Simulate(uint8_t kind);
  uint8_t Kind = 0;
  std::vector<TSimulatePage> Pages;
  int16_t CurrentPage = 0;
  std::vector<int16_t> History{0};
  std::array<bool, 5> AnswerShown{};
  std::array<int, 5> AnswerTop{};
  std::array<int, 5> AnswerLines{};
  TVor_SimulatePop* Pop = nullptr;
  int PictureTeach = -1, PictureButtons = -1;

  // The rules help's file in the data folder.
  static constexpr const char* kFile = "dat\\Simulate.dat";
  // The text the answer window shows when the file gave no page.
  static constexpr const char* kNoPagesText = "门派规则说明资料不存在";

  void Open();
  void LoadFile();
  void Layout();
  void SplitExample(const std::string& text);
  void CloseWindow();
  void DrawApprenticeNote();
  // The current page, or none when the file gave no page (or the index is past its pages).
  const TSimulatePage* Page() const;
  // The answer 0..4 under the screen point, -1 when none.
  int AnswerAt(int x, int y) const;
  // The button 0..2 ("回上页", "举例", "见习生") under the screen point, -1 when none.
  int ButtonAt(int x, int y) const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TVor_MessageForm : public Tqe_Form {
 public:
  TVor_MessageForm();
  std::string Text;
  Tqe_Button* OkButton = nullptr;
  void Open(const std::string& text);
  void Confirm();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_Simulate* qe_Simulate;
extern TVor_MessageForm* qe_SimulateAnswer;

// Creates the help with its creation byte (unless it is up), registers it and opens it.
void OpenSectRulesHelp(uint8_t kind);
void FreeSectRulesHelp();
