#include "features/minigames/ZQW_CatchFishHandle.h"

#include <string>
#include <utility>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TVor_Number.h"
#include "foundation/qe_file.h"
#include "stage/qe_scene.h"

namespace {

// A new direction 0..3 other than the current one.
int32_t OtherDirection(int32_t current) {
  int32_t d = current;
  while (d == current) d = FeatureRandom().Below(4);
  return d;
}

}  // namespace

ZQW_CatchFishHandle::ZQW_CatchFishHandle() {
  LoadJpegPicture("pic\\CatchBG.mrg", "FishBG", 800, 600, background_);
  {
    Tqe_MrgFile mrg("pic\\CatchPic.mrg", MrgMissing::Empty);
    const std::pair<const char*, Tqe_Mem8bit*> pictures[] = {
        {"WaterFall", &waterfall_}, {"Cursor", &cursor_},        {"Cursor2", &cursor2_},        {"FishHand", &arm_},
        {"FishKF", &net_},          {"FishCol", &catchSplash_},  {"EmptyCol", &emptySplash_},   {"TableBG", &tableBg_},
        {"Table", &table_},         {"FishRed", &red_},          {"Yellow", &yellow_},          {"green", &green_},
        {"FishLeft", &icon1_},      {"FishLeft2", &icon2_},      {"snow", &snow_},              {"FishFar", &far_},
        {"FishNear", &near1_},      {"NearFish2", &near2_}};
    for (const auto& [name, picture] : pictures) LoadGameSprite(mrg, name, *picture);
  }
  ShowGameCursor(kHiddenCursor);
  for (FishWatch* w : {&waterfallW, &pointerW, &catchSplashW, &emptySplashW, &snowW}) w->Restart();
  startTime = SystemCounterMs();
}

ZQW_CatchFishHandle::~ZQW_CatchFishHandle() { ShowGameCursor(kArrowCursor); }

void ZQW_CatchFishHandle::MouseDown(int button, uint8_t, int, int) {
  if (button == 0) charging = true;
}

bool ZQW_CatchFishHandle::CastAt(std::vector<FishRecord>& fish, int32_t& live, int32_t& caught, int32_t lrRight, int32_t x,
                                 int32_t y) {
  for (FishRecord& f : fish) {
    if (!f.alive) continue;
    const bool across = f.direction == 0 || f.direction == 2;
    const bool hit = across ? InBox(x, y, f.x + 30, f.y + 20, f.x + lrRight, f.y + 40) : InBox(x, y, f.x + 40, f.y + 12, f.x + 70, f.y + 45);
    castX = x;
    castY = y;
    if (!hit) {
      lastCatch = false;
      continue;
    }
    f.alive = false;
    --live;
    ++caught;
    lastCatch = true;
    gauge = 0;
    return true;
  }
  return false;
}

void ZQW_CatchFishHandle::MouseUp(int button, uint8_t, int x, int y) {
  if (button != 0 || over) return;
  charging = false;
  const bool inWater = InBox(x, y, 234, 277, 576, 320) || InBox(x, y, 40, 320, 782, 500);
  if (gauge >= 19 && inWater) {
    armShown = netShown = true;
    armC = netC = 0;
    netX = x;
    netY = y - 20;
    bool caught = false;
    if (!kind1.empty() && !kind2.empty()) caught = CastAt(kind1, liveKind1, kind1Caught, 91, x, y);
    else lastCatch = false;
    if (!caught) caught = CastAt(kind2, liveKind2, kind2Caught, 90, x, y);
    if (caught) return;
  }
  gauge = 0;
}

void ZQW_CatchFishHandle::NewDroppingFish() {
  FishRecord f;
  f.lane = FeatureRandom().Below(4);
  f.x = f.lane * 100 + 234;
  f.y = 280;
  f.alive = true;
  f.interval = FeatureRandom().Below(100) + 5;
  f.stopwatch.Restart();
  dropping.push_back(f);
  ++liveDropping;
}

void ZQW_CatchFishHandle::StepSwimmer(FishRecord& f, int kind) {
  if (!f.alive || f.stopwatch.Elapsed() < static_cast<uint32_t>(f.interval)) return;
  f.stopwatch.Restart();
  ++f.frame;
  ++f.drop;
  if (f.frame > 10) {
    f.frame = f.drop = 0;
    f.direction = OtherDirection(f.direction);
  }
  const int32_t across = kind == 1 ? 25 : 35, along = kind == 1 ? 8 : 12;
  switch (f.direction) {
    case 0: f.x += across; break;
    case 1: f.y += along; break;
    case 2: f.x -= across; break;
    default: f.y -= along; break;
  }
  if (f.x > 699) f.x -= 20, f.direction = OtherDirection(f.direction);
  if (f.x <= 40) f.x += 20, f.direction = OtherDirection(f.direction);
  // The pond's lower edge keeps the fish above the control panel (its bar begins at 462): a fish's body lies 14
  // to 51 pixels below its top, so its top turns back past 410 rather than 449, where the lowest fish swam
  // half under the panel.
  if (f.y > kPondLowestTop) f.y -= 20, f.direction = OtherDirection(f.direction);
  if (f.y <= 320) f.y += 20, f.direction = OtherDirection(f.direction);
}

void ZQW_CatchFishHandle::Animate() {
  if (charging && gauge <= 21) ++gauge;
  if (armShown && ++armC > 5) {
    armShown = false;
    armC = 0;
  }
  if (netShown && ++netC > 6) {
    netShown = false;
    netC = 0;
    splashX = castX - 90;
    splashY = castY - 260;
    if (lastCatch) {
      catchSplashShown = true;
      catchSplashC = 0;
      catchSplashW.Restart();
    } else {
      emptySplashShown = true;
      emptySplashC = 0;
      emptySplashW.Restart();
    }
  }
  if (pointerW.Lap()) pointerC = (pointerC + 1) % 5;
  if (catchSplashShown && catchSplashW.Lap() && ++catchSplashC > 5) catchSplashShown = false, catchSplashC = 0;
  if (emptySplashShown && emptySplashW.Lap() && ++emptySplashC > 5) emptySplashShown = false, emptySplashC = 0;
  if (waterfallW.Lap()) waterfallC = (waterfallC + 1) % 4;
  if (snowW.Lap()) snowC = (snowC + 1) % 3;
  // Dropping fish become swimming fish at the foot of the waterfall.
  for (size_t i = 0; i < dropping.size(); ++i) {
    FishRecord& f = dropping[i];
    if (!f.alive || f.stopwatch.Elapsed() < static_cast<uint32_t>(f.interval)) continue;
    f.stopwatch.Restart();
    ++f.frame;
    ++f.drop;
    if (f.frame < 10) continue;
    f.alive = false;
    --liveDropping;
    FishRecord s;
    s.x = f.lane * 100 + 234;
    s.y = 320;
    s.alive = true;
    s.interval = f.interval;
    s.lane = f.lane;
    s.direction = FeatureRandom().Below(4);
    s.stopwatch.Restart();
    if (FeatureRandom().Below(5) != 0) {
      kind1.push_back(s);
      ++liveKind1;
    } else {
      kind2.push_back(s);
      ++liveKind2;
    }
  }
  for (FishRecord& f : kind1) StepSwimmer(f, 1);
  for (FishRecord& f : kind2) StepSwimmer(f, 2);
  if (!spawnStarted) {
    spawnStarted = true;
    spawnW.Restart();
  }
  if (spawnW.Lap() && !over && liveKind1 + liveDropping < kMaxDroppingAndKind1) NewDroppingFish();
}

void ZQW_CatchFishHandle::Draw() {
  DrawGamePart(0, 0, background_, plat::Rect{0, 0, 800, 600}, false);
  DrawGamePart(220, -70, waterfall_, plat::Rect{0, waterfallC * 410, 238, waterfallC * 410 + 410}, false);
  DrawGamePart(567, 10, tableBg_, plat::Rect{0, 0, tableBg_.Width(), tableBg_.Height()});
  DrawGamePart(564, 2, table_, plat::Rect{0, 0, table_.Width(), table_.Height()});
  for (int i = 0; i < gauge && i < 22; ++i) {
    const Tqe_Mem8bit& bar = i < 10 ? red_ : i < 19 ? yellow_ : green_;
    DrawGamePart(572 + 10 * i, 10, bar, plat::Rect{0, 0, bar.Width(), bar.Height()});
  }
  for (const FishRecord& f : dropping)
    if (f.alive) DrawGamePart(f.x, f.y + f.drop * 4, far_, plat::Rect{0, f.frame * 66, 44, f.frame * 66 + 66});
  for (const auto* list : {&kind1, &kind2}) {
    const Tqe_Mem8bit& sheet = list == &kind1 ? near1_ : near2_;
    for (const FishRecord& f : *list)
      if (f.alive)
        DrawGamePart(f.x, f.y, sheet, plat::Rect{f.frame * 119, f.direction * 65, f.frame * 119 + 119, f.direction * 65 + 65});
  }
  const Tqe_Mem8bit& pointer = gauge < 19 ? cursor_ : cursor2_;
  DrawGamePart(qe_SceneHosting.MouseX - 16, qe_SceneHosting.MouseY - 16, pointer, plat::Rect{0, pointerC * 32, 32, pointerC * 32 + 32});
  if (emptySplashShown)
    DrawGamePart(splashX, splashY, emptySplash_, plat::Rect{0, emptySplashC * 302, 200, emptySplashC * 302 + 302});
  if (catchSplashShown)
    DrawGamePart(splashX, splashY, catchSplash_, plat::Rect{0, catchSplashC * 302, 200, catchSplashC * 302 + 302});
  if (armShown) DrawGamePart(100, 300, arm_, plat::Rect{0, armC * 200, 620, armC * 200 + 200});
  if (netShown) DrawGamePart(netX, netY, net_, plat::Rect{0, netC * 171, 306, netC * 171 + 169});
  DrawGamePart(605, 117, icon1_, plat::Rect{0, 0, icon1_.Width(), icon1_.Height()});
  DrawGamePart(605, 173, icon2_, plat::Rect{0, 0, icon2_.Width(), icon2_.Height()});
  DrawGamePart(0, 0, snow_, plat::Rect{0, snowC * 525, 800, snowC * 525 + 525});
  DrawGameTextLarge(644, 130, 1, 0xFFE0, 200, 30, "X " + std::to_string(kind1Caught));
  DrawGameTextLarge(644, 185, 1, 0xFFE0, 200, 30, "X " + std::to_string(kind2Caught));
}

void ZQW_CatchFishHandle::Frame() {
  Animate();
  Draw();
  const uint32_t elapsed = SystemCounterMs() - startTime;
  if (elapsed >= static_cast<uint32_t>(seconds) * 1000u) {
    over = true;
    if (!endStarted) {
      endStarted = true;
      endW.Restart();
    }
    DrawGameTextLarge(591, 70, 1, 0xFFE0, 200, 30, "剩余时间:0");
    if (endW.Elapsed() >= 3000 && qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    return;
  }
  DrawGameTextLarge(591, 70, 1, 0xFFE0, 200, 30, "剩余时间:" + std::to_string(seconds - static_cast<int32_t>(elapsed / 1000)));
}
