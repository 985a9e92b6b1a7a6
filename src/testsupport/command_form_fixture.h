// The command form's test set-up: a fake clock at second 1000, the own character's set-up (sender, own
// character 5000 "Hero", player list), the cursor, the command world the test gives and the form, with no
// dispatch hook. Header-only (it uses the game layer).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "platform/clock.h"
#include "testsupport/own_character_fixture.h"
#include "ui/qe_cursor.h"

namespace testkit {

class CommandFormTest : public OwnCharacterTest {
 public:
  // Installs everything above with `world` as the command world.
  void SetUpForm(Tqe_CommandWorld& world) {
    plat::SetClockForTests(&clock_);
    CurrentTimeMs = 1000000;
    SetUpOwnCharacter();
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
    TearDownOwnCharacter();
    plat::SetClockForTests(nullptr);
  }

  plat::FakeClock clock_;
  std::unique_ptr<Tqe_CommandForm> form_;
};

}  // namespace testkit
