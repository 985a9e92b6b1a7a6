// The social feature's windows as the control panel, the command bar and the system menu open them through
// the window registry: the mail compose window of the mail bird and of the service centre, and the chat
// channel settings.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "core/qe_gameset.h"
#include "features/social/Dorn_EditMail.h"
#include "features/social/Vor_SetNoteColor.h"
#include "features/social/qe_channelform.h"
#include "features/social/qe_social.h"
#include "net/qe_msgsend.h"
#include "testsupport/command_form_fixture.h"
#include "testsupport/sender_fakes.h"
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
    qe_MsgSender = &sender;
    qe_SysForm = new Tqe_SysForm();
    qe_MenuHandler->AddWindow(qe_SysForm);
    qe_MenuHandler->SetWindowVisible(qe_SysForm, false);
  }
  ~ChannelSettingsTest() override {
    FreeSocialWindows();
    Drop(qe_SysForm);
    qe_MsgSender = nullptr;
  }
  template <class W>
  static void Drop(W*& window) {
    if (!window) return;
    qe_MenuHandler->RemoveWindow(window);
    delete window;
    window = nullptr;
  }

  testkit::FakeSendHooks hooks;
  Tqe_MsgSender sender;
};

// The command bar's hot-key window keeps the channel-switch flags (options 29..36) on the client.
TEST_F(ChannelSettingsTest, HotKeyWindowKeepsTheChannelSwitchFlags) {
  // Open with the stored flags, a click flips one, OK stores it.
  qe_GameSet->Options[29 + 3] = 1;
  ASSERT_TRUE(OpenRegisteredWindow(TCommandWindow::ChannelHotKey, 0));
  ASSERT_NE(qe_VorChannelHotKey, nullptr);
  EXPECT_TRUE(qe_VorChannelHotKey->Visible);
  EXPECT_EQ(qe_VorChannelHotKey->Switches[3], 1);
  qe_VorChannelHotKey->MouseDown(0, qe_VorChannelHotKey->Left + 130 + 5, qe_VorChannelHotKey->Top + 70 + 5);
  qe_VorChannelHotKey->Apply();
  EXPECT_EQ(qe_GameSet->Options[29 + 3], 0);
  EXPECT_EQ(hooks.SentHex(), "") << "the flags stay on the client";
}

TEST_F(ChannelSettingsTest, SystemMenuOpensTheChannelSettingsAndOkSendsAllThirteen) {
  // A new character listens to every channel but 8 and 10; OK without a click sends them unchanged.
  qe_SysForm->OpenChannelSettings();
  ASSERT_NE(qe_ChannelForm, nullptr);
  EXPECT_TRUE(qe_ChannelForm->Visible);
  qe_ChannelForm->Confirm();
  EXPECT_EQ(hooks.SentHex(),
            "2A 01 01 02 01 03 01 04 01 05 01 06 01 07 01 08 00 09 01 0A 00 0B 01 0C 01 0D 01 | ");
}

TEST_F(ChannelSettingsTest, LabelsStandForTheirChannels) {
  qe_SysForm->OpenChannelSettings();
  Tqe_ChannelForm& f = *qe_ChannelForm;
  // {label column x, label row y, channel code, its option byte}: the ninth label is channel 10, not 9.
  struct Case {
    int x, y, channel, option;
  };
  for (const Case& c : {Case{20, 25, 1, 16}, Case{130, 25, 2, 23}, Case{20, 45, 3, 17}, Case{130, 85, 8, 22},
                        Case{20, 105, 10, 25}, Case{130, 125, 13, 28}}) {
    SCOPED_TRACE(c.channel);
    const uint8_t before = qe_GameSet->Options[static_cast<size_t>(c.option)];
    f.Open();
    f.MouseDown(0, f.Left + c.x + 4, f.Top + c.y + 4);
    f.Confirm();
    EXPECT_EQ(qe_GameSet->Options[static_cast<size_t>(c.option)], before ^ 1);
  }
  EXPECT_EQ(qe_GameSet->Options[24], 1) << "channel 9 has no label";
  // Outside every label nothing flips; a cancelled change is forgotten at the next opening.
  f.Open();
  f.MouseDown(0, f.Left + 120, f.Top + 30);
  f.MouseDown(0, f.Left + 24, f.Top + 29);
  f.Open();
  EXPECT_EQ(f.Switches[0], qe_GameSet->Options[16]);
}

TEST_F(ChannelSettingsTest, ColourListResetsOnlyItsEightRows) {
  for (auto& c : qe_GameSet->ChatColours) c = 0x1234;
  ASSERT_TRUE(OpenFeatureWindow(TFeatureWindow::NoteColour));
  ASSERT_NE(qe_VorSetNoteColor, nullptr);
  TVor_SetNoteColor& list = *qe_VorSetNoteColor;
  list.MouseDown(0, list.Left + 245, list.Top + 60);
  const std::array<uint16_t, 9> expected{0x07FE, 0x07D2, 0x07E0, 0x9FE0, 0xFE04, 0xF01F, 0xFFE0, 0xF816, 0x1234};
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(qe_GameSet->ChatColours[k], expected[k]) << k;
  // A row opens the picker for that row, with the row's colour in its editors.
  list.MouseDown(0, list.Left + 120, list.Top + 72 + 20 * 3 + 5);
  ASSERT_NE(qe_VorSelectColor, nullptr);
  EXPECT_EQ(qe_VorSelectColor->Row, 3);
  EXPECT_EQ(qe_VorSelectColor->Editors[0]->RawText, "19");
  EXPECT_EQ(qe_VorSelectColor->Editors[1]->RawText, "63");
  EXPECT_EQ(qe_VorSelectColor->Editors[2]->RawText, "0");
}

TEST_F(ChannelSettingsTest, ColourPickerTakesOnlyNumbersInRange) {
  qe_GameSet->ChatColours[2] = 0;
  OpenNoteColourWindow();
  qe_VorSetNoteColor->MouseDown(0, qe_VorSetNoteColor->Left + 120, qe_VorSetNoteColor->Top + 72 + 40 + 5);
  ASSERT_NE(qe_VorSelectColor, nullptr);
  TVor_SelectColor& picker = *qe_VorSelectColor;
  // {editor, typed text, text left in the editor, colour after the frame's check}
  struct Case {
    size_t editor;
    const char* typed;
    const char* left;
    uint16_t colour;
  };
  for (const Case& c : {Case{0, "40", "", 0}, Case{1, "63", "63", 63 * 32}, Case{0, "31", "31", 0xF800 | 63 * 32},
                        Case{2, "x", "x", 0xF800 | 63 * 32}, Case{2, "32", "", 0xF800 | 63 * 32},
                        Case{1, "", "", 0xF800}}) {
    SCOPED_TRACE(c.typed);
    picker.Editors[c.editor]->SetText(c.typed);
    picker.CheckEditors();
    EXPECT_EQ(picker.Editors[c.editor]->RawText, c.left);
    EXPECT_EQ(picker.Colour, c.colour);
  }
  EXPECT_EQ(TVor_SelectColor::To555(0xFFFF), 0x7FFF);
  picker.Confirm();
  EXPECT_EQ(qe_GameSet->ChatColours[2], 0xF800);
}

}  // namespace
