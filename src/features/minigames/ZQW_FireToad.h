// The fire toad search (scene mode 15): the player walks a small figure with the arrow keys through a cave
// of fire cells to the fire toad; two bats fly about, and holding the space bar (or the left button) makes
// the figure squat under them. Three frames on fire, a bat on the standing figure or 120 s lose; the toad
// wins. The result is fixed at the first game-over frame. Window coordinates; no message of its own.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "features/minigames/qe_scenegames_b.h"
#include "stage/qe_scene_hosting.h"

// The cave floor: 48 rows of 64 cells, 'X' fire and '.' safe; row 1 first, column 1 leftmost.
extern const std::array<std::string_view, 48> FireToadMap;

class ZQW_FireToadHandle : public TSceneGame {
 public:
  ZQW_FireToadHandle();
  ~ZQW_FireToadHandle() override;
  void BuildCells();
  void Frame() override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void KeyUp(uint16_t& key, uint8_t shift) override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;
  void MouseMove(uint8_t, int, int) override {}

  struct TBat {
    int32_t x = 0, y = 0;
    plat::Rect box;
    int32_t frame = 0, direction = 0;
    scenegames_b::TGameWatch frameTimer, turnTimer;
  };
  struct TCell {
    plat::Rect rect;
    bool fire = false;
  };
  void MoveBat(TBat& bat);
  // Whether the cell (column 1..64, row 1..48) is fire.
  bool CellFire(int32_t column, int32_t row) const { return cells[column - 1][row - 1].fire; }

  int32_t backgroundIndex = 1, toadFrame = 1;
  int32_t toadX = 650, toadY = 370;
  plat::Rect toadBox{650, 370, 670, 390};
  int32_t manX = 145, manY = 440;
  uint8_t direction = 1;
  int32_t walkFrame = 1;
  uint8_t pose = 0, motion = 0;
  bool won = false;
  int32_t footX = 0, footY = 0;
  plat::Rect bodyBox;
  std::array<std::array<TCell, 48>, 64> cells;
  int32_t burnCount = 0;
  std::array<TBat, 2> bats;
  uint32_t startTick = 0;
  uint32_t endTime = 0;
  bool endMarked = false;

 private:
  void StartFall();

  TGameHudKeeper hud_;  // the figure starts at the cave's foot, where the panel's rows lie
  std::array<Tqe_PlainPic, 3> backgrounds_;
  std::array<Tqe_Mem8bit, 4> toadFrames_;
  Tqe_Mem8bit walkPicture_, squatPicture_, fallPicture_, batPicture_;
  scenegames_b::TGameWatch backgroundTimer_, toadTimer_, walkTimer_, fallTimer_;
  bool decidedWon_ = false;
  int32_t shownRemaining_ = 120;
};
