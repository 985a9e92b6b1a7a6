#include "features/minigames/CFruit.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TVor_Number.h"
#include "stage/qe_scene.h"

void CFruit::Role::Step() {
  direction = x < targetX ? 1 : -1;
  if (std::abs(targetX - x) < 10) {
    if (state == 2) {
      walkFrame = 0;
      direction = 0;
    }
    state = 1;
  } else {
    if (state == 1) walkFrame = 0;
    state = 2;
  }
  int32_t move = 0;
  if (state == 1) {
    walkFrame = 0;
  } else {
    move = direction * 15;
    walkFrame = walkFrame >= 3 ? 0 : walkFrame + 1;
  }
  x = std::clamp(x + move, 140, 660);
}

CFruit::CFruit() {
  LoadJpegPicture("pic\\vy_jpg.mrg", "fruit", 640, 480, orchard_);
  LoadArchiveSprite("pic\\vy_bmp.mrg", "fruit", sheet_);
}

void CFruit::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0 || over) return;
  catcher.targetX = std::clamp(x, 140, 660);
  catcher.targetY = y;
}

void CFruit::Spawn() {
  for (FruitSlot& s : slots) {
    if (s.state != -1) continue;
    s.x = FeatureRandom().Below(540) + 130;
    s.y = 0;
    s.state = 1;
    s.type = FeatureRandom().Below(6);
    if (s.type != kBomb) ++dropped;
    return;
  }
}

void CFruit::Fall() {
  for (FruitSlot& s : slots) {
    if (s.state != 1) continue;
    s.y += 10;
    if (s.y <= 460) continue;
    s.y = 460;
    s.state = -1;
    if (s.type != kBomb) {
      splashX = s.x;
      splashY = 460;
    }
  }
}

void CFruit::CatchTest() {
  for (FruitSlot& s : slots) {
    if (s.state != 1 || std::abs(s.x - catcher.x) >= 20 || std::abs(s.y - catcher.y) >= 20) continue;
    s.state = -1;
    if (s.type == kBomb) {
      catcher.flash = 1;
      score = std::max(score - 5, 0);
    } else {
      ++score;
      catcher.flash = 2;
    }
    catcher.flashTicks = 0;
  }
}

void CFruit::Step() {
  const uint32_t now = SystemCounterMs();
  if (over) {
    if (now - endStamp >= kScoreHoldMs && qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    return;
  }
  if (now - fallStamp > 90) {
    fallStamp = now;
    Fall();
  }
  if (now - spawnStamp > 1400) {
    spawnStamp = now;
    Spawn();
    if (dropped == kLastFruit) {
      // The score is final; it stays on screen long enough to read before the game leaves (the 60th fruit
      // is never seen).
      qe_SceneHosting.MiniGameResult = score;
      over = true;
      endStamp = now;
      for (FruitSlot& s : slots) s.state = -1;
      catcher.state = 1;
      catcher.walkFrame = 0;
      catcher.flash = catcher.flashTicks = -1;
      return;
    }
  }
  if (now - walkStamp > 120) {
    walkStamp = now;
    catcher.Step();
    CatchTest();
  }
  if (now - flashStamp > 100) {
    flashStamp = now;
    if (catcher.flashTicks != -1 && ++catcher.flashTicks > 2) catcher.flash = catcher.flashTicks = -1;
  }
}

void CFruit::Frame() {
  DrawGamePart(80, 0, orchard_, plat::Rect{0, 0, 640, 480}, false);
  const plat::Rect cell = catcher.state == 2
                              ? plat::Rect{catcher.walkFrame * 120, catcher.direction < 0 ? 190 : 80, catcher.walkFrame * 120 + 120,
                                           catcher.direction < 0 ? 300 : 190}
                              : plat::Rect{0, 300, 120, 410};
  const int32_t cx = catcher.x - 60, cy = catcher.y - 55;
  if (catcher.flash == 1 || catcher.flash == 2) {
    if (qe_ScreenPic.Loaded() && sheet_.Loaded()) qe_ScreenPic.DrawPartBrightFrom(cx, cy, sheet_, catcher.flash == 1 ? 40 : 128, cell, true);
  } else {
    DrawGamePart(cx, cy, sheet_, cell);
  }
  for (const FruitSlot& s : slots)
    if (s.state == 1) DrawGamePart(s.x - 20, s.y - 20, sheet_, plat::Rect{s.type * 40, 0, s.type * 40 + 40, 40});
  if (splashX != 0 && splashY != 0) DrawGamePart(splashX - 20, splashY - 20, sheet_, plat::Rect{0, 40, 40, 80});
  DrawGameTextLarge(80, 0, 1, 0xFFE0, 640, 24, "分数=" + std::to_string(score) + "/" + std::to_string(dropped));
}
