#include "features/minigames/TFlyStone.h"

#include <algorithm>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TEnemyFight.h"
#include "foundation/qe_file.h"
#include "foundation/qe_sound.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_uiservices.h"

namespace {

constexpr int32_t kSpikeX[17] = {12, 47, 87, 123, 159, 195, 235, 271, 308, 344, 383, 419, 456, 492, 531, 568, 605};

void DrawJumpClipped(int32_t x, int32_t y, const Tqe_MemSur& pic, const plat::Rect& src) {
  plat::Rect dst;
  ClipToGameArea(x, y, src, dst);
  if (!dst.Empty()) DrawGamePart(x, y, pic, dst);
}

uint8_t PatternKind(int positions) {
  const int at = FeatureRandom().Below(positions);  // position 1..n
  return static_cast<uint8_t>(TFlyStone::kPattern[at] - '0');
}

int JumpSign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

bool InJumpBox(int32_t px, int32_t py, int32_t l, int32_t t, int32_t r, int32_t b) { return px >= l && px < r && py >= t && py < b; }

}  // namespace

TFlyStone::TKind TFlyStone::KindOf(uint8_t kind) {
  switch (kind) {
    case 2: return {188, 94, 15};
    case 3: return {186, 83, 24};
    case 4: return {172, 34, 7};
    default: return {168, 34, 7};
  }
}

TFlyStone::TFlyStone(bool loadPictures) {
  if (loadPictures) {
    LoadGameBackground("LightJump", background);
    Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "trunk", trunk_);
    LoadGameSprite(mrg, "rock_01", rock1_);
    LoadGameSprite(mrg, "rock_02", rock2_);
  }
  background.SetKeyColour(0);
  background.SetUseKey(true);
  number.x = 86;
  number.y = 14;
  const uint32_t now = CurrentTimeMs;
  for (int i = 0; i < kPlatforms; ++i) {
    TJumpPlatform& p = platforms[i];
    int32_t x;
    do x = FeatureRandom().Below(600 - colW / 2);
    while (x < 1);
    x -= 150;
    p.x = p.legStartX = p.leftBound = x;
    p.rightBound = x + 250;
    p.y = 500;
    p.target = (FeatureRandom().Below(100) + 1) % 2 == 1 ? p.leftBound : p.rightBound;
    p.kind = PatternKind(30);
  }
  TJumpPlatform& first = platforms[0];
  first.kind = 1;
  first.riseStartY = 480 - 34 / 2;
  first.y = first.riseStartY;
  first.legMark = first.riseMark = first.animMark = now;
  first.risen = true;
  countdownMark = spawnMark = now;
}

void TFlyStone::Respawn(int i) {
  TJumpPlatform& p = platforms[i];
  int32_t x;
  do x = FeatureRandom().Below(600 - colW / 2);
  while (x < 1);
  x -= 150;
  p.x = p.leftBound = x;
  p.rightBound = x + 250;
  p.target = (FeatureRandom().Below(10) + 1) % 2 == 1 ? p.leftBound : p.rightBound;
  int32_t y;
  do y = FeatureRandom().Below(600);
  while (y < 531);
  p.y = y;
  p.kind = PatternKind(24);
  p.legStartX = x;
  p.riseStartY = y;
  p.legMark = p.riseMark = p.animMark = CurrentTimeMs;
  p.risen = true;
}

void TFlyStone::Step(TPlayerJump& player) {
  if (countdown <= 0) return;
  const uint32_t now = CurrentTimeMs;
  int32_t r;
  do r = FeatureRandom().Below(1500);
  while (r <= 1000);
  if (static_cast<int64_t>(now) - r - static_cast<int64_t>(spawnMark) > 1500) {
    active = std::min(active + 1, kPlatforms);
    spawnMark = now;
    platforms[active - 1].legMark = now;
  }
  for (int i = 0; i < active; ++i) {
    TJumpPlatform& p = platforms[i];
    const auto d = static_cast<int32_t>(static_cast<double>(now - p.legMark) * speed * 0.007);
    if (p.x < p.target) {
      p.target = p.rightBound;
      p.x = p.legStartX + d;
    } else {
      p.target = p.leftBound;
      p.x = p.legStartX - d;
    }
    p.legStartX = p.x;
    p.legMark = now;
    // A platform that has just become active comes in at the bottom.
    if (!p.risen) {
      Respawn(i);
    } else {
      p.y = p.riseStartY - static_cast<int32_t>(static_cast<double>(now - p.riseMark) * riseSpeed * 0.007);
      if (p.y < -150) Respawn(i);
    }
    if (countdown > 58 && i == 0) {
      player.x = player.jumpStartX = platforms[0].x + colW / 2 - 42;
      player.jumpMark = now;
    }
  }
}

void TFlyStone::DrawPlatform(const TJumpPlatform& p, bool broken) const {
  const int32_t x = p.x + 74, y = p.y + 4;
  if (broken) return DrawJumpClipped(x, y, rock1_, plat::Rect{187, 0, 221, 172});
  switch (p.kind) {
    case 2: DrawJumpClipped(x, y, rock1_, plat::Rect{0, 94 * (p.animFrame - 1), 188, 94 * p.animFrame}); break;
    case 3: DrawJumpClipped(x, y, rock2_, plat::Rect{0, 0, 186, 83}); break;
    case 4: DrawJumpClipped(x, y, trunk_, plat::Rect{0, 34, 172, 68}); break;
    default: DrawJumpClipped(x, y, trunk_, plat::Rect{0, 0, 168, 34}); break;
  }
}

void TFlyStone::Frame(TPlayerJump& player) {
  const uint32_t now = CurrentTimeMs;
  DrawGamePart(85, 44, background, plat::Rect{11, 40, 629, 469}, true);
  for (int i = 0; i < active; ++i) {
    TJumpPlatform& p = platforms[i];
    if (p.kind == 2 && now - p.animMark > 30) {
      if (++p.animFrame > 3) p.animFrame = 1;
      p.animMark = now;
    }
    bool broken = false;
    if (p.kind == 4 && breaking && now - breakingMark > 1500) {
      player.y = player.jumpStartY + static_cast<int32_t>(static_cast<double>(now - player.jumpMark) * 65 * 0.007);
      player.inAir = true;
      broken = true;
      if (now - breakingMark > 2000) breaking = false;
    }
    DrawPlatform(p, broken);
  }
  if (now - countdownMark > 1000 && countdown >= 0 && !player.fallen) {
    --countdown;
    countdownMark = now;
  }
  if ((countdown <= 0 || player.fallen) && qe_Chinese && qe_ScreenPic.Loaded()) {
    if (player.fallen) qe_Chinese->DrawTextLargeToPic(364, 244, 0, 31, 0xF800, 300, 20, "Loser!", qe_ScreenPic, true);
    else qe_Chinese->DrawTextLargeToPic(359, 244, 0, 31, 0xF800, 300, 20, "Winner!", qe_ScreenPic, true);
  }
}

// ---- the figure

TPlayerJump::TPlayerJump(const TFlyStone& stones, bool loadPictures) {
  if (loadPictures) {
    Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "Jump01", sheet_);
    LoadGameSprite(mrg, "rock_03", ceiling_);
  }
  x = stones.platforms[0].legStartX + 84;
  y = stones.platforms[0].riseStartY - 75;
  jumpStartX = x;
  jumpStartY = y;
  jumpMark = walkMark = endMark = damageMark = CurrentTimeMs;
}

void TPlayerJump::RestartWalk() {
  jumpStartX = x;
  jumpStartY = y;
  jumpMark = CurrentTimeMs;
}

void TPlayerJump::Step(TFlyStone& stones, int32_t gx) {
  const uint32_t now = CurrentTimeMs;
  gx = std::clamp(gx, 40, 620);
  dx = gx - x - 42;
  if (!fallen && stones.countdown < 1 && endPending) {
    endPending = false;
    PlaySoundEffect("sg17", false);
    qe_SceneHosting.MiniGameResult = 1;
    endMark = now;
  } else if (fallen && endPending) {
    endPending = false;
    PlaySoundEffect("sg01", false);
    qe_SceneHosting.MiniGameResult = 0;
    endMark = now;
  }
  if (fallen || stones.countdown < 1) {
    if (now - endMark > 3000 && qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    return;
  }
  const double t = static_cast<double>(now - jumpMark);
  if (inAir) {
    x = jumpStartX + JumpSign(dx) * static_cast<int32_t>(t * (speed + 3) * 0.007);
    fallFactor = static_cast<uint16_t>(fallFactor + 2);
    y = jumpStartY + static_cast<int32_t>((speed + fallFactor) * t * 0.007);
  } else {
    if (stones.countdown <= 59) {
      x = jumpStartX + JumpSign(dx) * static_cast<int32_t>(t * speed * 0.007);
      if ((dx > 0 && gx < x + 42) || (dx < 0 && gx > x + 42)) x = gx - 42;
    }
    y += 1;
    fallFactor = 4;
  }
  int supports = 0, pushRight = 0, pushLeft = 0;
  for (int i = 0; i < stones.active; ++i) {
    const TJumpPlatform& p = stones.platforms[i];
    const TFlyStone::TKind k = TFlyStone::KindOf(p.kind);
    stones.colW = k.w;
    stones.colH = k.h;
    const int32_t l = p.x, top = p.y - 5, r = p.x + k.w, b = p.y + k.h;
    const bool leftFoot = InJumpBox(x + 23, y + 72, l, top, r, b), rightFoot = InJumpBox(x + 56, y + 72, l, top, r, b);
    if (leftFoot || rightFoot) {
      y = p.y + k.c - 75;
      inAir = false;
      if (p.kind == 4) {
        if (!stones.breaking) stones.breakingMark = now;
        stones.breaking = true;
      } else {
        stones.breaking = false;
        if ((p.kind == 2 || p.kind == 3) && now - damageMark > 1500) {
          if (p.kind == 2) x = p.x + k.w;
          life -= 5;
          damageMark = now;
        }
        if (p.target == p.rightBound && InJumpBox(x + 23, y + 72, r - 5, top, r, b)) {
          y -= 15;
          x += 30;
        } else if (p.target == p.leftBound && InJumpBox(x + 56, y + 72, l, top, l + 5, b)) {
          y -= 15;
          x -= 30;
        }
      }
      ++supports;
    }
    if (!inAir) {
      if (InJumpBox(x + 20, y + 42, l, top, r, b) || InJumpBox(x + 30, y + 24, l, top, r, b)) ++pushRight;
      else if (InJumpBox(x + 58, y + 42, l, top, r, b) || InJumpBox(x + 50, y + 24, l, top, r, b)) ++pushLeft;
    }
  }
  if (supports == 0) {
    jumpStartX = x;
    jumpStartY = y;
    jumpMark = now;
    inAir = true;
  }
  if (inAir && y >= 400 && y <= 450) PlaySoundEffect("sg09", true);
  if (pushRight) x += 5;
  if (pushLeft) x -= 5;
  if (!inAir && (leftRequest || rightRequest)) {
    y -= 50;
    x += rightRequest ? 65 : -65;
    leftRequest = rightRequest = false;
    stones.breaking = false;
  }
  for (int i = 0; i < 17; ++i) {
    const int32_t sx = kSpikeX[i], sy = i % 2 == 0 ? 49 : 74;
    if (InJumpBox(sx, sy, x, y + 5, x + 44, y + 85) && now - damageMark > 1500) {
      --life;
      damageMark = now;
    }
  }
  if (life < 0 || y < -5 || y > 480) {
    fallen = true;
    endMark = now;
  }
}

void TPlayerJump::Frame(const TFlyStone& stones) {
  const uint32_t now = CurrentTimeMs;
  if (!fallen) {
    if (now - walkMark > 48) {
      if (++walkFrame > 6) walkFrame = 1;
      if (++idleFrame > 4) idleFrame = 1;
      walkMark = now;
    }
    const bool walking = stones.countdown >= 1 && !leftRequest && !rightRequest;
    plat::Rect src;
    if (dx >= 6 && walking) {
      src = plat::Rect{(walkFrame - 1) * 72, 0, walkFrame * 72, 84};
      if (!facingRight) {
        facingRight = true;
        facingLeft = false;
        RestartWalk();
      }
    } else if (dx < -5 && walking) {
      src = plat::Rect{(walkFrame - 1) * 72, 84, walkFrame * 72, 168};
      if (!facingLeft) {
        facingLeft = true;
        facingRight = false;
        RestartWalk();
      }
    } else if (leftRequest) {
      src = plat::Rect{360, 168, 432, 252};
    } else if (rightRequest) {
      src = plat::Rect{288, 168, 360, 252};
    } else {
      src = plat::Rect{(idleFrame - 1) * 72, 168, idleFrame * 72, 252};
    }
    if (dx >= -5 && dx <= 5) {
      facingLeft = facingRight = false;
      RestartWalk();
    }
    plat::Rect dst;
    int32_t dxw = x + 74, dyw = y + 4;
    ClipToGameArea(dxw, dyw, src, dst);
    if (!dst.Empty()) DrawGamePart(dxw, dyw, sheet_, dst);
  }
  DrawGameAreaEdges(stones.background);
  DrawJumpClipped(85, 14, ceiling_, plat::Rect{0, 0, 617, 74});
  if (stones.countdown < 61) stones.number.Draw(stones.countdown);
}

void TPlayerJump::DrawOverlay(plat::SurfaceView t) const {
  if (fallen || !t.Valid()) return;
  const uint16_t red = qe_IsRgb555 ? 0x7C00 : 0xF800, pale = qe_IsRgb555 ? 0x77BF : 0xEF7F;
  plat::FillRect(t, plat::Rect{x + 95, y - 4, x + 132, y - 1}, red);
  const int32_t from = std::max(x + 95 + life, x + 95);
  if (from < x + 132) plat::FillRect(t, plat::Rect{from, y - 4, x + 132, y - 1}, pale);
}

// ---- the game

TLightJump::TLightJump(bool loadPictures) : stones(loadPictures), player(stones, loadPictures) {}

void TLightJump::Step() {
  stones.Step(player);
  player.Step(stones, qe_SceneHosting.MouseX - kGameAreaLeft);
}

void TLightJump::Frame() {
  stones.Frame(player);
  player.Frame(stones);
}

void TLightJump::MouseDown(int button, uint8_t, int, int) {
  if (button == 0) player.leftRequest = true;
  else if (button == 1) player.rightRequest = true;
}

void DrawLightJumpOverlay() {
  if (!qe_SceneCtrl || qe_SceneCtrl->SceneKind != Tqe_SceneCtrl::kMiniGame || qe_SceneCtrl->SceneMode != 4) return;
  if (const auto* game = dynamic_cast<const TLightJump*>(qe_SceneHosting.MiniGame)) game->player.DrawOverlay(UiBackSurface());
}
