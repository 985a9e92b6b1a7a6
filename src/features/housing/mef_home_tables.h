// The housing tables built into the client: the 384 house lots of the town areas (villages 21000..21009 with
// 23 lots each, towns 22000..22006 with 22 lots each; every village shares one set of lot rectangles and
// every town another), the signboard anchors (22 town points, then 23 village points) and the 20 house
// kinds. All three are constant data; the lot addresses are made from the area names on demand.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct THomeRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  constexpr bool Contains(int32_t x, int32_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};
struct THomePoint {
  int32_t X = 0, Y = 0;
};

// One record of HomeLotTable (the constant columns of a lot).
struct THomeLotRecord {
  int16_t AreaId = 0;
  uint8_t LotNo = 0;
  int32_t Price = 0;
  THomeRect Rect;
  int32_t LotTax = 0;
};

struct THouseKindRecord {
  const char* Name = "";
  uint8_t Kind = 0;
  uint8_t Floors = 0;
  uint32_t DownPayment = 0, TotalPrice = 0, HouseTax = 0, LoanInstalment = 0;
};

constexpr int kVillageLots = 23, kTownLots = 22, kHomeLotCount = 384, kHouseKinds = 20;
constexpr int32_t kVillagePrice = 1000000, kVillageTax = 800000, kTownPrice = 3000000, kTownTax = 1600000;

constexpr std::array<THomeRect, kVillageLots> kVillageLotRects{{
    {2900, 120, 3060, 180}, {870, 120, 1030, 180},   {1300, 260, 1460, 320},  {1740, 400, 1900, 460},
    {2180, 545, 2340, 605}, {2905, 793, 3065, 853},  {440, 640, 600, 700},    {890, 783, 1050, 843},
    {2190, 1210, 2350, 1290}, {2595, 1355, 2755, 1415}, {3020, 1500, 3180, 1560}, {1110, 1570, 1290, 1630},
    {1545, 1705, 1705, 1785}, {1980, 1855, 2140, 1920}, {2400, 2000, 2565, 2060}, {2840, 2140, 3020, 2205},
    {530, 2010, 710, 2070}, {985, 2165, 1170, 2230},  {2565, 440, 2725, 520},  {1560, 770, 1780, 825},
    {1150, 885, 1330, 970}, {560, 1090, 760, 1170},   {140, 1250, 340, 1310},
}};
constexpr std::array<THomeRect, kTownLots> kTownLotRects{{
    {2115, 199, 2315, 259},   {2565, 327, 2743, 407},   {2993, 481, 3170, 560},   {1570, 717, 1732, 777},
    {2000, 860, 2180, 920},   {2448, 990, 2608, 1070},  {2867, 1144, 3030, 1205}, {300, 1000, 480, 1060},
    {747, 1148, 947, 1208},   {1172, 1280, 1332, 1355}, {1330, 1995, 1510, 2067}, {1750, 2135, 1930, 2210},
    {898, 212, 1078, 280},    {460, 350, 640, 430},     {20, 500, 220, 580},      {1960, 1252, 2140, 1333},
    {1515, 1405, 1710, 1485}, {860, 1640, 1040, 1700},  {440, 1780, 600, 1858},   {20, 1928, 180, 2007},
    {2488, 1852, 2668, 1933}, {2065, 2000, 2245, 2080},
}};

// The 22 town anchors first, then the 23 village anchors.
constexpr std::array<THomePoint, kTownLots + kVillageLots> SignboardAnchorTable{{
    // towns
    {2274, 385}, {2716, 525}, {3156, 645}, {1736, 885}, {2176, 1025}, {2596, 1165}, {3036, 1325}, {116, 1047},
    {536, 1185}, {934, 1325}, {1516, 2185}, {1936, 2320}, {1256, 287}, {836, 447}, {396, 567}, {2356, 1347},
    {1896, 1485}, {1256, 1705}, {856, 1827}, {396, 1985}, {2876, 1925}, {2456, 2069},
    // villages
    {3058, 311}, {960, 311}, {1436, 443}, {1876, 585}, {2280, 731}, {3056, 985}, {214, 689}, {656, 843},
    {1974, 1269}, {2374, 1409}, {2806, 1561}, {910, 1619}, {1336, 1765}, {1776, 1905}, {2202, 2061},
    {2624, 2207}, {316, 2085}, {756, 2225}, {2894, 521}, {1960, 813}, {1540, 965}, {936, 1185}, {496, 1325},
}};

namespace home_tables_detail {
constexpr THouseKindRecord kVillageBig{"村庄大房子", 0, 2, 4000000, 9000000, 20000, 1000000};
constexpr THouseKindRecord kVillageSmall{"村庄小房子", 0, 1, 3600000, 6000000, 12500, 500000};
constexpr THouseKindRecord kTownBig{"城镇大房子", 0, 2, 6000000, 20000000, 40000, 2600000};
constexpr THouseKindRecord kTownSmall{"城镇小房子", 0, 1, 5000000, 12000000, 25000, 1400000};
constexpr THouseKindRecord Kind(uint8_t k) {
  THouseKindRecord r = (k == 1 || k == 2 || k == 7 || k == 8)        ? kVillageBig
                       : (k <= 11)                                   ? kVillageSmall
                       : (k == 12 || k == 13 || k == 17 || k == 18) ? kTownBig
                                                                     : kTownSmall;
  r.Kind = k;
  return r;
}
constexpr std::array<THouseKindRecord, kHouseKinds> MakeKinds() {
  std::array<THouseKindRecord, kHouseKinds> out{};
  for (uint8_t k = 1; k <= kHouseKinds; ++k) out[k - 1] = Kind(k);
  return out;
}
// The areas in the table's order: 21000..21007, 22000..22003, 21008, 21009, 22004..22006.
constexpr std::array<int16_t, 17> kAreaOrder{21000, 21001, 21002, 21003, 21004, 21005, 21006, 21007, 22000,
                                             22001, 22002, 22003, 21008, 21009, 22004, 22005, 22006};
constexpr std::array<THomeLotRecord, kHomeLotCount> MakeLots() {
  std::array<THomeLotRecord, kHomeLotCount> out{};
  size_t n = 0;
  for (int16_t area : kAreaOrder) {
    const bool village = area < 22000;
    const int lots = village ? kVillageLots : kTownLots;
    for (int i = 0; i < lots; ++i) {
      THomeLotRecord& r = out[n++];
      r.AreaId = area;
      r.LotNo = static_cast<uint8_t>(i + 1);
      r.Price = village ? kVillagePrice : kTownPrice;
      r.LotTax = village ? kVillageTax : kTownTax;
      r.Rect = village ? kVillageLotRects[static_cast<size_t>(i)] : kTownLotRects[static_cast<size_t>(i)];
    }
  }
  return out;
}
}  // namespace home_tables_detail

// Records 1..384 of the lot table are entries 0..383.
constexpr std::array<THomeLotRecord, kHomeLotCount> HomeLotTable = home_tables_detail::MakeLots();
// House kinds 1..20 are entries 0..19.
constexpr std::array<THouseKindRecord, kHouseKinds> HouseKindTable = home_tables_detail::MakeKinds();

// The name of a town area ("" for a number that is none).
const char* HomeAreaName(int32_t areaId);
// The address of a lot: area name, lot number, "号" ("" for a lot that is none).
std::string HomeLotAddress(int32_t areaId, int32_t lotNo);
// The 0-based entry of the lot table with this area and lot number; -1 when none.
int HomeLotIndex(int32_t areaId, int32_t lotNo);
// The signboard anchor of a lot number (town anchors when `town`); nullptr outside the table.
const THomePoint* SignboardAnchor(bool town, int32_t lotNo);
// The house kind record of kind 1..20; nullptr for others.
const THouseKindRecord* HouseKind(int32_t kind);
