// Bird grabbing (scene modes 5, 25 and 64): birds fly across the game area; the player grabs one with the
// left button, carries it and releases it over the basket that blinks open; each delivery opens another
// basket. All birds within 60 seconds win (the result is the flock size), the time running out loses (0).
// Mode 5 sizes the flock by the role's bird art; 25 and 64 fly 15 birds at level 5; mode 64 reports its
// outcome to the running event.
#pragma once

#include <cstdint>
#include <vector>

#include "features/minigames/TVor_Number.h"
#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"

class TBird : public TSceneGame {
 public:
  TBird(int32_t count, int32_t level, int32_t mode, bool loadPictures = true);
  ~TBird() override;
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;

  // Mode 5's flock by the level of the role's art 2503 (9, 18, 27 or 36 birds).
  static int32_t FlockOfRole();

  struct TBirdRec {
    int32_t x = 0, y = 0, startX = 0, startY = 0, targetX = 0, targetY = 0, dx = 0, dy = 0;
    bool caught = false, held = false;
    uint8_t direction = 3;  // 1 right, 2 left, 3 straight
    uint32_t legMark = 0;
  };
  std::vector<TBirdRec> Birds;
  // How long the end stands from the decision: a win's "Winner!" shows at once, a loss's "Loser!" a second on.
  static constexpr uint32_t kWonHoldMs = 3000, kLostHoldMs = 4000;
  int32_t Speed = 8;
  uint16_t SoundInterval = 7;
  int32_t Active = 0, Remaining = 0;
  uint16_t OpenBasket = 1;
  uint8_t WingFrame = 1, Blink = 1;
  int32_t Countdown = 63;
  int32_t PressX = 0, PressY = 0, ReleaseX = 0, ReleaseY = 0;
  bool Holding = false, EndPending = true;
  uint32_t WingMark = 0, CountdownMark = 0, BlinkMark = 0, EndMark = 0;

  void Steer(int32_t gx, int32_t gy);
  bool TryGrab(const TBirdRec& b);
  bool TryDeliver();

 private:
  void Place(TBirdRec& b, int i);
  void NewLeg(TBirdRec& b);
  void DrawBaskets();
  void Text(int32_t x, int32_t y, const std::string& text, uint16_t back, uint16_t fore) const;

  int32_t mode_;
  TVor_Number number_;
  Tqe_PlainPic background_;
  Tqe_Mem8bit birds_, baskets_;
};
