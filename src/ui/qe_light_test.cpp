#include "ui/qe_light.h"

#include <gtest/gtest.h>

#include "foundation/qe_file.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"

namespace {

class Light : public ::testing::Test {
 protected:
  testkit::UiTestEnv env{false};
};

TEST_F(Light, PushButtonFiresAfterItsPressedFrame) {
  TB_SGameBtn button(nullptr, "b");
  button.SetBounds(10, 10, 20, 20);
  int clicks = 0;
  button.OnClick = [&] { ++clicks; };
  button.MouseDown(12, 12);
  EXPECT_EQ(button.Frame, 1);
  env.Advance(250);
  button.Draw();
  EXPECT_EQ(clicks, 0);
  env.Advance(1);
  button.Draw();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.Frame, 0);
  button.Enabled = 0;
  button.MouseDown(12, 12);
  EXPECT_EQ(button.Pressing, 0);
  // A click button fires at the press with the press position.
  TB_SGameBtn click(nullptr, "c");
  click.Kind = 0;
  std::pair<int, int> at;
  click.OnClickXY = [&](int x, int y) { at = {x, y}; };
  click.MouseDown(3, 4);
  EXPECT_EQ(at, (std::pair<int, int>{3, 4}));
}

TEST_F(Light, HighlightButtonShowsItsRestFrameAwayFromTheMouse) {
  TB_SGameBtn button(nullptr, "b");
  button.Kind = 2;
  button.SetBounds(10, 10, 20, 20);
  qe_MenuHandler->SetMousePos(0, 0);
  button.Update(*qe_MenuHandler);
  EXPECT_EQ(button.Frame, 1);
  qe_MenuHandler->SetMousePos(15, 15);
  button.Update(*qe_MenuHandler);
  EXPECT_EQ(button.Frame, 0);
  EXPECT_EQ(qe_MenuHandler->Hover, &button);
  button.MouseDown(15, 15);
  button.Update(*qe_MenuHandler);
  EXPECT_EQ(button.Frame, 2);
}

TEST_F(Light, ArchiveButtonDrawsItsFrameIntoTheScenePicture) {
  testkit::TempDir dir;
  std::string savedRoot = qe_ShareRoot;
  qe_ShareRoot = dir.Path().string() + "/";
  // A strip of three 2x1 frames: colours 1, 2, 3 (palette index 0 is the key).
  const uint16_t palette[4] = {0, 0x1111, 0x2222, 0x3333};
  const uint8_t indices[6] = {1, 1, 2, 2, 3, 0};
  testkit::MrgBuilder().Add("btn", testkit::Mem8bitEntryBytes(6, 1, palette, indices)).WriteTo(dir.Path() / "g.mrg");
  {
    Tqe_MrgFile archive("g.mrg");
    TB_SGameBtn button(&archive, "btn");
    ASSERT_NE(button.Picture, nullptr);
    button.SetBounds(5, 7, 2, 1);
    ScenePicture().SetSize(800, 600);
    button.Draw();
    EXPECT_EQ(ScenePicture().PixelAt(5, 7), 0x1111);
    button.MouseDown(5, 7);
    button.Draw();
    EXPECT_EQ(ScenePicture().PixelAt(5, 7), 0x2222);
    TB_SGameBtn missing(&archive, "nothing");
    EXPECT_EQ(missing.Picture, nullptr);
    missing.Draw();  // draws nothing
  }
  ScenePicture().FreePixels();
  qe_ShareRoot = savedRoot;
}

TEST_F(Light, MessageBoxWrapsAndCentresItsLines) {
  TB_SGameMsgForm box;
  EXPECT_EQ(box.X, 302);
  EXPECT_EQ(box.Y, 228);
  box.Show(std::string(50, 'a'), 2, 7, nullptr);
  ASSERT_EQ(box.Lines.size(), 3u);
  EXPECT_EQ(box.Lines[0].Text.size(), 19u);
  EXPECT_EQ(box.Lines[2].Text.size(), 12u);
  EXPECT_EQ(box.Lines[0].X, 22);
  EXPECT_EQ(box.Lines[2].X, 50);
  EXPECT_EQ(box.Lines[2].Y, 60);
  EXPECT_EQ(box.YesButton->X, 302 + 74);
  EXPECT_EQ(box.NoButton->Visible, 0);
}

TEST_F(Light, CloseOkAnswersOnlyABoxWithoutButtons) {
  TB_SGameMsgForm box;
  std::vector<int> answers;
  int closes = 0;
  box.OnClose = [&] { ++closes; };
  box.Show("x", 1, 5, [&](bool ok, int32_t v) { answers.push_back(ok ? v : -v); });
  box.CloseOk();
  EXPECT_TRUE(answers.empty());
  box.Show("x", 0, 5, [&](bool ok, int32_t v) { answers.push_back(ok ? v : -v); });
  box.Pending = 1;
  box.CloseOk();
  box.CloseOk();
  EXPECT_EQ(answers, (std::vector<int>{5, 5}));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(box.Pending, 0);
  // The no button answers no after its pressed frame.
  box.Show("x", 1, 9, [&](bool ok, int32_t v) { answers.push_back(ok ? v : -v); });
  box.NoButton->MouseDown(0, 0);
  env.Advance(251);
  box.Update(*qe_MenuHandler);
  EXPECT_EQ(answers.back(), -9);
  EXPECT_EQ(box.Shown, 0);
}

TEST_F(Light, LabelBlinksAndDrawsIntoTheScenePicture) {
  ScenePicture().SetSize(800, 600);
  TB_SGameLabel label;
  label.Text = "go";
  label.SetBounds(10, 10, 100, 20);
  label.SetBlinking(true);
  label.Draw();
  EXPECT_EQ(ScenePicture().PixelAt(12, 15), 0xFFFF);
  env.Advance(501);
  ScenePicture().SetSize(800, 600);
  label.Draw();
  EXPECT_EQ(label.Lit, 0);
  EXPECT_EQ(ScenePicture().PixelAt(12, 15), 0);
  env.Advance(501);
  label.Draw();
  EXPECT_EQ(label.Lit, 1);
  ScenePicture().FreePixels();
}

TEST_F(Light, TimerRunsDownAndStartsOverWhenItRunsOut) {
  TB_Timer timer;
  timer.SetTime(0, 0, 30, 0);
  timer.Tag = 4;
  std::vector<int> expired;
  timer.OnExpire = [&](int32_t tag) { expired.push_back(tag); };
  timer.SetRunning(true);
  env.Advance(1005);
  timer.Tick();
  EXPECT_EQ(timer.Seconds, 29);
  EXPECT_EQ(timer.Hundredths, 0);  // the milliseconds below a hundredth are dropped
  env.Advance(31000);
  timer.Tick();
  EXPECT_EQ(expired, (std::vector<int>{4}));
  EXPECT_EQ(timer.Seconds, 30);
  timer.SetRemaining(360000 + 6000 * 2 + 345);
  EXPECT_EQ(timer.Hours, 1);
  EXPECT_EQ(timer.Minutes, 2);
  EXPECT_EQ(timer.Seconds, 3);
  EXPECT_EQ(timer.Hundredths, 45);
  EXPECT_EQ(MakeQuad(1, 2, 3, 4).c, 3);
}

}  // namespace
