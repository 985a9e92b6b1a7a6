// A session for the tests of the floors below the app: a core session that also keeps the role's, the
// martial floor's and the fight's records, installed as qe_Session, qe_RoleRecords, qe_MartialRecords and
// qe_FightRecords while it lives (those the test had before come back when it goes), and, like the stage
// controller, a connection object as qe_Commute when the test has none. It registers no handler: a test
// registers the handlers it sends messages to. Header-only.
#pragma once

#include <memory>

#include "core/qe_session.h"
#include "fight/qe_fightrecords.h"
#include "martial/qe_martialrecords.h"
#include "net/qe_comm.h"
#include "role/qe_rolerecords.h"

namespace testkit {

class TTestSession : public Tqe_Session,
                     public Tqe_RoleRecords,
                     public Tqe_MartialRecords,
                     public Tqe_FightRecords {
 public:
  TTestSession()
      : keptSession_(qe_Session), keptRole_(qe_RoleRecords), keptMartial_(qe_MartialRecords), keptFight_(qe_FightRecords) {
    qe_Session = this;
    qe_RoleRecords = this;
    qe_MartialRecords = this;
    qe_FightRecords = this;
    if (!qe_Commute) {
      commute_ = std::make_unique<Tqe_Commute>();
      qe_Commute = commute_.get();
    }
  }
  ~TTestSession() override {
    if (qe_Session == this) qe_Session = keptSession_;
    if (qe_RoleRecords == this) qe_RoleRecords = keptRole_;
    if (qe_MartialRecords == this) qe_MartialRecords = keptMartial_;
    if (qe_FightRecords == this) qe_FightRecords = keptFight_;
    if (commute_ && qe_Commute == commute_.get()) qe_Commute = nullptr;
  }
  TTestSession(const TTestSession&) = delete;
  TTestSession& operator=(const TTestSession&) = delete;

 private:
  Tqe_Session* const keptSession_;
  Tqe_RoleRecords* const keptRole_;
  Tqe_MartialRecords* const keptMartial_;
  Tqe_FightRecords* const keptFight_;
  std::unique_ptr<Tqe_Commute> commute_;
};

}  // namespace testkit
