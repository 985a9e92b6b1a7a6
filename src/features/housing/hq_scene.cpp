#include "features/housing/hq_scene.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/qe_msgbody.h"
#include "core/qe_dispatch.h"
#include "core/qe_gameset.h"
#include "features/housing/decor_scene.h"
#include "features/housing/decor_windows.h"
#include "features/housing/hq_kdraw.h"
#include "features/housing/mef_home_dialogs.h"
#include "features/trade/ZQW_Bank.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Image.h"
#include "fight/RV_Main.h"
#include "map/Dorn_KBuilding.h"
#include "map/qe_worldrandom.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "stage/qe_scene.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bclass.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_dornlist.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"
#include "windows/growth/SOV_Menu_growth_beast.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"

TDorn_ZoneWorkForm* qe_ZoneWorkForm = nullptr;
TDorn_ZoneStoreForm* qe_ZoneStoreForm = nullptr;
TDorn_BoxSelectMenu* qe_BoxSelectMenu = nullptr;

namespace {

constexpr uint8_t kHqHqKind = 180;
// How many rings around a blocked point are searched for an open cell.
constexpr int32_t kHqSettleRings = 60;
constexpr int kHqMapLoadedOrder = 17, kHqWorldOrder = 21, kHqOverlayOrder = 12, kHqFrameOrder = 21;
constexpr const char* kHqAltarFile = "prlfile\\Altar.dat";
constexpr const char* kHqClearedName = "清除总坛布置";
// The player's effects option (the trap pillars' animations).
constexpr int kHqEffectsOption = 91;

int32_t Hq_OwnMap() { return qe_SceneCtrl ? qe_SceneCtrl->MapId : 0; }
int Hq_SceneKindNow() { return qe_SceneCtrl ? qe_SceneCtrl->SceneKind : -1; }
int32_t Hq_MouseX() { return qe_MenuHandler ? qe_MenuHandler->MouseX : -1; }
int32_t Hq_MouseY() { return qe_MenuHandler ? qe_MenuHandler->MouseY : -1; }

// ---- the picture cache ----

class TKDorn_CachePic : public TDecorPictureCache {
 public:
  static constexpr int kSlots = 50;
  TKDorn_CachePic()
      : TDecorPictureCache(kSlots, 2048, 21), mrg1_("pic\\KComMrg.Mrg", MrgMissing::Empty), mrg2_("pic\\KComMrg2.Mrg", MrgMissing::Empty),
        mrg3_("pic\\KComMrg3.Mrg", MrgMissing::Empty), mrg4_("pic\\KComMrg4.Mrg", MrgMissing::Empty) {
    Load(mrg1_, "Mark12", Marks);
  }
  int32_t FigureCol = 0, FigureRow = 0;
  // One named picture of another archive (the trap sheets).
  static void LoadNamed(Tqe_MrgFile& mrg, const char* name, Tqe_Mem8bit& pic) { Load(mrg, name, pic); }

 private:
  void LoadPart(const char* name, Tqe_Mem8bit& pic) override {
    for (Tqe_MrgFile* m : {&mrg3_, &mrg2_, &mrg1_, &mrg4_})
      if (m->IndexOf(name) >= 0) {
        Load(*m, name, pic);
        break;
      }
  }
  Tqe_MrgFile mrg1_, mrg2_, mrg3_, mrg4_;
};

std::unique_ptr<TKDorn_CachePic> gHqCache;

TKDorn_CachePic& Hq_Cache() {
  if (!gHqCache) gHqCache = std::make_unique<TKDorn_CachePic>();
  return *gHqCache;
}

TDorn_HqDecor& HqEngine() {
  TDorn_HqDecor& d = HqDecor();
  if (!d.CurrentMap) d.CurrentMap = Hq_OwnMap;
  if (!d.PictureWidth) d.PictureWidth = [](uint16_t id) { return id >= 1 && id <= 6 ? 0 : Hq_Cache().FindOrLoad(id).Width(); };
  if (!d.RandomPiece) d.RandomPiece = [] { return WorldRandom(3); };
  if (!d.Notice) d.Notice = [](const std::string& t) { HomeNotice(t); };
  if (!d.OnStockChanged) d.OnStockChanged = [] {
    if (qe_ZoneWorkForm) qe_ZoneWorkForm->FillCategoryList();
  };
  return d;
}

void Hq_PictureOffset(uint16_t id, int32_t& dx, int32_t& dy) {
  static constexpr TDecorOffset kOffsets[] = {
      {33, 33, 2, 0},     {36, 36, 2, 0},     {39, 39, 2, 0},      {301, 301, -24, 1},  {323, 324, 0, -16},
      {901, 906, 24, 0},  {916, 919, 28, 20}, {924, 924, 22, -25}, {925, 925, 10, -34}, {926, 926, 23, -15},
      {928, 928, -20, 137}, {929, 929, -113, 58}, {930, 930, -20, 22}, {931, 931, 19, -13}, {933, 933, 4, -20},
      {935, 935, 7, 18},  {936, 936, 0, -30}, {937, 937, -17, -30}, {938, 938, 20, 12}, {939, 939, 32, -25},
      {940, 940, -15, 8}, {941, 941, -10, -5}, {942, 942, 9, 0},   {943, 943, 25, 10},  {944, 944, 18, -28},
      {946, 946, -22, -10}, {947, 947, 24, -45}, {949, 949, 4, -31}, {950, 950, 25, -42}, {951, 951, -9, -10},
      {952, 952, -15, -28}, {953, 953, 122, -17}, {954, 954, -150, -32}, {955, 955, 27, 68}, {956, 956, -45, -70}};
  FindDecorOffset(kOffsets, id, dx, dy);
}

bool Hq_IsHoverable(uint16_t id) { return !((id >= 18 && id <= 32) || (id >= 305 && id <= 373) || (id >= 920 && id <= 956)); }

// The tint of a code's last digit, as the fight's pictures have it (a negative code has none).
uint16_t Hq_TintOfCode(int code) { return code < 0 ? 0 : TMyImage::TintOfType(static_cast<uint8_t>(code % 10)); }

const TDorn_NPCModule* Hq_OwnerOfKind(TDorn_HqDecor& d, int32_t kind) {
  return kind > 0 && kind < kHqKinds && d.HasPickTarget[static_cast<size_t>(kind)] ? &d.PickTargets[static_cast<size_t>(kind)] : nullptr;
}

// One part (effect code 10 × a + b; layer flag 0 flat, 1 standing, 2 ghost). Returns the object index when
// the part was drawn see-through, else -1.
// ---- the trap pillars' gas, bursts and flames during a headquarters war ----

// The sheets "7".."39" of "pic\Tenth.mrg" (loaded on first use; a missing name leaves its sheet empty) and the
// three animation counters with their last steps.
struct THqTrapSheets {
  std::array<Tqe_Mem8bit, 40> Sheets{};
  bool Loaded = false;
  int32_t Gas = 0, Burst = 0, Flame = 0;
  uint32_t GasAt = 0, BurstAt = 0, FlameAt = 0;
  void Load() {
    if (Loaded) return;
    Loaded = true;
    Tqe_MrgFile mrg("pic\\Tenth.mrg", MrgMissing::Empty);
    for (int n = 7; n <= 39; ++n) TKDorn_CachePic::LoadNamed(mrg, std::to_string(n).c_str(), Sheets[static_cast<size_t>(n)]);
  }
};
std::unique_ptr<THqTrapSheets> gHqTraps;

// The step of one counter: by one when more than 80 ms have passed since its last step, wrapping after `last`.
void Hq_StepTrapCounter(int32_t& counter, uint32_t& at, int32_t last, uint32_t now) {
  if (now - at <= 80) return;
  at = now;
  counter = counter >= last ? 0 : counter + 1;
}

// Frame `frame` (a column strip of w x h) of sheet n, added onto the screen at (x, y).
void Hq_DrawTrapFrame(const THqTrapSheets& t, int n, int32_t frame, int32_t w, int32_t h, int32_t x, int32_t y) {
  const Tqe_Mem8bit& sheet = t.Sheets[static_cast<size_t>(n)];
  if (!sheet.Loaded() || (frame + 1) * w > sheet.Width() || h > sheet.Height()) return;
  qe_ScreenPic.DrawPartAdditive(x, y, sheet, {frame * w, 0, frame * w + w, h}, true);
}

bool Hq_TrapEffectsShown() { return ActiveFight && ActiveFight->FightKind == 5; }

void Hq_DrawTrapEffects(uint16_t picture, int32_t left, int32_t top, int state) {
  const bool poison = picture == 356 || picture == 357 || picture == 360 || picture == 363;
  const bool fire = picture == 365 || picture == 366 || picture == 369 || picture == 372;
  if ((!poison && !fire) || !Hq_TrapEffectsShown()) return;
  if (!gHqTraps) gHqTraps = std::make_unique<THqTrapSheets>();
  THqTrapSheets& t = *gHqTraps;
  t.Load();
  const uint32_t now = CurrentTimeMs;
  Hq_StepTrapCounter(t.Gas, t.GasAt, 53, now);
  Hq_StepTrapCounter(t.Burst, t.BurstAt, 16, now);
  Hq_StepTrapCounter(t.Flame, t.FlameAt, 53, now);
  if (picture == 356) {
    // Four pairs of bursts down both sides; the heavily damaged pillar keeps the last pair only.
    static constexpr int32_t kPairs[4][2] = {{116, 6}, {118, 66}, {122, 132}, {127, 201}};
    for (int i = state == 4 ? 3 : 0; i < 4; ++i) {
      Hq_DrawTrapFrame(t, 39, t.Burst, 192, 130, left - kPairs[i][0], top + kPairs[i][1]);
      Hq_DrawTrapFrame(t, 36, t.Burst, 192, 130, left + kPairs[i][0], top + kPairs[i][1]);
    }
  } else if (poison) {
    // Pictures 357 and 360: four pairs stepping down from (-201, 101) / (71, 96) to (-212, 295) / (82, 291);
    // picture 363 the last pair only.
    for (int i = picture == 363 ? 3 : 0; i < 4; ++i) {
      Hq_DrawTrapFrame(t, 38, t.Burst, 231, 143, left - 201 - (11 * i) / 3, top + 101 + (194 * i) / 3);
      Hq_DrawTrapFrame(t, 37, t.Burst, 231, 143, left + 71 + (11 * i) / 3, top + 96 + (195 * i) / 3);
    }
  } else {
    // Fire pillars: a flame above the pillar by the flame counter and gas beside it by the gas counter
    // (sheets 24..29 standing, 30..35 heavily damaged), each sheet holding 9 frames.
    const int base = state == 4 ? 30 : 24;
    const int step = picture == 365 ? 0 : picture == 366 ? 1 : picture == 369 ? 2 : 3;
    Hq_DrawTrapFrame(t, base + (t.Flame / 9) % 6, t.Flame % 9, 147, 92, left - 20, top - 92 + 4 * step);
    Hq_DrawTrapFrame(t, base + (t.Gas / 9) % 6, t.Gas % 9, 185, state == 4 ? 143 : 151, left - 60, top - 40);
  }
}

int32_t Hq_DrawPart(TDorn_HqDecor& d, int32_t col, int32_t row, uint16_t id, int32_t object, int effect, int layerFlag,
                    int trapState = 0) {
  TKDorn_CachePic& cache = Hq_Cache();
  cache.StartPart(object);
  const int kind = Hq_SceneKindNow();
  if (kind == 2) {
    if (id == 304) id = 303;
    else if (id >= 705 && id <= 708) id = static_cast<uint16_t>(id - 4);
  }
  const bool figure = id >= 1001 && id <= 1008;
  const TDecorationIndexEntry& entry = d.Catalogue.EntryOf(id);
  const Tqe_Mem8bit& pic = cache.FindOrLoad(figure ? id : cache.FrameOf(id, entry.Frames, d.FrameCounter));
  // A structure whose record names a figure is drawn as that figure from the figure store.
  static constexpr int16_t kHqFigureKinds[8] = {93, 96, 94, 95, 97, 160, 161, 162};
  const TDorn_HqDecor::TStructureRecord* rec = figure ? d.StructureOfKind(kHqFigureKinds[id - 1001]) : nullptr;
  if (rec && rec->Figure != 0 && mainrole) {
    int32_t x = 0, y = 0;
    d.CellCentre(col, row, x, y);
    x -= d.ViewX;
    y -= d.ViewY;
    d.HoverKind = d.KindAt(object);
    d.LabelX = x;
    d.LabelY = y;
    const void* owner = kind == 7 || kind == 2 ? nullptr : Hq_OwnerOfKind(d, d.HoverKind);
    mainrole->DrawFigure(x, y, owner, rec->Figure, 0, 0, d.FrameCounter, qe_ScreenPic, 0, 0, true, true, 0, 0);
    cache.FigureCol = col;
    cache.FigureRow = row;
    return -1;
  }
  if (!pic.Loaded()) return -1;
  int32_t x = 0, y = 0, left = 0, top = 0;
  PlacePart(d, col, row, entry, pic, x, y, left, top);
  if (figure) {
    // The structure figure stands on its cell's point.
    left = x - pic.Width() / 2;
    top = y - pic.Height();
    d.HoverKind = d.KindAt(object);
    d.LabelX = x;
    d.LabelY = y;
    if (kind == 7 || kind == 2) qe_ScreenPic.DrawFrom(left, top, pic, true);
    else qe_ScreenPic.DrawFromAndPick(Hq_OwnerOfKind(d, d.HoverKind), Hq_MouseX(), Hq_MouseY(), left, top, pic, true);
    cache.FigureCol = col;
    cache.FigureRow = row;
    return -1;
  }
  int32_t dx = 0, dy = 0;
  Hq_PictureOffset(id, dx, dy);
  left += dx;
  top += dy;
  if (id == 912 && kind == 2) top -= 10 * d.FrameCounter - 180;
  if (kind == 7 || kind == 2) {
    if (effect > 19) return -1;
    const uint16_t tint = Hq_TintOfCode(effect);
    if (effect < 10) {
      if (effect == 0) qe_ScreenPic.DrawFrom(left, top, pic, true);
      else qe_ScreenPic.DrawTintedFrom(left, top, pic, tint);
    } else if (effect == 10) {
      qe_ScreenPic.DrawCheckeredFrom(left, top, pic);
    } else {
      qe_ScreenPic.DrawCheckeredTintedFrom(left, top, pic, tint);
    }
    return -1;
  }
  const bool figureSet = cache.FigureCol != 0 || cache.FigureRow != 0;
  const bool zone = figureSet && col - cache.FigureCol >= 0 && col - cache.FigureCol <= 5 && row - cache.FigureRow >= 0 &&
                    row - cache.FigureRow <= 5;
  const bool checkered = cache.SeeThroughPart(d, object, layerFlag >= 1 && Hq_IsHoverable(id), left, top, pic, entry.Lift);
  d.HoverKind = d.KindAt(object);
  const TDorn_NPCModule* owner = Hq_OwnerOfKind(d, d.HoverKind);
  if (zone) qe_ScreenPic.DrawCheckeredFrom(left, top, pic);
  else if (checkered) qe_ScreenPic.DrawCheckeredFromAndPick(owner, Hq_MouseX(), Hq_MouseY(), left, top, pic);
  else qe_ScreenPic.DrawFromAndPick(owner, Hq_MouseX(), Hq_MouseY(), left, top, pic, true);
  if (qe_GameSet && qe_GameSet->Options[kHqEffectsOption]) Hq_DrawTrapEffects(id, left, top, trapState);
  return checkered ? object : -1;
}

// The state byte of record `index` of a slot. While a fight runs the fight writes the states into the map
// floor's layout it laid its ground items out from, so that one answers for the records it holds.
uint8_t Hq_RecordState(TDorn_HqDecor& d, int32_t slot, int32_t index) {
  if (index < 0 || index >= kHqRecords) return 0;
  if (ActiveFight && index < qe_HqLayout.ObjectCount && qe_HqLayout.Objects[static_cast<size_t>(index)].Serial != 0)
    return qe_HqLayout.Objects[static_cast<size_t>(index)].State;
  return slot >= 0 && slot < kHqSlots ? d.SlotLayout(slot).Records[static_cast<size_t>(index)].State : 0;
}

// A wall piece (1..6) joined with its neighbours, or any other picture.
void Hq_DrawPiece(TDorn_HqDecor& d, int32_t col, int32_t row, uint16_t id, int32_t object, int effect, int layerFlag) {
  if (id < 1 || id > 6) {
    Hq_DrawPart(d, col, row, id, object, effect, layerFlag);
    return;
  }
  const bool fight = Hq_SceneKindNow() == 2;
  auto neighbour = [&](int32_t c, int32_t r, uint16_t lo, uint16_t hi) {
    const uint16_t p = d.WallPiece(c, r, layerFlag);
    if (p < lo || p > hi) return false;
    if (fight && Hq_RecordState(d, 0, d.WallPieceAt(c, r, layerFlag).Record) == 2) return false;
    return true;
  };
  auto lifted = [&](uint16_t picture) {
    const int32_t vy = d.ViewY;
    d.ViewY = vy + 160;
    Hq_DrawPart(d, col, row, picture, object, effect, layerFlag);
    d.ViewY = vy;
  };
  if (id <= 3) {
    const bool east = neighbour(col + 1, row, 1, 3), south = neighbour(col, row + 1, 1, 3);
    if (!east && !south) Hq_DrawPart(d, col, row, 7, object, effect, layerFlag);
    else if (south && !east) {
      Hq_DrawPart(d, col, row, static_cast<uint16_t>(id + 3), object, effect, layerFlag);
      lifted(static_cast<uint16_t>(id + 7));
    } else if (east && !south) {
      Hq_DrawPart(d, col, row, id, object, effect, layerFlag);
      lifted(static_cast<uint16_t>(id + 7));
    } else {
      lifted(static_cast<uint16_t>(id + 7));
    }
    return;
  }
  const bool e = neighbour(col + 1, row, 4, 6), s = neighbour(col, row + 1, 4, 6), w = neighbour(col - 1, row, 4, 6),
             n = neighbour(col, row - 1, 4, 6);
  if (e && w && !s && !n) Hq_DrawPart(d, col, row, static_cast<uint16_t>(id + 7), object, effect, layerFlag);
  else if (s && n && !e && !w) Hq_DrawPart(d, col, row, static_cast<uint16_t>(id + 10), object, effect, layerFlag);
  else Hq_DrawPart(d, col, row, 17, object, effect, layerFlag);
}

// The damaged picture of a record's item code in state 3 or 4 (0: nothing), with its shift.
uint16_t Hq_DamagedPicture(int32_t itemCode, uint8_t state, uint16_t p, int32_t& dx, int32_t& dy) {
  dx = dy = 0;
  auto in = [p](int a, int b) { return p >= a && p <= b; };
  const bool heavy = state == 4;
  switch (itemCode) {
    case 45023:
      if (in(356, 358)) return static_cast<uint16_t>(p + (heavy ? 6 : 3));
      if (heavy && in(359, 361)) return static_cast<uint16_t>(p + 3);
      return 0;
    case 45024:
      if (in(365, 367)) return static_cast<uint16_t>(p + (heavy ? 6 : 3));
      if (heavy && in(368, 370)) return static_cast<uint16_t>(p + 3);
      return 0;
    case 45025:
      if (!heavy) {
        if (p == 309) return dx = 48, 316;
        return in(305, 311) ? static_cast<uint16_t>(p + 7) : 0;
      }
      if (p == 309) return dx = 48, dy = 16, 323;
      if (p == 310) return dx = 48, 324;
      if (in(305, 311)) return static_cast<uint16_t>(p + 14);
      if (p == 316) return dx = 48, 323;
      return in(312, 318) ? static_cast<uint16_t>(p + 7) : 0;
    case 45026:
      if (in(326, 330)) return static_cast<uint16_t>(p + (heavy ? 10 : 5));
      if (heavy && in(331, 335)) return static_cast<uint16_t>(p + 5);
      return 0;
    case 45027:
      if (in(341, 345)) return static_cast<uint16_t>(p + (heavy ? 10 : 5));
      if (heavy && in(346, 350)) return static_cast<uint16_t>(p + 5);
      return 0;
    case 45028:
      if (in(18, 20) || in(33, 35)) return static_cast<uint16_t>(p + (heavy ? 6 : 3));
      if (heavy && (in(21, 23) || in(36, 38))) return static_cast<uint16_t>(p + 3);
      return 0;
    case 45029:
      if (!heavy && (in(27, 29) || in(42, 44))) return static_cast<uint16_t>(p + 3);
      return 0;
    default: return 0;
  }
}

// One layer-1 entry for the map control's depth-sorted drawing.
void Hq_DrawObject(TDorn_HqDecor& d, int32_t entryIndex, int effect) {
  if (entryIndex < 0 || entryIndex >= d.LayerCounts[1]) return;
  const TDecorationLayerEntry& e = d.Layers[1][static_cast<size_t>(entryIndex)];
  if (e.PictureId == 0) return;
  const int32_t index = e.ObjectIndex;
  int32_t scene = 0;
  if (d.HqFightRunning(&scene)) {
    const uint8_t state = Hq_RecordState(d, (scene % 100) * 2, index);
    if (state == 0) Hq_DrawPiece(d, e.Column, e.Row, e.PictureId, index, effect, 1);
    else if (state == 1 || state == 2) Hq_DrawPart(d, e.Column, e.Row, 916, index, effect, 1);
    return;
  }
  const int32_t s = d.Slot();
  if (s < 0 || index < 0 || index >= kHqRecords) return;
  const TPlacedObjectRecord& r = d.SlotLayout(s).Records[static_cast<size_t>(index)];
  const uint8_t state = Hq_RecordState(d, s, index);
  if (state == 3 || state == 4) {
    int32_t dx = 0, dy = 0;
    const uint16_t p = Hq_DamagedPicture(static_cast<uint16_t>(r.ItemCode), state, e.PictureId, dx, dy);
    if (p == 0) return;
    const int32_t vx = d.ViewX, vy = d.ViewY;
    d.ViewX -= dx;
    d.ViewY -= dy;
    Hq_DrawPart(d, e.Column, e.Row, p, index, effect, 1, state);
    d.ViewX = vx;
    d.ViewY = vy;
    return;
  }
  if (state == 0) Hq_DrawPiece(d, e.Column, e.Row, e.PictureId, index, effect, 1);
  else if (state == 1 || state == 2) Hq_DrawPart(d, e.Column, e.Row, 916, index, effect, 1);
}

// One layer-2 entry (a wall) for the fight screen: drawn only while its record stands whole.
void Hq_DrawWallObject(TDorn_HqDecor& d, int32_t entryIndex, int effect) {
  if (entryIndex < 0 || entryIndex >= d.LayerCounts[2]) return;
  const TDecorationLayerEntry& e = d.Layers[2][static_cast<size_t>(entryIndex)];
  if (e.PictureId == 0) return;
  int32_t scene = 0;
  const int32_t slot = d.HqFightRunning(&scene) ? (scene % 100) * 2 : d.Slot();
  if (Hq_RecordState(d, slot, e.ObjectIndex) == 0) Hq_DrawPiece(d, e.Column, e.Row, e.PictureId, e.ObjectIndex, effect, 2);
}

// The last layer-2 entry of a record (nothing when it has none).
void Hq_DrawWallObjectByIndex(TDorn_HqDecor& d, int32_t record, int effect) {
  for (int32_t i = d.LayerCounts[2] - 1; i >= 0; --i) {
    const TDecorationLayerEntry& e = d.Layers[2][static_cast<size_t>(i)];
    if (e.ObjectIndex != record || e.PictureId == 0) continue;
    Hq_DrawPiece(d, e.Column, e.Row, e.PictureId, record, effect, 2);
    return;
  }
}

void Hq_StartFrame(TDorn_HqDecor& d, int32_t vx, int32_t vy) {
  d.FrameCounter = (d.FrameCounter + 1) % 100;
  Hq_Cache().PhaseCursor = 0;
  d.ViewX = vx;
  d.ViewY = vy;
}

void Hq_DrawEditScene(TDorn_HqDecor& d) {
  const int32_t mx = Hq_MouseX(), my = Hq_MouseY();
  ScrollAtViewEdge(mx, my, d.ViewX, d.ViewY, d.EdgePace, CurrentTimeMs);
  d.ClampView();
  Hq_StartFrame(d, d.ViewX, d.ViewY);
  std::vector<int32_t> standing;
  d.Interior.DrawGroundAndListObjects(d.ViewX, d.ViewY, standing);
  const auto piece = [&d](int32_t c, int32_t r, uint16_t id, int32_t object, int effect, int layer) {
    Hq_DrawPiece(d, c, r, id, object, effect, layer);
  };
  DrawEditParts(d, d.CanPlace, Hq_Cache().Marks, mx, my, piece, [&d](int32_t c, int32_t r, uint16_t id, int32_t object, int effect, int layer) {
    Hq_DrawPart(d, c, r, id, object, effect, layer);
  });
  if (d.GridOverlay) {
    int32_t limit = 300;
    switch (d.MapNo) {
      case 9606: limit = 148; break;
      case 9607: limit = 152; break;
      case 9608: case 9612: limit = 150; break;
      case 9609: case 9613: limit = 151; break;
      case 9610: case 9611: limit = 146; break;
      default: break;
    }
    DrawBlockedCellMarks(d, Hq_Cache().Marks, 100, limit);
  }
}

// The structures' name labels over the last figure drawn.
void Hq_ShowStructureLabel(TDorn_HqDecor& d) {
  const int32_t k = d.HoverKind;
  if (!((k >= 93 && k <= 97) || (k >= 160 && k <= 162))) return;
  struct TLabel {
    int16_t offsets[6][2];
  };
  static constexpr TLabel k93{{{-60, -160}, {-47, -180}, {-47, -200}, {-47, -220}, {-47, -360}, {-47, -121}}};
  static constexpr TLabel k94{{{-47, -286}, {-47, -341}, {-70, -331}, {-47, -331}, {-47, -331}, {-48, -241}}};
  static constexpr TLabel k95{{{-70, -250}, {-70, -250}, {-60, -260}, {-60, -290}, {-60, -290}, {-9, -177}}};
  static constexpr TLabel k96{{{-77, -281}, {-67, -301}, {-67, -321}, {-87, -340}, {-87, -341}, {-42, -244}}};
  static constexpr TLabel k97{{{-65, -241}, {-85, -261}, {-65, -261}, {-65, -281}, {-115, -281}, {-37, -192}}};
  const TLabel& l = k == 93 ? k93 : k == 94 ? k94 : (k == 95 || k == 161) ? k95 : (k == 96 || k == 160) ? k96 : k97;
  static constexpr const char* kNames[] = {"玄武", "朱雀", "白虎", "青龙", "麒麟"};
  const char* name = k <= 97 ? kNames[k - 93] : k == 160 ? "圣鼎" : k == 161 ? "战狼" : "灵蛇";
  // The structure's record (side code and level); no message fills them yet, so every structure shows with
  // side 0 until one does.
  const TDorn_HqDecor::TStructureRecord* rec = d.StructureOfKind(k);
  const int side = rec ? rec->Side : 0, level = rec ? rec->Level : 0;
  if (side > 3) return;
  const int row = side == 0 || level < 1 || level > 5 ? 5 : level - 1;
  const uint16_t colour = side == 0 ? 0xFFE0 : side == 1 ? 0xF800 : side == 2 ? 0xFFFF : 0x001F;
  plat::SurfaceView dst = UiBackSurface();
  if (dst.pixels)
    UiText().DrawText(dst, side == 0 ? 0 : 2, d.LabelX + l.offsets[row][0], d.LabelY + l.offsets[row][1], true, name, 20, 300, 0,
                      colour, 0);
}

void Hq_OnHqMapLoaded(Tqe_SceneCtrl& scene) {
  if (scene.SceneKind != 6) return;
  TDorn_HqDecor& d = HqEngine();
  d.SetSceneBounds(scene.MapId);
  SettleOnGrid(d, kHqSettleRings);
}

void Hq_DrawWorldOfKind(Tqe_SceneCtrl& scene) {
  if (scene.SceneKind == 6 && qe_MapCtrl && HqDecorIfAny()) qe_MapCtrl->DrawWorld();
  else if (scene.SceneKind == 7 && HqDecorIfAny()) Hq_DrawEditScene(HqEngine());
}

void Hq_DrawLabels(Tqe_SceneCtrl& scene) {
  if (scene.SceneKind == 6 && HqDecorIfAny()) Hq_ShowStructureLabel(HqEngine());
}

void Hq_StepTool(Tqe_SceneCtrl& scene) {
  TDorn_HqDecor* d = HqDecorIfAny();
  if (scene.SceneKind != 7 || !d) return;
  d->MouseX = Hq_MouseX();
  d->MouseY = Hq_MouseY();
  if (d->ToolActive) d->ToolTick();
}

void Hq_SendKind93(int sub, const std::string& data) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x93, std::string(1, static_cast<char>(sub)) + data);
}

std::string Hq_MapBytes() {
  const uint16_t m = static_cast<uint16_t>(Hq_OwnMap());
  return std::string{static_cast<char>(m & 0xFF), static_cast<char>(m >> 8)};
}

void Hq_OpenZoneWorkForm() {
  if (qe_ZoneWorkForm) return;
  qe_ZoneWorkForm = new TDorn_ZoneWorkForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ZoneWorkForm);
}

bool Hq_OnDecorateReply(std::string_view rest) {
  TMsgBody in(rest);
  const uint8_t result = in.U8();
  if (result == 2) {
    const int32_t id = in.I32();
    HomeNotice(DecoratingPlayerName(id) + "正在布置总坛");
    if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 7) qe_SceneCtrl->SceneKind = 6;
    return true;
  }
  if (result != 1) return true;
  TDorn_HqDecor& d = HqEngine();
  Hq_OpenZoneWorkForm();
  if (in.Remaining() % 3 != 0) WriteWarningLog("kind 180 sub-code 5: a stock entry cut short, not read");
  while (in.Remaining() >= 3) {
    const uint8_t slot = in.U8();
    d.SetStock(slot, in.U16());
  }
  d.CopySlotToCurrent();
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 6) {
    qe_SceneCtrl->SceneKind = 7;
    if (qe_MapCtrl) {
      d.ViewX = qe_MapCtrl->OriginX;
      d.ViewY = qe_MapCtrl->OriginY;
      d.ClampView();
    }
  }
  d.SelectObjectKind(0);
  if (qe_Cursor) qe_Cursor->Cancel();
  if (qe_ZoneWorkForm) qe_ZoneWorkForm->FillCategoryList();
  return true;
}

bool Hq_OnSaveResult(std::string_view rest) {
  const uint8_t result = TMsgBody(rest).U8();
  if (result == 1) HomeNotice("布置总坛成功");
  else if (result == 2) {
    HomeNotice("布置总坛失败");
    RequestHqDecorate();
  }
  return true;
}

bool Hq_OnStore(std::string_view rest) {
  TMsgBody in(rest);
  in.Need(6);  // the map and the counts
  if (in.U16() != Hq_OwnMap()) return true;
  in.Skip(4);
  const bool war = TDorn_HqDecor::IsWarMap(Hq_OwnMap());
  if (!qe_ZoneStoreForm) {
    qe_ZoneStoreForm = new TDorn_ZoneStoreForm();
    while (in.Remaining() >= 5) {
      const int32_t kind = in.U8();
      const uint16_t first = in.U16(), second = in.U16();
      if (war && (kind == 2 || kind == 12 || kind == 13 || kind == 42 || kind == 75 || kind == 76 || kind == 79 ||
                  (kind >= 81 && kind <= 90)))
        continue;
      qe_ZoneStoreForm->AddEntry(kind, first, second);
    }
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ZoneStoreForm);
  }
  qe_ZoneStoreForm->FillList();
  return true;
}

bool Hq_OnLayout(std::string_view rest) {
  if (!TDorn_HqDecor::IsHqMap(Hq_OwnMap())) return true;
  if (rest.size() % 3 != 0) WriteWarningLog("kind 180 sub-code 8: a triple cut short, not placed");
  TDorn_HqDecor& d = HqEngine();
  if (d.MapNo != Hq_OwnMap()) d.MapNo = Hq_OwnMap();
  d.ApplyLayoutMessage(rest);
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 6) SettleOnGrid(d, kHqSettleRings);
  return true;
}

bool Hq_OnCabinetAnswer(std::string_view rest) {
  TMsgBody in(rest);
  in.Skip(1);
  if (in.U8() == 1) {
    HomeNotice("你无权使用此柜");
    return true;
  }
  if (qe_BoxSelectMenu) return true;
  TDorn_HqDecor& d = HqEngine();
  qe_BoxSelectMenu = new TDorn_BoxSelectMenu(d.MouseX, d.MouseY);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BoxSelectMenu);
  return true;
}

bool Hq_OnCabinetList(std::string_view rest) {
  TMsgBody in(rest);
  in.Skip(1);
  const bool refused = in.U8() == 1;
  if (refused) HomeNotice("你无权使用此柜");
  // The cabinet's items (entries as in the bank's list) go to the bank's take-out window; the bank's balance
  // stays as it was.
  const std::string list = in.Rest();
  if (list.empty() && refused) return true;
  if (list.size() % 7 != 0) WriteWarningLog("kind 180 sub-code 10: cabinet list with trailing bytes");
  ZQW_BankHandle& bank = GetBankHandle();
  bank.Mode = 1;
  const uint32_t balance = static_cast<uint32_t>(qe_BankBalance);
  std::string body;
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((balance >> (8 * i)) & 0xFF));
  body.append(list.substr(0, list.size() - list.size() % 7));
  HandleBankList(body);
  return true;
}

}  // namespace

// ---- messages ----

bool HandleHqMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  switch (sub) {
    case 5: return Hq_OnDecorateReply(rest);
    case 6: return Hq_OnSaveResult(rest);
    case 7: return Hq_OnStore(rest);
    case 8: return Hq_OnLayout(rest);
    case 9: return Hq_OnCabinetAnswer(rest);
    case 10: return Hq_OnCabinetList(rest);
    default: return false;
  }
}

void RequestHqDecorate() {
  const int32_t m = Hq_OwnMap();
  if (m / 100 != 96 && m / 100 != 97) {
    HomeNotice("在总坛内才能布置");
    return;
  }
  Hq_SendKind93(0x04, Hq_MapBytes());
}

std::string HqLayoutBody(int32_t map, const THqLayout& editing) {
  const uint16_t m = static_cast<uint16_t>(map);
  std::string body{static_cast<char>(m & 0xFF), static_cast<char>(m >> 8)};
  for (const TPlacedObjectRecord& r : editing.Records) {
    if (!TDorn_ZoneWorkForm::IsSavable(r.Kind, r.Column, map)) continue;
    body += static_cast<char>(r.Kind & 0xFF);
    body += static_cast<char>(r.Column & 0xFF);
    body += static_cast<char>(r.Row & 0xFF);
  }
  return body;
}

void SendHqLayout() {
  TDorn_HqDecor& d = HqEngine();
  d.RebuildEditGrid();
  Hq_SendKind93(0x05, HqLayoutBody(Hq_OwnMap(), d.Editing));
}

// ---- drawing ----

void DrawHqGround(int32_t vx, int32_t vy) {
  TDorn_HqDecor* p = HqDecorIfAny();
  if (!p || !qe_MapCtrl) return;
  TDorn_HqDecor& d = HqEngine();
  Hq_StartFrame(d, vx, vy);
  std::vector<int32_t> standing;
  d.Interior.DrawGroundAndListObjects(vx, vy, standing);
  ForEachLayerPart(d, 0, [&d](const TDecorationLayerEntry& e, int32_t) {
    Hq_DrawPiece(d, e.Column, e.Row, e.PictureId, 0, 0, 0);
  });
  ForEachLayerPart(d, 1, [&](const TDecorationLayerEntry& e, int32_t i) {
    int32_t x = 0, y = 0;
    d.CellCentre(e.Column, e.Row, x, y);
    if (x < vx - 400 || x > vx + 1200 || y < vy - 600 || y > vy + 1200) return;
    qe_MapCtrl->AddToDrawList(nullptr, TDrawKind::HqDecoration, e.SortX, e.SortY, i);
  });
}

// ---- input ----

int32_t HqPickKind(const void* object) {
  TDorn_HqDecor* d = HqDecorIfAny();
  if (!d || !object) return -1;
  const auto* first = d->PickTargets.data();
  const auto* p = static_cast<const TDorn_NPCModule*>(object);
  if (p < first || p >= first + kHqKinds) return -1;
  return p->Kind;
}

void HqObjectClicked(const void* object) {
  const int32_t k = HqPickKind(object);
  if (k < 0) return;
  TDorn_HqDecor& d = HqEngine();
  if (k == 3 || k == 33 || k == 34 || k == 35) {
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(0, "是否要休息？", [](bool yes, int) {
        if (yes && qe_MsgSender) qe_MsgSender->SendRaw(0x94, std::string(1, '\x06'));
      });
  } else if (k == 72 || k == 80) {
    Hq_SendKind93(0x09, std::string(1, '\0'));
    d.CabinetLock = true;
  } else if (k == 73 || k == 74) {
    Hq_SendKind93(0x09, std::string(1, '\1'));
    d.CabinetLock = false;
  } else if ((k >= 93 && k <= 97) || (k >= 160 && k <= 162)) {
    if (!qe_SovZoneCompoundPop && !qe_SovHolyGrowItem) OpenHeadquartersWorkshop(static_cast<uint16_t>(k));
  }
}

bool HqToolActive() {
  const TDorn_HqDecor* d = HqDecorIfAny();
  return d && Hq_SceneKindNow() == 7;
}

void HqMouseMove(int32_t x, int32_t y) {
  if (TDorn_HqDecor* d = HqDecorIfAny()) {
    d->MouseX = x;
    d->MouseY = y;
  }
}

void HqToolPress() {
  TDorn_HqDecor* d = HqDecorIfAny();
  if (!d || !d->ToolActive) return;
  d->BackupLayout();
  d->PendingPress = true;
  d->PressUnhandled = true;
}

void HqToolRelease() {
  if (TDorn_HqDecor* d = HqDecorIfAny()) {
    d->PendingPress = false;
    d->Released = true;
  }
}

void HqToolRotate() {
  TDorn_HqDecor* d = HqDecorIfAny();
  if (d && d->ToolActive) d->RotateVariant();
}

void HqScrollView(int direction) {
  TDorn_HqDecor* d = HqDecorIfAny();
  if (d && Hq_SceneKindNow() == 7) d->ScrollView(direction);
}

bool HqCabinetLocked() {
  const TDorn_HqDecor* d = HqDecorIfAny();
  return d && d->CabinetLock;
}

bool HqZoneWorkFormOpen() { return qe_ZoneWorkForm != nullptr; }

// ---- the saved layouts ----

void THqSavedLayouts::Reset() {
  Bytes.assign(kFileSize, '\0');
  // Stored as a save stores a name, so that the name reads back as itself in either edition.
  const std::string name = IsSimplifiedMode(false) ? GbToBig5(kHqClearedName, true) : std::string(kHqClearedName);
  for (size_t m = 0; m < kMaps; ++m)
    for (size_t r = 0; r < kRecords; ++r) SetName(m, r, name);
}

void THqSavedLayouts::Parse(std::string_view file) {
  if (file.size() != kFileSize) {
    Reset();
    return;
  }
  Bytes.assign(file);
}

std::string THqSavedLayouts::Name(size_t map, size_t record) const {
  if (map >= kMaps || record >= kRecords || Bytes.size() != kFileSize) return {};
  const size_t at = NameOffset(map, record);
  const size_t len = std::min<size_t>(static_cast<uint8_t>(Bytes[at]), 32);
  return Bytes.substr(at + 1, len);
}

std::string THqSavedLayouts::ShownName(size_t map, size_t record) const {
  const std::string name = Name(map, record);
  return IsSimplifiedMode(false) ? Big5ToGb(name) : name;
}

void THqSavedLayouts::SetName(size_t map, size_t record, std::string_view name) {
  if (map >= kMaps || record >= kRecords || Bytes.size() != kFileSize) return;
  const size_t at = NameOffset(map, record);
  const size_t len = std::min<size_t>(name.size(), 32);
  Bytes[at] = static_cast<char>(len);
  std::fill(Bytes.begin() + static_cast<std::ptrdiff_t>(at + 1), Bytes.begin() + static_cast<std::ptrdiff_t>(at + 33), '\0');
  std::copy_n(name.begin(), len, Bytes.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

THqSavedLayouts::TEntry THqSavedLayouts::Entry(size_t map, size_t record, size_t entry) const {
  if (map >= kMaps || record >= kRecords || entry >= kEntries || Bytes.size() != kFileSize) return {0, 0, 0};
  const size_t at = EntryOffset(map, record, entry);
  auto i16 = [&](size_t o) { return static_cast<int16_t>(static_cast<uint8_t>(Bytes[o]) | (static_cast<uint8_t>(Bytes[o + 1]) << 8)); };
  return {i16(at), i16(at + 2), i16(at + 4)};
}

void THqSavedLayouts::SetEntry(size_t map, size_t record, size_t entry, TEntry e) {
  if (map >= kMaps || record >= kRecords || entry >= kEntries || Bytes.size() != kFileSize) return;
  const size_t at = EntryOffset(map, record, entry);
  const int16_t v[3] = {e.Kind, e.Column, e.Row};
  for (int i = 0; i < 3; ++i) {
    Bytes[at + 2 * static_cast<size_t>(i)] = static_cast<char>(v[i] & 0xFF);
    Bytes[at + 2 * static_cast<size_t>(i) + 1] = static_cast<char>((static_cast<uint16_t>(v[i]) >> 8) & 0xFF);
  }
}

// ---- the decoration window ----

namespace {

bool Hq_ChooserOpen() { return qe_BChooseForm != nullptr; }

std::string Hq_WarMapName(int32_t map) {
  static constexpr const char* kNames[8] = {"破军", "贪狼", "天魁", "艮山", "巽风", "光明顶", "大燕城", "五毒城"};
  return map >= 9606 && map <= 9613 ? kNames[map - 9606] : "";
}

std::filesystem::path Hq_AltarPath() { return UiProgramFolder(); }

std::string Hq_ReadAltar() {
  std::string bytes;
  const auto path = plat::ResolveExisting(Hq_AltarPath(), kHqAltarFile);
  if (path && plat::ReadWholeFile(*path, bytes)) return bytes;
  return {};
}

void Hq_WriteAltar(const std::string& bytes) {
  const auto path = plat::ResolveForWrite(Hq_AltarPath(), kHqAltarFile);
  bool saved = false;
  try {
    saved = path && plat::MakeFolders(path->parent_path()) && plat::WriteFileAtomic(*path, bytes);
  } catch (const std::exception&) {
    saved = false;
  }
  if (!saved) WriteWarningLog(std::string("headquarters saved layouts not written: ") + kHqAltarFile);
}

// The 62 rows of the three tables, in counter order: defences, hall, war-map pieces.
THqCategoryRow* Hq_CounterRow(TDorn_HqDecor& d, int i) {
  if (i < 11) return &d.Defences[static_cast<size_t>(i)];
  if (i < 53) return &d.Hall[static_cast<size_t>(i - 11)];
  return &d.WarPieces[static_cast<size_t>(i - 53)];
}

}  // namespace

TDorn_ZoneWorkForm::TDorn_ZoneWorkForm() {
  BuildToolWindowFrame<TDorn_ListBox5>(*this);
  WarMap = TDorn_HqDecor::IsWarMap(Hq_OwnMap());
  if (!WarMap) AddPageButtons(*this, 119, 200, 220);
  PlaceButton(this, 5, 200, 57, 20, DecorButtonPicture("Mef002", "Mef002s"), [this] { FinishAndSend(); });
  if (!WarMap) {
    PlaceButton(this, 62, 200, 57, 20, DecorButtonPicture("Mef003", "Mef003s"), [] { HqEngine().UndoLayout(); });
    PlaceButton(this, 62, 220, 57, 20, DecorButtonPicture("Mef005", "Mef005s"), [] {
      if (Hq_ChooserOpen()) return;
      HqEngine().ToolMode = 2;
      HqEngine().ToolActive = true;
    });
  } else {
    PlaceButton(this, 62, 200, 57, 20, DecorButtonPicture("Btn_AR", "Btn_ARS"), [this] {
      if (!Hq_ChooserOpen()) OpenRecordChooser(true);
    });
    PlaceButton(this, 62, 220, 57, 20, DecorButtonPicture("Btn_AL", "Btn_ALS"), [this] {
      if (!Hq_ChooserOpen()) OpenRecordChooser(false);
    });
  }
  PlaceButton(this, 5, 220, 57, 20, DecorButtonPicture("Mef004", "Mef004s"), [] {
    if (Hq_ChooserOpen()) return;
    HqEngine().ToolMode = 1;
    HqEngine().ToolActive = true;
  });
  PlaceButton(this, 5, 240, 130, 20, DecorButtonPicture("Mef006", "Mef006s"), [] {
    if (Hq_ChooserOpen()) return;
    TDorn_HqDecor& d = HqEngine();
    d.RebuildEditGrid();
    d.GridOverlay = !d.GridOverlay;
  });
  PlaceButton(this, 123, 0, 17, 17, "cls002", [this] {
    if (!Hq_ChooserOpen()) Cancel();
  });
  Visible = 1;
  Enabled = 1;
  Saved.Parse(Hq_ReadAltar());
  FillCategoryList();
}

TDorn_ZoneWorkForm::~TDorn_ZoneWorkForm() {
  if (qe_ZoneWorkForm == this) qe_ZoneWorkForm = nullptr;
}

void TDorn_ZoneWorkForm::FillCategoryList() {
  List->Clear();
  TDorn_HqDecor* d = HqDecorIfAny();
  if (!d) return;
  int32_t n = 0;
  const THqCategoryRow* rows = d->ActiveRows(n);
  for (int32_t i = 0; i < n; ++i) List->AddItem(DecorPadded(rows[i].Name, 12) + std::to_string(rows[i].Stock));
}

void TDorn_ZoneWorkForm::SelectCategoryRow(int32_t row) {
  if (row >= 0) HqEngine().SelectCategoryRow(row + 10 * Page);
}

bool TDorn_ZoneWorkForm::IsSavable(int16_t kind, int32_t column, int32_t map) {
  if (kind == 0 || (kind >= 93 && kind <= 97) || (kind >= 160 && kind <= 162)) return false;
  if (kind == 42 && column == 90) return false;
  if (TDorn_HqDecor::IsWarMap(map) && (kind == 42 || (kind >= 105 && kind <= 154))) return false;
  return true;
}

void TDorn_ZoneWorkForm::FinishAndSend() {
  if (Hq_ChooserOpen()) return;
  TDorn_HqDecor& d = HqEngine();
  d.RebuildEditGrid();
  d.ToolActive = false;
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 7) qe_SceneCtrl->SceneKind = 6;
  SendHqLayout();
  if (qe_ZoneWorkForm == this) DropGlobalWindowLater(qe_ZoneWorkForm);
}

void TDorn_ZoneWorkForm::Cancel() {
  TDorn_HqDecor& d = HqEngine();
  d.ToolActive = false;
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 7) qe_SceneCtrl->SceneKind = 6;
  Hq_SendKind93(0x07, {});
  d.ReloadFromSlot();
  if (qe_ZoneWorkForm == this) DropGlobalWindowLater(qe_ZoneWorkForm);
}

void TDorn_ZoneWorkForm::OpenRecordChooser(bool save) {
  TDorn_HqDecor& d = HqEngine();
  d.ToolMode = save ? 4 : 5;
  d.ToolActive = false;
  SelectedRecord = -1;
  TB_ChooseForm::EnsureCreated();
  if (!qe_BChooseForm) return;
  TB_ChooseForm& c = *qe_BChooseForm;
  c.Setup(save ? 1 : 2, [this](int r) { RecordSelected(r); });
  c.Combo->Clear();
  const size_t m = static_cast<size_t>(std::clamp(Hq_OwnMap() - 9606, 0, 8));
  for (size_t r = 0; r < 5; ++r) {
    c.AddItem(Saved.ShownName(m, r));
  }
  c.Choose((save ? "储存总坛布置:" : "读取总坛布置:") + Hq_WarMapName(Hq_OwnMap()), [this](bool ok, int32_t r) { RecordChosen(ok, r); });
  if (save) c.NameEditor->SetVisible(true);
}

void TDorn_ZoneWorkForm::ComputePresets(int32_t record) {
  TDorn_HqDecor& d = HqEngine();
  const size_t m = static_cast<size_t>(std::clamp(Hq_OwnMap() - 9606, 0, 8));
  for (int i = 0; i < 62; ++i) {
    const THqCategoryRow* row = Hq_CounterRow(d, i);
    int32_t n = row->Stock;
    for (const TPlacedObjectRecord& r : d.Editing.Records) n += r.Kind != 0 && r.Kind == row->FirstKind;
    for (size_t j = 0; j < THqSavedLayouts::kEntries; ++j) {
      const int16_t k = Saved.Entry(m, static_cast<size_t>(record), j).Kind;
      n -= k != 0 && k == row->FirstKind;
    }
    Presets[static_cast<size_t>(i)] = static_cast<int16_t>(std::clamp(n, -32768, 32767));
  }
}

void TDorn_ZoneWorkForm::FillPresetList() {
  List->Clear();
  TDorn_HqDecor& d = HqEngine();
  int32_t n = 0;
  const THqCategoryRow* rows = d.ActiveRows(n);
  for (int32_t i = 0; i < n; ++i) {
    int index = -1;
    for (int k = 0; k < 62; ++k)
      if (Hq_CounterRow(d, k) == &rows[i]) index = k;
    List->AddItem(DecorPadded(rows[i].Name, 12) + std::to_string(index >= 0 ? Presets[static_cast<size_t>(index)] : rows[i].Stock));
  }
}

void TDorn_ZoneWorkForm::RecordSelected(int32_t record) {
  if (record < 0 || record >= 10) return;
  TDorn_HqDecor& d = HqEngine();
  const size_t m = static_cast<size_t>(std::clamp(Hq_OwnMap() - 9606, 0, 8));
  const std::string name = Saved.ShownName(m, static_cast<size_t>(record));
  if (d.ToolMode == 4) {
    if (qe_BChooseForm && qe_BChooseForm->NameEditor) qe_BChooseForm->NameEditor->SetText(name);
  } else if (d.ToolMode == 5) {
    if (qe_BChooseForm && qe_BChooseForm->Note) {
      qe_BChooseForm->Note->SetCaption(name);
      qe_BChooseForm->Note->SetLeft(127 - 4 * static_cast<int>(name.size()));
    }
    ComputePresets(record);
    FillPresetList();
  }
  SelectedRecord = record;
}

void TDorn_ZoneWorkForm::RecordChosen(bool ok, int32_t record) {
  if (record != -1) SelectedRecord = record;
  std::string text;
  if (qe_BChooseForm && qe_BChooseForm->NameEditor) text = qe_BChooseForm->NameEditor->RawText;
  if (ok) ApplyRecord(text);
  else if (HqEngine().ToolMode == 5) FillCategoryList();
}

void TDorn_ZoneWorkForm::ApplyRecord(const std::string& editorText) {
  TDorn_HqDecor& d = HqEngine();
  if (SelectedRecord < 0 || SelectedRecord >= 10 || !TDorn_HqDecor::IsWarMap(Hq_OwnMap())) return;
  const size_t m = static_cast<size_t>(Hq_OwnMap() - 9606), r = static_cast<size_t>(SelectedRecord);
  if (d.ToolMode == 4) {
    for (size_t j = 0; j < THqSavedLayouts::kEntries; ++j) Saved.SetEntry(m, r, j, {0, 0, 0});
    size_t j = 0;
    for (const TPlacedObjectRecord& rec : d.Editing.Records)
      if (IsSavable(rec.Kind, rec.Column, Hq_OwnMap()) && j < THqSavedLayouts::kEntries) Saved.SetEntry(m, r, j++, {rec.Kind, rec.Column, rec.Row});
    Saved.SetName(m, r, IsSimplifiedMode(false) ? GbToBig5(editorText, true) : editorText);
    Hq_WriteAltar(Saved.Bytes);
    FinishAndSend();
    return;
  }
  if (d.ToolMode != 5) return;
  ComputePresets(SelectedRecord);
  for (int16_t p : Presets)
    if (p < 0) {
      FillCategoryList();
      HomeNotice("原料不够");
      return;
    }
  d.Editing = THqLayout{};
  for (size_t j = 0; j < THqSavedLayouts::kEntries && j < static_cast<size_t>(kHqRecords); ++j) {
    const THqSavedLayouts::TEntry e = Saved.Entry(m, r, j);
    if (e.Kind == 0) continue;
    TPlacedObjectRecord& rec = d.Editing.Records[j];
    rec = {};
    rec.Kind = e.Kind;
    rec.Column = e.Column;
    rec.Row = e.Row;
  }
  FinishAndSend();
}

void TDorn_ZoneWorkForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TDorn_ZoneWorkForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
}

// ---- the store window ----

TDorn_ZoneStoreForm::TDorn_ZoneStoreForm() { BuildStoreWindow<TDorn_ListBox6>(*this, qe_ZoneStoreForm); }

TDorn_ZoneStoreForm::~TDorn_ZoneStoreForm() {
  if (qe_ZoneStoreForm == this) qe_ZoneStoreForm = nullptr;
}

void TDorn_ZoneStoreForm::AddEntry(int32_t kind, int32_t total, int32_t used) {
  for (TEntry& e : Entries)
    if (e.Kind == 0) {
      e = {kind, total, used};
      return;
    }
}

void TDorn_ZoneStoreForm::FillList() {
  List->Clear();
  for (const TEntry& e : Entries) {
    if (e.Kind == 0) continue;
    const std::string name = TDorn_HqDecor::ObjectName(e.Kind);
    if (name.empty()) continue;
    List->AddItem(DecorPadded(name, 20) + DecorPadded(std::to_string(e.Total), 14) + DecorPadded(std::to_string(e.Total - e.Used), 14));
  }
}

void TDorn_ZoneStoreForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TDorn_ZoneStoreForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
}

// ---- the cabinet menu ----

TDorn_BoxSelectMenu::TDorn_BoxSelectMenu(int32_t x, int32_t y) {
  Picture = UiPictures().IndexOfPicture("ivt006");
  SetBounds(x, y, 120, 90);
  List = new TDorn_ListBox7(this);
  List->SetBounds(20, 20, 80, 60);
  List->SetLineHeight(18);  // the glyphs' height and a little: the three rows never touch
  List->Visible = 1;
  List->Enabled = 1;
  for (const char* row : {"储存物品", "领取物品", "取消"}) List->AddItem(row);
  Visible = 1;
  Enabled = 1;
}

TDorn_BoxSelectMenu::~TDorn_BoxSelectMenu() {
  if (qe_BoxSelectMenu == this) qe_BoxSelectMenu = nullptr;
}

void TDorn_BoxSelectMenu::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TDorn_BoxSelectMenu::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
}

// ---- registration ----

void RegisterHeadquarters() {
  ChainSubcodeHandler(kHqHqKind, "headquarters", HandleHqMessage);
  RegisterScenePass(TSceneSlot::MapLoaded, kHqMapLoadedOrder, Hq_OnHqMapLoaded);
  RegisterScenePass(TSceneSlot::WorldKind, kHqWorldOrder, Hq_DrawWorldOfKind);
  RegisterScenePass(TSceneSlot::Overlays, kHqOverlayOrder, Hq_DrawLabels);
  RegisterScenePass(TSceneSlot::Frame, kHqFrameOrder, Hq_StepTool);
  Tqe_MapCtrl::TKindPasses passes;
  passes.Draw = [](const TDrawEntry& e, int32_t, int32_t) {
    if (TDorn_HqDecor* d = HqDecorIfAny()) Hq_DrawObject(*d, e.Index, 0);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::HqDecoration, passes);
  Tqe_WidgetHooks& h = WidgetHooks();
  h.zoneWork.exists = [] { return qe_ZoneWorkForm != nullptr; };
  h.zoneWork.page = [] { return qe_ZoneWorkForm ? qe_ZoneWorkForm->Page : 0; };
  h.zoneWork.selectionState = [] { return HqDecorIfAny() ? HqDecorIfAny()->ToolMode : uint8_t{0}; };
  h.zoneWork.setSelectionState = [](uint8_t v) {
    if (HqDecorIfAny()) HqDecorIfAny()->ToolMode = v;
  };
  h.zoneWork.pickSlot = [](int slot) {
    if (qe_ZoneWorkForm) HqEngine().SelectCategoryRow(slot);
  };
  h.zoneStore.exists = [] { return qe_ZoneStoreForm != nullptr; };
  h.zoneStore.page = [] { return qe_ZoneStoreForm ? qe_ZoneStoreForm->Page : 0; };
  h.boxSelectMenu = []() -> Tqe_GrBasic* { return qe_BoxSelectMenu; };
  h.clearBoxSelectMenu = [] { qe_BoxSelectMenu = nullptr; };
}

void FreeHeadquarters() {
  DropGlobalWindow(qe_ZoneWorkForm);
  DropGlobalWindow(qe_ZoneStoreForm);
  DropGlobalWindow(qe_BoxSelectMenu);
  // The layouts the engine handed to the fight go with it.
  if (HqDecorIfAny()) qe_HqLayout.Clear();
  FreeHqDecor();
  gHqCache.reset();
  gHqTraps.reset();
}

// ---- the fight screen's placed objects ----

namespace {

// The placed objects the fight screen listed this frame (layer-1 entry indexes, in list order) and the
// records of the objects visible to its siege drawing (one per record, in list order).
struct THqFightLists {
  std::vector<int32_t> Placed;
  std::vector<int32_t> Visible;
};
THqFightLists gHqFightLists;

// The engine's view for a fight drawing at view point (vx, vy); the old view comes back after.
class THqFightView {
 public:
  THqFightView(TDorn_HqDecor& d, int32_t vx, int32_t vy) : d_(d), x_(d.ViewX), y_(d.ViewY) {
    d.ViewX = vx;
    d.ViewY = vy;
  }
  ~THqFightView() {
    d_.ViewX = x_;
    d_.ViewY = y_;
  }
  THqFightView(const THqFightView&) = delete;
  THqFightView& operator=(const THqFightView&) = delete;

 private:
  TDorn_HqDecor& d_;
  int32_t x_, y_;
};

int32_t Hq_FightPlacedObjects(TFightPoint* points, int32_t capacity) {
  gHqFightLists.Placed.clear();
  TDorn_HqDecor* d = HqDecorIfAny();
  if (!d || !points) return 0;
  for (int32_t i = 0; i < d->LayerCounts[1] && static_cast<int32_t>(gHqFightLists.Placed.size()) < capacity; ++i) {
    const TDecorationLayerEntry& e = d->Layers[1][static_cast<size_t>(i)];
    if (e.PictureId == 0) continue;
    TFightPoint& p = points[gHqFightLists.Placed.size()];
    d->CellCentre(e.Column, e.Row, p.X, p.Y);
    gHqFightLists.Placed.push_back(i);
  }
  return static_cast<int32_t>(gHqFightLists.Placed.size());
}

int32_t Hq_FightPlacedEntry(int32_t n) {
  return n >= 0 && n < static_cast<int32_t>(gHqFightLists.Placed.size()) ? gHqFightLists.Placed[static_cast<size_t>(n)] : -1;
}

int32_t Hq_FightGroundItem(int32_t n) {
  const TDorn_HqDecor* d = HqDecorIfAny();
  const int32_t e = Hq_FightPlacedEntry(n);
  return d && e >= 0 && e < d->LayerCounts[1] ? d->Layers[1][static_cast<size_t>(e)].ObjectIndex : -1;
}

void Hq_FightDrawPlaced(int32_t vx, int32_t vy, uint8_t, int32_t tint, int32_t n) {
  TDorn_HqDecor* d = HqDecorIfAny();
  const int32_t e = Hq_FightPlacedEntry(n);
  if (!d || e < 0) return;
  THqFightView view(*d, vx, vy);
  Hq_DrawObject(*d, e, tint);
}

// The siege drawing's objects: every ground item in use (they are the layout's records, index for index);
// the engine draws the parts it holds of them.
int32_t Hq_FightVisibleObjects(int32_t* items, int32_t capacity) {
  gHqFightLists.Visible.clear();
  if (!ActiveFight || !items) return 0;
  for (int32_t i = 0; i <= 1500 && static_cast<int32_t>(gHqFightLists.Visible.size()) < capacity; ++i) {
    if (!ActiveFight->GroundItems[i].InUse) continue;
    items[gHqFightLists.Visible.size()] = i;
    gHqFightLists.Visible.push_back(i);
  }
  return static_cast<int32_t>(gHqFightLists.Visible.size());
}

void Hq_FightDrawListed(int32_t vx, int32_t vy, int32_t listIndex) {
  TDorn_HqDecor* d = HqDecorIfAny();
  if (!d || listIndex < 0 || listIndex >= static_cast<int32_t>(gHqFightLists.Visible.size())) return;
  const int32_t record = gHqFightLists.Visible[static_cast<size_t>(listIndex)];
  THqFightView view(*d, vx, vy);
  for (int32_t i = 0; i < d->LayerCounts[1]; ++i)
    if (d->Layers[1][static_cast<size_t>(i)].ObjectIndex == record) Hq_DrawObject(*d, i, 0);
  for (int32_t i = 0; i < d->LayerCounts[2]; ++i)
    if (d->Layers[2][static_cast<size_t>(i)].ObjectIndex == record) Hq_DrawWallObject(*d, i, 0);
}

void Hq_FightDrawAtCell(int32_t vx, int32_t vy, int, int, int32_t item) {
  TDorn_HqDecor* d = HqDecorIfAny();
  if (!d || item < 0 || item >= kHqRecords) return;
  THqFightView view(*d, vx, vy);
  Hq_DrawWallObjectByIndex(*d, item, 0);
}

}  // namespace

void InstallHqFightHooks(bool on) {
  gHqFightLists = THqFightLists{};
  TRV::PlacedObjects = on ? Hq_FightPlacedObjects : nullptr;
  qe_FightFigureHooks.PlacedObjectGroundItem = on ? Hq_FightGroundItem : nullptr;
  qe_FightFigureHooks.DrawPlacedObject = on ? Hq_FightDrawPlaced : nullptr;
  qe_FightFigureHooks.VisibleObjects = on ? Hq_FightVisibleObjects : nullptr;
  qe_FightFigureHooks.DrawListedObject = on ? Hq_FightDrawListed : nullptr;
  qe_FightFigureHooks.DrawObjectAtCell = on ? Hq_FightDrawAtCell : nullptr;
}
