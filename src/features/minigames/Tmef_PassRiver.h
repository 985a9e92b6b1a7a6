// The river-crossing puzzle (scene mode 31): eight people cross a river on a two-seat raft that only the
// hero, the master and the master's wife can move, within 120 seconds and without breaking one of the three
// rules of conduct on either bank. Window coordinates.
#pragma once

#include <array>
#include <cstdint>

#include "features/minigames/qe_scenegames_b.h"
#include "stage/qe_scene_hosting.h"

class Tmef_PassRiver : public TSceneGame {
 public:
  Tmef_PassRiver();
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;

  bool BoatFull() const { return seat1Taken && seat2Taken; }
  bool CanSail() const;
  bool CheckViolation();
  bool AllAcross();

  struct RiverPerson {
    plat::Rect box;
    uint8_t onLeft = 1, onRight = 0, aboard = 0, facesRight = 0;
    int32_t x = 0, y = 0;
    Tqe_Mem8bit leftPicture;
    uint8_t seat = 0;
  };
  struct TSpot {
    int32_t x, y;
  };
  static const std::array<TSpot, 8> LeftBankSpots, RightBankSpots;
  static constexpr plat::Rect kSailBox{436, 435, 478, 477};

  std::array<RiverPerson, 8> people;
  int32_t raftX = 135, raftY = 85;
  TSpot seat1{160, 140}, seat2{245, 140};
  uint8_t seat1Taken = 0, seat2Taken = 0, sailing = 0, toRight = 0;
  uint8_t ruleBroken = 0, failed = 0;
  uint32_t failTime = 0;
  uint8_t banditStrikes = 0, masterStrikes = 0, wifeStrikes = 0;
  uint32_t startTime = 0;
  uint8_t noDriver = 0, started = 0;

 private:
  void MoveTo(RiverPerson& p, int32_t x, int32_t y);
  int PersonUnder(int x, int y) const;
  static long InkDistance(const Tqe_Mem8bit& picture, int lx, int ly, const plat::Rect& box);
  void RaftStep();
  void DrawPunishment();

  Tqe_PlainPic intro_, river_;
  std::array<Tqe_Mem8bit, 8> rightPictures_;
  std::array<Tqe_Mem8bit, 3> hitPictures_;
  Tqe_Mem8bit fightPicture_, raftPicture_, sailPicture_;
  bool sailFromWindow_ = false;
  uint32_t successTime_ = 0;  // the game clock when everyone was first seen across
  scenegames_b::TGameWatch stepWatch_, successWatch_;
};
