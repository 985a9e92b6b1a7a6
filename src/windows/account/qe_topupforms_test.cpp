#include "windows/account/qe_topupforms.h"

#include <gtest/gtest.h>

#include "windows/account/qe_accounttest_env.h"
#include "windows/account/qe_form4.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_giftchoice.h"
#include "platform/system.h"
#include "testsupport/byte_text.h"
#include "ui/qe_editor.h"

namespace {

using testkit::ByteText;

std::string Str16(const std::string& s) { return ByteText({static_cast<int>(s.size()), 0}) + s; }

class TopUpFormsTest : public ::testing::Test {
 protected:
  testkit::AccountWindowsEnv env;
};

TEST_F(TopUpFormsTest, PointCardLengthsAndTheRunningBatch) {
  struct Row {
    size_t cardBytes;
    bool sent;
  };
  for (const Row r : {Row{9, false}, Row{10, true}, Row{20, true}, Row{21, false}}) {
    ShowUsePointCardForm();
    Tqe_UsePointCardForm* w = qe_UsePointCardForm;
    const std::string card(r.cardBytes, '1');
    w->CardEditor->SetText(card);  // the editor takes at most 18 bytes
    w->CardEditor->RawText = card;
    w->PasswordEditor->RawText = "pppppppppp";
    w->OkClick();
    if (r.sent) {
      EXPECT_EQ(env.Sent(), std::vector<std::string>{"\x78" + Str16(card) + Str16("pppppppppp") + ByteText({0})});
      EXPECT_EQ(qe_UsePointCardForm, nullptr);
      qe_MenuHandler->ProcessQueues();
    } else {
      EXPECT_TRUE(env.Sent().empty()) << r.cardBytes;
      EXPECT_EQ(env.Box(), "卡片资料错误，请重新输入");
    }
    EXPECT_TRUE(w == qe_UsePointCardForm || r.sent);
  }
  EXPECT_EQ(qe_UsePointCardForm->CardEditor->MaxLength, 18);
  // With the batch window shown, OK only tells so.
  ShowBatchTopUpWindow();
  qe_UsePointCardForm->CardEditor->RawText = std::string(10, '1');
  qe_UsePointCardForm->PasswordEditor->RawText = std::string(10, '2');
  qe_UsePointCardForm->OkClick();
  EXPECT_EQ(env.Box(), "内挂正在进行充值操作");
  EXPECT_TRUE(env.Sent().empty());
}

TEST_F(TopUpFormsTest, GameTimeCardRefreshAndShopSwitches) {
  ShowMonthCardForm();
  Tqe_MonthCardForm* w = qe_MonthCardForm;
  EXPECT_TRUE(w->AtmButton->Focused);
  w->CardEditor->RawText = "123456789";
  w->PasswordEditor->RawText = "abcdefghij";
  w->OkClick();
  EXPECT_EQ(env.Box(), "卡片资料错误，请重新输入");
  EXPECT_TRUE(w->PasswordEditor->RawText.empty());
  w->CardEditor->RawText = "1234567890";
  w->PasswordEditor->RawText = "abcdefghij";
  w->OkClick();
  EXPECT_EQ(env.Sent(), std::vector<std::string>{ByteText({193, 8}) + Str16("1234567890") + Str16("abcdefghij") +
                                                 ByteText({0})});
  // Refresh: the first press always; a second within 5000 ms is refused.
  w->RefreshClick();
  env.ui.Advance(4999);
  w->RefreshClick();
  EXPECT_EQ(env.Sent(), std::vector<std::string>{ByteText({193, 5})});
  EXPECT_EQ(env.Notices(), std::vector<std::string>{"还未到刷新时间"});
  env.ui.Advance(1);
  w->RefreshClick();
  EXPECT_EQ(env.Sent().size(), 1u);
  // Shop rows: the MyCard row with MyCard on but ATM off still needs the ATM switch.
  env.role.paymentQrSwitch = kSwitchMyCard;
  w->MouseDown(0, w->Left + 175, w->Top + 170);
  EXPECT_EQ(env.Notices(), std::vector<std::string>{"ATM 充值功能暂时未开放"});
  env.role.paymentQrSwitch = 0;
  w->MouseDown(0, w->Left + 175, w->Top + 202);
  EXPECT_EQ(env.Notices(), std::vector<std::string>{"Mycard 充值功能暂时未开放"});
  w->AtmClick();
  EXPECT_EQ(env.Notices(), std::vector<std::string>{"ATM 充值功能暂时未开放"});
  EXPECT_EQ(w->RowAt(w->Left + 175, w->Top + 93), 2);
  EXPECT_EQ(w->RowAt(w->Left + 175, w->Top + 140), 0);
  EXPECT_EQ(Tqe_MonthCardForm::PageAddress(1), "https://shop.example.com/atm/tolvfree/");
  EXPECT_EQ(Tqe_MonthCardForm::PageAddress(4),
            "https://mycard.example.com/MyCardMicropayment/MyCardAgreement.aspx?gameid=QEGAME");
  EXPECT_EQ(PercentEncode("a b/中"), "a%20b%2F%D6%D0");
}

TEST_F(TopUpFormsTest, ExpiredAccountCardsByPrefix) {
  std::vector<std::string> calls;
  TAccountHooks& h = AccountHooks();
  h.fillListForm = [&calls](int family, int kind, const std::string& data) {
    calls.push_back("list " + std::to_string(family) + " " + std::to_string(kind) + " " + data);
  };
  const auto type = [](const std::string& card, const std::string& password) {
    ShowSaveMonthCardForm();
    qe_SaveMonthCardForm->CardEditor->RawText = card;
    qe_SaveMonthCardForm->PasswordEditor->RawText = password;
    qe_SaveMonthCardForm->OkClick();
    qe_MenuHandler->ProcessQueues();
  };
  type("gh426200", "pw");  // the gift choice opens, modal, with the card padded and the second option set
  ASSERT_NE(qe_ShoesOrDrug, nullptr);
  EXPECT_TRUE(qe_ShoesOrDrug->Visible);
  EXPECT_EQ(qe_ShoesOrDrug->OptionSet, 2);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, qe_ShoesOrDrug);
  EXPECT_TRUE(CardHolder().Held);
  EXPECT_EQ(CardHolder().Number, "gh426200  ");
  EXPECT_EQ(CardHolder().Password, "pw        ");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(env.Box(), "");
  qe_ShoesOrDrug->OnCancelClick();  // back to the top-up window, the card forgotten
  EXPECT_FALSE(CardHolder().Held);
  calls.clear();
  type("GH426199", "pw");  // falls to the last row: nothing is sent, the player is told
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(env.Box(), "此储值方式暂不开放，请改用其他储值卡");
  qe_MenuHandler->ProcessQueues();
  EXPECT_NE(qe_SaveMonthCardForm, nullptr);  // closing the box reopens the window
  type("GD 12", "x");
  EXPECT_EQ(calls, std::vector<std::string>{"list 255 134 GD00000012@#@x         "});
  calls.clear();
  type("GD253101", "x");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(env.Box().empty());
  type("td7", "secret");
  ASSERT_NE(qe_MonthCardForm2, nullptr);
  EXPECT_EQ(qe_MonthCardForm2->CardText, "TD00000007");
  EXPECT_EQ(qe_MonthCardForm2->CardPassword, "secret    ");
  qe_MonthCardForm2->CancelClick();
  EXPECT_TRUE(qe_MonthCardForm2->CardPassword.empty());
  type("GF12345678901", "x");  // 11 bytes skip the prefix table
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(env.Box().empty());
  EXPECT_TRUE(env.Sent().empty());
  int32_t n = 0;
  EXPECT_TRUE(Tqe_SaveMonthCardForm::IsPrefixNumber("gd 42 ", "GD", &n));
  EXPECT_EQ(n, 42);
  EXPECT_FALSE(Tqe_SaveMonthCardForm::IsPrefixNumber("GD4x", "GD"));
  EXPECT_FALSE(Tqe_SaveMonthCardForm::IsPrefixNumber("GD", "GD"));
}

// ---- batch top-up ----

class BatchTopUpTest : public TopUpFormsTest {
 protected:
  void SetUp() override { ShowBatchTopUpWindow(); }
  TForm4& F() { return *Form4; }
  // Steps the batch for ms milliseconds in 20 ms ticks.
  void Run(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 20) {
      env.ui.Advance(20);
      F().Step();
    }
  }
  static std::string Card(int i) { return "C" + std::to_string(100000000 + i); }
};

TEST_F(BatchTopUpTest, DuplicatesAndMalformedLinesAreSkippedAndCardsGoOneAtATime) {
  F().Memo1->Paste(Card(1) + " pass000001\r\n" + Card(1) + " pass000009\n" + Card(2) + "  pass000002\n" +
                   Card(3) + " pass000003\tx\n" + "short pass000004\n" + Card(4) + " pass000004");
  F().Button1Click();
  EXPECT_EQ(F().CardCount, 3);  // card 1 once, card 2's double blank skipped, card 3 (tab dropped), card 4
  EXPECT_TRUE(F().Memo1->IsEmpty());
  EXPECT_FALSE(F().Button1->Enabled);
  Run(280);
  EXPECT_TRUE(env.Sent().empty());
  Run(40);
  auto sent = env.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], "\x78" + Str16(Card(1)) + Str16("pass000001") + ByteText({1}));
  Run(2000);  // a result is outstanding: nothing more
  EXPECT_TRUE(env.Sent().empty());
  EXPECT_TRUE(ReportCardTopUpResult(Card(1), 8, 0));  // too fast: the same card again
  Run(300);
  sent = env.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(3, 10), Card(1));
  EXPECT_TRUE(ReportCardTopUpResult(Card(1), 0, 50));
  Run(300);
  EXPECT_TRUE(ReportCardTopUpResult(Card(3), 3, 0));
  Run(300);
  EXPECT_EQ(env.Sent().size(), 2u);
  EXPECT_TRUE(ReportCardTopUpResult(Card(4), 99, 0));
  Run(300);
  EXPECT_EQ(F().State, 3);
  EXPECT_EQ(F().Memo2->Lines, (std::vector<std::string>{"冲卡开始", Card(1) + " 成功", Card(3) + " 卡已使用过",
                                                        Card(4) + " ", "冲卡完毕！"}));
  EXPECT_TRUE(F().Cards[0].CardPassword.empty());
  Run(20);
  EXPECT_TRUE(F().Button1->Enabled);
  EXPECT_EQ(F().Button1->Caption, "冲卡");
}

TEST_F(BatchTopUpTest, StopLeavesALateResultToTheMessageBox) {
  F().Memo1->Paste(Card(1) + " pass000001\n" + Card(2) + " pass000002");
  F().Button1Click();
  Run(300);
  EXPECT_EQ(env.Sent().size(), 1u);
  EXPECT_TRUE(F().IsRunning());
  F().Button2Click();
  EXPECT_EQ(F().Memo2->Lines.back(), "冲卡中断！");
  EXPECT_TRUE(F().Cards[1].CardNumber.empty());
  EXPECT_FALSE(ReportCardTopUpResult(Card(1), 0, 30));
  EXPECT_EQ(env.Box(), "卡片<" + Card(1) + ">充值完成！共充值了30点");
  EXPECT_EQ(F().Memo2->Lines.back(), "冲卡中断！");
  ShowCardTopUpResultBox(Card(2), 8, 0);
  EXPECT_EQ(env.Box(), "操作太快");
  ShowCardTopUpResultBox(Card(2), 9, 0);
  EXPECT_EQ(env.Box(), "");
  Run(1000);
  EXPECT_TRUE(env.Sent().empty());
}

TEST_F(BatchTopUpTest, AtMostFiftyCardsAndOurLinesForTheLimitAndNoCard) {
  F().Memo1->Paste("bad line\n\n");
  F().Button1Click();
  EXPECT_EQ(F().Memo2->Lines, std::vector<std::string>{TForm4::kNoCardLine});
  EXPECT_EQ(F().State, 3);
  std::string text;
  for (int i = 0; i < 52; ++i) text += Card(i) + " pass000000\n";
  F().Memo1->Paste(text);
  F().Button1Click();
  EXPECT_EQ(F().CardCount, 50);
  EXPECT_EQ(F().Memo2->Lines, (std::vector<std::string>{"冲卡开始", TForm4::kTooManyCardsLine}));
  // The clipboard pastes with a right click or Ctrl+V; Enter and Backspace edit the lines.
  F().Memo1->Wipe();
  plat::SetClipboardText("1111111111 2222222222\r\n");
  F().Memo1->RightMouseDown(0, 0, 0);
  uint16_t key = 'V';
  F().Memo1->KeyDown(key, kCtrlKey);
  EXPECT_EQ(key, 0);
  F().Memo1->CharInput('x');
  F().Memo1->CharInput('\x07');
  EXPECT_EQ(F().Memo1->Lines, (std::vector<std::string>{"1111111111 2222222222", "1111111111 2222222222", "x"}));
  for (int i = 0; i < 2; ++i) {
    key = 8;
    F().Memo1->KeyDown(key, 0);
  }
  EXPECT_EQ(F().Memo1->Lines.size(), 2u);
  plat::SetClipboardText("");
  // Pasted text: line breaks split lines, other control bytes are dropped.
  EXPECT_EQ(TForm4::SplitPasted("a\x01" "b\r\nc\rd\n"), (std::vector<std::string>{"ab", "c", "d", ""}));
}

}  // namespace
