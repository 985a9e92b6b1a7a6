// The social tests' fixture: the game settings of character 42 with a share folder of its own (its "prlfile"
// folder made), a capturing message sender, and the notices the tests caught.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/qe_gameset.h"
#include "net/qe_msgsend.h"
#include "testsupport/notice_capture.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"

class SocialFilesTest : public ::testing::Test {
 protected:
  SocialFilesTest() {
    settings.SetDefaults();
    settings.ShareFolder = dir.Path();
    settings.CharacterId = 42;
    std::filesystem::create_directories(dir.Path() / "prlfile");
    qe_GameSet = &settings;
    qe_MsgSender = &sender;
  }
  ~SocialFilesTest() override {
    qe_MsgSender = nullptr;
    qe_GameSet = nullptr;
  }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& n : notices.Notices) out.push_back(n.Text);
    return out;
  }

  testkit::UiTestEnv env{true};
  testkit::TempDir dir;
  Tqe_GameSet settings;
  testkit::NoticeCapture notices;
  testkit::FakeSendHooks hooks;
  Tqe_MsgSender sender;
};
