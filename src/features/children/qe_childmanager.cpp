#include "features/children/qe_childmanager.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/children/qe_kidmanager.h"
#include "features/life/Dorn_Work.h"
#include "features/life/Vor_ItemNpc.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "map/qe_diamondgrid.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "world/qe_diamondwalk.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"
#include "world/qe_mapctrl.h"
#include "world/qe_pathfind.h"
#include "world/qe_players.h"
#include "world/qe_worldhelp.h"

TVor_ChildManager* qe_ChildManager = nullptr;

void ChildNotice(const std::string& text) { GameNotice(text, 0); }

void SendChildRequest(int subCode, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKindA4(subCode, body);
}

std::vector<TBagSlot> ChildBagSlots(int list) {
  std::vector<TBagSlot> slots;
  if (!qe_ChildManager || list < 1 || list > static_cast<int>(TVor_ChildManager::kBagPages)) return slots;
  for (const ChildBagCell& c : qe_ChildManager->Bag[static_cast<size_t>(list - 1)])
    slots.push_back({static_cast<int16_t>(c.Item), c.Amount, c.Variant, c.State});
  return slots;
}

bool ChildBoatScene() { return ManHooks().BoatSailing(); }

int32_t ChildCurrentMap() { return qe_SceneState ? qe_SceneState->MapId : 0; }
int32_t ChildOwnId() { return qe_Role ? qe_Role->ownId : 0; }

namespace {

Tqe_Man* ManOfId(int32_t id) {
  if (!qe_Mans) return nullptr;
  const int32_t i = qe_Mans->IndexOfId(id);
  return i >= 0 ? qe_Mans->GetMan(i) : nullptr;
}

// A free spot within `reach` of the point, else the point itself.
std::pair<int32_t, int32_t> SpotNearOrAt(int32_t x, int32_t y, int32_t reach, int direction) {
  int32_t fx = x, fy = y;
  if (!FindFreeSpotNear(x, y, reach, fx, fy, direction)) return {x, y};
  return {fx, fy};
}

void SetOwnerHasChild(uint32_t childId) {
  if (Tqe_Man* m = ManOfId(static_cast<int32_t>(childId - TVor_ChildManager::kIdOffset))) m->HasChild = 1;
}

bool IsTool(uint16_t item) {
  switch (item) {
    case 45001: case 45002: case 45007: case 45010: case 45014: case 45018: case 45021: case 45023: case 45026:
      return true;
    default: return item >= 45033 && item <= 45040;
  }
}

const std::vector<uint16_t>& Seeds() {
  static const std::vector<uint16_t> seeds = [] {
    std::vector<uint16_t> s = {44201, 44202, 44203, 44204, 44205, 44211, 44218, 44219, 44220, 44221, 44222,
                              44226, 44227, 44228, 44229, 44231, 55001, 55002, 55003};
    for (uint16_t c = 55028; c <= 55048; ++c) s.push_back(c);
    return s;
  }();
  return seeds;
}

}  // namespace

TVor_ChildManager::TVor_ChildManager() { figures_.resize(kSlots); }
TVor_ChildManager::~TVor_ChildManager() {
  if (qe_MapCtrl)
    for (auto& f : figures_)
      if (f) qe_MapCtrl->ForgetObject(f.get());
}

uint32_t TVor_ChildManager::OwnChildId() const { return static_cast<uint32_t>(ChildOwnId()) + kIdOffset; }

int32_t TVor_ChildManager::IndexOfChild(uint32_t id) const {
  const auto it = slotOfId_.find(id);
  return it == slotOfId_.end() ? -1 : it->second;
}

TVor_ChildMan* TVor_ChildManager::GetChild(int32_t index) const {
  return index >= 0 && index < count_ ? figures_[static_cast<size_t>(index)].get() : nullptr;
}

int32_t TVor_ChildManager::CreateFigure(uint32_t id) {
  if (IndexOfChild(id) >= 0) return -1;
  int32_t slot = -1;
  for (int32_t i = 0; holes_ > 0 && i < count_; ++i)
    if (!figures_[static_cast<size_t>(i)]) {
      slot = i;
      --holes_;
      break;
    }
  if (slot < 0) {
    if (count_ >= kSlots) {
      if (!fullWarned_) WriteWarningLog("child figures: all 2800 slots in use, child " + std::to_string(id) + " not shown");
      fullWarned_ = true;
      return -1;
    }
    slot = count_++;
  }
  auto f = std::make_unique<TVor_ChildMan>();
  f->Id = id;
  if (id == OwnChildId()) ownChild_ = f.get();
  figures_[static_cast<size_t>(slot)] = std::move(f);
  slotOfId_[id] = slot;
  return slot;
}

int32_t TVor_ChildManager::ShowChild(const ChildInfo& info) {
  int32_t index = IndexOfChild(info.Id);
  if (index < 0) {
    index = CreateFigure(info.Id);
    if (index < 0) return -1;
    TVor_ChildMan* f = GetChild(index);
    f->FillFromInfo(info);
    f->PlaceAt(f->X, f->Y, 4);
  } else {
    TVor_ChildMan* f = GetChild(index);
    f->State = info.State;
    f->Style = info.Style;
    f->Look = info.Look;
  }
  SetOwnerHasChild(info.Id);
  return index;
}

namespace {
ChildInfo ReadInfo(TMsgBody& in) {
  ChildInfo c;
  c.Id = in.U32();
  c.Style = in.U8();
  c.Look = in.U8();
  c.Item1 = in.I16();
  c.Item3 = in.I16();
  c.Item6 = in.I16();
  c.Name = in.ShortString(16);
  c.State = in.U8();
  c.WorkItem = in.U16();
  c.WorkSpot = in.U8();
  c.X = in.U16();
  c.Y = in.U16();
  c.NpcLook = in.U16();
  return c;
}
}  // namespace

void TVor_ChildManager::ReadChildList(std::string_view body) {
  TMsgBody in(body);
  in.Skip(2);
  while (in.Remaining() >= ChildInfo::kSize) {
    const ChildInfo c = ReadInfo(in);
    if (c.State == 5 || c.State == 6) continue;
    const int32_t index = ShowChild(c);
    if (qe_KidManager) qe_KidManager->StoreInfo(c);
    if (Tqe_PlayerManager* pm = qe_PlayerManager)
      if (Tqe_Player* p = pm->GetPlayer(pm->IndexOfId(static_cast<int32_t>(c.Id - kIdOffset)))) p->hasChild = 1;
    if (c.State == 4)
      if (TVor_ChildMan* f = GetChild(index)) {
        f->WorkSpot = c.WorkSpot;
        f->WorkItem = c.WorkItem;
        f->StartSpotWork();
      }
  }
}

void TVor_ChildManager::ReadOwnChild(std::string_view body) {
  TMsgBody in(body);
  in.Need(OwnChildDetails::kMinimum);
  OwnChildDetails d;
  d.Raw.assign(body.substr(0, std::min(body.size(), OwnChildDetails::kSize)));
  in.Seek(11);
  d.ChildId = in.U32();
  d.MotherId = in.U32();
  d.FatherId = in.U32();
  d.GuardianId = in.U32();
  in.Seek(28);
  d.Style = in.U8();
  d.Look = in.U8();
  d.FigureValue = in.U8();
  in.Seek(38);
  d.X = in.U16();
  d.Y = in.U16();
  d.Map = in.U16();
  d.Name = in.ShortString(16);
  d.FatherName = in.ShortString(16);
  d.MotherName = in.ShortString(16);
  d.Birthday = in.U32();
  for (size_t i = 1; i <= 9; ++i) {
    Equipment[i].Item = in.I16();
    Equipment[i].Amount = in.I16();
    Equipment[i].Variant = in.U8();
  }
  FillBag(body.substr(144, kBagEntries * 5));
  in.Seek(1684);
  in.Bytes(Skills.data(), Skills.size());
  for (auto& k : KeepList) k = in.U16();
  for (auto& p : PickList) p = in.U16();
  KeepAll = in.U8();
  PickAll = in.U8();
  QiMinimum = in.U32();
  PowerMinimum = in.I32();
  Details = d;
  HasDetails = true;
  // A second record refreshes the details and the bag; the figure is made once.
  int32_t index = IndexOfChild(d.ChildId);
  const bool fresh = index < 0;
  if (fresh) index = CreateFigure(d.ChildId);
  TVor_ChildMan* f = GetChild(index);
  if (!f) return;
  ownChild_ = f;
  f->SetName(d.Name);
  f->Style = d.Style;
  f->Look = d.Look;
  f->Map = d.Map;
  f->LookSlots[0].Item = Equipment[1].Item;
  f->LookSlots[1].Item = Equipment[3].Item;
  f->LookSlots[2].Item = Equipment[6].Item;
  if (fresh) {
    if (qe_Mans && qe_Mans->MyRole) f->Speed = qe_Mans->MyRole->GetEffectiveSpeed();
    int32_t x = d.X, y = d.Y;
    if (!FindFreeSpotNear(d.X, d.Y, 60, x, y, 4)) {
      x = d.X;
      y = d.Y;
    }
    f->PlaceAt(x, y, 4);
  }
  if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->HasChild = 1;
}

void TVor_ChildManager::RemoveChild(uint32_t id) {
  const int32_t index = IndexOfChild(id);
  if (index < 0) return;
  auto& slot = figures_[static_cast<size_t>(index)];
  if (slot.get() == ownChild_) {
    ClearBag();
    ownChild_ = nullptr;
  }
  if (qe_MapCtrl) qe_MapCtrl->ForgetObject(slot.get());
  // A figure may remove itself from inside its own step: it is freed after the step.
  static std::vector<std::unique_ptr<TVor_ChildMan>> freed;
  freed.clear();
  freed.push_back(std::move(slot));
  slotOfId_.erase(id);
  ++holes_;
  while (count_ > 0 && !figures_[static_cast<size_t>(count_ - 1)]) {
    --count_;
    --holes_;
  }
}

void TVor_ChildManager::ClearOthers() {
  int32_t ownSlot = -1;
  for (int32_t i = 0; i < count_; ++i) {
    auto& f = figures_[static_cast<size_t>(i)];
    if (!f) continue;
    if (f.get() == ownChild_) {
      ownSlot = i;
      continue;
    }
    if (qe_MapCtrl) qe_MapCtrl->ForgetObject(f.get());
    slotOfId_.erase(f->Id);
    f.reset();
  }
  count_ = ownSlot + 1;
  holes_ = ownSlot > 0 ? ownSlot : 0;
  fullWarned_ = false;
}

void TVor_ChildManager::Rename(uint32_t id, const std::string& name) {
  if (TVor_ChildMan* f = Find(id)) f->SetName(name);
}

void TVor_ChildManager::StartEffect(int32_t index, uint8_t kind) {
  TVor_ChildMan* f = GetChild(index);
  if (!f) return;
  if (!EffectPicturesLoaded) {
    EffectPicturesLoaded = true;
    LoadManPicture("pic\\ItemNpc2.mrg", "wind", WindPicture, true);
    LoadManPicture("pic\\KongFu3.mrg", "207", WhirlPicture, true);
  }
  f->EffectBits |= 2;
  f->EffectStep = 0;
  f->SpinTime = f->EffectTime = CurrentTimeMs;
  f->EffectStepTime = 100;
  f->EffectKind = kind;
  if (kind == 2) {
    f->EffectShade = 40;
    f->Visible = 1;
    if (Tqe_Man* m = ManOfId(static_cast<int32_t>(f->Id - kIdOffset))) f->Speed = m->Speed;
  } else {
    f->EffectShade = 0;
    f->Speed = 260;
    f->ErrandReportTime = CurrentTimeMs;
  }
}

int32_t TVor_ChildManager::ShowBesideOwner(uint32_t id, int32_t index) {
  if (index < 0) {
    index = IndexOfChild(id);
    if (index < 0) {
      if (qe_KidManager) qe_KidManager->ShowOwnersChild(static_cast<int32_t>(id - kIdOffset), -1);
      return IndexOfChild(id);
    }
  }
  TVor_ChildMan* f = GetChild(index);
  if (!f) return -1;
  if (Tqe_Man* m = ManOfId(static_cast<int32_t>(id - kIdOffset))) {
    int32_t x = m->X, y = m->Y;
    if (!FindFreeSpotNear(m->X, m->Y, 60, x, y, m->Direction)) {
      x = m->X;
      y = m->Y;
    }
    f->PlaceAt(x, y, f->Direction);
    // A man aboard a boat takes his child aboard at his deck place.
    if (m->Aboard) {
      f->BoatValue = static_cast<int32_t>(m->AtSea);
      f->SceneX = m->SeaX;
      f->SceneY = m->SeaY;
    }
  }
  f->Map = static_cast<uint16_t>(ChildCurrentMap());
  return index;
}

void TVor_ChildManager::FollowOwner(uint32_t id, int32_t x, int32_t y, int direction) {
  TVor_ChildMan* f = Find(id);
  if (!f || f->State != 0) return;
  const auto [fx, fy] = SpotNearOrAt(x, y, 60, direction);
  f->WalkTo(fx, fy);
}

void TVor_ChildManager::JumpAfterOwner(int32_t ownerId, int32_t x, int32_t y) {
  TVor_ChildMan* f = Find(static_cast<uint32_t>(ownerId) + kIdOffset);
  if (f && f->State == 0) f->JumpTo(f->X, f->Y, x, y);
}

void TVor_ChildManager::FollowOwnMan(int32_t x, int32_t y, int direction) {
  TVor_ChildMan* f = ownChild_;
  if (!f || f->State != 0) return;
  int32_t fx = x, fy = y;
  const bool spot = FindFreeSpotNear(x, y, 60, fx, fy, direction);
  const int kind = qe_SceneState ? qe_SceneState->SceneKind : 0;
  if (kind == 6) {
    if (!spot) {
      fx = x;
      fy = y;
    }
    WalkDiamondPath(*f, fx, fy);
    return;
  }
  if (!spot) return;
  pathStep_ = -1;
  pathDiamond_ = false;
  pathDeck_ = false;
  // On a tile map the child goes round what blocks its way; elsewhere it walks straight to the free spot.
  if (kind == 0) {
    try {
      WalkGroundPath(*f, fx, fy);
    } catch (const std::exception& e) {
      WriteWarningLog(std::string("child path search failed: ") + e.what());
      pathStep_ = -1;
      f->WalkTo(fx, fy);
    }
    return;
  }
  f->WalkTo(fx, fy);
}

namespace {

// A path window of the own child: its cell size, size in cells, the scene kind whose ground blocks, and
// whether the figure walks in its deck coordinates.
struct TChildGrid {
  int32_t Cell, Columns, Rows;
  int SceneKind;
  bool Deck;
};

Tqe_FindPath& GridFinder(std::unique_ptr<Tqe_FindPath>& finder, const TChildGrid& g) {
  if (!finder) {
    finder = std::make_unique<Tqe_FindPath>();
    finder->Init(g.Columns, g.Rows);
    finder->SetCapacity(g.Columns * g.Rows);
  }
  return *finder;
}

}  // namespace

// The own child's walk to (tx, ty) along a path round the blocked cells of the window from the camera's
// cell; the first turning point is walked now, the later ones by StepGroundPath.
static void WalkGridPath(TVor_ChildMan& f, Tqe_FindPath& finder, const TChildGrid& g, int32_t tx, int32_t ty,
                         int32_t& pathStep, int32_t& endX, int32_t& endY, int32_t& originColumn, int32_t& originRow) {
  pathStep = -1;
  const auto walk = [&](int32_t x, int32_t y) { g.Deck ? f.WalkToOnScene(x, y) : f.WalkTo(x, y); };
  const int32_t fx = g.Deck ? f.SceneX : f.X, fy = g.Deck ? f.SceneY : f.Y;
  const int32_t oc = qe_MapCtrl ? qe_MapCtrl->OriginX / g.Cell : 0, orow = qe_MapCtrl ? qe_MapCtrl->OriginY / g.Cell : 0;
  const TCell from{fx / g.Cell - oc, fy / g.Cell - orow}, to{tx / g.Cell - oc, ty / g.Cell - orow};
  if (from == to) return walk(tx, ty);
  // On the ground the item-NPCs' resource areas and stalls block as the ground does, while their pictures
  // are loaded.
  const TVor_ItemNpcManager* npcs = g.Deck ? nullptr : qe_ItemNpcManager;
  const bool areas = npcs && (npcs->GroupLoaded(21) || npcs->GroupLoaded(22));
  for (int32_t r = 0; r < g.Rows; ++r)
    for (int32_t c = 0; c < g.Columns; ++c) {
      const bool blocked = IsWalkCellBlocked(g.SceneKind, {c + oc, r + orow}) || (areas && npcs->IsOnResourceAreaCells(c + oc, r + orow));
      finder.SetCell({c, r}, blocked ? Tqe_FindPath::kBlocked : int16_t{0});
    }
  const int32_t half = g.Cell / 2;
  const auto centre = [&](TCell c) { return std::pair<int32_t, int32_t>{(c.Column + oc) * g.Cell + half, (c.Row + orow) * g.Cell + half}; };
  finder.TraceLine(from, to);
  const int32_t n = finder.PathCount;
  // Short of the target: as far as the straight line goes, when it goes anywhere.
  const auto towardLastTraced = [&] {
    if (n < 2) return;
    const auto [x, y] = centre(finder.Path[static_cast<size_t>(n - 1)]);
    walk(x, y);
  };
  if (n > 0 && finder.Path[static_cast<size_t>(n - 1)] == to) return walk(tx, ty);
  if (finder.GetCell(to) == Tqe_FindPath::kBlocked || !finder.FindPath(from, to)) return towardLastTraced();
  finder.MakeTurnList();
  if (finder.TurnCount <= 1) return walk(tx, ty);
  const auto [x, y] = centre(finder.Path[finder.Turns[1]]);
  walk(x, y);
  endX = tx;
  endY = ty;
  originColumn = oc;
  originRow = orow;
  pathStep = 1;
}

void TVor_ChildManager::WalkGroundPath(TVor_ChildMan& f, int32_t tx, int32_t ty) {
  const TChildGrid g{16, 51, 39, 0, false};
  pathDeck_ = false;
  WalkGridPath(f, GridFinder(groundFinder_, g), g, tx, ty, pathStep_, pathEndX_, pathEndY_, pathOriginColumn_, pathOriginRow_);
}

void TVor_ChildManager::WalkDeckPath(TVor_ChildMan& f, int32_t tx, int32_t ty) {
  const TChildGrid g{20, 41, 31, 1, true};
  pathDiamond_ = false;
  pathDeck_ = true;
  WalkGridPath(f, GridFinder(deckFinder_, g), g, tx, ty, pathStep_, pathEndX_, pathEndY_, pathOriginColumn_, pathOriginRow_);
}

void TVor_ChildManager::FollowOwnManOnBoat(int32_t x, int32_t y, int direction) {
  TVor_ChildMan* f = ownChild_;
  if (!f || f->State != 0) return;
  const auto [fx, fy] = SpotNearOrAt(x, y, 60, direction);
  try {
    WalkDeckPath(*f, fx, fy);
  } catch (const std::exception& e) {
    WriteWarningLog(std::string("child deck path search failed: ") + e.what());
    pathStep_ = -1;
    f->WalkToOnScene(fx, fy);
  }
}

void TVor_ChildManager::WalkDiamondPath(TVor_ChildMan& f, int32_t tx, int32_t ty) {
  pathStep_ = -1;
  pathDiamond_ = false;
  pathDeck_ = false;
  const TDiamondGrid* grid = DiamondGridOf(6);
  // Without the headquarters grid, or within one cell, the child walks straight.
  if (!grid || !qe_PathFinders || grid->WorldToCell(f.X, f.Y) == grid->WorldToCell(tx, ty)) return f.WalkTo(tx, ty);
  Tqe_FindDiamondPath& finder = qe_PathFinders->ChildDiamond;
  const int32_t vx = qe_MapCtrl ? qe_MapCtrl->OriginX : 0, vy = qe_MapCtrl ? qe_MapCtrl->OriginY : 0;
  if (FindDiamondWaypoints(6, finder, vx, vy, f.X, f.Y, tx, ty) == 0) return;
  f.WalkTo(finder.Points[0].X, finder.Points[0].Y);
  if (finder.PointCount < 2) return;
  pathStep_ = 1;
  pathDiamond_ = true;
}

void TVor_ChildManager::StepGroundPath() {
  TVor_ChildMan* f = ownChild_;
  if (!f || f->Action != 0 || pathStep_ < 1) return;
  const int kind = qe_SceneState ? qe_SceneState->SceneKind : 0;
  if (pathDiamond_) {
    const Tqe_FindDiamondPath* finder = qe_PathFinders ? &qe_PathFinders->ChildDiamond : nullptr;
    if (kind != 6 || !finder || pathStep_ >= finder->PointCount) {
      pathStep_ = -1;
      return;
    }
    const TWorldPoint p = finder->Points[static_cast<size_t>(pathStep_)];
    ++pathStep_;
    return f->WalkTo(p.X, p.Y);
  }
  // A deck path goes on through its turning points (cell centres of 20 pixels) while the deck is shown; a
  // ground path while the tile map is shown.
  const bool deck = ChildBoatScene();
  const Tqe_FindPath* finder = pathDeck_ ? deckFinder_.get() : groundFinder_.get();
  if (!finder) return;
  if (pathDeck_ != deck || (!deck && kind != 0)) {
    pathStep_ = -1;
    return;
  }
  const auto walk = [&](int32_t x, int32_t y) { deck ? f->WalkToOnScene(x, y) : f->WalkTo(x, y); };
  ++pathStep_;
  if (pathStep_ >= finder->TurnCount) {
    pathStep_ = -1;
    return walk(pathEndX_, pathEndY_);
  }
  const int32_t cell = deck ? 20 : 16;
  const TCell c = finder->Path[finder->Turns[static_cast<size_t>(pathStep_)]];
  walk((pathOriginColumn_ + c.Column) * cell + cell / 2, (pathOriginRow_ + c.Row) * cell + cell / 2);
}

void TVor_ChildManager::SetChildSpeed(int32_t ownerId, int32_t speed) {
  TVor_ChildMan* f = Find(static_cast<uint32_t>(ownerId) + kIdOffset);
  if (f && f->State != 5 && f->State != 6) f->Speed = speed;
}

void TVor_ChildManager::PlaceInCart(int32_t manIndex, int32_t value) {
  Tqe_Man* m = qe_Mans ? qe_Mans->GetMan(manIndex) : nullptr;
  if (!m) return;
  TVor_ChildMan* f = Find(static_cast<uint32_t>(m->Id) + kIdOffset);
  if (!f || f->State != 0) return;
  int32_t x = m->X, y = m->Y;
  if (!FindFreeSpotNear(m->X, m->Y, 40, x, y, m->Direction)) {
    x = m->X;
    y = m->Y;
  }
  f->PlaceAt(x, y, 4);
  f->CartValue = value == -1 ? m->CartId : value;
}

void TVor_ChildManager::SetCartValue(int32_t ownerId, int32_t value) {
  TVor_ChildMan* f = Find(static_cast<uint32_t>(ownerId) + kIdOffset);
  if (f && f->State == 0) f->CartValue = value;
}

void TVor_ChildManager::SetBoatMode(int32_t ownerId, int32_t value) {
  if (TVor_ChildMan* f = Find(static_cast<uint32_t>(ownerId) + kIdOffset)) f->BoatValue = value;
}

void TVor_ChildManager::PlaceOnBoat(int32_t ownerId, int32_t x, int32_t y) {
  TVor_ChildMan* f = Find(static_cast<uint32_t>(ownerId) + kIdOffset);
  if (!f) return;
  std::tie(f->SceneX, f->SceneY) = SpotNearOrAt(x, y, 60, 6);
}

void TVor_ChildManager::MoveOnBoat(int mode, int32_t ownerId, int32_t x, int32_t y, int direction) {
  TVor_ChildMan* f = Find(static_cast<uint32_t>(ownerId) + kIdOffset);
  if (!f) return;
  if (mode != 1) {
    f->SceneX = x;
    f->SceneY = y;
    return;
  }
  const auto [fx, fy] = SpotNearOrAt(x, y, 60, direction);
  f->WalkToOnScene(fx, fy);
}

void TVor_ChildManager::PlaceChildNear(int32_t manId, int32_t x, int32_t y) {
  if (!Find(static_cast<uint32_t>(manId) + kIdOffset)) return;
  SetBoatMode(manId, 1);
  PlaceOnBoat(manId, x, y);
}

void TVor_ChildManager::Update() {
  const bool deck = ChildBoatScene();
  for (int32_t i = 0; i < count_; ++i) {
    TVor_ChildMan* f = figures_[static_cast<size_t>(i)].get();
    if (!f) continue;
    try {
      if (deck) f->UpdateOnScene();
      else f->Update();
    } catch (const std::exception& e) {
      WriteWarningLog(std::string("child figure step failed: ") + e.what());
    }
  }
  StepGroundPath();
  if (qe_KidManager) qe_KidManager->ExpireTours();
}

void TVor_ChildManager::AddVisibleToDrawList(int32_t vx, int32_t vy, int sceneKind) {
  if (!qe_MapCtrl) return;
  const bool scene = sceneKind == 1 || sceneKind == 6 || sceneKind == 8;
  const int32_t left = vx - (scene ? 60 : 45), right = vx + (scene ? 860 : 845), bottom = vy + (scene ? 660 : 630);
  const int32_t map = ChildCurrentMap();
  const bool deck = ChildBoatScene();
  for (int32_t i = 0; i < count_; ++i) {
    const TVor_ChildMan* f = figures_[static_cast<size_t>(i)].get();
    if (!f || !f->Visible || f->HiddenInList) continue;
    // A child aboard stands on the shown deck at its deck place.
    if (deck && f->BoatValue != 0) {
      if (f->State == 0 && f->SceneX >= left && f->SceneX <= right && f->SceneY >= vy && f->SceneY <= bottom)
        qe_MapCtrl->AddToDrawList(f, TDrawKind::Child, f->SceneX, f->SceneY);
      continue;
    }
    if (f->Map != map) continue;
    if (f->X < left || f->X > right || f->Y < vy || f->Y > bottom) continue;
    qe_MapCtrl->AddToDrawList(f, TDrawKind::Child, f->X, f->Y);
  }
}

void TVor_ChildManager::AddBoatChildToDrawList(int32_t ownerId) {
  const TVor_ChildMan* f = Find(static_cast<uint32_t>(ownerId) + kIdOffset);
  if (f && f->State == 0 && qe_MapCtrl) qe_MapCtrl->AddToDrawList(f, TDrawKind::Child, f->SceneX, f->SceneY);
}

void TVor_ChildManager::AddRiderChildToDrawList(int32_t ownerId) {
  const TVor_ChildMan* f = Find(static_cast<uint32_t>(ownerId) + kIdOffset);
  if (f && f->State == 0 && f->Visible && qe_MapCtrl) qe_MapCtrl->AddToDrawList(f, TDrawKind::Child, f->X, f->Y);
}

void TVor_ChildManager::AfterOwnMapChange() {
  ClearOthers();
  TVor_ChildMan* f = ownChild_;
  if (!f || f->State != 0 || !qe_Mans || !qe_Mans->MyRole) return;
  const Tqe_Man& me = *qe_Mans->MyRole;
  int32_t x = me.X, y = me.Y;
  if (!FindFreeSpotNear(me.X, me.Y, 90, x, y, me.Direction)) {
    x = me.X;
    y = me.Y;
  }
  f->PlaceAt(x, y, f->Direction);
  f->Map = static_cast<uint16_t>(ChildCurrentMap());
  f->Speed = me.Speed;
  // Off the deck the child is aboard while the own man is (the deck view sets its place itself).
  if (!ChildBoatScene()) f->BoatValue = me.Aboard ? static_cast<int32_t>(me.AtSea) : 0;
}

// ---- the own child's bag

int TVor_ChildManager::PageOf(uint16_t item) {
  if (item == 0) return -1;
  uint16_t index = 0;
  const uint8_t kind = ItemRecordOfCode(item, index).Kind;
  if (IsBagList1Kind(kind)) return 0;
  if (IsBagList2Kind(kind)) return 1;
  if (IsBagList3Kind(kind)) return 2;
  if (IsBagList4Kind(kind)) return 3;
  return -1;
}

void TVor_ChildManager::AddItem(uint16_t item, int16_t amount, uint8_t variant) {
  const int page = PageOf(item);
  if (page < 0) return;
  for (ChildBagCell& c : Bag[static_cast<size_t>(page)])
    if (c.Item == 0) {
      c = {item, amount, variant, 0};
      return;
    }
}

void TVor_ChildManager::RemoveOwnChildItem(int mode, uint16_t item, uint8_t variant, int16_t amount) {
  const int page = PageOf(item);
  if (page < 0) return;
  auto& cells = Bag[static_cast<size_t>(page)];
  ChildBagCell* found = nullptr;
  if (IsTool(item)) {
    for (ChildBagCell& c : cells)
      if (c.Item == item && (!found || c.Variant < found->Variant)) found = &c;
  } else {
    for (ChildBagCell& c : cells) {
      if (c.Item != item) continue;
      if ((mode == 1 && c.Amount == amount && c.Variant == variant) || (mode == 2 && c.State == 16) ||
          (mode == 3 && c.Amount == amount && c.Variant == variant && c.State == 18)) {
        found = &c;
        break;
      }
    }
  }
  if (found) *found = {};
}

void TVor_ChildManager::ClearBag() {
  for (auto& page : Bag) page.fill({});
}

void TVor_ChildManager::FillBag(std::string_view entries) {
  ClearBag();
  TMsgBody in(entries);
  for (size_t i = 0; i < kBagEntries && in.Remaining() >= 5; ++i) {
    const uint16_t item = in.I16();
    const int16_t amount = in.I16();
    const uint8_t variant = in.U8();
    if (item != 0) AddItem(item, amount, variant);
  }
}

void TVor_ChildManager::RemoveMarkedList(std::string_view entries) {
  TMsgBody in(entries);
  while (in.Remaining() >= 5) {
    const uint16_t item = in.I16();
    const int16_t amount = in.I16();
    const uint8_t variant = in.U8();
    RemoveOwnChildItem(2, item, variant, amount);
  }
}

void TVor_ChildManager::AddCountedList(std::string_view entries) {
  TMsgBody in(entries);
  while (in.Remaining() >= 4) {
    const uint16_t item = in.U16();
    const uint16_t count = in.U16();
    uint16_t index = 0;
    const uint8_t variant = ItemRecordOfCode(item, index).FullDurability;
    for (uint16_t k = 0; k < count && k < kBagCells; ++k) AddItem(static_cast<int16_t>(item), 0, variant);
  }
}

int TVor_ChildManager::CountOwnChildItem(uint16_t item, uint8_t variant) const {
  int n = 0;
  for (const auto& page : Bag)
    for (const ChildBagCell& c : page) n += c.Item == item && c.Variant == variant;
  return n;
}

int TVor_ChildManager::CountItem(int mode, uint16_t item, uint8_t variant, int16_t amount) const {
  const int page = PageOf(item);
  if (page < 0) return 0;
  int n = 0;
  for (const ChildBagCell& c : Bag[static_cast<size_t>(page)])
    n += c.Item == item && (mode == 1 || (c.Amount == amount && c.Variant == variant));
  return n;
}

void TVor_ChildManager::MarkOwnChildItem(uint16_t item, int16_t amount, uint8_t state, uint8_t variant) {
  const int page = PageOf(item);
  if (page < 0) return;
  for (ChildBagCell& c : Bag[static_cast<size_t>(page)])
    if (c.Item == item && c.Amount == amount && c.Variant == variant && c.State == 0) {
      c.State = state;
      return;
    }
}

void TVor_ChildManager::SetVariant(uint16_t item, int16_t amount, uint8_t newVariant, uint8_t oldVariant) {
  const int page = PageOf(item);
  if (page < 0) return;
  for (ChildBagCell& c : Bag[static_cast<size_t>(page)])
    if (c.Item == item && c.Amount == amount && c.Variant == oldVariant) {
      c.Variant = newVariant;
      return;
    }
}

int32_t TVor_ChildManager::GetOwnChildLoad() const {
  int32_t load = 0;
  uint16_t index = 0;
  for (const auto& page : Bag)
    for (const ChildBagCell& c : page)
      if (c.Item != 0) load += ItemRecordOfCode(c.Item, index).Weight;
  return load;
}

int32_t TVor_ChildManager::CountOwnChildItems() const {
  int32_t n = 0;
  for (const auto& page : Bag)
    for (const ChildBagCell& c : page) n += c.Item != 0;
  for (size_t i = 1; i <= 8; ++i) n += Equipment[i].Item != 0;
  return n;
}

void TVor_ChildManager::CompactOwnChildBag() {
  for (auto& page : Bag)
    std::stable_partition(page.begin(), page.end(), [](const ChildBagCell& c) { return c.Item != 0; });
}

void TVor_ChildManager::SetLookSlot(uint32_t id, uint16_t item, uint8_t kind, uint8_t, int16_t) {
  TVor_ChildMan* f = Find(id);
  if (!f) return;
  if (kind == 1) f->LookSlots[0].Item = item;
  else if (kind == 3) f->LookSlots[1].Item = item;
  else if (kind == 6) f->LookSlots[2].Item = item;
}

void TVor_ChildManager::EquipOwn(uint32_t id, uint16_t item, uint8_t kind, uint8_t variant, int16_t amount) {
  SetLookSlot(id, item, kind, variant, amount);
  if (kind < 1 || kind > 9) return;
  ChildEquipSlot& slot = Equipment[kind];
  if (slot.Item != 0) AddItem(slot.Item, slot.Amount, slot.Variant);
  slot = {item, amount, variant};
  RemoveOwnChildItem(3, item, variant, amount);
}

void TVor_ChildManager::UnequipOwn(uint32_t id, uint16_t item, uint8_t kind, uint8_t variant, int16_t amount) {
  if (kind == 1 || kind == 3 || kind == 6) SetLookSlot(id, 0, kind, 0, 0);
  if (kind < 1 || kind > 9) return;
  AddItem(item, amount, variant);
  Equipment[kind] = {};
}

void TVor_ChildManager::SetSkills(std::string_view body) {
  Skills.fill(0);
  std::copy_n(body.begin(), std::min(body.size(), Skills.size()), Skills.begin());
}

bool TVor_ChildManager::RefillFromBag(int attribute, int32_t current, int32_t minimum) {
  struct Used {
    uint16_t Item;
    int16_t Amount;
    uint8_t Variant;
    int Count;
  };
  std::vector<Used> used;
  int64_t total = 0;
  uint16_t index = 0;
  for (ChildBagCell& c : Bag[2]) {
    if (c.Item == 0) continue;
    const ItemRecord& r = ItemRecordOfCode(c.Item, index);
    int32_t amount = 0;
    if (r.Attr1 == attribute) amount = r.Value1;
    else if (r.Attr2 == attribute) amount = r.Value2;
    else continue;
    total += amount;
    const bool fits = current + total <= minimum;
    // An item that carries the value past the minimum after others were used stays in the bag.
    if (!fits && !used.empty()) break;
    auto it = std::find_if(used.begin(), used.end(), [&](const Used& u) { return u.Item == c.Item && u.Variant == c.Variant; });
    if (it == used.end()) used.push_back({c.Item, c.Amount, c.Variant, 1});
    else ++it->Count;
    c = {};
    if (!fits) break;
  }
  for (const Used& u : used)
    for (int k = 0; k < u.Count; ++k) {
      plat::ByteWriter w;
      w.U16(u.Item);
      w.U16(static_cast<uint16_t>(u.Amount));
      w.U8(u.Variant);
      SendChildRequest(27, w.Str());
    }
  return !used.empty();
}

int32_t TVor_ChildManager::ChooseTool() const {
  auto has = [&](uint16_t code) { return CountItem(1, code, 0, 0) > 0; };
  auto first = [&](std::initializer_list<uint16_t> tools) -> int32_t {
    for (uint16_t t : tools)
      if (has(t)) return t;
    return -1;
  };
  switch (WorkKind) {
    case 1: return first({45010, 45023});
    case 2: return first({45001, 45002, 45018});
    case 3: return first({45007, 45021});
    case 4:
      if (!has(45014) && !has(45026)) return -2;
      for (uint16_t s : Seeds())
        if (has(s)) return s;
      return -1;
    default: return -1;
  }
}

bool TVor_ChildManager::InWorkRange(int32_t x, int32_t y, int32_t item) const {
  if (!ownChild_ || !qe_MapCtrl) return false;
  int64_t reach = 0;
  const auto& seeds = Seeds();
  if (std::find(seeds.begin(), seeds.end(), item) != seeds.end() || item == 45014 || item == 45026 || item == 45036 ||
      item == 45040 || item == 45214)
    reach = 12100;
  else if (item == 45007 || item == 45010 || item == 45021 || item == 45023 || item == 45034 || item == 45035 ||
           item == 45038 || item == 45039)
    reach = 16900;
  else if (item == 45001 || item == 45018 || item == 45033 || item == 45037)
    reach = 40000;
  else if (item == 45002)
    reach = 52900;
  else
    return false;
  const int64_t dx = ownChild_->X - qe_MapCtrl->OriginX - x, dy = ownChild_->Y - qe_MapCtrl->OriginY - y;
  return dx * dx + dy * dy <= reach;
}

void TVor_ChildManager::StartWorkAtCursor(int32_t mouseX, int32_t mouseY) {
  const int32_t tool = ChooseTool();
  if (WorkKind == 4 && tool == -1) ChildNotice("没有种子");
  if (tool == -2 || (WorkKind != 4 && tool == -1)) ChildNotice("小孩身上没有此技能的工具");
  if (tool < 0) {
    WorkKind = 0;
    return;
  }
  if (!InWorkRange(mouseX, mouseY, tool)) {
    ChildNotice("距离太远，无法工作");
    WorkKind = 0;
    return;
  }
  const int32_t vx = qe_MapCtrl ? qe_MapCtrl->OriginX : 0, vy = qe_MapCtrl ? qe_MapCtrl->OriginY : 0;
  const int spot = qe_DornWork ? qe_DornWork->ZoneAt(vx + mouseX, vy + mouseY, WorkKind) : -1;
  if (spot < 0) return;
  plat::ByteWriter w;
  w.U8(WorkKind);
  w.U8(static_cast<uint8_t>(spot));
  if (WorkKind == 4) {
    w.U16(45014);
    w.U16(static_cast<uint16_t>(tool));
  } else {
    w.U16(static_cast<uint16_t>(tool));
  }
  SendChildRequest(16, w.Str());
  if (ownChild_) {
    ownChild_->WorkSpot = static_cast<uint8_t>(spot);
    ownChild_->WorkItem = static_cast<uint16_t>(tool);
  }
}
