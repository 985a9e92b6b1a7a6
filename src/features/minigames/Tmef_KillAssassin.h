// The assassin run (scene modes 30 and 61): the swordsman runs along a road and assassins of three kinds come
// at him one after another; kinds 0 and 1 are cut down by a click on them while they wind up, the hidden
// weapon of kind 2 is dodged by a jump (a click on the swordsman). Ten kills in 60 s win. Mode 61 during the
// event's report phase sends the event's report instead of the table-style end messages.
#pragma once

#include <array>
#include <cstdint>

#include "features/minigames/qe_scenegames_b.h"
#include "stage/qe_scene_hosting.h"

class Tmef_KillAssassin : public TSceneGame {
 public:
  explicit Tmef_KillAssassin(int32_t mode = 30);
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;

  struct TFrameSpot {
    int32_t x, y;
  };
  struct AssassinKind {
    plat::Rect hitBox;
    std::array<TFrameSpot, 5> spots;
    std::array<Tqe_Mem8bit, 5> pictures;
  };
  static const std::array<std::array<TFrameSpot, 5>, 3> AssassinFrameSpots;
  static constexpr plat::Rect kJumpBox{130, 217, 294, 482};

  std::array<AssassinKind, 3> kinds;
  int32_t heroX = 80, heroY = 217;
  int32_t weaponX = 292, weaponY = 255;
  uint8_t roadFrame = 0;
  uint8_t jumping = 0, falling = 0, attacking = 0;
  uint8_t kind = 0;
  uint8_t frame = 0;
  uint8_t atAttack = 0;
  uint32_t attackStart = 0, attackTime = 0;
  uint8_t done = 0;
  uint32_t doneTime = 0;
  uint16_t kills = 0;
  uint8_t struck = 0, heroHit = 0, blood = 0;
  uint8_t ended = 0;
  uint32_t endTime = 0;
  uint8_t failed = 0;
  uint32_t startTime = 0;
  uint8_t weaponFlying = 0;
  uint8_t started = 0, clickCount = 0;

 private:
  void DrawAssassin(uint32_t now);
  void DrawSwordsman(uint32_t now);
  void Finish();

  TGameHudKeeper hud_;  // the swordsman's feet and the road reach the panel's rows
  int32_t mode_;
  uint32_t weaponStart_ = 0;
  Tqe_PlainPic background_;
  std::array<Tqe_PlainPic, 3> road_;
  std::array<Tqe_Mem8bit, 5> hero_;
  Tqe_Mem8bit weapon_, bloodPicture_;
  scenegames_b::TGameWatch roadWatch_, runWatch_, approachWatch_, hitWatch_, weaponWatch_, jumpWatch_, bloodWatch_;
};
