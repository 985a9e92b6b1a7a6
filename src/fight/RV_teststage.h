// The fight's records for the fight's tests, as the stage controller keeps them: installed while the object
// lives (none afterwards).
#pragma once

#include "fight/qe_fightrecords.h"

class TFightTestStage {
 public:
  TFightTestStage() { qe_FightRecords = &records_; }
  ~TFightTestStage() {
    if (qe_FightRecords == &records_) qe_FightRecords = nullptr;
  }
  TFightTestStage(const TFightTestStage&) = delete;
  TFightTestStage& operator=(const TFightTestStage&) = delete;
  Tqe_FightRecords& operator*() { return records_; }
  Tqe_FightRecords* operator->() { return &records_; }

 private:
  Tqe_FightRecords records_;
};
