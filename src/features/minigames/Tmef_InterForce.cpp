#include "features/minigames/Tmef_InterForce.h"

#include <algorithm>
#include <string>

#include "core/qe_fieldfmt.h"
#include "platform/clock.h"

using namespace scenegames_b;

const std::array<Tmef_InterForce::TSpot, 6> Tmef_InterForce::ForceFighterSpots = {
    {{250, 255}, {320, 255}, {390, 255}, {460, 255}, {530, 255}, {600, 255}}};

Tmef_InterForce::Tmef_InterForce() {
  {
    TGameArchive jpg("pic\\VorGB3.mrg");
    jpg.Jpeg("IFBG", 800, 600, background_);
  }
  TGameArchive mrg("pic\\VorGame4.mrg");
  for (size_t i = 0; i < fighters.size(); ++i) {
    ForceFighter& f = fighters[i];
    mrg.Sprite("IFMana" + std::to_string(i + 1), f.standing);
    mrg.Sprite("IFManb" + std::to_string(i + 1), f.fallen);
    mrg.Sprite("IFLife", f.circle);
    f.x = ForceFighterSpots[i].x;
    f.y = ForceFighterSpots[i].y;
    f.box = plat::Rect{f.x + 22, f.y, f.x + 86, f.y + 150};
  }
  mrg.Sprite("IFMan", player_);
  mrg.Sprite("IFRound", ring_);
  startTime = CurrentTimeMs;
}

void Tmef_InterForce::MouseDown(int, uint8_t, int x, int y) {
  if (!started) {
    lastDrain = CurrentTimeMs;
    started = 1;
  }
  if (ended) return;
  for (ForceFighter& f : fighters)
    if (Inside(f.box, x, y) && f.drain > 0) --f.drain;
}

// A late frame catches up: more than two 60-ms periods drain that many random fighters, plus one.
void Tmef_InterForce::Drain() {
  const uint32_t now = CurrentTimeMs;
  const int a = FeatureRandom().Below(6);
  if (now - lastDrain <= 60) return;
  const uint32_t q = (now - lastDrain) / 60;
  if (q <= 2) {
    fighters[static_cast<size_t>(a)].drain = static_cast<uint8_t>(std::min(fighters[static_cast<size_t>(a)].drain + 1, 255));
  } else {
    for (uint32_t i = 0; i < q + 1 && i < 64; ++i) {
      ForceFighter& f = fighters[static_cast<size_t>(FeatureRandom().Below(6))];
      f.drain = static_cast<uint8_t>(std::min(f.drain + 1, 255));
    }
  }
  lastDrain = now;
}

void Tmef_InterForce::Frame() {
  const uint32_t now = CurrentTimeMs;
  Draw(80, 0, background_, false);
  if (!started) {
    Text(240, 200,
         "在每个人头上都会有一个内力圆圈，内力圆圈会随着时间渐渐减少，用滑鼠左键点击可以补充内力，在时间内没被打倒者算赢。",
         0xFFE0, 330);
    Text(280, 330, "请点选滑鼠开始游戏……", 0xF81F, 200);
    startTime = now;
    return;
  }
  Draw(90, 255, player_);
  if (failed) {
    for (ForceFighter& f : fighters) {
      Draw(f.x + fallX, f.y + fallY, f.fallen);
      fallX += 1;
      fallY -= 8;
    }
    LargeText(325, 250, "闯关失败", 0xFFE0, 300);
    if (now - failTime > 6000) {
      SendEndMessagesAndLeave();
      return;
    }
  }
  // The seconds stop where the loss came: they do not run on under "闯关失败".
  const uint32_t clock = failed ? failTime : now;
  if (!ended) LargeText(380, 10, std::to_string(60 - std::min<uint32_t>((clock - startTime) / 1000, 60)), 0xFFE0, 300);
  if (failed) return;
  DrawPart(192, 259, ring_, (now & 1) ? plat::Rect{63, 0, 128, 63} : plat::Rect{0, 0, 63, 63});
  for (ForceFighter& f : fighters) {
    const int32_t shift = (now & 1) ? 0 : 3;
    Draw(f.x + shift, f.y, f.standing);
    f.box = plat::Rect{f.x + 22 + shift, f.y, f.x + 86, f.y + 150};
    DrawPart(f.x + 42 + shift, f.y - 45, f.circle, plat::Rect{35 * f.drain, 0, 35 * f.drain + 35, 35});
    if (f.drain > 15) {
      failTime = now;
      failed = 1;
      qe_SceneHosting.MiniGameResult = 0;
      return;
    }
  }
  if (!ended) Drain();
  if (now - startTime > 60000) {
    ended = 1;
    qe_SceneHosting.MiniGameResult = 1;
    LargeText(325, 250, "闯关成功", 0xFFE0, 300);
    successWatch_.Start();
    if (successWatch_.Expired(6000)) SendEndMessagesAndLeave();
  }
}
