// A stage controller for the app's tests that hand one to the dispatcher (its constructor registers the
// game's handlers) or read what it keeps (the floors below the app use test_session.h). It frees the connection and the request sender when
// it goes: those the test had before it are put aside while it does.
#pragma once

#include <memory>

#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "app/qe_stage.h"

namespace testkit {

class TTestStage {
 public:
  TTestStage() : keptComm_(qe_Commute), keptSender_(qe_MsgSender), stage_(std::make_unique<Tqe_StageCtrl>()) {}
  ~TTestStage() {
    // What the controller made itself goes with it; the test's own connection and sender stay.
    if (qe_Commute == keptComm_) qe_Commute = nullptr;
    if (qe_MsgSender == keptSender_) qe_MsgSender = nullptr;
    stage_.reset();
    if (keptComm_) qe_Commute = keptComm_;
    if (keptSender_) qe_MsgSender = keptSender_;
  }
  TTestStage(const TTestStage&) = delete;
  TTestStage& operator=(const TTestStage&) = delete;
  Tqe_StageCtrl& operator*() { return *stage_; }
  Tqe_StageCtrl* operator->() { return stage_.get(); }

 private:
  Tqe_Commute* const keptComm_;
  Tqe_MsgSender* const keptSender_;
  std::unique_ptr<Tqe_StageCtrl> stage_;
};

}  // namespace testkit
