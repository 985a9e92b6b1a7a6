#include "features/minigames/ZQW_CatchManHandle.h"

#include <algorithm>
#include <cstdio>

#include "core/qe_fieldfmt.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/B_Weather.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"

ZQW_CatchManHandle::ZQW_CatchManHandle(uint8_t variant, bool loadPictures) : Variant(variant), Lives(variant == 1 ? 1 : 3) {
  if (loadPictures) {
    scenegames_b::TGameArchive("pic\\CatchMan.mrg").Jpeg("CatchMan", 640, 480, background_);
    scenegames_b::TGameArchive catchMp("pic\\CatchMp.mrg");
    for (int i = 0; i < 11; ++i) {
      char name[8];
      std::snprintf(name, sizeof name, "%03d", i + 1);
      catchMp.Sprite(name, catcher_[static_cast<size_t>(i)]);
    }
    struct TSet {
      const char* archive;
      const char* names[6];
    };
    static const TSet kSets[5] = {
        {"pic\\CatchMp.mrg", {"00", "01", "02", "03", "Safe", "Dead"}},
        {"pic\\ItemNpc1.mrg", {"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"}},
        {"pic\\ItemNpc1.mrg", {"sdown", "sdown", "sdown", "sdown", "sbubble", "sbroken1"}},
        {"pic\\KongFu9.mrg", {"951", "951", "951", "951", "952", "953"}},
        {"pic\\ItemNpc2.mrg", {"sdown2", "sdown2", "sdown2", "sdown2", "sbubble", "kbroken1"}}};
    const TSet& set = kSets[variant <= 4 ? variant : 0];
    scenegames_b::TGameArchive objects(set.archive);
    for (int i = 0; i < 6; ++i) objects.Sprite(set.names[i], objects_[static_cast<size_t>(i)]);
  }
  CatcherW = catcher_[0].Width();
  CatcherH = catcher_[0].Height();
  ObjectW = objects_[0].Width();
  ObjectH = objects_[0].Height();
  TargetX = CatcherW + 300;
  Slots.reserve(kSlots);
  EndMark = CurrentTimeMs;
  if (Variant == 1) WeatherManager().SetWeather(1, 2);
}

ZQW_CatchManHandle::~ZQW_CatchManHandle() = default;

void ZQW_CatchManHandle::SetTarget(int32_t x) {
  const int32_t clamped = std::clamp(x, CatcherW / 2 + 80, std::max(CatcherW / 2 + 80, 720 - CatcherW / 2));
  if (clamped != CatcherX + CatcherW) TargetX = clamped;
}

void ZQW_CatchManHandle::MouseDown(int, uint8_t, int x, int y) {
  if (x >= 80 && x < 720 && y >= 350 && y < 480) SetTarget(x);
}

void ZQW_CatchManHandle::KeyDown(uint16_t& key, uint8_t) {
  if (key == 39) SetTarget(TargetX + 50);
  else if (key == 37) SetTarget(TargetX - 50);
}

void ZQW_CatchManHandle::Drop() {
  if (Dropped >= kSlots || Missed > 2) {
    if (!Ended) EndMark = CurrentTimeMs;
    if (!Slots.empty() && Slots.back().state >= 2) Ended = true;
    return;
  }
  ++Dropped;
  TSlot& s = Slots.emplace_back();
  s.state = 0;
  s.column = static_cast<uint8_t>(FeatureRandom().Below(5) + 1);
  s.speed = static_cast<uint8_t>(FeatureRandom().Below(3) + 1);
  s.x = s.column * 100;
  s.y = 30;
  s.frame = 0;
  if (qe_Role && qe_Role->RoleSpecialFlag) s.x = 500;
}

void ZQW_CatchManHandle::Text(int32_t x, int32_t y, const std::string& text) const {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextLargeToPic(x, y, 1, 0xFFE0, 0, 200, 30, text, qe_ScreenPic, true);
}

void ZQW_CatchManHandle::Frame() {
  Dropping.Start();
  if (Missed < Lives && Dropping.Expired(2000)) Drop();
  if (Missed >= Lives && !Ended) {
    EndMark = CurrentTimeMs;
    Ended = true;
  }
  scenegames_b::Draw(80, 10, background_, false);
  int picture;
  switch (CatcherState) {
    case 0: picture = 6 + CatcherFrame; break;
    case 2: picture = 2 + CatcherFrame; break;
    case 3:
      picture = 10;
      CatcherFrame = 0;
      CatchPose.Start();
      if (CatchPose.Expired(100)) CatcherState = 1;
      break;
    default: picture = CatcherFrame; break;
  }
  scenegames_b::Draw(CatcherX, CatcherY, catcher_[static_cast<size_t>(std::clamp(picture, 0, 10))]);
  for (TSlot& s : Slots) {
    if (s.state == 3) continue;
    scenegames_b::Draw(s.x, s.y, objects_[static_cast<size_t>(std::clamp(s.frame, 0, 5))]);
    if (s.state == 0) s.y += 2 * s.speed;
    s.anim.Start();
    if (s.anim.Expired(100)) {
      ++s.frame;
      if (s.state == 0 && s.frame > 3) s.frame = 0;
      else if (s.state == 1) s.frame = 4;
      else if (s.state == 2) s.frame = 5;
    }
    if (s.y > 450) {
      if (s.state == 0 && Missed <= 3) ++Missed;
      s.y = 451;
      s.state = 2;
      s.frame = 5;
      s.landing.Start();
      if (s.landing.Expired(2000)) s.state = 3;
      continue;
    }
    if (s.state == 0) {
      const int32_t px = s.x, py = s.y + ObjectH;
      if (px >= CatcherX - ObjectW / 2 && px < CatcherX + CatcherW - ObjectW / 2 && py >= CatcherY &&
          py < CatcherY + (2 * CatcherH) / 3) {
        s.state = 1;
        s.frame = 4;
        CatcherState = 3;
        CatcherFrame = 0;
        ++Caught;
        if (Variant == 1 && qe_Role && qe_Role->GetCurrentLoad() + Caught >= qe_Role->GetMaxLoad()) {
          Ended = true;
          EndMark = CurrentTimeMs;
        }
      }
    } else if (s.state == 1) {
      s.x += s.x <= 300 ? -3 : 3;
      s.y += 1;
      if (s.x > 800 || s.x < 0) s.state = 3;
    }
  }
  if (CatcherState != 3) {
    CatcherMove.Start();
    if (CatcherMove.Expired(10)) {
      const int32_t centre = CatcherX + CatcherW / 2;
      if (std::abs(centre - TargetX) <= 9) {
        CatcherState = 1;
        CatcherY = 320;
      } else if (centre < TargetX) {
        CatcherX += 16;
        CatcherState = 2;
        CatcherY = 330;
      } else {
        CatcherX -= 16;
        CatcherState = 0;
        CatcherY = 330;
      }
      CatcherX = std::clamp(CatcherX, 80, std::max(80, 720 - CatcherW));
    }
  }
  CatcherAnim.Start();
  if (CatcherAnim.Expired(100)) {
    ++CatcherFrame;
    if ((CatcherState == 0 || CatcherState == 2) && CatcherFrame > 3) CatcherFrame = 0;
    else if (CatcherState == 1 && CatcherFrame > 1) CatcherFrame = 0;
  }
  Text(644, 130, std::string(Variant == 0 ? "已死 " : "漏接 ") + std::to_string(Missed) + " " + "个");
  if (Ended) {
    const bool won = kSlots - Caught <= 2;
    if (Variant == 1 || Variant == 4) Text(300, 200, "共接到" + std::to_string(Caught) + "个");
    else Text(300, 200, won ? "闯关成功" : "闯关失败");
    if (CurrentTimeMs - EndMark > 3000) {
      qe_SceneHosting.MiniGameResult = won ? 1 : 0;
      if ((Variant == 1 || Variant == 4) && qe_MsgSender) qe_MsgSender->SendCatchScore(Caught);
      if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
      return;
    }
  }
  if (qe_WeatherManager) qe_WeatherManager->StepAndDraw();
}
