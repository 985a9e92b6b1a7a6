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

// What a player sets is kept by every way of leaving: after the program has ended by SIGTERM, SIGINT, the close
// box's OK or the system menu's 离开游戏 followed by the close box at the login window, and started anew, the
// player finds again what he set: on the assist panel a hot key (Alt+D in the move box of its page 热键一), the
// detection interval typed on its first page and the self-study box 自修中.. ticked on its last page; on the
// HUD the chat channel chosen on the channel button, the message pane's height dragged by its top edge (the
// chat-view button 聊 rides above the pane's top), the pane then hidden by 聊, and the chat window's top dragged
// down; in the system menu music and sound effects switched on, a
// channel of 频道设定 and 显示人名 of 特殊设定 flipped.
class E2eSettingsKeptTest : public E2eEndSignalTest {
 protected:
  static constexpr uint16_t kInk = 0x0841;  // the panel's dark ink, also its ticked box's mark
  // F12 opens the panel on the page it was left on, known by a label of that page.
  void OpenPanel(const std::string& label = "设定侦测速度") {
    Key(plat::Key::F12);
    MoveTo(10, 590);  // the pointer off the panel's texts
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return ScreenText::Find(Frame(), label, kInk, x, y); }, 100)) << "the panel";
  }
  // The page `steps` Ctrl+Tabs on from the one shown, known by a label of it.
  void StepPages(int steps, const std::string& label, int& x, int& y) {
    for (int i = 0; i < steps; ++i) CtrlKey(plat::Key::Tab);
    ASSERT_TRUE(RunUntil([&] { return ScreenText::Find(Frame(), label, kInk, x, y); }, 50)) << label;
  }
  // Page 热键一 (four Ctrl+Tabs from the first page), where the move box stands right of its label 移动热键 in its
  // grey frame: the label's row and the box's left edge.
  void HotKeyPage(int& row, int& boxLeft) {
    int x = 0;
    ASSERT_NO_FATAL_FAILURE(StepPages(4, "移动热键", x, row));
    boxLeft = x + ScreenText::Width("移动热键");
    while (boxLeft < 800 && FramePixel(boxLeft, row + 8) != 0x4208) ++boxLeft;
    ASSERT_LT(boxLeft, 800) << "the move box";
  }
  bool MoveKeyShows(int row, int boxLeft) const {
    int x = 0, y = 0;
    return ScreenText::FindInRows(Frame(), "Alt + D", kInk, row - 4, row + 20, x, y) && x >= boxLeft;
  }
  // The detection interval's box right of its label 设定侦测速度 on the first page reads `value`.
  bool IntervalShows(const std::string& value) const {
    int lx = 0, ly = 0, x = 0, y = 0;
    return ScreenText::Find(Frame(), "设定侦测速度", kInk, lx, ly) &&
           ScreenText::FindInRows(Frame(), value, kInk, ly - 4, ly + 20, x, y) && x > lx;
  }
  // The self-study box left of its caption 自修中.. (on the last page): its mark in the dark ink when ticked.
  bool SelfStudyTicked(int captionX, int captionY) const { return FramePixel(captionX - 10, captionY + 8) == kInk; }
  // The chat-view button 聊 above the message pane's top edge.
  bool ChatViewButton(PictureCaption::Box& box) const { return PictureCaption::Find(Frame(), "聊", box); }
  bool ChannelSays(const std::string& name) const {
    int x = 0, y = 0;
    return ScreenText::FindAnyColourIn(Frame(), name, 0, 500, 800, 600, x, y);
  }

  // The top of the chat window's scroll thumb (brown, in the window's left column), which stands at the top of
  // its track, 44 pixels under the window's top, while the rows fit; -1 when not seen.
  int ChatThumbTop() const {
    const uint16_t body = plat::Rgb565(150, 110, 60);
    for (int y = 20; y + 5 < 450; ++y)
      if (FramePixel(6, y) == body && FramePixel(6, y + 5) == body) return y;
    return -1;
  }
  // The chat window's mode button: in the screen's left column, the second of the small buttons marked with a
  // bar (the first is the clear button above the window); the middle of its mark, or false.
  bool ChatModeButton(int& x, int& y) const {
    const uint16_t mark = plat::Rgb565(250, 240, 200);
    int bars = 0;
    for (int top = 0, run = 0; top < 460; ++top) {
      if (FramePixel(4, top) == mark) {  // left of the clear button's "c", which stands over its mark
        ++run;
        continue;
      }
      if (run == 2 && ++bars == 2) {
        // The bar's own columns on its last row: the button is pressed in their middle.
        y = top - 1;
        int left = 4, right = 4;
        while (left > 0 && FramePixel(left - 1, y) == mark) --left;
        while (right < 60 && FramePixel(right + 1, y) == mark) ++right;
        x = (left + right) / 2;
        return true;
      }
      run = 0;
    }
    return false;
  }
  // An item of the system menu: the HUD's 系统, then the item's caption.
  void SystemMenu(const std::string& item) {
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::FindInRect(Frame(), U"系统", 700, 0, 800, 460, box); }, 50))
        << "the HUD's 系统";
    Click(box.CentreX(), box.CentreY());
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown(item, 50));
    MoveTo(790, 440);
  }
  bool Shows(const std::string& text) const {
    int x = 0, y = 0;
    return ScreenText::FindAnyColour(Frame(), text, x, y);
  }
  // A window's row (a switch of the channel or the special settings) reading `on` or `off` and no other.
  bool RowSays(const std::string& name, bool on) const {
    return Shows(name + (on ? " 开" : " 关")) && !Shows(name + (on ? " 关" : " 开"));
  }
  // The player flips the switch `name` in the window that `item` of the system menu opens, and confirms.
  void FlipSwitch(const std::string& item, const std::string& name, bool& nowOn) {
    ASSERT_NO_FATAL_FAILURE(SystemMenu(item));
    ASSERT_TRUE(RunUntil([&] { return RowSays(name, true) || RowSays(name, false); }, 50)) << name;
    const bool was = RowSays(name, true);
    ASSERT_TRUE(ClickShownText(name + (was ? " 开" : " 关")));
    MoveTo(790, 440);
    ASSERT_TRUE(RunUntil([&] { return RowSays(name, !was); }, 20)) << name << " flipped";
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定", 50));
    MoveTo(790, 440);
    Wait(20);  // the window goes once its button has shown pressed
    nowOn = !was;
  }
  // The window of `item` shows the switch `name` as the player left it; its 取消 closes it unchanged.
  void LookAtSwitch(const std::string& item, const std::string& name, bool on) {
    ASSERT_NO_FATAL_FAILURE(SystemMenu(item));
    EXPECT_TRUE(RunUntil([&] { return RowSays(name, on); }, 50)) << name << (on ? " 开" : " 关") << " kept";
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("取消", 50));
    MoveTo(790, 440);
    Wait(20);
  }
  // The notice strip scrolls the words in from the right: a notice reads whole once it has come in.
  bool NoticeRead(const std::string& text) {
    return RunUntil([&] { return Shows(text); }, 600);
  }

  // The player sets each: Alt+D recorded in the move box (a click into it, then Alt held and D pressed), 500 in
  // place of the detection interval's 300, the self-study box ticked; the panel away (F12), the channel button
  // clicked on from 轻声细语 to 门派交谈, and the message pane's top edge dragged 40 pixels up.
  void ChangeTheSettings() {
    ASSERT_TRUE(EnterGame("assist1"));
    Wait(10);
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    ASSERT_TRUE(IntervalShows("300")) << "the detection interval as it starts";
    int lx = 0, ly = 0;
    ASSERT_TRUE(ScreenText::Find(Frame(), "设定侦测速度", kInk, lx, ly));
    int vx = 0, vy = 0;
    ASSERT_TRUE(ScreenText::FindInRows(Frame(), "300", kInk, ly - 4, ly + 20, vx, vy));
    Click(vx + ScreenText::Width("300") + 4, vy + 7);  // into the box, after its digits
    Ticks(5);
    for (int i = 0; i < 3; ++i) Key(plat::Key::Back);
    Type("500");
    MoveTo(10, 590);
    ASSERT_TRUE(RunUntil([&] { return IntervalShows("500"); }, 20)) << "500 typed";
    int row = 0, boxLeft = 0;
    ASSERT_NO_FATAL_FAILURE(HotKeyPage(row, boxLeft));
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
    int sx = 0, sy = 0;
    ASSERT_NO_FATAL_FAILURE(StepPages(1, "自修中..", sx, sy));
    ASSERT_FALSE(SelfStudyTicked(sx, sy));
    Click(sx - 10, sy + 8);
    MoveTo(10, 590);
    ASSERT_TRUE(RunUntil([&] { return SelfStudyTicked(sx, sy); }, 20)) << "the self-study box ticked";
    Key(plat::Key::F12);  // the panel away
    Wait(10);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ScreenText::FindAnyColourIn(Frame(), "轻声细语", 0, 500, 800, 600, cx, cy)) << "the channel button";
    Click(cx + ScreenText::Width("轻声细语") / 2, cy + 7);
    MoveTo(400, 300);  // off the button, which draws its caption otherwise when hovered
    ASSERT_TRUE(RunUntil([&] { return ChannelSays("门派交谈"); }, 20)) << "the next channel";
    PictureCaption::Box view;
    ASSERT_TRUE(ChatViewButton(view)) << "the chat-view button above the message pane";
    paneTop_ = view.y + 57 + 3;  // the pane's top edge lies 57 pixels under the button's top
    const int x = 600;
    MoveTo(x, paneTop_ + 3);
    Mouse(plat::InputType::MouseDown, x, paneTop_ + 3);
    Ticks(3);
    for (int y = paneTop_ + 3; y >= paneTop_ - 37; y -= 5) {
      Mouse(plat::InputType::MouseMove, x, y);
      Ticks(2);
    }
    Mouse(plat::InputType::MouseUp, x, paneTop_ - 37);
    Ticks(3);
    MoveTo(400, 300);
    ASSERT_TRUE(RunUntil([&] { return ChatViewButton(view) && view.y < paneTop_ - 57 - 30; }, 20))
        << "the pane's top dragged up, the button with it";
    viewY_ = view.y;
    // 聊 then hides the pane (the next view): the button stands at the screen's foot.
    Click(view.CentreX(), view.CentreY());
    MoveTo(400, 300);
    ASSERT_TRUE(RunUntil([&] { return ChatViewButton(view) && view.y > 500; }, 20)) << "the pane hidden";
    hiddenViewY_ = view.y;
    // The chat window framed by its mode button, and its top edge (by the mode button, which sits on it) dragged
    // down to 150: its scroll thumb goes down with it.
    const int thumb = ChatThumbTop();
    ASSERT_GT(thumb, 0) << "the chat window's scroll thumb";
    int modeX = 0, mode = 0;
    ASSERT_TRUE(ChatModeButton(modeX, mode)) << "the chat window's mode button";
    Click(modeX, mode);
    MoveTo(790, 440);
    Wait(5);
    const int edge = mode - 10;
    MoveTo(150, edge);
    Mouse(plat::InputType::MouseDown, 150, edge);
    Ticks(3);
    for (int y = edge; y <= 150; y += 8) {
      Mouse(plat::InputType::MouseMove, 150, y);
      Ticks(2);
    }
    Mouse(plat::InputType::MouseMove, 150, 150);
    Ticks(2);
    Mouse(plat::InputType::MouseUp, 150, 150);
    Ticks(3);
    MoveTo(790, 440);
    ASSERT_TRUE(RunUntil([&] { return ChatThumbTop() > thumb + 60; }, 20)) << "the chat window's top dragged down";
    thumbY_ = ChatThumbTop();
    // From the system menu: music and sound effects switched on (both start off), a channel of the channel
    // settings and the special settings' 显示人名 flipped.
    ASSERT_NO_FATAL_FAILURE(SystemMenu("音乐开关"));
    ASSERT_TRUE(NoticeRead("音乐打开")) << "music on";
    ASSERT_NO_FATAL_FAILURE(SystemMenu("音效开关"));
    ASSERT_TRUE(NoticeRead("音效打开")) << "sound effects on";
    ASSERT_NO_FATAL_FAILURE(FlipSwitch("频道设定", "门派交谈", sectChannelOn_));
    ASSERT_NO_FATAL_FAILURE(FlipSwitch("特殊设定", "显示人名", namesOn_));
  }
  // The program's shutdown after its loop, and the program started again on the same folders: the player logs in
  // and finds each setting as he left it.
  void StartAgainAndLook() {
    ASSERT_TRUE(RunUntil([&] { return client_.form->Closed; }, 100)) << "the program ends";
    client_.Stop();
    server_.reset();
    client_.Prepare();
    StartClient(std::filesystem::current_path());
    ASSERT_TRUE(EnterGame("assist1"));
    Wait(20);
    MoveTo(400, 300);
    EXPECT_TRUE(RunUntil([&] { return ChannelSays("门派交谈"); }, 20)) << "the channel button keeps 门派交谈";
    PictureCaption::Box view;
    EXPECT_TRUE(RunUntil([&] { return ChatViewButton(view) && view.y == hiddenViewY_; }, 20))
        << "the message pane stays hidden: 聊 at y " << hiddenViewY_ << ", found at " << view.y;
    // Two clicks on 聊, a moment apart, step on through the next hidden view to the pane shown again, at the
    // height it had.
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(ChatViewButton(view));
      Click(view.CentreX(), view.CentreY());
      MoveTo(400, 300);
      Wait(40);
    }
    EXPECT_TRUE(RunUntil([&] { return ChatViewButton(view) && view.y == viewY_; }, 20))
        << "the message pane keeps its height: 聊 at y " << viewY_ << ", found at " << view.y;
    EXPECT_TRUE(RunUntil([&] { return ChatThumbTop() == thumbY_; }, 20))
        << "the chat window keeps its top: its thumb at y " << thumbY_ << ", found at " << ChatThumbTop();
    ASSERT_NO_FATAL_FAILURE(LookAtSwitch("频道设定", "门派交谈", sectChannelOn_));
    ASSERT_NO_FATAL_FAILURE(LookAtSwitch("特殊设定", "显示人名", namesOn_));
    // Music and sound effects are on: their switches now turn them off.
    ASSERT_NO_FATAL_FAILURE(SystemMenu("音乐开关"));
    EXPECT_TRUE(NoticeRead("音乐关闭")) << "music was kept on";
    ASSERT_NO_FATAL_FAILURE(SystemMenu("音效开关"));
    EXPECT_TRUE(NoticeRead("音效关闭")) << "sound effects were kept on";
    ASSERT_NO_FATAL_FAILURE(OpenPanel());
    EXPECT_TRUE(IntervalShows("500")) << "the detection interval keeps 500";
    int row = 0, boxLeft = 0;
    ASSERT_NO_FATAL_FAILURE(HotKeyPage(row, boxLeft));
    EXPECT_TRUE(RunUntil([&] { return MoveKeyShows(row, boxLeft); }, 20)) << "the move box keeps Alt + D";
    int sx = 0, sy = 0;
    ASSERT_NO_FATAL_FAILURE(StepPages(1, "自修中..", sx, sy));
    EXPECT_TRUE(SelfStudyTicked(sx, sy)) << "the self-study box stays ticked";
  }
  void CloseBox() {
    plat::InputEvent close;
    close.type = plat::InputType::Quit;
    client_.display.InjectEvent(close);
    Ticks(2);
  }
  int paneTop_ = 0, viewY_ = 0, hiddenViewY_ = 0, thumbY_ = 0;
  bool sectChannelOn_ = false, namesOn_ = false;
};

TEST_F(E2eSettingsKeptTest, WhatThePlayerSetOutlivesSigterm) {
  ASSERT_NO_FATAL_FAILURE(ChangeTheSettings());
  ASSERT_EQ(raise(SIGTERM), 0);
  ASSERT_NO_FATAL_FAILURE(StartAgainAndLook());
}

TEST_F(E2eSettingsKeptTest, WhatThePlayerSetOutlivesSigint) {
  ASSERT_NO_FATAL_FAILURE(ChangeTheSettings());
  ASSERT_EQ(raise(SIGINT), 0);
  ASSERT_NO_FATAL_FAILURE(StartAgainAndLook());
}

TEST_F(E2eSettingsKeptTest, WhatThePlayerSetOutlivesTheCloseBox) {
  ASSERT_NO_FATAL_FAILURE(ChangeTheSettings());
  ASSERT_NO_FATAL_FAILURE(OpenPanel("自修中.."));  // on the self-study page, where the player left it
  ASSERT_NO_FATAL_FAILURE(CloseBox());  // with the panel open: the question stands over it
  ASSERT_TRUE(RunUntil([&] { return LeaveQuestionShown(); }, 50)) << "the close box's question";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true, 50)) << "its OK";
  ASSERT_NO_FATAL_FAILURE(StartAgainAndLook());
}

TEST_F(E2eSettingsKeptTest, WhatThePlayerSetOutlivesLeavingTheGame) {
  ASSERT_NO_FATAL_FAILURE(ChangeTheSettings());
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
