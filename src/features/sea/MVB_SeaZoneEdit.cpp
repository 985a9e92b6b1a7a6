#include "features/sea/MVB_SeaZoneEdit.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "map/qe_ground.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "stage/qe_scene.h"
#include "ui/qe_dialogs.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

TMVB_SeaZoneEdit* qe_SeaZoneEdit = nullptr;

namespace seazone {
namespace {

// Occupied column ranges of a footprint mask: rows from..to, columns from..to (inclusive).
struct TMaskRun {
  int rowFrom, rowTo, colFrom, colTo;
};

constexpr TMaskRun kBatteryRuns[] = {{10, 10, 1, 7}, {11, 13, 0, 8}, {14, 14, 1, 7}};
constexpr TMaskRun kFortressRuns[] = {{7, 9, 2, 15},  {10, 12, 1, 16}, {13, 13, 1, 15}, {14, 14, 4, 15},
                                      {15, 15, 4, 14}, {16, 16, 5, 12}, {17, 17, 11, 12}};
constexpr TMaskRun kGateRuns[] = {
    {2, 2, 16, 17},   {3, 3, 14, 17},   {4, 4, 13, 17},   {5, 5, 4, 6},     {5, 5, 11, 17},   {6, 6, 3, 17},
    {7, 7, 2, 17},    {8, 10, 0, 17},   {11, 11, 0, 18},  {11, 11, 33, 35}, {12, 12, 0, 20},  {12, 12, 32, 35},
    {13, 13, 0, 22},  {13, 13, 30, 35}, {14, 14, 0, 23},  {14, 14, 28, 35}, {15, 15, 2, 25},  {15, 15, 27, 35},
    {16, 16, 3, 35},  {17, 17, 5, 35},  {18, 18, 7, 35},  {19, 19, 11, 35}, {20, 20, 12, 35}, {21, 21, 14, 35},
    {22, 22, 16, 35}, {23, 23, 18, 35}, {24, 24, 19, 35}, {25, 25, 21, 35}, {26, 26, 23, 35}, {27, 28, 25, 35},
    {29, 29, 26, 35}, {30, 30, 28, 35}, {31, 31, 30, 35}, {32, 32, 31, 35}};

template <size_t N>
TFootprint MakeMask(int columns, int rows, const TMaskRun (&runs)[N]) {
  TFootprint m(static_cast<size_t>(rows), std::vector<uint8_t>(static_cast<size_t>(columns), 0));
  for (const TMaskRun& run : runs)
    for (int r = run.rowFrom; r <= run.rowTo; ++r)
      for (int c = run.colFrom; c <= run.colTo; ++c) m[static_cast<size_t>(r)][static_cast<size_t>(c)] = 1;
  return m;
}

int32_t FloorTo16(int32_t v) { return v >= 0 ? v / 16 * 16 : -((-v + 15) / 16 * 16); }

}  // namespace

int TypeOfKind(int kind) {
  switch (kind) {
    case 20: return 6;
    case 30: return 4;
    case 40: return 5;
    case 50: return 2;
    case 60: return 3;
    default: return 0;
  }
}

int KindOfType(int type) {
  switch (type) {
    case 2: return 50;
    case 3: return 60;
    case 4: return 30;
    case 5: return 40;
    case 6: return 20;
    default: return 0;
  }
}

int32_t FullValueOfType(int type) {
  switch (type) {
    case 2:
    case 3: return 100;
    case 4: return 5000;
    case 5: return 2000;
    case 6: return 10000;
    default: return 0;
  }
}

int FigureOfType(int type) {
  switch (type) {
    case 2: return 41193;
    case 3: return 41194;
    case 4: return 41201;
    case 5: return 41200;
    case 6: return 41195;
    default: return 0;
  }
}

int FigureOfKind(int64_t durability, int kind) {
  switch (kind) {
    case 30: return durability > 2500 ? 41201 : durability > 500 ? 41202 : 41203;
    case 40: return 41200;
    case 20: return durability > 5000 ? 41195 : durability > 1000 ? 41197 : 41199;
    case 50: return 41193;
    case 60: return 41194;
    default: return 0;
  }
}

int RowOfType(int type) {
  for (size_t i = 0; i < kRowTypes.size(); ++i)
    if (kRowTypes[i] == type) return static_cast<int>(i);
  return -1;
}

TSeaRect FootprintRect(int32_t x, int32_t y, int type) {
  const int32_t x0 = FloorTo16(x), y0 = FloorTo16(y);
  switch (type) {
    case 2: return {x0 - 16, y0 - 32, x0 + 32, y0 + 16};
    case 3: return {x0 - 16, y0 - 16, x0 + 32, y0 + 32};
    case 4: return {x0 - 144, y0 - 192, x0 + 144, y0 + 96};
    case 5: return {x0 - 64, y0 - 208, x0 + 80, y0 + 32};
    case 6: return {x0 - 288, y0 - 320, x0 + 288, y0 + 208};
    default: return {};
  }
}

const TFootprint& BuildFootprint(int figure) {
  static const TFootprint mine(3, std::vector<uint8_t>(3, 1));
  static const TFootprint battery = MakeMask(9, 15, kBatteryRuns);
  static const TFootprint fortress = MakeMask(18, 18, kFortressRuns);
  static const TFootprint gate = MakeMask(36, 33, kGateRuns);
  static const TFootprint none;
  if (figure == 41193 || figure == 41194) return mine;
  if (figure == 41200) return battery;
  if (figure >= 41201 && figure <= 41203) return fortress;
  if (figure >= 41195 && figure <= 41199) return gate;
  return none;
}

const char* FailReasonText(int reason) {
  switch (reason) {
    case 1: return "防守设施已达上限";
    case 2: return "该设施只能建设于海洋";
    case 3: return "该设施只能建设于陆地";
    case 4: return "这个地方太小了";
    case 5: return "别逆天! 尺寸不合啦!";
    default: return "未开放";
  }
}

}  // namespace seazone

using namespace seazone;

namespace {

constexpr int32_t kGate1X = 5344, kGate1Y = 5584, kGate2X = 4816, kGate2Y = 5966;
constexpr TSeaRect kForbidden[2] = {{6200, 4400, 6400, 4600}, {7300, 4400, 7400, 4500}};
// The scene kind, the ground map and the view before arranging began (restored when it ends).
int gKindBefore = 1;
int32_t gGroundMapBefore = 0;
int32_t gViewXBefore = 0, gViewYBefore = 0;

void ZoneNotice(const char* text) { GameNotice(text, 0); }

// The winding rule on a simple polygon: the crossing count of a ray to the right.
bool InPolygon(const std::array<std::pair<int32_t, int32_t>, 5>& p, int32_t x, int32_t y) {
  int winding = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const auto [x1, y1] = p[i];
    const auto [x2, y2] = p[(i + 1) % p.size()];
    const int64_t cross = static_cast<int64_t>(x2 - x1) * (y - y1) - static_cast<int64_t>(x - x1) * (y2 - y1);
    if (y1 <= y) {
      if (y2 > y && cross > 0) ++winding;
    } else if (y2 <= y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

constexpr std::array<std::pair<int32_t, int32_t>, 5> kGateArea1{{{5008, 5216}, {5648, 5552}, {5648, 5712}, {5520, 5760}, {5008, 5472}}};
constexpr std::array<std::pair<int32_t, int32_t>, 5> kGateArea2{{{4480, 5584}, {5120, 5920}, {5120, 6096}, {4992, 6144}, {4480, 5856}}};

void DrawFigureAt(int32_t x, int32_t y, const void* tag, int figure, int tint) {
  if (!mainrole || !qe_ScreenPic.Loaded() || figure == 0) return;
  mainrole->DrawFigure(x, y, tag, figure, 1, 0, 0, qe_ScreenPic, tint, 0, true, false, 0, 0);
}

}  // namespace

void TMVB_SZ_Element::Draw(int32_t vx, int32_t vy) const { DrawFigureAt(Record.X - vx, Record.Y - vy, this, Figure, 0); }

TMVB_SeaZoneEdit::TMVB_SeaZoneEdit() : Grid(static_cast<size_t>(kGridColumns) * kGridRows, 0) {
  Elements.reserve(kElementLimit);
}

bool TMVB_SeaZoneEdit::GridCell(int32_t c, int32_t r) const {
  if (c < 0 || r < 0 || c >= kGridColumns || r >= kGridRows) return true;
  return Grid[static_cast<size_t>(c) * kGridRows + static_cast<size_t>(r)] != 0;
}

int32_t TMVB_SeaZoneEdit::CameraX() const { return qe_MapCtrl ? qe_MapCtrl->OriginX : 0; }
int32_t TMVB_SeaZoneEdit::CameraY() const { return qe_MapCtrl ? qe_MapCtrl->OriginY : 0; }

void TMVB_SeaZoneEdit::MarkMask(int figure, int32_t left, int32_t top, bool set) {
  const TFootprint& mask = BuildFootprint(figure);
  const int32_t c0 = left / 16, r0 = top / 16;
  for (size_t row = 0; row < mask.size(); ++row)
    for (size_t col = 0; col < mask[row].size(); ++col) {
      if (!mask[row][col]) continue;
      const int32_t c = c0 + static_cast<int32_t>(col), r = r0 + static_cast<int32_t>(row);
      // No cell outside the grid is marked.
      if (c < 0 || r < 0 || c >= kGridColumns || r >= kGridRows) continue;
      Grid[static_cast<size_t>(c) * kGridRows + static_cast<size_t>(r)] = set ? 1 : 0;
    }
}

void TMVB_SeaZoneEdit::MarkFootprint(int type, int32_t left, int32_t top, bool set) { MarkMask(FigureOfType(type), left, top, set); }

void TMVB_SeaZoneEdit::LoadElements(std::string_view list) {
  plat::ByteReader r(list);
  const uint16_t count = r.U16();
  if (r.Failed()) return;
  for (uint16_t i = 0; i < count; ++i) {
    TMVB_SZ_Element e;
    e.Record.Kind = r.U8();
    e.Record.X = r.U16();
    e.Record.Y = r.U16();
    e.Record.Durability = r.U32();
    if (r.Failed()) {
      WriteWarningLog("sea headquarters layout: a facility record is cut short, the list ends there");
      break;
    }
    if (Count() >= kElementLimit) break;
    e.Type = static_cast<uint8_t>(TypeOfKind(e.Record.Kind));
    e.Figure = static_cast<uint16_t>(FigureOfKind(e.Record.Durability, e.Record.Kind));
    e.Rect = FootprintRect(e.Record.X, e.Record.Y, e.Type);
    MarkMask(FigureOfKind(FullValueOfType(e.Type), e.Record.Kind), e.Rect.Left, e.Rect.Top, true);
    Elements.push_back(e);
  }
}

void TMVB_SeaZoneEdit::SendLayout(const std::string& deviceRecords) {
  if (!qe_MsgSender) return;
  if (!Modified) {
    qe_MsgSender->SendKindA6(3, std::string());
    return;
  }
  plat::ByteWriter w;
  w.U16(static_cast<uint16_t>(Elements.size()));
  for (const TMVB_SZ_Element& e : Elements) w.U8(e.Record.Kind).U16(e.Record.X).U16(e.Record.Y).U32(e.Record.Durability);
  qe_MsgSender->SendKindA6(1, w.Take() + deviceRecords);
}

void TMVB_SeaZoneEdit::Close() {
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == 12) {
    // Arranging began in the world: the ground of the map the own man stands on comes back, and the view
    // looks at him again. (Arranging may have begun while his map was still being entered, when the ground
    // and the view were still the last map's.)
    const int32_t ownMap = qe_SceneCtrl->MapId != 0 ? qe_SceneCtrl->MapId : gGroundMapBefore;
    if (gKindBefore == 0 && qe_DornDraw && ownMap != 0 && qe_DornDraw->MapId != ownMap) qe_DornDraw->LoadMap(ownMap);
    qe_SceneCtrl->SceneKind = gKindBefore == 0 ? 0 : 1;
    if (qe_MapCtrl && qe_Mans && qe_Mans->MyRole && qe_SceneCtrl->MapId != 0) {
      qe_MapCtrl->CenterViewOn(qe_Mans->MyRole->X, qe_Mans->MyRole->Y);
    } else if (qe_MapCtrl) {
      qe_MapCtrl->OriginX = gViewXBefore;
      qe_MapCtrl->OriginY = gViewYBefore;
    }
  }
  delete qe_SeaZoneEdit;
  qe_SeaZoneEdit = nullptr;
}

void TMVB_SeaZoneEdit::ScrollUp() {
  if (qe_MapCtrl) qe_MapCtrl->OriginY = std::max(0, qe_MapCtrl->OriginY - 32);
}
void TMVB_SeaZoneEdit::ScrollDown() {
  if (qe_MapCtrl) qe_MapCtrl->OriginY = std::min(8991, qe_MapCtrl->OriginY + 32);
}
void TMVB_SeaZoneEdit::ScrollLeft() {
  if (qe_MapCtrl) qe_MapCtrl->OriginX = std::max(0, qe_MapCtrl->OriginX - 96);
}
void TMVB_SeaZoneEdit::ScrollRight() {
  if (qe_MapCtrl) qe_MapCtrl->OriginX = std::min(12016, qe_MapCtrl->OriginX + 96);
}

void TMVB_SeaZoneEdit::MouseMoved(int32_t x, int32_t y) {
  MouseX = std::max(0, x);
  MouseY = std::max(0, y);
}

void TMVB_SeaZoneEdit::MapClick(int32_t x, int32_t y) {
  if (EditMode == 0) {
    if (SelectedType != 0 && Placing) TryPlace(x, y);
  } else {
    DemolishSelected();
  }
}

bool TMVB_SeaZoneEdit::CanPlace(int32_t x, int32_t y) {
  PlaceX = x + CameraX();
  PlaceY = y + CameraY();
  PlaceRect = FootprintRect(PlaceX, PlaceY, SelectedType);
  const TFootprint& mask = BuildFootprint(FigureOfType(SelectedType));
  const bool sea = SelectedType == 2 || SelectedType == 3 || SelectedType == 6;
  const int32_t c0 = PlaceRect.Left / 16, r0 = PlaceRect.Top / 16;
  for (size_t row = 0; row < mask.size(); ++row)
    for (size_t col = 0; col < mask[row].size(); ++col) {
      if (!mask[row][col]) continue;
      const int32_t c = c0 + static_cast<int32_t>(col), r = r0 + static_cast<int32_t>(row);
      const int32_t px = PlaceRect.Left + 16 * static_cast<int32_t>(col), py = PlaceRect.Top + 16 * static_cast<int32_t>(row);
      const bool walkBlocked = !qe_DornDraw || qe_DornDraw->IsCellBlocked(TCell{c, r});
      if (sea) {
        const bool sailable = qe_DornDraw && !qe_DornDraw->IsSeaBlocked(px, py);
        if (!(sailable && walkBlocked)) {
          FailReason = 2;
          return false;
        }
      } else if (walkBlocked) {
        FailReason = 3;
        return false;
      }
      if (GridCell(c, r)) {
        FailReason = static_cast<uint8_t>(4 + std::uniform_int_distribution<int>(0, 1)(Random));
        return false;
      }
    }
  return true;
}

bool TMVB_SeaZoneEdit::IsSafeArea(int32_t wx, int32_t wy) {
  if (wx < 400 || wx > 11280 || wy < 200 || wy > 7200) return true;
  for (const TSeaRect& r : kForbidden)
    if (r.Contains(wx, wy)) return true;
  return InPolygon(kGateArea1, wx, wy) || InPolygon(kGateArea2, wx, wy);
}

void TMVB_SeaZoneEdit::TryPlace(int32_t x, int32_t y) {
  if (Count() >= kElementLimit) return ZoneNotice("防守设施已达上限");
  if (IsSafeArea(x + CameraX(), y + CameraY())) return ZoneNotice("安全区域无法布置");
  if (CanPlace(x, y)) return CommitPlacement();
  MouseHeld = 0;
  ShowFailReason();
}

void TMVB_SeaZoneEdit::ShowFailReason() {
  ZoneNotice(FailReasonText(FailReason));
  FailReason = 0;
}

void TMVB_SeaZoneEdit::InsertSorted(const TMVB_SZ_Element& e) {
  const auto at = std::upper_bound(Elements.begin(), Elements.end(), e, [](const TMVB_SZ_Element& a, const TMVB_SZ_Element& b) {
    return a.Rect.Bottom != b.Rect.Bottom ? a.Rect.Bottom < b.Rect.Bottom : a.Rect.Right < b.Rect.Right;
  });
  Elements.insert(at, e);
}

void TMVB_SeaZoneEdit::CommitPlacement() {
  if (Count() >= kElementLimit) return ZoneNotice("防守设施已达上限");
  TMVB_SZ_Element e;
  e.Record.Kind = static_cast<uint8_t>(KindOfType(SelectedType));
  e.Record.X = static_cast<uint16_t>(PlaceX);
  e.Record.Y = static_cast<uint16_t>(PlaceY);
  e.Record.Durability = static_cast<uint32_t>(FullValueOfType(SelectedType));
  e.Figure = static_cast<uint16_t>(FigureOfType(SelectedType));
  e.Type = SelectedType;
  e.Rect = PlaceRect;
  InsertSorted(e);
  MarkFootprint(SelectedType, PlaceRect.Left, PlaceRect.Top, true);
  if (qe_SeaBuild) qe_SeaBuild->TakeDevice(SelectedType);
  SelectedType = 0;
  Placing = 0;
  Modified = 1;
  if (qe_SeaBuild) qe_SeaBuild->ShowAgain();
  PlaceRect = {};
  PlaceX = PlaceY = 0;
}

void TMVB_SeaZoneEdit::DemolishSelected() {
  if (Elements.empty() || SelectedIndex < 0 || SelectedIndex >= Count()) return;
  const TMVB_SZ_Element e = Elements[static_cast<size_t>(SelectedIndex)];
  if (e.Type == 6 && MouseHeld == 1) {
    if (qe_MessageForm) qe_MessageForm->ShowText("水闸门仅能新增与修复");
    return;
  }
  if (static_cast<int64_t>(e.Record.Durability) == FullValueOfType(e.Type) && qe_SeaBuild) qe_SeaBuild->ReturnDevice(e.Type);
  MarkFootprint(e.Type, e.Rect.Left, e.Rect.Top, false);
  Elements.erase(Elements.begin() + SelectedIndex);
  Modified = 1;
}

int TMVB_SeaZoneEdit::FindWaterGate(int gate) const {
  const int32_t right = gate == 1 ? 5632 : 5104, bottom = gate == 1 ? 5792 : 6160;
  for (size_t i = 0; i < Elements.size(); ++i)
    if (Elements[i].Rect.Right == right && Elements[i].Rect.Bottom == bottom) return static_cast<int>(i);
  return -1;
}

void TMVB_SeaZoneEdit::RemoveForRepair(int index) {
  SelectedIndex = index;
  MouseHeld = 0;
  DemolishSelected();
  SelectedIndex = -1;
  SelectedType = 6;
}

void TMVB_SeaZoneEdit::PlaceWaterGate(int32_t x, int32_t y) {
  SelectedType = 6;
  PlaceRect = FootprintRect(x, y, 6);
  PlaceX = x;
  PlaceY = y;
  CommitPlacement();
}

void TMVB_SeaZoneEdit::AnswerWaterGate(bool ok) {
  if (ok) {
    const int g1 = FindWaterGate(1), g2 = FindWaterGate(2);
    if (g1 < 0 && g2 < 0) {
      PlaceWaterGate(kGate2X, kGate2Y);
    } else if (g1 < 0 || g2 < 0) {
      const int one = g1 >= 0 ? g1 : g2;
      if (Elements[static_cast<size_t>(one)].Record.X == kGate1X) PlaceWaterGate(kGate2X, kGate2Y);
      else PlaceWaterGate(kGate1X, kGate1Y);
    } else if (Elements[static_cast<size_t>(g2)].Record.Durability != 10000) {
      RemoveForRepair(g2);
      PlaceWaterGate(kGate2X, kGate2Y);
    } else if (Elements[static_cast<size_t>(g1)].Record.Durability != 10000) {
      RemoveForRepair(g1);
      PlaceWaterGate(kGate1X, kGate1Y);
    } else {
      ZoneNotice("不需新增或修复水闸门");
    }
  }
  Placing = 0;
  EditMode = 0;
  SelectedType = 0;
  if (qe_SeaBuild) {
    qe_SeaBuild->ChosenRow = -1;
    qe_SeaBuild->ShowAgain();
  }
}

void TMVB_SeaZoneEdit::DrawWorld(int32_t vx, int32_t vy) {
  for (const TMVB_SZ_Element& e : Elements) e.Draw(vx, vy);
  DrawOverlay(vx, vy);
}

void TMVB_SeaZoneEdit::DrawOverlay(int32_t vx, int32_t vy) {
  const int32_t wx = vx + MouseX, wy = vy + MouseY;
  if (EditMode == 0) {
    if (!Placing || SelectedType < 2 || SelectedType > 5) return;
    if (wx < 400 || wx > 12416 || wy < 200 || wy > 9191) return;
    const bool fits = CanPlace(MouseX, MouseY);
    DrawFigureAt(MouseX, MouseY, nullptr, FigureOfType(SelectedType), fits ? 10 : 1);
    return;
  }
  for (int i = Count() - 1; i >= 0; --i) {
    const TMVB_SZ_Element& e = Elements[static_cast<size_t>(i)];
    if (e.Rect.Contains(wx, wy)) {
      SelectedIndex = i;
      DrawFigureAt(e.Record.X - vx, e.Record.Y - vy, &e, e.Figure, 1);
      return;
    }
  }
  SelectedIndex = -1;
}

void TMVB_SeaZoneEdit::DrawSelectedAt(int32_t x, int32_t y) { DrawFigureAt(x, y, nullptr, FigureOfType(SelectedType), 0); }

// ---- arranging begins and ends

void StartSeaZoneEditing(std::string_view keptLayout) {
  if (!qe_SceneCtrl) return;
  if (qe_SceneCtrl->SceneKind != 12) {
    gKindBefore = qe_SceneCtrl->SceneKind;
    gGroundMapBefore = qe_DornDraw ? qe_DornDraw->MapId : 0;
    gViewXBefore = qe_MapCtrl ? qe_MapCtrl->OriginX : 0;
    gViewYBefore = qe_MapCtrl ? qe_MapCtrl->OriginY : 0;
  }
  if (qe_MapCtrl) {
    qe_MapCtrl->OriginX = 6900;
    qe_MapCtrl->OriginY = 3700;
  }
  if (qe_DornDraw && qe_DornDraw->MapId != 9857) qe_DornDraw->LoadMap(9857);
  qe_SceneCtrl->SceneKind = 12;
  const bool fresh = qe_SeaZoneEdit == nullptr;
  if (fresh) qe_SeaZoneEdit = new TMVB_SeaZoneEdit();
  if (qe_DornDraw) qe_DornDraw->LoadSeaZoneBits();
  if (fresh) qe_SeaZoneEdit->LoadElements(keptLayout);
  EnsureSeaBuild().Show();
}

bool SeaZoneEditing() { return qe_SeaZoneEdit && qe_SceneCtrl && qe_SceneCtrl->SceneKind == 12; }

void SeaZoneAlarm() {
  if (!qe_SeaBuild && !qe_SeaZoneEdit) return;
  if (qe_MsgSender) qe_MsgSender->SendKindA6(3, std::string());
  TMVB_SeaZoneEdit::Close();
  TSea_Build::Close();
}

void FreeSeaZoneEditing() {
  delete qe_SeaZoneEdit;
  qe_SeaZoneEdit = nullptr;
  TSea_Build::Close();
}

// ---- the water gates

namespace {

struct TGateRun {
  int row, colFrom, colTo;
};
constexpr TGateRun kGateState0[] = {{1, 1, 1}, {2, 0, 2}, {3, 0, 2}, {4, 0, 2}, {5, 1, 2}, {7, 9, 11}, {8, 9, 11}, {9, 9, 11}};
constexpr TGateRun kGateState1[] = {{0, 0, 1}, {1, 0, 3}, {2, 0, 3}, {3, 0, 4}, {4, 0, 6},
                                    {5, 2, 10}, {6, 4, 11}, {7, 6, 11}, {8, 7, 11}, {9, 9, 11}};
constexpr TGateRun kGateState2[] = {{0, 0, 2},   {1, 0, 4},  {2, 0, 4},   {3, 0, 4},  {4, 0, 4}, {4, 10, 11},
                                    {5, 1, 3},   {5, 10, 11}, {6, 10, 11}, {7, 9, 11}, {8, 9, 11}, {9, 9, 11}};

template <size_t N>
bool InRuns(const TGateRun (&runs)[N], int row, int column) {
  for (const TGateRun& r : runs)
    if (r.row == row && column >= r.colFrom && column <= r.colTo) return true;
  return false;
}

}  // namespace

bool WaterGateMaskBlocked(int state, int row, int column) {
  switch (state) {
    case 0: return InRuns(kGateState0, row, column);
    case 1: return InRuns(kGateState1, row, column);
    case 2: return InRuns(kGateState2, row, column);
    default: return false;
  }
}

int WaterGateAt(int32_t x, int32_t y) {
  if (x == kGate1X && y == kGate1Y) return 1;
  if (x == kGate2X && y == kGate2Y) return 2;
  return 0;
}

void SetSeaTileBlocked(TDorn_Draw& ground, int32_t tx, int32_t ty, bool blocked) {
  if (tx < 0 || ty < 0 || tx >= ground.Columns() || ty >= ground.Rows()) return;
  ground.SetTileSeaBlocked(tx, ty, blocked);  // itself bound to the 640 x 480 tiles of the bitmap
}

void SetWaterGateSea(TDorn_Draw& ground, int gate, int state) {
  if (gate != 1 && gate != 2) return;
  const int32_t ox = gate == 1 ? 105 : 94, oy = gate == 1 ? 109 : 117;
  for (int row = 0; row < 11; ++row)
    for (int col = 0; col < 12; ++col) SetSeaTileBlocked(ground, ox + col, oy + row, WaterGateMaskBlocked(state, row, col));
}

void SetWaterGateSeaAt(TDorn_Draw& ground, int state, int32_t x, int32_t y) { SetWaterGateSea(ground, WaterGateAt(x, y), state); }
