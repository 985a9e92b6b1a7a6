// Acupoint hitting (scene modes 2, 18 and 46): the figure's 20 points light one by one, then the player
// clicks them in the same order. Every cleared stage adds two points: mode 2 plays stages of 3 .. 11
// points, mode 46 of 3 .. 7, mode 18 one stage whose length the role's items give. The result is the
// stage count reached (the single stage: 1 or 0); the scene leaves 4 s after the win or the miss.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/qe_graph.h"
#include "platform/surface.h"
#include "stage/qe_scene_hosting.h"

class THitLight : public TSceneGame {
 public:
  // value 0, variant 0: stages 3 .. 11; value v > 0: one stage of v; variant 1: stages 3 .. 7.
  THitLight(int32_t value, int32_t variant);
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;

  // The single stage's length of mode 18 by the role's items (9, 7, 5 or 3).
  static int32_t SingleStageLength();
  static plat::Rect NumberRect(int32_t kind, int32_t n);

  struct TPoint {
    int32_t x = 0, y = 0;  // game coordinates of the frame's top left
    uint32_t mark = 0;
    uint16_t frame = 0;
  };
  static constexpr int kPoints = 20;
  std::array<TPoint, kPoints> Points{};
  std::vector<int32_t> Sequence, Hits;
  uint16_t StageLength = 3;
  uint8_t FinalLength = 11;
  uint8_t SingleStage = 0;
  uint16_t Revealed = 0, NextIndex = 0;
  int16_t StageDone = 0;
  uint16_t WrongFrame = 0, WrongX = 0, WrongY = 0;
  uint32_t RevealMark = 0, StageMark = 0, WrongMark = 0, EndMark = 0;
  bool InputPhase = false, StageFinished = false, Failed = false, Won = false;
  int32_t ClickX = 0, ClickY = 0;  // game coordinates; (0, 0) no click

 private:
  void ChooseSequence();
  void CheckClick();
  static bool InPointBox(const TPoint& p, int32_t x, int32_t y);
  void Text(int32_t x, int32_t y, const char* text, uint16_t back) const;

  Tqe_PlainPic background_;
  Tqe_Mem8bit lights_, numbers_;
};
