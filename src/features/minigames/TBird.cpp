#include "features/minigames/TBird.h"

#include <string>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TEnemyFight.h"
#include "features/minigames/qe_actiongames.h"
#include "features/minigames/qe_gamepics.h"
#include "foundation/qe_file.h"
#include "foundation/qe_sound.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"

namespace {

struct TBasket {
  int32_t drawX, drawY, left, top;
};
constexpr TBasket kBaskets[5] = {{0, 0, 0, 0}, {109, 39, 35, 35}, {574, 39, 490, 35}, {109, 349, 35, 345}, {574, 349, 490, 345}};

}  // namespace

int32_t TBird::FlockOfRole() {
  if (!qe_Role) return 18;
  for (const auto& s : qe_Role->skills) {
    if (s.skillId != 2503) continue;
    const int32_t l = s.level;
    if (l >= 1 && l <= 20) return 9;
    if (l >= 21 && l <= 45) return 18;
    if (l >= 46 && l <= 70) return 27;
    if (l >= 71 && l <= 300) return 36;
    return 18;
  }
  return 18;
}

TBird::TBird(int32_t count, int32_t level, int32_t mode, bool loadPictures) : mode_(mode) {
  if (loadPictures) {
    LoadGameBackground("GrabBird", background_);
    Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "Bird01", birds_);
    LoadGameSprite(mrg, "Bird02", baskets_);
  }
  number_.x = 364;
  number_.y = 24;
  static constexpr int32_t kSpeed[6] = {8, 8, 9, 10, 11, 10};
  static constexpr uint16_t kSound[6] = {7, 7, 6, 5, 4, 4};
  const int32_t l = level >= 1 && level <= 5 ? level : 1;
  Speed = kSpeed[l];
  SoundInterval = kSound[l];
  Birds.resize(static_cast<size_t>(std::max(count, 0)));
  const int32_t n = static_cast<int32_t>(Birds.size());
  Active = n / 3;
  const uint32_t now = CurrentTimeMs;
  for (int32_t i = 0; i < n; ++i) Place(Birds[static_cast<size_t>(i)], i);
  OpenBasket = static_cast<uint16_t>(FeatureRandom().Below(4) + 1);
  Remaining = n;
  qe_SceneHosting.MiniGameResult = n;
  WingMark = CountdownMark = BlinkMark = EndMark = now;
}

TBird::~TBird() = default;

void TBird::NewLeg(TBirdRec& b) {
  b.targetX = FeatureRandom().Below(1000) - 200;
  b.targetY = FeatureRandom().Below(700) - 150;
  b.dx = b.targetX - b.x;
  b.dy = b.targetY - b.y;
  b.startX = b.x;
  b.startY = b.y;
  b.legMark = CurrentTimeMs;
  b.direction = b.dx > 0 ? 1 : b.dx < 0 ? 2 : 3;
}

void TBird::Place(TBirdRec& b, int i) {
  const int32_t third = static_cast<int32_t>(Birds.size()) / 3;
  if (i <= third) {
    b.x = FeatureRandom().Below(640);
    b.y = FeatureRandom().Below(50) - 150;
  } else if (i <= 2 * third) {
    do b.x = FeatureRandom().Below(800);
    while (b.x <= 640);
    b.y = FeatureRandom().Below(480);
  } else {
    b.x = FeatureRandom().Below(100) - 200;
    b.y = FeatureRandom().Below(480);
  }
  NewLeg(b);
}

void TBird::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0) return;
  PressX = x;
  PressY = y;
  ShowGameCursor(17);
}

void TBird::MouseUp(int button, uint8_t, int x, int y) {
  if (button != 0) return;
  ReleaseX = x;
  ReleaseY = y;
  ShowGameCursor(16);
}

void TBird::Text(int32_t x, int32_t y, const std::string& text, uint16_t back, uint16_t fore) const {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextLargeToPic(x, y, 0, fore, back, 300, 20, text, qe_ScreenPic, true);
}

void TBird::DrawBaskets() {
  const uint32_t now = CurrentTimeMs;
  if (now - BlinkMark > 350) {
    Blink = Blink == 1 ? 2 : 1;
    BlinkMark = now;
  }
  for (int b = 1; b <= 4; ++b) {
    const bool open = b == OpenBasket && Blink == 2;
    DrawGamePart(kBaskets[b].drawX, kBaskets[b].drawY, baskets_,
                 plat::Rect{open ? 110 : 0, (b - 1) * 116, open ? 220 : 110, b * 116});
  }
}

void TBird::Frame() {
  const uint32_t now = CurrentTimeMs;
  const int32_t n = static_cast<int32_t>(Birds.size());
  if (qe_ScreenPic.Loaded() && background_.Loaded()) qe_ScreenPic.DrawFrom(74, 4, background_, false);
  if (Countdown <= 60) number_.Draw(Countdown);
  DrawBaskets();
  if (Countdown > 60) {
    Text(299, 204, "目标 " + std::to_string(n) + " 只，预备...", 0, 2047);
    if (now - CountdownMark > 1000) {
      --Countdown;
      CountdownMark = now;
    }
    return;
  }
  if (Countdown < 0 && Remaining > 0) Text(365, 378, "Loser!", 0, 0xFFE0);
  Text(350, 418, "剩 " + std::to_string(Remaining) + " 只", 0, 0xFFE0);
  if (Countdown > 0 && Remaining == 0) Text(358, 378, "Winner!", 0xF800, 0xFFE0);
  if (Countdown <= 0 && Remaining > 0 && EndPending) {
    EndPending = false;
    PlaySoundEffect("sg01", false);
    qe_SceneHosting.MiniGameResult = 0;
    EndMark = now;
  } else if (Countdown >= 0 && Remaining == 0 && EndPending) {
    EndPending = false;
    PlaySoundEffect("sg17", false);
    EndMark = now;
  }
  if (Remaining == 0 || Countdown < 0) return;
  if (now - WingMark > 50) {
    if (++WingFrame > 8) WingFrame = 1;
    WingMark = now;
  }
  static constexpr int32_t kRowTop[4] = {0, 116, 58, 0};
  for (int32_t i = 0; i < Active && i < n; ++i) {
    const TBirdRec& b = Birds[static_cast<size_t>(i)];
    if (b.caught || b.held) continue;
    const int32_t top = kRowTop[b.direction <= 3 ? b.direction : 3];
    plat::Rect dst;
    int32_t x = b.x + 74, y = b.y + 4;
    ClipToGameArea(x, y, plat::Rect{(WingFrame - 1) * 60, top, WingFrame * 60, top + 58}, dst);
    if (!dst.Empty()) DrawGamePart(x, y, birds_, dst);
  }
  if (now - CountdownMark > 1000) {
    --Countdown;
    CountdownMark = now;
    if ((Countdown > 2 && SoundInterval && Countdown % SoundInterval == 0) || Countdown == 60) PlaySoundEffect("sg12", false);
  }
  DrawGameAreaEdges(background_);
}

bool TBird::TryGrab(const TBirdRec& b) {
  int32_t l, t, r, btm;
  switch ((WingFrame - 1) / 2) {
    case 0: l = 14, t = 2, r = 43, btm = 54; break;
    case 1: l = 14, t = 17, r = 44, btm = 62; break;
    case 2: l = 14, t = 23, r = 42, btm = 61; break;
    default: l = 15, t = 19, r = 43, btm = 50; break;
  }
  if (!InBox(PressX, PressY, b.x + l, b.y + t, b.x + r, b.y + btm)) return false;
  Holding = true;
  ShowGameCursor(18);
  PlaySoundEffect("sg07", false);
  return true;
}

bool TBird::TryDeliver() {
  const TBasket& k = kBaskets[OpenBasket];
  if (!InBox(ReleaseX, ReleaseY, k.left, k.top, k.left + 110, k.top + 116)) return false;
  --Remaining;
  uint16_t next;
  do next = static_cast<uint16_t>(FeatureRandom().Below(5));
  while (next < 1 || next > 4 || next == OpenBasket);
  OpenBasket = next;
  PlaySoundEffect("sg02", false);
  return true;
}

void TBird::Step() { Steer(qe_SceneHosting.MouseX - kGameAreaLeft, qe_SceneHosting.MouseY - kGameAreaTop); }

void TBird::Steer(int32_t gx, int32_t gy) {
  const uint32_t now = CurrentTimeMs;
  const int32_t n = static_cast<int32_t>(Birds.size());
  if (Remaining == 0 || Countdown <= 0) {
    // "Loser!" shows a second after the time has run out: it stands 3 s as well before the game ends.
    const uint32_t hold = Remaining > 0 ? kLostHoldMs : kWonHoldMs;
    if (!EndPending && now - EndMark > hold) {
      if (mode_ == 64 && qe_SceneHosting.EventPhase() == 3) QueueEventGameReport(qe_SceneHosting.MiniGameResult == 15);
      if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    }
    return;
  }
  if (Countdown > 60) return;
  const int32_t third = n / 3;
  if (n - Remaining + 1 == Active) {
    if (Active < 2 * third) Active *= 2;
    else Active = n;
  }
  for (int32_t i = 0; i < Active && i < n; ++i) {
    TBirdRec& b = Birds[static_cast<size_t>(i)];
    if ((PressX != 0 || PressY != 0) && !b.caught && !b.held && !Holding) b.held = TryGrab(b);
    if ((ReleaseX != 0 || ReleaseY != 0) && !b.caught && b.held) {
      if (TryDeliver()) b.caught = true;
      else b.held = false;
    }
    if (b.caught) continue;
    if (b.held) {
      b.x = b.startX = gx - 23;
      b.y = b.startY = gy - 23;
      b.legMark = now;
      continue;
    }
    const auto d = static_cast<int32_t>(static_cast<double>(now - b.legMark) * Speed * 0.02);
    b.x = b.startX + (b.dx > 0 ? d : b.dx < 0 ? -d : 0);
    b.y = b.startY + (b.dy > 0 ? d : b.dy < 0 ? -d : 0);
    if ((b.dx > 0 && b.x >= b.targetX) || (b.dx < 0 && b.x <= b.targetX) || (b.dy > 0 && b.y >= b.targetY) ||
        (b.dy < 0 && b.y <= b.targetY)) {
      if (b.x < -60 || b.x > 640 || b.y < -60 || b.y > 530) {
        b.x = FeatureRandom().Below(640);
        b.y = FeatureRandom().Below(50) - 150;
      }
      NewLeg(b);
    }
  }
  PressX = PressY = ReleaseX = ReleaseY = 0;
  Holding = false;
}
