// The shell's server messages over real TCP on the headless display: the welcome burst after the entry into
// the game, then one pushed frame of each family (chat row, notice strip, top-ten board, message boxes) and
// the client's answers that the server receives (the echo counter, the checksum report, the disc giver).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/files.h"
#include "windows/chat/qe_noteform.h"
#include "core/qe_noticetext.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "testsupport/font_builder.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kBoardColour = 0x39E7;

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
    testkit::FontBuilder().MarkAllLeftColumns().WriteTo(share, false);  // every drawn glyph shows ink
    testkit::MrgBuilder menu;
    menu.Add("ten001", e2e::SolidPicture(300, 200, kBoardColour));
    AddTextInputPicture(menu);
    menu.Add("yes001", e2e::SolidPicture(48 * 3, 20, 0x4208));  // the OK buttons (hit on their pixels)
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame());
    ASSERT_TRUE(RunUntil([&] { return qe_NoteForm != nullptr; }));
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
  std::string MessageShown() const {
    return qe_MessageForm && qe_MessageForm->Visible ? qe_MessageForm->Caption : "";
  }
  void CloseMessage() {
    qe_MessageForm->Close();
    Ticks(2);
  }
};

TEST_F(E2eShellMessageTest, WelcomeBurstThenOneFrameOfEachFamily) {
  EnterGame();
  // The welcome burst: the daily announcement and the time announcement on the chat pane, the numbered
  // notice on the strip.
  ASSERT_TRUE(RunUntil([&] { return qe_NoteForm->Rows.size() >= 2 && !qe_NoteForm->Notices.empty(); }));
  EXPECT_EQ(qe_NoteForm->Rows[0].rfind("每日公告: ", 0), 0u);
  EXPECT_EQ(qe_NoteForm->ChatRowAttributes[0].Channel, 10);
  EXPECT_EQ(qe_StageCtrl->ServerTimeText, "2026/01/01 12:00:00");
  EXPECT_EQ(qe_NoteForm->Notices.back().Text, NoticeTextOf(25));

  // Kind 20: a chat row drawn in channel 10's colours (red back, yellow text).
  qe_NoteForm->ClearChat();
  server_->Push(20, Bytes({1}) + "AB");
  ASSERT_TRUE(RunUntil([&] { return qe_NoteForm->Rows.size() == 1; }));
  for (int i = 0; i < 2; ++i) Tick();
  const int rowTop = qe_NoteForm->RowTop(0);
  EXPECT_GT(CountColour(qe_NoteForm->Left + 20, rowTop, 200, qe_NoteForm->LineHeight, 0xF800), 0);
  EXPECT_GT(CountColour(qe_NoteForm->Left + 20, rowTop, 200, qe_NoteForm->LineHeight, 0xFFE0), 0);

  // Kind 93: a numbered notice scrolls along the strip in white.
  qe_NoteForm->Notices.clear();
  server_->Push(93, Bytes({5, 52, 0, 0}));
  ASSERT_TRUE(RunUntil([&] { return !qe_NoteForm->Notices.empty(); }));
  for (int i = 0; i < 60; ++i) Tick();
  EXPECT_GT(CountColour(qe_NoteForm->Left + 20, qe_NoteForm->Top + 10, 250, 15, 0xFFFF), 0);

  // Kind 57: the top-ten board at its place.
  server_->Push(57, Bytes({1, 2, 'A', 'B', 9, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_TRUE(RunUntil([&] { return qe_VorTenBoard != nullptr; }));
  for (int i = 0; i < 2; ++i) Tick();
  EXPECT_EQ(qe_VorTenBoard->Names[0], "AB");
  EXPECT_EQ(client_.display.LastFrame().GetPixel(220 + 3, 85 + 3), kBoardColour);
  qe_VorTenBoard->Close();
  for (int i = 0; i < 2; ++i) Tick();

  // Kinds 146 and 255: message boxes.
  server_->Push(146, Bytes({0, 0xF4, 0x01, 0, 0, 2, 0, 'A', '1'}));
  ASSERT_TRUE(RunUntil([&] { return MessageShown() == "卡片<A1>充值完成！共充值了500点"; }));
  CloseMessage();
  server_->Push(255, "12345");
  ASSERT_TRUE(RunUntil([&] { return MessageShown() == "5"; }));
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

  // Kind 148: the disc giver's id typed into the question is answered with kind 121 and the request number.
  server_->Push(148, Bytes({7, 0, 0, 0, 1}));
  ASSERT_TRUE(WaitForTextInput(kPlainTextInput));
  EXPECT_EQ(qe_StageCtrl->DiscRequestNumber, 7u);
  ASSERT_TRUE(TypeIntoTextInput(kPlainTextInput, "12345", true));
  ASSERT_TRUE(RunUntil([&] { return !LastSeen(121).empty(); }));
  EXPECT_EQ(LastSeen(121).substr(0, 9), Bytes({121, 0x39, 0x30, 0, 0, 12, 0, 0, 0}));
}

}  // namespace
