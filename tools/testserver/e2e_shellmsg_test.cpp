// The shell's server messages over real TCP on the headless display: the welcome burst after the entry into
// the game, then one pushed frame of each family (chat row, notice strip, top-ten board, message boxes) and
// the client's answers that the server receives (the echo counter, the checksum report, the disc giver).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/qe_noticetext.h"
#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"
#include "testserver.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kBoardColour = 0x39E7, kShellMessageColour = 0x7BEF;

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class E2eShellMessageTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    const fs::path share = dir_.Path() / "game" / "share";
    ASSERT_TRUE(e2e::ScreenText::WriteFont(share));  // chat rows, notices and messages are read off the frame
    testkit::MrgBuilder menu;
    menu.Add("ten001", e2e::SolidPicture(300, 200, kBoardColour));
    menu.Add("cls002", e2e::FacedPicture("cls002", 32, 16, 0x4208));  // the board's close button, its cross
    menu.Add("add004", e2e::SolidPicture(196, 144, kShellMessageColour));  // the message box
    AddTextInputPicture(menu);
    menu.Add("yes001", e2e::FacedPicture("yes001", 48 * 3, 20, 0x4208));  // the OK buttons, 确定
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  std::string LastSeen(uint8_t kind) const {
    const auto seen = Seen(kind);
    return seen.empty() ? std::string() : seen.back();
  }
  size_t CountSeen(uint8_t kind) const { return Seen(kind).size(); }
  // Pixels of a colour inside a rectangle of the last frame.
  int CountColour(int left, int top, int width, int height, uint16_t colour) const {
    int n = 0;
    for (int y = top; y < top + height; ++y)
      for (int x = left; x < left + width; ++x) n += FramePixel(x, y) == colour;
    return n;
  }
  int ChatRowTop(const std::string& text, uint16_t colour) const { return e2e::ChatRowTop(Frame(), text, colour); }
  bool ChatPaneShows(const std::string& text, uint16_t colour) const {
    return e2e::ChatPaneShows(Frame(), text, colour);
  }
  // Whether the notice has passed along the strip in white, its head and its tail.
  bool StripShows(const std::string& text) {
    e2e::StripNoticeWatch notice(text);
    return RunUntil([&] { return notice.Seen(Frame()); });
  }
  // The message box (300, 200): its picture at a corner left free by its text and OK button.
  bool MessageBoxShown() const { return FramePixel(300 + 4, 200 + 140) == kShellMessageColour; }
  bool MessageShown(const std::string& text) const { return MessageBoxShown() && DialogSays(text); }
  // The message box's OK.
  void CloseMessage() {
    MoveTo(10, 10);  // the pointer off the button: its word whole
    e2e::PictureCaption::Box ok;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", ok); }, 20)) << "the message box's OK";
    Click(ok.CentreX(), ok.CentreY());
    ASSERT_TRUE(RunUntil([&] { return !MessageBoxShown(); }, 50));
  }
};

TEST_F(E2eShellMessageTest, WelcomeBurstThenOneFrameOfEachFamily) {
  ASSERT_TRUE(EnterGame());
  // The welcome burst: the daily announcement (channel 10: yellow) and the time announcement (channel 12:
  // cyan) on the chat pane, the numbered notice on the strip.
  ASSERT_TRUE(RunUntil([&] { return ChatRowTop("每日公告: 欢迎", 0xFFE0) >= 0; }));
  EXPECT_TRUE(RunUntil([&] { return ChatRowTop("系统讯息: 目前伺服器", 0x07FF) >= 0; }, 50));
  EXPECT_TRUE(ChatPaneShows("2026/01/01 12:00:00", 0x07FF));
  EXPECT_TRUE(StripShows(NoticeTextOf(25)));

  // Kind 20: a chat row drawn in channel 10's colours (yellow ink outlined in red).
  server_->Push(20, Bytes({1}) + "AB");
  int rowTop = -1;
  ASSERT_TRUE(RunUntil([&] { return (rowTop = ChatRowTop("每日公告: AB", 0xFFE0)) >= 0; }));
  EXPECT_GT(CountColour(20, rowTop, 200, 15, 0xF800), 0);
  EXPECT_GT(CountColour(20, rowTop, 200, 15, 0xFFE0), 0);

  // Kind 93: a numbered notice scrolls along the strip in white.
  server_->Push(93, Bytes({5, 52, 0, 0}));
  EXPECT_TRUE(StripShows(NoticeTextOf(52)));

  // Kind 57: the top-ten board at its place, the name in its first row; its close button closes it.
  server_->Push(57, Bytes({1, 2, 'A', 'B', 9, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(220 + 3, 85 + 3) == kBoardColour; }));
  {
    int x = 0, y = 0;
    EXPECT_TRUE(e2e::ScreenText::FindInRows(Frame(), "AB", 0xFFFF, 85 + 132, 85 + 132 + 20, x, y));
    EXPECT_GE(x, 220 + 77);
    EXPECT_LT(x, 220 + 77 + 144);
  }
  {
    int cx = 0, cy = 0;
    // Looked for from the board's top down: the notice strip above it scrolls texts whose strokes may cross.
    ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), 0, 85, 800, 600, cx, cy)) << "the board's close button, by its cross";
    Click(cx, cy);
  }
  ASSERT_TRUE(RunUntil([&] { return FramePixel(220 + 3, 85 + 3) != kBoardColour; }, 50));

  // Kinds 146 and 255: message boxes.
  server_->Push(146, Bytes({0, 0xF4, 0x01, 0, 0, 2, 0, 'A', '1'}));
  ASSERT_TRUE(RunUntil([&] { return MessageShown("卡片<A1>充值完成！共充值了500点"); }));
  CloseMessage();
  server_->Push(255, "12345");
  ASSERT_TRUE(RunUntil([&] { return MessageShown("5"); }));
  CloseMessage();

  // Kind 137: the counter started at 100, then read back as kind 26 (0x1A).
  server_->Push(137, Bytes({1, 100, 0, 0, 0}));
  server_->Push(137, Bytes({2}));
  ASSERT_TRUE(RunUntil([&] { return !LastSeen(0x1A).empty(); }));
  EXPECT_EQ(LastSeen(0x1A).substr(0, 5), Bytes({0x1A, 100, 0, 0, 0}));

  // Kind 142: the checksum report of the mode comes back as kind 116.
  const size_t reports = CountSeen(116);
  server_->Push(142, Bytes({3}));
  ASSERT_TRUE(RunUntil([&] { return CountSeen(116) > reports; }));
  EXPECT_EQ(static_cast<uint8_t>(LastSeen(116)[1]), 3);

  // Kind 148: the disc giver's id typed into the question is answered with kind 121 (the request number the
  // message carried is kept by the stage: its unit test reads it).
  server_->Push(148, Bytes({7, 0, 0, 0, 1}));
  ASSERT_TRUE(WaitForTextInput(kPlainTextInput));
  ASSERT_TRUE(TypeIntoTextInput(kPlainTextInput, "12345", true));
  ASSERT_TRUE(RunUntil([&] { return !LastSeen(121).empty(); }));
  EXPECT_EQ(LastSeen(121).substr(0, 9), Bytes({121, 0x39, 0x30, 0, 0, 12, 0, 0, 0}));
}

}  // namespace
