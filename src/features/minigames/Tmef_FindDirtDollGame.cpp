#include "features/minigames/Tmef_FindDirtDollGame.h"

#include <algorithm>
#include <string>

#include "core/qe_fieldfmt.h"
#include "foundation/qe_itempic.h"
#include "foundation/qe_pixel.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

using namespace scenegames_b;

namespace {

constexpr uint32_t kDollBreakMs = 10000;

// The missed dolls show as near-black silhouettes (a scale of 1 of the bright draw).
void DrawScaledFrom(int32_t x, int32_t y, const Tqe_MemSur& picture) {
  if (qe_ScreenPic.Loaded() && picture.Loaded()) qe_ScreenPic.DrawBrightFrom(x, y, picture, 1, true);
}

}  // namespace

Tmef_FindDirtDollGame::Tmef_FindDirtDollGame() {
  for (uint8_t& n : landscapeNumbers) n = static_cast<uint8_t>(FeatureRandom().Below(18));
  landscapes_ = std::make_unique<TGameArchive>("pic\\VorGB3.mrg");
  LoadLandscape(1);
  {
    TGameArchive mrg("pic\\VorGame4.mrg");
    for (size_t i = 0; i < dollSprites_.size(); ++i) {
      mrg.Sprite("DDoll" + std::to_string(i + 1), dollSprites_[i]);
      dollPictures[i].picture = &dollSprites_[i];
    }
  }
  levelFlags[0] = 1;
  inBreak = 1;
  levelStart = breakStart = CurrentTimeMs;
  PlaceDolls(3);
}

void Tmef_FindDirtDollGame::LoadLandscape(int32_t level) {
  landscapes_->Jpeg("DDBG" + std::to_string(landscapeNumbers[static_cast<size_t>(level - 1)] + 1), 640, 480, landscape_);
}

int32_t Tmef_FindDirtDollGame::CurrentLevel() const {
  for (int32_t l = 6; l >= 1; --l)
    if (levelFlags[static_cast<size_t>(l - 1)]) return l;
  return 1;
}

uint32_t Tmef_FindDirtDollGame::LevelLimit(int32_t level) {
  static constexpr uint32_t kLimits[6] = {40000, 40000, 40000, 50000, 60000, 70000};
  return kLimits[std::clamp(level, 1, 6) - 1];
}

void Tmef_FindDirtDollGame::PlaceDolls(int32_t count) {
  for (int32_t i = 0; i < count && i < 18; ++i) {
    const auto k = static_cast<uint8_t>(FeatureRandom().Below(3));
    const int32_t x = 92 + FeatureRandom().Below(580);
    const int32_t y = 25 + FeatureRandom().Below(430);
    kinds[static_cast<size_t>(i)] = k;
    dolls[static_cast<size_t>(i)].box = plat::Rect{x, y, x + 6, y + 10};
    dolls[static_cast<size_t>(i)].found = 0;
    lastX = static_cast<uint16_t>(x);
    lastY = static_cast<uint16_t>(y);
  }
}

void Tmef_FindDirtDollGame::MouseDown(int, uint8_t, int x, int y) {
  const int32_t level = CurrentLevel();
  if (active) {
    for (int32_t i = 0; i < 3 * level; ++i) {
      ClayDoll& d = dolls[static_cast<size_t>(i)];
      if (!Inside(d.box, x, y)) continue;
      d.box = plat::Rect{};
      d.found = 1;
      ++caughtInLevel;
      break;
    }
  }
  NextLevel(level);
}

void Tmef_FindDirtDollGame::NextLevel(int32_t level) {
  if (level >= 1 && level <= 5 && caughtInLevel == 3 * level) {
    active = 0;
    LoadLandscape(level + 1);
    caughtInLevel = 0;
    kinds.fill(0);
    for (ClayDoll& d : dolls) d.found = 0;
    levelFlags[static_cast<size_t>(level)] = 1;
    inBreak = 1;
    levelStart = breakStart = CurrentTimeMs;
    PlaceDolls(3 * (level + 1));
  } else if (level == 6 && caughtInLevel == 18 && !solved) {
    // The first clear marks the end; later clicks do not put it off.
    solved = 1;
    breakStart = CurrentTimeMs;
    endPending = 1;
  }
}

void Tmef_FindDirtDollGame::DrawLevel(int32_t count) {
  Draw(80, 0, landscape_, false);
  for (int32_t i = 0; i < count && i < 18; ++i) {
    const ClayDoll& d = dolls[static_cast<size_t>(i)];
    if (!d.found) Draw(d.box.left, d.box.top, *dollPictures[kinds[static_cast<size_t>(i)] % 3].picture);
  }
}

void Tmef_FindDirtDollGame::LightSpot(int32_t size, int32_t x, int32_t y) {
  if (size < 1 || size > 4 || !qe_SceneCtrl || !qe_Mans || !qe_Mans->MyRole) return;
  if (qe_SceneCtrl->MapId != qe_Mans->MyRole->NowMap) return;
  const Tqe_PlainPic& mask = qe_LightMasks[static_cast<size_t>(size - 1)][0];
  GlowIntoLightMap(mask, x, y);
}

void Tmef_FindDirtDollGame::Frame() {
  const uint32_t now = CurrentTimeMs;
  if (solved) {
    qe_SceneHosting.MiniGameResult = 1;
    LargeText(250, 250, "终 于 过 关 了!", 0xFFE0, 300);
    if (endPending && now - breakStart > 5000) SendEndMessagesAndLeave();
    return;
  }
  const int32_t level = CurrentLevel();
  const int32_t count = 3 * level;
  DrawLevel(count);
  if (inBreak) {
    if (level == 1) {
      LargeText(240, 180, "游 戏 即 将 开 始 了!", 0xFFE0, 300);
    } else {
      LargeText(240, 150, "眼睛累了吗? 休息一下吧!", 0xFFE0, 300);
      LargeText(240, 180, "下 一 关 即 将 开 始 了", 0xFFE0, 300);
    }
    if (now - breakStart < kDollBreakMs)
      LargeText(360, 250, std::to_string(9 - (now - breakStart) / 1000), 0xFFE0, 300);
  }
  if (now - breakStart > kDollBreakMs) {
    inBreak = 0;
    active = 1;
  }
  const uint32_t limit = LevelLimit(level);
  if (now - levelStart > kDollBreakMs && now - breakStart < limit) {
    // The seconds left of the level, never below 0.
    const uint32_t elapsed = now - breakStart;
    LargeText(380, 2, std::to_string(elapsed < limit ? (limit - elapsed) / 1000 : 0), 0xFFE0, 300);
    Text(550, 2, "还剩" + std::to_string(count - caughtInLevel) + "只小泥偶", 0xFFE0, 300);
  }
  if (now - levelStart > limit) {
    active = 0;
    qe_SceneHosting.MiniGameResult = 0;
    LargeText(250, 250, "找 泥 偶 失 败", 0xFFE0, 300);
    const bool shown = ((now - levelStart) / 1000) % 2 == 0;
    for (int32_t i = 0; i < count; ++i) {
      const ClayDoll& d = dolls[static_cast<size_t>(i)];
      if (d.found) continue;
      LightSpot(1, d.box.left, d.box.top);
      if (shown) DrawScaledFrom(d.box.left, d.box.top, *dollPictures[kinds[static_cast<size_t>(i)] % 3].picture);
    }
    if (now - levelStart > limit + 5000) SendEndMessagesAndLeave();
  }
}
