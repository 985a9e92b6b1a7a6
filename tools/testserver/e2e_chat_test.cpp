// The chat window and its controls on the headless display, against the loopback test server over real
// TCP: rows in their colours, the framed window dragged by its top edge, the name pop-up and its copy
// command, the channel button, and the mail bird asking the server for the mail list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_npc_look.h"
#include "e2e_stall_look.h"
#include "e2e_text_probe.h"
#include "platform/system.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kChatBack = 0x2104, kNamePop = 0x4208, kBird = 0x8010, kRestingBird = 0x8011, kChatLetter = 0xFF38;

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
    menu.Add("yu058", e2e::RestingBirdWithLetter(kRestingBird, kChatLetter));
    WriteArchive("pic/menu.mrg", menu);
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the rows and captions are read
    StartClient(prog);
  }
  void Inject(plat::InputType type, int x, int y) { Mouse(type, x, y); }
  uint16_t Pixel(int x, int y) const { return FramePixel(x, y); }
  // The channel button's caption in yellow in the rows of the chat line at the bottom of the screen.
  bool ChatChannelSays(const std::string& name) const {
    int x = 0, y = 0;
    return e2e::ScreenText::FindInRows(Frame(), name, 0xFFE0, 540, 600, x, y);
  }
};

TEST_F(E2eChatTest, FramedWindowResizesPopsUpCopiesAndTheControlsAnswer) {
  ASSERT_TRUE(EnterGame());
  // The server lists the player "Peer" (kind 64) and passes on his whisper (kind 4: channel 3, sender, no
  // attached items, the text): the row shows in the whisper's green.
  server_->Push(64, std::string("\x92\x10\x00\x00", 4) + std::string("\x04Peer\x00", 6) + std::string(8, '\0'));
  server_->Push(4, std::string("\x03\x92\x10\x00\x00\x00", 6) + "hello");
  const std::string row = "<密>Peer: hello";
  int rowX = 0, rowY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), row, 0x07D2, rowX, rowY); }));
  // The mode button frames the window: its background is drawn. Two buttons of one look (white) stand in the
  // screen's left column: the clear button above the window and the mode button on its top edge, the lower one.
  int modeX = 0, modeY = 0;
  MoveTo(400, 300);  // the pointer off the column
  {
    // The white runs down the buttons' right column, the second one the mode button's.
    std::vector<std::pair<int, int>> runs;
    for (int y = 0, start = -1; y < 300; ++y) {
      const bool white = Pixel(10, y) == 0xFFFF;
      if (white && start < 0) start = y;
      if (!white && start >= 0) {
        if (y - start >= 8) runs.emplace_back(start, y);
        start = -1;
      }
    }
    ASSERT_GE(runs.size(), 2u) << "the mode button below the clear button";
    modeX = 6;
    modeY = (runs[1].first + runs[1].second) / 2;
  }
  Click(modeX, modeY);
  ASSERT_TRUE(RunUntil([&] { return Pixel(270, 64 + 200) == kChatBack; }, 20));
  // Dragging the top edge (found as the top of the window's background) to y 100 redraws the window there, its
  // bottom edge kept (height 342).
  e2e::NpcColourBox back;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kChatBack, back)) << "the window's background";
  const int edgeX = (back.left + back.right) / 2, edgeY = back.top + 2;
  MoveTo(edgeX, edgeY);
  Inject(plat::InputType::MouseDown, edgeX, edgeY);
  Ticks(2);
  Inject(plat::InputType::MouseMove, edgeX, 100);
  Ticks(2);
  Inject(plat::InputType::MouseUp, edgeX, 100);
  Ticks(3);
  EXPECT_EQ(Pixel(270, 102), kChatBack);
  EXPECT_NE(Pixel(270, 90), kChatBack);
  EXPECT_EQ(Pixel(270, 100 + 342 - 2), kChatBack);
  // A right click on the row opens the name pop-up where the pointer is; its copy command copies the row's line.
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), row, 0x07D2, rowX, rowY); }, 20));
  Click(rowX + 20, rowY + 4, plat::MouseButton::Right);
  int popLeft = 0, popTop = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::LookFirstPixel(Frame(), kNamePop, popLeft, popTop); }, 20));
  EXPECT_EQ(popLeft, rowX + 20);
  int copyX = 0, copyY = 0;
  ASSERT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "复制", popLeft, popTop, popLeft + 105, popTop + 109, copyX, copyY))
      << "the copy command";
  Click(copyX + 8, copyY + 7);
  EXPECT_EQ(plat::GetClipboardText(), row);
  // The channel button's caption steps on a click: from the whisper channel the panel starts on to the sect's.
  int channelX = 0, channelY = 0;
  ASSERT_TRUE(e2e::ScreenText::FindInRows(Frame(), "轻声细语", 0xFFE0, 540, 600, channelX, channelY));
  Click(channelX + e2e::ScreenText::Width("轻声细语") / 2, channelY + 7);
  MoveTo(400, 300);  // off the button: a hovered button draws its caption otherwise
  EXPECT_TRUE(RunUntil([&] { return ChatChannelSays("门派交谈"); }, 20));
  // The server's new mail (kind 63: a sender, flag 1) brings the resting bird, whose click asks the server
  // for the mail list.
  server_->Push(63, std::string("\x92\x10\x00\x00\x01", 5));
  ASSERT_TRUE(RunUntil([&] { return Pixel(668 + 20, 408 + 20) == kBird; }));
  ASSERT_TRUE(RunUntil([&] { return Pixel(668 + 20, 408 + 20) == kRestingBird; }));
  // The click goes to the letter it carries under its body.
  e2e::NpcColourBox letter;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kChatLetter, letter)) << "the bird's letter";
  Click((letter.left + letter.right) / 2, (letter.top + letter.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x38')); }));
}

}  // namespace
