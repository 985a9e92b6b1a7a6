// The world map window (Ctrl+M).
#include <algorithm>

#include "core/qe_msgbody.h"
#include "windows/hud/Dorn_WorldMap.h"
#include "windows/hud/qe_hud.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manmanager.h"

std::function<bool(int32_t& x, int32_t& y)> TDorn_MapForm::RiddenCartHook;
std::function<bool(int32_t sceneKind, uint16_t map)> TDorn_MapForm::SmallMapHook;

namespace {
Tqe_Button* MapButton(Tqe_Form* parent, const char* picture, int x, int y, std::function<void()> click) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(x, y, 25, 25);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->OnClick = std::move(click);
  return b;
}
void DrawNamed(const char* name, int x, int y) {
  UiDrawPicture(UiPictures().IndexOfPicture(name), x, y, false);
}
constexpr plat::Rect kMarkPart{12, 0, 24, 12};
constexpr plat::Rect kSoughtPart{0, 0, 12, 12};
}  // namespace

TDorn_MapForm::TDorn_MapForm() {
  SetBounds(0, 0, 800, 600);
  LeftButton = MapButton(this, "map011", 25, 270, [this] { PageLeft(); });
  RightButton = MapButton(this, "map012", 750, 270, [this] { PageRight(); });
  UpButton = MapButton(this, "map013", 750, 240, [this] { PageUp(); });
  DownButton = MapButton(this, "map014", 750, 300, [this] { PageDown(); });
  OwnMarkPicture = UiPictures().IndexOfPicture("inf005");
  MemberMarkPicture = UiPictures().IndexOfPicture("inf006");
  SoughtMarkPicture = UiPictures().IndexOfPicture("fpoint");
}

int32_t TDorn_MapForm::ScrollX() const { return PageColumn * PageWidth; }

int32_t TDorn_MapForm::ScrollY() const {
  const bool rows = PageColumn >= 2 || (PageColumn == 0 && (PageRow == -1 || PageRow == 1));
  return rows ? PageRow * PageHeight : 0;
}

void TDorn_MapForm::ReadMemberMarks(std::string_view body) {
  const size_t n = std::min<size_t>(body.size() / 6, kMaxMarkers);
  TMsgBody in(body.substr(0, n * 6));
  for (size_t i = 0; i < n; ++i) {
    auto& m = MemberMarks[i];
    m.Map = in.U16();
    m.X = in.U16();
    m.Y = in.U16();
  }
  MemberCount = static_cast<uint8_t>(n);
}

void TDorn_MapForm::PageLeft() {
  const int c = PageColumn, r = PageRow;
  if (c == 2 && (r == -2 || r == -1 || r == 1)) return;
  if (c >= 2 && r <= -2) PageRow = 0;
  PageColumn = std::max(-1, c - 1);
  PagedByHand = 1;
}

void TDorn_MapForm::PageRight() {
  const int c = PageColumn, r = PageRow;
  if ((c == 2 && (r == -2 || r == -1)) || (c == 0 && r == 1)) return;
  PageColumn = std::min(ColumnCount - 1, c + 1);
  if (!(PageColumn == 3 && PageRow == 1) && PageColumn != 0) PageRow = 0;
  PagedByHand = 1;
}

void TDorn_MapForm::PageUp() {
  const int lowest = PageColumn == 0 ? -1 : PageColumn == 2 ? -2 : 0;
  PageRow = std::max(lowest, PageRow - 1);
  PagedByHand = 1;
}

void TDorn_MapForm::PageDown() {
  PageRow = std::min(RowCount - 1, PageRow + 1);
  PagedByHand = 1;
}

void TDorn_MapForm::ChoosePage() {
  if (!qe_SceneCtrl) return;
  worldmap::ChoosePage(qe_SceneCtrl->SceneKind, static_cast<uint16_t>(qe_SceneCtrl->MapId), PageColumn, PageRow);
}

void TDorn_MapForm::DrawMapPictures() {
  const int c = PageColumn, r = PageRow;
  switch (c) {
    case -1:
      DrawNamed("Map027", 0, 0);
      DrawNamed("Map031", 400, 0);
      break;
    case 0:
      if (r == -1) {
        DrawNamed("Map025", 0, 0);
        DrawNamed("Map031", 0, 300);
      } else if (r == 0) {
        DrawNamed("Map031", 0, 0);
      } else {
        DrawNamed("Map031", 0, -300);
        DrawNamed("Map028", 0, 300);
      }
      break;
    case 1:
      DrawNamed("Map031", -400, 0);
      DrawNamed("Map030", 400, 0);
      break;
    case 2:
      if (r == -2) {
        DrawNamed("Map029", 0, 0);
        DrawNamed("Map026", 0, 300);
      } else if (r == -1) {
        DrawNamed("Map026", 0, 0);
      } else if (r == 0) {
        DrawNamed("Map030", 0, 0);
      } else if (r == 1) {
        DrawNamed("Map030", 0, -300);
        DrawNamed("Map032", 0, 300);
      }
      break;
    case 3:
      if (r == 0) {
        DrawNamed("Map030", -400, 0);
        DrawNamed("Map024", 400, 0);
      } else if (r == 1) {
        DrawNamed("Map030", -400, -300);
        DrawNamed("Map032", -400, 300);
        DrawNamed("Map024", 400, -300);
      }
      break;
    default:
      break;
  }
}

void TDorn_MapForm::DrawPlaceNames(int32_t scrollX, int32_t scrollY) {
  for (const auto& p : worldmap::PlaceNames())
    UiText().DrawText(UiBackSurface(), 0, p.x - scrollX, p.y - scrollY, true, p.text, 15, 100, 0, p.colour, 0);
}

void TDorn_MapForm::DrawMemberMarks() {
  const int sx = ScrollX(), sy = ScrollY();
  for (int i = 0; i < std::min<int>(MemberCount, kMaxMarkers); ++i) {
    const auto& m = MemberMarks[static_cast<size_t>(i)];
    if (auto p = worldmap::MemberMarkPoint(m.Map, m.X, m.Y))
      UiDrawPicturePart(MemberMarkPicture, p->x - sx, p->y - sy, kMarkPart, true);
  }
}

void TDorn_MapForm::DrawSoughtMark() {
  if (!qe_SceneCtrl || (plat::MonotonicMs() & 1) != 0) return;
  const auto& s = qe_SceneCtrl->Located;
  if (auto p = worldmap::SoughtMarkPoint(s.MapId, s.X, s.Y))
    UiDrawPicturePart(SoughtMarkPicture, p->x - ScrollX() + 5, p->y - ScrollY() + 5, kSoughtPart, true);
}

bool TDorn_MapForm::ConsultsSmallMapPages(int32_t sceneKind, int32_t map) {
  if (sceneKind != 1) return false;
  const int32_t group = map / 100;
  return group == 0 || group == 13 || group == 28 || group == 33 || group == 81 || group == 82;
}

void TDorn_MapForm::CheckSmallMap(int32_t sceneKind, uint16_t map) {
  SmallMapState = 1;
  if (ConsultsSmallMapPages(sceneKind, map) && SmallMapHook && SmallMapHook(sceneKind, map)) SmallMapState = 2;
}

void TDorn_MapForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) {
    PagedByHand = 0;
    SmallMapState = 0;
    return;
  }
  const int32_t kind = qe_SceneCtrl ? qe_SceneCtrl->SceneKind : Tqe_SceneCtrl::kTileMap;
  const uint16_t map = qe_SceneCtrl ? static_cast<uint16_t>(qe_SceneCtrl->MapId) : 0;
  if (kind == Tqe_SceneCtrl::kFight) {
    PagedByHand = 0;
    return;
  }
  if (SmallMapState == 0) CheckSmallMap(kind, map);
  if (SmallMapState == 2) return;

  const bool rows = PageColumn == 0 || PageColumn == 2 || PageColumn == 3;
  UpButton->SetEnabled(rows);
  DownButton->SetEnabled(rows);
  if (!PagedByHand) ChoosePage();

  DrawMapPictures();
  const int32_t sx = ScrollX(), sy = ScrollY();
  DrawPlaceNames(sx, sy);
  const int32_t baseIcon = UiPictures().IndexOfPicture("Map018");
  for (const auto& p : worldmap::BaseIconPoints()) UiDrawPicture(baseIcon, p.x - sx, p.y - sy, true);

  BlinkPhase ^= 1;
  if (BlinkPhase == 1) {
    std::optional<worldmap::TWorldPoint> own;
    if (kind == Tqe_SceneCtrl::kTileMap) {
      int32_t x = 0, y = 0;
      if (qe_Mans && qe_Mans->MyRole) {
        x = qe_Mans->MyRole->GetX();
        y = qe_Mans->MyRole->GetY();
      }
      if (qe_Role && qe_Role->vehicleCode != 0 && RiddenCartHook) RiddenCartHook(x, y);
      own = worldmap::OwnMarkPoint(kind, map, x, y);
    } else {
      own = worldmap::OwnMarkPoint(kind, map, 0, 0);
    }
    if (qe_SceneCtrl && qe_SceneCtrl->Located.Time != 0) {
      const uint32_t age = static_cast<uint32_t>(plat::MonotonicMs()) - qe_SceneCtrl->Located.Time;
      if (age > 59999) qe_SceneCtrl->Located.Time = 0;
      else DrawSoughtMark();
    }
    if (own) UiDrawPicturePart(OwnMarkPicture, own->x - sx, own->y - sy, kMarkPart, true);
    DrawMemberMarks();
  }
  manager.SetHover(this);
  UpdateChildren(manager);
}
