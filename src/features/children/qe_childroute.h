// The paths that children walk on their own: the routes of "dat\ChildLine.dat" (20 points between two
// places of a town, walked forwards or backwards by the place code) and the town tours of
// "dat\CityChild.dat" (five lists of map points), with the progress of a child after some seconds.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// One route as handed to a figure: its points already in walking order.
struct ChildRoute {
  uint8_t RouteNumber = 0;
  uint16_t TownKey = 0;
  uint16_t TourCode = 0;  // tour that follows the route, 0 none
  std::array<std::array<uint16_t, 2>, 20> Points{};
  uint8_t Extra = 0;
  uint8_t Direction = 0;  // 1 as stored, else reversed
};

struct CityChildEntry {
  uint32_t Map = 0;
  uint16_t X = 0, Y = 0;
};

class TChild_Route {
 public:
  static constexpr size_t kLineRecordBytes = 86;
  static constexpr size_t kTourBlockEntries = 100;
  static constexpr size_t kTourLists = 5;
  static constexpr int kSpeed = 130;  // pixels a second of a walking child

  // Reads both files from the data folder; a missing file leaves its table empty, a short one keeps its
  // whole records and is logged.
  void Create();
  // The same from file contents (the tests' fixtures).
  void LoadLines(std::string_view bytes);
  void LoadTours(std::string_view bytes);

  // The route of a place code (three digits t r d, or 9811, 9812, 9851, 9852): an all-zero route when no
  // line has the town key and route number.
  ChildRoute GetRoute(uint16_t placeCode) const;
  // The three route codes of a town code; another code sets the first two to 0 and leaves the third.
  static void CityRoutes(int32_t townCode, uint16_t& code1, uint16_t& code2, uint16_t& code3);
  // The index of the tour point reached after `seconds`; false when the list does not exist or is empty.
  bool CityTourProgress(int list, int32_t seconds, int& index) const;
  // The index of the route point reached after `seconds`; false when the route does not exist.
  bool RouteProgress(uint16_t placeCode, int32_t seconds, int& index) const;
  // The first point of a town's first route; false when the town has no route line.
  bool CityEntryPoint(int32_t townCode, int32_t& x, int32_t& y) const;

  const std::vector<CityChildEntry>& TourList(int list) const;
  size_t LineCount() const { return lines_.size(); }
  uint16_t TourTownCount() const { return tourTownCount_; }

  // Tour code -> tour list (1300 -> 1, 2800 -> 2, 3300 -> 3, 8100 -> 4, 10701 -> 0), -1 for others.
  static int TourListOfCode(uint16_t tourCode);
  // Tour town (13, 28, 33, 81, 107) -> tour list, -1 for others.
  static int TourListOfTown(int32_t town);

 private:
  struct Line {
    uint8_t RouteNumber = 0;
    uint16_t TownKey = 0, TourCode = 0;
    std::array<std::array<uint16_t, 2>, 20> Points{};
    uint8_t Extra = 0;
  };
  const Line* FindLine(uint16_t placeCode, uint8_t& direction) const;
  std::vector<Line> lines_;
  uint16_t tourTownCount_ = 0;
  std::vector<CityChildEntry> tourEntries_;
  std::array<std::vector<CityChildEntry>, kTourLists> tourLists_;
};

extern TChild_Route* qe_ChildRoute;
