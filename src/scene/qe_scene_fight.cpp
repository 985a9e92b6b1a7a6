// The scene controller's share of a fight: the start parameters of a server fight, the fight scene's step
// and leaving the fight scene.
#include "features/martial/SOV_CooperateLight.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "foundation/qe_graph.h"
#include "scene/qe_scene.h"
#include "ui/qe_uiservices.h"

void Tqe_SceneCtrl::SetUpServerFight(const TFightStartRecord& rec) {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  f.FightKind = rec.FightKind;
  f.SceneId = rec.SceneId;
  f.ParticipantMode = rec.ParticipantMode;
  f.StartSubMode = rec.ByteC;
  f.StartOrientation = rec.ByteB;
  f.StartLayoutMode = rec.ByteA;
  f.RandomCursor = static_cast<int32_t>(rec.FightValue2 % 256);
  f.Players[0].Side = rec.SideFlag != 0 ? 1 : 2;
  NoteHighestSide(f, f.Players[0].Side);
  // A server fight names no goals of its own: the wipe-out rule and the own knock-out decide.
  f.SideGoals[1].WipeOutCheck = 1;
  f.SideGoals[0].LoseOnOwnDown = 1;
  f.SideGoals[0].GoalMode = 0;
  f.StartMode = 0;
}

void Tqe_SceneCtrl::FightSceneStep() {
  if (RV) RV->FightFrameLogic();
}

void Tqe_SceneCtrl::DrawFightScene() {
  plat::SurfaceView dst = UiBackSurface();
  if (!RV || !ActiveFight || !qe_ScreenPic.Loaded()) {
    if (dst.Valid()) plat::FillRect(dst, plat::MakeRect(0, 0, dst.width, dst.height), 0);
    return;
  }
  plat::FillRect(qe_ScreenPic.View(), plat::MakeRect(0, 0, qe_ScreenPic.Width(), qe_ScreenPic.Height()), 0);
  RV->DrawFightFrame();
  DrawCooperateLight();  // the fight's cooperation light over the fight frame
  if (dst.Valid())
    plat::Blit(dst, 0, 0, qe_ScreenPic.View(), plat::MakeRect(0, 0, qe_ScreenPic.Width(), qe_ScreenPic.Height()),
               false, 0);
}

void Tqe_SceneCtrl::LeaveFightScene() {
  if (RV) RV->LeaveFight();
  SceneKind = kTileMap;
}
