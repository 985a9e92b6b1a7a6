// The multi-purpose form, one window class with layouts chosen by a mode at creation: mode 0 a plain text
// page; mode 1 the question bar of the numbered server quiz (question, number, reward, doubled-reward mark
// and a 5-second countdown after which the bar closes itself); mode 2 a set of eight items on a suit
// picture; mode 3 the inner-elixir page with four action buttons; mode 4 the same with the bead
// strengthening (two more buttons, the strengthening bonus and twelve level pips). One global instance;
// every opener replaces it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/qe_widget.h"

class TBix_ItemImage;
class Tqe_Button;
class TVor_CartButton;

// The inner-elixir figures the elixir pages show, as the extension message keeps them.
struct TElixirFigures {
  uint8_t Element = 0;  // 0 none, 1 metal .. 5 fire
  uint16_t Level = 0;   // shown as level div 100 and level mod 100
  uint8_t Percent = 0;
  int32_t Value = 0;          // the stored elixir value
  uint8_t Gathered = 0;       // 1 while the inner force is gathered
  uint8_t Strengthening = 0;  // 0..12
};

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
  // Modes 2..4: the item images (eight in mode 2, one in modes 3 and 4), mode 2's tab pictures, the
  // buttons of modes 3 and 4 (tag = place in the list, 1..6) and mode 4's pip picture.
  std::vector<TBix_ItemImage*> Items;
  std::array<int, 4> TabPictures{-1, -1, -1, -1};
  std::vector<TVor_CartButton*> Buttons;
  int PipPicture = -1;
  // The elixir page: the figures it was filled from, its lines and whether the page of mode 3 or 4 is filled.
  TElixirFigures Elixir;
  std::vector<FormTextRecord> PageLines;
  std::array<bool, 2> PageFilled{};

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
  // Mode 2: the eight items of set 1..3 (other sets change nothing).
  void ShowItemSet(int set);
  // The elixir pages of modes 3 and 4 from the figures.
  void FillElixirPage(const TElixirFigures& figures);
  void FillStrengthenPage(const TElixirFigures& figures);
  // The page of the form's mode (3 or 4; other modes nothing).
  void RefreshElixirPage(const TElixirFigures& figures);
  // The buttons of modes 3 and 4 and the answers of their questions.
  void ButtonClick(int tag);
  void OnTrainPoints(bool ok, int points);
  void OnStorePoints(bool ok, int points);
  void OnBeadConfirm(bool ok, int value);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void DrawTextRecord(const FormTextRecord& r);
};

extern TBix_NormalForm* qe_BixNormalForm;

// The strengthening bonus of level 0..12 ("增加攻" value, extra text).
std::pair<std::string, std::string> ElixirStrengtheningBonus(int level);

// The reward line of a quiz question ("名声:20 江湖历练:20"); empty for numbers outside 1..30.
std::string QuizRewardLine(int number);
// Kind 189 sub-code 66: the numbered quiz question.
bool HandleQuizQuestion(const std::string& body);
