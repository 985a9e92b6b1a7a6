// A stage controller for the fight's tests that leaves the fixture's connection and sender alone: the stage
// controller frees both when it goes, so they are put aside while it does.
#pragma once

#include <memory>

#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "app/qe_stage.h"

class TFightTestStage {
 public:
  TFightTestStage() : stage_(std::make_unique<Tqe_StageCtrl>()) {}
  ~TFightTestStage() {
    Tqe_Commute* const keptComm = qe_Commute;
    Tqe_MsgSender* const keptSender = qe_MsgSender;
    qe_Commute = nullptr;
    qe_MsgSender = nullptr;
    stage_.reset();
    qe_Commute = keptComm;
    qe_MsgSender = keptSender;
  }
  TFightTestStage(const TFightTestStage&) = delete;
  TFightTestStage& operator=(const TFightTestStage&) = delete;
  Tqe_StageCtrl& operator*() { return *stage_; }
  Tqe_StageCtrl* operator->() { return stage_.get(); }

 private:
  std::unique_ptr<Tqe_StageCtrl> stage_;
};
