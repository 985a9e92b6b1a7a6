#include "features/minigames/RP_smallgame.h"

#include <string>

#include "core/qe_fieldfmt.h"
#include "platform/clock.h"

using namespace scenegames_b;

std::array<Trp_Fly*, 15> FlyTable{};

namespace {

// The moves of the eight directions (1..8): the sign of each axis.
constexpr int kFlyDx[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kFlyDy[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};
// The wing frames' left edges: directions 5..8 at 0 and 45, directions 1..4 at 91 and 135.
plat::Rect FlyCell(int32_t left) { return plat::Rect{left, 0, left + 45, 45}; }
// The seconds left and the outcome stand at the field's foot, two rows above the game's own place for them
// (444): from there their glyphs' last row would lie under the control panel's gauge box (from row 467).
constexpr int32_t kFootTextY = 442;

}  // namespace

Trp_Fly::Trp_Fly() {
  TGameArchive mrg("Pic\\VorGame4.mrg");
  mrg.Sprite("FlyLR", *this);
}

void Trp_Fly::MoveAndDraw(bool moving) {
  const uint32_t now = CurrentTimeMs;
  if (direction < 1 || direction > 8) direction = 1;
  if (moving) {
    if (kFlyDx[direction]) x += kFlyDx[direction] * FeatureRandom().Below(8);
    if (kFlyDy[direction]) y += kFlyDy[direction] * FeatureRandom().Below(8);
  }
  const auto turn = [&] { direction = ((direction + 2) % 8) + 1; };
  if (x <= 10) x += 8, turn();
  if (y <= 10) y += 8, turn();
  if (x >= 600) x -= 8, turn();
  if (y >= 150) y -= 8, turn();
  const bool low = direction <= 4;
  int32_t left = low ? 91 : 0;
  if (moving && !resting) {
    const uint32_t beat = now - flapTime;
    if (beat > 50 && beat < 100) left = low ? 135 : 45;
    else if (beat >= 100) flapTime = now;
  }
  DrawPart(x + 74, y + 4, *this, FlyCell(left));
}

void Trp_Fly::DrawFalling() {
  y += 3;
  if (y < 700) DrawPart(x + 74, y + 4, *this, FlyCell(direction >= 1 && direction <= 4 ? 0 : 91));
}

Trp_FlapFly::Trp_FlapFly() {
  {
    TGameArchive jpg("Pic\\VorGB3.mrg");
    jpg.Jpeg("FlyBG", 800, 600, background_);
  }
  {
    TGameArchive mrg("Pic\\VorGame4.mrg");
    mrg.Sprite("FlyMan", heroIdle_);
    mrg.Sprite("FlyManL", heroLeft_);
    mrg.Sprite("FlyManU", heroUp_);
    mrg.Sprite("FlyManR", heroRight_);
    mrg.Sprite("FlyHit", hitPicture_);
    mrg.Sprite("FlyShow", footer_);
  }
  for (size_t i = 0; i < flies.size(); ++i) {
    flies[i] = std::make_unique<Trp_Fly>();
    FlyTable[i] = flies[i].get();
  }
  Reset();
}

Trp_FlapFly::~Trp_FlapFly() { FlyTable.fill(nullptr); }

void Trp_FlapFly::Reset() {
  const uint32_t now = CurrentTimeMs;
  startTime = strikeTime = now;
  posture = 0;
  ready = true;
  for (auto& f : flies) {
    f->dead = false;
    f->x = FeatureRandom().Below(600) - 11;
    f->y = FeatureRandom().Below(150) - 11;
    f->direction = FeatureRandom().Below(8) + 1;
    f->turnTime = now;
  }
  fliesLeft = flyCount;
  leftBox = plat::Rect{75, 40, 113, 76};
  upBox = plat::Rect{245, 7, 283, 43};
  rightBox = plat::Rect{475, 45, 513, 81};
}

void Trp_FlapFly::Step() {
  const uint32_t now = CurrentTimeMs;
  for (auto& f : flies) {
    if (now - f->turnTime <= 1200) continue;
    switch (FeatureRandom().Below(4)) {
      case 0: f->resting = false; break;
      case 1:
        f->resting = false;
        f->direction = f->direction >= 8 ? 1 : f->direction + 1;
        break;
      case 2:
        f->resting = false;
        f->direction = f->direction <= 1 ? 8 : f->direction - 1;
        break;
      default: f->resting = true; break;
    }
    f->turnTime = now;
  }
}

void Trp_FlapFly::Frame() {
  const uint32_t now = CurrentTimeMs;
  Draw(74, 4, background_, false);
  const Tqe_Mem8bit* hero = &heroIdle_;
  if (posture >= 1 && posture <= 3 && now - strikeTime <= 200) hero = posture == 1 ? &heroLeft_ : posture == 2 ? &heroUp_ : &heroRight_;
  Draw(179, 29, *hero);
  if (hitMark >= 1 && hitMark <= 3) {
    static constexpr int32_t kHitAt[3][2] = {{164, 59}, {339, 19}, {564, 64}};
    const uint32_t since = now - strikeTime;
    if (since <= 100) DrawPart(kHitAt[hitMark - 1][0], kHitAt[hitMark - 1][1], hitPicture_, {0, 0, 37, 36});
    else if (since < 200) DrawPart(kHitAt[hitMark - 1][0], kHitAt[hitMark - 1][1], hitPicture_, {38, 0, 76, 36});
    else hitMark = 0;
  }
  for (auto& f : flies) {
    if (f->dead) f->DrawFalling();
    else f->MoveAndDraw(!f->resting);
  }
  Draw(74, 379, footer_);
  LargeText(149, 404, "* " + std::to_string(15 - fliesLeft), 0xFFE0, 640, 16);
  Text(494, 434, "游戏说明：用←键、↑键、→键将头上乱飞的苍蝇全部刺死。。", 0xFFE0, 220, 16);
  const int32_t remaining = 50 - static_cast<int32_t>((now - startTime) / 1000);
  if (fliesLeft <= 0) {
    LargeText(79, kFootTextY, "苍蝇功修练成功!!", 0xFFFF, 640, 16);
    qe_SceneHosting.MiniGameResult = 1;
    if ((now - clearedTime) / 1000 > 5) LeaveGame();
  } else if (remaining > 0) {
    LargeText(79, kFootTextY, "剩余时间 : " + std::to_string(remaining), 0xFFE0, 640, 16);
  } else if (remaining > -5) {
    LargeText(79, kFootTextY, "时间到，苍蝇功修练失败!", 0xF800, 640, 16);
    qe_SceneHosting.MiniGameResult = 0;
  } else {
    LeaveGame();
  }
}

void Trp_FlapFly::KeyDown(uint16_t& key, uint8_t) {
  const uint32_t now = CurrentTimeMs;
  if (fliesLeft <= 0 || (now - startTime) / 1000 >= 50 || now - strikeTime <= 500 || !ready) return;
  if (key == 27) {
    LeaveGame();
    return;
  }
  if (key < 37 || key > 39) return;
  posture = key - 36;
  ready = false;
  strikeTime = now;
  const plat::Rect& box = posture == 1 ? leftBox : posture == 2 ? upBox : rightBox;
  for (auto& f : flies) {
    if (f->dead || !Inside(box, f->x, f->y)) continue;
    hitMark = posture;
    f->dead = true;
    if (--fliesLeft == 0) clearedTime = now;
  }
}

void Trp_FlapFly::KeyUp(uint16_t& key, uint8_t) {
  if ((key == 37 && posture == 1) || (key == 38 && posture == 2) || (key == 39 && posture == 3)) ready = true;
}
