// The account and top-up windows against the loopback test server over real TCP on the headless display:
// money button 1 opens the game-time window, a typed card goes out as a game-time card request and its
// result comes back in a message box, a pasted batch goes card by card, the payment window shows the QR
// picture, and the confirmation of deleting the character ends in the server's answer.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "foundation/qe_textnum.h"
#include "windows/hud/qe_hud.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "windows/account/qe_accountforms.h"
#include "core/qe_dispatch.h"
#include "windows/account/qe_form4.h"
#include "app/qe_loginform.h"
#include "windows/account/qe_payforms.h"
#include "windows/account/qe_qrcode.h"
#include "app/qe_stage.h"
#include "windows/account/qe_topupforms.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kAccountLoginColour = 0x8410, kMoneyColour = 0x07E0, kMonthColour = 0x001F, kPayColour = 0x4208;
constexpr uint16_t kMessageColour = 0x39E7;

class E2eAccountTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // messages are read off the frame
    testkit::MrgBuilder menu;
    menu.Add("add004", e2e::SolidPicture(196, 144, kMessageColour));  // the message box
    menu.Add("log010s", e2e::SolidPicture(591, 284, kAccountLoginColour));
    menu.Add("Btn212", e2e::SolidPicture(132, 44, kMoneyColour));
    menu.Add("lote06", e2e::SolidPicture(570, 449, kMonthColour));
    menu.Add("add002", e2e::SolidPicture(300, 240, kPayColour));
    menu.Add("yes001", e2e::SolidPicture(48 * 3, 20, 0x4208));  // the OK buttons (hit on their pixels)
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  std::vector<std::string> SeenOf(uint8_t kind) const { return Seen(kind); }
  // The message box (300, 200) is drawn: its picture at a corner left free by its text and OK button.
  bool MessageBoxShown() const { return FramePixel(300 + 4, 200 + 140) == kMessageColour; }
  bool MessageShown(const std::string& text) const { return MessageBoxShown() && DialogSays(text); }
  void CloseMessage() {
    Click(300 + 64 + 24, 200 + 98 + 10);  // the message box's OK
    Ticks(20);
  }
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame("pay1"));
    ASSERT_TRUE(RunUntil([&] { return qe_Role != nullptr; }));
    Ticks(5);
  }
};

TEST_F(E2eAccountTest, GameTimeCardBatchPaymentQrAndCharacterDeletion) {
  EnterGame();
  // Money button 1 (at 710, 5) opens the game-time window at (115, 76).
  ASSERT_NE(qe_MoneyButtons[1], nullptr);
  EXPECT_EQ(FramePixel(712, 7), kMoneyColour);
  Click(730, 25);
  Ticks(2);
  EXPECT_EQ(FramePixel(115 + 3, 76 + 3), kMonthColour);
  EXPECT_EQ(FramePixel(115 + 569, 76 + 448), kMonthColour);
  EXPECT_NE(FramePixel(115 + 571, 76 + 3), kMonthColour);

  // A typed card goes out as a game-time card request; the result (code 1 by its first digit) shows.
  Click(115 + 340 + 20, 76 + 90 + 9);  // the card number's field
  Type("1234567890");
  Click(115 + 340 + 20, 76 + 160 + 9);  // the password's field
  Type("abcdefghij");
  Click(115 + 360 + 24, 76 + 206 + 10);  // the card window's OK
  ASSERT_TRUE(RunUntil([&] { return MessageShown("卡片资料错误，请重新输入"); }));
  auto cards = SeenOf(193);
  ASSERT_FALSE(cards.empty());
  EXPECT_EQ(cards.back().substr(0, 4), std::string("\xC1\x08\x0A\x00", 4));
  EXPECT_EQ(cards.back().substr(4, 10), "1234567890");
  EXPECT_TRUE(qe_MonthCardForm->PasswordEditor->RawText.empty());
  CloseMessage();

  // A pasted batch (the assist panel's menu item is not there yet: shown in-process) goes card by card.
  ShowBatchTopUpWindow();
  Form4->Memo1->Paste("0000000001 password01\r\n3000000002 password02\r\n0000000001 password01\r\n");
  Form4->Button1Click();
  ASSERT_TRUE(RunUntil([&] { return Form4->State == 3; }));
  const auto batch = SeenOf(120);
  ASSERT_EQ(batch.size(), 2u);
  for (const auto& m : batch) EXPECT_EQ(m.back(), '\x01');
  std::vector<std::string> lines;
  for (const char* t : {"冲卡开始", "0000000001 成功", "3000000002 卡已使用过", "冲卡完毕！"})
    lines.push_back(ConvertTextForEdition(t));  // the result lines are in the edition's characters
  EXPECT_EQ(Form4->Memo2->Lines, lines);
  EXPECT_FALSE(MessageBoxShown());

  // The payment window (the account's enter state switched Alipay on) shows the QR picture at window (79, 48):
  // quiet zone white, finder dark.
  ShowSelectRechargeForm();
  qe_SelectRechargeForm->AlipayClick();
  ASSERT_NE(qe_PhoneRechargeForm, nullptr);
  Ticks(3);
  EXPECT_EQ(FramePixel(242 + 3, 188 + 3), kPayColour);
  EXPECT_EQ(FramePixel(242 + 79 + 1, 188 + 48 + 1), 0xFFFF);
  EXPECT_EQ(FramePixel(242 + 79 + 8, 188 + 48 + 8), 0x0000);
  EXPECT_EQ(FramePixel(242 + 79 + 8 + 27, 188 + 48 + 8 + 27), 0x0000);  // the finder's 7th module
  qe_PhoneRechargeForm->CloseClick();
  Ticks(2);

  // Deleting the character: the server's answer ends in its message.
  OpenDeleteRoleForm(1);
  qe_DeleteRoleForm->PasswordEditor->SetText("goodpw1");
  qe_DeleteRoleForm->SecondCodeEditor->SetText("code");
  qe_DeleteRoleForm->OkClick();
  ASSERT_TRUE(RunUntil([&] { return MessageShown("删除角色成功，游戏即将结束"); }));
  EXPECT_EQ(SeenOf(51).back(), std::string("\x33\x01\x07", 3) + "GOODPW1CODE");
}

}  // namespace
