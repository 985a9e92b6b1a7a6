#include "features/minigames/TVor_Paper.h"

#include "features/minigames/qe_actiongames.h"
#include "foundation/qe_file.h"
#include "foundation/qe_sound.h"
#include "net/qe_comm.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"

int32_t TVor_Paper::LevelOfRole() {
  if (!qe_Role) return 1;
  for (const auto& s : qe_Role->skills)
    if (s.skillId == 3202) return s.level < 49 ? s.level % 40 + 1 : 10;
  return 1;
}

TVor_Paper::TVor_Paper(int32_t level, int32_t mode, bool loadPictures) : mode_(mode) {
  if (loadPictures) {
    LoadGameBackground("CutPaper", background_);
    Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "UDframe", upDown_);
    LoadGameSprite(mrg, "LRframe", leftRight_);
    LoadGameSprite(mrg, "Cut03", paper_);
    LoadGameSprite(mrg, "Cut06", blade_);
    LoadGameSprite(mrg, "WaitCut", waitCut_);
    LoadGameSprite(mrg, "BigCut", bigCut_);
    LoadGameSprite(mrg, "Cut05", sheet_);
    LoadGameSprite(mrg, "Cut02", failPic_);  // the traditional edition's failure picture
    LoadGameSprite(mrg, "Cut04", successPic_);
  }
  number_.x = 364;
  number_.y = 24;
  const int32_t n = level >= 1 && level <= 10 ? level : 1;
  const int32_t m = 11 - n;
  PaperBottom = 10 * m + 87;
  const int32_t h = 10 * m + 80;
  StackTop = 127 + (221 - h) / 2;
  StackBottom = StackTop + h;
  Thickness = static_cast<uint16_t>(17 - n);
  const uint32_t now = CurrentTimeMs;
  Blade.mark = CountdownMark = IdleMark = CutMark = SheetMark = EndMark = now;
}

void TVor_Paper::MouseDown(int button, uint8_t, int, int) {
  if (button != 0) return;
  if (Started) Held = true;
  Blade.mark = CurrentTimeMs;
}

void TVor_Paper::MouseUp(int button, uint8_t, int, int) {
  if (button == 0) Held = false;
}

void TVor_Paper::Finish() {
  if (mode_ == 51) {
    const int32_t index = FindBagItemByCode(static_cast<int16_t>(58664));
    if (index >= 0 && qe_Role) qe_Role->UseBagItem(3, index, 0);
    if (qe_Commute) qe_Commute->QueueMessage(std::string{'\x9B', '\x37', static_cast<char>(SheetsLeft == 0 ? 1 : 2)});
  } else if (mode_ == 63 && qe_SceneHosting.EventPhase() == 3) {
    QueueEventGameReport(!Failed);
  }
  if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
}

void TVor_Paper::Step() {
  const uint32_t now = CurrentTimeMs;
  if (Failed || SheetsLeft <= 0) {
    if (now - EndMark > 3000) Finish();
    return;
  }
  if (now - CountdownMark > 1000 && Countdown >= 0) {
    --Countdown;
    CountdownMark = now;
  }
  if (Countdown < 61 && !Started) {
    Started = true;
    Blade.lockedCut = 1;
  }
  if (Countdown < 0) {
    Failed = true;
    PlaySoundEffect("sg01", false);
    qe_SceneHosting.MiniGameResult = 10 - SheetsLeft;
    EndMark = now;
    return;
  }
  if (!Started) return;
  if (Held) {
    const auto d = static_cast<int32_t>(static_cast<double>(now - Blade.mark) * Blade.speed * 0.07);
    if (!Blade.movingUp) {
      Blade.y = Blade.startY + d;
      if (Blade.y > 339) {
        Blade.y = 339;
        Blade.movingUp = true;
        Blade.startY = 339;
        Blade.mark = now;
      }
    } else {
      Blade.y = Blade.startY - d;
      if (Blade.y < 118) {
        Blade.y = 118;
        Blade.movingUp = false;
        Blade.startY = 118;
        Blade.mark = now;
      }
    }
    Blade.lockedCut = 0;
    return;
  }
  if (Blade.lockedCut != 0) return;
  const int32_t line = Blade.y + 7;
  if (line < StackTop || line > StackBottom) {
    Failed = true;
    PlaySoundEffect("sg01", false);
    qe_SceneHosting.MiniGameResult = 10 - SheetsLeft;
    EndMark = now;
  } else {
    Blade.lockedCut = line;
    Cutting = true;
    CutMark = SheetMark = now;
    CutFrame = SheetFrame = 1;
    StackTop += Thickness;
    PaperBottom -= Thickness;
    if (line < StackTop) Blade.y = StackTop;
    if (--SheetsLeft == 0) {
      PlaySoundEffect("sg17", false);
      qe_SceneHosting.MiniGameResult = 10;
      EndMark = now;
    }
  }
  Blade.startY = Blade.y;
  Blade.mark = now;
}

void TVor_Paper::Text(int32_t x, int32_t y, const std::string& text) const {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextToPic(x, y, 0, 0xFFFF, 0xF800, 300, 20, text, qe_ScreenPic, true);
}

void TVor_Paper::DrawIdle() {
  const uint32_t now = CurrentTimeMs;
  if (now - IdleMark > 220) {
    if (++IdleFrame > 4) IdleFrame = 1;
    IdleMark = now;
  }
  DrawGamePart(313, 213, waitCut_, plat::Rect{(IdleFrame - 1) * 390, 0, IdleFrame * 390, 260});
}

void TVor_Paper::Frame() {
  const uint32_t now = CurrentTimeMs;
  if (qe_ScreenPic.Loaded() && background_.Loaded()) qe_ScreenPic.DrawFrom(74, 4, background_, false);
  DrawGamePart(109, 124, paper_, plat::Rect{2, 0, 42, 236});
  if (Countdown <= 60) number_.Draw(Countdown);
  if (PaperBottom > 7) DrawGamePart(115, StackTop + 4, paper_, plat::Rect{43, 7, 70, PaperBottom});
  DrawGamePart(77 + 74, Blade.y + 4, blade_, plat::Rect{0, 0, 37, 13});
  if (Failed || (Countdown < 0 && SheetsLeft > 0)) DrawGamePart(254, 112, failPic_, plat::Rect{0, 0, failPic_.Width(), failPic_.Height()});
  else if (SheetsLeft == 0) DrawGamePart(254, 112, successPic_, plat::Rect{0, 0, successPic_.Width(), successPic_.Height()});
  if (Started) Text(99, 364, "第 " + std::to_string(SheetsLeft) + " 片");
  else Text(324, 224, "狂削十片纸张，预备...");
  if (!Cutting) DrawIdle();
  if (Cutting) {
    if (now - CutMark > 100) {
      if (CutFrame == 1) PlaySoundEffect("sg03", false);
      if (CutFrame < 3) ++CutFrame;
    }
    const plat::Rect src{(CutFrame - 1) * 360, 0, CutFrame * 360, 300};
    if (CutFrame == 1) DrawGamePart(85, 173, bigCut_, src);
    else if (CutFrame == 2) DrawGamePart(221, 173, bigCut_, src);
    else {
      int32_t x = 365, y = 173;
      plat::Rect dst;
      ClipToGameArea(x, y, src, dst);
      if (!dst.Empty()) DrawGamePart(x, y, bigCut_, dst);
    }
    if (CutFrame > 1 && now - SheetMark > 125) {
      if (++SheetFrame > 4) Cutting = false;
      SheetMark = now;
    }
    if (Cutting) {
      static constexpr int32_t kSheetX[5] = {0, 313, 419, 493, 511};
      DrawGamePart(kSheetX[SheetFrame], 63, sheet_, plat::Rect{(SheetFrame - 1) * 192, 0, SheetFrame * 192, 212});
    }
  }
  DrawGamePart(74, 4, leftRight_, plat::Rect{0, 0, 11, 480});
  DrawGamePart(703, 4, leftRight_, plat::Rect{11, 0, 22, 480});
  DrawGamePart(85, 4, upDown_, plat::Rect{0, 0, 618, 11});
  DrawGamePart(85, 473, upDown_, plat::Rect{0, 11, 618, 22});
}
