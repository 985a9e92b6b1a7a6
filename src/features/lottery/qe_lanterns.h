// The lantern riddles of map 2808: twenty lanterns along fixed points, each with a riddle of the riddle bank;
// a click on an open lantern asks the server, whose riddle the quiz asks as bank 2; solved lanterns show the
// riddle, its answer, who solved it and the prize while the mouse rests on them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/lottery/qe_quizbank.h"

class TVor_GuessLight {
 public:
  int Number = 0;
  int32_t X = 0, Y = 0;
  int Picture = -1;
  uint8_t Frame = 0, Glow = 0;
  uint32_t LastStep = 0;
  bool Open = true;
  std::string Riddle, Answer, Answerer, Prize;
  int32_t RiddleNumber = 0;

  // Draws the lantern at its place in the view (L, T) and claims the hover when the mouse is over it.
  void Update(int viewLeft, int viewTop, uint32_t now);
  bool Under(int viewLeft, int viewTop, int mouseX, int mouseY) const;
  void DrawInfo(int viewLeft, int viewTop) const;
  // Lights the scene's light map around (cx, cy) with mask pair 1..4, the pair's picture by the glow phase;
  // nothing off the own man's map.
  void DrawGlow(int maskKind, int cx, int cy) const;
  void Click();
};

class TVor_GuessLightHandler {
 public:
  static constexpr uint16_t kMap = 2808;
  TVor_GuessLightHandler();
  std::array<TVor_GuessLight, 20> Lanterns;
  std::vector<TQuizRecord> Bank;

  TVor_GuessLight* Lantern(int number) { return number >= 1 && number <= 20 ? &Lanterns[static_cast<size_t>(number - 1)] : nullptr; }
  void SetRiddle(TVor_GuessLight& l, int32_t number);
  void SetQuestions(const std::string& data);
  void SetQuestion(int lantern, int32_t number);
  void CloseLantern(int lantern);
  void ShowWinner(const std::string& data);
  // Draws the lanterns near the view on map 2808 (the scene's overlay step).
  void Draw(int viewLeft, int viewTop, uint32_t now);
  // The open lanterns' glow near the view into the light map (the scene's effects step, before the present).
  void DrawGlows(int viewLeft, int viewTop) const;
};

extern std::unique_ptr<TVor_GuessLightHandler> qe_GuessLights;

// Whether the object is one of the lanterns, and its click (the shell's world action).
bool IsGuessLightObject(const void* object);
void GuessLightClicked(const void* object);
// The lantern sub-codes of family 181 (17..21, 23, 25; the sub-code and the rest behind it).
void HandleLanternMessage(uint8_t subCode, const std::string& rest);
void ClearGuessLights();
void RegisterLanterns();
