// The dodging fight (scene mode 3): the player's figure follows the mouse inside a triangular field while
// seven enemies walk between waypoints and shoot arrows diagonally across it. Surviving the 62-second
// countdown wins (result 1); one arrow in the body loses (result 0). TPlayer is the figure, TEnemyFight
// the background, countdown and enemies, TArrow their arrows; TDodgeFight runs the three as one game.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "features/minigames/TVor_Number.h"
#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"

struct TDodgeEnemy {
  int32_t targetX = 0, targetY = 0;  // the waypoint the leg goes to
  int32_t dx = 0, dy = 0;
  int32_t x = 0, y = 0;
  int32_t startX = 0, startY = 0;
  uint16_t attackCount = 0;
  bool attacking = false;
  uint8_t attackFrame = 0;
  uint32_t legMark = 0, arrowMark = 0, attackMark = 0;
  int32_t arrowX = 0, arrowY = 0, arrowStartX = 0, arrowStartY = 0;
  bool arrowDone = false;
};

class TEnemyFight;

class TPlayer {
 public:
  explicit TPlayer(bool loadPicture = true);
  void Step(const TEnemyFight& fight, int32_t gx, int32_t gy);
  void Frame(TEnemyFight& fight);
  void CheckHit(const TEnemyFight& fight);

  int32_t x = 0, y = 0, prevX = 0, prevY = 0;
  uint16_t speed = 50;
  uint32_t lastFrameMark = 0, walkMark = 0, fallMark = 0, endMark = 0;
  uint16_t walkFrame = 1, fallFrame = 0;
  bool hit = false, endSound = true;

 private:
  Tqe_Mem8bit sheet_;
};

class TArrow {
 public:
  explicit TArrow(TEnemyFight& fight, bool loadPicture = true);
  void Step(TEnemyFight& fight);
  void Frame(const TEnemyFight& fight) const;

  bool flying = false;
  uint16_t speed = 40;
  uint32_t createdMark = 0;

 private:
  Tqe_Mem8bit sheet_;
};

class TEnemyFight {
 public:
  static constexpr int kEnemies = 7;
  explicit TEnemyFight(TPlayer& player, bool loadPictures = true);
  void Step();
  void Frame();
  void SortByDepth();
  // A new waypoint for the enemy's group whose x and y both differ from the current target's.
  void NewTarget(int enemy);

  TPlayer& player;
  std::array<TDodgeEnemy, kEnemies> enemies{};
  uint16_t walkFrame = 1;
  uint32_t walkMark = 0;
  int32_t countdown = 62;
  uint32_t countdownMark = 0;
  uint16_t enemySpeed = 20;
  std::array<int, kEnemies> depthOrder{};
  bool depthSorted = false;
  std::unique_ptr<TArrow> arrow;
  TVor_Number number;
  const Tqe_PlainPic& Background() const { return background_; }

 private:
  Tqe_PlainPic background_;
  Tqe_Mem8bit sheet_;
};

// The game object of mode 3.
class TDodgeFight : public TSceneGame {
 public:
  explicit TDodgeFight(bool loadPictures = true);
  void Step() override;
  void Frame() override;

  TPlayer player;
  TEnemyFight fight;
};

// The background's four edges drawn with key over the figures (the frame of the game area).
void DrawGameAreaEdges(const Tqe_PlainPic& background);
