// What the stage controller keeps for the fight's readers: the slow state of the heavy load with the full
// move range it halves, the two building flags, the trade-result flag and the ranking of the fight scenes.
//
// The stage controller (app/qe_stage.h) derives from it and sets qe_FightRecords to itself in its
// constructor (cleared in its destructor); nullptr while there is no stage controller.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct Tqe_FightRecords {
  // ---- the slow state of the heavy load (item 27173's timed state): on while it runs, the own move range
  //      of a running fight is halved and its full value kept here
  uint8_t SlowStateOn = 0;
  uint8_t FullMoveRange = 0;
  // ---- the fight's readers: the two building flags (in headquarters wars and field battles objects 44005
  //      and 44007 grow by one row and column; the headquarters drawing reads them too) and the trade-result
  //      flag (the NPC turns wait while it is set); their writers are the headquarters and trade messages
  uint8_t BuildingFlag1 = 0, BuildingFlag2 = 0;
  uint8_t TradeResultFlag = 0;
  // The ranking table of the fight scenes 1739000..1739600: three places and the own number.
  struct TFightRankEntry {
    bool Used = false;
    std::string Name;
    int32_t Number = 0;
  };
  std::array<TFightRankEntry, 3> FightRanking{};
  int32_t FightRankOwnNumber = 0;
};

extern Tqe_FightRecords* qe_FightRecords;
