#include "features/minigames/CBee.h"

#include <cstdlib>
#include <string>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TVor_Number.h"
#include "stage/qe_scene.h"

CBee::CBee() {
  LoadJpegPicture("pic\\vy_jpg.mrg", "bee", 640, 480, meadow_);
  LoadArchiveSprite("pic\\vy_bmp.mrg", "bee", sheet_);
  LoadGameCursor(kOpenHand, "cursor\\Cur82_01.ani");
  LoadGameCursor(kSwipe, "cursor\\Cur82_02.ani");
  LoadGameCursor(kHolding, "cursor\\Cur82_03.ani");
  SetCursor(kOpenHand);
  honeyHive = FeatureRandom().Below(3);
}

CBee::~CBee() { ShowGameCursor(0); }

void CBee::SetCursor(int kind) {
  cursor = kind;
  ShowGameCursor(kind);
}

void CBee::RandomBeePoint(int32_t& x, int32_t& y) {
  x = FeatureRandom().Below(600) + 80;
  y = FeatureRandom().Below(260) + 200;
}

void CBee::Spawn() {
  for (BeeSlot& b : slots) {
    if (b.state != -1) continue;
    b.state = 1;
    if (FeatureRandom().Below(2) == 1) {
      b.x = 110;
      b.direction = 1;
    } else {
      b.x = 680;
      b.direction = -1;
    }
    int32_t unused = 0;
    RandomBeePoint(unused, b.y);
    RandomBeePoint(b.targetX, b.targetY);
    return;
  }
}

void CBee::CheckBee(BeeSlot& b) {
  if (std::abs(b.x - b.targetX) < 15 && std::abs(b.y - b.targetY) < 15) RandomBeePoint(b.targetX, b.targetY);
  if (b.x < 70 || b.x > 680 || b.y > 440) {
    b.state = -1;
    return;
  }
  if (b.y < 200) RandomBeePoint(b.targetX, b.targetY);
}

void CBee::MoveAll() {
  for (BeeSlot& b : slots) {
    if (b.state != 1) continue;
    CheckBee(b);
    if (b.state != 1) continue;
    b.direction = b.x < b.targetX ? 1 : -1;
    b.x += b.x < b.targetX ? 8 : -8;
    b.y += b.y < b.targetY ? 5 : -5;
    CheckBee(b);
  }
}

void CBee::Step() {
  const uint32_t now = SystemCounterMs();
  if (over) {
    if (now - endStamp >= kScoreHoldMs && qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    return;
  }
  if (now - hiveStamp > 180) {
    hiveStamp = now;
    hiveFrame = 1 - hiveFrame;
    MoveAll();
  }
  if (now - moveStamp > 100) {
    moveStamp = now;
    MoveAll();
  }
  if (now - secondStamp > 1000) {
    secondStamp = now;
    Spawn();
    if (--secondsLeft == 0) {
      // The score is final; it stays on screen long enough to read before the game leaves.
      qe_SceneHosting.MiniGameResult = score;
      over = true;
      endStamp = now;
    }
  }
}

void CBee::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0 || over || cursor != kOpenHand) return;
  for (BeeSlot& b : slots) {
    if (b.state == 1 && std::abs(b.x - x) < 13 && std::abs(b.y - y) < 13) {
      b.state = -1;
      SetCursor(kHolding);
      return;
    }
  }
  SetCursor(kSwipe);
}

void CBee::MouseUp(int button, uint8_t, int x, int y) {
  if (button != 0 || over) return;
  if (cursor == kHolding) {
    const auto& hive = kHives[static_cast<size_t>(honeyHive)];
    if (std::abs(x - hive[0]) < 30 && std::abs(y - hive[1]) < 30) {
      ++score;
      honeyHive = FeatureRandom().Below(3);
    }
    SetCursor(kOpenHand);
  } else if (cursor == kSwipe) {
    SetCursor(kOpenHand);
  }
}

void CBee::Frame() {
  DrawGamePart(80, 0, meadow_, plat::Rect{0, 0, 640, 480}, false);
  for (int i = 0; i < 3; ++i) {
    const auto& hive = kHives[static_cast<size_t>(i)];
    const plat::Rect cell = i == honeyHive ? plat::Rect{hiveFrame * 80, 100, hiveFrame * 80 + 80, 200} : plat::Rect{0, 0, 80, 100};
    DrawGamePart(hive[0] - 40, hive[1] - 50, sheet_, cell);
  }
  for (const BeeSlot& b : slots)
    if (b.state == 1) DrawGamePart(b.x - 12, b.y - 12, sheet_, b.direction < 0 ? plat::Rect{280, 0, 305, 25} : plat::Rect{280, 25, 305, 50});
  DrawGamePart(80, 0, sheet_, plat::Rect{280, 120, 320, 160});
  DrawGameTextLarge(120, 0, 1, 0xFFE0, 640, 24, std::to_string(score));
  DrawGameTextLarge(400, 0, 1, 0xF800, 640, 24, std::to_string(secondsLeft));
}
