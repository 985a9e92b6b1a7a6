#include "features/minigames/TEnemyFight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/qe_fieldfmt.h"
#include "foundation/qe_file.h"
#include "foundation/qe_sound.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"

namespace {

constexpr int32_t kDodgeWaypoints[55][2] = {
    {316, 90},  {374, 66},  {429, 31},  {480, 1},   {503, -38}, {589, -68}, {481, -90}, {293, 27},  {455, -46}, {187, 92},
    {380, -53}, {350, -86}, {358, -2},  {291, -44}, {205, 47},  {163, 65},  {229, -19}, {171, 38},  {217, 24},  {179, 143},
    {285, 112}, {117, 68},  {61, 34},   {25, 65},   {99, 25},   {144, 24},  {120, 45},  {100, 112}, {49, 1},    {133, 97},
    {65, 64},   {26, 29},   {29, 156},  {72, 159},  {25, 122},  {102, 137}, {191, 73},  {68, 95},   {148, 113}, {228, 105},
    {-72, 360}, {49, 143},  {31, 171},  {77, 145},  {-30, 190}, {-39, 188}, {38, 184},  {-65, 240}, {52, 170},  {29, 146},
    {-72, 300}, {-54, 280}, {53, 117},  {78, 123},  {127, 137}};

// A waypoint index of the enemy's group: 0..19 for enemies 0..2, 20..40 for 3..5, 41..54 for 6.
int DodgeWaypoint(int enemy) {
  int i;
  if (enemy <= 2) return FeatureRandom().Below(20);
  if (enemy <= 5) {
    do i = FeatureRandom().Below(41);
    while (i < 20);
    return i;
  }
  do i = FeatureRandom().Below(55);
  while (i <= 40);
  return i;
}

// Moves from the start by the share of the way that s pixels along (dx, dy) make on one axis.
int32_t DodgeAlong(int32_t start, int32_t d, int32_t other, double s) {
  if (d == 0) return start;
  const double len = std::sqrt(static_cast<double>(d) * d + static_cast<double>(other) * other);
  const auto step = static_cast<int32_t>(std::abs(d) * s / len);
  return d > 0 ? start + step : start - step;
}

void DrawDodgeClipped(int32_t x, int32_t y, const Tqe_MemSur& pic, const plat::Rect& src) {
  plat::Rect dst;
  ClipToGameArea(x, y, src, dst);
  if (!dst.Empty()) DrawGamePart(x, y, pic, dst);
}

}  // namespace

void DrawGameAreaEdges(const Tqe_PlainPic& background) {
  DrawGamePart(74, 4, background, plat::Rect{0, 0, 11, 480});
  DrawGamePart(85, 4, background, plat::Rect{11, 0, 629, 11});
  DrawGamePart(703, 4, background, plat::Rect{629, 0, 640, 480});
  DrawGamePart(85, 473, background, plat::Rect{11, 469, 629, 480});
}

// ---- the player's figure

TPlayer::TPlayer(bool loadPicture) {
  if (loadPicture) {
    Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "Dodge02", sheet_);
  }
  do {
    do x = FeatureRandom().Below(640);
    while (x == 0);
    do y = FeatureRandom().Below(480);
    while (y == 0 || y >= 400);
  } while (!(y > 560 - (3 * x) / 4));
  prevX = x;
  prevY = y;
  lastFrameMark = walkMark = fallMark = endMark = CurrentTimeMs;
}

void TPlayer::Step(const TEnemyFight& fight, int32_t gx, int32_t gy) {
  if (fight.countdown < 1 || hit) return;
  const uint32_t now = CurrentTimeMs;
  const int32_t tx = std::clamp(gx, 135, 600);
  const int32_t ty = std::min(std::max(gy, 570 - (3 * tx) / 4), 435);
  prevX = x;
  prevY = y;
  const double s = speed * static_cast<double>(now - lastFrameMark) * 0.007;
  const int32_t dx = tx - x - 54, dy = ty - y - 72;
  x = DodgeAlong(x, dx, dy, s);
  y = DodgeAlong(y, dy, dx, s);
  if ((dx > 0 && tx < x + 54) || (dx < 0 && tx > x + 54)) {
    x = tx - 54;
    if ((dy > 0 && ty < y + 72) || (dy < 0 && ty > y + 72)) y = ty - 72;
  }
  if (dx == 0) {
    if (dy < 0 && ty != y + 72) --y;
    if ((dy > 0 && y + 72 - ty >= 2) || (dy < 0 && y + 72 - ty <= 0)) y = ty - 72;
  }
}

// Only an arrow in flight hits: before the first volley the arrows rest unseen at the enemies, and a spent
// one has left the field.
void TPlayer::CheckHit(const TEnemyFight& fight) {
  const bool flying = fight.arrow && fight.arrow->flying;
  for (const TDodgeEnemy& e : fight.enemies) {
    if (!flying || e.arrowDone) continue;
    const int32_t tipX = e.arrowX + 86, tipY = e.arrowY + 44;
    if (tipX >= x + 37 && tipX < x + 66 && tipY >= y + 36 && tipY < y + 85) {
      hit = true;
      qe_SceneHosting.MiniGameResult = 0;
      PlaySoundEffect("sg11", false);
      endMark = CurrentTimeMs;
      return;
    }
  }
  hit = false;
}

void TPlayer::Frame(TEnemyFight& fight) {
  const uint32_t now = CurrentTimeMs;
  if (now - walkMark > 40) {
    if (++walkFrame > 6) walkFrame = 1;
    walkMark = now;
  }
  if (hit) {
    if (now - fallMark > 100 && fallFrame < 3) {
      ++fallFrame;
      fallMark = now;
    }
    if (fallFrame == 3 && endSound) {
      PlaySoundEffect("sg01", false);
      endSound = false;
    }
    const int32_t f = std::max<int32_t>(fallFrame, 1);
    DrawDodgeClipped(x + 74, y + 4, sheet_, plat::Rect{(f - 1) * 144, 216, f * 144, 360});
  } else {
    DrawGamePart(x + 74, y + 4, sheet_, plat::Rect{(walkFrame - 1) * 108, 0, walkFrame * 108, 108});
    CheckHit(fight);
  }
  if (qe_Chinese && qe_ScreenPic.Loaded()) {
    if (fight.countdown <= 0 && !hit) qe_Chinese->DrawTextLargeToPic(364, 404, 0, 0xFFE0, 0xF800, 300, 20, "Winner!", qe_ScreenPic, true);
    else if (hit) qe_Chinese->DrawTextLargeToPic(364, 404, 0, 0xFFE0, 0xF800, 300, 20, "Loser!", qe_ScreenPic, true);
  }
  if (fight.countdown <= 0 && !hit && endSound) {
    PlaySoundEffect("sg17", false);
    qe_SceneHosting.MiniGameResult = 1;
    endSound = false;
    endMark = now;
  }
  DrawGameAreaEdges(fight.Background());
  lastFrameMark = now;
}

// ---- the arrows

TArrow::TArrow(TEnemyFight& fight, bool loadPicture) {
  if (loadPicture) {
    Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "Dodge01", sheet_);
  }
  for (TDodgeEnemy& e : fight.enemies) {
    e.arrowX = e.arrowStartX = e.x + 20;
    e.arrowY = e.arrowStartY = e.y + 15;
    e.arrowDone = false;
  }
  createdMark = CurrentTimeMs;
}

void TArrow::Step(TEnemyFight& fight) {
  const uint32_t now = CurrentTimeMs;
  if (fight.countdown <= 0) return;
  if (now - createdMark < 2000 && fight.countdown > 60) return;
  auto fire = [now](TDodgeEnemy& e) {
    e.arrowX = e.arrowStartX = e.x + 20;
    e.arrowY = e.arrowStartY = e.y + 15;
    e.arrowDone = false;
    e.attacking = true;
    e.attackMark = e.arrowMark = now;
  };
  if (!flying) {
    flying = true;
    for (TDodgeEnemy& e : fight.enemies) fire(e);
  }
  for (TDodgeEnemy& e : fight.enemies) {
    if (e.arrowDone) {
      fire(e);
      continue;
    }
    const auto d = static_cast<int32_t>(static_cast<double>(now - e.arrowMark) * speed * 0.007);
    e.arrowX = e.arrowStartX + d;
    e.arrowY = e.arrowStartY + d;
    if (e.arrowX > 710 || e.arrowY > 480) e.arrowDone = true;
  }
}

void TArrow::Frame(const TEnemyFight& fight) const {
  if (!flying) return;
  for (const TDodgeEnemy& e : fight.enemies)
    if (!e.arrowDone) DrawDodgeClipped(e.arrowX + 74, e.arrowY + 4, sheet_, plat::Rect{295, 140, 383, 185});
}

// ---- the enemies

TEnemyFight::TEnemyFight(TPlayer& p, bool loadPictures) : player(p) {
  if (loadPictures) {
    LoadGameBackground("Dodge", background_);
    Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "Dodge01", sheet_);
  }
  number.x = 86;
  number.y = 16;
  const uint32_t now = CurrentTimeMs;
  for (int i = 0; i < kEnemies; ++i) {
    TDodgeEnemy& e = enemies[i];
    const int w = DodgeWaypoint(i);
    e.x = e.startX = e.targetX = kDodgeWaypoints[w][0];
    e.y = e.startY = e.targetY = kDodgeWaypoints[w][1];
    NewTarget(i);
    e.legMark = now;
  }
  countdownMark = walkMark = now;
  arrow = std::make_unique<TArrow>(*this, loadPictures);
}

void TEnemyFight::NewTarget(int i) {
  TDodgeEnemy& e = enemies[i];
  int w;
  do w = DodgeWaypoint(i);
  while (kDodgeWaypoints[w][0] == e.targetX || kDodgeWaypoints[w][1] == e.targetY);
  e.targetX = kDodgeWaypoints[w][0];
  e.targetY = kDodgeWaypoints[w][1];
  e.dx = e.targetX - e.x - 54;
  e.dy = e.targetY - e.y - 54;
}

void TEnemyFight::Step() {
  const uint32_t now = CurrentTimeMs;
  if (countdown <= 0 || player.hit) {
    if (now - player.endMark > 3000 && qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    return;
  }
  for (int i = 0; i < kEnemies; ++i) {
    TDodgeEnemy& e = enemies[i];
    if ((e.dx > 0 && e.x >= e.targetX) || (e.dx < 0 && e.x <= e.targetX) || (e.dy > 0 && e.y >= e.targetY) ||
        (e.dy < 0 && e.y <= e.targetY)) {
      NewTarget(i);
      e.startX = e.x;
      e.startY = e.y;
      e.legMark = now;
    }
    const double s = static_cast<double>(now - e.legMark) * enemySpeed * 0.007;
    e.x = DodgeAlong(e.startX, e.dx, e.dy, s);
    e.y = DodgeAlong(e.startY, e.dy, e.dx, s);
  }
  arrow->Step(*this);
}

void TEnemyFight::SortByDepth() {
  for (int i = 0; i < kEnemies; ++i) depthOrder[i] = i;
  std::stable_sort(depthOrder.begin(), depthOrder.end(), [&](int a, int b) { return enemies[a].y < enemies[b].y; });
  depthSorted = true;
}

void TEnemyFight::Frame() {
  const uint32_t now = CurrentTimeMs;
  if (qe_ScreenPic.Loaded() && background_.Loaded()) qe_ScreenPic.DrawFrom(74, 4, background_, false);
  if (countdown < 61) number.Draw(countdown);
  if (now - walkMark > 50) {
    if (++walkFrame > 6) walkFrame = 1;
    walkMark = now;
  }
  const plat::Rect walk{(walkFrame - 1) * 108, 0, walkFrame * 108, 108};
  if (player.hit) {
    if (!depthSorted) SortByDepth();
    for (int i : depthOrder) DrawDodgeClipped(enemies[i].x + 74, enemies[i].y + 4, sheet_, walk);
  } else {
    for (TDodgeEnemy& e : enemies) {
      if (now - e.attackMark > 60 && e.attacking) {
        if (++e.attackCount > 3) {
          e.attackCount = 0;
          e.attacking = false;
        }
        e.attackFrame = static_cast<uint8_t>(e.attackCount < 3 ? e.attackCount : 2);
        e.attackMark = now;
        PlaySoundEffect("sg05", true);
      }
      if (e.attacking) {
        const int32_t f = std::max<int32_t>(e.attackFrame, 1);  // the first 60 ms after a shot: the first pose
        DrawDodgeClipped(e.x + 74, e.y + 4, sheet_, plat::Rect{(f - 1) * 144, 108, f * 144, 216});
      } else {
        DrawDodgeClipped(e.x + 74, e.y + 4, sheet_, walk);
      }
    }
  }
  if (now - countdownMark > 1000 && countdown > 0 && !player.hit) {
    --countdown;
    countdownMark = now;
  }
  if (!player.hit && countdown > 0) arrow->Frame(*this);
}

// ---- the game

TDodgeFight::TDodgeFight(bool loadPictures) : player(loadPictures), fight(player, loadPictures) {}

void TDodgeFight::Step() {
  player.Step(fight, qe_SceneHosting.MouseX - kGameAreaLeft, qe_SceneHosting.MouseY - kGameAreaTop);
  fight.Step();
}

void TDodgeFight::Frame() {
  fight.Frame();
  player.Frame(fight);
}
