// The chat window and its controls on the headless display, against the loopback test server over real
// TCP: rows in their colours, the framed window dragged by its top edge, the name pop-up and its copy
// command, the channel button, and the mail bird asking the server for the mail list.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/system.h"
#include "windows/chat/Vor_NotePop.h"
#include "windows/chat/qe_birdbutton.h"
#include "windows/chat/qe_dlgbutton.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_menu.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kChatBack = 0x2104, kNamePop = 0x4208, kBird = 0x8010;

class E2eChatTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("log010s", e2e::SolidPicture(591, 284, 0x8410));
    menu.Add("map006s", e2e::SolidPicture(800, 600, 0x07E0));
    menu.Add("add015", e2e::SolidPicture(280, 368, kChatBack));
    menu.Add("scr009", e2e::SolidPicture(24, 12, 0xFFFF));
    menu.Add("org009", e2e::SolidPicture(105, 109, kNamePop));
    menu.Add("yu029", e2e::SolidPicture(132 * 13, 158, kBird));
    menu.Add("yu058", e2e::SolidPicture(132, 158, kBird));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  void Inject(plat::InputType type, int x, int y) { Mouse(type, x, y); }
  uint16_t Pixel(int x, int y) const { return FramePixel(x, y); }
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame());
    ASSERT_NE(qe_NoteForm, nullptr);
    ASSERT_NE(qe_ControlForm, nullptr);
  }
};

TEST_F(E2eChatTest, FramedWindowResizesPopsUpCopiesAndTheControlsAnswer) {
  EnterGame();
  Tqe_NoteForm& note = *qe_NoteForm;
  Ticks(5);
  note.ClearChat();  // the server's welcome lines
  // Rows with a sender, added in-process as the chat handler adds them.
  note.AddChatLine("门派: hello", 3, false, 4242);
  note.AddChatLine("系统讯息: notice", 12, false, -1);
  Ticks(2);
  ASSERT_EQ(note.Rows.size(), 2u);
  EXPECT_EQ(Tqe_NoteForm::RowStyle(3).Text, 0x07D2);
  // The mode button frames the window: its background is drawn.
  Click(3, 64 + 8 + 4 + 3);
  ASSERT_TRUE(note.Framed);
  Ticks(2);
  EXPECT_EQ(Pixel(270, 64 + 200), kChatBack);
  // Dragging the top edge to y 100 redraws the window there.
  MoveTo(150, 66);
  Inject(plat::InputType::MouseDown, 150, 66);
  Ticks(2);
  Inject(plat::InputType::MouseMove, 150, 100);
  Ticks(2);
  Inject(plat::InputType::MouseUp, 150, 100);
  Ticks(3);
  EXPECT_EQ(note.Top, 100);
  EXPECT_EQ(note.Height, 342);
  EXPECT_EQ(Pixel(270, 102), kChatBack);
  EXPECT_NE(Pixel(270, 90), kChatBack);
  // A right click on the first row opens the name pop-up; its copy command copies the row's line.
  const int rowY = note.RowTop(0) + 4;
  Click(60, rowY, plat::MouseButton::Right);
  ASSERT_EQ(note.PopSender, 4242);
  ASSERT_TRUE(note.NotePop->Visible);
  const int popLeft = note.NotePop->Left, popTop = note.NotePop->Top;
  EXPECT_EQ(popLeft, 60);
  EXPECT_EQ(Pixel(popLeft + 100, popTop + 3), kNamePop);
  Click(popLeft + 20, popTop + 18 * 5 + 2);
  EXPECT_EQ(plat::GetClipboardText(), "门派: hello");
  // The channel button's caption steps on a click (the panel starts on the whisper channel, 2).
  Tqe_DlgButton& button = *qe_ControlForm->ChannelButton;
  const std::string before = button.Caption;
  Click(182 + 30, 580 + 10);
  EXPECT_NE(button.Caption, before);
  EXPECT_EQ(qe_ControlForm->Channel(), 3);
  // With new mail, the resting bird's click asks the server for the mail list.
  qe_ControlForm->Bird->SetNewMail(true);
  ASSERT_TRUE(RunUntil([&] { return qe_ControlForm->Bird->Frame == 12; }));
  Ticks(2);
  EXPECT_EQ(Pixel(668 + 20, 408 + 20), kBird);
  Click(690, 530);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x38')); }));
}

}  // namespace
