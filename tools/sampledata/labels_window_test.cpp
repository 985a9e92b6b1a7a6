// The labels of the login road's windows on fresh sample data, as the client shows them: each window is
// brought up in-process the way the server's replies bring it up, and every label's text must show at its
// place with exactly its glyphs' ink in its colour (the editors, buttons and other texts leave it free).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "sampledata.h"
#include "shared_sample_folder.h"
#include "sampledata_labels.h"
#include "app/qe_darkcode.h"
#include "app/qe_loginform.h"
#include "app/qe_newrole.h"
#include "app/qe_realname.h"
#include "app/qe_stage.h"
#include "app/qe_stage_login.h"
#include "testsupport/headless_client.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s.push_back(static_cast<char>(b));
  return s;
}

// A login-success reply naming a marker, with the character part the markers carry.
std::string MarkerReply(const std::string& marker) {
  std::string b = Bytes({1, 0x11, 0x22, 0x33, 0x44});
  b.push_back(static_cast<char>(marker.size()));
  return b + marker + Bytes({2, 9, 9, 1, 2, 3, 4, 5, 6, 7, 0x10, 0, 0, 0, 0, 2});
}

class SampleLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (sampledata::LoginRoadLabels().empty()) GTEST_SKIP() << "GNU Unifont (package unifont) is not installed";
    client_.Prepare();
    oldCwd_ = fs::current_path();
    std::string error;
    ASSERT_TRUE(sampletest::CopySampleFolder(dir_.Path(), error)) << error;
    const fs::path prog = dir_.Path() / "diziv";
    fs::current_path(prog);
    client_.Start(prog, testkit::LauncherParams());
    started_ = true;
    Ticks(3);
    client_.InjectKey(plat::Key::Space);  // past the opening picture: the login window
    Ticks(2);
    ASSERT_EQ(qe_StageCtrl->Stage, 1);
  }
  void TearDown() override {
    if (!started_) return;
    client_.Stop();
    fs::current_path(oldCwd_);
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) client_.Step();
  }
  // Checks every label of the picture (its plain or simplified name) drawn with its top-left at (left, top).
  void ExpectLabels(const std::string& picture, int left, int top) {
    int checked = 0;
    const plat::Surface& frame = client_.display.LastFrame();
    std::vector<sampledata::TWindowLabel> labels = sampledata::LoginRoadLabels();
    labels.insert(labels.end(), sampledata::GameWindowLabels().begin(), sampledata::GameWindowLabels().end());
    for (const sampledata::TWindowLabel& l : labels) {
      if (l.picture != picture) continue;
      int ink = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < l.width; ++x) ink += frame.GetPixel(left + l.x + x, top + l.y + y) == l.colour;
      EXPECT_EQ(ink, sampledata::LabelInkPixels(l.text)) << picture << " label at " << l.x << "," << l.y;
      ++checked;
    }
    EXPECT_GT(checked, 0) << picture;
    // QE_LABELS_SCREENSHOT=<folder> keeps each checked frame for a look.
    if (const char* folder = std::getenv("QE_LABELS_SCREENSHOT"))
      client_.display.SaveLastFramePng((fs::path(folder) / (picture + ".png")).string());
  }

  testkit::TempDir dir_;
  testkit::HeadlessClient client_;
  fs::path oldCwd_;
  bool started_ = false;
};

TEST_F(SampleLabelsTest, LoginWindowNamesItsFieldsAndButtons) {
  ASSERT_TRUE(qe_LoginForm && qe_LoginForm->Visible);
  ExpectLabels("log010", 105, 170);
  ExpectLabels("log011", 105 + 159, 170 + 215);
  ExpectLabels("log012", 105 + 285, 170 + 215);
  ExpectLabels("log013", 105 + 409, 170 + 215);
}

TEST_F(SampleLabelsTest, PasswordSetUpNamesItsFourFieldsAndItsRefusals) {
  qe_StageCtrl->Dispatch(1, MarkerReply(kLoginMarkerFirstPassword));
  Ticks(2);
  ASSERT_TRUE(qe_DarkCodeForm && qe_DarkCodeForm->Visible);
  ExpectLabels("xchgps", 100, 5);
  ExpectLabels("log011", 100 + 482, 5 + 507);
  // Two different passwords: the refusal note replaces the window, centred on it, and says why.
  for (int i = 0; i < 4; ++i) qe_DarkCodeForm->Editors[static_cast<size_t>(i)]->SetText(i == 1 ? "other1" : "pass11");
  qe_DarkCodeForm->ConfirmClick();
  Ticks(2);
  ASSERT_EQ(qe_DarkCodeForm->ErrorName, "pserr");
  ExpectLabels("pserr", 100 + (591 - 400) / 2, 5 + (588 - 110) / 2);
}

TEST_F(SampleLabelsTest, NewCharacterWindowNamesItsFieldsAndButtons) {
  qe_StageCtrl->Dispatch(1, MarkerReply(kLoginMarkerNewCharacter));
  Ticks(2);
  ASSERT_EQ(qe_StageCtrl->Stage, 2);
  ASSERT_NE(qe_NewRoleForm, nullptr);
  qe_NewRoleForm->MouseDown(0, 125, 121);  // a birthplace: the creation page
  Ticks(2);
  ExpectLabels("frm016", 46, 10);
  ExpectLabels("add021", 46 + 313, 10 + 378);
  ExpectLabels("add022", 46 + 400, 10 + 378);
  ExpectLabels("add023", 46 + 154, 10 + 468);
  ExpectLabels("add024", 46 + 522, 10 + 457);
}

TEST_F(SampleLabelsTest, RealNameFormNamesItsButtons) {
  qe_StageCtrl->Dispatch(1, Bytes({0, 7}));  // the server asks for the real name
  Ticks(2);
  ASSERT_TRUE(qe_MonthCardForm3 && qe_MonthCardForm3->Visible);
  // The form's children sit inside its 8-pixel border.
  ExpectLabels("m9_002", 242 + 8 + 148, 188 + 8 + 186);
  ExpectLabels("m9_001", 242 + 8 + 35, 188 + 8 + 186);
}

TEST_F(SampleLabelsTest, MessageBoxDrawsItsBackgroundAndItsOkButtonsWord) {
  // A message box over the login window (the server's debug message shows the length of its body).
  qe_StageCtrl->Dispatch(255, "abc");
  Ticks(2);
  ASSERT_TRUE(qe_MessageForm && qe_MessageForm->Visible);
  // The box (196 x 144 at (300, 200)) covers the login window's fields with its own picture: its edge and
  // its body differ from the login window's there, and the OK button inside its 8-pixel border says so.
  const plat::Surface& frame = client_.display.LastFrame();
  const uint16_t body = frame.GetPixel(300 + 20, 200 + 60);
  EXPECT_EQ(frame.GetPixel(300 + 180, 200 + 90), body);
  EXPECT_NE(frame.GetPixel(300, 200 + 60), body);  // the box's frame line
  EXPECT_NE(body, frame.GetPixel(300 - 20, 200 + 60));
  ExpectLabels("yes001", 300 + 8 + 64, 200 + 8 + 98);
}

}  // namespace
