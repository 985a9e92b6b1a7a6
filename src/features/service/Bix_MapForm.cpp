#include "features/service/Bix_MapForm.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <span>

#include "stage/qe_scene.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bix.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TBix_MapForm* qe_BixMapForm = nullptr;

namespace {

struct TRegionPoint {
  int32_t x, y;
  bool fixed;
};
struct TMapRange {
  int32_t first, last, index;
};

// Region 1
constexpr TRegionPoint kRegion1[] = {
    {40, 355, true},  // 0
    {28, 259, false},  // 1
    {311, 183, false},  // 2
    {594, 280, false},  // 3
    {310, 376, false},  // 4
    {56, 83, false},  // 5
    {879, 328, false},  // 6
    {1102, 218, false},  // 7
    {1230, 230, true},  // 8
    {760, 310, true},  // 9
    {1322, 258, true},  // 10
    {805, 330, true},  // 11
    {70, 110, true},  // 12
    {220, 270, true},  // 13
    {255, 110, true},  // 14
    {110, 170, true},  // 15
    {560, 215, true},  // 16
    {365, 390, true},  // 17
    {65, 310, true},  // 18
    {450, 210, true},  // 19
    {700, 300, true},  // 20
    {75, 180, true},  // 21
    {260, 255, true},  // 22
    {760, 375, true},  // 23
};
constexpr TMapRange kMaps1[] = {
    {1300, 1300, 0},
    {1345, 1345, 0},
    {1347, 1347, 0},
    {1367, 1367, 0},
    {1301, 1301, 1},
    {1351, 1352, 1},
    {1302, 1302, 2},
    {1303, 1303, 3},
    {1348, 1349, 3},
    {1304, 1304, 4},
    {1305, 1305, 5},
    {1306, 1306, 6},
    {1307, 1307, 7},
    {1364, 1364, 7},
    {1308, 1308, 8},
    {1327, 1329, 8},
    {1336, 1337, 8},
    {1309, 1310, 9},
    {1334, 1335, 9},
    {1340, 1341, 9},
    {1346, 1346, 9},
    {1350, 1350, 9},
    {1353, 1355, 9},
    {1360, 1360, 9},
    {1365, 1366, 9},
    {1322, 1326, 10},
    {1330, 1330, 10},
    {1342, 1342, 10},
    {1344, 1344, 10},
    {1356, 1356, 10},
    {1311, 1311, 11},
    {1312, 1312, 12},
    {1313, 1313, 13},
    {1314, 1314, 14},
    {1315, 1315, 15},
    {1316, 1316, 16},
    {1317, 1317, 17},
    {1318, 1318, 18},
    {1338, 1338, 18},
    {1319, 1319, 19},
    {1361, 1361, 19},
    {1368, 1368, 19},
    {1320, 1320, 20},
    {1321, 1321, 21},
    {1333, 1333, 22},
    {1362, 1363, 23},
};
// Region 2
constexpr TRegionPoint kRegion2[] = {
    {24, 402, true},  // 0
    {6, 48, false},  // 1
    {518, 424, false},  // 2
    {592, 205, false},  // 3
    {470, 50, true},  // 4
    {46, 90, true},  // 5
    {777, 260, true},  // 6
    {415, 365, true},  // 7
    {143, 318, true},  // 8
    {300, 190, true},  // 9
    {660, 435, true},  // 10
    {385, 232, true},  // 11
    {13, 267, true},  // 12
    {182, 237, true},  // 13
    {133, 224, true},  // 14
    {464, 156, true},  // 15
    {239, 250, true},  // 16
    {510, 305, true},  // 17
    {16, 366, true},  // 18
};
constexpr TMapRange kMaps2[] = {
    {2800, 2800, 0},
    {2877, 2877, 0},
    {2881, 2881, 0},
    {2890, 2890, 0},
    {2801, 2801, 1},
    {2802, 2802, 2},
    {2803, 2803, 3},
    {2806, 2811, 4},
    {2837, 2837, 4},
    {2840, 2840, 4},
    {2851, 2870, 4},
    {2804, 2804, 5},
    {2876, 2876, 5},
    {2880, 2880, 5},
    {2888, 2888, 5},
    {2805, 2805, 6},
    {2871, 2872, 6},
    {2874, 2874, 6},
    {2887, 2887, 6},
    {2889, 2889, 6},
    {2892, 2892, 6},
    {2822, 2823, 7},
    {2834, 2834, 7},
    {2838, 2839, 7},
    {2841, 2848, 7},
    {2873, 2873, 7},
    {2878, 2879, 7},
    {2882, 2882, 7},
    {2891, 2891, 7},
    {2824, 2824, 8},
    {2825, 2825, 9},
    {2826, 2826, 10},
    {2827, 2827, 11},
    {2828, 2828, 12},
    {2835, 2836, 12},
    {2875, 2875, 12},
    {2829, 2829, 13},
    {2830, 2830, 14},
    {2849, 2849, 14},
    {2883, 2884, 14},
    {2886, 2886, 14},
    {2831, 2831, 15},
    {2850, 2850, 15},
    {2832, 2832, 16},
    {2893, 2893, 16},
    {2833, 2833, 17},
    {8, 8, 18},
};
// Region 3
constexpr TRegionPoint kRegion3[] = {
    {787, 483, true},  // 0
    {537, 350, false},  // 1
    {272, 262, false},  // 2
    {8, 298, false},  // 3
    {253, 447, false},  // 4
    {510, 153, false},  // 5
    {214, 22, false},  // 6
    {701, 207, false},  // 7
    {871, 133, false},  // 8
    {762, 419, true},  // 9
    {368, 580, true},  // 10
    {293, 279, true},  // 11
    {313, 362, true},  // 12
    {227, 304, true},  // 13
    {388, 468, true},  // 14
    {60, 361, true},  // 15
    {118, 320, true},  // 16
    {711, 405, true},  // 17
    {282, 83, true},  // 18
    {1000, 176, true},  // 19
    {121, 447, true},  // 20
    {76, 426, true},  // 21
    {36, 413, true},  // 22
    {283, 577, true},  // 23
};
constexpr TMapRange kMaps3[] = {
    {3300, 3300, 0},
    {3301, 3301, 1},
    {3302, 3302, 2},
    {3303, 3303, 3},
    {3304, 3304, 4},
    {3305, 3305, 5},
    {3306, 3306, 6},
    {3351, 3352, 6},
    {3361, 3361, 6},
    {3307, 3307, 7},
    {3308, 3308, 8},
    {3309, 3310, 9},
    {3347, 3347, 9},
    {3349, 3349, 9},
    {3364, 3367, 9},
    {3320, 3321, 10},
    {3336, 3336, 10},
    {3350, 3350, 10},
    {3311, 3311, 11},
    {3312, 3312, 12},
    {3313, 3313, 13},
    {3314, 3314, 14},
    {3315, 3315, 15},
    {3316, 3316, 16},
    {3317, 3317, 17},
    {3318, 3318, 18},
    {3348, 3348, 18},
    {3353, 3358, 18},
    {3362, 3362, 18},
    {3319, 3319, 19},
    {3322, 3322, 19},
    {3359, 3360, 19},
    {3363, 3363, 19},
    {3323, 3323, 23},
};
// Region 4
constexpr TRegionPoint kRegion4[] = {
    {900, 440, true},  // 0
    {544, 280, false},  // 1
    {842, 203, false},  // 2
    {304, 388, false},  // 3
    {284, 173, false},  // 4
    {1072, 104, false},  // 5
    {51, 109, false},  // 6
    {103, 127, true},  // 7
    {451, 213, true},  // 8
    {665, 308, true},  // 9
    {363, 418, true},  // 10
    {335, 281, true},  // 11
    {1267, 132, true},  // 12
    {446, 418, true},  // 13
    {945, 225, true},  // 14
    {804, 357, true},  // 15
    {731, 304, true},  // 16
    {972, 292, true},  // 17
    {329, 187, true},  // 18
    {1157, 153, true},  // 19
    {1113, 170, true},  // 20
    {1239, 206, true},  // 21
    {535, 500, true},  // 22
    {92, 206, true},  // 23
};
constexpr TMapRange kMaps4[] = {
    {8100, 8100, 0},
    {8152, 8152, 0},
    {8182, 8183, 0},
    {8101, 8101, 1},
    {8153, 8153, 1},
    {8102, 8102, 2},
    {8154, 8154, 2},
    {8103, 8103, 3},
    {8155, 8155, 3},
    {8104, 8104, 4},
    {8150, 8151, 4},
    {8156, 8156, 4},
    {8105, 8105, 5},
    {8157, 8157, 5},
    {8106, 8106, 6},
    {8132, 8135, 6},
    {8158, 8158, 6},
    {8107, 8110, 7},
    {8115, 8115, 7},
    {8139, 8139, 7},
    {8159, 8159, 7},
    {8163, 8163, 7},
    {8185, 8185, 7},
    {8111, 8114, 8},
    {8160, 8162, 8},
    {8169, 8171, 8},
    {8184, 8184, 8},
    {8116, 8117, 9},
    {8136, 8137, 9},
    {8141, 8143, 9},
    {8145, 8148, 9},
    {8164, 8168, 9},
    {8174, 8174, 9},
    {8186, 8189, 9},
    {8193, 8194, 9},
    {8196, 8196, 9},
    {8118, 8118, 10},
    {8120, 8120, 11},
    {8121, 8121, 12},
    {8180, 8181, 12},
    {8198, 8198, 12},
    {8122, 8122, 13},
    {8123, 8123, 14},
    {8175, 8175, 14},
    {8124, 8124, 15},
    {8125, 8125, 16},
    {8126, 8126, 17},
    {8172, 8172, 17},
    {8127, 8127, 18},
    {8190, 8190, 18},
    {8128, 8128, 19},
    {8140, 8140, 19},
    {8129, 8129, 20},
    {8144, 8144, 20},
    {8130, 8130, 21},
    {8149, 8149, 21},
    {8204, 8204, 21},
    {8205, 8205, 21},
    {8138, 8138, 22},
    {8131, 8131, 23},
};

struct TRegion {
  const char* picture;
  int32_t width, height;
  std::span<const TRegionPoint> points;
  std::span<const TMapRange> maps;
};
const TRegion kRegions[4] = {
    {"SMap002", 1374, 600, kRegion1, kMaps1},
    {"SMap003", 820, 600, kRegion2, kMaps2},
    {"SMap004", 1100, 650, kRegion3, kMaps3},
    {"SMap005", 1374, 600, kRegion4, kMaps4},
};

int RegionOfMap(int32_t map) {
  if (map == 8) return 2;
  switch (map / 100) {
    case 13: return 1;
    case 28: return 2;
    case 33: return 3;
    case 81:
    case 82: return 4;
    default: return 0;
  }
}

bool IsOwnFigureAvailable() { return qe_ManManager && qe_ManManager->MyRole; }

}  // namespace

bool TBix_MapForm::IsShownMap(int32_t map) {
  const int32_t g = map / 100, n = map % 100;
  switch (g) {
    case 0: return n == 8;
    case 13: return !(n == 31 || n == 32 || n == 39 || n == 43 || (n >= 57 && n <= 59) || n > 68);
    case 28: return !((n >= 12 && n <= 21) || n == 85 || n > 93);
    case 33: return !((n >= 39 && n <= 46) || n > 67);
    case 81:
      return !(n == 19 || n == 73 || (n >= 76 && n <= 79) || n == 91 || n == 92 || n == 95 || n == 97 || n == 99);
    case 82: return n == 4 || n == 5;
    default: return true;
  }
}

TRegionSpot TBix_MapForm::RegionPoint(int32_t map, uint16_t x, uint16_t y) {
  const int region = RegionOfMap(map);
  if (region == 0) return {};
  const TRegion& r = kRegions[region - 1];
  for (const TMapRange& m : r.maps) {
    if (map < m.first || map > m.last) continue;
    const TRegionPoint& p = r.points[static_cast<size_t>(m.index)];
    if (p.fixed) return {p.x, p.y, static_cast<uint8_t>(region)};
    // Halves round to even (the default rounding mode).
    return {p.x + static_cast<int32_t>(std::nearbyint(static_cast<long double>(x) * kScale)),
            p.y + static_cast<int32_t>(std::nearbyint(static_cast<long double>(y) * kScale)),
            static_cast<uint8_t>(region)};
  }
  return {};
}

TBix_MapForm::TBix_MapForm() {
  SetBounds(0, 0, 800, 600);
  Picture = UiPictures().IndexOfPicture("SMap001");
  struct TArrow {
    int tag;
    const char* picture;
    int x, y;
  };
  for (const TArrow& a : {TArrow{1, "map011", 25, 287}, TArrow{2, "map012", 750, 287}, TArrow{3, "map013", 387, 25},
                          TArrow{4, "map014", 387, 550}}) {
    auto* b = PlacePictured(new TBix_AddButton(this), a.x, a.y, 25, 25, a.picture);
    b->Id = a.tag;
    b->OnClick = [this, tag = a.tag] { Scroll(tag); };
  }
  Visible = 0;
  Enabled = 1;
}

TBix_MapForm::~TBix_MapForm() {
  if (qe_BixMapForm == this) qe_BixMapForm = nullptr;
}

TRegionSpot TBix_MapForm::MapPoint(int mode, int32_t map, uint16_t x, uint16_t y) {
  const TRegionSpot spot = RegionPoint(map, x, y);
  if (mode == 1) {
    if (spot.Region != 0) {
      const TRegion& r = kRegions[spot.Region - 1];
      RegionPicture = UiPictures().IndexOfPicture(r.picture);
      RegionWidth = r.width;
      RegionHeight = r.height;
    } else {
      RegionPicture = -1;
      RegionWidth = RegionHeight = 0;
    }
    ViewX = spot.X - 400;
    ViewY = spot.Y - 300;
  }
  return spot;
}

void TBix_MapForm::Open() {
  Visible = 1;
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
  const int32_t map = qe_SceneCtrl ? qe_SceneCtrl->MapId : 0;
  const uint16_t x = IsOwnFigureAvailable() ? static_cast<uint16_t>(qe_ManManager->MyRole->GetX()) : 0;
  const uint16_t y = IsOwnFigureAvailable() ? static_cast<uint16_t>(qe_ManManager->MyRole->GetY()) : 0;
  const TRegionSpot own = MapPoint(1, map, x, y);
  OwnRegion = own.Region;
  OwnX = own.X;
  OwnY = own.Y;
  LocatedX = LocatedY = 0;
  if (qe_SceneCtrl && qe_SceneCtrl->Located.MapId != 0 && IsShownMap(qe_SceneCtrl->Located.MapId)) {
    const auto& l = qe_SceneCtrl->Located;
    const TRegionSpot found = MapPoint(2, l.MapId, static_cast<uint16_t>(l.X), static_cast<uint16_t>(l.Y));
    if (found.Region == OwnRegion) {
      LocatedX = found.X;
      LocatedY = found.Y;
    }
  }
  RefreshMembers();
  Scroll(0);
}

void TBix_MapForm::RefreshMembers() {
  Members = {};
  if (!qe_DornMapForm) return;
  const int count = std::min<int>(qe_DornMapForm->MemberCount, TDorn_MapForm::kMaxMarkers);
  for (int i = 0; i < count; ++i) {
    const auto& m = qe_DornMapForm->MemberMarks[static_cast<size_t>(i)];
    if (m.Map == 0 || !IsShownMap(m.Map)) continue;
    const TRegionSpot spot = MapPoint(2, m.Map, m.X, m.Y);
    if (spot.Region == OwnRegion) Members[static_cast<size_t>(i)] = {spot.X, spot.Y};
  }
}

void TBix_MapForm::Scroll(int direction) {
  switch (direction) {
    case 1: ViewX -= 80; break;
    case 2: ViewX += 80; break;
    case 3: ViewY -= 60; break;
    case 4: ViewY += 60; break;
    default: break;
  }
  if (ViewX <= 0) ViewX = 0;
  else if (ViewX + 800 >= RegionWidth) ViewX = RegionWidth - 800;
  if (ViewY <= 0) ViewY = 0;
  else if (ViewY + 600 >= RegionHeight) ViewY = RegionHeight - 600;
}

void TBix_MapForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  // Closing belongs to the world map window: the page goes with it.
  if (!qe_DornMapForm || !qe_DornMapForm->Visible) {
    Visible = 0;
    return;
  }
  UiDrawPicturePart(RegionPicture, 0, 0, plat::Rect{ViewX, ViewY, ViewX + 800, ViewY + 600}, false);
  UiDrawPicture(Picture, 0, 0, true);
  static std::minstd_rand blink(std::random_device{}());
  if ((blink() & 1) == 1) {
    const int32_t map = qe_SceneCtrl ? qe_SceneCtrl->MapId : 0;
    const uint16_t x = IsOwnFigureAvailable() ? static_cast<uint16_t>(qe_ManManager->MyRole->GetX()) : 0;
    const uint16_t y = IsOwnFigureAvailable() ? static_cast<uint16_t>(qe_ManManager->MyRole->GetY()) : 0;
    const TRegionSpot own = MapPoint(2, map, x, y);
    OwnRegion = own.Region;
    OwnX = own.X;
    OwnY = own.Y;
    const plat::Rect half{12, 0, 24, 12};
    UiDrawPicturePart(UiPictures().IndexOfPicture("inf005"), OwnX - ViewX, OwnY - ViewY, half, true);
    const int32_t member = UiPictures().IndexOfPicture("inf006");
    for (const auto& m : Members)
      if (m[0] != 0 && m[1] != 0) UiDrawPicturePart(member, m[0] - ViewX, m[1] - ViewY, half, true);
    if (LocatedX != 0 && LocatedY != 0)
      UiDrawPicture(UiPictures().IndexOfPicture("fpoint"), LocatedX - ViewX, LocatedY - ViewY, true);
  }
  manager.SetHover(this);
  UpdateChildren(manager);
}

bool OpenRegionMapPage(int32_t sceneKind, uint16_t map) {
  if (!TDorn_MapForm::ConsultsSmallMapPages(sceneKind, map)) return false;
  if (!qe_BixMapForm) {
    qe_BixMapForm = new TBix_MapForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BixMapForm);
  }
  if (!TBix_MapForm::IsShownMap(map)) return false;
  qe_BixMapForm->Open();
  return true;
}

void RefreshRegionMapMembers() {
  if (qe_BixMapForm) qe_BixMapForm->RefreshMembers();
}
