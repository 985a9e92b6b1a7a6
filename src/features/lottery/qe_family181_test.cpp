// The short-message result, the word lottery and family 181: notices and chat lines, the bag and the money,
// the status words of the rest, the booking slot texts, the fixed answer, the forced rename; short bodies
// are dropped with a warning line.
#include "features/lottery/qe_family181.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/lottery/qe_lottery.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"

namespace {

std::string F181Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string F181Le16(uint32_t v) { return F181Bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF)}); }
std::string F181Le32(uint32_t v) { return F181Le16(v & 0xFFFF) + F181Le16(v >> 16); }

class Family181Test : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterLotteryFeature();
    Family181Hooks() = {};
  }
  void TearDown() override {
    DropLotteryWindows();
    Family181Hooks() = {};
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Send(uint8_t kind, const std::string& body) { DispatchMessage(session, kind, body); }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : capture.Notices) out.push_back(n.Text);
    return out;
  }

  testkit::TTestSession session;
  testkit::NoticeCapture capture;
  testkit::TempDir dir;
};

TEST_F(Family181Test, ShortMessageResultsAndTheWordLottery) {
  Send(151, F181Bytes({1, 50, 0, 0, 0}));
  Send(151, F181Bytes({2, 7, 0, 0, 0}));
  Send(151, F181Bytes({3, 7, 0, 0, 0}));
  EXPECT_EQ(Notices(), (std::vector<std::string>{"简讯发送成功  剩余点数:50点", "简讯发送失败  剩余点数:7点"}));
  capture.Notices.clear();

  // Bought: the ticket in the bag, the money and the lottery value taken.
  ItemRecord& ticket = ItemTable[static_cast<size_t>(++ItemCount)];
  ticket.Code = kWordLotteryTicket;
  ticket.Kind = 30;
  ticket.Name = "字花";
  BuildItemCodeIndex();
  Put(3, 7, kWordLotteryTicket);
  Send(164, F181Le16(kWordLotteryTicket) + F181Le16(1) + F181Bytes({0}) + F181Le32(900) + F181Le32(77));
  EXPECT_EQ(role->money, 900u);
  EXPECT_EQ(WordLotteryValue, 77u);
  EXPECT_EQ(Notices(), std::vector<std::string>{"您已经成功购得字花"});
  ASSERT_EQ(role->Entry(3, 0).Code(), kWordLotteryTicket);
  // Drawn with the money unchanged: no win, and the tickets still go.
  Send(165, F181Le32(900));
  EXPECT_EQ(Notices().back(), "您未中奖");
  EXPECT_NE(role->Entry(3, 0).Code(), kWordLotteryTicket);
  EXPECT_NE(role->Entry(3, 7).Code(), kWordLotteryTicket);
  Send(165, F181Le32(1500));
  EXPECT_EQ(Notices().back(), "本期字花开奖您共赢得600元");

  // The chat line only with its option on; the text is an argument, never a format.
  Send(166, "%s%n");
  EXPECT_TRUE(capture.ChatLines.empty());
  settings.Options[25] = 1;
  Send(166, "%s%n");
  ASSERT_EQ(capture.ChatLines.size(), 1u);
  EXPECT_EQ(capture.ChatLines[0].Text, "<字花>: %s%n");
  EXPECT_EQ(capture.ChatLines[0].Channel, 8);
}

TEST_F(Family181Test, RestBookingsAuctionsAndTheFixedAnswer) {
  struct Case {
    std::string Body;
    std::vector<std::string> Notices;
  };
  const std::string rest = F181Le16(300) + F181Le32(4000) + F181Le16(200);
  const std::string summary = "休息结束，目前的精：300  气：4000  神：200";
  const std::vector<Case> cases = {
      {F181Bytes({12, 7, 1}), {"16:00°17:30  预定成功"}},
      {F181Bytes({12, 5, 2}), {"22:00°23:30  不能预定"}},
      {F181Bytes({12, 11, 1}), {}},
      {F181Bytes({6}) + rest + F181Le16(20000) + F181Le16(0), {summary}},
      {F181Bytes({6}) + rest + F181Le16(20005) + F181Le16(0), {summary, "因为被小毒虫咬到以致中毒"}},
      {F181Bytes({6}) + rest + F181Le16(20000) + F181Le16(3), {summary, "刚刚睡觉时受到风寒现在昏迷中"}},
      {F181Bytes({6}) + rest + F181Le16(20005) + F181Le16(3), {summary}},
      {F181Bytes({6}) + rest + F181Le16(52768) + F181Le16(0), {}},
      {F181Bytes({5, 2}), {"要隔30分钟"}},
      {F181Bytes({8, 2}), {"休息失败"}},
      {F181Bytes({27, 1}) + F181Le32(55), {"设定查询拍卖物品成功，等候系统佳音"}},
      {F181Bytes({27, 2}), {"设定查询拍卖物品失败"}},
      {F181Bytes({24, 0}), {"你猜错了！"}},
      {F181Bytes({28}), {"更名成功"}},
      {F181Bytes({13}), {}},
      {F181Bytes({36, 1, 2}), {}},
  };
  for (const Case& c : cases) {
    capture.Notices.clear();
    Send(181, c.Body);
    EXPECT_EQ(Notices(), c.Notices) << "sub-code " << int(uint8_t(c.Body[0]));
  }
  EXPECT_EQ(role->energy, 300);
  EXPECT_EQ(role->status[5], 5);
  EXPECT_EQ(role->status[9], 3);
  EXPECT_EQ(role->money, 55u);

  Send(181, F181Bytes({26, 3}) + "%d剑");
  Send(181, F181Bytes({26, 11}) + "x");
  ASSERT_EQ(capture.ChatLines.size(), 1u);
  EXPECT_EQ(capture.ChatLines[0].Text, "拍卖讯息：你所查询的「%d剑」物品，目前在第三频道拍卖");
  EXPECT_EQ(capture.ChatLines[0].Channel, 14);

  Send(181, F181Bytes({33}));
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.sent[0], std::string(reinterpret_cast<const char*>(kFixedAnswer181), 8));

}

TEST_F(Family181Test, PairPracticeQuestionAnswersTheInviter) {
  Tqe_OKCancelForm ask;
  qe_OKCancelForm = &ask;
  players.Ensure(77)->SetName("Mu");
  Send(181, F181Bytes({1}) + F181Le32(78));  // an unknown player asks nothing
  EXPECT_FALSE(ask.Waiting());
  for (const bool yes : {true, false}) {
    hooks.sent.clear();
    Send(181, F181Bytes({1}) + F181Le32(77));
    ASSERT_TRUE(ask.Waiting());
    EXPECT_EQ(ask.Prompt, "Mu问你现在要一起修练玉女心经吗？");
    if (yes) ask.Confirm();
    else ask.Cancel();
    ASSERT_EQ(hooks.sent.size(), 1u);
    EXPECT_EQ(hooks.sent[0], F181Bytes({0x94, 2}) + F181Le32(77) + F181Bytes({yes ? 1 : 2}));
  }
  qe_OKCancelForm = nullptr;
}

TEST_F(Family181Test, PlayersAreRenamedAndShortBodiesDropped) {
  Tqe_Player* p = players.Ensure(77);
  ASSERT_NE(p, nullptr);
  p->SetName("Old");
  Send(181, F181Bytes({3}) + F181Le32(77));
  EXPECT_EQ(Notices(), std::vector<std::string>{"Old拒绝与你修练玉女心经"});
  Send(181, F181Bytes({30}) + F181Le32(77) + "NewName");
  EXPECT_EQ(p->GetName(), "NewName");
  Send(181, F181Bytes({30}) + F181Le32(78) + "Other");  // unknown: nothing

  testkit::WarningLogInFolder log(dir.Path());
  for (const std::string& body : {F181Bytes({1, 2}), F181Bytes({6, 1, 2, 3}), F181Bytes({12, 1}), F181Bytes({26}), F181Bytes({22}), std::string()})
    Send(181, body);
  Send(151, F181Bytes({1, 50}));
  Send(164, F181Bytes({1, 2, 3}));
  Send(165, F181Bytes({1}));
  EXPECT_EQ(log.Count("is short"), 9);
}

TEST_F(Family181Test, TheForcedRenameRefusesTheSystemNameAndSendsAValidOne) {
  CreateSharedWindows();
  std::vector<std::string> checked;
  Family181Hooks().nameAccepted = [&](const std::string& n) {
    checked.push_back(n);
    return n != "坏字";
  };
  Send(181, F181Bytes({29}));
  EXPECT_EQ(Notices(), std::vector<std::string>{"此名字已有人使用"});
  ASSERT_TRUE(qe_TextInputForm->Visible);
  EXPECT_EQ(qe_TextInputForm->Prompt, "您的姓名跟其他的玩家重复，必须更名");
  EXPECT_FALSE(qe_TextInputForm->CancelButton->Visible);
  for (const char* bad : {"系统", "坏字", "a b"}) {
    capture.Notices.clear();
    qe_TextInputForm->Editor->SetText(bad);
    qe_TextInputForm->Confirm();
    EXPECT_EQ(Notices(), std::vector<std::string>{"请输入正确玩家姓名"}) << bad;
    EXPECT_TRUE(qe_TextInputForm->Visible) << "asked again";
  }
  EXPECT_TRUE(Sent(0x94).empty());
  qe_TextInputForm->Editor->SetText("新名字");
  qe_TextInputForm->Confirm();
  ASSERT_EQ(Sent(0x94).size(), 1u);
  EXPECT_EQ(Sent(0x94)[0].substr(0, 2), "\x94\x12");
  EXPECT_NE(Sent(0x94)[0].find("新名字"), std::string::npos);
  EXPECT_TRUE(qe_TextInputForm->CancelButton->Visible);
  DestroySharedWindows();
}

}  // namespace
