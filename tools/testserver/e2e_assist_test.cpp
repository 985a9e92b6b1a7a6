// The assist panel and the game master's windows over real TCP on the sample data (account "gm01", a game
// master of the demo's settings): F12 draws the panel, F9 the command window at (300, 64); a click on its
// tenth line sends the locked-state query at once and the window leaves; the server's mute is told on the
// notice strip and refuses the next chat line; the server's lock list then shows. The attribute query of
// line 16 is answered into the attribute view, the address answer onto the notices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_faced_picture.h"
#include "e2e_hud_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "e2e_text_probe.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"

namespace {

class E2eAssistTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  // The text probe's font: the notices are read off the strip.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The panel's title band (centred, 572 x 482) in its title colour.
  bool PanelShown() const { return AnyPixel((800 - 572) / 2 + 40, (600 - 482) / 2 + 2, 400, 20, 0x001F); }
  // The cyan title ink of the game master's list windows at (300, 64).
  bool ListTitleShown() const { return AnyPixel(300 + 15, 64 + 15, 240, 24, 0x07FF); }
  bool Noticed(const std::string& text) const { return e2e::NoticeOnStrip(Frame(), text, e2e::kAnyStripColour); }
  // A line of the panel or of a list by its words (in any colour), the pointer off the windows.
  void AsClickLine(const std::string& line) { ASSERT_NO_FATAL_FAILURE(PlayClickWords(line, 10, 590)); }
  // The same inside the panel's area (centred, 572 x 482): the screen's system button 指令 lies outside it.
  void AsClickInPanel(const std::string& words) {
    const int left = (800 - 572) / 2, top = (600 - 482) / 2;
    MoveTo(10, 590);
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionIn(Frame(), words, left, top, left + 572, top + 482, box); }, 50))
        << words;
    Click(box.CentreX(), box.CentreY());
  }
};

TEST_F(E2eAssistTest, GameMasterMeetsThePanelTheCommandWindowAndTheMute) {
  ASSERT_TRUE(EnterGame("gm01"));
  Ticks(5);
  EXPECT_FALSE(PanelShown());
  Key(plat::Key::F12);
  EXPECT_TRUE(RunUntil([&] { return PanelShown(); }, 50));
  Key(plat::Key::F12);
  EXPECT_TRUE(RunUntil([&] { return !PanelShown(); }, 50));

  EXPECT_FALSE(ListTitleShown());
  Key(plat::Key::F9);
  ASSERT_TRUE(RunUntil([&] { return ListTitleShown(); }, 50));
  ASSERT_NO_FATAL_FAILURE(AsClickLine("查询玩家被锁状况"));  // line 10
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x73\x09\x00\x00\x00\x09", 6)); }, 200));
  EXPECT_TRUE(RunUntil([&] { return !ListTitleShown(); }, 50));

  server_->Push(140, std::string("\x01", 1));
  ASSERT_TRUE(RunUntil([&] { return Noticed("您已经被禁言了"); }));
  // The notice scrolls off the strip before the player speaks.
  ASSERT_TRUE(RunUntil([&] { return !Noticed("您已经被禁言了"); }));
  // The chat line on the control panel, right of its channel's name.
  int chatX = 0, chatY = 0;
  ASSERT_TRUE(e2e::HudChatLinePoint(Frame(), chatX, chatY)) << "the chat line";
  Click(chatX, chatY);
  Type("hi");
  // The chat line keeps its pace after the panel opens: the player presses Return until the line is taken,
  // and the mute refuses it with the notice again.
  bool refused = false;
  for (int i = 0; i < 40 && !refused; ++i) {
    client_.InjectKey(plat::Key::Return);
    refused = RunUntil([&] { return Noticed("您已经被禁言了"); }, 25);
  }
  EXPECT_TRUE(refused);
  for (const std::string& m : server_->Seen()) EXPECT_EQ(m.find("hi"), std::string::npos);

  // The lock list: two reason names and one locked account.
  server_->Push(154, std::string("\x04\x02\x02gm\x03" "bot" "\x0C\x00\x00\x00\x02\x07\x00\x01\x00", 19));
  EXPECT_TRUE(RunUntil([&] { return ListTitleShown(); }, 200));
}

// The game master looks a player up: line 16 ("查玩家属性", scrolled into view) asks the monitor minutes (the
// demo's game master monitors) and the id, and sends the attribute query; the server's 5,678-byte record
// fills the attribute view, which takes the command window's place; the address answer goes to the notices.
TEST_F(E2eAssistTest, GameMasterAttributeQueryFillsTheViewAndTheAddressIsNoticed) {
  ASSERT_TRUE(EnterGame("gm01"));
  Ticks(5);
  Key(plat::Key::F9);
  ASSERT_TRUE(RunUntil([&] { return ListTitleShown(); }, 50));
  // The list's scroll-down button by its arrow head, pressed until line 16 shows.
  MoveTo(10, 590);
  Ticks(1);
  // Searched within the window at (300, 64).
  auto arrows = e2e::SmallDownArrowsIn(Frame(), 300, 64, 560, 460);
  ASSERT_EQ(arrows.size(), 1u) << "the scroll-down button";
  for (int i = 0; i < 4; ++i) {
    Click(arrows.back().first, arrows.back().second);
    Ticks(20);
  }
  Ticks(2);
  ASSERT_NO_FATAL_FAILURE(AsClickLine("查玩家属性"));
  auto answer = [&](const char* number) {
    Ticks(5);
    Type(number);
    Key(plat::Key::Return);
    Ticks(5);
  };
  answer("1");  // minutes
  answer("5");  // the player's id
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x73\x05\x00\x00\x00\x0F", 6)); }, 200));
  // The command window has a title over its rows; the attribute view shows rows without one.
  std::string record(5678, '\0');
  record[0] = 5;
  record[4] = 4;
  record.replace(5, 4, "Whom");
  server_->Push(172, std::string("\x01", 1) + record);
  auto viewRows = [&] { return !ListTitleShown() && AnyPixel(300 + 10, 64 + 80, 214, 16 * 3, 0xFFFF); };
  EXPECT_TRUE(RunUntil(viewRows, 200));

  server_->Push(141, std::string("\x05\x00\x00\x00", 4) + "10.1.2.3");
  EXPECT_TRUE(RunUntil([&] { return Noticed("5 IP: 10.1.2.3"); }));
}

// "assist1" may use the panel: on its move-map page a double click on the first destination (市集, the town's
// road crossing at 984, 504) sends the move request and the server moves the man there: with the panel hidden
// (F12) the control panel reads the new point. A second double click within three seconds sends nothing; the
// second destination (客栈), double-clicked once the tree takes clicks again, moves him onto the inn's floor.
TEST_F(E2eAssistTest, PanelMoveMapMovesTheMan) {
  ASSERT_TRUE(EnterGame("assist1"));
  Ticks(5);
  const auto position = [&](const char* text) {
    int px = 0, py = 0;
    return e2e::ScreenText::FindAnyColour(Frame(), text, px, py);
  };
  ASSERT_TRUE(RunUntil([&] { return position("504,  408"); }, 50)) << "where he entered the town";
  Key(plat::Key::F12);
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }, 50));
  ASSERT_NO_FATAL_FAILURE(AsClickLine("移动地图"));  // the tab
  // A destination of the tree by its name, double-clicked as the window reports it: press, release, then the
  // second press comes as a double click, and its release.
  const auto doubleClick = [&](const char* name) {
    MoveTo(10, 590);
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), name, box); }, 50)) << name;
    const int x = box.CentreX(), y = box.CentreY();
    Click(x, y);
    Mouse(plat::InputType::MouseDown, x, y);
    Mouse(plat::InputType::MouseDoubleClick, x, y);
    Mouse(plat::InputType::MouseUp, x, y);
    Ticks(2);
  };
  ASSERT_NO_FATAL_FAILURE(doubleClick("市集"));
  const std::string move = std::string("\xC1\x03\x02", 3) + plat::ByteWriter().U32(kAutoComposeTag).U32(1).Take() +
                           plat::ByteWriter().U16(1001).U32(984).U32(504).Take();
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(move); }, 200));
  Ticks(15);
  ASSERT_NO_FATAL_FAILURE(doubleClick("客栈"));
  Ticks(20);
  EXPECT_EQ(Seen(0xC1).size(), 1u) << "the tree rests for three seconds";
  Key(plat::Key::F12);
  ASSERT_TRUE(RunUntil([&] { return !PanelShown(); }, 50));
  EXPECT_TRUE(RunUntil([&] { return position("984,  504"); }, 100)) << "the man at the road crossing";

  // Three seconds on, the tree takes the inn's double click.
  ClockForward(3000);
  Ticks(5);
  Key(plat::Key::F12);
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }, 50));
  ASSERT_NO_FATAL_FAILURE(doubleClick("客栈"));
  ASSERT_TRUE(RunUntil([&] { return Seen(0xC1).size() == 2; }, 200)) << "the inn's move request";
  Key(plat::Key::F12);
  ASSERT_TRUE(RunUntil([&] { return !PanelShown(); }, 50));
  EXPECT_TRUE(RunUntil([&] { return position("360,  180"); }, 200)) << "the man on the inn's floor";
}

// The panel's menu "指令" holds "批量冲卡", which shows the batch top-up window (the blue title bar at the
// top of its centred frame).
TEST_F(E2eAssistTest, PanelMenuShowsTheBatchTopUpWindow) {
  ASSERT_TRUE(EnterGame("assist1"));
  Ticks(5);
  Key(plat::Key::F12);
  ASSERT_TRUE(RunUntil([&] { return PanelShown(); }, 50));
  auto batchShown = [&] { return AnyPixel((800 - 467) / 2 + 8, (600 - 352) / 2 + 2, 440, 2, 0x001F); };
  EXPECT_FALSE(batchShown());
  ASSERT_NO_FATAL_FAILURE(AsClickInPanel("指令"));  // the menu
  ASSERT_NO_FATAL_FAILURE(AsClickLine("批量冲卡"));  // its item
  EXPECT_TRUE(RunUntil(batchShown, 50));
}

}  // namespace

namespace {

class E2eAssistPlayTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

// The panel's area on the screen (centred, 572 x 482).
constexpr int kPanelLeft = (800 - 572) / 2, kPanelTop = (600 - 482) / 2;

// "assist1" plays the panel: F12 opens it on page 1, whose item lists name their items and whose boxes are
// its own (no box of a hidden page shows); its menu "指令" opens the batch top-up window, whose close box
// shuts it and leaves the panel the keys; F12 hides the panel again.
TEST_F(E2eAssistPlayTest, ThePanelShowsItsFirstPageAndTheBatchTopUpWindowCloses) {
  ASSERT_TRUE(EnterGame("assist1"));
  Ticks(5);
  Key(plat::Key::F12);
  e2e::PictureCaption::Box box;
  const auto inPanel = [&](const std::string& text, e2e::PictureCaption::Box& b) {
    return e2e::PlayCaptionIn(Frame(), text, kPanelLeft, kPanelTop, kPanelLeft + 572, kPanelTop + 482, b);
  };
  ASSERT_TRUE(RunUntil([&] { return inPanel("自动加药", box); }, 100)) << "the panel's first page";
  // The life list shows its first item by name.
  EXPECT_TRUE(inPanel("止血散", box)) << "the life list's item name";
  EXPECT_FALSE(inPanel("31011", box)) << "an item code in place of its name";
  // No column of empty white boxes: no white run as long as a hot-key box of the hidden page 5.
  int longest = 0;
  for (int y = kPanelTop + 50; y < kPanelTop + 482; ++y)
    for (int x = kPanelLeft, run = 0; x < kPanelLeft + 572; ++x) {
      run = FramePixel(x, y) == 0xFFFF ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  EXPECT_LT(longest, 110) << "an empty white box over page 1";
  // The two timed-use rows each show their check box's words: the second stands clear of the first's fields.
  ASSERT_TRUE(inPanel("每隔几秒自动使用物品", box)) << "the first timed-use row";
  e2e::PictureCaption::Box second;
  EXPECT_TRUE(e2e::PlayCaptionIn(Frame(), "每隔几秒自动使用物品", kPanelLeft, box.y + box.h, kPanelLeft + 572,
                                 kPanelTop + 482, second))
      << "the second timed-use row";
  // The menu and its one item, which drops down under it.
  ASSERT_TRUE(inPanel("指令", box));
  Click(box.CentreX(), box.CentreY());
  Wait(5);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("批量冲卡", 10, 590));  // its one item
  // The batch top-up window: its stop button "中断", and the close box "X" at the right end of its title bar
  // (below the panel's own title bar).
  e2e::PictureCaption::Box stop;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "中断", stop); }, 50)) << "the batch top-up window";
  ASSERT_TRUE(e2e::PlayCaptionIn(Frame(), "X", stop.x, kPanelTop + 40, 800, stop.y, box)) << "the close box";
  Click(box.CentreX(), box.CentreY());
  EXPECT_TRUE(RunUntil([&] { return !e2e::PlayCaptionShown(Frame(), "中断", stop); }, 50)) << "the window closes";
  // The closed window gives the keys back to the panel: Ctrl+Tab steps on to the second page at once.
  Ticks(2);
  CtrlKey(plat::Key::Tab);
  EXPECT_TRUE(RunUntil([&] { return inPanel("目前场景", box); }, 50)) << "the second page after the close";
  // A click on the first page's tab gives the panel the keys; Ctrl+Tab steps on to the fourth page ("战斗一"):
  // its middle column's last box and the clear button read clear of the left column's wrapped hint.
  ASSERT_TRUE(inPanel("自动加药", box));
  Click(box.CentreX(), box.CentreY());
  Ticks(2);
  for (int i = 0; i < 3; ++i) CtrlKey(plat::Key::Tab);
  ASSERT_TRUE(RunUntil([&] { return inPanel("战斗一", box); }, 50)) << "the fourth page";
  for (const char* words : {"自动修内", "清除设定", "快速调整项内"}) EXPECT_TRUE(inPanel(words, box)) << words;
  // The clear button's white face just before its word (inside its frame) holds no ink of the hint.
  ASSERT_TRUE(inPanel("清除设定", box));
  int hintInk = 0;
  for (int y = box.y + 2; y < box.y + 12; ++y)
    for (int x = box.x - 3; x < box.x; ++x) hintInk += FramePixel(x, y) != 0xFFFF;
  EXPECT_EQ(hintInk, 0) << "the hint runs into the clear button";
  Key(plat::Key::F12);
  EXPECT_TRUE(RunUntil([&] { return !inPanel("自动加药", box); }, 50)) << "F12 hides the panel";
}

// Ctrl+Tab as the keyboard sends it (Control down, then Tab with Ctrl, then Control up) steps the open panel on to
// its second page; Ctrl+Shift+Tab steps it back to the first, whether Control or Shift went down first.
TEST_F(E2eAssistPlayTest, CtrlTabStepsThePagesAsTheKeyboardSendsIt) {
  ASSERT_TRUE(EnterGame("assist1"));
  Ticks(5);
  Key(plat::Key::F12);
  MoveTo(10, 590);  // the pointer off the panel's texts
  e2e::PictureCaption::Box box;
  const auto inPanel = [&](const std::string& text) {
    return e2e::PlayCaptionIn(Frame(), text, kPanelLeft, kPanelTop, kPanelLeft + 572, kPanelTop + 482, box);
  };
  ASSERT_TRUE(RunUntil([&] { return inPanel("设定侦测速度"); }, 100)) << "the panel's first page";
  // Ctrl+Shift+Tab with the two modifiers pressed in the given order, each in a frame of its own.
  const auto ctrlShiftTab = [&](plat::Key first, plat::Key second) {
    KeyEvent(plat::InputType::KeyDown, first);
    Ticks(2);
    KeyEvent(plat::InputType::KeyDown, second, plat::kCtrl | plat::kShift);
    Ticks(2);
    KeyPress(plat::Key::Tab, plat::kCtrl | plat::kShift);
    Ticks(2);
    KeyEvent(plat::InputType::KeyUp, second, plat::kCtrl | plat::kShift);
    KeyEvent(plat::InputType::KeyUp, first);
    Ticks(2);
  };
  for (const plat::Key first : {plat::Key::Control, plat::Key::Shift}) {
    SCOPED_TRACE(first == plat::Key::Control ? "Control first" : "Shift first");
    CtrlKey(plat::Key::Tab);
    EXPECT_TRUE(RunUntil([&] { return inPanel("目前场景") && !inPanel("设定侦测速度"); }, 50)) << "the second page";
    ctrlShiftTab(first, first == plat::Key::Control ? plat::Key::Shift : plat::Key::Control);
    EXPECT_TRUE(RunUntil([&] { return inPanel("设定侦测速度") && !inPanel("目前场景"); }, 50)) << "back on the first page";
  }
}

// A game master's screen shows no test overlay unless his debug-overlay key turned it on: no count of men,
// no class name of the focused window.
TEST_F(E2eAssistPlayTest, AGameMastersScreenShowsNoDiagnostics) {
  ASSERT_TRUE(EnterGame("gm01"));
  Key(plat::Key::F12);
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "自动加药", box); }, 100)) << "the panel";
  int x = 0, y = 0;
  EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "人数:", x, y));
  EXPECT_FALSE(e2e::ScreenText::FindAnyColour(Frame(), "TAssistPanel", x, y));
}

}  // namespace
