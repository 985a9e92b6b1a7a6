#include "scene/qe_scene.h"

#include "role/qe_factions.h"
#include "role/qe_players.h"
#include "scene/qe_scene_effects.h"
#include "role/qe_role.h"
#include "shell/qe_gameset.h"
#include "ui/qe_menu.h"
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
  // The NPCs, the hunters and the map events.
  if (!qe_NPCManager) qe_NPCManager = new Tqe_NPCManager();
  if (!qe_HunterManager) qe_HunterManager = new Tqe_HunterManager();
  if (!qe_DornObjArray) qe_DornObjArray = new TDorn_objArray();
  if (!qe_EventPack) qe_EventPack = new TDorn_EventPack();
  RegisterBuiltInEffects();
  if (!qe_GdItemManager) qe_GdItemManager = new Tqe_GdItemManager();
  if (!qe_FactionManager) qe_FactionManager = new Tqe_FactionManager();
  if (!qe_PartyManager) qe_PartyManager = new Tqe_PartyManager();
  if (!qe_BodyManager) qe_BodyManager = new Tqe_BodyManager();
  if (!qe_GroupManager) qe_GroupManager = new Tqe_GroupManager();
  if (!qe_Role) qe_Role = new Tqe_Role(ownId_, ownName_);
}

void Tqe_SceneCtrl::FreeWorld() {
  if (!worldMade_) return;
  worldMade_ = false;
  delete qe_Role;
  qe_Role = nullptr;
  delete qe_PartyManager;
  qe_PartyManager = nullptr;
  delete qe_FactionManager;
  qe_FactionManager = nullptr;
  delete qe_GroupManager;
  qe_GroupManager = nullptr;
  delete qe_BodyManager;
  qe_BodyManager = nullptr;
  delete qe_GdItemManager;
  qe_GdItemManager = nullptr;
  delete qe_NPCManager;
  qe_NPCManager = nullptr;
  delete qe_HunterManager;
  qe_HunterManager = nullptr;
  delete qe_DornObjArray;
  qe_DornObjArray = nullptr;
  delete qe_EventPack;
  qe_EventPack = nullptr;
  Effects.clear();
  FreePathFinders();
  delete qe_Mans;
  qe_Mans = nullptr;
  delete qe_MapCtrl;
  qe_MapCtrl = nullptr;
  // The men point at their player records: the list goes after them.
  delete qe_PlayerManager;
  qe_PlayerManager = nullptr;
}

void Tqe_SceneCtrl::FrameStep() {
  ++FrameCount;
  // The world's logic step: every man moves (the own man follows his path), then the camera follows him.
  if (qe_Mans) qe_Mans->UpdateMen();
  StepEventsAndFigures();
  if (qe_MapCtrl && qe_Mans && qe_Mans->MyRole && (SceneKind == kTileMap || SceneKind == kSceneMap || SceneKind == 6 || SceneKind == 8)) {
    const Tqe_Man& own = *qe_Mans->MyRole;
    if (own.AtSea) qe_MapCtrl->FollowView(own.SeaX, own.SeaY);
    else qe_MapCtrl->FollowView(own.GetX(), own.GetY());
  }
  if (SceneKind == kFight) FightSceneStep();
}

void Tqe_SceneCtrl::DrawScene() {
  // No map is loaded yet: the view is cleared so the windows draw over an empty scene.
  plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return;
  plat::FillRect(dst, plat::MakeRect(0, 0, dst.width, dst.height), 0);
}

void Tqe_SceneCtrl::DrawOverlays() {
  // The NPCs' and hunters' overlays of the frame's draw list, and the name plate of the hovered one.
  if (qe_MapCtrl && (SceneKind == kTileMap || SceneKind == kSceneMap))
    DrawNpcAndHunterOverlays(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY, qe_GameSet && qe_GameSet->Options[64] != 0,
                             qe_MenuHandler ? qe_MenuHandler->Hover : nullptr);
}

void Tqe_SceneCtrl::BeginMapChange() {
  ChangingMap = true;
  ClearEffects();
}

void Tqe_SceneCtrl::ChangeMap(int32_t mapId) {
  MapId = mapId;
  ChangingMap = false;
  if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->NowMap = static_cast<uint16_t>(mapId);
  if (qe_Role) qe_Role->MapId = static_cast<uint16_t>(mapId);
  LoadMapEvents(mapId);
}

int32_t Tqe_SceneCtrl::GetMusicKind() const {
  const int32_t kind = qe_GameSet ? qe_GameSet->MusicKind : 1;
  return kind >= 1 && kind <= 4 ? kind : 1;
}

void Tqe_SceneCtrl::PopEffect() {
  if (!Effects.empty()) Effects.pop_front();
  Waiting = false;
  if (qe_EventPack) qe_EventPack->Waiting = 0;
  if (Effects.empty()) EventRunning = false;
}
