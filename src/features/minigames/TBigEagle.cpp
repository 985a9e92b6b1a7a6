#include "features/minigames/TBigEagle.h"

#include <string>

#include "features/minigames/TVor_Number.h"
#include "foundation/qe_file.h"
#include "foundation/qe_sound.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"

namespace {

struct EagleFlight {
  uint16_t speed;
  int16_t left, right;
};
constexpr std::array<EagleFlight, 10> kEagleFlights{{{0, -10, 480},
                                                     {0, -10, 480},
                                                     {5, -10, 480},
                                                     {10, -10, 480},
                                                     {15, -10, 480},
                                                     {20, -10, 480},
                                                     {25, -10, 480},
                                                     {15, 350, 480},
                                                     {25, 150, 400},
                                                     {15, -10, 250}}};

}  // namespace

uint8_t TBigEagle::TypeAt(int p) {
  if (p < 1 || p > 21) return 1;
  return static_cast<uint8_t>(kTypeDigits[p - 1] - '0');
}

TBigEagle::TBigEagle() {
  {
    Tqe_MrgFile mrg("pic\\VorGB2.mrg", MrgMissing::Empty);
    const char* names[3] = {"m1", "m2", "m3"};
    for (int i = 0; i < 3; ++i) LoadJpegPicture(mrg, names[i], 640, 480, backgrounds_[static_cast<size_t>(i)]);
  }
  {
    Tqe_MrgFile mrg("pic\\VorGame2.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "Eagle", eagleSheet_);
    LoadGameSprite(mrg, "EagleMan", manSheet_);
  }
  border_.Load();
  const uint32_t now = CurrentTimeMs;
  const int32_t heights[3] = {340, 170, 0};
  for (int i = 0; i < 3; ++i) {
    EagleRecord& e = eagles[static_cast<size_t>(i)];
    e.x = 250;
    e.y = heights[i];
    e.flyingRight = true;
    e.flyingLeft = false;
    e.drawnAt = e.steppedAt = now;
    SetType(e, TypeAt(1 + i));
  }
  eagles[0].ridden = true;
  wingStamp = fallStamp = changeStamp = secondStamp = endStamp = jumpStart = now;
}

void TBigEagle::SetType(EagleRecord& e, uint8_t type) {
  e.type = type;
  const EagleFlight& f = kEagleFlights[type <= 9 ? type : 1];
  e.speed = f.speed;
  e.leftBound = f.left;
  e.rightBound = f.right;
}

void TBigEagle::MouseDown(int button, uint8_t, int, int) {
  if (button != 0) return;
  if (jumping || falling || manState == 0 || manState == 4 || stageChange) return;
  jumpRequest = true;
  jumpStart = CurrentTimeMs;
  jumping = true;
  jumpRequest = false;
}

void TBigEagle::Step() {
  const uint32_t now = CurrentTimeMs;
  if ((won || lost || secondsLeft < 1) && now - endStamp > 3000) {
    qe_SceneHosting.MiniGameResult = StagesDone();
    if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    return;
  }
  if (stage == 19) return;
  for (int i = 0; i < 3; ++i) {
    EagleRecord& e = eagles[static_cast<size_t>(i)];
    SetType(e, e.type);
    if (now - e.steppedAt > 30) {
      const double d = static_cast<double>(now - e.drawnAt) * e.speed * 0.007;
      if (e.ridden && (jumping || falling)) {
        const double t = static_cast<double>(now - jumpStart);
        const int32_t rise = static_cast<int32_t>(t * 5.4 * 0.007 - t * t * 0.006 * 0.005);
        manY -= rise;
        if (rise < 0 && !falling) {
          falling = true;
          jumping = false;
        }
      }
      if (e.flyingRight && e.rightBound < e.x) {
        e.flyingRight = false;
        e.flyingLeft = true;
      } else if (e.flyingLeft && e.leftBound > e.x) {
        e.flyingLeft = false;
        e.flyingRight = true;
      }
      if (e.flyingLeft) e.x -= static_cast<int32_t>(d);
      else if (e.flyingRight) e.x += static_cast<int32_t>(d);
      if (e.ridden && !jumping && !falling) manX = e.x + 45;
      if (e.ridden) {
        manFacesLeft = e.flyingLeft;
        manFacesRight = e.flyingRight;
      }
      e.steppedAt = now;
    }
    // Landing on the eagle above.
    if ((jumping || falling) && !e.ridden && (i == 1 || i == 2) &&
        InBox(manX + 30, manY + 42, e.x + 60, e.y + 60, e.x + 95, e.y + 80)) {
      eagles[static_cast<size_t>(i - 1)].ridden = false;
      e.ridden = true;
      manY = e.y + 10;
      manX = e.x + 45;
      jumping = falling = false;
      PlaySoundEffect("sg17", true);
      if (i == 2) {
        stage = static_cast<uint8_t>(stage + 2);
        for (int j = 0; j < 3; ++j) SetType(eagles[static_cast<size_t>(j)], TypeAt(stage + j));
        stageChange = true;
        changeStamp = now;
      }
    }
    // Falling out of the valley: back on this eagle, one life less.
    if (e.ridden && falling) {
      if (manY > 240) PlaySoundEffect("sg09", true);
      if (manY + 20 > 480) {
        manY = e.y + 10;
        falling = jumping = false;
        manState = 0;
        if (lives == 1) {
          lost = true;
          endStamp = now;
        }
        if (lives > 0) --lives;
        jumpStart = now;
      }
    }
  }
  if (manState == 0 && now - jumpStart > 1000) manState = 4;
  if (manState == 4 && now - jumpStart > 1500) manState = 1;
  if (now - secondStamp > 1000 && !lost) {
    if (--secondsLeft <= 0) {
      lost = true;
      endStamp = now;
    }
    secondStamp = now;
  }
}

void TBigEagle::StageChangeStep(uint32_t now) {
  if (now - changeStamp <= 30) return;
  changeStamp = now;
  EagleRecord &low = eagles[0], &mid = eagles[1], &high = eagles[2];
  const bool arrived = high.y >= 340;
  if (!arrived) high.y += static_cast<int32_t>((now - high.drawnAt) * 18 * 0.007);
  const int32_t fall = static_cast<int32_t>((now - low.drawnAt) * 26 * 0.007);
  if (!arrived || low.y <= 170) {
    low.y += fall;
    if (!arrived && low.y >= 480) low.y = -160;
  }
  const int32_t midFall = static_cast<int32_t>((now - mid.drawnAt) * 26 * 0.007);
  if (!arrived || mid.y <= 0) {
    mid.y += midFall;
    if (!arrived && mid.y >= 480) mid.y = -160;
  }
  manY = high.y + 10;
  if (!(high.y >= 340 && low.y > 170 && mid.y > 0)) return;
  // The highest becomes the lowest, the lowest the middle, the middle the highest; type, bounds and the
  // ridden flag stay with the index.
  const EagleRecord oldLow = low, oldMid = mid, oldHigh = high;
  auto moveInto = [](EagleRecord& to, const EagleRecord& from) {
    to.x = from.x;
    to.y = from.y;
    to.flyingLeft = from.flyingLeft;
    to.flyingRight = from.flyingRight;
    to.speed = from.speed;
    to.drawnAt = from.drawnAt;
    to.steppedAt = from.steppedAt;
  };
  moveInto(low, oldHigh);
  moveInto(mid, oldLow);
  moveInto(high, oldMid);
  low.ridden = true;
  mid.ridden = high.ridden = false;
  manY = low.y + 10;
  manFacesLeft = low.flyingLeft;
  manFacesRight = low.flyingRight;
  stageChange = false;
}

void TBigEagle::FinalFlight(uint32_t now) {
  EagleRecord& e = eagles[0];
  const int32_t d = static_cast<int32_t>(static_cast<double>(now - e.drawnAt) * 2 * 0.007);
  e.x += e.flyingRight ? d : -d;
  e.y -= d;
  manX = e.x + 45;
  manY = e.y + 10;
  if ((e.flyingRight && e.x > 640) || (!e.flyingRight && e.x < -160)) {
    won = true;
    endStamp = now;
  }
}

void TBigEagle::DrawEagle(int i, bool renew) {
  EagleRecord& e = eagles[static_cast<size_t>(i)];
  const int32_t column = (wingFrame - 1) * 160, top = e.flyingLeft ? 160 : 0;
  int32_t x = e.x + 74, y = e.y + 4;
  plat::Rect dst;
  ClipToGameArea(x, y, plat::Rect{column, top, column + 160, top + 160}, dst);
  DrawGamePart(x, y, eagleSheet_, dst);
  if (e.ridden && !jumping && !falling && manState != 0 && manState != 4) manState = 1;
  if (e.ridden && jumping) manState = 2;
  if (falling) manState = 3;
  if (renew) e.drawnAt = CurrentTimeMs;
}

void TBigEagle::DrawMan(uint32_t now) {
  if (!manFacesLeft && !manFacesRight) return;
  const bool right = manFacesRight;
  auto cell = [&](int32_t cx, int32_t cy, bool clipped) {
    int32_t x = manX + 74, y = manY + 4;
    plat::Rect src{cx, cy, cx + 62, cy + 62};
    if (clipped) ClipToGameArea(x, y, plat::Rect(src), src);
    DrawGamePart(x, y, manSheet_, src);
  };
  switch (manState) {
    case 1: cell(right ? 0 : 62, 0, false); break;
    case 2: cell(right ? 0 : 62, 62, true); break;
    case 3:
      if (now - fallStamp > 150) {
        fallFrame = fallFrame >= 4 ? 1 : fallFrame + 1;
        fallStamp = now;
      }
      cell((fallFrame - 1) * 62, 124, true);
      break;
    case 4: cell(right ? 124 : 186, 0, false); break;
    default: break;
  }
}

void TBigEagle::Frame() {
  const uint32_t now = CurrentTimeMs;
  const Tqe_PlainPic& m1 = backgrounds_[0];
  const Tqe_PlainPic& m2 = backgrounds_[1];
  const Tqe_PlainPic& lower = stage >= 17 ? backgrounds_[2] : m1;
  if (firstOnTop) {
    DrawGamePart(74, scrolled + 4, m1, plat::Rect{0, 0, 640, scrollY}, false);
    DrawGamePart(74, 4, m2, plat::Rect{0, scrollY, 640, 480}, false);
  } else {
    DrawGamePart(74, scrolled + 4, m2, plat::Rect{0, 0, 640, scrollY}, false);
    DrawGamePart(74, 4, lower, plat::Rect{0, scrollY, 640, 480}, false);
  }
  DrawGameTextLarge(646, 434, 0, 0x07FF, 40, 20, std::to_string(secondsLeft));
  DrawGameTextLarge(646, 34, 0, 0x07FF, 240, 20, std::to_string(stage / 2) + "/9");
  for (int n = 1; n <= lives; ++n) {
    if (n <= 5) DrawGamePart(74 + 16 * n, 14, manSheet_, plat::Rect{138, 98, 155, 120});
    else DrawGamePart(16 * n - 6, 36, manSheet_, plat::Rect{138, 98, 155, 120});
  }
  if (now - wingStamp > 50) {
    wingFrame = wingFrame >= 8 ? 1 : wingFrame + 1;
    if (stageChange) {
      const int32_t s = static_cast<int32_t>((now - wingStamp) * scrollRate * 0.007);
      scrollY -= s;
      scrolled += s;
      if (scrollY <= 0) scrollY = stage >= 19 ? 0 : 480;
      if (scrolled >= 480) {
        scrolled = 0;
        firstOnTop = stage >= 17 ? false : !firstOnTop;
      }
    }
    wingStamp = now;
  }
  if (!won) {
    if (stageChange) {
      StageChangeStep(now);
      for (int i = stage == 19 ? 2 : 0; i < 3; ++i) DrawEagle(i, true);
    } else if (stage == 19) {
      FinalFlight(now);
      DrawEagle(0, false);
    } else {
      for (int i = 0; i < 3; ++i) DrawEagle(i, true);
    }
  }
  // The end texts stand over the middle eagle's flight: drawn round in black, they read over its wings.
  if (lost) DrawGameTextLarge(294, 224, kStyleOutlined, 0x07FF, 300, 20, "飞出山谷，指日可待");
  else DrawMan(now);
  if (won) DrawGameTextLarge(350, 224, kStyleOutlined, 0x07FF, 300, 20, "恭喜过关");
  border_.Draw();
}
