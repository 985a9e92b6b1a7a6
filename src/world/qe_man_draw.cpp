// Drawing of a man's figure in the draw list's main pass: status icon, pose and look, the figure through the
// sprite store (or as a transformed figure, rising in the teleport effect, or on his horse during a race), the
// effect-4 animation, his light, his companion figure, his flash effects, his timed icon slots and the timed
// skill effect over him.
#include <algorithm>

#include "foundation/qe_graph.h"
#include "foundation/qe_hover.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "world/qe_airlight.h"
#include "world/qe_players.h"
#include "map/qe_scenestate.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manextras.h"
#include "world/qe_manflash.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"
#include "world/qe_mapctrl.h"
#include "world/qe_mount.h"
#include "world/qe_worldhelp.h"

int Tqe_Man::StatusIconList(std::array<uint8_t, 16>& out) const {
  int n = 0;
  auto add = [&](uint8_t code) {
    if (n < 16) out[static_cast<size_t>(n++)] = code;
  };
  static constexpr std::pair<uint8_t, uint8_t> kByte2[] = {{1, 2}, {2, 7}, {4, 3}, {8, 5}, {32, 1}, {64, 10}, {128, 4}};
  for (auto [bit, code] : kByte2)
    if (StatusByte2 & bit) add(code);
  if (StatusByte1 & 64) add(6);
  if (StatusByte1 & 128) add(9);
  static constexpr uint8_t kFlags[7] = {28, 24, 7, 1, 26, 27, 25};
  for (size_t i = 0; i < 7; ++i)
    if (StatusFlags[i]) add(kFlags[i]);
  return n;
}

uint8_t Tqe_Man::ChooseStatusIcon(uint32_t now) {
  std::array<uint8_t, 16> list{};
  const int n = StatusIconList(list);
  if (n == 0) return 0;
  if (n == 1) return list[0];
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (list[static_cast<size_t>(i)] == StatusIcon) at = i;
  if (StatusIcon == 0 || at < 0) {
    StatusIcon = list[0];
    StatusIconTime = now;
  } else if (now - StatusIconTime > 2000) {
    StatusIcon = list[static_cast<size_t>((at + 1) % n)];
    StatusIconTime = now;
  }
  return StatusIcon;
}

int Tqe_Man::FigurePose(uint32_t now) {
  int pose = 7;
  if (Action == 1) pose = 1;
  else if (Action == 4) pose = now - WalkClock <= static_cast<uint32_t>(std::max(0, LeapDuration)) ? 1 : 7;
  if (Riding) return pose == 1 ? 8 : 9;
  if (OneShotAction) {
    if (Frame == 7) OneShotAction = 0;
    return 4;
  }
  return pose;
}

void Tqe_Man::LookTriple(int16_t (&look)[3]) const {
  for (int i = 0; i < 3; ++i) look[i] = StateSlots[static_cast<size_t>(i)].Code;
  const int sect = player_ ? player_->sectId : 0;
  if ((sect == 10 && StatusByte3 != 1) || (sect == 19 && StatusByte3 != 2)) look[0] = -2;
}

TRaceFigure RaceFigureOf(uint8_t body, int pose, int horseKind) {
  constexpr int32_t kJockeyHorse = 20581;
  TRaceFigure f;
  if ((body >= 11 && body <= 18) || (body >= 138 && body <= 145)) {
    f.Body = (body & 0x80) ? 128 : 1;
    f.HorseFigure = kJockeyHorse;
  } else if (horseKind >= 0 && horseKind < static_cast<int>(MountTable.size())) {
    f.Body = body;
    f.HorseFigure = MountTable[static_cast<size_t>(horseKind)].Figure;
  } else {
    return f;  // neither a jockey look nor a racer (or a horse kind outside the table): not drawn
  }
  f.Drawn = true;
  // Walking (also the riding walk) gallops; any other pose stands.
  const bool walking = pose == 1 || pose == 8;
  f.HorsePose = walking ? 1 : 2;
  f.RiderPose = walking ? 8 : 9;
  return f;
}

void Tqe_Man::Draw(int32_t vx, int32_t vy) {
  // The sprite store tests the mouse point against the figure it draws.
  if (qe_MenuHandler) {
    HoverProbeX = qe_MenuHandler->MouseX;
    HoverProbeY = qe_MenuHandler->MouseY;
  }
  // Men in a cart or aboard a ship are carried by that vehicle's own view.
  if ((CartId == 0 && Aboard == 0) || Tqe_MapCtrl::CartSceneRuns()) DrawBody(vx, vy);
  else if (AtSea) DrawAtSea(vx, vy);
  // The timed skill effect over him: the plain drawing for variant 0, the keyed one otherwise.
  if (SkillEffectShown) {
    const int32_t px = AtSea ? SeaX - vx : X - vx, py = AtSea ? SeaY - vy : Y - vy;
    ManHooks().DrawSkillEffect(SkillEffectId, px + SkillEffectDx, py + SkillEffectDy, SkillEffectVariant != 0);
    SkillEffectShown = CurrentTimeMs - SkillEffectStart < SkillEffectDuration ? 1 : 0;
  }
}

void Tqe_Man::DrawBody(int32_t vx, int32_t vy) {
  const uint32_t now = CurrentTimeMs;
  if (!IsOwnMan() && AppearHold == 1) {
    if (now - AppearHoldStart < 2000) return;
    AppearHold = 0;
    AppearHoldStart = 0;
  }
  if (Id >= 100 && Id <= 400) SetBodyKind(250);
  if ((StatusByte1 & 0x3F) == 10) return;
  uint8_t icon = ChooseStatusIcon(now);
  const int pose = FigurePose(now);
  if (ForceIcon21) icon = 21;
  if (ForceIcon22) icon = 22;
  const int kind = CurrentSceneKind();
  const int32_t x = X - vx, y = Y - vy;
  int16_t look[3];
  LookTriple(look);
  if (look[1] == 27068 && qe_SceneState && qe_SceneState->GameTimeByte < 3) icon = 10;
  if ((kind == 0 || kind == 1 || kind == 6 || kind == 8) && !HideFigure && qe_ScreenPic.Loaded()) {
    const bool small = kind == 0 || (qe_SceneState && qe_SceneState->SmallFigures);
    const bool heart = (EffectBits & 2) != 0;
    if (heart) DrawHeart(vx, vy);
    const uint8_t mode = heart ? (small ? 4 : 5) : 0;
    const uint8_t lift = heart ? RideHeight : 0;
    if (kind == 0 && ManHooks().RaceFlag()) {
      // The horse race: the own man runs the race drawing; men are drawn on their horses, racers only.
      if (IsOwnMan()) ManHooks().DrawOwnRaceSteps(vx, vy);
      int horseKind = -1;
      if (!ManHooks().RacerHorseKind(Id, horseKind)) horseKind = -1;
      const TRaceFigure race = RaceFigureOf(GetBodyKind(), pose, horseKind);
      if (race.Drawn && mainrole) {
        mainrole->DrawFigure(x, y, this, race.HorseFigure, race.HorsePose, Direction, Frame, qe_ScreenPic, 0, 0, true,
                             true, 0, 0);
        mainrole->DrawManSmall(x, y - 20, this, race.Body, race.RiderPose, Direction, Frame, look, qe_ScreenPic, icon,
                               false, true, true, 0, 0, 0);
      }
    } else if (kind == 0 && CartId != 0) {
      // A rider shows only inside the vehicle, at full size.
      if (mainrole && Tqe_MapCtrl::CartSceneRuns())
        mainrole->DrawMan(x, y, this, GetBodyKind(), pose, Direction, Frame, look, qe_ScreenPic, icon, false, true, true, 0, 0, 0);
    } else if (SpecialLook || Transformed) {
      // Shown as another figure: the special look's figure unless a transformation names its own.
      if (!Transformed) ShownFigure = SpecialLookFigure;
      if (small) DrawTransformedSmall(vx, vy, static_cast<uint8_t>(pose));
      else DrawTransformed(vx, vy, static_cast<uint8_t>(pose));
    } else if (Travel.On && Action == 5) {
      // The teleport effect draws the rising figure itself.
      if (small) DrawTravelEffectSmall(vx, vy, static_cast<uint8_t>(pose));
      else DrawTravelEffect(vx, vy, static_cast<uint8_t>(pose));
    } else if (!mainrole) {
      // no sprite store: nothing to draw the figure with
    } else if (small) {
      mainrole->DrawManSmall(x, y, this, GetBodyKind(), pose, Direction, Frame, look, qe_ScreenPic, icon, false, true,
                             true, 0, mode, lift);
    } else {
      mainrole->DrawMan(x, y, this, GetBodyKind(), pose, Direction, Frame, look, qe_ScreenPic, icon, false, true, true,
                        0, mode, lift);
    }
  }
  if (kind == 0 && IsOwnMan() && qe_Mans && qe_Mans->LeapArmed) ManHooks().DrawLeapRange(vx, vy);
  // The common tail of every scene kind.
  if (IsOwnMan()) ManHooks().StepOwnTimedPills(NowMap);
  if (EffectBits & 4) DrawEffect4(vx, vy);
  DrawAura(vx, vy);
  if (Extras.EffectFlag) DrawManEffectSequence(*this, vx, vy);
  if (!HideFigure && (StatusByte1 & 0x3F) != 10) {
    if (Extras.PoseFigureKind) DrawManPoseFigure(*this, vx, vy, Extras.PoseFigureKind, pose);
    if (Extras.SideFigureKind) DrawManSideFigure(*this, vx, vy, Extras.SideFigureKind, pose);
    if (Extras.StatusIconIndex) DrawManStatusIcon(*this, vx, vy, Extras.StatusIconIndex);
  }
  if (CompanionFlag && (kind == 0 || kind == 1 || kind == 6 || kind == 8) && !HideFigure)
    DrawCompanionFigure(vx, vy, static_cast<uint8_t>(pose));
  DrawManFlashSlots(*this, vx, vy);
  for (const auto& slot : IconSlots)
    if (slot && slot->Shown(now)) slot->Draw(X, Y, vx, vy);
}

void Tqe_Man::DrawAtSea(int32_t vx, int32_t vy) {
  if ((StatusByte1 & 0x3F) == 10 || CurrentSceneKind() != 0 || !mainrole || !qe_ScreenPic.Loaded()) return;
  // The icon from the icon bits only.
  const std::array<uint8_t, 7> flags = StatusFlags;
  StatusFlags = {};
  const uint8_t icon = ChooseStatusIcon(CurrentTimeMs);
  StatusFlags = flags;
  int16_t look[3];
  LookTriple(look);
  if (EffectBits & 4) DrawEffect4(vx, vy);
  const bool heart = (EffectBits & 2) != 0;
  if (heart) DrawHeart(vx, vy);
  mainrole->DrawMan(SeaX - vx, SeaY - vy, this, GetBodyKind(), Action == 1 ? 1 : 7, Direction, Frame, look, qe_ScreenPic,
                    icon, false, true, true, 0, heart ? 5 : 0, heart ? RideHeight : 0);
}

void Tqe_Man::DrawHeart(int32_t vx, int32_t vy) {
  if (RideShowHeart != 1 || !qe_Mans || !qe_Mans->Pictures) return;
  TManPictures& pics = *qe_Mans->Pictures;
  if (!pics.HeartAndMarkLoaded) pics.LoadHeartAndMark();
  const plat::Rect frame = plat::MakeRect(0, RideFrame * 180, 180, 180);
  if (RideTogether && pics.HeartPictures[0].Loaded())
    qe_ScreenPic.DrawPartAdditive(EffectAnchorX - vx - 120, Y - vy - 145, pics.HeartPictures[0], frame, true);
  if (pics.HeartPictures[1].Loaded())
    qe_ScreenPic.DrawPartAdditive(EffectAnchorX - vx - 120, EffectAnchorY - vy - 100, pics.HeartPictures[1], frame, true);
}

void Tqe_Man::DrawEffect4(int32_t vx, int32_t vy) {
  const uint32_t now = CurrentTimeMs;
  if (now - EffectStart > EffectFrameInterval) {
    EffectFrame = static_cast<uint8_t>(EffectFrame >= 13 ? 0 : EffectFrame + 1);
    EffectStart = now;
  }
  const int kind = CurrentSceneKind();
  if (!qe_Mans || !qe_Mans->Pictures || !qe_ScreenPic.Loaded()) return;
  const Tqe_Mem8bit& pic = qe_Mans->Pictures->KungFuPicture076;
  if (!pic.Loaded()) return;
  const plat::Rect frame = plat::MakeRect(0, EffectFrame * 150, 150, 150);
  if (kind == 0 || kind == 8) qe_ScreenPic.DrawPartAdditive(X - vx - 75, Y - vy - 105, pic, frame, true);
  else if (kind == 1 || kind == 6) qe_ScreenPic.DrawPartAdditive(X - vx - 75, Y - vy - 120, pic, frame, true);
}

void Tqe_Man::DrawAura(int32_t vx, int32_t vy) {
  if (AuraKind < 1 || AuraKind > 4) return;
  // Centred on the man, clipped to the screen.
  MaxIntoLightMap(qe_AuraLightPictures[static_cast<size_t>(AuraKind - 1)][Frame & 1], X - vx, Y - vy);
}
