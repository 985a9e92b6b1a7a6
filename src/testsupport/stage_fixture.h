// The set-up of the stage controller's tests: a fake clock at 1,000,000 ms, the game settings (when no
// test left one), a stage controller in the game stage (stage 3) with the own character 1001 "Hero", a
// request sender and a capture of every request. Derived fixtures add what their tests need around
// SetUp/TearDown. Header-only (it uses the game layer).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "shell/qe_gameset.h"
#include "shell/qe_noteform.h"
#include "shell/qe_stage.h"
#include "testsupport/sender_fakes.h"
#include "world/qe_manmanager.h"

namespace testkit {

inline constexpr int32_t kStageOwnId = 1001;

class GameStageTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOwnId = kStageOwnId;

  void SetUp() override {
    plat::SetClockForTests(&clock_);
    CurrentTimeMs = 1000000;
    if (!qe_GameSet) {
      qe_GameSet = new Tqe_GameSet();
      ownGameSet_ = true;
    }
    stage_ = std::make_unique<Tqe_StageCtrl>();
    qe_StageCtrl = stage_.get();
    stage_->RoleId = kOwnId;
    stage_->RoleName = "Hero";
    qe_MsgSender = new Tqe_MsgSender();
    stage_->EnterGameStage();
    stage_->Stage = 3;
    ASSERT_NE(qe_Role, nullptr);
    ASSERT_NE(qe_ManManager, nullptr);
    hooks_.sent.clear();
  }
  void TearDown() override {
    stage_->FreeGameWindows();
    qe_StageCtrl = nullptr;
    stage_.reset();
    delete qe_MsgSender;
    qe_MsgSender = nullptr;
    if (ownGameSet_) {
      delete qe_GameSet;
      qe_GameSet = nullptr;
    }
    plat::SetClockForTests(nullptr);
  }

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

  plat::FakeClock clock_;
  FakeSendHooks hooks_;
  std::unique_ptr<Tqe_StageCtrl> stage_;
  bool ownGameSet_ = false;
};

}  // namespace testkit
