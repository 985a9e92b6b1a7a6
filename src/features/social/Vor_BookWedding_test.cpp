// The wedding booking window and the wedding message: the calendar's headers, the booking rules by the
// time of day, the booking records as the server sends them, and what goes back to the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qe_gameset.h"

#include "features/social/Vor_AskMarry.h"
#include "features/social/Vor_BookWedding.h"
#include "features/social/Vor_Invitation.h"
#include "features/social/qe_social.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "testsupport/notice_capture.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/short_body.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"

namespace {

TEST(BookWeddingRules, HeadersFollowTheGameCalendar) {
  // 29 days and 60 ticks into month 12 (m0 = 11).
  const uint32_t base = 11 * 2880 + 29 * 96 + 60;
  EXPECT_EQ(TVor_BookWedding::HeaderOf(base, 0), "12月30日");
  EXPECT_EQ(TVor_BookWedding::HeaderOf(base, 1), " 1月 1日");
  EXPECT_EQ(TVor_BookWedding::HeaderOf(base, 7), " 1月 7日");
  EXPECT_EQ(TVor_BookWedding::HeaderOf(4 * 2880 + 11 * 96, 0), " 5月12日");
}

TEST(BookWeddingRules, SlotsCloseWithTheTimeOfDay) {
  // {day column, slot, period, bookable, cancellable}
  struct Case {
    int day, slot, period;
    bool book, cancel;
  };
  for (const Case& c : {Case{0, 3, 5, true, true}, Case{0, 2, 5, false, false}, Case{0, 3, 7, false, true},
                        Case{0, 3, 8, false, false}, Case{0, 0, 0, false, false}, Case{0, 1, 1, false, true},
                        Case{1, 0, 8, true, true}, Case{1, 0, 9, false, true}, Case{1, 0, 11, false, false},
                        Case{1, 3, 11, true, true}, Case{7, 0, 11, true, true}}) {
    SCOPED_TRACE(std::to_string(c.day) + "/" + std::to_string(c.slot) + " at " + std::to_string(c.period));
    EXPECT_EQ(TVor_BookWedding::Bookable(c.day, c.slot, c.period), c.book);
    EXPECT_EQ(TVor_BookWedding::Cancellable(c.day, c.slot, c.period), c.cancel);
  }
}

TEST(BookWeddingRules, NamesSplitOnCharacters) {
  // {name, line 1, line 2}
  const std::string wide = "abcdefg" + std::string("中") + "xyz";
  struct Case {
    std::string name, one, two;
  };
  for (const Case& c : {Case{"abcdefgh", "abcdefgh", ""}, Case{wide, "abcdefg", "中xyz"},
                        Case{"abcdefghijklmnopq", "abcdefgh", "ijklmnop"}}) {
    std::string one, two;
    TVor_BookWedding::SplitName(c.name, one, two);
    EXPECT_EQ(one, c.one) << c.name;
    EXPECT_EQ(two, c.two) << c.name;
  }
}

// One booking record: cell number, wedding tick, name, three gifts (code, amount, variant).
std::string Record(uint8_t cell, const std::string& name, uint16_t gift1 = 0) {
  plat::ByteWriter w;
  w.U8(cell).U32(0).ShortString(name, 16).U16(gift1).U16(1).U8(0);
  for (int g = 0; g < 2; ++g) w.U16(0).U16(0).U8(0);
  return w.Str();
}

class WeddingMessageTest : public ::testing::Test {
 protected:
  WeddingMessageTest() {
    env.items.names[101] = "Ring";
    role.Name = "Me";
    qe_Role = &role;
    keptMans_ = qe_Mans;
    qe_Mans = nullptr;
    qe_SceneState = &scene;
    qe_MsgSender = &sender;
  }
  ~WeddingMessageTest() override {
    FreeSocialWindows();
    qe_MsgSender = nullptr;
    qe_SceneState = nullptr;
    qe_Mans = keptMans_;
    qe_Role = nullptr;
    qe_WeddingBooked = false;
  }
  static std::string Booking(uint8_t sub, uint32_t base, const std::string& records) {
    return std::string(1, static_cast<char>(sub)) + plat::ByteWriter().U32(base).Str() + records;
  }

  testkit::UiTestEnv env{true};
  testkit::FakeSendHooks hooks;
  testkit::NoticeCapture notices;
  Tqe_MsgSender sender;
  Tqe_Role role;
  Tqe_SceneState scene;
  Tqe_ManManager* keptMans_ = nullptr;
};

TEST_F(WeddingMessageTest, RecordsFillTheirCellsAndBadOnesAreDropped) {
  HandleWeddingMessage(Booking(16, 0, Record(4, "Ann", 101) + Record(5, "Bob") + Record(40, "Far") +
                                          Record(6, "Cut").substr(0, 20)));
  ASSERT_NE(qe_VorBookWedding, nullptr);
  const TVor_BookWedding& w = *qe_VorBookWedding;
  EXPECT_EQ(w.Mode, 2);
  EXPECT_EQ(w.Cells[TVor_BookWedding::CellOf(0, 3)].Name, "Ann");
  EXPECT_EQ(w.Cells[TVor_BookWedding::CellOf(0, 3)].Gifts, "Ring_无_无");
  EXPECT_EQ(w.Cells[TVor_BookWedding::CellOf(1, 0)].Name, "Bob");
  EXPECT_EQ(w.Cells[TVor_BookWedding::CellOf(1, 1)].Name, "") << "a record cut short ends the reading";
  // A second table while the window is open is ignored; short bodies are dropped.
  HandleWeddingMessage(Booking(1, 0, Record(1, "New")));
  EXPECT_EQ(qe_VorBookWedding->Mode, 2);
  for (const std::string& body : {std::string(), std::string("\x01\x00", 2), std::string("\x02\x01", 2),
                                  std::string("\x03", 1), std::string("\x07\x01\x00\x00\x00", 5)})
    EXPECT_EQ(testkit::ShortBody([&] { HandleWeddingMessage(body); }), !body.empty()) << body.size();
  EXPECT_TRUE(notices.Notices.empty());
  EXPECT_TRUE(hooks.sent.empty());
}

TEST_F(WeddingMessageTest, ABookingIsAskedSentOnOkAndPaidWhenTheServerAgrees) {
  scene.DoubleHour = 5;
  HandleWeddingMessage(Booking(1, 1000, Record(9, "Ann")));
  ASSERT_NE(qe_VorBookWedding, nullptr);
  TVor_BookWedding& w = *qe_VorBookWedding;
  // Today's slot 2 is past; slot 3 is still free: asked, yes books it in the window.
  w.ClickCell(TVor_BookWedding::CellOf(0, 2));
  EXPECT_EQ(notices.Notices.back().Text, "预约时间已过");
  w.ClickCell(TVor_BookWedding::CellOf(0, 3));
  ASSERT_TRUE(qe_OKCancelForm->IntHandler != nullptr);
  qe_OKCancelForm->IntHandler(true, 0);
  EXPECT_EQ(w.Cells[TVor_BookWedding::CellOf(0, 3)].Name, "Me");
  // With the own name in the table, no second booking.
  w.ClickCell(TVor_BookWedding::CellOf(3, 1));
  EXPECT_EQ(notices.Notices.back().Text, "这八天内不能重复预约");
  w.Confirm();
  EXPECT_EQ(hooks.SentHex(), "8A 02 30 04 00 00 | ") << "base 1000 + 3 slots of 24 ticks";
  // The server agrees: the deposit is paid, never below 0.
  role.money = 1500;
  HandleWeddingMessage(std::string("\x02\x01\x00", 3));
  EXPECT_EQ(role.money, 0u);
  EXPECT_EQ(notices.Notices[notices.Notices.size() - 2].Text, "预约成功");
}

TEST_F(WeddingMessageTest, AnOwnBookingFoundAtOpeningKeepsTheMoney) {
  HandleWeddingMessage(Booking(1, 0, Record(12, "Me")));
  ASSERT_NE(qe_VorBookWedding, nullptr);
  EXPECT_TRUE(qe_WeddingBooked);
  qe_VorBookWedding->ClickCell(11);  // his own booking from before: not cancellable here
  EXPECT_FALSE(static_cast<bool>(qe_OKCancelForm->IntHandler));
  role.money = 5000;
  HandleWeddingMessage(std::string("\x02\x01\x00", 3));
  EXPECT_EQ(role.money, 5000u);
  ASSERT_EQ(notices.Notices.size(), 1u);
  EXPECT_EQ(notices.Notices[0].Text, "预约成功");
}

// The proposal, the divorce and the names, with two players online.
class MarriageMessageTest : public WeddingMessageTest {
 protected:
  MarriageMessageTest() {
    keptPlayers_ = qe_PlayerManager;
    qe_PlayerManager = &players;
    players.GetPlayer(players.AddPlayer(77))->SetName("Lan");
    players.GetPlayer(players.AddPlayer(78))->SetName("Yu");
  }
  ~MarriageMessageTest() override { qe_PlayerManager = keptPlayers_; }
  static std::string Id(uint8_t sub, int32_t id) {
    return std::string(1, static_cast<char>(sub)) + plat::ByteWriter().I32(id).Str();
  }

  Tqe_PlayerManager players;
  Tqe_PlayerManager* keptPlayers_ = nullptr;
};

TEST_F(MarriageMessageTest, AProposalIsAskedAndRefusesItselfAfterFiveMinutes) {
  HandleWeddingMessage(Id(5, 77));
  ASSERT_NE(qe_VorAskMarry, nullptr);
  EXPECT_EQ(qe_VorAskMarry->Question, "Me，你愿意和Lan白头偕老，不离不弃，携手共渡一辈子吗？");
  HandleWeddingMessage(Id(5, 78));
  EXPECT_EQ(qe_VorAskMarry->ProposerId, 77) << "a second proposal while one is open is ignored";
  env.Advance(TVor_AskMarry::kTimeoutMs);
  env.Frame();
  EXPECT_TRUE(hooks.sent.empty());
  env.Advance(1);
  env.Frame();
  EXPECT_EQ(hooks.SentHex(), "8A 07 4D 00 00 00 02 | ");
}

TEST_F(MarriageMessageTest, AcceptingAnswersUnlessAlreadyMarried) {
  HandleWeddingMessage(Id(5, 99));  // the proposer is not online: an empty question, his id all the same
  ASSERT_NE(qe_VorAskMarry, nullptr);
  EXPECT_EQ(qe_VorAskMarry->Question, "");
  qe_VorAskMarry->Accept();
  EXPECT_EQ(hooks.SentHex(), "8A 07 63 00 00 00 01 | ");
  hooks.sent.clear();
  FreeSocialWindows();
  role.spouseName = "Lan";
  HandleWeddingMessage(Id(5, 77));
  qe_VorAskMarry->Accept();
  EXPECT_TRUE(hooks.sent.empty());
  EXPECT_EQ(notices.Notices.back().Text, "你已婚");
}

TEST_F(MarriageMessageTest, DivorceAndNames) {
  role.spouseName = "Lan";
  role.spouseId = 77;
  // The divorce question answers for the requester it was asked for.
  HandleWeddingMessage(Id(11, 77));
  ASSERT_TRUE(static_cast<bool>(qe_OKCancelForm->IntHandler));
  qe_OKCancelForm->IntHandler(false, 12345);
  EXPECT_EQ(hooks.SentHex(), "8A 0C 4D 00 00 00 02 | ");
  // Refused: the spouse stays; agreed: the name goes and both are named.
  HandleWeddingMessage(Id(12, 77) + plat::ByteWriter().I32(78).U8(2).Str());
  EXPECT_EQ(notices.Notices.back().Text, "不同意离婚");
  EXPECT_EQ(role.spouseName, "Lan");
  HandleWeddingMessage(Id(12, 77) + plat::ByteWriter().I32(78).U8(1).Str());
  EXPECT_EQ(notices.Notices.back().Text, "Lan与Yu同意离婚");
  EXPECT_EQ(role.spouseName, "");
  // Names: cut to 16 bytes; blanks are kept and clear the id.
  HandleWeddingMessage("\x0E" "abcdefghijklmnopqrs");
  EXPECT_EQ(role.spouseName, "abcdefghijklmnop");
  EXPECT_EQ(role.spouseId, 77);
  HandleWeddingMessage("\x0E   ");
  EXPECT_EQ(role.spouseName, "   ");
  EXPECT_EQ(role.spouseId, 0);
  // Unknown players are not announced.
  HandleWeddingMessage(Id(7, 77) + plat::ByteWriter().I32(5).Str() + "no");
  HandleWeddingMessage(Id(8, 5) + std::string(4, '\0'));
  EXPECT_EQ(notices.Notices.back().Text, "Lan与Yu同意离婚");
  HandleWeddingMessage(Id(8, 78) + std::string(4, '\0'));
  EXPECT_EQ(notices.Notices.back().Text, "Yu寄喜帖给你");
}

TEST_F(MarriageMessageTest, AnnouncementsFireworksAndTheReferralBonus) {
  Tqe_MapCtrl map;
  qe_MapCtrl = &map;
  map.ShowStyle = 2;
  HandleWeddingMessage(Id(6, 77) + plat::ByteWriter().I32(5).Str());  // one of them unknown: nothing
  EXPECT_FALSE(map.ShowOn);
  HandleWeddingMessage(Id(6, 77) + plat::ByteWriter().I32(78).Str());
  EXPECT_TRUE(map.ShowOn);
  EXPECT_FALSE(map.WeddingBirdsOn) << "neither of them is on the map with the wedding pet";
  EXPECT_EQ(notices.Notices.back().Text, "恭喜Lan与Yu结婚");
  HandleWeddingMessage("\x0D");
  EXPECT_EQ(map.ShowCounter, 65);
  EXPECT_EQ(map.ShowStyle, 2);
  qe_MapCtrl = nullptr;
  // The bonus: {body after the sub-code, last notice}.
  struct Case {
    std::string body, notice;
  };
  for (const Case& c : {Case{plat::ByteWriter().U8(1).U16(12).Str(), "玩家可至灯笼中的装备，点选”其它”查看及核对物品"},
                        Case{plat::ByteWriter().U8(2).U16(3).Str(), "红利点数不足，剩余红利点数：3"}}) {
    HandleWeddingMessage("\x13" + c.body);
    EXPECT_EQ(notices.Notices.back().Text, c.notice);
  }
  EXPECT_EQ(notices.Notices[notices.Notices.size() - 3].Text, "兑换成功，剩余红利点数：12");
  const size_t before = notices.Notices.size();
  HandleWeddingMessage(plat::ByteWriter().U8(18).U8(0).I32(77).I32(78).Str());  // another player's: nothing
  EXPECT_EQ(notices.Notices.size(), before);
  // The vow question is asked for a known player only.
  HandleWeddingMessage(Id(17, 5));
  EXPECT_FALSE(static_cast<bool>(qe_OKCancelForm->IntHandler));
  HandleWeddingMessage(Id(17, 77));
  EXPECT_EQ(qe_OKCancelForm->Prompt, "你是否肯为了爱你眼前的人而死？");
}

TEST_F(WeddingMessageTest, TheDeliveryListFillsThenTakesTheRefusedNames) {
  const std::string two = std::string("\x02", 1) + "\x02" "ab" "\x03" "cde";
  HandleWeddingMessage("\x04" + two);
  ASSERT_EQ(notices.Notices.size(), 1u);
  EXPECT_EQ(notices.Notices[0].Text, "发送喜帖失败") << "no list open";
  EXPECT_EQ(qe_VorRcvInvit, nullptr);
  HandleWeddingMessage(std::string("\x04\x01", 2));
  ASSERT_NE(qe_VorRcvInvit, nullptr);
  EXPECT_TRUE(qe_VorRcvInvit->Names.empty());
  EXPECT_TRUE(qe_VorRcvInvit->Visible);
  // A name cut short drops the whole list.
  EXPECT_TRUE(testkit::ShortBody([&] { HandleWeddingMessage("\x04" + two + "\x09" "cut"); }));
  EXPECT_TRUE(qe_VorRcvInvit->Names.empty());
  HandleWeddingMessage("\x04" + two);
  EXPECT_EQ(qe_VorRcvInvit->Names, (std::vector<std::string>{"ab", "cde"}));
  EXPECT_EQ(qe_VorRcvInvit->States, (std::vector<std::string>{"失败", "失败"}));
  EXPECT_EQ(notices.Notices.size(), 1u);
}

TEST_F(WeddingMessageTest, TheDeliveryListScrollsByButtonsAndThumbPastTwelveNames) {
  std::string names(1, '\x01');
  for (int i = 0; i < 16; ++i) names += "\x02" "n" + std::string(1, static_cast<char>('a' + i));
  HandleWeddingMessage("\x04" + names);
  ASSERT_NE(qe_VorRcvInvit, nullptr);
  TVor_RcvInvit& list = *qe_VorRcvInvit;
  ASSERT_EQ(list.Names.size(), 16u);
  const int max = list.Height - 50;
  EXPECT_EQ(list.Thumb->Top, 78);
  for (int i = 0; i < 6; ++i) list.DownButton->OnClick();
  EXPECT_EQ(list.TopRow, 4);
  EXPECT_EQ(list.Thumb->Top, max);
  list.UpButton->OnClick();
  EXPECT_EQ(list.Thumb->Top, 78 + (max - 78) * 3 / 4);
  list.Thumb->MoveTo(78 + (max - 78) / 2);
  EXPECT_EQ(list.TopRow, 2);
  list.Thumb->MoveTo(0);
  EXPECT_EQ(list.TopRow, 0);
  // A click on the second row selects the entry below the top one.
  list.Thumb->MoveTo(max);
  list.MouseDown(0, list.Left + 20, list.Top + 80 + 21 + 4);
  EXPECT_EQ(list.Selected, 5);
}

TEST_F(WeddingMessageTest, TheCardShowsTheWeddingsSlotAndAnEndedWeddingOnlyANotice) {
  // Month 3, day 5, slot 2 (periods 午 to 申), host "Ann", one gift.
  const uint32_t tick = 2 * 2880 + 4 * 96 + 2 * 24 + 3;
  const std::string card = Record(0, "Ann", 101).substr(1);
  std::string withTick = card;
  withTick.replace(0, 4, plat::ByteWriter().U32(tick).Str());
  HandleWeddingMessage("\x0A" + withTick.substr(0, 20));  // cut short: dropped
  EXPECT_EQ(qe_VorReadInvit, nullptr);
  HandleWeddingMessage("\x0A" + withTick);
  ASSERT_NE(qe_VorReadInvit, nullptr);
  EXPECT_EQ(qe_VorReadInvit->Month, 3);
  EXPECT_EQ(qe_VorReadInvit->Day, 5);
  EXPECT_EQ(qe_VorReadInvit->FirstPeriod, "午");
  EXPECT_EQ(qe_VorReadInvit->LastPeriod, "申");
  EXPECT_EQ(qe_VorReadInvit->Gifts[0], "Ring");
  FreeSocialWindows();
  HandleWeddingMessage("\x0A" + Record(0, "").substr(1));
  EXPECT_EQ(notices.Notices.back().Text, "婚礼已经结束");
}

TEST(InvitationRules, TheFriendRequestTakesOneNameMoreThanTheCardsCarried) {
  const std::vector<std::string> ten = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  EXPECT_EQ(TVor_SendInvitation::FriendRequestNames(ten, 2), (std::vector<std::string>{"a", "b", "c"}));
  const std::vector<std::string> odd = {"  ", std::string(17, 'x'), "Lan", "Yu"};
  EXPECT_EQ(TVor_SendInvitation::FriendRequestNames(odd, 0), (std::vector<std::string>{"Lan"}))
      << "a blank name and one of 17 bytes are skipped and do not count";
  EXPECT_EQ(TVor_SendInvitation::FriendRequestNames(std::vector<std::string>(80, "n"), 99).size(), 51u);
}

TEST_F(WeddingMessageTest, TheInvitationWindowSendsATypedNameOrTheFriendList) {
  OpenSendInvitation();
  ASSERT_NE(qe_VorSendInvitation, nullptr);
  qe_VorSendInvitation->Confirm();
  EXPECT_EQ(notices.Notices.back().Text, "姓名不能空白");
  qe_VorSendInvitation->NameEditor->SetText("Lan");
  qe_VorSendInvitation->Confirm();
  EXPECT_EQ(hooks.SentHex(), "8A 04 03 4C 61 6E | ");
  hooks.sent.clear();
  Tqe_GameSet set;
  set.FriendNames = {"Lan", "Yu", "Mo"};
  qe_GameSet = &set;
  role.listLength[2] = 1;
  role.Entry(3, 0).itemCode = static_cast<int16_t>(TVor_SendInvitation::kCardItem);
  OpenSendInvitation();
  qe_VorSendInvitation->SendToFriends();
  EXPECT_EQ(hooks.SentHex(), "8A 04 03 4C 61 6E 02 59 75 | ");
  qe_GameSet = nullptr;
}

}  // namespace
