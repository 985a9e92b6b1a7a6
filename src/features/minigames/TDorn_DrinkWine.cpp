#include "features/minigames/TDorn_DrinkWine.h"

#include <algorithm>
#include <string>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TVor_Number.h"
#include "foundation/qe_file.h"
#include "foundation/qe_sound.h"
#include "net/qe_comm.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"

namespace {

plat::Rect R(int l, int t, int r, int b) { return plat::Rect{l, t, r, b}; }

void DrawWineText(const char* text, int32_t x) {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextLargeToPic(x, 44, 1, 0xFFE0, 0, 640, 24, text, qe_ScreenPic, true);
}

}  // namespace

TDorn_DrinkWine::TDorn_DrinkWine(int32_t mode) : mode_(mode) {
  LoadGameBackground("DrinkBG", background_);
  {
    Tqe_MrgFile mrg("pic\\VorGame.mrg", MrgMissing::Empty);
    LoadGameSprite(mrg, "Drink01", opponentSheet_);
    LoadGameSprite(mrg, "Drink02", playerSheet_);
    LoadGameSprite(mrg, "WineQty", gaugeSheet_);
  }
  const uint32_t now = CurrentTimeMs;
  Opponent.BowlTop = kOpponentBowlBottom;
  Player.BowlTop = kPlayerBowlBottom;
  for (TDrinker* d : {&Opponent, &Player}) d->PourMark = d->DrinkMark = now;
  StateMark = SpillMark = now;
  NewPourTarget();
}

void TDorn_DrinkWine::NewPourTarget() {
  do PourTarget = FeatureRandom().Below(264);
  while (PourTarget <= 240);
}

void TDorn_DrinkWine::MouseDown(int button, uint8_t, int, int) {
  if (button != 0) return;
  Pouring = true;
  Released = false;
}

void TDorn_DrinkWine::MouseUp(int button, uint8_t, int, int) {
  if (button != 0) return;
  Pouring = false;
  Released = true;
}

// One step of the accelerating pour: 0, 0, 4, 4, 4, 8, 8, 8, 12 ... pixels.
void TDorn_DrinkWine::Pour(TDrinker& d, uint32_t now) {
  ++d.PourStep;
  if (d.PourStep % 3 == 0) d.PourIncrement = static_cast<int8_t>(d.PourIncrement + 4);
  d.BowlTop -= d.PourIncrement;
  d.PourMark = now;
}

void TDorn_DrinkWine::StartDrinking(TDrinker& d, uint32_t now) {
  d.Drinking = true;
  d.DrinkFrame = 1;
  d.DrinkMark = now;
  d.PourStep = 0;
  d.PourIncrement = 0;
}

void TDorn_DrinkWine::Step() {
  const uint32_t now = CurrentTimeMs;
  if (State == 0) {
    if (now - StateMark > 2000) {
      State = 1;
      Released = false;
      PlaySoundEffect("sg04", false);
    }
    return;
  }
  if (State == 1) {
    if (Pouring && !Player.Drinking && now - Player.PourMark > 150 && Player.BowlTop >= 0) Pour(Player, now);
    if (Released && !Player.Drinking) StartDrinking(Player, now);
    if (Player.PourSound && Player.BowlTop < kPlayerBowlBottom - 5) {
      PlaySoundEffect("sg04", false);
      Player.PourSound = false;
    }
    if (now - Opponent.PourMark > 150 && Opponent.BowlTop >= PourTarget) Pour(Opponent, now);
    else if (Opponent.BowlTop < PourTarget && !Opponent.Drinking) StartDrinking(Opponent, now);
    if (Opponent.PourSound && Opponent.BowlTop < kOpponentBowlBottom - 5) {
      PlaySoundEffect("sg04", false);
      Opponent.PourSound = false;
    }
    Opponent.Gauge = std::max(Opponent.Gauge, kGaugeFull);
    Player.Gauge = std::max(Player.Gauge, kGaugeFull);
    if (Opponent.Gauge == kGaugeFull || Player.Gauge == kGaugeFull) {
      StateMark = now;
      State = 2;
      PlaySoundEffect(Opponent.Gauge == kGaugeFull ? "sg01" : "sg17", false);
    }
    return;
  }
  // The result: the opponent's full gauge counts first.
  if (Opponent.Gauge == kGaugeFull) qe_SceneHosting.MiniGameResult = 0;
  else if (Player.Gauge == kGaugeFull) qe_SceneHosting.MiniGameResult = 1;
  if (now - StateMark > 3000) {
    if (mode_ == 62 && qe_SceneHosting.EventPhase() == 3) Report();
    if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    return;
  }
}

// The event game's outcome: "1|", the event's three values and 0 for a win, 1 for a loss.
void TDorn_DrinkWine::Report() const {
  if (!qe_Commute) return;
  std::string m = "1|";
  for (uint16_t v : qe_SceneHosting.EventGameParams) {
    m += static_cast<char>(v & 0xFF);
    m += static_cast<char>(v >> 8);
  }
  m += static_cast<char>(qe_SceneHosting.MiniGameResult == 1 ? 0 : 1);
  qe_Commute->QueueMessage(m);
}

void TDorn_DrinkWine::DrawIdle() const {
  DrawGamePart(446, 184, playerSheet_, R(772, 0, 944, 289));
  DrawGamePart(242, 321, opponentSheet_, R(290, 145, 557, 297));
  DrawGamePart(175, 206, opponentSheet_, R(145, 145, 290, 290));
  DrawGamePart(421, 289, playerSheet_, R(944, 53, 1005, 106));
}

void TDorn_DrinkWine::Frame() {
  DrawGamePart(74, 4, background_, R(0, 0, 640, 480), false);
  DrawGamePart(104, 124, gaugeSheet_, R(0, 0, 40, 236));
  DrawGamePart(110, Opponent.Gauge - 7 + 131, gaugeSheet_, R(42, Opponent.Gauge, 69, 228));
  DrawGamePart(644, 124, gaugeSheet_, R(0, 0, 40, 236));
  DrawGamePart(650, Player.Gauge - 7 + 131, gaugeSheet_, R(42, Player.Gauge, 69, 228));
  if (State == 0) {
    DrawWineText("朋友！敢不敢跟我比试一下酒量呀？", 204);
    DrawIdle();
    return;
  }
  if (State == 2) {
    if (Opponent.Gauge == kGaugeFull) DrawWineText("不自量力", 104);
    else if (Player.Gauge == kGaugeFull) DrawWineText("我输了???", 104);
  }
  DrinkFrame();
}

void TDorn_DrinkWine::DrinkFrame() {
  const uint32_t now = CurrentTimeMs;
  if (Opponent.Gauge == kGaugeFull || Player.Gauge == kGaugeFull) {
    DrawIdle();
    return;
  }
  // The player.
  if (Player.Drinking) {
    if (Player.BowlTop < kPlayerBowlBottom - 5) {
      if (now - Player.DrinkMark > 100) {
        ++Player.DrinkFrame;
        Player.DrinkMark = now;
      }
      const int f = std::min<int>(Player.DrinkFrame, 3);
      DrawGamePart(446, 184, playerSheet_, R((f - 1) * 193, 0, f * 193, 289));
      if (f == 3) PlaySoundEffect("sg13", true);
    } else {
      if (now - Player.DrinkMark > 500) Player.DrinkFrame = 5;
      DrawGamePart(446, 184, playerSheet_, R(579, 0, 772, 289));
    }
    if (Player.DrinkFrame > 4) {
      Player.Gauge -= (kPlayerBowlBottom - Player.BowlTop) / 4;
      Player.Drinking = false;
      Player.BowlTop = kPlayerBowlBottom;
      Released = false;
      Player.PourMark = now;
      Player.PourSound = true;
    }
  } else {
    DrawGamePart(446, 184, playerSheet_, R(772, 0, 944, 289));
  }
  // The opponent.
  if (Opponent.Drinking) {
    if (now - Opponent.DrinkMark > 100) {
      ++Opponent.DrinkFrame;
      Opponent.DrinkMark = now;
    }
    DrawGamePart(242, 321, opponentSheet_, R(290, 145, 557, 297));
    const int f = std::min<int>(Opponent.DrinkFrame, 3);
    DrawGamePart(175, 206, opponentSheet_, R((f - 1) * 119, 0, f * 119, 145));
    if (f == 3) PlaySoundEffect("sg13", true);
    if (Opponent.DrinkFrame > 4) {
      Opponent.Gauge -= (kOpponentBowlBottom - Opponent.BowlTop) / 4;
      Opponent.BowlTop = kOpponentBowlBottom;
      Opponent.PourMark = now;
      NewPourTarget();
      Opponent.Drinking = false;
      Opponent.PourSound = true;
    }
  } else {
    DrawGamePart(242, 321, opponentSheet_, R(290, 145, 557, 297));
    DrawGamePart(175, 206, opponentSheet_, R(145, 145, 290, 290));
    DrawGamePart(286, Opponent.BowlTop + 61, opponentSheet_, R(111, Opponent.BowlTop, 144, kOpponentBowlBottom));
  }
  if (Player.Drinking) return;
  DrawGamePart(421, 289, playerSheet_, R(944, 53, 1005, 106));
  if (Pouring && Player.BowlTop >= 0)
    DrawGamePart(421, Player.BowlTop + 289, playerSheet_, R(944, Player.BowlTop, 1005, kPlayerBowlBottom));
  // Pouring past the brim spills; after three spill frames the bowl keeps 24 pixels.
  if (Pouring && Player.BowlTop < 0) {
    if (now - SpillMark > 100) {
      ++SpillCount;
      SpillMark = now;
    }
    if (SpillCount == 1) DrawGamePart(403, 275, playerSheet_, R(944, 106, 1012, 174));
    else if (SpillCount == 2) DrawGamePart(403, 275, playerSheet_, R(944, 174, 1012, 242));
    else if (SpillCount >= 3) {
      Player.BowlTop = kPlayerBowlBottom - 24;
      SpillCount = 0;
      Player.PourStep = 0;
      Player.PourIncrement = 0;
    }
  }
}
