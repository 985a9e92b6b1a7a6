// The drinking contest (scene modes 1 and 62): the player and a drinker pour wine into their bowls and
// drink it; what is drunk fills the drinker's gauge and the first full gauge wins. Holding the left button
// pours (faster and faster; too long spills), releasing it drinks. Mode 62 is the event game, which reports
// its outcome itself.
#pragma once

#include <cstdint>

#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"

class TDorn_DrinkWine : public TSceneGame {
 public:
  explicit TDorn_DrinkWine(int32_t mode = 1);
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;

  // 0 the intro, 1 play, 2 the result.
  uint8_t State = 0;
  uint32_t StateMark = 0;
  struct TDrinker {
    int32_t BowlTop = 0;       // the wine's top in the bowl's sheet rectangle (bottom = empty)
    int32_t PourStep = 0;
    int8_t PourIncrement = 0;
    uint32_t PourMark = 0;
    bool Drinking = false;
    uint16_t DrinkFrame = 0;
    uint32_t DrinkMark = 0;
    bool PourSound = false;
    int32_t Gauge = kGaugeEmpty;  // the gauge's top (kGaugeFull: full)
  };
  static constexpr int32_t kGaugeEmpty = 228, kGaugeFull = 7;
  static constexpr int32_t kOpponentBowlBottom = 290, kPlayerBowlBottom = 53;
  TDrinker Opponent, Player;
  int32_t PourTarget = 0;  // the opponent's wine level he pours to (241..263)
  bool Pouring = false, Released = false;
  int32_t SpillCount = 0;
  uint32_t SpillMark = 0;

 private:
  static void Pour(TDrinker& d, uint32_t now);
  static void StartDrinking(TDrinker& d, uint32_t now);
  void NewPourTarget();
  void DrinkFrame();
  void DrawIdle() const;
  void Report() const;

  int32_t mode_;
  Tqe_PlainPic background_;
  Tqe_Mem8bit opponentSheet_, playerSheet_, gaugeSheet_;
};
