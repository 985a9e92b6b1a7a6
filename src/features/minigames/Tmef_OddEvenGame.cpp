#include "features/minigames/Tmef_OddEvenGame.h"

#include <string>

#include "core/qe_fieldfmt.h"
#include "platform/clock.h"
#include "text/qe_chinesetype.h"

using namespace scenegames_b;

Tmef_OddEvenGame::Tmef_OddEvenGame() {
  simplified_ = IsSimplifiedMode(false);
  const std::string s = simplified_ ? "s" : "";
  {
    TGameArchive jpg("pic\\GambleB2.mrg");
    jpg.Jpeg("BG2", 800, 600, background_);
  }
  {
    TGameArchive mrg("pic\\Gamble2.mrg");
    for (size_t i = 0; i < faces_.size(); ++i) mrg.Sprite(std::to_string(i + 1), faces_[i]);
    // Frames 1..9 are "101".."109", frames 10..12 "110".."112".
    for (size_t i = 0; i < throwFrames_.size(); ++i) mrg.Sprite(std::to_string(i + 1 < 10 ? 101 + i : 100 + i + 1), throwFrames_[i]);
    mrg.Sprite("Throw1" + s, throwUp_);
    mrg.Sprite("Throw2" + s, throwDownPic_);
  }
  TGameArchive mrg("pic\\Gamble1.mrg");
  mrg.Sprite("Leavea" + s, leaveUp_);
  mrg.Sprite("Leaveb" + s, leaveDownPic_);
  FeatureRandom().Seed(CurrentTimeMs);
}

void Tmef_OddEvenGame::MouseDown(int button, uint8_t, int x, int y) {
  stepCount = 0;
  if (button != 0) return;
  if (Inside(kThrowBox, x, y)) throwDown = throwing = 1;
  if (Inside(kLeaveBox, x, y)) leaveDown = leaving = 1;
  if (Inside(kOddBox, x, y)) {
    oddChosen = 1;
    evenChosen = 0;
    pick = 0;
    picked = 1;
  }
  if (Inside(kEvenBox, x, y)) {
    evenChosen = 1;
    oddChosen = 0;
    pick = 1;
    picked = 1;
  }
}

void Tmef_OddEvenGame::Frame() {
  const uint32_t now = CurrentTimeMs;
  const std::string s = simplified_ ? "s" : "";
  Draw(0, 0, background_, false);
  Draw(200, 420, throwDown ? throwDownPic_ : throwUp_);
  Draw(480, 420, leaveDown ? leaveDownPic_ : leaveUp_);
  DrawWindowPicture((oddChosen ? "gbl002" : "gbl001") + s, 150, 80);
  DrawWindowPicture((evenChosen ? "gbl004" : "gbl003") + s, 150, 150);
  if (throwing && picked) animating = 1;
  if (animating) {
    stepWatch_.Start();
    if (stepWatch_.Expired(200)) {
      ++frame;
      ++stepCount;
      if (frame > 12) {
        frame = 0;
        throwing = 0;
        die1 = FeatureRandom().Below(6);
        die2 = FeatureRandom().Below(6);
      }
    }
  } else if (stepCount != 13) {
    LargeText(330, 90, "请选择单或双", 0xFFE0, 300);
  }
  if (frame >= 1 && frame <= 12) {
    Draw(300, 0, throwFrames_[static_cast<size_t>(frame - 1)]);
  } else if (stepCount == 13) {
    animating = 0;
    Draw(390, 230, faces_[static_cast<size_t>(die1)]);
    Draw(420, 205, faces_[static_cast<size_t>(die2)]);
    const bool won = (SumIsEven() ? 1 : 0) == pick;
    qe_SceneHosting.MiniGameResult = won ? 1 : 0;
    LargeText(330, 90, won ? "你赢了" : "你输了", 0xFFE0, 300);
    if (!ended) {
      endTime = now;
      ended = 1;
    }
  }
  if (ended && now - endTime > 3000) {
    SendEndMessagesAndLeave();
    return;
  }
  if (leaving) {
    // A game given up before any result is a loss.
    if (!ended) qe_SceneHosting.MiniGameResult = 0;
    SendEndMessagesAndLeave();
  }
}
