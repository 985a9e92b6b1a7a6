// The headless client started on a fresh copy of the sample data folder, in its program folder. The folder and
// the current directory are put back however the test ends.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sampledata.h"
#include "shared_sample_folder.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/working_folder.h"

class SampleDataClientTest : public ::testing::Test {
 protected:
  // Copies the data folder, starts the client on it and runs `ticks` ticks.
  void StartOnSampleData(int ticks) {
    client_.Prepare();
    std::string error;
    ASSERT_TRUE(sampletest::CopySampleFolder(dir_.Path(), error)) << error;
    cwd_.emplace(dir_.Path() / "diziv");
    client_.Start(dir_.Path() / "diziv", testkit::LauncherParams());
    for (int i = 0; i < ticks; ++i) client_.Step();
  }
  void TearDown() override {
    client_.Stop();
    cwd_.reset();
  }

  testkit::TempDir dir_;
  testkit::HeadlessClient client_;
  std::optional<testkit::WorkingFolder> cwd_;
};
