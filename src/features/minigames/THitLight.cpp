#include "features/minigames/THitLight.h"

#include <algorithm>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TVor_Number.h"
#include "foundation/qe_file.h"
#include "foundation/qe_sound.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"

namespace {

constexpr int32_t kHitPointXY[THitLight::kPoints][2] = {
    {307, 43},  {307, 79},  {307, 142}, {307, 178}, {271, 214}, {271, 250}, {347, 214},
    {347, 250}, {259, 316}, {244, 370}, {231, 421}, {357, 316}, {372, 370}, {385, 421},
    {163, 193}, {196, 167}, {230, 142}, {388, 142}, {422, 167}, {455, 193}};
constexpr int32_t kHitFrame = 22;

}  // namespace

THitLight::THitLight(int32_t value, int32_t variant) {
  LoadGameBackground("HitBG", background_);
  {
    Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "Hit01", lights_);
    LoadGameSprite(mrg, "Hit02", numbers_);
  }
  for (int i = 0; i < kPoints; ++i) {
    Points[i].x = kHitPointXY[i][0];
    Points[i].y = kHitPointXY[i][1];
  }
  SingleStage = static_cast<uint8_t>(std::clamp(value, 0, 255));
  if (variant == 1) {
    StageLength = 3;
    FinalLength = 7;
  } else if (value > 0) {
    StageLength = static_cast<uint16_t>(std::min(value, kPoints));
    FinalLength = static_cast<uint8_t>(StageLength);
  }
  ChooseSequence();
  const uint32_t now = CurrentTimeMs;
  for (TPoint& p : Points) p.mark = now;
  RevealMark = StageMark = WrongMark = EndMark = now;
}

int32_t THitLight::SingleStageLength() {
  if (!qe_Role) return 3;
  if (qe_Role->CheckItemCount(50659, 2, 1)) return 9;
  if (qe_Role->CheckItemCount(50658, 2, 1)) return 7;
  if (qe_Role->CheckItemCount(50657, 2, 1)) return 5;
  return 3;
}

plat::Rect THitLight::NumberRect(int32_t kind, int32_t n) {
  return plat::Rect{(n - 1) * 18, kind == 2 ? 18 : 0, n * 18, kind == 2 ? 36 : 18};
}

bool THitLight::InPointBox(const TPoint& p, int32_t x, int32_t y) {
  return x >= p.x - 3 && x < p.x + 21 && y >= p.y - 3 && y < p.y + 21;
}

void THitLight::ChooseSequence() {
  Sequence.clear();
  const size_t length = std::min<size_t>(StageLength, kPoints);
  while (Sequence.size() < length) {
    const int32_t i = FeatureRandom().Below(kPoints);
    if (std::find(Sequence.begin(), Sequence.end(), i) == Sequence.end()) Sequence.push_back(i);
  }
}

void THitLight::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0) return;
  ClickX = x;
  ClickY = y;
}

void THitLight::Text(int32_t x, int32_t y, const char* text, uint16_t back) const {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextToPic(x, y, 0, 31, back, 200, 300, text, qe_ScreenPic, true);
}

void THitLight::Frame() {
  const uint32_t now = CurrentTimeMs;
  DrawGamePart(74, 4, background_, plat::Rect{0, 0, 640, 480});
  if (Failed) {
    if (SingleStage) Text(349, 204, "闯关失败", 0xF800);
    else if (StageLength == 5) Text(349, 204, "只过第一关", 0xF800);
    else if (StageLength == 7) Text(349, 204, "只过第二关", 0xF800);
    else if (StageLength == 9) Text(349, 204, "只过第三关", 0xF800);
    else if (StageLength == 11) Text(349, 204, "只过第四关", 0xF800);
  }
  if (Revealed == 0) {
    if (StageLength == 3) Text(329, 204, "即将开穴，预备...!", 0);
    else Text(374, 214, "开始!", 0);
  }
  // The showing phase: one more point every second, all gone a second after the last.
  if (Revealed < StageLength + 1) {
    for (size_t k = 0; k < Revealed && k < Sequence.size(); ++k) {
      TPoint& p = Points[Sequence[k]];
      if (now - p.mark > 40 && p.frame < 6) {
        ++p.frame;
        p.mark = now;
      }
      if (p.frame >= 1)
        DrawGamePart(p.x + 74, p.y + 4, lights_, plat::Rect{(p.frame - 1) * kHitFrame, 0, p.frame * kHitFrame, kHitFrame});
    }
    if (now - RevealMark > 1000 && !Won) {
      ++Revealed;
      RevealMark = now;
      if (Revealed < StageLength + 1) PlaySoundEffect("sg19", false);
    }
  }
  if (Revealed == StageLength + 1 && !InputPhase) {
    InputPhase = true;
    ClickX = ClickY = 0;
  }
  if (!StageFinished) {
    for (int32_t i : Hits) {
      TPoint& p = Points[i];
      if (now - p.mark > 35) {
        if (++p.frame > 6) p.frame = 0;
        p.mark = now;
        if (Hits.size() == StageLength) {
          if (now - StageMark <= 2500 || Won) {
            if (Hits.size() == FinalLength && !Won) {
              qe_SceneHosting.MiniGameResult = SingleStage ? 1 : StageLength;
              Won = true;
              PlaySoundEffect("sg17", false);
              EndMark = now;
            } else if (Hits.size() != FinalLength) {
              Text(324, 204, "下一穴关，接招...", 0);
            }
          } else {
            StageDone = static_cast<int16_t>(Hits.size());
          }
        } else {
          StageMark = now;
        }
      }
      if (p.frame >= 1)
        DrawGamePart(p.x + 74, p.y + 4, lights_,
                     plat::Rect{(p.frame - 1) * kHitFrame, kHitFrame, p.frame * kHitFrame, 2 * kHitFrame});
    }
  } else if (Failed) {
    for (size_t k = 0; k < Sequence.size(); ++k) {
      const TPoint& p = Points[Sequence[k]];
      DrawGamePart(p.x + 74, p.y + 4, numbers_, NumberRect(k == NextIndex ? 2 : 1, static_cast<int32_t>(k) + 1));
    }
  }
  if (Won) {
    if (!SingleStage) Text(345, 204, "恭喜完全过关", 0xF800);
  } else if (Failed) {
    if (now - WrongMark > 35) {
      if (++WrongFrame > 6) WrongFrame = 0;
      WrongMark = now;
    }
    if (WrongFrame >= 1)
      DrawGamePart(WrongX + 74, WrongY + 4, lights_,
                   plat::Rect{(WrongFrame - 1) * kHitFrame, 2 * kHitFrame, WrongFrame * kHitFrame, 3 * kHitFrame});
  }
  // The next stage, a second after the cleared one.
  if (StageDone == StageLength && StageLength != FinalLength && now - StageMark > 1000) {
    InputPhase = false;
    Revealed = 0;
    NextIndex = 0;
    StageLength = static_cast<uint16_t>(StageLength + 2);
    Sequence.clear();
    Hits.clear();
    ChooseSequence();
    ClickX = ClickY = 0;
    StageFinished = false;
    RevealMark = now;
  }
}

void THitLight::Step() {
  const uint32_t now = CurrentTimeMs;
  if (Failed || Won) {
    if (now - EndMark > 4000 && qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    return;
  }
  if (!InputPhase || StageFinished) return;
  for (int32_t i : Hits)
    if (InPointBox(Points[i], ClickX, ClickY)) ClickX = ClickY = 0;
  if (ClickX != 0 && ClickY != 0 && !Sequence.empty() && Hits.size() < StageLength) CheckClick();
  if (StageDone == StageLength) {
    StageMark = now;
    StageFinished = true;
  }
}

void THitLight::CheckClick() {
  const uint32_t now = CurrentTimeMs;
  if (NextIndex < Sequence.size()) {
    TPoint& due = Points[Sequence[NextIndex]];
    if (InPointBox(due, ClickX, ClickY)) {
      Hits.push_back(Sequence[NextIndex]);
      ++NextIndex;
      due.mark = now;
      due.frame = 0;
      ClickX = ClickY = 0;
      StopSoundEffect("sg18");
      PlaySoundEffect("sg18", true);
      if (Hits.size() == StageLength) PlaySoundEffect("sg16", false);
      return;
    }
  }
  for (const TPoint& p : Points) {
    if (!InPointBox(p, ClickX, ClickY)) continue;
    PlaySoundEffect("sg01", false);
    Failed = true;
    qe_SceneHosting.MiniGameResult = SingleStage ? 0 : StageLength - 2;
    StageFinished = true;
    WrongX = static_cast<uint16_t>(p.x);
    WrongY = static_cast<uint16_t>(p.y);
    WrongMark = EndMark = now;
  }
}
