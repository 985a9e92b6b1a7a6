// The client on freshly made sample data, headless and in-process: every window picture of the login road
// is in the menu archive under the names the windows read, and a key press on the opening picture brings
// up the login window with its picture and buttons drawn at their places, with nothing in the error log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/system.h"
#include "sampledata.h"
#include "shared_sample_folder.h"
#include "app/qe_game.h"
#include "app/qe_loginform.h"
#include "ui/qe_shellwin.h"
#include "app/qe_stage.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"
#include "text/qe_chinesetype.h"

namespace fs = std::filesystem;

namespace {

class SampleLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    client_.Prepare();
    oldCwd_ = fs::current_path();
    std::string error;
    ASSERT_TRUE(sampletest::CopySampleFolder(dir_.Path(), error)) << error;
    const fs::path prog = dir_.Path() / "diziv";
    fs::current_path(prog);  // the logs go below the current folder
    client_.Start(prog, testkit::LauncherParams());
  }
  void TearDown() override {
    client_.Stop();
    fs::current_path(oldCwd_);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) client_.Step();
  }
  void Key(plat::Key k) {
    client_.InjectKey(k);
    Ticks(2);
  }
  uint16_t Pixel(int x, int y) const { return display_.LastFrame().GetPixel(x, y); }
  std::string ErrorLogText() const {
    std::string text;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(dir_.Path() / "diziv" / "log", ec))
      if (f.path().filename().string().rfind("ErrorLog", 0) == 0) {
        std::ifstream in(f.path(), std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
    return text;
  }

  testkit::TempDir dir_;
  testkit::HeadlessClient client_;
  plat::HeadlessDisplay& display_ = client_.display;
  std::unique_ptr<TForm1>& form_ = client_.form;
  fs::path oldCwd_;
};

TEST_F(SampleLoginTest, EveryLoginRoadPictureIsFoundInBothEditions) {
  const char* suffixed[] = {"log010", "log011", "log012", "log013", "xchgps", "pserr", "dpserr", "psscope", "map006"};
  const char* plain[] = {"dpsscope", "dpsscops", "map007", "map008", "map009", "home18", "frm016", "frm016s",
                         "new001s", "new002s", "new003s", "new004s", "new005", "new006", "new007", "new008",
                         "new009", "new010", "new011", "new012", "add021", "add022", "add023", "add024", "add002", "cwugon26",
                         "m9_001", "m9_002"};
  for (const char* name : suffixed) {
    EXPECT_GE(ShellPicture(std::string(name)), 0) << name;
    EXPECT_GE(ShellPicture(std::string(name) + "s"), 0) << name << "s";
  }
  for (const char* name : plain) EXPECT_GE(ShellPicture(name), 0) << name;
}

TEST_F(SampleLoginTest, AKeyOnTheOpeningPictureShowsTheLoginWindow) {
  Ticks(3);
  ASSERT_EQ(qe_StageCtrl->Stage, 0);
  const uint16_t openingPixel = Pixel(105 + 40, 170 + 70);
  Key(plat::Key::Space);
  ASSERT_EQ(qe_StageCtrl->Stage, 1);
  ASSERT_NE(qe_LoginForm, nullptr);
  ASSERT_TRUE(qe_LoginForm->Visible);
  Ticks(2);
  // The window's body inside its frame, its bevelled corners, and the background outside it.
  const uint16_t body = plat::Rgb565(70, 60, 90);
  EXPECT_EQ(Pixel(105 + 40, 170 + 70), body);
  EXPECT_NE(Pixel(105 + 40, 170 + 70), openingPixel);
  EXPECT_EQ(Pixel(105, 170), plat::Rgb565(170, 160, 200));
  EXPECT_EQ(Pixel(105 + 590, 170 + 283), plat::Rgb565(30, 24, 40));
  EXPECT_NE(Pixel(105 + 592, 170 + 10), body);
  // The three buttons' first frames at their places (the first one's body left of its caption).
  EXPECT_EQ(Pixel(105 + 159 + 5, 170 + 215 + 10), plat::Rgb565(60, 120, 60));
  EXPECT_EQ(Pixel(105 + 285 + 10, 170 + 215 + 10), plat::Rgb565(150, 110, 60));
  EXPECT_EQ(Pixel(105 + 409 + 10, 170 + 215 + 10), plat::Rgb565(140, 50, 40));
  EXPECT_EQ(ErrorLogText(), "");
  // QE_LOGIN_SCREENSHOT=<file.png> keeps the frame for a look.
  if (const char* shot = std::getenv("QE_LOGIN_SCREENSHOT")) {
    EXPECT_TRUE(display_.SaveLastFramePng(shot));
  }
}

}  // namespace
