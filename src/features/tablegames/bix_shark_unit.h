// The one sprite of the shark games (training, feeding, race): a strip of equal frames from
// "pic\BixGame.mrg", a place in window coordinates, a movement kind run once per tick by the owning game,
// a target point and the owner whose play area bounds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/qe_graph.h"
#include "platform/surface.h"

// Which game owns a sprite; the owner decides the area.
enum class TSharkOwner : uint8_t { None, Train, Feed, Race };

// The play area of an owner (left, top, right, bottom); empty for no owner.
plat::Rect SharkOwnerArea(TSharkOwner owner);
// The archive of the shark games.
inline constexpr const char* kSharkArchive = "pic\\BixGame.mrg";

class TBix_GameUnit {
 public:
  TBix_GameUnit() = default;
  TBix_GameUnit(const TBix_GameUnit&) = delete;
  TBix_GameUnit& operator=(const TBix_GameUnit&) = delete;

  std::unique_ptr<Tqe_Mem8bit> Picture;
  bool HasSecondPicture = false;  // kind 1 draws the same strip a second time at SecondX
  int32_t X = 0, Y = 0, W = 0, H = 0;
  int32_t Speed = 0;
  int32_t Pace = 0;
  double PaceScale = 0;
  int32_t SecondX = 0;
  uint8_t Kind = 0;
  uint8_t Visible = 0;
  uint8_t Frozen = 0;
  plat::Rect Clip{}, SecondClip{};
  TSharkOwner Owner = TSharkOwner::None;
  uint8_t FrameCount = 1;
  uint8_t Frame = 0;
  uint32_t LastFrameTime = 0;
  uint32_t FrameInterval = 300;
  uint32_t LastMoveTime = 0;
  int32_t Cx = 0, Cy = 0;
  int32_t Tx = 0, Ty = 0;
  uint8_t Tag = 0;

  // Loads the picture (when named) and starts the animation clock; not visible until placed.
  void Create(const std::string& pictureName, int frameCount, TSharkOwner owner);
  void Place(int32_t x, int32_t y, int32_t w, int32_t h, int32_t speed, uint8_t kind);
  void Launch(int32_t x, int32_t y, int32_t speed);
  void Spawn(int32_t x, int32_t y, int32_t w, int32_t h, int32_t speed, const std::string& pictureName);
  void Draw();
  void Paint();
  // One tick: the animation, then the movement of the kind.
  void Move();

 private:
  void MoveScroll(const plat::Rect& a);
  void MoveEnterLeft(const plat::Rect& a);
  void MoveSteer(const plat::Rect& a);
  void MoveFall(const plat::Rect& a);
  void MoveFollowX(const plat::Rect& a);
  void MoveSwim(const plat::Rect& a);
  void MoveSnap(const plat::Rect& a);
  bool StepTowardsTarget();
};

// The mouse position the steering kinds follow (the last one the scene saw).
void SharkMousePosition(int32_t& x, int32_t& y);
