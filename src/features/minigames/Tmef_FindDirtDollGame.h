// The clay-doll hunt (scene mode 23): tiny clay dolls hide at random spots of a landscape; six levels of 3 to
// 18 dolls, each after a 10-second break and with its own landscape. Clearing level 6 wins; a level's time
// running out loses after the missed dolls have been shown for 5 s. Window coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "features/minigames/qe_scenegames_b.h"
#include "stage/qe_scene_hosting.h"

class Tmef_FindDirtDollGame : public TSceneGame {
 public:
  Tmef_FindDirtDollGame();
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;

  void DrawLevel(int32_t count);
  void NextLevel(int32_t level);
  void LightSpot(int32_t size, int32_t x, int32_t y);
  // The highest level reached (1..6).
  int32_t CurrentLevel() const;
  // The level's time limit after its start, and the end of its failure display.
  static uint32_t LevelLimit(int32_t level);

  struct ClayDoll {
    plat::Rect box;
    uint8_t found = 0;
    const Tqe_Mem8bit* picture = nullptr;
  };
  std::array<ClayDoll, 3> dollPictures;
  std::array<ClayDoll, 18> dolls;
  std::array<uint8_t, 6> landscapeNumbers{};
  std::array<uint8_t, 18> kinds{};
  uint16_t lastX = 0, lastY = 0;
  std::array<uint8_t, 6> levelFlags{};
  uint8_t solved = 0, caughtInLevel = 0;
  uint32_t levelStart = 0, breakStart = 0;
  uint8_t active = 0, endPending = 0, inBreak = 0;

 private:
  void PlaceDolls(int32_t count);
  void LoadLandscape(int32_t level);

  TGameHudKeeper hud_;  // the lowest dolls lie where the panel's date bar stands
  Tqe_PlainPic landscape_;
  std::unique_ptr<scenegames_b::TGameArchive> landscapes_;
  std::array<Tqe_Mem8bit, 3> dollSprites_;
};
