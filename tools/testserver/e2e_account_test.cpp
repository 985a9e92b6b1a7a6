// The account and top-up windows against the loopback test server over real TCP on the headless display:
// money button 1 opens the game-time window, a typed card goes out as a game-time card request and its
// result comes back in a message box; the command bar's top-up offers the channels (its close box leaves
// without one) and shows the payment window with the QR picture,
// its deletion the confirmation that ends in the server's answer; the assist panel's menu opens the batch
// window, whose cards go card by card.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_hud_look.h"
#include "e2e_play_look.h"
#include "e2e_play_rows_look.h"
#include "testserver.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kAccountLoginColour = 0x8410, kMoneyColour = 0x07E0, kMonthColour = 0x001F, kPayColour = 0x4208;
constexpr uint16_t kMessageColour = 0x39E7, kAlipayColour = 0x7BEF;
constexpr uint16_t kAccountFieldColour = 0xBDF7;  // the editors' pictures, unlike every window's

class E2eAccountTest : public e2e::PlayLook<e2e::GameTest> {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // messages are read off the frame
    testkit::MrgBuilder menu;
    menu.Add("add004", e2e::SolidPicture(196, 144, kMessageColour));  // the message box
    menu.Add("log010s", e2e::SolidPicture(591, 284, kAccountLoginColour));
    // The buttons a case clicks carry the sample data's words and icons.
    menu.Add("Btn212", e2e::FacedPicture("Btn212", 132, 44, kMoneyColour));
    menu.Add("lote06", e2e::SolidPicture(570, 449, kMonthColour));
    menu.Add("add002", e2e::SolidPicture(300, 240, kPayColour));
    menu.Add("yes001", e2e::FacedPicture("yes001", 48 * 3, 20, 0x4208));  // the OK buttons
    menu.Add("an_zhifubao", e2e::FacedPicture("an_zhifubao", 65 * 3, 20, kAlipayColour));
    menu.Add("cls002", e2e::FacedPicture("cls002", 32, 16, 0x4208));
    if (fieldPictures_) {
      menu.Add("cwugon26", e2e::SolidPicture(172, 32, kAccountFieldColour));  // the game-time window's fields
      menu.Add("yes003", e2e::SolidPicture(142, 32, kAccountFieldColour));    // the password fields
    }
    e2e::AddFacedCommandBarPictures(menu, {"btn092", "btn117"}, kPlainCommandBarColour);  // "删除角色" and "充值" of its last page
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  // Whether the data folder carries the editors' own field pictures.
  bool fieldPictures_ = true;
  std::vector<std::string> SeenOf(uint8_t kind) const { return Seen(kind); }
  // The message box (300, 200) is drawn: its picture at a corner left free by its text and OK button.
  bool MessageBoxShown() const { return FramePixel(300 + 4, 200 + 140) == kMessageColour; }
  bool MessageShown(const std::string& text) const { return MessageBoxShown() && DialogSays(text); }
  // A button by the word on it.
  void ClickCaption(const std::string& caption) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), caption, box)) << caption;
    Click(box.CentreX(), box.CentreY());
  }
  // The message box's OK (the box covers the OK of a window behind it).
  void CloseMessage() {
    ASSERT_NO_FATAL_FAILURE(ClickCaption("确定"));
    Ticks(20);
  }
  // A click into the field under its label (the label in the colour, read off the frame): the box of another
  // colour than the window's that opens below it.
  void ClickFieldUnder(const std::string& label, uint16_t colour) {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayFieldUnderText(Frame(), label, colour, x, y)) << "the field under " << label;
    Click(x, y);
  }
  // Types the card and its password into the game-time window's fields by clicks and presses its OK.
  void TypeCard(const std::string& card, const std::string& password) {
    ASSERT_NO_FATAL_FAILURE(ClickFieldUnder("请输入储值卡卡号", 0xFFFF));
    Type(card);
    ASSERT_NO_FATAL_FAILURE(ClickFieldUnder("请输入储值卡密码", 0xFFFF));
    Type(password);
    ASSERT_NO_FATAL_FAILURE(ClickCaption("确定"));
  }
  // The batch window (centred, 467 x 352) shows the text in its ink from window (x, y).
  // The batch window's client area lies below its 22-pixel title bar.
  static constexpr int kBatchTitle = 22;
  bool BatchSays(const std::string& text, int x, int y) const {
    return e2e::ScreenText::At(Frame(), text, (800 - 467) / 2 + x, (600 - 352) / 2 + kBatchTitle + y, 0x0841);
  }
  void EnterGame(const std::string& account = "pay1") {
    ASSERT_TRUE(GameTest::EnterGame(account));
    // The HUD: money button 1 at (710, 5).
    ASSERT_TRUE(RunUntil([&] { return FramePixel(712, 7) == kMoneyColour; }));
    Ticks(5);
  }
};

TEST_F(E2eAccountTest, GameTimeCardPaymentQrAndCharacterDeletion) {
  EnterGame();
  // Money button 1 (at 710, 5) opens the game-time window at (115, 76).
  EXPECT_EQ(FramePixel(712, 7), kMoneyColour);
  ClickCaption("月卡");
  Ticks(2);
  EXPECT_EQ(FramePixel(115 + 3, 76 + 3), kMonthColour);
  EXPECT_EQ(FramePixel(115 + 569, 76 + 448), kMonthColour);
  EXPECT_NE(FramePixel(115 + 571, 76 + 3), kMonthColour);

  // A typed card goes out as a game-time card request; the result (code 1 by its first digit) shows.
  TypeCard("1234567890", "abcdefghij");
  ASSERT_TRUE(RunUntil([&] { return MessageShown("卡片资料错误，请重新输入"); }));
  auto cards = SeenOf(193);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards.back(), std::string("\xC1\x08\x0A\x00", 4) + "1234567890" + std::string("\x0A\x00", 2) + "abcdefghij" +
                              std::string(1, '\0'));
  CloseMessage();
  // The OK closed the window; opened again, both fields are empty: the next card carries only what is typed
  // now (a card of "0" succeeds).
  EXPECT_NE(FramePixel(115 + 3, 76 + 3), kMonthColour);
  ClickCaption("月卡");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(115 + 3, 76 + 3) == kMonthColour; }, 50));
  TypeCard("0987654321", "klmnopqrst");
  ASSERT_TRUE(RunUntil([&] { return MessageShown("卡片<0987654321>充值完成！共充值了100点"); }));
  cards = SeenOf(193);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards.back(), std::string("\xC1\x08\x0A\x00", 4) + "0987654321" + std::string("\x0A\x00", 2) + "klmnopqrst" +
                              std::string(1, '\0'));
  CloseMessage();
  EXPECT_NE(FramePixel(115 + 3, 76 + 3), kMonthColour);

  // The payment window: the command bar's "充值" (its last page) offers the channels, and Alipay (switched on by
  // the account's enter state) shows the QR picture at window (79, 48): quiet zone white, finder dark.
  // The choice's close box (the cross in its top band) lets the player out without a top-up; the bar then opens
  // it again.
  const auto choiceShown = [&] { return FramePixel(242 + 8 + 86 + 4, 188 + 8 + 160 + 4) == kAlipayColour; };
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"系统", U"充值", "充值"));
  ASSERT_TRUE(RunUntil(choiceShown, 50));
  {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), 242, 188, 242 + 300, 188 + 40, x, y)) << "the choice's close box";
    Click(x, y);
    ASSERT_TRUE(RunUntil([&] { return !choiceShown(); }, 50)) << "the close box hides the choice";
  }
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"系统", U"充值", "充值"));
  ASSERT_TRUE(RunUntil(choiceShown, 50));
  ClickCaption("支付宝");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(242 + 79 + 8, 188 + 48 + 8) == 0x0000; }, 50));
  EXPECT_EQ(FramePixel(242 + 3, 188 + 3), kPayColour);
  EXPECT_EQ(FramePixel(242 + 79 + 1, 188 + 48 + 1), 0xFFFF);
  EXPECT_EQ(FramePixel(242 + 79 + 8 + 27, 188 + 48 + 8 + 27), 0x0000);  // the finder's 7th module
  int cx = 0, cy = 0;
  // Its close button by its cross, in the window's top band (the QR picture below may hold crosses of its own).
  ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), 242, 188, 242 + 300, 188 + 40, cx, cy)) << "its close button";
  Click(cx, cy);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(242 + 3, 188 + 3) != kPayColour; }, 50));

  // Deleting the character (the last page's "删除角色"): the password and the second code are typed into their
  // fields, Return on the second code confirms, and the server's answer ends in its message.
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"系统", U"删除", "删除角色"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(250 + 3, 150 + 3) == kPayColour; }, 50));
  ASSERT_NO_FATAL_FAILURE(ClickFieldUnder("输入密码", 0x0841));
  Type("goodpw1");
  ASSERT_NO_FATAL_FAILURE(ClickFieldUnder("输入暗码", 0x0841));
  Type("code");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return MessageShown("删除角色成功，游戏即将结束"); }));
  const auto deletions = SeenOf(51);
  ASSERT_EQ(deletions.size(), 1u);
  EXPECT_EQ(deletions.back(), std::string("\x33\x01\x07", 3) + "GOODPW1CODE");
}

// Up from a point inside a field: past the field's face, the first other colour is the well's sunken edge,
// not the window's ground.
bool SunkenAbove(const plat::Surface& frame, int x, int y, uint16_t ground) {
  const plat::SurfaceView v = frame.View();
  const uint16_t face = *v.At(x, y);
  int top = y;
  while (top > 0 && *v.At(x, top - 1) == face) --top;
  return top > 0 && *v.At(x, top - 1) != ground && face != ground;
}

// Where no field picture comes with the data, the fields still show as wells a player can see and type into.
class E2eAccountWellsTest : public E2eAccountTest {
 protected:
  E2eAccountWellsTest() { fieldPictures_ = false; }
};

TEST_F(E2eAccountWellsTest, TheCardAndPasswordFieldsAreWellsUnderTheirLabels) {
  EnterGame();
  ClickCaption("月卡");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(115 + 3, 76 + 3) == kMonthColour; }, 50));
  MoveTo(20, 590);
  Ticks(2);
  for (const char* label : {"请输入储值卡卡号", "请输入储值卡密码"}) {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayFieldUnderText(Frame(), label, 0xFFFF, x, y)) << "the field under " << label;
    EXPECT_TRUE(SunkenAbove(Frame(), x, y, kMonthColour)) << label;
  }
  // The wells take the card where a player types it.
  TypeCard("1234567890", "abcdefghij");
  ASSERT_TRUE(RunUntil([&] { return MessageShown("卡片资料错误，请重新输入"); }));
  ASSERT_EQ(SeenOf(193).size(), 1u);
  CloseMessage();

  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"系统", U"删除", "删除角色"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(250 + 3, 150 + 3) == kPayColour; }, 50));
  MoveTo(20, 590);
  Ticks(2);
  for (const char* label : {"输入密码", "输入暗码"}) {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayFieldUnderText(Frame(), label, 0x0841, x, y)) << "the field under " << label;
    EXPECT_TRUE(SunkenAbove(Frame(), x, y, kPayColour)) << label;
  }
}

// The batch top-up window as a player with the assist panel meets it ("assist1").
TEST_F(E2eAccountTest, BatchTopUpFromTheAssistPanelMenuGoesCardByCard) {
  EnterGame("assist1");
  // F12 shows the assist panel (centred), whose menu "指令" holds "批量冲卡". "冲卡" sends the listed cards card
  // by card, each card once; the results are listed on the right.
  Key(plat::Key::F12);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "指令", 0xFFFF, x, y); }, 50)) << "the panel's menu";
  Click(x + 16, y + 8);
  MoveTo(x + 220, y + 8);  // the pointer off the menu
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "批量冲卡", 0x0841, x, y); }, 50)) << "the menu's item";
  Click(x + 32, y + 8);
  MoveTo(20, 20);  // the pointer off the batch window
  ASSERT_TRUE(RunUntil([&] { return BatchSays("每行一个，卡号与密码之间请保留空格", 8, 7); }, 50));
  // The card lines typed into the card list (the empty white box under its label) after a click in it, Return
  // ending each line.
  {
    // The card list is white paper sunk into the window's grey.
    int fx = 0, fy = 0;
    ASSERT_TRUE(e2e::PlayFieldUnderText(Frame(), "每行一个，卡号与密码之间请保留空格", 0x0841, fx, fy));
    EXPECT_TRUE(SunkenAbove(Frame(), fx, fy, 0xC618)) << "the card list's well";
  }
  ASSERT_NO_FATAL_FAILURE(ClickFieldUnder("每行一个，卡号与密码之间请保留空格", 0x0841));
  MoveTo(20, 20);
  for (const char* line : {"0000000001 password01", "3000000002 password02", "0000000001 password01"}) {
    Type(line);
    Key(plat::Key::Return);
  }
  EXPECT_TRUE(BatchSays("3000000002 password02", 7 + 2, 23 + 15));  // the second line as typed
  ASSERT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "冲卡", x, y)) << "the 冲卡 button";
  Click(x + 16, y + 8);
  const std::vector<std::string> lines = {"冲卡开始", "0000000001 成功", "3000000002 卡已使用过", "冲卡完毕！"};
  ASSERT_TRUE(RunUntil([&] { return BatchSays(lines.back(), 262 + 2, 118 + 15 * 3); }));
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_TRUE(BatchSays(lines[i], 262 + 2, 118 + 15 * static_cast<int>(i))) << i;
  EXPECT_FALSE(BatchSays("0000000001 password01", 7 + 2, 23)) << "the card list is emptied as the batch starts";
  const auto batch = SeenOf(120);
  ASSERT_EQ(batch.size(), 2u);
  EXPECT_EQ(batch[0], std::string("\x78\x0A\x00", 3) + "0000000001" + std::string("\x0A\x00", 2) + "password01" + "\x01");
  EXPECT_EQ(batch[1], std::string("\x78\x0A\x00", 3) + "3000000002" + std::string("\x0A\x00", 2) + "password02" + "\x01");
  EXPECT_FALSE(MessageBoxShown());
}

}  // namespace
