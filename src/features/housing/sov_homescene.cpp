#include "features/housing/sov_homescene.h"

#include <algorithm>
#include <array>
#include <memory>
#include <random>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "features/housing/mef_home_board.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/decor_scene.h"
#include "features/housing/mef_home_dialogs.h"
#include "features/housing/sov_homework.h"
#include "features/housing/sov_kdraw.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"

namespace {

constexpr uint8_t kDecorExtKind = 187;
// How many rings around a blocked point are searched for an open cell.
constexpr int32_t kHouseSettleRings = 40;
constexpr int kDecorMapLoadedOrder = 16, kDecorWorldOrder = 20, kDecorOverlayOrder = 11, kDecorFrameOrder = 20;
// Characters whose id lies in this range (the game's own figures) use no furniture; neither does a
// character above the player-id gate while a trade is open.
constexpr int32_t kFurnitureGateLow = 71, kFurnitureGateHigh = 400, kTradeGateId = 1900;

// ---- the picture cache of the furniture parts ----

class TKSOV_CachePic : public TDecorPictureCache {
 public:
  static constexpr int kSlots = 150;
  TKSOV_CachePic()
      : TDecorPictureCache(kSlots, 1024, 20), mrg_("pic\\HomeObj.mrg", MrgMissing::Empty), scene6_("pic\\Scene6.mrg", MrgMissing::Empty) {
    Load(mrg_, "Mark12", Marks);
    static constexpr const char* kDoors[4] = {"210902", "210903", "210906", "210904"};
    for (int i = 0; i < 4; ++i) Load(scene6_, kDoors[i], Doors[static_cast<size_t>(i)]);
  }
  int32_t FrameCounter = 0;
  std::array<Tqe_Mem8bit, 4> Doors;

 private:
  void LoadPart(const char* name, Tqe_Mem8bit& pic) override { Load(mrg_, name, pic); }
  Tqe_MrgFile mrg_, scene6_;
};

std::unique_ptr<TKSOV_CachePic> gCache;
int32_t gEditViewX = 0, gEditViewY = 0;
bool gEditViewSet = false;

TKSOV_CachePic& Cache() {
  if (!gCache) gCache = std::make_unique<TKSOV_CachePic>();
  return *gCache;
}

// The engine with its picture widths wired to the cache.
TSOV_KDraw& Decor() {
  TSOV_KDraw& d = HomeDecor();
  if (!d.PictureWidth) d.PictureWidth = [](uint16_t id) { return Cache().FindOrLoad(id).Width(); };
  if (!d.OnStockChanged) d.OnStockChanged = [] {
    if (qe_HomeWorkForm) qe_HomeWorkForm->FillCategoryList();
  };
  return d;
}

void PictureOffset(uint16_t id, int32_t& dx, int32_t& dy) {
  static constexpr TDecorOffset kOffsets[] = {
      {1, 1, 10, 0},     {3, 3, 10, 0},     {5, 5, 10, 0},     {7, 7, 10, 0},     {11, 11, 10, 0},   {13, 13, 10, 0},
      {15, 15, 10, 0},   {17, 17, 10, 0},   {25, 28, 10, 0},   {201, 203, 10, 0}, {207, 209, 10, 0}, {412, 413, 10, 0},
      {21, 24, 5, 0},    {401, 401, 5, 0},  {404, 404, 5, 0},  {421, 424, 5, 0},  {31, 32, -30, -5}, {33, 38, 20, -5},
      {102, 102, -10, 0}, {354, 354, -10, 0}, {358, 358, -10, 0}, {103, 103, 15, -5}, {104, 105, 5, -5},
      {343, 343, 5, -5}, {347, 347, 5, -5}, {106, 106, -5, -5}, {344, 344, -5, -5}, {348, 348, -5, -5},
      {107, 107, 8, 10}, {108, 108, -2, 10}, {111, 111, 0, -5}, {115, 115, 0, -5}, {304, 304, 0, -5},
      {308, 308, 0, -5}, {112, 112, -10, -5}, {116, 116, -10, -5}, {113, 113, 10, -20}, {117, 117, 10, -20},
      {114, 114, 0, -20}, {118, 118, 0, -20}, {204, 206, 10, 15}, {210, 212, 10, 15}, {301, 301, 10, 15},
      {305, 305, 10, 15}, {351, 351, 10, 15}, {355, 355, 10, 15}, {302, 302, 0, 15}, {306, 306, 0, 15},
      {352, 352, 0, 15}, {356, 356, 0, 15}, {303, 303, 10, -5}, {307, 307, 10, -5}, {321, 322, 25, 5},
      {327, 328, 25, 5}, {335, 336, 25, 5}, {323, 324, 25, -10}, {325, 326, 25, -5}, {331, 332, 20, 5},
      {333, 334, 20, -10}, {337, 338, 20, -15}, {341, 341, 20, 10}, {345, 345, 20, 10}, {342, 342, 10, 10},
      {346, 346, 10, 10}, {411, 411, 20, 0}, {414, 414, 20, 0}, {442, 442, 20, 0}, {431, 431, 15, 0},
      {432, 432, -15, 0}, {433, 433, 30, 0}, {434, 434, -30, 0}, {441, 441, -30, 0}, {443, 444, -25, 0}};
  FindDecorOffset(kOffsets, id, dx, dy);
}

bool EditingScene() { return qe_SceneCtrl && qe_SceneCtrl->SceneKind == 9; }

int32_t MouseX() { return qe_MenuHandler ? qe_MenuHandler->MouseX : -1; }
int32_t MouseY() { return qe_MenuHandler ? qe_MenuHandler->MouseY : -1; }

// One part into the world picture (effect code 0 keyed, 1 tinted; layer flag 0 rugs, 1 standing, 2 ghost).
void DrawPart(TSOV_KDraw& d, int32_t col, int32_t row, uint16_t id, int16_t object, int effect, int layerFlag) {
  TKSOV_CachePic& cache = Cache();
  cache.StartPart(object);
  const TDecorationIndexEntry& entry = d.Catalogue.EntryOf(id);
  const Tqe_Mem8bit& pic = cache.FindOrLoad(cache.FrameOf(id, entry.Frames, cache.FrameCounter));
  if (!pic.Loaded()) return;
  int32_t x = 0, y = 0, left = 0, top = 0;
  PlacePart(d, col, row, entry, pic, x, y, left, top);
  int32_t dx = 0, dy = 0;
  PictureOffset(id, dx, dy);
  left += dx;
  top += dy;
  if (EditingScene()) {
    if (effect == 0) qe_ScreenPic.DrawFrom(left, top, pic, true);
    else if (effect == 1) qe_ScreenPic.DrawTintedFrom(left, top, pic, 0x5000);
    return;
  }
  const TSOV_NPCModule* owner = object >= 0 && object < kHomeObjects && d.PickTargets[static_cast<size_t>(object)].Active
                                    ? &d.PickTargets[static_cast<size_t>(object)]
                                    : nullptr;
  const bool checkered = cache.SeeThroughPart(d, object, layerFlag >= 1, left, top, pic, entry.Lift);
  if (checkered) qe_ScreenPic.DrawCheckeredFromAndPick(owner, MouseX(), MouseY(), left, top, pic);
  else qe_ScreenPic.DrawFromAndPick(owner, MouseX(), MouseY(), left, top, pic, true);
}

void StartFrame(TSOV_KDraw& d, int32_t vx, int32_t vy) {
  Cache().PhaseCursor = 0;
  Cache().FrameCounter = (Cache().FrameCounter + 1) % 100;
  d.ViewX = vx;
  d.ViewY = vy;
}

void DrawInterior(TSOV_KDraw& d, int32_t vx, int32_t vy) {
  const bool lower = d.MapNo / 1000 == 24 && TSOV_KDraw::IsFirstFloor(d.MapNo);
  std::vector<int32_t> standing;
  d.Interior.DrawGroundAndListObjects(vx, vy + (lower ? 35 : 15), standing);
}

void DrawClosedDoor(TSOV_KDraw& d, int32_t vx, int32_t vy) {
  if (!TSOV_KDraw::IsFirstFloor(d.MapNo) || d.UpperDoor != 2) return;
  int door = -1, x = 0, y = 0;
  switch (d.LotHouseKind) {
    case 1: case 2: door = 0, x = 685, y = 210; break;
    case 7: case 8: door = 2, x = 64, y = 198; break;
    case 12: case 13: door = 3, x = 847, y = 61; break;
    case 17: case 18: door = 1, x = 180, y = 47; break;
    default: return;
  }
  const Tqe_Mem8bit& pic = Cache().Doors[static_cast<size_t>(door)];
  if (pic.Loaded()) qe_ScreenPic.DrawFrom(x - vx, y - vy, pic, true);
}

void ClampEditView(const TSOV_KDraw& d) {
  gEditViewX = std::max(gEditViewX, 0);
  gEditViewY = std::max(gEditViewY, 0);
  gEditViewX = std::min(gEditViewX, d.W - 800);
  gEditViewY = std::min(gEditViewY, d.H - 512);
}

void DrawEditScene(TSOV_KDraw& d) {
  const int32_t mx = MouseX(), my = MouseY();
  ScrollAtViewEdge(mx, my, gEditViewX, gEditViewY, d.EdgePace, CurrentTimeMs);
  ClampEditView(d);
  StartFrame(d, gEditViewX, gEditViewY);
  DrawInterior(d, d.ViewX, d.ViewY);
  const auto draw = [&d](int32_t c, int32_t r, uint16_t id, int16_t object, int effect, int layer) {
    DrawPart(d, c, r, id, object, effect, layer);
  };
  DrawEditParts(d, d.LastCanPlace, Cache().Marks, mx, my, draw, draw);
  if (d.GridOverlay) DrawBlockedCellMarks(d, Cache().Marks, 200, TSOV_KDraw::kGridCells);
}

// The name over hovered furniture.
void DrawHoverName(TSOV_KDraw& d, int32_t index) {
  const TPlacedObjectRecord& r = d.HouseSlot().Records[static_cast<size_t>(index)];
  static constexpr TDecorOffset kNames[] = {
      {1, 1, 80, 100},  {3, 3, 80, 100},  {2, 2, 0, 100},    {4, 4, 0, 100},    {5, 5, 60, 80},    {7, 7, 60, 80},
      {6, 6, 10, 80},   {8, 8, 10, 80},   {9, 9, 70, 110},   {11, 11, 70, 110}, {10, 10, -10, 110}, {12, 12, -10, 110},
      {13, 13, 50, 130}, {15, 15, 50, 130}, {14, 14, -30, 130}, {16, 16, -30, 130}, {17, 17, 20, 90}, {19, 19, 20, 90},
      {18, 18, 10, 90}, {20, 20, 10, 90}, {21, 24, 20, 110}, {25, 25, 60, 70}, {27, 27, 60, 70}, {26, 26, 0, 70},
      {28, 28, 0, 70},  {29, 29, 30, 60}, {31, 31, 30, 60},  {30, 30, 0, 70},   {32, 32, 0, 70},   {33, 33, 70, 150},
      {35, 35, 70, 150}, {34, 34, 0, 150}, {36, 36, 0, 150}, {37, 37, 60, 100}, {39, 39, 60, 100}, {38, 38, 20, 100},
      {40, 40, 20, 100}, {41, 41, 80, 120}, {43, 43, 80, 120}, {42, 42, -30, 120}, {44, 44, -30, 120},
      {45, 45, 70, 120}, {47, 47, 70, 120}, {46, 46, -30, 120}, {48, 48, -30, 120}, {49, 49, 50, 70}, {51, 51, 50, 70},
      {50, 50, 15, 65}, {52, 52, 15, 65}, {53, 53, 50, 65}, {55, 55, 50, 65}, {54, 54, 15, 65}, {56, 56, 15, 65},
      {57, 58, 30, 80}, {59, 60, 30, 70}, {61, 64, 30, 70}, {65, 65, 0, 100}, {68, 68, 0, 100}, {66, 67, 30, 100},
      {69, 74, 0, 100}, {75, 75, 32, 100}, {76, 76, 30, 110}, {77, 77, 24, 58}};
  int32_t dx = 0, dy = 0;
  if (!FindDecorOffset(kNames, r.Kind, dx, dy)) return;
  int32_t x = 0, y = 0;
  d.CellCentre(r.Column, r.Row, x, y);
  const int32_t vx = qe_MapCtrl ? qe_MapCtrl->OriginX : 0, vy = qe_MapCtrl ? qe_MapCtrl->OriginY : 0;
  plat::SurfaceView dst = UiBackSurface();
  if (dst.pixels)
    UiText().DrawText(dst, 0, x - dx - vx, y - dy - vy, true, TSOV_KDraw::CategoryNameOfKind(r.Kind), 20, 300, 0, 0xFFE0, 0);
}

// A map change into a house map.
void OnHouseMapLoaded(Tqe_SceneCtrl& scene) {
  if (scene.SceneKind != 8) return;
  TSOV_KDraw& d = Decor();
  Tmef_homeHandle& h = HomeHandle();
  d.LotHouseKind = h.HouseKind;
  d.EnterHouseMap(scene.MapId);
  d.UpdateHomeSceneBounds(scene.MapId, h.HouseKind, h.LotStateOfMap(scene.MapId));
  SettleOnGrid(d, kHouseSettleRings);
}

void DrawWorldOfKind(Tqe_SceneCtrl& scene) {
  if (scene.SceneKind == 8 && qe_MapCtrl && HomeDecorIfAny()) qe_MapCtrl->DrawWorld();
  else if (scene.SceneKind == 9 && HomeDecorIfAny()) DrawEditScene(Decor());
}

void DrawNames(Tqe_SceneCtrl& scene) {
  if (scene.SceneKind != 8 || !qe_MenuHandler || !HomeDecorIfAny()) return;
  const int32_t index = HomePickIndex(qe_MenuHandler->Hover);
  if (index >= 0) DrawHoverName(Decor(), index);
}

void StepTool(Tqe_SceneCtrl& scene) {
  TSOV_KDraw* d = HomeDecorIfAny();
  if (scene.SceneKind != 9 || !d || !(d->ButtonHeld || d->PressPending) || !d->ToolActive) return;
  d->PressPending = false;
  d->ToolAt(MouseX(), MouseY());
}

int32_t CurrentMap() { return qe_SceneCtrl ? qe_SceneCtrl->MapId : 0; }

bool OnDecorateReply(std::string_view rest) {
  TMsgBody in(rest);
  const uint16_t map = in.U16();
  const uint8_t result = in.U8();
  if (map != CurrentMap()) return true;
  if (result == 2) {
    const int32_t id = in.I32();
    HomeNotice(DecoratingPlayerName(id) + "正在布置家");
    if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 9) qe_SceneCtrl->SceneKind = 8;
    return true;
  }
  if (result == 3) {
    HomeNotice("您并非屋主及租主,无权布置");
    return true;
  }
  if (result != 1) return true;
  const uint8_t entries = in.U8();
  in.Need(3 * size_t{entries});
  TSOV_KDraw& d = Decor();
  d.CurrentSlot = TSOV_KDraw::SlotOfMap(map);
  OpenHomeWorkForm();
  d.CountPlacedPerCategory();
  d.Stock = {};
  for (uint8_t i = 0; i < entries; ++i) {
    const uint8_t category = in.U8();
    d.AddStock(category, in.U16());
  }
  d.Filled.clear();
  while (in.Remaining() >= 3) {  // a cut triple at the end is not read
    const uint8_t number = in.U8(), column = in.U8(), row = in.U8();
    if (number < 1 || number > kHomeObjects) continue;
    d.AddFilledFurniture(d.HouseSlot().Records[number - 1u].Kind, column, row);
  }
  d.StartEditing();
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 8) {
    qe_SceneCtrl->SceneKind = 9;
    if (!gEditViewSet && qe_MapCtrl) {
      gEditViewX = qe_MapCtrl->OriginX;
      gEditViewY = qe_MapCtrl->OriginY;
      gEditViewSet = true;
    }
  }
  if (qe_HomeWorkForm) qe_HomeWorkForm->FillCategoryList();
  HomeNotice("警告!重新布置或搬移,家俱授权使用名单需重新设定");
  return true;
}

bool OnSaveResult(std::string_view rest) {
  const uint8_t result = TMsgBody(rest).U8();
  if (result == 1) {
    HomeNotice("布置玩家的家成功");
    Decor().CommitLayout();
  } else if (result == 2) {
    HomeNotice("布置玩家的家失败");
  }
  return true;
}

bool OnLayout(std::string_view rest) {
  TMsgBody in(rest);
  const uint8_t houseKind = in.U8(), loanPeriodsLeft = in.U8();
  const int32_t map = CurrentMap();
  if (!TSOV_KDraw::IsHouseMap(map)) return true;
  Tmef_homeHandle& h = HomeHandle();
  h.LoanPeriodsLeft = loanPeriodsLeft;
  TSOV_KDraw& d = Decor();
  d.LotHouseKind = h.HouseKind;
  std::string_view triples = rest.substr(in.Pos());
  if (triples.size() > 3 * size_t{kHomeObjects}) {
    WriteWarningLog("kind 187 sub-code 3: more than 120 objects; the rest is not placed");
    triples = triples.substr(0, 3 * size_t{kHomeObjects});
  }
  d.ApplyLayoutMessage(map, triples);
  d.UpdateHomeSceneBounds(map, h.HouseKind, h.LotStateOfMap(map));
  d.InteriorStyle = static_cast<uint8_t>(TSOV_KDraw::StyleOfHouseKind(houseKind, d.InteriorStyle));
  d.RebuildBlockGrid();
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 8) SettleOnGrid(d, kHouseSettleRings);
  return true;
}

bool OnStore(std::string_view rest) {
  TMsgBody in(rest);
  if (in.U16() != CurrentMap()) return true;
  OpenHomeStore(in.Rest());
  return true;
}

void SendHomeUse(uint8_t kind, uint8_t sub, const std::string& body = {}) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(kind, std::string(1, static_cast<char>(sub)) + body);
}

bool IsResident() {
  const Tmef_homeHandle& h = HomeHandle();
  const int32_t own = Tmef_homeHandle::OwnCharacterId();
  if (own == 0) return false;
  return static_cast<uint32_t>(own) == h.TenantId || (h.TenantId == 0 && static_cast<uint32_t>(own) == h.OwnerId);
}

}  // namespace

void DecorNotice(const std::string& text) { HomeNotice(text); }

bool HandleDecorationMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  switch (sub) {
    case 1: return OnDecorateReply(rest);
    case 2: return OnSaveResult(rest);
    case 3: return OnLayout(rest);
    case 4: return OnStore(rest);
    default: return false;
  }
}

void DrawHomeGround(int32_t vx, int32_t vy) {
  TSOV_KDraw* p = HomeDecorIfAny();
  if (!p || !qe_MapCtrl) return;
  TSOV_KDraw& d = Decor();
  StartFrame(d, vx, vy);
  DrawInterior(d, vx, vy);
  ForEachLayerPart(d, 0, [&d](const TDecorationLayerEntry& e, int32_t) {
    DrawPart(d, e.Column, e.Row, e.PictureId, e.ObjectIndex, 0, 0);
  });
  DrawClosedDoor(d, vx, vy);
  ForEachLayerPart(d, 1, [](const TDecorationLayerEntry& e, int32_t i) {
    qe_MapCtrl->AddToDrawList(nullptr, TDrawKind::Decoration, e.SortX, e.SortY, i);
  });
}

void RegisterHomeDecoration() {
  ChainSubcodeHandler(kDecorExtKind, "housing-decoration", HandleDecorationMessage);
  RegisterScenePass(TSceneSlot::MapLoaded, kDecorMapLoadedOrder, OnHouseMapLoaded);
  RegisterScenePass(TSceneSlot::WorldKind, kDecorWorldOrder, DrawWorldOfKind);
  RegisterScenePass(TSceneSlot::Overlays, kDecorOverlayOrder, DrawNames);
  RegisterScenePass(TSceneSlot::Frame, kDecorFrameOrder, StepTool);
  Tqe_MapCtrl::TKindPasses passes;
  passes.Draw = [](const TDrawEntry& e, int32_t, int32_t) {
    TSOV_KDraw* d = HomeDecorIfAny();
    if (!d || e.Index < 0 || e.Index >= d->LayerCounts[1]) return;
    const TDecorationLayerEntry& l = d->Layers[1][static_cast<size_t>(e.Index)];
    DrawPart(*d, l.Column, l.Row, l.PictureId, l.ObjectIndex, 0, 1);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Decoration, passes);
  InstallHomeWorkHooks();
}

void FreeHomeDecoration() {
  FreeHomeWorkWindows();
  FreeHomeDecor();
  gCache.reset();
  gEditViewSet = false;
  gEditViewX = gEditViewY = 0;
}

int32_t HomePickIndex(const void* object) {
  const TSOV_KDraw* d = HomeDecorIfAny();
  if (!d || !object) return -1;
  const auto* first = d->PickTargets.data();
  const auto* p = static_cast<const TSOV_NPCModule*>(object);
  if (p < first || p >= first + kHomeObjects) return -1;
  return static_cast<int32_t>(p - first);
}

void HomePickClick(const void* object) {
  const int32_t index = HomePickIndex(object);
  if (index < 0) return;
  const int32_t own = Tmef_homeHandle::OwnCharacterId();
  if (own >= kFurnitureGateLow && own <= kFurnitureGateHigh) return;
  (void)kTradeGateId;
  const int16_t kind = Decor().HouseSlot().Records[static_cast<size_t>(index)].Kind;
  const bool resident = IsResident();
  if (kind >= 1 && kind <= 16) {
    SendHomeUse(0x9D, 0x05, std::string(1, static_cast<char>(index + 1)));
  } else if (kind >= 17 && kind <= 20) {
    SendHomeUse(0x9E, 0x10);
  } else if (kind >= 21 && kind <= 24) {
    SendHomeUse(0x9E, 0x14);
    if (resident) HomeHandle().InputMode = 5;
  } else if (kind >= 25 && kind <= 32) {
    if (!resident) SendHomeUse(0x9E, 0x22);
    else if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(0, "是否要休息？", [](bool yes, int) {
        if (yes) SendHomeUse(0x9E, 0x23);
      });
  } else if (kind == 77) {
    if (resident) OpenHomeGameBoard();
    else SendHomeUse(0x9E, 0x21);
  }
}

void HomePickRightClick(const void* object) {
  const int32_t index = HomePickIndex(object);
  if (index >= 0 && IsResident()) HomeHandle().OpenFurnitureMenu(static_cast<uint8_t>(index));
}

bool DecorToolActive() {
  const TSOV_KDraw* d = HomeDecorIfAny();
  return d && d->ToolActive && EditingScene();
}

void DecorToolPress(int32_t, int32_t) {
  TSOV_KDraw* d = HomeDecorIfAny();
  if (!d || !d->ToolActive) return;
  d->CopyHomeLayout();
  d->ButtonHeld = true;
  d->PressPending = true;
}

void DecorToolRelease() {
  if (TSOV_KDraw* d = HomeDecorIfAny()) {
    d->ButtonHeld = false;
    d->Released = true;
  }
}

void DecorToolRotate() {
  if (TSOV_KDraw* d = HomeDecorIfAny()) d->RotateVariant();
}

void DecorScrollView(int direction) {
  TSOV_KDraw* d = HomeDecorIfAny();
  if (!d || !EditingScene()) return;
  ScrollByDirection(direction, gEditViewX, gEditViewY);
  ClampEditView(*d);
}

void DecorEditViewOrigin(int32_t& x, int32_t& y) {
  x = gEditViewX;
  y = gEditViewY;
}

void RequestDecorate(int n) {
  if (!TSOV_KDraw::IsHouseMap(CurrentMap())) {
    HomeNotice("需在家中才能布置");
    return;
  }
  if (n < 23) SendHomeUse(0x9D, 0x01);
}

int DecorObjectKind(uint8_t objectIndex) {
  const TSOV_KDraw* d = HomeDecorIfAny();
  if (!d || objectIndex >= kHomeObjects) return 0;
  return d->Slots[static_cast<size_t>(d->CurrentSlot)].Records[objectIndex].Kind;
}
