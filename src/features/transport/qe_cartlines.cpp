#include "features/transport/qe_cartlines.h"

#include <algorithm>

#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace transport {
namespace {

constexpr const char* kStationNames[kStations] = {
    "京城站", "衡山站", "大理站", "西夏站", "华山站", "高昌迷宫站", "血刀山洞站", "峨嵋逍遥洞站", "雁门马洞站", "扬州",
    "梅庄山洞", "扬州山洞", "丐帮山洞", "扬州港", "赤嵌港", "艋舯港", "外国市集", "苗族市集", "回族市集"};
constexpr const char* kLineNames[kLines] = {"京华上行线", "京衡下行线", "西雁下行线", "西高上行线", "扬州艋舯线", "扬州赤嵌线"};

constexpr uint8_t kStops1[] = {1, 10, 2, 3, 18, 4, 19, 5, 17, 1};
constexpr uint8_t kStops2[] = {1, 17, 5, 19, 4, 18, 3, 2, 10, 1};
constexpr uint8_t kStops3[] = {4, 6, 7, 3, 8, 11, 12, 10, 1, 13, 9, 4};
constexpr uint8_t kStops4[] = {4, 9, 13, 1, 10, 12, 11, 8, 3, 7, 6, 4};
constexpr uint8_t kStops5[] = {14, 16, 14};
constexpr uint8_t kStops6[] = {14, 15, 14};
constexpr std::span<const uint8_t> kStops[kLines] = {kStops1, kStops2, kStops3, kStops4, kStops5, kStops6};

// The stop names of lines 1 and 2 (spaced), 3 and 4, 5 and 6, by station number.
const char* MainStopName(int station) {
  switch (station) {
    case 1: return "京 城 站";
    case 10: return "扬 州 站";
    case 2: return "衡 山 站";
    case 3: return "大 理 站";
    case 18: return "苗族市集";
    case 4: return "西 夏 站";
    case 19: return "回族市集";
    case 5: return "华 山 站";
    case 17: return "外国市集";
    default: return "";
  }
}
const char* WestStopName(int station) {
  switch (station) {
    case 4: return "西夏站";
    case 6: return "高昌迷宫站";
    case 7: return "血刀山洞站";
    case 3: return "大理站";
    case 8: return "峨嵋逍遥洞站";
    case 11: return "梅庄山洞站";
    case 12: return "扬州山洞站";
    case 10: return "扬州站";
    case 1: return "京城站";
    case 13: return "丐帮山洞站";
    case 9: return "雁门马洞站";
    default: return "";
  }
}

constexpr TLineLook kLooks[kLines] = {{42104, 700, 30, 1, 7, 38001},   {42104, 700, 30, 1, 7, 38002},
                                      {42106, 850, 30, 4, 61, 38003},  {42106, 850, 30, 4, 61, 38004},
                                      {20605, 600, 120, 14, 109, 38005}, {20605, 600, 120, 14, 109, 38006}};

constexpr int16_t kOrder1[] = {102,  304,  506,  607,  809,  1011, 1112, 1314, 1516, 1617, 1718, 1920, 2122, 2324,
                               2425, 2627, 2728, 2930, 3132, 3334, 3435, 3637, 3839, 4041, 4142, 4344, 4546};
constexpr int16_t kOrder2[] = {102,  304,  506,  607,  809,  1011, 1213, 1314, 1516, 1718, 1920, 2021, 2223, 2324,
                               2526, 2728, 2930, 3031, 3132, 3334, 3536, 3637, 3839, 4041, 4142, 4344, 4546};
constexpr int16_t kOrder3[] = {102,  203,  405,  506,  708,  910,  1011, 1213, 1415, 1516, 1718, 1819,
                               2021, 2122, 2223, 2425, 2627, 2728, 2829, 3031, 3132, 3334, 3536};
constexpr int16_t kOrder4[] = {102,  304,  506,  607,  809,  910,  1011, 1213, 1415, 1516, 1617, 1819,
                               1920, 2122, 2223, 2425, 2627, 2728, 2930, 3132, 3233, 3435, 3536};
constexpr int16_t kOrder56[] = {102, 304, 506, 708, 809, 1011, 1213, 1415};
constexpr std::span<const int16_t> kOrders[kLines] = {kOrder1, kOrder2, kOrder3, kOrder4, kOrder56, kOrder56};

constexpr TPairDirection kDepart1[] = {{102, 5}, {607, 0}, {1112, 3}, {1617, 5}, {1718, 3},
                                       {2425, 6}, {2728, 5}, {3435, 5}, {4142, 3}, {102, 1}};
constexpr TPairDirection kDepart2[] = {{102, 3}, {607, 3}, {1314, 3}, {2021, 5}, {2324, 6},
                                       {3031, 6}, {3132, 7}, {3637, 7}, {4142, 6}, {102, 7}};
constexpr TPairDirection kDepart3[] = {{102, 3},  {203, 4},  {506, 6},  {1011, 7}, {1516, 4}, {1819, 2},
                                       {2122, 4}, {2223, 7}, {2728, 5}, {2829, 2}, {3132, 4}, {102, 1}};
constexpr TPairDirection kDepart4[] = {{102, 6},  {607, 5},  {910, 2},  {1011, 5}, {1516, 6}, {1617, 3},
                                       {1920, 2}, {2223, 4}, {2728, 7}, {3233, 2}, {3536, 4}, {102, 6}};
constexpr TPairDirection kDepart5[] = {{102, 7}, {809, 1}, {102, 3}};
constexpr TPairDirection kDepart6[] = {{102, 7}, {809, 3}, {102, 3}};
constexpr std::span<const TPairDirection> kDepartures[kLines] = {kDepart1, kDepart2, kDepart3, kDepart4, kDepart5, kDepart6};

constexpr TPairDirection kEntry1[] = {{304, 4},  {506, 4},  {809, 0},  {1011, 2}, {1314, 2}, {1516, 4},
                                      {1920, 0}, {2122, 0}, {2324, 3}, {2627, 2}, {2930, 6}, {3132, 6},
                                      {3334, 5}, {3637, 5}, {3839, 0}, {4041, 0}, {4344, 4}, {4546, 4}};
constexpr TPairDirection kEntry2[] = {{304, 0},  {506, 0},  {809, 4},  {1011, 4}, {1213, 2}, {1516, 1},
                                      {1718, 3}, {1920, 2}, {2223, 6}, {2526, 6}, {2728, 4}, {2930, 4},
                                      {3334, 0}, {3536, 6}, {3839, 5}, {4041, 4}, {4344, 0}, {4546, 7}};
constexpr TPairDirection kEntry3[] = {{405, 6},  {708, 4},  {910, 6},  {1213, 3}, {1415, 4}, {1718, 7},
                                      {2021, 5}, {2425, 0}, {2627, 0}, {3031, 2}, {3334, 1}, {3536, 3}};
constexpr TPairDirection kEntry4[] = {{304, 6},  {506, 5},  {809, 6},  {1213, 4}, {1415, 4}, {1819, 0},
                                      {2122, 2}, {2425, 2}, {2627, 4}, {2930, 0}, {3132, 0}, {3435, 2}};
constexpr TPairDirection kEntry5[] = {{304, 6}, {506, 6}, {708, 5}, {1011, 0}, {1213, 2}, {1415, 2}};
constexpr TPairDirection kEntry6[] = {{304, 6}, {506, 6}, {708, 7}, {1011, 2}, {1213, 2}, {1415, 2}};
constexpr std::span<const TPairDirection> kEntries[kLines] = {kEntry1, kEntry2, kEntry3, kEntry4, kEntry5, kEntry6};

constexpr uint8_t kQuiet1[] = {1, 6, 11, 16, 17, 24, 27, 34, 41};
constexpr uint8_t kQuiet2[] = {1, 6, 13, 20, 23, 30, 31, 36, 41};
constexpr uint8_t kQuiet3[] = {1, 2, 5, 10, 15, 18, 21, 22, 27, 28, 31, 36};
constexpr uint8_t kQuiet4[] = {1, 6, 9, 10, 15, 16, 19, 22, 27, 32, 35, 36};
constexpr uint8_t kQuiet56[] = {1, 8, 15};
constexpr std::span<const uint8_t> kQuiet[kLines] = {kQuiet1, kQuiet2, kQuiet3, kQuiet4, kQuiet56, kQuiet56};

struct TPlace {
  int16_t X, Y;
};
constexpr TPlace kStand3[12] = {{5686, 3727}, {550, 2095},  {3574, 8287}, {8422, 5359}, {4438, 5647}, {2854, 6367},
                                {4582, 4639}, {8614, 5551}, {9334, 3007}, {3766, 3103}, {5158, 1759}, {5686, 3727}};
constexpr TPlace kStand4[12] = {{5926, 3823}, {5158, 1759}, {3766, 3103}, {9334, 3007}, {8614, 5551}, {4582, 4639},
                                {2854, 6367}, {4486, 5647}, {8422, 5359}, {3958, 8335}, {454, 2335},  {5926, 3823}};
constexpr TPlace kSeats12[kSeats] = {{491, 314}, {551, 334}, {610, 354}, {671, 373}, {431, 334}, {492, 353}, {552, 373},
                                     {612, 393}, {371, 354}, {432, 373}, {492, 394}, {552, 414}, {314, 374}, {372, 393},
                                     {432, 414}, {491, 434}, {251, 394}, {312, 413}, {373, 433}, {191, 413}};
constexpr TPlace kSeats34[kSeats] = {{393, 353}, {431, 374}, {469, 391}, {510, 411}, {553, 430}, {354, 374}, {391, 392},
                                     {430, 413}, {471, 431}, {513, 453}, {309, 391}, {350, 411}, {391, 433}, {431, 453},
                                     {471, 473}, {269, 413}, {310, 432}, {352, 451}, {230, 433}, {276, 451}};
constexpr TPlace kSeats56[kSeats] = {{610, 410},  {670, 390},  {750, 370}, {810, 350},  {870, 330},  {930, 310}, {730, 550},
                                     {790, 510},  {870, 490},  {930, 470}, {990, 450},  {1050, 410}, {550, 430}, {590, 510},
                                     {1030, 330}, {1090, 350}, {650, 550}, {1130, 310}, {1190, 310}, {530, 550}};

struct TPathMap {
  uint16_t Map;
  uint8_t Kind;
  uint8_t Paths[3];
};
constexpr TPathMap kPathMaps[] = {
    {1000, 1, {13, 19}},    {1000, 2, {9, 15}},     {1000, 3, {3, 4, 22}},  {1000, 4, {2, 20, 21}},
    {2000, 1, {20, 21}},    {2000, 2, {7, 8}},      {2000, 3, {20, 21}},    {2000, 4, {3, 4}},
    {3000, 1, {8, 12}},     {3000, 2, {16, 20}},    {3000, 3, {5, 8}},      {3000, 4, {16, 19}},
    {4000, 1, {6, 7}},      {4000, 2, {21, 22}},    {4000, 3, {9, 10}},     {4000, 4, {14, 15}},
    {5000, 1, {1, 22, 27}}, {5000, 2, {1, 6, 27}},  {5000, 3, {17, 18, 19}}, {5000, 4, {5, 6, 7}},
    {6000, 1, {14, 15, 18}}, {6000, 2, {10, 13, 14}}, {6000, 3, {1, 2, 23}}, {6000, 4, {1, 22, 23}},
    {7000, 1, {2, 5}},      {7000, 2, {23, 26}},    {7000, 3, {11, 12, 16}}, {7000, 4, {8, 12, 13}},
    {8000, 1, {3, 4}},      {8000, 2, {24, 25}},    {8000, 3, {13, 14, 15}}, {8000, 4, {9, 10, 11}},
    {9151, 1, {23, 26}},    {9151, 2, {2, 5}},      {9350, 1, {24, 25}},    {9350, 2, {3, 4}},
    {9351, 1, {9, 10, 11}}, {9351, 2, {17, 18, 19}}, {9351, 3, {6, 7}},     {9351, 4, {17, 18}},
    {9352, 1, {16, 17}},    {9352, 2, {11, 12}},    {9804, 5, {1, 8}},      {9804, 6, {1, 8}},
    {9809, 5, {2, 7}},      {9809, 6, {2, 7}},      {9819, 5, {3, 6}},      {9819, 6, {3, 6}},
    {9853, 5, {4, 5}},      {9854, 6, {4, 5}}};

constexpr int kPathCounts[kLines] = {27, 27, 23, 23, 8, 8};

}  // namespace

std::string StationName(int station) { return station >= 1 && station <= kStations ? kStationNames[station - 1] : ""; }
std::string LineName(int line) { return IsLine(line) ? kLineNames[line - 1] : ""; }
std::span<const uint8_t> LineStops(int line) { return IsLine(line) ? kStops[line - 1] : std::span<const uint8_t>{}; }

std::string LineStopName(int line, int position) {
  const auto stops = LineStops(line);
  if (position < 1 || position > static_cast<int>(stops.size())) return {};
  const int station = stops[static_cast<size_t>(position - 1)];
  if (line <= 2) return MainStopName(station);
  if (line <= 4) return WestStopName(station);
  return StationName(station);
}

int StationPosition(int line, int station) {
  const auto stops = LineStops(line);
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == station) return static_cast<int>(i) + 1;
  return 0;
}

const TLineLook* LineLook(int kind) { return IsLine(kind) ? &kLooks[kind - 1] : nullptr; }
std::span<const int16_t> SegmentOrder(int kind) { return IsLine(kind) ? kOrders[kind - 1] : std::span<const int16_t>{}; }

int PathOfPair(int kind, int pairCode) {
  const auto order = SegmentOrder(kind);
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == pairCode) return static_cast<int>(i) + 1;
  return 0;
}

int NextPair(int kind, int pairCode) {
  const auto order = SegmentOrder(kind);
  const int path = PathOfPair(kind, pairCode);
  return path >= 1 && path < static_cast<int>(order.size()) ? order[static_cast<size_t>(path)] : 0;
}

const TPairDirection* StationDeparture(int kind, int j) {
  if (!IsLine(kind)) return nullptr;
  const auto list = kDepartures[kind - 1];
  return j >= 1 && j <= static_cast<int>(list.size()) ? &list[static_cast<size_t>(j - 1)] : nullptr;
}

const TPairDirection* MapEntry(int kind, int i) {
  if (!IsLine(kind)) return nullptr;
  const auto list = kEntries[kind - 1];
  return i >= 1 && i <= static_cast<int>(list.size()) ? &list[static_cast<size_t>(i - 1)] : nullptr;
}

int MapEntryCount(int kind) { return IsLine(kind) ? static_cast<int>(kEntries[kind - 1].size()) : 0; }

bool IsPassPoint(int kind, int point) {
  if (!IsLine(kind)) return false;
  for (const TPairDirection& e : kEntries[kind - 1])
    if (e.Pair / 100 == point) return true;
  return false;
}

bool IsQuietPoint(int kind, int point) {
  if (!IsLine(kind)) return false;
  const auto list = kQuiet[kind - 1];
  return std::find(list.begin(), list.end(), point) != list.end();
}

bool StandingPlace(int kind, int j, int32_t& x, int32_t& y) {
  if ((kind != 3 && kind != 4) || j < 1 || j > 12) return false;
  const TPlace& p = (kind == 3 ? kStand3 : kStand4)[j - 1];
  x = p.X;
  y = p.Y;
  return true;
}

bool SeatPlace(int kind, int seat, int32_t& x, int32_t& y) {
  if (!IsLine(kind) || seat < 1 || seat > kSeats) return false;
  const TPlace* table = kind <= 2 ? kSeats12 : kind <= 4 ? kSeats34 : kSeats56;
  x = table[seat - 1].X;
  y = table[seat - 1].Y;
  return true;
}

int MapOfPath(int kind, int path) {
  for (const TPathMap& m : kPathMaps)
    if (m.Kind == kind)
      for (uint8_t p : m.Paths)
        if (p != 0 && p == path) return m.Map;
  return 0;
}

int PathCount(int kind) { return IsLine(kind) ? kPathCounts[kind - 1] : 0; }

// ---- the line files

namespace {

// The record count of a file: the count field, cut to the table and to the bytes present (a warning line
// when either cut something).
size_t RecordCount(std::string_view bytes, size_t recordSize, size_t table, const char* name) {
  plat::ByteReader in(bytes);
  const uint32_t count = in.U32();
  if (in.Failed()) {
    WriteWarningLog(std::string(name) + " has no record count, ignored");
    return 0;
  }
  const size_t present = (bytes.size() - 4) / recordSize;
  const size_t n = std::min<size_t>({count, table, present});
  if (n < count)
    WriteWarningLog(std::string(name) + ": " + std::to_string(n) + " of " + std::to_string(count) + " records read");
  return n;
}

bool ReadDataBytes(const char* name, std::string& out) {
  const auto path = ResolveDataFile(name);
  return path && plat::ReadWholeFile(*path, out);
}

}  // namespace

void TCartLineData::LoadStations(std::string_view bytes) {
  const size_t n = RecordCount(bytes, kStationSize, kMaxStations, "dat\\CartSta.dat");
  stations_.clear();
  for (size_t i = 0; i < n; ++i) {
    plat::ByteReader in(bytes.substr(4 + i * kStationSize, kStationSize));
    TCartStation s;
    s.Id = in.U16();
    in.Skip(18);
    s.Stand1X = in.U16();
    s.Stand1Y = in.U16();
    s.Stand2X = in.U16();
    s.Stand2Y = in.U16();
    s.Alight1X = in.U16();
    s.Alight1Y = in.U16();
    s.Alight2X = in.U16();
    s.Alight2Y = in.U16();
    stations_.push_back(s);
  }
}

void TCartLineData::LoadRoutes(std::string_view bytes) {
  const size_t n = RecordCount(bytes, kRouteSize, kMaxRoutes, "dat\\CartRoot.dat");
  routes_.clear();
  bool cut = false;
  for (size_t i = 0; i < n; ++i) {
    plat::ByteReader in(bytes.substr(4 + i * kRouteSize, kRouteSize));
    TCartRoute r;
    in.Skip(26);
    const int stations = in.U16();
    r.StationCount = std::min(stations, 30);
    for (auto& s : r.Stations) {
      s.Id = in.U16();
      s.Arrival = in.I32();
      s.Departure = in.I32();
    }
    const int32_t stops = in.I32();
    r.MapStopCount = std::clamp(stops, 0, 30);
    cut |= r.StationCount != stations || r.MapStopCount != stops;
    for (auto& m : r.MapStops) {
      m.Map = in.U16();
      m.Minute = in.U16();
      m.X = in.U16();
      m.Y = in.U16();
    }
    routes_.push_back(r);
  }
  if (cut) WriteWarningLog("dat\\CartRoot.dat: station or map entry counts above 30 cut to 30");
}

void TCartLineData::LoadPaths(std::string_view bytes) {
  const size_t n = RecordCount(bytes, kPathSize, kMaxPathRecords, "dat\\CartPath.dat");
  bool cut = false;
  for (size_t i = 0; i < n; ++i) {
    plat::ByteReader in(bytes.substr(4 + i * kPathSize, kPathSize));
    const int kind = in.U8();
    const int number = in.U8();
    in.U8();
    int count = in.U8();
    if (count > kMaxPoints) {
      count = kMaxPoints;
      cut = true;
    }
    in.Skip(2 + 5);  // two bytes, then point element 0
    std::vector<uint32_t> points;
    for (int k = 0; k < count; ++k) {
      in.U8();
      const uint32_t x = in.U16(), y = in.U16();
      points.push_back(x | y << 16);
    }
    StorePath(kind, number, std::move(points));
  }
  if (cut) WriteWarningLog("dat\\CartPath.dat: point counts above 49 cut to 49");
}

void TCartLineData::LoadFiles() {
  std::string bytes;
  if (ReadDataBytes("dat\\CartSta.dat", bytes)) LoadStations(bytes);
  if (ReadDataBytes("dat\\CartRoot.dat", bytes)) LoadRoutes(bytes);
  if (ReadDataBytes("dat\\CartPath.dat", bytes)) LoadPaths(bytes);
}

void TCartLineData::StorePath(int kind, int path, std::vector<uint32_t> points) {
  if (!IsLine(kind) || path < 1 || path > PathCount(kind)) return;
  auto& list = paths_[static_cast<size_t>(kind - 1)];
  if (list.size() < static_cast<size_t>(PathCount(kind))) list.resize(static_cast<size_t>(PathCount(kind)));
  list[static_cast<size_t>(path - 1)] = std::move(points);
}

const std::vector<uint32_t>* TCartLineData::Path(int kind, int path) const {
  if (!IsLine(kind) || path < 1 || path > PathCount(kind)) return nullptr;
  static const std::vector<uint32_t> kEmpty;
  const auto& list = paths_[static_cast<size_t>(kind - 1)];
  return static_cast<size_t>(path) <= list.size() ? &list[static_cast<size_t>(path - 1)] : &kEmpty;
}

int TCartLineData::StationOrdinal(int stationId) const {
  for (size_t i = 0; i < stations_.size(); ++i)
    if (stations_[i].Id == stationId) return static_cast<int>(i) + 1;
  return -1;
}

const TCartStation* TCartLineData::Station(int ordinal) const {
  return ordinal >= 1 && ordinal <= static_cast<int>(stations_.size()) ? &stations_[static_cast<size_t>(ordinal - 1)] : nullptr;
}

const TCartRoute* TCartLineData::Route(int kind) const {
  return kind >= 1 && kind <= static_cast<int>(routes_.size()) ? &routes_[static_cast<size_t>(kind - 1)] : nullptr;
}

int TCartLineData::RouteStationId(int stopValue, int kind) const {
  const TCartRoute* r = Route(kind);
  const int j = (stopValue + 1) / 2;
  if (!r || j < 1 || j > r->StationCount) return 1;
  const int id = r->Stations[static_cast<size_t>(j - 1)].Id;
  return StationOrdinal(id) == -1 ? 1 : id;
}

int TCartLineData::RouteStopValue(int stationId, int kind, int mapStopIndex) const {
  const TCartRoute* r = Route(kind);
  if (!r) return 0;
  for (int i = 1; i <= r->StationCount; ++i) {
    if (i == 1 && mapStopIndex > 2) continue;
    if (r->Stations[static_cast<size_t>(i - 1)].Id == stationId) return 2 * i - 1;
  }
  return 0;
}

int TCartLineData::NextMapStopIndex(int kind, int stopValue, int stationNumber) const {
  const TCartRoute* r = Route(kind);
  if (!r) return 0;
  const int j = stopValue != 0 ? (stopValue + 1) / 2 : stationNumber != 0 ? stationNumber : 1;
  const int32_t t = j >= 1 && j <= 30 ? r->Stations[static_cast<size_t>(j - 1)].Departure : 0;
  for (int i = 1; i <= r->MapStopCount; ++i)
    if (r->MapStops[static_cast<size_t>(i - 1)].Minute > t) return i - 1;
  return r->MapStopCount;
}

}  // namespace transport
