#include "stage/qe_scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "martial/SOV_CooperateLight.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_lightpresent.h"
#include "foundation/qe_pixel.h"
#include "platform/surface.h"
#include "platform/clock.h"
#include "world/qe_factions.h"
#include "role/qe_org.h"
#include "world/qe_players.h"
#include "stage/qe_scene_effects.h"
#include "role/qe_role.h"
#include "role/Mef_HighLevelSkill.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"
#include "core/qe_gameset.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "stage/B_Weather.h"
#include "stage/qe_scene_hosting.h"
#include "stage/qe_work_onto.h"
#include "stage/Bix_GushItem.h"
#include "map/Vor_Fire.h"
#include "stage/mef_WishLight.h"
#include "foundation/qe_hover.h"
#include "world/qe_airlight.h"
#include "world/qe_manflash.h"
#include "world/qe_npc.h"
#include "world/qe_npcmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_world.h"
#include "world/qe_worldhelp.h"
#include "world/qe_worldobjects.h"

Tqe_SceneCtrl* qe_SceneCtrl = nullptr;

// ---- pass slots

namespace {

struct TSlotPass {
  int order;
  TScenePass pass;
};

// Each slot's passes as a list that is never changed once made: a registration makes a new list, so a frame
// runs the list it started with (a pass may register or remove passes) without copying it.
using TSlotPasses = std::shared_ptr<const std::vector<TSlotPass>>;
std::array<TSlotPasses, static_cast<size_t>(TSceneSlot::Count)>& Slots() {
  static std::array<TSlotPasses, static_cast<size_t>(TSceneSlot::Count)> slots;
  return slots;
}

void RunSlot(TSceneSlot slot, Tqe_SceneCtrl& scene) {
  const TSlotPasses passes = Slots()[static_cast<size_t>(slot)];
  if (!passes) return;
  for (const TSlotPass& p : *passes)
    if (p.pass) p.pass(scene);
}

}  // namespace

void RegisterScenePass(TSceneSlot slot, int order, TScenePass pass) {
  TSlotPasses& slotPasses = Slots()[static_cast<size_t>(slot)];
  auto v = slotPasses ? std::make_shared<std::vector<TSlotPass>>(*slotPasses)
                      : std::make_shared<std::vector<TSlotPass>>();
  auto it = std::find_if(v->begin(), v->end(), [&](const TSlotPass& p) { return p.order == order; });
  if (it != v->end()) {
    it->pass = std::move(pass);
  } else {
    v->push_back({order, std::move(pass)});
    std::stable_sort(v->begin(), v->end(), [](const TSlotPass& a, const TSlotPass& b) { return a.order < b.order; });
  }
  slotPasses = std::move(v);
}

void ClearScenePasses() {
  for (auto& v : Slots()) v.reset();
}

// ---- controller

Tqe_SceneCtrl::Tqe_SceneCtrl(int32_t ownId, std::string ownName) : ownId_(ownId), ownName_(std::move(ownName)) {
  qe_SceneState = this;
}

Tqe_SceneCtrl::~Tqe_SceneCtrl() {
  if (SceneKind == kFight) LeaveFightScene();
  FreeWorld();
  if (qe_SceneCtrl == this) qe_SceneCtrl = nullptr;
  if (qe_SceneState == this) qe_SceneState = nullptr;
}

namespace {
// Whether the world set-up made the advanced-skill record (one made by someone else is left to its maker).
bool g_madeHighLevelSkill = false;
}  // namespace

void Tqe_SceneCtrl::SetupWorld() {
  if (worldMade_) return;
  worldMade_ = true;
  RegisterWorldDrawPasses();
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
  if (!qe_OrgManager) qe_OrgManager = new Tqe_OrgManager();
  if (!qe_PartyManager) qe_PartyManager = new Tqe_PartyManager();
  if (!qe_BodyManager) qe_BodyManager = new Tqe_BodyManager();
  if (!qe_GroupManager) qe_GroupManager = new Tqe_GroupManager();
  if (!qe_Role) qe_Role = new Tqe_Role(ownId_, ownName_);
  if (!qe_DornDraw) {
    qe_DornDraw = new TDorn_Draw();
    madeGround_ = true;
  }
  if (!qe_SceneHandle) {
    qe_SceneHandle = new ZQW_SceneHandle();
    madeScene_ = true;
  }
  if (!qe_AirLightManager) qe_AirLightManager = new Tzu_AirLightManager();
  MakeAuraLightPictures();
  // Last: the advanced-skill record.
  if (!qe_HighLevelSkill) {
    qe_HighLevelSkill = new Tmef_HighLevelSkill();
    g_madeHighLevelSkill = true;
  }
}

void Tqe_SceneCtrl::FreeWorld() {
  // The map engines this controller made (also those a map change made without the world).
  if (madeScene_) {
    delete qe_SceneHandle;
    qe_SceneHandle = nullptr;
    madeScene_ = false;
  }
  if (madeGround_) {
    delete qe_DornDraw;
    qe_DornDraw = nullptr;
    madeGround_ = false;
  }
  if (!worldMade_) return;
  worldMade_ = false;
  if (g_madeHighLevelSkill) {
    delete qe_HighLevelSkill;
    qe_HighLevelSkill = nullptr;
    g_madeHighLevelSkill = false;
  }
  delete qe_Role;
  qe_Role = nullptr;
  delete qe_PartyManager;
  qe_PartyManager = nullptr;
  delete qe_FactionManager;
  qe_FactionManager = nullptr;
  delete qe_OrgManager;
  qe_OrgManager = nullptr;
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
  FreeWeatherManager();
  FreeGushItemMrg();
  Tmef_WhishLightHandler::Clear();
  delete qe_AirLightManager;
  qe_AirLightManager = nullptr;
  qe_TextFires.Clear();
  FreeParticleSystem();
  FreePathFinders();
  delete qe_Mans;
  qe_Mans = nullptr;
  delete qe_MapCtrl;
  qe_MapCtrl = nullptr;
  // The men point at their player records: the list goes after them.
  delete qe_PlayerManager;
  qe_PlayerManager = nullptr;
}

uint32_t Tqe_SceneCtrl::TimedActionDuration(int32_t cursorKind) {
  // Only the gathering cursor's duration is known; every other timed action takes as long.
  (void)cursorKind;
  return 5000;
}

void Tqe_SceneCtrl::FrameStep() {
  ++FrameCount;
  const uint32_t now = CurrentTimeMs;
  UpdateGameClock();
  // The world's logic step: every man moves (the own man follows his path), then the camera follows him.
  if (qe_Mans) {
    qe_Mans->UpdateMen();
    for (int32_t i = 0; i < qe_Mans->UsedCount; ++i)
      if (Tqe_Man* m = qe_Mans->GetMan(i)) AdvanceManFlashSlots(*m);
  }
  StepEventsAndFigures();
  HoverMapEvents();
  if (qe_MapCtrl && qe_Mans && qe_Mans->MyRole && (SceneKind == kTileMap || SceneKind == kSceneMap || SceneKind == 6 || SceneKind == 8)) {
    const Tqe_Man& own = *qe_Mans->MyRole;
    if (own.AtSea) qe_MapCtrl->FollowView(own.SeaX, own.SeaY);
    else qe_MapCtrl->FollowView(own.GetX(), own.GetY());
  }
  if (SceneKind == kFight) FightSceneStep();
  if (SceneKind == kMiniGame) MiniGameStep();
  // A scene change that the server never answered is given up after 20 seconds.
  if (SceneChangePending && now - SceneChangeTime > 20000) SceneChangePending = false;
  if (TimedAction && now - TimedActionStart >= TimedActionDuration(TimedActionCursor)) {
    TimedAction = false;
    if (OnTimedActionEnd) OnTimedActionEnd();
  }
  RunSlot(TSceneSlot::Frame, *this);
}

void Tqe_SceneCtrl::HoverMapEvents() {
  if (!DoorPlateHook) return;
  DoorPlateHook(false, 0);
  if (!TownArea || !qe_EventPack || !qe_NPCManager || !qe_MenuHandler || qe_MenuHandler->PrevHoverIsWidget) return;
  const void* hover = qe_MenuHandler->PrevHover;
  if (!hover) return;
  const Tqe_NPC* npc = nullptr;
  for (int32_t i = 0; i < qe_NPCManager->UsedCount && !npc; ++i)
    if (const Tqe_NPC* n = qe_NPCManager->GetNpc(i); n == hover) npc = n;
  if (!npc) return;
  for (const TDorn_Event& e : qe_EventPack->Events) {
    if (e.Object != npc->Number) continue;
    for (uint16_t id : e.Effects) {
      const auto it = qe_EventPack->EffectTable.find(id);
      if (it == qe_EventPack->EffectTable.end() || it->second.Kind != 4) continue;
      const int32_t target = it->second.Params[0];
      // A door into a house lot that has no house yet is no door.
      const bool houseLot = target >= 23000 && target <= 24999 && target % 100 != 0;
      if (houseLot && HouseBuiltHook && !HouseBuiltHook(target)) continue;
      DoorPlateHook(true, target);
      return;
    }
  }
}

namespace {

// Whether the world drawing of a tile map begins with ground tiles that cover the whole work picture (the
// map's own ground, not a ridden vehicle's interior).
bool GroundCoversWorkPicture(int32_t sceneKind) {
  if (sceneKind != Tqe_SceneCtrl::kTileMap || CurrentSceneKind() != 0 || !qe_MapCtrl || !qe_DornDraw) return false;
  if (Tqe_MapCtrl::CartSceneRuns()) return false;
  return qe_DornDraw->GroundCoversView(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
}

}  // namespace

void ClearWorkPictureAround(const plat::Rect& ground) {
  const plat::SurfaceView work = qe_ScreenPic.View();
  const plat::Rect g = plat::Intersect(ground, plat::Rect{0, 0, work.width, work.height});
  if (g.Empty()) {
    plat::FillPixels(work.pixels, static_cast<size_t>(work.width) * static_cast<size_t>(work.height), 0);
    return;
  }
  plat::FillRect(work, plat::Rect{0, 0, work.width, g.top}, 0);
  plat::FillRect(work, plat::Rect{0, g.top, g.left, g.bottom}, 0);
  plat::FillRect(work, plat::Rect{g.right, g.top, work.width, g.bottom}, 0);
  plat::FillRect(work, plat::Rect{0, g.bottom, work.width, work.height}, 0);
}

void Tqe_SceneCtrl::DrawScene() {
  RunSlot(TSceneSlot::DrawStart, *this);
  if (SceneKind == kFight) {
    DrawFightScene();
    return;
  }
  plat::SurfaceView dst = UiBackSurface();
  if (!qe_ScreenPic.Loaded() || !qe_LightMap.Loaded()) return;
  const bool map = SceneKind == kTileMap || SceneKind == kSceneMap;
  const uint16_t level = map ? kLightByDoubleHour[DoubleHour % 12] : uint16_t{64};
  // In full light the present would copy the work picture as it is wherever no light went in: the frame is
  // composed straight onto the back surface instead, and only the lights' places are lit there after.
  plat::Surface* back = UiBackSurfaceObject();
  std::optional<TWorkPictureOnto> onto;
  if (level == 64 && !qe_IsRgb555 && back && WorkPictureGoesStraightOnto(dst)) onto.emplace(*back);
  // The work picture is cleared (unless the tile map's ground, drawn first, covers all of it, or a mini-game's
  // fixed ground is put back or drawn and kept) and the light map filled by the game's hour (where it does not
  // hold that level yet).
  const bool groundKept = SceneKind == kMiniGame && MiniGameGround();
  if (!groundKept && !GroundCoversWorkPicture(SceneKind)) {
    const plat::Rect ground =
        SceneKind == kMiniGame && qe_SceneHosting.MiniGame ? qe_SceneHosting.MiniGame->OpaqueGround() : plat::Rect{};
    ClearWorkPictureAround(ground);
  }
  FillLightMap(level);
  if (qe_MapCtrl && map) {
    qe_MapCtrl->DrawWorld();
    if (qe_GushItemMrg && SceneKind == kSceneMap) qe_GushItemMrg->DrawAfter(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
    if (qe_WeatherManager && WeatherOn) qe_WeatherManager->StepAndDraw();
  } else {
    if (SceneKind == kMiniGame) MiniGameFrame();
    else if (SceneKind == 4) DiceFrame();
    RunSlot(TSceneSlot::WorldKind, *this);
  }
  RunSlot(TSceneSlot::Effects, *this);
  DrawCooperateLight();
  if (onto) {
    LightWorkPictureWhereItLies();
    return;
  }
  if (!dst.Valid() || dst.width < qe_ScreenPic.Width() || dst.height < qe_ScreenPic.Height()) return;
  if (qe_IsRgb555) PresentLit555(std::as_const(qe_ScreenPic).Pixels(), dst.pixels, qe_LightMap.Pixels(), 0, qe_ScreenPic.Height(), dst.pitch);
  // Only where lights went in is the light map read; elsewhere the hour's level is applied.
  else PresentWorkPictureLit565(dst.pixels, dst.pitch);
}

bool Tqe_SceneCtrl::SceneCoversFrame(const plat::SurfaceView& dst) const {
  if (!dst.Valid() || !(dst.clip == plat::MakeRect(0, 0, dst.width, dst.height))) return false;
  if (SceneKind == kFight) {
    // Without a fight picture the fight scene fills dst black; with one it copies the picture at (0, 0).
    if (!RV || !ActiveFight || !qe_ScreenPic.Loaded()) return true;
    return qe_ScreenPic.Width() >= dst.width && qe_ScreenPic.Height() >= dst.height;
  }
  // The other scenes present the lit work picture: every row of it, each kScreenWidth pixels wide.
  return qe_ScreenPic.Loaded() && qe_LightMap.Loaded() && qe_ScreenPic.Width() <= dst.width &&
         qe_ScreenPic.Height() == dst.height && kScreenWidth >= dst.width;
}

void Tqe_SceneCtrl::DrawOverlays() {
  if (qe_MapCtrl && (SceneKind == kTileMap || SceneKind == kSceneMap || SceneKind == 6 || SceneKind == 8)) {
    qe_MapCtrl->DrawOverlays();
    qe_MapCtrl->DrawManTops();
    // The label of the hovered object: an NPC's or hunter's name plate (while plates are off), a ground
    // item's, remains', escort figure's or mount's label. The frame's own hover is found again while it is
    // drawn, so the labels follow what the mouse rested on when the last frame ended (nothing while it was
    // on a window); the drawers look the object up among the living ones before they touch it.
    const void* hover =
        qe_MenuHandler && !qe_MenuHandler->PrevHoverIsWidget ? qe_MenuHandler->PrevHover : nullptr;
    const int32_t vx = qe_MapCtrl->OriginX, vy = qe_MapCtrl->OriginY;
    DrawHoveredNpcPlate(vx, vy, qe_GameSet && qe_GameSet->Options[64] != 0, hover);
    if (hover) DrawGroundObjectLabel(hover, vx, vy, qe_MapCtrl->CtrlHeld);
    // The scene's particle bursts, text fireworks and the lanterns' texts.
    ParticleSystem().StepAndDraw(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
    qe_TextFires.StepAndDraw(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
    if (qe_AirLightManager && qe_GameSet && qe_GameSet->Options[72]) qe_AirLightManager->DrawAllTexts();
    if (qe_WhishLightHandler)
      for (const Tmef_WishLight& l : qe_WhishLightHandler->Lights)
        if (&l == qe_HoverTarget) l.DrawLabel(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
  }
  RunSlot(TSceneSlot::Overlays, *this);
}

void Tqe_SceneCtrl::BeginMapChange() {
  ChangingMap = true;
  ClearEffects();
  RunSlot(TSceneSlot::MapChangeReset, *this);
}

bool Tqe_SceneCtrl::RestoreMapScene(int32_t mapId) {
  const TSceneInfo info = SceneInfoOf(mapId);
  SceneKind = info.Kind;
  MapName = info.Name;
  SmallFigures = info.SmallFigures;
  Forbidden = info.Forbidden;
  MusicKind = info.Music >= 1 && info.Music <= 4 ? info.Music : 1;
  WeatherCode = info.Weather;
  WeatherOn = info.Weather != 0;
  bool loaded = false;
  int32_t w = 0, h = 0;
  if (SceneKind == kSceneMap) {
    if (!qe_SceneHandle) {
      qe_SceneHandle = new ZQW_SceneHandle();
      madeScene_ = true;
    }
    loaded = qe_SceneHandle->LoadScene(mapId);
    w = qe_SceneHandle->WidthPixels();
    h = qe_SceneHandle->HeightPixels();
  } else if (SceneKind == kTileMap) {
    if (!qe_DornDraw) {
      qe_DornDraw = new TDorn_Draw();
      madeGround_ = true;
    }
    loaded = qe_DornDraw->LoadMap(mapId);
    w = qe_DornDraw->WidthPixels();
    h = qe_DornDraw->HeightPixels();
  }
  if (qe_MapCtrl && (SceneKind == kTileMap || SceneKind == kSceneMap)) qe_MapCtrl->SetMapSize(w, h);
  return loaded;
}

void Tqe_SceneCtrl::ShowSceneMap(int32_t mapId) {
  MapId = mapId;
  if (qe_Mans && qe_Mans->MyRole) {
    Tqe_Man& own = *qe_Mans->MyRole;
    own.NowMap = static_cast<uint16_t>(mapId);
    if (qe_MapCtrl) {
      if (SceneKind == kSceneMap && qe_SceneHandle) {
        int32_t x = own.X, y = own.Y;
        qe_SceneHandle->Snap(x, y);
        own.X = x;
        own.Y = y;
      }
      qe_MapCtrl->CenterViewOn(own.GetX(), own.GetY());
    }
  }
  if (qe_Role) qe_Role->MapId = static_cast<uint16_t>(mapId);
  ChangingMap = false;
  Loading = false;
  mapShown_ = true;
  UpdateMapWeather(mapId);
  RunSlot(TSceneSlot::MapLoaded, *this);
}

void Tqe_SceneCtrl::ChangeMap(int32_t mapId) {
  Loading = true;
  // The town areas (villages 21000-21999, towns 22000-22999): the house handler draws its lots over them.
  TownArea = mapId / 1000 == 21 || mapId / 1000 == 22;
  RestoreMapScene(mapId);
  LoadMapEvents(mapId);
  ShowSceneMap(mapId);
}

int32_t Tqe_SceneCtrl::GetMusicKind() const {
  if (mapShown_) return MusicKind >= 1 && MusicKind <= 4 ? MusicKind : 1;
  const int32_t kind = qe_GameSet ? qe_GameSet->MusicKind : 1;
  return kind >= 1 && kind <= 4 ? kind : 1;
}

void Tqe_SceneCtrl::PopEffect() {
  if (!Effects.empty()) Effects.pop_front();
  Waiting = false;
  if (qe_EventPack) qe_EventPack->Waiting = 0;
  if (Effects.empty()) EventRunning = false;
}

void Tqe_SceneCtrl::SetGameTime(int32_t value) {
  GameTimeBase = value - value % 4;
  GameClockStart = CurrentTimeMs - static_cast<uint32_t>(value % 4) * kQuarterMs;
  UpdateGameClock();
}

void Tqe_SceneCtrl::SetGameTimeNow(int32_t value) {
  GameTimeBase = value;
  GameClockStart = CurrentTimeMs;
  UpdateGameClock();
}

void Tqe_SceneCtrl::UpdateGameClock() {
  int64_t t = GameTime();
  if (t < 0) t = 0;
  DoubleHour = static_cast<uint8_t>((t % 96) / 8);
  Quarter = static_cast<uint8_t>(t % 8);
  MonthIndex = static_cast<uint8_t>((t % 34560) / 2880);
  DayIndex = static_cast<uint8_t>((t % 2880) / 96);
  YearIndex = static_cast<int32_t>(std::min<int64_t>(t / 34560, INT32_MAX));
  GameTimeByte = DoubleHour;
  lastDoubleHour_ = DoubleHour;
  lastQuarter_ = Quarter;
  SetGameClock(DoubleHour, Quarter);
}
