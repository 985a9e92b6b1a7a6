// The transport lines: the station, line and stop names, the fixed tables of the six lines (segment order,
// station departures, map entries, pass-through and quiet points, standing places of lines 3 and 4, seat
// places, the map of every path, the per-line constants), and the three line files ("dat\CartSta.dat",
// "dat\CartRoot.dat", "dat\CartPath.dat") with their lookups. Lines 1..4 are horse carts, 5 and 6 ferries.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace transport {

constexpr int kLines = 6;
constexpr int kStations = 19;
constexpr int kSeats = 20;

inline bool IsFerryLine(int kind) { return kind == 5 || kind == 6; }
inline bool IsLine(int kind) { return kind >= 1 && kind <= kLines; }

// Station 1..19 ("" outside).
std::string StationName(int station);
// Line 1..6 ("" outside).
std::string LineName(int line);
// The stops of a line in travel order (station numbers).
std::span<const uint8_t> LineStops(int line);
// The line's own name of its stop at position 1.. ("" outside).
std::string LineStopName(int line, int position);
// The 1-based position of the station's first stop on the line; 0 when the line does not stop there.
int StationPosition(int line, int station);

// The per-line constants.
struct TLineLook {
  int32_t Figure = 0;
  int32_t Speed = 0;  // pixels per 2,000 ms
  uint16_t FrameInterval = 30;
  uint8_t Terminus = 0;  // station id
  int32_t InteriorScene = 0;
  uint16_t Ticket = 0;
};
const TLineLook* LineLook(int kind);

// A segment pair a-b as its code a x 100 + b.
constexpr int PairCode(int from, int to) { return from * 100 + to; }
// The segment order of a line (pair codes; the n-th pair is path n).
std::span<const int16_t> SegmentOrder(int kind);
// Path number 1.. of a pair code on the line; 0 when the code is not in its order.
int PathOfPair(int kind, int pairCode);
// The pair that follows the code in the order; 0 for the last pair or a code not in the order.
int NextPair(int kind, int pairCode);

struct TPairDirection {
  int16_t Pair = 0;
  uint8_t Direction = 0;
};
// The pair and facing of a vehicle leaving station entry j (1..); nullptr outside.
const TPairDirection* StationDeparture(int kind, int j);
// The pair and facing with which a vehicle enters at map entry point i (1..); nullptr outside.
const TPairDirection* MapEntry(int kind, int i);
int MapEntryCount(int kind);
bool IsPassPoint(int kind, int point);
bool IsQuietPoint(int kind, int point);
// The standing place of lines 3 and 4 at station entry j (1..12); false for other lines or entries.
bool StandingPlace(int kind, int j, int32_t& x, int32_t& y);
// The place of seat 1..20 inside the vehicle of the line; false outside.
bool SeatPlace(int kind, int seat, int32_t& x, int32_t& y);
// The map a path of the line lies on; 0 when none.
int MapOfPath(int kind, int path);

// ---- the line files
struct TCartStation {
  uint16_t Id = 0;
  uint16_t Stand1X = 0, Stand1Y = 0, Stand2X = 0, Stand2Y = 0;
  uint16_t Alight1X = 0, Alight1Y = 0, Alight2X = 0, Alight2Y = 0;
};
struct TRouteStation {
  uint16_t Id = 0;
  int32_t Arrival = 0, Departure = 0;
};
struct TRouteMapStop {
  uint16_t Map = 0, Minute = 0, X = 0, Y = 0;
};
struct TCartRoute {
  int StationCount = 0;  // 0..30
  std::array<TRouteStation, 30> Stations{};
  int MapStopCount = 0;  // 0..30
  std::array<TRouteMapStop, 30> MapStops{};
};

class TCartLineData {
 public:
  static constexpr int kMaxStations = 200, kMaxRoutes = 150, kMaxPathRecords = 150, kMaxPoints = 49;
  static constexpr size_t kStationSize = 36, kRouteSize = 572, kPathSize = 256;

  // Each reads one file's bytes; counts beyond the table or the bytes are cut (one warning line a file).
  void LoadStations(std::string_view bytes);
  void LoadRoutes(std::string_view bytes);
  void LoadPaths(std::string_view bytes);
  // The three files of the data folder; a missing file leaves its table as it was.
  void LoadFiles();

  // 1-based position of the first station record with the id; -1 when none.
  int StationOrdinal(int stationId) const;
  const TCartStation* Station(int ordinal) const;
  const TCartRoute* Route(int kind) const;
  // The station of entry (stopValue + 1) div 2 of the line; 1 when the entry is outside the route or its
  // station has no record.
  int RouteStationId(int stopValue, int kind) const;
  // 2i - 1 for the first station entry i with the id (entry 1 only while mapStopIndex <= 2); 0 when none.
  int RouteStopValue(int stationId, int kind, int mapStopIndex) const;
  // The number of map entry points passed when the vehicle leaves station entry j.
  int NextMapStopIndex(int kind, int stopValue, int stationNumber) const;
  // Path 1.. of a line (packed points: x low 16 bits, y high 16 bits); nullptr outside.
  const std::vector<uint32_t>* Path(int kind, int path) const;
  void StorePath(int kind, int path, std::vector<uint32_t> points);

 private:
  std::vector<TCartStation> stations_;
  std::vector<TCartRoute> routes_;
  std::array<std::vector<std::vector<uint32_t>>, kLines> paths_{};
};

// How many paths a line has (27, 27, 23, 23, 8, 8).
int PathCount(int kind);

}  // namespace transport
