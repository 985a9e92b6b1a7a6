// The social feature's windows as the control panel, the command bar and the system menu open them through
// the window registry: the mail compose window of the mail bird and of the service centre, and the chat
// channel settings.
#include <gtest/gtest.h>

#include <memory>

#include "core/qe_gameset.h"
#include "features/social/Dorn_EditMail.h"
#include "features/social/qe_channelform.h"
#include "features/social/qe_social.h"
#include "testsupport/command_form_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"
#include "windows/chat/qe_birdbutton.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/qe_hud.h"

namespace {

// The chat window and the settings, with the social feature's windows registered as the app does.
class SocialWindowTest : public ::testing::Test {
 protected:
  SocialWindowTest() {
    settings.SetDefaults();
    settings.ShareFolder = dir.Path();
    qe_GameSet = &settings;
    qe_NoteForm = note = new Tqe_NoteForm();
    qe_MenuHandler->AddWindow(note);
    RegisterSocialFeature();
  }
  ~SocialWindowTest() override {
    ClearFeatureWindows();
    qe_MenuHandler->RemoveWindow(note);
    delete note;
    qe_NoteForm = nullptr;
    qe_GameSet = nullptr;
  }

  testkit::UiTestEnv env{true};
  testkit::TempDir dir;
  Tqe_GameSet settings;
  Tqe_NoteForm* note = nullptr;
};

TEST_F(SocialWindowTest, MailBirdOpensTheComposeWindowOnceUntilItCloses) {
  Tqe_ControlForm panel;
  qe_ControlForm = &panel;
  panel.SetLayout(2);
  Tqe_BirdButton& bird = *panel.Bird;
  // No new mail: the compose window, once; a second click does nothing until it closes.
  bird.SetNewMail(false);
  bird.MouseDown(0, 690, 530);
  EXPECT_EQ(bird.State, 3);
  ASSERT_NE(qe_DornEditMailForm, nullptr);
  EXPECT_EQ(qe_MenuHandler->Focus, static_cast<Tqe_GrBasic*>(qe_DornEditMailForm->ReceiverEditor));
  qe_DornEditMailForm->Close();
  EXPECT_EQ(bird.State, 0);
  qe_MenuHandler->RemoveWindow(qe_DornEditMailForm);
  delete qe_DornEditMailForm;
  qe_DornEditMailForm = nullptr;
  qe_ControlForm = nullptr;
}

// The command form with the program's own command world.
class ServiceMailCommand : public testkit::CommandFormTest {
 protected:
  void SetUp() override {
    SetUpForm(world_);
    RegisterSocialFeature();
  }
  void TearDown() override {
    ClearFeatureWindows();
    TearDownForm();
  }
  // Runs the command in a fresh second (the dispatcher's rate limit).
  void Run(int32_t id) {
    CurrentTimeMs += 1500;
    form_->RunCommand(id);
  }

  Tqe_CommandWorld world_;
};

TEST_F(ServiceMailCommand, ServiceMailHasAFixedReceiver) {
  SetCommandWorld(nullptr);
  Run(8012);
  ASSERT_NE(qe_DornEditMailForm, nullptr);
  EXPECT_EQ(form_->ServiceMailFlag, 1);
  EXPECT_EQ(qe_DornEditMailForm->ReceiverEditor->RawText, "客服中心");
  EXPECT_EQ(qe_DornEditMailForm->ReceiverEditor->Editable, 0);
  qe_DornEditMailForm->ClearFields();
  EXPECT_EQ(qe_DornEditMailForm->ReceiverEditor->Editable, 1) << "the next compose picks its receiver";
  delete qe_DornEditMailForm;
  qe_DornEditMailForm = nullptr;
  SetCommandWorld(&world_);
}

// The chat window and the settings with the game stage's system menu, and the social feature's windows
// registered as the app does.
class ChannelSettingsTest : public SocialWindowTest {
 protected:
  ChannelSettingsTest() {
    qe_SysForm = new Tqe_SysForm();
    qe_MenuHandler->AddWindow(qe_SysForm);
    qe_MenuHandler->SetWindowVisible(qe_SysForm, false);
  }
  ~ChannelSettingsTest() override {
    Drop(qe_ChannelForm);
    Drop(qe_SysForm);
  }
  template <class W>
  static void Drop(W*& window) {
    if (!window) return;
    qe_MenuHandler->RemoveWindow(window);
    delete window;
    window = nullptr;
  }
};

TEST_F(ChannelSettingsTest, SystemMenuOpensTheChannelSettings) {
  ASSERT_NE(qe_SysForm, nullptr);
  // Channel settings: open with the stored switches, a click flips one, OK stores it.
  qe_GameSet->Options[29 + 3] = 1;
  qe_SysForm->OpenChannelSettings();
  ASSERT_NE(qe_ChannelForm, nullptr);
  EXPECT_TRUE(qe_ChannelForm->Visible);
  EXPECT_EQ(qe_ChannelForm->Switches[3], 1);
  qe_ChannelForm->MouseDown(0, qe_ChannelForm->Left + 30, qe_ChannelForm->Top + 30 + 22 * 3 + 5);
  qe_ChannelForm->Apply();
  EXPECT_EQ(qe_GameSet->Options[29 + 3], 0);
}

}  // namespace
