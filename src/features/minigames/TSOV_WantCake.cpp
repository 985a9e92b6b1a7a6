#include "features/minigames/TSOV_WantCake.h"

#include "core/qe_fieldfmt.h"
#include "features/minigames/TVor_Number.h"
#include "features/minigames/qe_gamepics.h"
#include "foundation/qe_file.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"

void TSOV_WantCake::TWatch::Start() {
  if (running) return;
  mark = SystemCounterMs();
  running = true;
}

bool TSOV_WantCake::TWatch::Ran(uint32_t ms) const { return running && SystemCounterMs() - mark >= ms; }

plat::Rect TSOV_WantCake::Box(int k) {
  const int c = (k - 1) / 4, r = (k - 1) % 4;
  return plat::Rect{c * 100 + 135, r * 100 + 85, c * 100 + 200, r * 100 + 130};
}

TSOV_WantCake::TSOV_WantCake(bool loadPictures) {
  if (loadPictures) {
    LoadJpegPicture("pic\\VorGB3.mrg", "cakebg", 640, 480, background_);
    Tqe_MrgFile mrg("pic\\VorGame4.mrg", MrgMissing::Empty);
    for (int i = 1; i <= 6; ++i) LoadGameSprite(mrg, "cake" + std::to_string(i), cakes_[i]);
    LoadGameSprite(mrg, "cakeopen", open_);
    LoadGameSprite(mrg, "miss", miss_);
    LoadGameSprite(mrg, "start", start_);
    LoadGameSprite(mrg, "token", token_);  // the traditional edition's token
  }
  background_.SetKeyColour(0);
  background_.SetUseKey(true);
  StartTime = SystemCounterMs();
  TokenWatch.Start();  // counts from the creation
}

void TSOV_WantCake::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0 || !InputEnabled || State == 2) return;
  for (int k = 1; k <= 24; ++k) {
    const plat::Rect b = Box(k);
    if (!InBox(x, y, b.left, b.top, b.right, b.bottom)) continue;
    FeedbackOn = FeedbackPicture = true;
    if (TriesLeft > 0 && --TriesLeft == 0) {
      qe_SceneHosting.MiniGameResult = 0;
      State = 2;
    }
    const bool found = k == FeatureRandom().Below(5) + 1 || k == 2 * FeatureRandom().Below(5) + 2 ||
                       k == 3 * FeatureRandom().Below(5) + 3 || k == 4 * FeatureRandom().Below(5) + 4;
    if (found) {
      Found = true;
      qe_SceneHosting.MiniGameResult = 1;
      State = 2;
    }
    return;
  }
}

void TSOV_WantCake::Picture(const Tqe_Mem8bit& pic, int32_t x, int32_t y) const {
  DrawGamePart(x, y, pic, plat::Rect{0, 0, pic.Width(), pic.Height()});
}

void TSOV_WantCake::Text(int32_t x, int32_t y, const std::string& text, uint16_t fore, int32_t wrap) const {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextLargeToPic(x, y, 1, fore, 0, wrap, 30, text, qe_ScreenPic, true);
}

void TSOV_WantCake::DrawCakes() {
  if (qe_ScreenPic.Loaded() && background_.Loaded()) qe_ScreenPic.DrawFrom(100, 0, background_, true);
  if (++CakeKinds > 6) CakeKinds = 1;
  for (int c = 0; c < 6; ++c)
    for (int r = 0; r < 4; ++r) {
      int n = FeatureRandom().Below(CakeKinds);
      if (n == 0) n = 1;
      Picture(cakes_[n], c * 100 + 10, r * 100 - 50);
    }
}

void TSOV_WantCake::DrawIntro() {
  Intro.Start();
  Picture(open_, 300, 160);
  Text(361, 20, "找烧饼:", 0xF800);
  Text(271, 50, "玩家需于 20 秒内找到", 31, 260);
  if (TokenWatch.Ran(3000)) TokenShown = false;
  if (TokenShown) Picture(token_, 380, 100);
  else Picture(start_, 280, 220);
  const int32_t elapsed = static_cast<int32_t>((SystemCounterMs() - StartTime) / 1000);
  Text(591, 25, "倒数开始:" + std::to_string(kTimeLimitSeconds - elapsed - kPlaySeconds), 0xFFE0);
  if (Intro.Ran(5000)) {
    IntroOn = false;
    InputEnabled = true;
  }
}

void TSOV_WantCake::DrawMiss() {
  Feedback.Start();
  if (FeedbackPicture) {
    Picture(open_, 300, 160);
    Picture(miss_, 300, 200);
  }
  if (Feedback.Ran(400)) {
    FeedbackOn = FeedbackPicture = false;
    Feedback.Stop();
  }
}

void TSOV_WantCake::DrawFound() {
  Picture(open_, 300, 160);
  Picture(token_, 380, 100);
  Text(351, 55, "找到了玄铁令", 0xFFE0);
}

void TSOV_WantCake::Frame() {
  if (State == 2) {
    EndingText = true;
    EndHold.Start();
    if (EndHold.Ran(3000)) {
      if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
      return;
    }
  }
  DrawCakes();
  if (EndingText) Text(351, 25, "游戏即将结束", 2016);
  if (IntroOn) {
    DrawIntro();
  } else {
    const uint32_t elapsed = SystemCounterMs() - StartTime;
    if (elapsed >= kTimeLimitMs) {
      State = 2;
      Text(351, 25, "游戏即将结束", 2016);
      EndHold.Start();
      if (EndHold.Ran(3000)) {
        if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
        return;
      }
    } else if (State == 0) {
      Text(591, 25, "剩余时间:" + std::to_string(kTimeLimitSeconds - static_cast<int32_t>(elapsed / 1000)), 0xFFE0);
      Text(351, 25, "剩余次数:" + std::to_string(TriesLeft), 2016);
    }
  }
  if (FeedbackOn) DrawMiss();
  if (Found) DrawFound();
}
