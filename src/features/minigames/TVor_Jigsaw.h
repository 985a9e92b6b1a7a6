// The jigsaw puzzle (scene modes 24, 33, 34, 35 and 50): a 320 x 480 picture cut into a grid lies shuffled
// in the tray on the right; the player drags the pieces onto the board on the left and may swap pieces on
// the board. Mode 24 plays three pictures with finer grids, the others one. The game works in window
// coordinates; its grid lines are drawn over the composed frame (DrawOverlay).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/minigames/qe_game_hud.h"
#include "features/minigames/qe_gamepics.h"
#include "platform/surface.h"
#include "stage/qe_scene_hosting.h"

struct JigsawCell {
  uint8_t id = 0, column = 0, row = 0;
  bool present = false;
  plat::Rect rect{};
};

class TVor_Jigsaw : public TSceneGame {
 public:
  // variant: mode 24 -> 0, 33 and 50 -> 1, 34 -> 2, 35 -> 3.
  explicit TVor_Jigsaw(uint8_t variant, int32_t mode = 0);
  static uint8_t VariantOfMode(int32_t mode);
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;
  void Shuffle();
  void LoadStage();
  void BuildBoard();
  // The grid lines, drawn onto the composed frame.
  void DrawOverlay(plat::SurfaceView target) const;
  bool Solved() const;

  uint8_t variant = 0;
  int32_t mode = 0;
  std::array<std::string, 4> pictureNames, thumbNames;  // index 1..3
  uint8_t stage = 1;
  uint8_t pieceCount = 0, pieceW = 0, pieceH = 0, columns = 1, rows = 1;
  std::vector<JigsawCell> pieces, slots;
  std::vector<int32_t> trayOrder;
  int8_t dragFromTray = -1, dragFromBoard = -1;
  int16_t secondsLeft = 0;
  bool lost = false, won = false, ended = false;
  uint32_t lastTick = 0;

 private:
  // The grid cell of the half-open rectangle at (ox, oy) containing the point; -1 for none.
  int32_t CellAt(int32_t ox, int32_t oy, int32_t x, int32_t y) const;
  void AfterDrop();
  void DrawPiece(int32_t x, int32_t y, const plat::Rect& src) const;

  TGameHudKeeper hud_;  // the board's and the tray's lowest row lie where the panel's date bar stands
  Tqe_PlainPic picture_;
  Tqe_Mem8bit thumbnail_;
};
