// The command form's test set-up: a fake clock at second 1000, a message sender whose requests `hooks_`
// records, the own character 5000 "Hero", the player list, the cursor, the command world the test gives
// and the form, with no dispatch hook. Header-only (it uses the game layer).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "hud/qe_ctrl_dispatch.h"
#include "hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_players.h"
#include "role/qe_role.h"
#include "testsupport/sender_fakes.h"
#include "ui/qe_cursor.h"

namespace testkit {

class CommandFormTest : public ::testing::Test {
 public:
  // Installs everything above with `world` as the command world.
  void SetUpForm(Tqe_CommandWorld& world) {
    plat::SetClockForTests(&clock_);
    CurrentTimeMs = 1000000;
    qe_MsgSender = new Tqe_MsgSender();
    role_ = std::make_unique<Tqe_Role>(5000, "Hero");
    qe_Role = role_.get();
    players_ = std::make_unique<Tqe_PlayerManager>();
    qe_PlayerManager = players_.get();
    CreateCursor();
    SetCommandWorld(&world);
    form_ = std::make_unique<Tqe_CommandForm>();
    qe_CommandForm = form_.get();
    Tqe_CommandForm::DispatchHook = nullptr;
    hooks_.sent.clear();
  }
  // Takes it all down again, leaving the globals empty.
  void TearDownForm() {
    qe_CommandForm = nullptr;
    form_.reset();
    SetCommandWorld(nullptr);
    DestroyCursor();
    qe_PlayerManager = nullptr;
    players_.reset();
    qe_Role = nullptr;
    role_.reset();
    delete qe_MsgSender;
    qe_MsgSender = nullptr;
    plat::SetClockForTests(nullptr);
  }

  plat::FakeClock clock_;
  FakeSendHooks hooks_;
  std::unique_ptr<Tqe_Role> role_;
  std::unique_ptr<Tqe_PlayerManager> players_;
  std::unique_ptr<Tqe_CommandForm> form_;
};

}  // namespace testkit
