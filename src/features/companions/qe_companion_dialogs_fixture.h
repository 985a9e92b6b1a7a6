// The companion windows' test fixture: the companions feature registered, the yes/no and number questions
// answered by the fixture's own dialogs, a message sender and the last notice.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/companions/qe_companions.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "ui/qe_dialogs.h"

class CompanionDialogsTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterCompanionsFeature();
    qe_OKCancelForm = &ask;
    qe_TextInputForm = &input;
  }
  void TearDown() override {
    FreeCompanionsWindows();
    qe_OKCancelForm = nullptr;
    qe_TextInputForm = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  // A message of the kind with its sub-code first.
  void Send(uint8_t kind, uint8_t sub, const std::string& rest) {
    DispatchMessage(session, kind, std::string(1, static_cast<char>(sub)) + rest);
  }
  std::string LastNotice() const { return capture.Notices.empty() ? std::string() : capture.Notices.back().Text; }

  Tqe_OKCancelForm ask;
  Tqe_TextInputForm input;
  testkit::TTestSession session;
  testkit::NoticeCapture capture;
  testkit::TempDir dir;
};
