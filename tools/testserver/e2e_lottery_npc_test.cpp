// The town's lottery NPCs over real TCP on the sample data (account "lottonpc1", whose entry opens nothing): a
// click on the first NPC shows the purchase window at (150, 50), its close box shuts it; the second NPC's
// prize window asks for the results of the drawn periods before the current one (A2 1A 02 00 04 00) and its
// close box shuts it; the third shows the three-number ticket at (350, 150). The demo's "lotto1" played: the
// draw some 90 s after the entry, the period's 1,000 groups of a player (a second wheel beyond them refused),
// and the prize query after the draw (the group bought listed as picked, its first prize under it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_lottery_look.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_table_hand.h"
#include "platform/surface.h"

namespace {

// The NPCs wear the second, fourth and fifth sample figures and stand in a row below the town's other NPCs.
constexpr int kPurchaseNpc = 9002, kPrizeNpc = 9004, kTicketNpc = 9005;
constexpr uint16_t kPurchaseBody = plat::Rgb565(150, 152, 160);
constexpr uint16_t kTicketBody = 0x2965;

class E2eLotteryNpcTest : public e2e::SampleGameTest {
 protected:
  // A click on the middle of the lowest figure that wears the sample figure (the ferryman, higher up, wears
  // the fifth too).
  void ClickLotteryNpc(int figure) {
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] {
      const auto boxes = e2e::NpcFigureBoxesOf(Frame(), NpcFigureColour(figure));
      if (boxes.empty()) return false;
      e2e::NpcFigureMiddle(*std::max_element(boxes.begin(), boxes.end(),
                                             [](const auto& a, const auto& b) { return a.bottom < b.bottom; }),
                           x, y);
      return true;
    })) << "figure " << figure;
    Click(x, y);
  }
  static constexpr uint16_t kDrawBody = 0x3A4D;  // the sample draw window ("lote10")
  // A point of the draw window's body; false when it is not on the screen.
  bool DrawWindowAt(int& x, int& y) const {
    for (y = 0; y < 560; y += 8)
      for (x = 0; x < 760; x += 8)
        if (FramePixel(x, y) == kDrawBody && FramePixel(x + 30, y) == kDrawBody && FramePixel(x, y + 30) == kDrawBody)
          return true;
    return false;
  }
};

TEST_F(E2eLotteryNpcTest, TheThreeLotteryNpcsOpenThePurchaseThePrizeAndTheTicketWindows) {
  ASSERT_TRUE(EnterGame("lottonpc1"));
  Noon();     // the figures show their own colours
  Wait(100);  // the town's NPCs stand in their places
  EXPECT_NE(FramePixel(158, 490), kPurchaseBody) << "nothing opens on entry";
  ClickLotteryNpc(kPurchaseNpc);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(158, 490) == kPurchaseBody; }, 100)) << "the purchase window";
  int cx = 0, cy = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy)) << "the purchase window's close box, by its cross";
  Click(cx, cy);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(158, 490) != kPurchaseBody; }, 100)) << "its close box";

  ClickLotteryNpc(kPrizeNpc);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA2\x1A\x02\x00\x04\x00", 6)); }, 100))
      << "the prize window asks for periods 2..4";
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCloseBox(Frame(), cx, cy); }, 100)) << "the prize window's close box, by its cross";
  Click(cx, cy);
  Ticks(5);

  ClickLotteryNpc(kTicketNpc);
  EXPECT_TRUE(RunUntil([&] { return FramePixel(350 + 175, 150 + 50) == kTicketBody; }, 100)) << "the ticket";  // right of its fields
}

// The demo's "lotto1": the chat pane says on the entry that the period is drawn 90 s later, and "即将开奖" comes
// before it; then the server draws the period (the clock is moved on past most of the wait, which no frame shows); the draw window shows its machine with the data window beside it, and a
// click on the draw window announces the result in the chat pane and takes both away.
class E2eLotteryDrawTest : public E2eLotteryNpcTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

TEST_F(E2eLotteryDrawTest, ThePeriodIsDrawnAfterTheEntryAndAClickOnTheDrawAnnouncesIt) {
  ASSERT_TRUE(EnterGame("lotto1"));
  // A newcomer is told when the draw comes, so that he buys before it.
  ASSERT_TRUE(RunUntil([&] {
    return e2e::ChatPaneShows(Frame(), "乐透彩将于90", 0x07FF) && e2e::ChatPaneShows(Frame(), "秒后开奖", 0x07FF);
  }, 200)) << "the draw's time told";
  int x = 0, y = 0;
  ClockForward(80000);
  Ticks(5);
  ASSERT_FALSE(DrawWindowAt(x, y)) << "drawn before its time";
  bool soon = false;  // the chat pane says the draw comes soon before it comes (looked for every tenth tick)
  int looks = 0;
  ASSERT_TRUE(RunUntil([&] {
    soon = soon || (++looks % 10 == 0 && e2e::ChatPaneShows(Frame(), "期乐透彩即将", 0x07FF));
    return DrawWindowAt(x, y);
  }, 20000)) << "the draw window";
  EXPECT_TRUE(soon) << "the draw comes soon";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA2\x1B\x05\x00", 4)); }, 100)) << "its purchases asked for";
  Wait(10);
  Click(x + 10, y + 10);
  ASSERT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "3,12,25,31,40,49,特别号:7", 0x07FF); }, 200))
      << "the announcement";
  EXPECT_TRUE(e2e::ChatPaneShows(Frame(), "乐透讯息:第5期", 0x07FF));
  EXPECT_TRUE(RunUntil([&] { return !DrawWindowAt(x, y); }, 50)) << "the draw window goes";
}

}  // namespace

namespace {

// The demo's "lotto1" played as its row in ACCOUNTS.md tells, on the probe's font so that the windows' lines and the
// notices are read.
class E2eLotteryPlayTest : public e2e::LotteryLook<e2e::PlayLook<E2eLotteryNpcTest>> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  void OpenPurchaseWindow() {
    Noon();
    Wait(100);
    ClickLotteryNpc(kPurchaseNpc);
    ASSERT_TRUE(RunUntil([&] { return FramePixel(158, 490) == kPurchaseBody; }, 100)) << "the purchase window";
  }
  // The prize window's period: 5 typed into the dark box right of 期数, then 查询.
  void QueryPeriodFive() {
    int lx = 0, ly = 0;
    ASSERT_TRUE(e2e::ScreenText::FindAnyColour(Frame(), "期数", lx, ly)) << "the period's caption";
    int fx = lx + e2e::ScreenText::Width("期数") + 4;
    const uint16_t caption = FramePixel(fx, ly + 7);
    while (fx < 790 && FramePixel(fx, ly + 7) == caption) ++fx;
    Click(fx + 20, ly + 7);
    Type("5");
    ASSERT_NO_FATAL_FAILURE(PlayClickWords("查询"));
  }
  // The smart wheel of four preferred numbers, 5 to 8, counted by the compute button (990 groups).
  void CountSmartWheelOfFour() {
    ASSERT_NO_FATAL_FAILURE(OpenPurchaseWindow());
    ASSERT_NO_FATAL_FAILURE(PlayClickWords("聪明包牌"));
    for (int n : {5, 6, 7, 8}) ASSERT_NO_FATAL_FAILURE(LotteryPickNumber(n));
    ASSERT_NO_FATAL_FAILURE(PlayClickWords("计算"));
  }
  // Whether the text shows in the dark of the window's labels.
  bool LabelShown(const std::string& text) const {
    int x = 0, y = 0;
    return e2e::ScreenText::FindAnyColour(Frame(), text, x, y);
  }
};

// A period takes 1,000 groups of a player: a smart wheel of four preferred numbers (990 groups, counted by the
// compute button) is bought, the same wheel again is refused by the server.
TEST_F(E2eLotteryPlayTest, ASecondWheelBeyondThePeriodsThousandGroupsIsRefused) {
  ASSERT_TRUE(EnterGame("lotto1"));
  ASSERT_NO_FATAL_FAILURE(CountSmartWheelOfFour());
  EXPECT_TRUE(RunUntil([&] { return LabelShown("990") && LabelShown("1980000"); }, 50)) << "the wheel's totals";
  e2e::StripNoticeWatch bought("购买聪明包牌成功", e2e::kAnyStripColour, 16);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("购买"));
  // The smart wheel's request: the preferred numbers, then the usable ones.
  const auto wheels = [&] {
    int n = 0;
    for (const std::string& m : Seen(0xA2)) n += m.rfind(std::string("\xA2\x18\x05\x06\x07\x08\x00\x01\x02\x03\x04\x09", 12), 0) == 0 ? 1 : 0;
    return n;
  };
  ASSERT_TRUE(RunUntil([&] { return wheels() == 1; }, 50)) << "the wheel bought";
  EXPECT_TRUE(RunUntil([&] { return bought.Seen(Frame()); }, 500)) << "the purchase";
  e2e::StripNoticeWatch refused("购买聪明包牌失败", e2e::kAnyStripColour, 16);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("购买"));
  ASSERT_TRUE(RunUntil([&] { return wheels() == 2; }, 50)) << "the wheel asked for again";
  EXPECT_TRUE(RunUntil([&] { return refused.Seen(Frame()); }, 500)) << "the refusal";
}

}  // namespace

namespace {

// The prize window's query after the draw lists the own pick the player bought (its numbers in the order
// picked, not the draw's) and its prize, "头奖 x1" under it: the six drawn numbers.
TEST_F(E2eLotteryPlayTest, ThePrizeQueryListsTheBoughtGroupWithItsFirstPrize) {
  ASSERT_TRUE(EnterGame("lotto1"));
  ASSERT_NO_FATAL_FAILURE(OpenPurchaseWindow());
  ASSERT_NO_FATAL_FAILURE(LotteryBuyOwnPick({49, 40, 31, 25, 12, 3}));
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the purchase window's close box";
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(158, 490) != kPurchaseBody; }, 100)) << "the purchase window goes";
  // The draw, some 90 s after the entry; a click on its window announces it and takes it away.
  ASSERT_TRUE(RunUntil([&] { return DrawWindowAt(x, y); }, 5000)) << "the draw window";
  Wait(10);
  Click(x + 10, y + 10);
  ASSERT_TRUE(RunUntil([&] { return !DrawWindowAt(x, y); }, 100)) << "the draw window goes";
  // The prize window: the period 5 from its drop-down list, then 查询.
  ClickLotteryNpc(kPrizeNpc);
  e2e::PictureCaption::Box query;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "查询", query); }, 100)) << "the prize window";
  // The period typed into the box right of 期数 (the box's dark field).
  ASSERT_NO_FATAL_FAILURE(QueryPeriodFive());
  // The list: the draw's numbers, then the group bought as picked and its prize under it.
  int gx = 0, gy = 0, px = 0, py = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "03,12,25,31,40,49,特别号:07", gx, gy); }, 100))
      << "the draw's numbers";
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "49,40,31,25,12,03", gx, gy); }, 100))
      << "the group bought";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "您所购买的玩家选号共有1组_", 0, gy - 20, 800, gy, px, py)) << "its head";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "头奖 x1", gx - 10, gy + 16, 800, gy + 60, px, py)) << "its prize";
}

}  // namespace

namespace {

// After the draw the purchase window opens again on its own pick with totals "0" and keeps the list of groups
// its last opening showed (here the smart wheel the player counted but did not buy); every purchase is then
// answered "目前尚不能购买", 电脑选号 too, which leaves the window on its own pick and asks no ticket count;
// another wheel's tab empties the list.
TEST_F(E2eLotteryPlayTest, AfterTheDrawTheWindowKeepsItsListAndRefusesEveryPurchase) {
  ASSERT_TRUE(EnterGame("lotto1"));
  ASSERT_NO_FATAL_FAILURE(CountSmartWheelOfFour());
  const std::string firstGroup = "05 ,06 ,07 ,08 ,01 ,02";  // the wheel's first group: the preferred, then the two lowest others
  EXPECT_TRUE(RunUntil([&] { return LabelShown("990") && LabelShown(firstGroup); }, 50)) << "the wheel's groups";
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the purchase window's close box";
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(158, 490) != kPurchaseBody; }, 100)) << "the purchase window goes";
  // The draw, some 90 s after the entry; a click on its window announces it and takes it away.
  ClockForward(70000);
  ASSERT_TRUE(RunUntil([&] { return DrawWindowAt(x, y); }, 5000)) << "the draw window";
  Wait(10);
  Click(x + 10, y + 10);
  ASSERT_TRUE(RunUntil([&] { return !DrawWindowAt(x, y); }, 100)) << "the draw window goes";
  ASSERT_NO_FATAL_FAILURE(OpenPurchaseWindow());
  // The own pick's six blank cells, the totals 0 and the list of the last opening.
  int cx = 0, cy = 0;
  EXPECT_TRUE(LotteryBlankCell(cx, cy)) << "the own pick's cells";
  EXPECT_TRUE(LabelShown(firstGroup)) << "the list kept";
  EXPECT_FALSE(LabelShown("990")) << "the totals start at 0";
  // 电脑选号: refused; no ticket count is asked and the own pick's cells stay.
  e2e::StripNoticeWatch closed("目前尚不能购买", e2e::kAnyStripColour, 16);
  const size_t sent = Seen(0xA2).size();
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("电脑选号"));
  EXPECT_TRUE(RunUntil([&] { return closed.Seen(Frame()); }, 500)) << "the refusal";
  EXPECT_FALSE(TextInputShown(kSampleTextInput)) << "no ticket count asked";
  EXPECT_TRUE(LotteryBlankCell(cx, cy)) << "still on the own pick";
  // 购买: refused the same way, before the own pick's own checks.
  e2e::StripNoticeWatch again("目前尚不能购买", e2e::kAnyStripColour, 16);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("购买"));
  EXPECT_TRUE(RunUntil([&] { return again.Seen(Frame()); }, 500)) << "the purchase refused";
  EXPECT_EQ(Seen(0xA2).size(), sent) << "nothing asked of the server";
  // A wheel's tab empties the list.
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("连碰包牌"));
  EXPECT_TRUE(RunUntil([&] { return !LabelShown(firstGroup); }, 20)) << "the list emptied";
}

}  // namespace

namespace {

// lotto1 played by a person's hand (e2e_person_hand.h: a hand's speed, 0.2 to 0.4 s to act on what shows, a few
// pixels of aim error) on the real clock, each outcome read while it stands: told when the period is drawn, he
// buys an own pick of the numbers to come, then tries the three-number ticket twice at its NPC, losing the first
// and winning the second; the period's draw comes on its time, a click on it announces it, and the prize window
// names the group's first prize; a purchase for the drawn period is then refused.
class E2eLotteryHandTest : public e2e::PersonHandTest<E2eLotteryPlayTest> {
 protected:
  bool TicketShown() const { return FramePixel(350 + 175, 150 + 50) == kTicketBody; }
  // The ticket's three numbers typed (the first field has the keys, Tab goes on), then its 确定; the window goes.
  void BuyTicket(const char* a, const char* b, const char* c) {
    ClickLotteryNpc(kTicketNpc);
    ASSERT_TRUE(RunUntil([&] { return TicketShown(); }, 100)) << "the ticket";
    Hand().React();
    Type(a);
    Key(plat::Key::Tab);
    Type(b);
    Key(plat::Key::Tab);
    Type(c);
    ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
    ASSERT_TRUE(RunUntil([&] { return !TicketShown(); }, 100)) << "the ticket goes";
  }
};

TEST_F(E2eLotteryHandTest, APersonBuysBeforeTheDrawLosesAndWinsTheTicketAndReadsHisFirstPrize) {
  ASSERT_TRUE(EnterGame("lotto1"));
  UsePersonHand(13);
  PlayAtPersonsPace();
  ASSERT_TRUE(RunUntil([&] {
    return e2e::ChatPaneShows(Frame(), "乐透彩将于90", 0x07FF) && e2e::ChatPaneShows(Frame(), "秒后开奖", 0x07FF);
  }, 200)) << "the draw's time told";
  Hand().React();
  ASSERT_NO_FATAL_FAILURE(OpenPurchaseWindow());
  ASSERT_NO_FATAL_FAILURE(LotteryBuyOwnPick({49, 40, 31, 25, 12, 3}));
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the purchase window's close box";
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(158, 490) != kPurchaseBody; }, 100)) << "the purchase window goes";

  // The three-number ticket: three other numbers lose, the three drawn win.
  ASSERT_NO_FATAL_FAILURE(BuyTicket("0", "31", "7"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string{static_cast<char>(0x84), 0, 31, 7}); }, 100)) << "the first ticket";
  ASSERT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "三字彩未中奖", 0x07FF); }, 100)) << "the lost ticket";
  Hand().React();
  EXPECT_TRUE(e2e::ChatPaneShows(Frame(), "三字彩未中奖", 0x07FF)) << "the loss while it stands";
  EXPECT_FALSE(e2e::ChatPaneShows(Frame(), "三字彩中奖", 0x07FF));
  ASSERT_NO_FATAL_FAILURE(BuyTicket("7", "12", "19"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string{static_cast<char>(0x84), 7, 12, 19}); }, 100)) << "the second ticket";
  ASSERT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "三字彩中奖3000两", 0x07FF); }, 100)) << "the won ticket";
  Hand().React();
  EXPECT_TRUE(e2e::ChatPaneShows(Frame(), "三字彩中奖3000两", 0x07FF)) << "the win while it stands";
  MoveTo(10, 590);

  // The period's draw on its time (some 90 s after the entry, on the running clock); the player clicks it.
  ASSERT_TRUE(RunUntil([&] { return DrawWindowAt(x, y); }, 5000)) << "the draw window";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA2\x1B\x05\x00", 4)); }, 100)) << "its purchases asked for";
  Hand().React();
  Click(x + 10, y + 10);
  ASSERT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "3,12,25,31,40,49,特别号:7", 0x07FF); }, 200))
      << "the announcement";
  EXPECT_TRUE(RunUntil([&] { return !DrawWindowAt(x, y); }, 100)) << "the draw window goes";
  Hand().React();
  EXPECT_TRUE(e2e::ChatPaneShows(Frame(), "3,12,25,31,40,49,特别号:7", 0x07FF)) << "the announcement while it stands";

  // The prize window: period 5 typed into the box right of 期数, then 查询.
  ClickLotteryNpc(kPrizeNpc);
  e2e::PictureCaption::Box query;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "查询", query); }, 100)) << "the prize window";
  Hand().React();
  ASSERT_NO_FATAL_FAILURE(QueryPeriodFive());
  int gx = 0, gy = 0, px = 0, py = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "49,40,31,25,12,03", gx, gy); }, 100))
      << "the group bought";
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "头奖 x1", gx - 10, gy + 16, 800, gy + 60, px, py)) << "its first prize";
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the prize window's close box";
  Click(x, y);
  Hand().React();

  // Another group for the drawn period: refused.
  ASSERT_NO_FATAL_FAILURE(OpenPurchaseWindow());
  e2e::StripNoticeWatch closed("目前尚不能购买", e2e::kAnyStripColour, 16);
  const size_t sent = Seen(0xA2).size();
  for (int n : {1, 2, 4, 5, 6, 8}) ASSERT_NO_FATAL_FAILURE(LotteryPickNumber(n));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("购买"));
  EXPECT_TRUE(RunUntil([&] { return closed.Seen(Frame()); }, 500)) << "the purchase refused";
  EXPECT_EQ(Seen(0xA2).size(), sent) << "a purchase asked of the server";
}

}  // namespace
