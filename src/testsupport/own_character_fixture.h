// The own character's test set-up: a message sender whose requests `hooks_` records, the own character
// 5000 "Hero" and an empty player list, all installed as the program's. Header-only (it uses the game layer).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "net/qe_msgsend.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "testsupport/sender_fakes.h"

namespace testkit {

class OwnCharacterTest : public ::testing::Test {
 public:
  void SetUpOwnCharacter() {
    qe_MsgSender = new Tqe_MsgSender();
    role_ = std::make_unique<Tqe_Role>(5000, "Hero");
    qe_Role = role_.get();
    players_ = std::make_unique<Tqe_PlayerManager>();
    qe_PlayerManager = players_.get();
  }
  // Takes it all down again, leaving the globals empty.
  void TearDownOwnCharacter() {
    qe_PlayerManager = nullptr;
    players_.reset();
    qe_Role = nullptr;
    role_.reset();
    delete qe_MsgSender;
    qe_MsgSender = nullptr;
  }

  FakeSendHooks hooks_;
  std::unique_ptr<Tqe_Role> role_;
  std::unique_ptr<Tqe_PlayerManager> players_;
};

}  // namespace testkit
