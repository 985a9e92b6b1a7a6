// The set-up of the stage controller's tests: a fake clock at 1,000,000 ms, the game settings (when no
// test left one), a stage controller in the game stage (stage 3) with the own character 1001 "Hero", a
// request sender and a capture of every request. Derived fixtures add what their tests need around
// SetUp/TearDown; fixtures of their own build from the same pieces (the clock, the data folder, the game
// settings as members; the stage through EnterTestGameStage/LeaveTestGameStage). Header-only (it uses the
// game layer).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/qe_file.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/temp_dir.h"
#include "world/qe_manmanager.h"

namespace testkit {

// The fake clock of a test at 1,000,000 ms, the program's clock until the object goes.
class TestClock : public plat::FakeClock {
 public:
  TestClock() {
    plat::SetClockForTests(this);
    CurrentTimeMs = 1000000;
  }
  ~TestClock() { plat::SetClockForTests(nullptr); }
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;
};

// A fresh folder as the program's data root until the object goes (the root it found comes back).
class TestDataRoot : public TempDir {
 public:
  TestDataRoot() : saved_(qe_DizivRoot) { qe_DizivRoot = Path().string() + "/"; }
  ~TestDataRoot() { qe_DizivRoot = saved_; }

 private:
  std::string saved_;
};

// The game settings while the object lives, when no test left any (those it finds stay).
class TestGameSet {
 public:
  TestGameSet() {
    if (!qe_GameSet) {
      qe_GameSet = new Tqe_GameSet();
      own_ = true;
    }
  }
  ~TestGameSet() {
    if (own_) {
      delete qe_GameSet;
      qe_GameSet = nullptr;
    }
  }
  TestGameSet(const TestGameSet&) = delete;
  TestGameSet& operator=(const TestGameSet&) = delete;

 private:
  bool own_ = false;
};

// A stage controller as the program's, in the game stage (stage 3), with the own character and a request
// sender; LeaveTestGameStage frees its windows and the controller (with its sender).
inline void EnterTestGameStage(std::unique_ptr<Tqe_StageCtrl>& stage, int32_t ownId, const std::string& ownName) {
  stage = std::make_unique<Tqe_StageCtrl>();
  qe_StageCtrl = stage.get();
  stage->RoleId = ownId;
  stage->RoleName = ownName;
  qe_MsgSender = new Tqe_MsgSender();
  stage->EnterGameStage();
  stage->Stage = 3;
}
inline void LeaveTestGameStage(std::unique_ptr<Tqe_StageCtrl>& stage) {
  stage->FreeGameWindows();
  qe_StageCtrl = nullptr;
  stage.reset();
}

inline constexpr int32_t kStageOwnId = 1001;

class GameStageTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOwnId = kStageOwnId;

  void SetUp() override {
    EnterTestGameStage(stage_, kOwnId, "Hero");
    ASSERT_NE(qe_Role, nullptr);
    ASSERT_NE(qe_ManManager, nullptr);
    hooks_.sent.clear();
  }
  void TearDown() override { LeaveTestGameStage(stage_); }

  // The role record and the man list know the own character by its id (the man is added when missing).
  void BindOwnMan() {
    qe_Role->SetOwnId(kOwnId);
    if (!qe_ManManager->MyRole) qe_ManManager->MyRole = qe_ManManager->GetMan(qe_ManManager->AddMan(kOwnId));
    qe_ManManager->MyRole->Id = kOwnId;
  }
  // One server message through the stage controller's dispatch.
  void Send(uint8_t kind, const std::string& body) { stage_->Dispatch(kind, body); }
  std::string LastNotice() const {
    return qe_NoteForm && !qe_NoteForm->Notices.empty() ? qe_NoteForm->Notices.back().Text : std::string();
  }

  TestClock clock_;
  TestGameSet gameSet_;
  FakeSendHooks hooks_;
  std::unique_ptr<Tqe_StageCtrl> stage_;
};

}  // namespace testkit
