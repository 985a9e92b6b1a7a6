// The set-up of the martial-arts tests of the windows floor: the martial floor's world
// (testsupport/kf_martial_floor_fixture.h) with a test session (the core session and the records the floors
// below the app keep; no handler registered), the own character, the command bar, the
// control panel, the chat window (to read the notices), the own man and an empty skill database installed
// as the global one; item 3000 ("乌金铁锭") and item 3002 (a long name) in the item table. Header-only: it
// uses the game layer, which the test kit library itself does not link.
#pragma once

#include <new>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "testsupport/kf_martial_floor_fixture.h"
#include "testsupport/test_session.h"
#include "world/qe_world.h"

namespace kftest {

class MartialTest : public MartialWorldTest {
 protected:
  void SetUp() override {
    stage_ = std::make_unique<testkit::TTestSession>();
    qe_CommandForm = &command_;
    qe_ControlForm = &control_;
    qe_NoteForm = &note_;
    SetUpWorld();
  }
  void TearDown() override {
    TearDownWorld();
    qe_NoteForm = nullptr;
    qe_ControlForm = nullptr;
    qe_CommandForm = nullptr;
    stage_.reset();
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : note_.Notices) out.push_back(n.Text);
    return out;
  }
  void ClearNotices() { note_.Notices.clear(); }

  std::unique_ptr<testkit::TTestSession> stage_;
  Tqe_CommandForm command_;
  Tqe_ControlForm control_;
  Tqe_NoteForm note_;
};

}  // namespace kftest
