#include "windows/hud/B_SetBackMusic.h"

#include <gtest/gtest.h>

#include "windows/hud/qe_ctrl_dispatch.h"
#include "stage/qe_scene.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"

namespace {

struct MusicWindowTest : ::testing::Test {
  testkit::UiTestEnv env;
  Tqe_SceneCtrl scene;
  Tqe_SceneCtrl* savedScene = qe_SceneCtrl;
  std::vector<std::string> played;
  MusicWindowTest() {
    qe_SceneCtrl = &scene;
    scene.MusicKind = 2;
    CustomMusicChosen = false;
    CustomMusicName.clear();
    TB_SetBackMusicForm::MusicHook = [this](std::string_view t) { played.emplace_back(t); };
  }
  ~MusicWindowTest() override {
    TB_SetBackMusicForm::Close();
    TB_SetBackMusicForm::MusicHook = nullptr;
    CustomMusicChosen = false;
    CustomMusicName.clear();
    qe_SceneCtrl = savedScene;
  }
  TB_SetBackMusicForm& Opened() {
    CommandWorld().Open(TCommandWindow::Music, 0);
    EXPECT_NE(qe_SetBackMusicForm, nullptr);
    return *qe_SetBackMusicForm;
  }
  void ClickLine(int line) {
    auto& w = *qe_SetBackMusicForm;
    w.MouseDown(0, w.Left + 75, w.Top + 80 + 25 * line);
  }
};

TEST_F(MusicWindowTest, PreviewKeepAndCancel) {
  Opened();
  ClickLine(3);
  EXPECT_EQ(played, std::vector<std::string>{"scene2"});
  qe_SetBackMusicForm->MouseDown(0, 0, 0);  // outside every line
  EXPECT_EQ(qe_SetBackMusicForm->Selected, 3);
  qe_SetBackMusicForm->Cancel();
  EXPECT_EQ(played.back(), "SCENE1") << "the scene's music comes back";
  EXPECT_EQ(qe_SetBackMusicForm, nullptr);

  Opened();
  ClickLine(4);
  qe_SetBackMusicForm->Confirm();
  ASSERT_TRUE(qe_OKCancelForm && qe_OKCancelForm->IntHandler);
  qe_OKCancelForm->IntHandler(true, 4);
  EXPECT_TRUE(CustomMusicChosen);
  EXPECT_EQ(CustomMusicName, "fight3");
  EXPECT_EQ(qe_SetBackMusicForm, nullptr);

  Opened();
  ClickLine(0);
  qe_SetBackMusicForm->Cancel();
  EXPECT_EQ(played.back(), "fight3") << "the kept choice comes back";
}

TEST_F(MusicWindowTest, DefaultLineAndRefusedConfirmationForgetTheChoice) {
  CustomMusicChosen = true;
  CustomMusicName = "sea";
  Opened().Confirm();  // nothing selected
  EXPECT_FALSE(CustomMusicChosen);
  EXPECT_EQ(played.back(), "SCENE1");

  CustomMusicChosen = true;
  Opened();
  ClickLine(1);
  qe_SetBackMusicForm->Confirm();
  qe_OKCancelForm->IntHandler(false, 1);
  EXPECT_FALSE(CustomMusicChosen);
  EXPECT_EQ(played.back(), "SCENE1");
  EXPECT_EQ(qe_SetBackMusicForm, nullptr);

  scene.MusicKind = 0;  // no scene music: the current track goes on
  played.clear();
  Opened();
  ClickLine(6);
  qe_SetBackMusicForm->Confirm();
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(qe_SetBackMusicForm, nullptr);
}

}  // namespace
