// The ranking-union record: one object for the whole run, created at the end of the main window's start-up
// and filled by the ranking messages. While its rank is above 0 the ranking overlays animate.
#pragma once

#include <cstdint>
#include <string>

class Tqe_RankUnion {
 public:
  Tqe_RankUnion() = default;

  int32_t Id = 0;
  int32_t Rank = 0;
  uint8_t Side = 0;  // 1 or 2
  uint8_t Flag = 0;
  std::string Name;
  std::string OrgName;
  int32_t StatueX = 0;
  int32_t StatueY = 0;
  uint16_t StatueFigure = 0;
};

extern Tqe_RankUnion* qe_RankUnion;
