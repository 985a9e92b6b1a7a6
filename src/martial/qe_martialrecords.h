// The martial-art records that the stage controller keeps for the martial floor and its readers: the own
// self-created art count, the groups' self-created arts, the reduced-cost switches, the online time and the
// weapon attribute records.
//
// The stage controller (app/qe_stage.h) derives from it and sets qe_MartialRecords to itself in its
// constructor (cleared in its destructor); nullptr while there is no stage controller.
#pragma once

#include <array>
#include <cstdint>

#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_rules.h"

struct Tqe_MartialRecords {
  int32_t SelfArtCount = 0;  // valid entries of the skill database's own self-created list
  TSelfArtGroupTable SelfArtGroupTable;
  std::array<uint8_t, 2> ReducedCostSwitch{};  // a switch is on when its byte is 1
  int32_t OnlineTimeUnits = 0;                  // 75-second units
  std::array<WeaponAttributeRecord, 41> WeaponAttributes{};  // records 1..40
};

extern Tqe_MartialRecords* qe_MartialRecords;
