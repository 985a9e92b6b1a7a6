#include "scene/qe_scene.h"

#include "role/qe_player.h"
#include "role/qe_role.h"
#include "shell/qe_gameset.h"
#include "ui/qe_uiservices.h"
#include "world/qe_world.h"

Tqe_SceneCtrl* qe_SceneCtrl = nullptr;

Tqe_SceneCtrl::Tqe_SceneCtrl(int32_t ownId, std::string ownName) : ownId_(ownId), ownName_(std::move(ownName)) {}

Tqe_SceneCtrl::~Tqe_SceneCtrl() {
  if (SceneKind == kFight) LeaveFightScene();
  FreeWorld();
  if (qe_SceneCtrl == this) qe_SceneCtrl = nullptr;
}

void Tqe_SceneCtrl::SetupWorld() {
  if (worldMade_) return;
  worldMade_ = true;
  if (!qe_PlayerManager) qe_PlayerManager = new Tqe_PlayerManager();
  if (!qe_MapCtrl) qe_MapCtrl = new Tqe_MapCtrl();
  if (!qe_Mans) {
    qe_Mans = new Tqe_ManManager();
    qe_Mans->LoadPictures();
    qe_Mans->MyRole = qe_Mans->GetMan(qe_Mans->AddMan(ownId_));
  }
  if (qe_Mans->MyRole) qe_Mans->MyRole->SetName(ownName_);
  CreatePathFinders();
  if (!qe_NPCManager) qe_NPCManager = new Tqe_NPCManager();
  if (!qe_GdItemManager) qe_GdItemManager = new Tqe_GdItemManager();
  if (!qe_Role) qe_Role = new Tqe_Role(ownId_, ownName_);
}

void Tqe_SceneCtrl::FreeWorld() {
  if (!worldMade_) return;
  worldMade_ = false;
  delete qe_Role;
  qe_Role = nullptr;
  delete qe_GdItemManager;
  qe_GdItemManager = nullptr;
  delete qe_NPCManager;
  qe_NPCManager = nullptr;
  FreePathFinders();
  delete qe_Mans;
  qe_Mans = nullptr;
  delete qe_MapCtrl;
  qe_MapCtrl = nullptr;
  delete qe_PlayerManager;
  qe_PlayerManager = nullptr;
}

void Tqe_SceneCtrl::FrameStep() {
  ++FrameCount;
  // The world's logic step: every man moves (the own man follows his path), then the camera follows him.
  if (qe_Mans) qe_Mans->UpdateMen();
  if (qe_MapCtrl && qe_Mans && qe_Mans->MyRole && (SceneKind == kTileMap || SceneKind == kSceneMap || SceneKind == 6 || SceneKind == 8)) {
    const Tqe_Man& own = *qe_Mans->MyRole;
    if (own.AtSea) qe_MapCtrl->FollowView(own.SeaX, own.SeaY);
    else qe_MapCtrl->FollowView(own.GetX(), own.GetY());
  }
  if (SceneKind == kFight) FightSceneStep();
}

void Tqe_SceneCtrl::DrawScene() {
  if (SceneKind == kFight) {
    DrawFightScene();
    return;
  }
  // No map is loaded yet: the view is cleared so the windows draw over an empty scene.
  plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return;
  plat::FillRect(dst, plat::MakeRect(0, 0, dst.width, dst.height), 0);
}

void Tqe_SceneCtrl::DrawOverlays() {}

void Tqe_SceneCtrl::BeginMapChange() { ChangingMap = true; }

void Tqe_SceneCtrl::ChangeMap(int32_t mapId) {
  MapId = mapId;
  ChangingMap = false;
  if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->NowMap = static_cast<uint16_t>(mapId);
  if (qe_Role) qe_Role->MapId = static_cast<uint16_t>(mapId);
}

int32_t Tqe_SceneCtrl::GetMusicKind() const {
  const int32_t kind = qe_GameSet ? qe_GameSet->MusicKind : 1;
  return kind >= 1 && kind <= 4 ? kind : 1;
}

void Tqe_SceneCtrl::PopEffect() {
  if (!Effects.empty()) Effects.pop_front();
  Waiting = false;
}
