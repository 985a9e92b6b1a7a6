// The scene controller's share of a fight: the start parameters of a server fight, the fight scene's step
// and leaving the fight scene.
#include "martial/SOV_CooperateLight.h"
#include "role/qe_man_draw_pills.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "foundation/qe_graph.h"
#include "stage/B_Weather.h"
#include "stage/qe_scene.h"
#include "stage/qe_work_onto.h"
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
  // The training pills of the caves are checked in a fight as on the map, on the map the fight began on.
  if (qe_Mans && qe_Mans->MyRole) StepOwnTimedPills(qe_Mans->MyRole->NowMap);
}

namespace {

// The fight frame in the work picture: cleared only where the frame's ground leaves it uncovered, the frame,
// the weather while the scene shows it (a fight's rain, the war battle's snow) and the fight's cooperation
// light over it.
void DrawFightLayers(bool weatherOn) {
  RV->ClearAroundFightGround();
  RV->DrawFightFrame();
  if (qe_WeatherManager && weatherOn) qe_WeatherManager->StepAndDraw();
  DrawCooperateLight();
}

}  // namespace

void Tqe_SceneCtrl::DrawFightScene() {
  plat::SurfaceView dst = UiBackSurface();
  plat::Surface* back = UiBackSurfaceObject();
  if (!RV || !ActiveFight || !qe_ScreenPic.Loaded()) {
    if (dst.Valid()) plat::FillRect(dst, plat::MakeRect(0, 0, dst.width, dst.height), 0);
    return;
  }
  // Nothing reads the fight frame back from the work picture: where the back surface has its shape the frame
  // is drawn on it, else drawn in the work picture and copied.
  if (back && WorkPictureGoesStraightOnto(dst)) {
    const TWorkPictureOnto onto(*back);
    DrawFightLayers(WeatherOn);
    return;
  }
  DrawFightLayers(WeatherOn);
  if (dst.Valid())
    plat::Blit(dst, 0, 0, qe_ScreenPic.SourceView(), plat::MakeRect(0, 0, qe_ScreenPic.Width(), qe_ScreenPic.Height()),
               false, 0);
}

void Tqe_SceneCtrl::LeaveFightScene() {
  if (RV) RV->LeaveFight();
  SceneKind = kTileMap;
}

void Tqe_SceneCtrl::SetUpServerFight(uint32_t fightValue, bool side, uint8_t byteA, uint8_t byteB, uint8_t fightKind,
                                     uint8_t byteC, uint8_t participantMode, int32_t sceneId, uint32_t fightValue2,
                                     uint16_t fightWord) {
  TFightStartRecord rec;
  rec.FightValue = fightValue;
  rec.SideFlag = side ? 1 : 0;
  rec.ByteA = byteA;
  rec.ByteB = byteB;
  rec.FightKind = fightKind;
  rec.ByteC = byteC;
  rec.ParticipantMode = participantMode;
  rec.SceneId = sceneId;
  rec.FightValue2 = fightValue2;
  rec.FightWord = fightWord;
  SetUpServerFight(rec);
}

void Tqe_SceneCtrl::SetUpEventFight(uint32_t fightValue, uint16_t, uint16_t eventIndex, uint32_t fightValue2,
                                    uint8_t byteA, uint8_t side, int32_t sceneId, uint8_t fightKind, uint8_t byteC,
                                    uint8_t participantMode, uint8_t byteB) {
  SetUpServerFight(fightValue, side != 0, byteA, byteB, fightKind, byteC, participantMode, sceneId, fightValue2, 0);
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  f.EventIndex = eventIndex;
  f.StartMode = 1;
  // The event of the map object names the fight; our event records carry no goals of their own, so the
  // server fight's goals stay.
  uint16_t code = 0;
  if (qe_EventPack)
    for (const TDorn_Event& e : qe_EventPack->Events)
      if (e.Object == eventIndex && e.FightCode != 0) {
        code = e.FightCode;
        break;
      }
  f.EventFightCode = static_cast<uint8_t>(code & 0xFF);
  EventPackHooks().SetUpEventFight(code, eventIndex);
}
