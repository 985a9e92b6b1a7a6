// The client's login road against the loopback test server over real TCP, driven by input events given to
// the headless display: the opening picture, the login window, a refused and an accepted login, the
// password set-up, the new character and the entry into the game stage.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "foundation/qe_file.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/system.h"
#include "app/qe_darkcode.h"
#include "windows/charwin/qe_itemform.h"
#include "features/reward/ZQW_BackHandle.h"
#include "windows/charwin/qe_wugonform.h"
#include "windows/hud/Mef_ImportantMes.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "app/qe_game.h"
#include "core/qe_gameset.h"
#include "app/qe_loginform.h"
#include "windows/chat/qe_channelpop.h"
#include "app/qe_newrole.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_realname.h"
#include "app/qe_stage.h"
#include "ui/SOV_Menu.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_widgethooks.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "text/qe_chinesetype.h"
#include "world/qe_world.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"

namespace fs = std::filesystem;

namespace {

// Plain colours of the window pictures, so that a frame shows which window is drawn where.
constexpr uint16_t kLoginColour = 0x8410, kSetupColour = 0x4208, kMapColour = 0x07E0, kCreationColour = 0x001F;

class E2eLoginTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    testkit::MrgBuilder menu;
    // The simplified edition's names (the fixture chooses simplified characters).
    menu.Add("log010s", e2e::SolidPicture(591, 284, kLoginColour));
    menu.Add("xchgpss", e2e::SolidPicture(591, 588, kSetupColour));
    menu.Add("map006s", e2e::SolidPicture(800, 600, kMapColour));
    menu.Add("frm016s", e2e::SolidPicture(707, 579, kCreationColour));
    menu.Add("yes001", e2e::SolidPicture(48 * 3, 20, 0x4208));  // the message box's OK (hit on its pixels)
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  bool ServerSaw(uint8_t kind) const { return ServerSawKind(kind); }
  std::string LastSeen(uint8_t kind) const {
    const auto seen = Seen(kind);
    return seen.empty() ? std::string() : seen.back();
  }
  // Leaves the opening picture with a key press and logs in with what is typed.
  void OpenLoginWindow() {
    Ticks(3);
    ASSERT_EQ(qe_StageCtrl->Stage, 0);
    Key(plat::Key::Space);
    ASSERT_EQ(qe_StageCtrl->Stage, 1);
    ASSERT_NE(qe_LoginForm, nullptr);
    ASSERT_TRUE(qe_LoginForm->Visible);
  }
  void TypeLogin(const std::string& account, const std::string& password) {
    Type(account);
    Key(plat::Key::Return);  // to the password editor
    Type(password);
    Key(plat::Key::Return);  // presses log in
  }
  std::string MessageShown() const { return qe_MessageForm && qe_MessageForm->Visible ? qe_MessageForm->Caption : ""; }

  plat::FakeClock& clock_ = client_.clock;
  plat::HeadlessDisplay& display_ = client_.display;
  std::unique_ptr<TForm1>& form_ = client_.form;
};

TEST_F(E2eLoginTest, WrongPasswordReturnsToInputThenTheLoginEntersTheGame) {
  OpenLoginWindow();
  EXPECT_EQ(FramePixel(105 + 3, 170 + 3), kLoginColour);
  EXPECT_EQ(FramePixel(105 + 590, 170 + 283), kLoginColour);
  EXPECT_NE(FramePixel(105 + 592, 170 + 3), kLoginColour);
  TypeLogin("player1", "wrongpw");
  ASSERT_TRUE(RunUntil([&] { return MessageShown() == "密码错误"; }));
  EXPECT_TRUE(ServerSaw(1));
  EXPECT_EQ(qe_LoginForm->LastRefusal, 8);
  // The message box's OK: back to input with the password emptied.
  Click(300 + 64 + 24, 200 + 98 + 10);  // the message box's OK
  ASSERT_TRUE(RunUntil([&] { return qe_LoginForm->Busy == 0; }));
  EXPECT_EQ(qe_MenuHandler->Focus, qe_LoginForm->AccountEditor);
  Key(plat::Key::Tab);
  Type("goodpw1");
  Key(plat::Key::Return);
  // The refused password was emptied: the second login carries only what was typed after it.
  ASSERT_TRUE(RunUntil([&] { return Seen(1).size() == 2; }));
  const auto logins = Seen(1);
  const auto password = [](const std::string& m) {  // kind, 0, the account's length and text, the password's
    const auto u16 = [&](size_t at) { return static_cast<size_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8); };
    if (m.size() < 4) return std::string();
    const size_t at = 4 + u16(2);
    return at + 2 <= m.size() ? m.substr(at + 2, u16(at)) : std::string();
  };
  EXPECT_EQ(password(logins[0]), "wrongpw");
  EXPECT_EQ(password(logins[1]), "goodpw1");
  ASSERT_TRUE(RunUntil([&] { return qe_StageCtrl->Stage == 3; }));
  EXPECT_TRUE(qe_StageCtrl->LoggedIn);
  EXPECT_EQ(qe_StageCtrl->RoleId, 10001);
  EXPECT_TRUE(qe_StageCtrl->PasswordText.empty());
  EXPECT_EQ(LastSeen(0x74).size(), 2u + 68u);
  EXPECT_EQ(LastSeen(25), std::string("\x19\x01", 2));
  EXPECT_EQ(qe_LoginForm, nullptr);
  // The game stage: the scene controller with its world, the own man and character, the settings of the
  // character; it draws and ticks.
  ASSERT_NE(qe_SceneCtrl, nullptr);
  EXPECT_TRUE(qe_SceneCtrl->WorldReady());
  ASSERT_NE(qe_ManManager, nullptr);
  EXPECT_EQ(qe_ManManager->OwnId(), 10001);
  EXPECT_EQ(qe_ManManager->OwnMan().Id, 10001);
  EXPECT_NE(qe_NPCManager, nullptr);
  EXPECT_NE(qe_GdItemManager, nullptr);
  EXPECT_NE(qe_MapCtrl, nullptr);
  ASSERT_NE(qe_Role, nullptr);
  EXPECT_EQ(qe_Role->CharacterId, 10001);
  ASSERT_NE(qe_GameSet, nullptr);
  EXPECT_EQ(qe_GameSet->CharacterId, 10001);
  EXPECT_TRUE(qe_GameSet->CharacterLoaded);
  // The main-screen windows: the control panel and the system and money buttons shown, the rest hidden.
  ASSERT_NE(qe_ControlForm, nullptr);
  EXPECT_TRUE(qe_ControlForm->Visible);
  EXPECT_EQ(qe_ControlForm->Layout, 2);
  for (auto* b : qe_SysButtons) ASSERT_NE(b, nullptr);
  EXPECT_EQ(qe_SysButtons[4]->Width, 44);  // 44 wide, the menu button 65 high
  EXPECT_EQ(qe_SysButtons[4]->Height, 65);
  EXPECT_EQ(qe_SysButtons[5]->Left, 767);
  EXPECT_EQ(qe_MoneyButtons[1]->Left, 710);
  ASSERT_NE(qe_CommandForm, nullptr);
  EXPECT_FALSE(qe_CommandForm->Visible);
  EXPECT_NE(qe_SysForm, nullptr);
  EXPECT_NE(qe_TalkerPop, nullptr);
  EXPECT_NE(qe_DornMapForm, nullptr);
  EXPECT_NE(qe_BackHandle, nullptr);
  // The chat window and the second message pane are shown; notices and system chat lines reach them.
  ASSERT_NE(qe_NoteForm, nullptr);
  ASSERT_NE(qe_NoteForm2, nullptr);
  EXPECT_TRUE(qe_NoteForm->Visible);
  EXPECT_TRUE(qe_NoteForm2->Visible);
  // The server's numbered notice (kind 93, sub-code 5, notice 10) and its system announcement (kind 20, type 3).
  server_->Push(93, std::string("\x05\x0A\x00\x00", 4));
  ASSERT_TRUE(RunUntil([&] { return !qe_NoteForm->Notices.empty() && qe_NoteForm->Notices.back().Text == "自修中，学点不足"; }));
  EXPECT_EQ(qe_NoteForm->Notices.back().Text, "自修中，学点不足");
  server_->Push(20, std::string("\x03") + "test");
  ASSERT_TRUE(RunUntil([&] { return !qe_NoteForm->Rows.empty() && qe_NoteForm->Rows.back() == "系统讯息: test"; }));
  EXPECT_EQ(qe_NoteForm->Rows.back(), "系统讯息: test");
  EXPECT_EQ(qe_NoteForm->ChatRowAttributes.back().Channel, 12);
  // The window manager's keys reach the chat window: a click on the ground takes the focus off the chat line,
  // and Delete clears the chat window's lines.
  Click(400, 300);
  Key(plat::Key::Delete);
  EXPECT_TRUE(qe_NoteForm->Rows.empty());
  // The bag window and the item tooltip exist hidden; the lists' tooltip reaches the tooltip window.
  ASSERT_NE(qe_ItemForm, nullptr);
  ASSERT_NE(qe_ItemInfoForm, nullptr);
  EXPECT_FALSE(qe_ItemForm->Visible);
  EXPECT_FALSE(qe_ItemInfoForm->Visible);
  ShowItemTooltip(500, 1, 0, 30, 40, -1);
  EXPECT_TRUE(qe_ItemInfoForm->Visible);
  EXPECT_EQ(qe_ItemInfoForm->Left, 20);  // centred on the point, kept 20 pixels inside the screen
  HideItemTooltip();
  EXPECT_FALSE(qe_ItemInfoForm->Visible);
  // The vehicle buttons are registered hidden; the maze map exists off the alternate server.
  ASSERT_NE(qe_CartButtons[0], nullptr);
  ASSERT_NE(qe_CartButtons[1], nullptr);
  EXPECT_EQ(qe_CartButtons[1]->Left, 390);
  EXPECT_EQ(qe_CartButtons[0]->Caption, "切换内外");
  EXPECT_FALSE(qe_CartButtons[0]->Visible);
  EXPECT_NE(qe_SovShowMap, nullptr);
  EXPECT_EQ(InputHooks().MazeMapWindow(), qe_SovShowMap);
  ASSERT_NE(qe_ImportantMes, nullptr);
  EXPECT_TRUE(qe_ImportantMes->Visible);
  ASSERT_NE(qe_WugonForm, nullptr);
  EXPECT_FALSE(qe_WugonForm->Visible);
  ASSERT_NE(qe_ChannelPop, nullptr);
  EXPECT_FALSE(qe_ChannelPop->Visible);
  EXPECT_EQ(qe_ChannelPop->EntryCount(), 8);
  // The request builder walks from the own man's place.
  qe_ManManager->OwnMan().PlaceAt(120, 340, 4);
  EXPECT_EQ(SendHooks().OwnManX(), 120);
  EXPECT_EQ(SendHooks().OwnManY(), 340);
  EXPECT_EQ(SendHooks().OwnManId(), 10001);
  const uint32_t frames = qe_SceneCtrl->FrameCount;
  Ticks(3);
  EXPECT_GE(qe_SceneCtrl->FrameCount, frames + 3);
  // The system menu's quit: the leave-game request reaches the server and the main window closes.
  EXPECT_FALSE(ServerSaw(5));
  qe_SysForm->QuitConfirmed();
  EXPECT_TRUE(qe_StageCtrl->Leaving);
  EXPECT_TRUE(form_->Closed);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(5); }));
  // Leaving the game frees all of it (and the request builder); the quit stage closes the program.
  qe_StageCtrl->LeaveStage();
  EXPECT_EQ(qe_StageCtrl->Stage, 4);
  EXPECT_EQ(qe_SceneCtrl, nullptr);
  EXPECT_EQ(qe_ManManager, nullptr);
  EXPECT_EQ(qe_NPCManager, nullptr);
  EXPECT_EQ(qe_GdItemManager, nullptr);
  EXPECT_EQ(qe_MapCtrl, nullptr);
  EXPECT_EQ(qe_Role, nullptr);
  EXPECT_EQ(qe_MsgSender, nullptr);
  EXPECT_EQ(qe_ControlForm, nullptr);
  EXPECT_EQ(qe_CommandForm, nullptr);
  EXPECT_EQ(qe_SysButtons[0], nullptr);
  EXPECT_EQ(qe_MoneyButtons[0], nullptr);
  EXPECT_EQ(qe_DornGroupPicForm, nullptr);
  EXPECT_EQ(qe_NoteForm, nullptr);
  EXPECT_EQ(qe_NoteForm2, nullptr);
  EXPECT_EQ(qe_ItemForm, nullptr);
  EXPECT_EQ(qe_ItemInfoForm, nullptr);
  EXPECT_EQ(qe_CartButtons[0], nullptr);
  EXPECT_EQ(qe_SovShowMap, nullptr);
  EXPECT_EQ(qe_BackHandle, nullptr);
  EXPECT_EQ(qe_ChannelPop, nullptr);
  EXPECT_EQ(qe_ImportantMes, nullptr);
  EXPECT_EQ(qe_WugonForm, nullptr);
  EXPECT_EQ(SendHooks().OwnManId(), 0);
}

// A click that comes in the same instant as the pointer's move acts where it was made: the press on the
// password editor gives it the focus, and the typed password and Return log in.
TEST_F(E2eLoginTest, AClickWithItsMoveInOneInstantActsWhereItWasMade) {
  OpenLoginWindow();
  Type("player1");
  const plat::Rect r = qe_LoginForm->PasswordEditor->ScreenRect();
  const int x = r.left + 5, y = r.top + 5;
  Mouse(plat::InputType::MouseMove, x, y);
  Mouse(plat::InputType::MouseDown, x, y);
  Mouse(plat::InputType::MouseUp, x, y);
  Ticks(2);
  Type("goodpw1");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return qe_StageCtrl->Stage == 3; }));
}

// Alt+F4 closes the window.
TEST_F(E2eLoginTest, AltF4ClosesTheWindow) {
  OpenLoginWindow();
  KeyEvent(plat::InputType::KeyDown, plat::Key::F4, plat::kAlt);
  KeyEvent(plat::InputType::KeyUp, plat::Key::F4, plat::kAlt);
  Ticks(2);
  EXPECT_TRUE(form_->Closed);
}

TEST_F(E2eLoginTest, PasswordSetUpThenNewCharacterThenTheGame) {
  OpenLoginWindow();
  TypeLogin("setpwd01", "abcde1");
  ASSERT_TRUE(RunUntil([&] { return qe_DarkCodeForm && qe_DarkCodeForm->Visible; }));
  EXPECT_FALSE(qe_LoginForm->Visible);
  Ticks(2);
  EXPECT_EQ(FramePixel(100 + 3, 5 + 3), kSetupColour);
  EXPECT_EQ(FramePixel(100 + 3, 5 + 587), kSetupColour);
  for (const char* t : {"newpw12", "newpw12", "code345", "code345"}) {
    Type(t);
    Key(plat::Key::Return);
  }
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(0x58); }));
  const std::string setup = LastSeen(0x58);
  EXPECT_NE(setup.find("newpw12"), std::string::npos);
  EXPECT_NE(setup.find("code345"), std::string::npos);
  // The server's success leads to the new character.
  ASSERT_TRUE(RunUntil([&] { return qe_StageCtrl->Stage == 2 && qe_NewRoleForm; }));
  Ticks(2);
  EXPECT_EQ(FramePixel(400, 300), kMapColour);
  EXPECT_EQ(FramePixel(2, 597), kMapColour);
  Click(400, 300);  // the birthplace map: beside every spot
  EXPECT_EQ(FramePixel(46 + 3, 10 + 3), kCreationColour);
  EXPECT_NE(FramePixel(2, 597), kMapColour);
  EXPECT_EQ(qe_NewRoleForm->MapPage, 0);
  EXPECT_EQ(qe_NewRoleForm->Birthplace, 1305);
  Click(46 + 177 + 10, 10 + 85 + 8);  // into the name editor
  Type("Hero2");
  Key(plat::Key::Tab);  // to the nickname
  Type("Nick");
  for (int i = 0; i < 5; ++i) qe_NewRoleForm->PlusClick(i % 7);
  qe_NewRoleForm->CreateClick();
  EXPECT_EQ(qe_NewRoleForm->Creating, 1) << qe_MessageForm->Caption;
  ASSERT_TRUE(RunUntil([&] { return qe_StageCtrl->Stage == 3; }));
  EXPECT_EQ(LastSeen(32), std::string("\x20\x01", 2) + "Hero2");
  const std::string record = LastSeen(25);
  ASSERT_GE(record.size(), 5u);
  EXPECT_EQ(record.substr(0, 5), std::string("\x19\x01\x19\x05\x05", 5));  // slot 1, map 1305, name length 5
  EXPECT_NE(record.find("Hero2"), std::string::npos);
}

TEST_F(E2eLoginTest, ScriptedFailureThatEndsTheGame) {
  OpenLoginWindow();
  TypeLogin("fail20", "abcde1");
  ASSERT_TRUE(RunUntil([&] { return MessageShown() == "客户端版本与服务器版本不匹配！"; }));
  Click(300 + 64 + 24, 200 + 98 + 10);  // the message box's OK
  ASSERT_TRUE(RunUntil([&] { return form_->Closed; }));
  EXPECT_EQ(qe_StageCtrl->AccountName.find("FAIL20"), std::string::npos);  // wiped
}

TEST_F(E2eLoginTest, NewCharacterMarkerAndATakenName) {
  OpenLoginWindow();
  TypeLogin("newrole1", "abcde1");
  ASSERT_TRUE(RunUntil([&] { return qe_StageCtrl->Stage == 2 && qe_NewRoleForm; }));
  Click(742, 87);  // the third birthplace spot
  EXPECT_EQ(qe_NewRoleForm->Birthplace, 2802);
  EXPECT_EQ(qe_NewRoleForm->MapPage, 0);
  Click(46 + 177 + 10, 10 + 85 + 8);
  Type("Taken");
  Key(plat::Key::Tab);
  Type("Nick");
  for (int i = 0; i < 5; ++i) qe_NewRoleForm->PlusClick(0);
  qe_NewRoleForm->CreateClick();
  ASSERT_TRUE(RunUntil([&] { return MessageShown() == "此名字已有人使用"; }));
  EXPECT_EQ(qe_NewRoleForm->Creating, 0);
  EXPECT_EQ(qe_StageCtrl->Stage, 2);
}

TEST_F(E2eLoginTest, ServerThatNeverAnswersMeetsTheTimeOut) {
  OpenLoginWindow();
  TypeLogin("silent01", "abcde1");
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(1); }));
  Ticks(5);
  EXPECT_EQ(MessageShown(), "");
  clock_.Advance(50000);
  Ticks(2);
  EXPECT_EQ(MessageShown(), "connecting fail");
}

TEST_F(E2eLoginTest, RealNameRegistrationThenTheGame) {
  OpenLoginWindow();
  TypeLogin("realname1", "abcde1");
  ASSERT_TRUE(RunUntil([&] { return qe_MonthCardForm3 && qe_MonthCardForm3->Visible; }));
  EXPECT_EQ(qe_MenuHandler->Focus, qe_MonthCardForm3->NameEditor);
  Type("Zhang");
  Key(plat::Key::Return);  // to the ID editor
  const std::string id = "11010519491231002X";
  Type(id);
  qe_MonthCardForm3->OkClick();
  ASSERT_TRUE(RunUntil([&] { return qe_StageCtrl->Stage == 3; }));
  std::string registration;
  for (const auto& m : server_->Seen())
    if (m.size() > 2 && m[0] == 1 && m[1] == 1) registration = m;
  EXPECT_EQ(registration, std::string("\x01\x01\x05\x00zhang\x12\x00", 11) + "11010519491231002x");
  EXPECT_EQ(qe_MonthCardForm3, nullptr);
}

}  // namespace
