#include "features/minigames/TDorn_Hos.h"

#include <algorithm>
#include <string>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TVor_Number.h"
#include "foundation/qe_file.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"

namespace {

constexpr std::array<int32_t, 4> kBedX{44, 212, 352, 506};
constexpr std::array<int32_t, 4> kBedY{231, 228, 227, 229};
constexpr std::array<int32_t, 4> kBedKind{0, 1, 1, 2};

}  // namespace

TDorn_Hos::TDorn_Hos() {
  for (int i = 0; i < 4; ++i) {
    HosPatient& p = patients[static_cast<size_t>(i)];
    p.kind = kBedKind[static_cast<size_t>(i)];
    p.life = 200 - FeatureRandom().Below(20);
    p.frame = FeatureRandom().Below(6);
    p.stamp = 0;
    p.x = kBedX[static_cast<size_t>(i)];
    p.y = kBedY[static_cast<size_t>(i)];
  }
  for (HosAngel& a : angels) {
    a.bed = FeatureRandom().Below(4);
    a.x = kBedX[static_cast<size_t>(a.bed)];
    a.y = -200 - FeatureRandom().Below(20);
    a.frame = FeatureRandom().Below(7);
    a.state = kWaiting;
  }
  startTime = CurrentTimeMs;
  ShowGameCursor(kHiddenCursor);
  LoadJpegPicture("pic\\VorGB3.mrg", "HosBack", 640, 480, background_);
  {
    Tqe_MrgFile mrg("pic\\VorGame3.mrg", MrgMissing::Empty);
    const char* patientNames[3] = {"PMLeft", "PMMid", "PMMRight"};
    const char* deadNames[3] = {"SKL", "SKM", "SKR"};
    for (int k = 0; k < 3; ++k) {
      LoadGameSprite(mrg, patientNames[k], patientPics_[static_cast<size_t>(k)]);
      LoadGameSprite(mrg, deadNames[k], deadPics_[static_cast<size_t>(k)]);
    }
    LoadGameSprite(mrg, "Ghost", ghost_);
    LoadGameSprite(mrg, "Angel", angel_);
    LoadGameSprite(mrg, "PosCan", jar_);
    LoadGameSprite(mrg, "Sword", needle_);
    LoadGameSprite(mrg, "LifeBar", lifeBar_);
  }
  border_.Load();
}

int32_t TDorn_Hos::PatientWidth(int kind) const { return patientPics_[static_cast<size_t>(std::clamp(kind, 0, 2))].Width(); }

void TDorn_Hos::End() {
  const uint32_t now = CurrentTimeMs;
  if (!over) {
    over = true;
    endTime = now;
    if (now - startTime > 59999) {
      qe_SceneHosting.MiniGameResult = 1;
    } else {
      lost = true;
      qe_SceneHosting.MiniGameResult = 0;
    }
  }
  ShowGameCursor(kArrowCursor);
  if (now - endTime > 3000 && qe_SceneCtrl && !left_) {
    left_ = true;
    qe_SceneCtrl->LeaveMiniGame();
  }
}

void TDorn_Hos::Step() {
  const uint32_t now = CurrentTimeMs;
  if (!stepped) {
    stepped = true;
    lastStep = now;
  }
  if (now - startTime > 60000) {
    End();
    if (left_) return;
  }
  level = static_cast<int32_t>((now - startTime) / 10000) + 1;
  bool allDead = true;
  for (HosPatient& p : patients) {
    if (p.stamp == 0) p.stamp = static_cast<int32_t>(now);
    const uint32_t since = now - static_cast<uint32_t>(p.stamp);
    if (p.life > 0) allDead = false;
    bool drained = false;
    if (p.life > 0 && !over && since > 100) {
      p.life -= static_cast<int32_t>(since / 100);
      p.stamp = static_cast<int32_t>(now);
      drained = true;
    }
    if (drained && p.life <= 0) {
      p.life = 0;
      p.frame = 0;
      p.stamp = static_cast<int32_t>(now);
    }
    if (p.life <= 0) {
      if (now - static_cast<uint32_t>(p.stamp) > 200 && p.y >= -99) {
        p.y -= 15;
        p.stamp = static_cast<int32_t>(now);
        p.frame = (p.frame + 1) % 6;
      }
    } else if (now - static_cast<uint32_t>(p.stamp) > 50) {
      p.frame = (p.frame + 1) % 6;
    }
  }
  if (allDead) {
    End();
    if (left_) return;
  }
  for (HosAngel& a : angels) {
    if (a.state == kDescending) {
      a.y += static_cast<int32_t>((now - lastStep) / 10);
      if (a.y > 214 && !over) {
        a.state = kWaiting;
        --activeAngels;
        patients[static_cast<size_t>(a.bed)].life = 0;
      }
    }
    if (activeAngels < level) {
      HosAngel& f = angels[static_cast<size_t>(FeatureRandom().Below(20))];
      if (f.state == kWaiting && FeatureRandom().Below(100) < level && (over || patients[static_cast<size_t>(f.bed)].life > 0)) {
        f.state = kDescending;
        f.y = -90;
        ++activeAngels;
      }
    }
    if (a.state == kDescending) a.frame = (a.frame + 1) % 7;
  }
  lastStep = now;
}

void TDorn_Hos::MouseDown(int button, uint8_t, int x, int y) {
  if (button == 1) {
    tool = 1 - tool;
    return;
  }
  if (button != 0) return;
  for (HosPatient& p : patients) {
    const int32_t w = PatientWidth(p.kind);
    if (!InBox(x, y, p.x + 69, p.y - 1, p.x + w + 79, p.y + 99)) continue;
    if (tool == 0) p.life = 0;
    else if (p.life > 0 && p.life < 180) p.life = std::min(p.life + 30, 200);
  }
  for (HosAngel& a : angels) {
    if (a.state != kDescending || tool != 0) continue;
    if (InBox(x, y, a.x + 69, a.y - 1, a.x + 144, a.y + 99)) {
      a.state = kWaiting;
      --activeAngels;
    }
  }
}

void TDorn_Hos::Frame() {
  const uint32_t now = CurrentTimeMs;
  DrawGamePart(74, 4, background_, plat::Rect{0, 0, 640, 480}, false);
  DrawGameText(488, 400, 0, 0xFFE0, 200, 20, "1.按滑鼠右键切换针与药罐");
  DrawGameText(488, 420, 0, 0xFFE0, 200, 20, "2.用针赶走天使");
  DrawGameText(488, 440, 0, 0xFFE0, 200, 20, "3.用药罐医治病患");
  for (const HosPatient& p : patients) {
    const size_t k = static_cast<size_t>(std::clamp(p.kind, 0, 2));
    const int32_t w = patientPics_[k].Width();
    if (p.life > 0) {
      DrawGamePart(p.x + 74, 232, patientPics_[k], plat::Rect{0, p.frame * 90, w, p.frame * 90 + 90});
    } else {
      DrawGamePart(p.x + 79, 232, deadPics_[k], plat::Rect{0, 0, deadPics_[k].Width(), deadPics_[k].Height()});
      if (p.y >= -99) DrawGamePart(p.x + 79, p.y + 4, ghost_, plat::Rect{0, p.frame * 90, ghost_.Width(), p.frame * 90 + 90});
    }
  }
  for (const HosAngel& a : angels) {
    if (a.state != kDescending || a.y + 4 < -90) continue;
    int32_t x = a.x + 74, y = a.y + 4;
    plat::Rect dst;
    ClipToGameArea(x, y, plat::Rect{0, a.frame * 90, angel_.Width(), a.frame * 90 + 90}, dst);
    DrawGamePart(x, y, angel_, dst);
  }
  for (const HosPatient& p : patients)
    if (p.life != 0) DrawGamePart(p.x + 74, 304, lifeBar_, plat::Rect{0, 0, static_cast<int32_t>(p.life / 200.0 * 50), 5});
  if (!over) {
    const int32_t mx = qe_SceneHosting.MouseX, my = qe_SceneHosting.MouseY;
    if (tool == 1) {
      toolFrame = (toolFrame + 1) % 4;
      DrawGamePart(mx - jar_.Width() / 2, my - 35, jar_, plat::Rect{0, toolFrame * 70, jar_.Width(), toolFrame * 70 + 70});
    } else {
      toolFrame = (toolFrame + 1) % 2;
      DrawGamePart(mx - needle_.Width() / 2, my - 25, needle_, plat::Rect{0, toolFrame * 50, needle_.Width(), toolFrame * 50 + 50});
    }
    DrawGameTextLarge(380, 400, 0, 0xF800, 100, 20, std::to_string(60 - static_cast<int32_t>((now - startTime) / 1000)));
  } else if (now % 2 == 0) {
    if (lost) {
      DrawGameTextLarge(380, 200, 0, 0xF800, 100, 20, "Loser");
    } else {
      DrawGameTextLarge(380, 200, 0, 0xFFE0, 100, 20, "Winner");
      DrawGameTextLarge(300, 300, 0, 0xFFE0, 100, 20, "Score:");
    }
  }
  border_.Draw();
}
