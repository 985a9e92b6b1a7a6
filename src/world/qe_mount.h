// A man's mount (`Tqe_Horse`): it walks behind its owner, walks up to him when the player wants to ride,
// carries him while he rides, and shows its name and, for the own mount, its attack value and two bars.
// The owner creates and frees it through the man hooks; the follower walk and the formation table are shared
// with the escort figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

class Tqe_Man;

struct TMountRow {
  const char* Name;
  uint32_t ProgressLimit;
  uint16_t Stamina;
  uint16_t Figure;
  uint32_t Fee;
};
extern const std::array<TMountRow, 6> MountTable;

// The follower offset from the owner's target point: set 0 tile maps, 1 scene maps; count 1..3 followers,
// slot 0..count-1. (0, 0) outside the table.
std::pair<int32_t, int32_t> FollowOffset(int set, int count, int direction, int slot);
// The spot of a follower of an owner walking to (tx, ty): the formation offset by scene kind, negative
// coordinates raised to 0, then placed on a free cell (tile and scene maps) or fitted to the own man's
// diamond grid (headquarters and home); other scene kinds and four or more followers keep the target point.
std::pair<int32_t, int32_t> FollowerSpot(int count, int slot, int direction, int32_t tx, int32_t ty);

// The shared follower walk from (sx, sy) at walkClock to (tx, ty) at speed s (pixels per 2000 ms): moves
// (x, y) along the straight line, never back and never past the target (the step restarts from where the
// figure stands instead). `single` computes in single precision as the escort figures do.
void StepFollower(int32_t& x, int32_t& y, int32_t& sx, int32_t& sy, int32_t tx, int32_t ty, uint32_t& walkClock,
                  int32_t s, bool single);

// What the escort figures and the mount share: the owner, kind, figure and name, the walk behind the owner
// and the frame clock of the figure's animation.
class TFollowerFigure {
 public:
  explicit TFollowerFigure(Tqe_Man* owner) : Owner(owner) {}

  Tqe_Man* Owner = nullptr;
  int32_t Kind = 0;
  int32_t Figure = 0;
  std::string Name;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  uint32_t WalkClock = 0;
  uint32_t FrameTime = 0;
  uint8_t Direction = 0;
  uint8_t Frame = 0, FrameCount = 8;
  uint16_t FrameInterval = 120;

  void SetName(const std::string& text) { Name = text; }
  const std::string& GetName() const { return Name; }

 protected:
  enum class TWalk { Going, Arrived, Ended };
  // Starts the walk to the formation spot (count, slot) behind the owner walking to (tx, ty).
  void HeadFor(int count, int slot, int32_t tx, int32_t ty);
  // Stands still where the figure is.
  void StopWalk();
  // One step of the walk at speed s: Going on the way, Arrived when the step reached the target, Ended when
  // there was no way to go or the way was too long to walk (the figure is then put on the target).
  TWalk StepWalk(int32_t s, bool single);
  // The next frame of the animation when more than `interval` ms have passed since the last.
  void AdvanceFrame(uint32_t interval);
};

class Tqe_Horse : public TFollowerFigure {
 public:
  explicit Tqe_Horse(Tqe_Man* owner);

  uint8_t MountRequestSent = 0;
  int32_t Stamina = 0, StaminaMax = 0;
  uint8_t State = 0;  // 0 idle, 1 following, 2 walking up to be mounted, 3 ridden

  // Row 0..5 of the mount table; other rows leave the mount without name and figure.
  void SetKind(int32_t row);
  void Follow(int32_t tx, int32_t ty);
  void Halt();
  void Approach();
  void Ride();
  void RequestDismount();
  void Click();
  void OpenMenu();
  void Tick();
  void DrawFigure(int32_t vx, int32_t vy) const;
  void DrawLabel(int32_t vx, int32_t vy) const;
  bool IsOwn() const;
  // The width of the own mount's progress bar and of its stamina bar, and the stamina bar's colour.
  int32_t ProgressBarWidth() const;
  int32_t StaminaBarWidth() const;
  uint16_t StaminaBarColour() const;

 private:
  void WalkStep();
};
