// The client ended from outside (SIGTERM from a desktop's log-out, `kill` or a service manager; SIGINT from
// Ctrl+C), in-process on the sample data: no question, the leave message goes out as after the question's yes,
// the connection closes and the character's settings are saved; the window's close box still asks first.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"

namespace {

using e2e::PictureCaption;
using e2e::ScreenText;

class E2eEndSignalTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&ScreenText::Font()); }

  void EnterTown(const std::string& account) {
    LogIn(account);
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::Find(Frame(), "系统", box); }, 5000)) << "the town's HUD";
  }
  bool LeaveQuestionShown() const {
    int x = 0, y = 0;
    return ScreenText::FindAnyColour(Frame(), "确定要离开游戏", x, y);
  }
  // The character settings files (share/prlfile/*.prl) written since `since`.
  int SettingsWrittenSince(std::filesystem::file_time_type since) const {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path() / "share" / "prlfile", ec))
      if (e.path().extension() == ".prl" && e.last_write_time(ec) >= since) ++n;
    return n;
  }
  // The connection's close as the server sees it: no client connected.
  bool ServerSawClose() {
    server_->Step();
    return server_->Game() == nullptr;
  }
};

TEST_F(E2eEndSignalTest, SigtermInTheGameEndsWithoutAskingEvenWhileTheCloseBoxAsks) {
  ASSERT_NO_FATAL_FAILURE(EnterTown("tour1"));
  // The window's close box asks.
  plat::InputEvent close;
  close.type = plat::InputType::Quit;
  client_.display.InjectEvent(close);
  ASSERT_TRUE(RunUntil([&] { return LeaveQuestionShown(); }, 50)) << "the close box's question";
  EXPECT_FALSE(client_.form->Closed);
  EXPECT_FALSE(ServerSaw(std::string(1, '\x05')));
  // The system ends the program meanwhile: no answer is waited for.
  const auto before = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_TRUE(RunUntil([&] { return client_.form->Closed; }, 5)) << "the program ends";
  EXPECT_TRUE(ServerSawClose()) << "the connection closed";
  EXPECT_TRUE(ServerSaw(std::string(1, '\x05'))) << "the leave message before it";
  client_.Stop();  // the program's shutdown after its loop
  EXPECT_EQ(SettingsWrittenSince(before), 1) << "the character's settings saved";
}

// With the assist panel open (F12) the window's close box asks over the panel: the question's words and both its
// buttons read whole, and its buttons take the clicks there. 取消 keeps the game (the panel still open, no leave
// sent); asked again, its OK ends the program with the leave message.
TEST_F(E2eEndSignalTest, TheCloseBoxAsksOverTheAssistPanel) {
  ASSERT_TRUE(EnterGame("assist1"));
  Wait(10);
  Key(plat::Key::F12);
  MoveTo(10, 590);  // the pointer off the panel's texts
  const auto panelShown = [&] {
    int x = 0, y = 0;
    return ScreenText::Find(Frame(), "设定侦测速度", 0x0841, x, y);
  };
  ASSERT_TRUE(RunUntil(panelShown, 100)) << "the panel";
  // The question as the player reads it, the pointer off its buttons (which it lights).
  const auto asked = [&] {
    PictureCaption::Box yes, no;
    return DialogSays("确定要离开游戏？") && DialogButton(kSampleQuestion.panel, "确定", yes) &&
           DialogButton(kSampleQuestion.panel, "取消", no);
  };
  plat::InputEvent close;
  close.type = plat::InputType::Quit;
  client_.display.InjectEvent(close);
  ASSERT_TRUE(RunUntil(asked, 50)) << "the question and its buttons over the panel";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, false, 50)) << "its 取消";
  Ticks(20);
  EXPECT_FALSE(LeaveQuestionShown());
  EXPECT_FALSE(client_.form->Closed) << "the game goes on";
  EXPECT_FALSE(ServerSaw(std::string(1, '\x05')));
  EXPECT_TRUE(panelShown()) << "the panel still open";
  MoveTo(10, 590);  // the pointer off the buttons, which it lights
  client_.display.InjectEvent(close);
  ASSERT_TRUE(RunUntil(asked, 50)) << "asked again";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true, 50)) << "its OK";
  EXPECT_TRUE(RunUntil([&] { return client_.form->Closed; }, 100)) << "the program ends";
  EXPECT_TRUE(ServerSaw(std::string(1, '\x05'))) << "the leave message";
}

// What a player sets is kept by every way of leaving: a hot key recorded on the assist panel (Alt+D in the move
// box of its page 热键一) shows there again after the program has ended, by SIGTERM, SIGINT, the close box's OK
// or the system menu's 离开游戏 followed by the close box at the login window, and started anew.
class E2eSettingsKeptTest : public E2eEndSignalTest {
 protected:
  // F12 opens the panel (its first page's labels in their dark ink); Ctrl+Tab four times reaches 热键一, where
  // the move box stands right of its label 移动热键 in its grey frame: the label's row and the box's left edge.
  void OpenHotKeyPage(int& row, int& boxLeft) {
    Key(plat::Key::F12);
    MoveTo(10, 590);  // the pointer off the panel's texts
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return ScreenText::Find(Frame(), "设定侦测速度", 0x0841, x, y); }, 100)) << "the panel";
    for (int i = 0; i < 4; ++i) CtrlKey(plat::Key::Tab);
    ASSERT_TRUE(RunUntil([&] { return ScreenText::Find(Frame(), "移动热键", 0x0841, x, row); }, 50)) << "the hot-key page";
    boxLeft = x + ScreenText::Width("移动热键");
    while (boxLeft < 800 && FramePixel(boxLeft, row + 8) != 0x4208) ++boxLeft;
    ASSERT_LT(boxLeft, 800) << "the move box";
  }
  bool MoveKeyShows(int row, int boxLeft) const {
    int x = 0, y = 0;
    return ScreenText::FindInRows(Frame(), "Alt + D", 0x0841, row - 4, row + 20, x, y) && x >= boxLeft;
  }
  // The player records Alt+D in the move box: a click into it, then Alt held and D pressed.
  void RecordAltDForMoving() {
    ASSERT_TRUE(EnterGame("assist1"));
    Wait(10);
    int row = 0, boxLeft = 0;
    ASSERT_NO_FATAL_FAILURE(OpenHotKeyPage(row, boxLeft));
    Click(boxLeft + 30, row + 8);
    Ticks(5);
    KeyEvent(plat::InputType::KeyDown, plat::Key::Menu, plat::kAlt);
    Ticks(2);
    KeyPress(plat::Key::D, plat::kAlt);
    Ticks(2);
    KeyEvent(plat::InputType::KeyUp, plat::Key::Menu);
    Ticks(2);
    MoveTo(10, 590);
    ASSERT_TRUE(RunUntil([&] { return MoveKeyShows(row, boxLeft); }, 20)) << "Alt + D recorded";
  }
  // The program's shutdown after its loop, and the program started again on the same folders: the player logs in
  // and opens the hot-key page, where the move box reads Alt + D again.
  void StartAgainAndLook() {
    ASSERT_TRUE(RunUntil([&] { return client_.form->Closed; }, 100)) << "the program ends";
    client_.Stop();
    server_.reset();
    client_.Prepare();
    StartClient(std::filesystem::current_path());
    ASSERT_TRUE(EnterGame("assist1"));
    Wait(10);
    int row = 0, boxLeft = 0;
    ASSERT_NO_FATAL_FAILURE(OpenHotKeyPage(row, boxLeft));
    EXPECT_TRUE(RunUntil([&] { return MoveKeyShows(row, boxLeft); }, 20)) << "the move box keeps Alt + D";
  }
  void CloseBox() {
    plat::InputEvent close;
    close.type = plat::InputType::Quit;
    client_.display.InjectEvent(close);
    Ticks(2);
  }
};

TEST_F(E2eSettingsKeptTest, ARecordedHotKeyOutlivesSigterm) {
  ASSERT_NO_FATAL_FAILURE(RecordAltDForMoving());
  ASSERT_EQ(raise(SIGTERM), 0);
  ASSERT_NO_FATAL_FAILURE(StartAgainAndLook());
}

TEST_F(E2eSettingsKeptTest, ARecordedHotKeyOutlivesSigint) {
  ASSERT_NO_FATAL_FAILURE(RecordAltDForMoving());
  ASSERT_EQ(raise(SIGINT), 0);
  ASSERT_NO_FATAL_FAILURE(StartAgainAndLook());
}

TEST_F(E2eSettingsKeptTest, ARecordedHotKeyOutlivesTheCloseBox) {
  ASSERT_NO_FATAL_FAILURE(RecordAltDForMoving());
  ASSERT_NO_FATAL_FAILURE(CloseBox());  // with the panel open: the question stands over it
  ASSERT_TRUE(RunUntil([&] { return LeaveQuestionShown(); }, 50)) << "the close box's question";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true, 50)) << "its OK";
  ASSERT_NO_FATAL_FAILURE(StartAgainAndLook());
}

TEST_F(E2eSettingsKeptTest, ARecordedHotKeyOutlivesLeavingTheGame) {
  ASSERT_NO_FATAL_FAILURE(RecordAltDForMoving());
  Key(plat::Key::F12);  // the panel away, the system button in view
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("系统"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("离开游戏"));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true, 50)) << "yes on the question";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x05')); })) << "the leave-game request";
  Wait(50);  // back at the login window, where the close box ends the program without asking
  ASSERT_NO_FATAL_FAILURE(CloseBox());
  ASSERT_NO_FATAL_FAILURE(StartAgainAndLook());
}

TEST_F(E2eEndSignalTest, SigintOnTheOpeningPictureEndsTheProgram) {
  Ticks(3);
  ASSERT_EQ(raise(SIGINT), 0);
  EXPECT_TRUE(RunUntil([&] { return client_.form->Closed; }, 5));
}

}  // namespace
