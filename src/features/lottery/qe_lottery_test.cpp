// The number lottery and the lottery words: the wheel counts and listings, the purchase requests and
// refusals, the worker drained by the tick, the prize window's lists and the draw, the exchange request,
// the kind-151 routing (malformed bodies dropped with a warning line), the gift rules and the word trade.
#include "features/lottery/qe_lottery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/lottery/ZQW_LotteryHandle.h"
#include "features/lottery/qe_lottery_cards.h"
#include "features/lottery/qe_lottery_draw.h"
#include "features/lottery/qe_lottery_exchange.h"
#include "features/lottery/qe_lottery_prize.h"
#include "features/lottery/qe_lottery_select.h"
#include "features/lottery/qe_lottery_wheel.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bclass.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "world/qe_man.h"

namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string Le16(uint32_t v) { return Bytes({static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF)}); }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Le64(int64_t v) { return Le32(static_cast<uint32_t>(v)) + Le32(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32)); }
std::string Prize(uint32_t first, uint32_t second = 0, uint32_t third = 0, uint32_t fourth = 0, uint32_t common = 0) {
  return std::string(12, '\0') + Le32(common) + Le32(fourth) + Le32(third) + Le32(first) + Le32(second);
}

class LotteryTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterLotteryFeature();
    LottoTradeMode = 0;
  }
  void TearDown() override {
    DropLotteryWindows();
    delete qe_BChooseForm;
    qe_BChooseForm = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Send151(const std::string& body) { DispatchMessage(session, 151, body); }
  TB_SelectNumForm& Form() {
    TB_SelectNumForm::Open();
    return *qe_SelectNumForm;
  }
  std::vector<std::string> GroupLines() {
    std::vector<std::string> out;
    for (int64_t i = 0; i < Form().Groups->Count; ++i) out.push_back(Form().Groups->Items[static_cast<size_t>(i)].GetText());
    return out;
  }
  bool Noticed(const std::string& text) const {
    for (const auto& n : capture.Notices)
      if (n.Text == text) return true;
    return false;
  }
  void Pick(TB_SelectNumForm& f, std::initializer_list<int> numbers, int firstTag = 0) {
    int tag = firstTag;
    for (int n : numbers) f.SetCellNumber(tag++, static_cast<uint8_t>(n));
  }

  testkit::TTestSession session;
  testkit::NoticeCapture capture;
  testkit::TempDir dir;
};

// ---- wheels

TEST(LotteryWheel, CountsAndListingsOfTheThreeWheels) {
  EXPECT_EQ(CountCombinations(49, 6), 13983816u);
  EXPECT_EQ(CountCombinations(48, 5), 1712304u);
  EXPECT_EQ(CountCombinations(6, 6), 1u);
  EXPECT_EQ(CountCombinations(5, 6), 0u);
  struct Case {
    TLottoWheel Wheel;
    size_t Count;
    std::string First, Last;
  };
  const std::vector<Case> cases = {
      {{.Mode = 2, .Take = 0, .First = {1, 2, 3, 4, 5, 6, 7}, .Second = {}}, 7, "01 ,02 ,03 ,04 ,05 ,06", "02 ,03 ,04 ,05 ,06 ,07"},
      {{.Mode = 3, .Take = 0, .First = {4, 9, 20, 30, 41}, .Second = {1, 2, 3, 5, 6, 7, 8, 10}}, 8, "04 ,09 ,20 ,30 ,41 ,01",
       "04 ,09 ,20 ,30 ,41 ,10"},
      {{.Mode = 4, .Take = 1, .First = {8, 2}, .Second = {11, 12, 13, 14, 15}}, 2, "08 ,11 ,12 ,13 ,14 ,15", "02 ,11 ,12 ,13 ,14 ,15"},
      {{.Mode = 4, .Take = 6, .First = {1, 2, 3, 4, 5, 6, 7}, .Second = {}}, 7, "01 ,02 ,03 ,04 ,05 ,06", "02 ,03 ,04 ,05 ,06 ,07"},
      {{.Mode = 3, .Take = 0, .First = {}, .Second = {1, 2, 3, 4, 5, 6}}, 0, "", ""},
      {{.Mode = 9, .Take = 0, .First = {1, 2, 3, 4, 5, 6}, .Second = {}}, 0, "", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    EnumerateWheel(c.Wheel, [&](const TLottoGroup& g) {
      lines.push_back(LottoGroupText(g));
      return true;
    });
    ASSERT_EQ(lines.size(), c.Count) << int(c.Wheel.Mode);
    if (c.Count == 0) continue;
    EXPECT_EQ(lines.front(), c.First);
    EXPECT_EQ(lines.back(), c.Last);
  }
}

TEST(LotteryWheel, EntriesWrittenInPlaceMatchTheLinesAppendedAsText) {
  Tqe_Form form;
  auto* byText = new TB_ListBox(&form);
  auto* inPlace = new TB_ListBox(&form);
  const std::vector<TLottoGroup> groups = {{1, 2, 3, 4, 5, 6}, {9, 10, 19, 20, 48, 49}, {3, 12, 25, 31, 40, 49}};
  // Entries left behind by an earlier list (selected, coloured, longer text) are written over whole.
  for (TB_ListBox* list : {byText, inPlace}) {
    list->SetCapacity(8);
    for (int i = 0; i < 5; ++i) list->AppendItem("一二三四五六七八九十一二三四五");
    for (int i = 0; i < 5; ++i) list->Items[static_cast<size_t>(i)].Selected = 1, list->SetItemColor(i, 0xF800);
    list->Count = 1;
  }
  for (const TLottoGroup& g : groups) byText->AppendItem(LottoGroupText(g));
  WriteLottoGroupEntries(groups, inPlace->AppendEntries(groups.size()));
  ASSERT_EQ(inPlace->Count, 4);
  for (size_t i = 1; i <= groups.size(); ++i) {
    const TB_ListEntry& a = byText->Items[i];
    const TB_ListEntry& b = inPlace->Items[i];
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << i;
    EXPECT_EQ(b.GetText(), LottoGroupText(groups[i - 1]));
    EXPECT_EQ(b.Selected, 0);
    EXPECT_EQ(b.Colour, 0);
  }
  EXPECT_EQ(inPlace->Items[1].GetText(), "01 ,02 ,03 ,04 ,05 ,06");
  EXPECT_EQ(inPlace->Items[2].GetText(), "09 ,10 ,19 ,20 ,48 ,49");
}

TEST_F(LotteryTest, FullWheelListsSortedAndLargeWheelsShowTotals) {
  TB_SelectNumForm& f = Form();
  f.TabClick(2);
  Pick(f, {9, 3, 5, 1, 7, 2, 8});
  f.ComputeClick();
  ASSERT_EQ(GroupLines().size(), 7u);
  EXPECT_EQ(GroupLines()[0], "01 ,02 ,03 ,05 ,07 ,08");
  // Thirteen numbers: totals only, no list and no worker.
  f.TabClick(2);
  f.SelectAllClick();
  f.MainNumbers.resize(13);
  f.ComputeClick();
  EXPECT_EQ(f.CountValue->Caption, "1716");
  EXPECT_EQ(f.AmountValue->Caption, "3432000");
  EXPECT_TRUE(GroupLines().empty());
  EXPECT_EQ(f.Worker, nullptr);
  // Two groups of 21 taking 3 of the first: 1,768,900 groups worth 3,537,800,000 (the worker is stopped).
  f.TabClick(4);
  for (uint8_t n = 1; n <= 21; ++n) f.MainNumbers.push_back(n);
  for (uint8_t n = 22; n <= 42; ++n) f.SideNumbers.push_back(n);
  f.TakeBox->SetText("3");
  f.ComputeClick();
  EXPECT_EQ(f.CountValue->Caption, "1768900");
  EXPECT_EQ(f.AmountValue->Caption, "3537800000");
  EXPECT_NE(f.Worker, nullptr);
  f.StopClick();
  EXPECT_EQ(f.Worker, nullptr);
}

TEST_F(LotteryTest, BuyingSendsTheSelectionAndRefusesFirstWhenSalesAreClosed) {
  TB_SelectNumForm& f = Form();
  f.TabClick(2);
  Pick(f, {9, 3, 5, 1, 7, 2, 8});
  role->money = 13999;
  f.BuyClick();
  EXPECT_TRUE(Noticed("钱不够"));
  EXPECT_TRUE(Sent(0xA2).empty());
  role->money = 14000;
  f.BuyClick();
  ASSERT_EQ(Sent(0xA2).size(), 1u);
  EXPECT_EQ(Sent(0xA2)[0], Bytes({0xA2, 0x17, 9, 3, 5, 1, 7, 2, 8}) + std::string(42, '\0'));
  // Own pick: six bytes in cell order; an empty cell is refused.
  f.TabClick(0);
  Pick(f, {3, 12, 25, 31, 40});
  f.BuyClick();
  EXPECT_TRUE(Noticed("请选择六个数字"));
  Pick(f, {49}, 5);
  f.BuyClick();
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x15, 3, 12, 25, 31, 40, 49}));
  // Closed sales answer before any other check, also on the computer-pick tab (the system stays).
  capture.Notices.clear();
  f.SalesClosed = true;
  f.TabClick(2);
  f.BuyClick();
  ASSERT_FALSE(capture.Notices.empty());
  EXPECT_EQ(capture.Notices[0].Text, "目前尚不能购买");
  f.TabClick(1);
  EXPECT_EQ(f.System, 2);
  // Computer pick: the count's 16 bits; too poor, none and a count the request cannot carry send nothing.
  f.SalesClosed = false;
  const size_t before = Sent(0xA2).size();
  role->money = 5999;
  f.OnTicketCount(true, 3);
  f.OnTicketCount(true, 0);
  f.OnTicketCount(false, 2);
  role->money = 2000000000;
  f.OnTicketCount(true, 70000);
  EXPECT_EQ(Sent(0xA2).size(), before);
  f.OnTicketCount(true, 3);
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x16, 3, 0}));
}

TEST_F(LotteryTest, CellEditingKeepsListsApartAndClosesGaps) {
  TB_SelectNumForm& f = Form();
  f.TabClick(0);
  Pick(f, {7, 7});
  EXPECT_TRUE(Noticed("这个数字你已经选了"));
  EXPECT_EQ(f.MainNumbers[1], 0);
  f.SetCellNumber(0, 7);  // the same number again for the same cell is accepted
  EXPECT_EQ(f.MainNumbers[0], 7);
  // Smart wheel: an excluded number made preferred leaves the excluded list; the gap closes.
  f.TabClick(3);
  Pick(f, {10, 11, 12, 13, 14});
  f.SetCellNumber(100, 12);
  EXPECT_EQ(f.SideNumbers, (std::vector<uint8_t>{10, 11, 13, 14}));
  EXPECT_EQ(f.MainNumbers, (std::vector<uint8_t>{12}));
  EXPECT_TRUE(f.MainCells[4]->Visible);   // the blank cell after the four
  EXPECT_FALSE(f.MainCells[5]->Visible);
  f.SetCellNumber(2, 0);  // clearing the middle entry
  EXPECT_EQ(f.SideNumbers, (std::vector<uint8_t>{10, 11, 14}));
  // The preferred row stops at five.
  Pick(f, {1, 2, 3, 4}, 101);
  EXPECT_EQ(f.MainNumbers.size(), 5u);
  f.SetCellNumber(105, 6);
  EXPECT_EQ(f.MainNumbers.size(), 5u);
  // Combination: a take of 5 with a first group of 2 becomes 2.
  f.TabClick(4);
  Pick(f, {1, 2});
  Pick(f, {3, 4, 5, 6}, 50);
  f.TakeBox->SetText("5");
  f.ComputeClick();
  EXPECT_EQ(f.TakeBox->GetText(), "2");
  EXPECT_EQ(GroupLines().size(), 1u);
}

TEST_F(LotteryTest, TheWorkerIsDrainedByTheTickAndStopsForGood) {
  TB_SelectNumForm& f = Form();
  f.TabClick(3);
  f.SetCellNumber(100, 1);
  f.ComputeClick();
  ASSERT_NE(f.Worker, nullptr);
  EXPECT_FALSE(f.ComputeButton->Visible);
  EXPECT_TRUE(f.StopButton->Visible);
  while (f.Worker) f.DrainWorker(20000);
  EXPECT_EQ(f.GroupCount(), 1712304);
  EXPECT_EQ(f.CountValue->Caption, "1712304");
  EXPECT_TRUE(f.ComputeButton->Visible);
  EXPECT_EQ(GroupLines().back(), "01 ,45 ,46 ,47 ,48 ,49");
  // Stopped: what was listed stays; a tab switch empties the list and nothing more arrives.
  f.ComputeClick();
  for (int i = 0; i < 2000 && f.GroupCount() == 0; ++i) {  // the next ticks, 1 ms apart
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    f.DrainWorker(2000);
  }
  f.StopClick();
  const int64_t kept = f.GroupCount();
  EXPECT_GT(kept, 0);
  f.DrainWorker(2000);
  EXPECT_EQ(f.GroupCount(), kept);
  f.ComputeClick();
  f.TabClick(2);
  for (int i = 0; i < 5; ++i) f.DrainWorker(2000);
  EXPECT_EQ(f.GroupCount(), 0);
  // Freed while running.
  f.TabClick(3);
  f.SetCellNumber(100, 1);
  f.ComputeClick();
  FreeSelectNumForm();
}

// ---- prize window

TEST_F(LotteryTest, PrizeWindowListsPeriodsPurchasesAndThePool) {
  TB_SelectNumForm& f = Form();
  f.Period = 10;
  f.SalesClosed = true;
  TB_Num_Gift_Form::Open();
  TB_Num_Gift_Form& g = *qe_NumGiftForm;
  EXPECT_EQ(g.PeriodBox->GetItem(0), "7");
  EXPECT_EQ(g.PeriodBox->GetItem(3), "10");
  EXPECT_EQ(g.DrawResults.size(), 4u);
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x1A, 7, 0, 10, 0}));
  // A draw-results body of another count is ignored; the matching one fills the records.
  std::string results;
  for (int i = 0; i < 4; ++i) results += Bytes({3, 12, 25, 31, 40, 49, 7});
  for (int i = 0; i < 4; ++i) results += Prize(3, 1, 2, 4, 5);
  Send151(Bytes({36}) + Le16(7) + Le16(3) + results);
  EXPECT_EQ(g.DrawResults[0][0], 0);
  Send151(Bytes({36}) + Le16(7) + Le16(4) + results);
  EXPECT_EQ(g.DrawResults[3][6], 7);
  EXPECT_EQ(g.PeriodTotals[3].First, 3u);
  EXPECT_EQ(g.PeriodTotals[3].Second, 1u);
  EXPECT_EQ(g.PeriodTotals[3].Common, 5u);
  // A 9-number full wheel of period 10.
  g.PeriodBox->SetText("10");
  g.QueryClick();
  EXPECT_EQ(Sent(0xA2)[Sent(0xA2).size() - 2], Bytes({0xA2, 0x1B, 10, 0}));
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x1D, 10, 0}));
  std::string wheel = Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9}) + std::string(40, '\0');
  Send151(Bytes({38}) + Le16(10) + Bytes({3}) + Le16(1) + wheel + Prize(1));
  const std::vector<std::string> lines = g.Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "您所购买的连碰包牌共有1组_");
  EXPECT_EQ(lines[1], "第1组有9个数字：");
  EXPECT_EQ(lines[2], "01,02,03,04,05,06,07,08,");
  EXPECT_EQ(lines[3], "09");
  EXPECT_EQ(lines[4], "您所购买的连碰包牌中奖情形：");
  EXPECT_EQ(lines[5], "头奖 x1");
  // The pool: 1,000,000 shared by 3 groups, one of them the player's.
  Send151(Bytes({41}) + Le16(10) + Le64(0) + Le64(1000000) + Le32(3) + Le64(0) + Le32(0) + Le64(0) + Le32(0) +
          Le64(0) + Le32(0));
  bool found = false;
  for (const std::string& l : g.Lines()) found |= l == "晶化钻X1 个333333元";
  EXPECT_TRUE(found);
  // A total of 0 or below shows the distribution, pools below 0 with their shares below 0; only a share times
  // the player's groups past the 64-bit range is refused.
  const auto pool = [](int64_t total, int64_t first, uint32_t groups) {
    return Bytes({41}) + Le16(10) + Le64(total) + Le64(first) + Le32(groups) + Le64(0) + Le32(0) + Le64(0) + Le32(0) +
           Le64(0) + Le32(0);
  };
  g.MyPrizes.First = 4;
  const auto shown = [&](const std::string& body) {
    const size_t from = g.Lines().size();
    Send151(body);
    const std::vector<std::string> all = g.Lines();
    return std::vector<std::string>(all.begin() + static_cast<long>(from), all.end());
  };
  {
    testkit::WarningLogInFolder log(dir.Path());
    const std::vector<std::string> negative = shown(pool(-1, -5, 1));
    ASSERT_GE(negative.size(), 9u);
    EXPECT_EQ(negative[0], "本期乐透总彩金分布:");
    EXPECT_EQ(negative[1], "头奖:-5元");
    EXPECT_EQ(negative[2], "二奖:0元");
    EXPECT_EQ(negative[5], "");
    EXPECT_EQ(negative[6], "您各奖所中的数量：");
    EXPECT_EQ(negative[7], "头奖：");
    EXPECT_EQ(negative[8].rfind("晶化钻X4 个-20元", 0), 0u);
    EXPECT_EQ(shown(pool(0, 8, 2))[0], "本期乐透总彩金分布:");
    EXPECT_EQ(shown(pool(5, -7, 1)), (std::vector<std::string>{"总奖金：5", "上期累积奖金如下：", "头奖：共：-7",
                                                            "二奖：共：0", "三奖：共：0", "四奖：共：0"}));
    EXPECT_EQ(log.Count("lottery prize pool"), 0);
    for (const std::string& body : {pool(0, INT64_MAX, 1), pool(0, INT64_MAX / 2, 1), pool(-1, INT64_MIN, 1)})
      EXPECT_TRUE(shown(body).empty());
    EXPECT_EQ(log.Count("lottery prize pool"), 3);
  }
  Send151(pool(0, INT64_MAX / 4, 1));  // the largest share that fits
  bool fits = false;  // the line is cut to the window's width after the amount
  for (const std::string& l : g.Lines()) fits |= l.rfind("晶化钻X4 个" + std::to_string(INT64_MAX / 4 * 4), 0) == 0;
  EXPECT_TRUE(fits);
  g.MyPrizes.First = 1;
  // A purchase list cut inside a record stops there, without prize lines.
  const size_t n = g.Lines().size();
  Send151(Bytes({38}) + Le16(10) + Bytes({1}) + Le16(2) + Bytes({3, 12, 25, 31, 40, 49, 1, 2}));
  EXPECT_EQ(g.Lines().size(), n + 2);
  // The top winners of the shown period: a name in a field of 16 after its length byte, then the count; a
  // list cut short changes nothing and is dropped with a warning line.
  const auto winners = [](const std::string& first, uint16_t count, size_t cut) {
    std::string list = Bytes({static_cast<int>(first.size())}) + first + std::string(16 - first.size(), '\0') + Le16(count);
    for (int i = 1; i < 10; ++i) list += std::string(17, '\0') + Le16(0);
    return Bytes({38}) + Le16(10) + Bytes({6}) + Le16(0) + list.substr(0, list.size() - cut);
  };
  g.SelectedIndex = 3;
  Send151(winners("Lucky", 3, 0));
  EXPECT_EQ(g.TopWinners[0].Name, "Lucky");
  bool named = false;
  for (const std::string& l : g.Lines()) named |= l == "由Lucky获得3组_";
  EXPECT_TRUE(named);
  {
    testkit::WarningLogInFolder log(dir.Path());
    const size_t shown = g.Lines().size();
    Send151(winners("Other", 9, 1));
    EXPECT_EQ(g.Lines().size(), shown);
    EXPECT_EQ(g.TopWinners[0].Name, "Lucky");
    EXPECT_EQ(log.Count("is short"), 1);
  }
  // Claiming the current period before its draw.
  f.SalesClosed = false;
  g.ClaimClick();
  EXPECT_TRUE(Noticed("本期尚未开奖"));
}

TEST_F(LotteryTest, ExchangeSendsThePeriodOptionAndPicks) {
  TSov_Lotto2::OpenAndFill();
  qe_Lotto2->Toggle(0, 1);
  qe_Lotto2->Toggle(1, 0);
  qe_Lotto2->Toggle(2, 2);
  qe_Lotto2->Toggle(3, 1);
  qe_Lotto2->ConfirmClick();  // no prize window: nothing to claim
  EXPECT_TRUE(Noticed("请选择期数"));
  EXPECT_TRUE(Sent(0xA2).empty());
  qe_Lotto2->Toggle(0, 2);
  EXPECT_TRUE(Noticed("头奖:选项上限已满"));
  Form().Period = 125;
  Form().SalesClosed = true;
  TB_Num_Gift_Form::Open();
  qe_NumGiftForm->PeriodBox->SetText("125");
  qe_NumGiftForm->ClaimOption = 6;
  qe_Lotto2->ConfirmClick();
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x1C, 0x7D, 0x00, 0x06, 0x02, 0x01, 0x03, 0x02}));
}

// Every fixed option list fits its rows: the scroll buttons and thumbs leave the lists at their first option.
TEST_F(LotteryTest, ExchangeListsFitTheirRowsSoScrollingChangesNothing) {
  TSov_Lotto2::OpenAndFill();
  TSov_Lotto2& w = *qe_Lotto2;
  for (size_t l = 0; l < 4; ++l) {
    ASSERT_NE(w.Thumbs[l], nullptr);
    w.ScrollDown(l);
    w.ScrollUp(l);
    w.Thumbs[l]->MoveTo(400);
    EXPECT_EQ(w.ScrollOffset[l], 0) << l;
    w.Thumbs[l]->OnRelease();
    EXPECT_EQ(w.Thumbs[l]->Top, l == 3 ? 248 : 78) << l;
    EXPECT_EQ(w.VisibleRows(l), w.OptionTexts[l].size());
  }
}

// ---- kind 151

TEST_F(LotteryTest, NumberLotteryMessagesReachTheWindowsAndShortOnesAreDropped) {
  testkit::WarningLogInFolder log(dir.Path());
  Send151(Bytes({31}) + Le16(2) + Le32(50000) + Bytes({3, 12, 25, 31, 40, 49}));
  EXPECT_EQ(Form().OwnPickCount, 2);
  EXPECT_EQ(role->money, 50000u);
  EXPECT_TRUE(Noticed("您的玩家选号已有2组"));
  EXPECT_EQ(GroupLines().back(), "03 ,12 ,25 ,31 ,40 ,49");
  Send151(Bytes({32}) + Le16(5) + Le32(40000) + Le16(0) + Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(GroupLines().size(), 3u);
  Send151(Bytes({37, 1}) + Le16(12));
  EXPECT_EQ(Form().Period, 12);
  Send151(Bytes({39}) + std::string(6, '\0') + Bytes({2}) + std::string(32, '\0') + std::string(7, '\x01'));
  EXPECT_TRUE(Noticed("电脑号码兑奖成功"));
  Send151(Bytes({40}) + Le16(9));
  EXPECT_TRUE(Noticed("第9期的奖已经兑过了"));
  // The draw of the current period with the animation off: the windows close, two chat lines follow.
  settings.Options[82] = 0;
  Form().EffectHeld = false;
  Send151(Bytes({37, 4}) + Le16(12) + Bytes({3, 12, 25, 31, 40, 49, 7}));
  EXPECT_TRUE(Form().SalesClosed);
  ASSERT_EQ(capture.ChatLines.size(), 2u);
  EXPECT_EQ(capture.ChatLines[0].Text, "乐透讯息:第12期乐透彩开奖结果");
  EXPECT_EQ(capture.ChatLines[1].Text, "3,12,25,31,40,49,特别号:7");
  EXPECT_EQ(qe_LotteryAnim, nullptr);
  // Short bodies.
  for (const std::string& body : {Bytes({31, 1}), Bytes({37, 4, 1}), Bytes({36, 0, 0, 1, 0}), Bytes({41}) + std::string(50, '\0'),
                                  Bytes({42, 1, 2, 3})})
    Send151(body);
  EXPECT_EQ(log.Count("is short"), 5);
  EXPECT_EQ(qe_NumGiftForm, nullptr);
  // Sub-code 42 keeps the counts and opens the exchange window.
  Send151(Bytes({42}) + Le32(5) + Le32(6) + Le32(7) + Le32(8));
  EXPECT_EQ(LottoExchangeCounts[0], 5);
  EXPECT_NE(qe_Lotto2, nullptr);
}

TEST_F(LotteryTest, AnimatedDrawAsksForPurchasesAndAClickAnnouncesAndFrees) {
  settings.Options[82] = 1;
  Form().Period = 3;
  Send151(Bytes({37, 4}) + Le16(3) + Bytes({3, 12, 25, 31, 40, 49, 7}));
  ASSERT_NE(qe_LotteryAnim, nullptr);
  ASSERT_NE(qe_DataForm, nullptr);
  EXPECT_TRUE(qe_LotteryAnim->Visible);
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x1B, 3, 0}));
  // The purchase reply goes to the data window while the draw runs.
  Send151(Bytes({38}) + Le16(3) + Bytes({1}) + Le16(1) + Bytes({3, 12, 25, 31, 40, 49}) + Prize(0));
  EXPECT_EQ(qe_DataForm->List->Count, 3);
  qe_LotteryAnim->MouseDown(0, TB_LotteryAnim::kLeft + 5, TB_LotteryAnim::kTop + 5);
  ASSERT_EQ(capture.ChatLines.size(), 2u);
  EXPECT_EQ(capture.ChatLines[1].Text, "3,12,25,31,40,49,特别号:7");
  EXPECT_EQ(qe_LotteryAnim, nullptr);
  EXPECT_EQ(qe_DataForm, nullptr);
}

// ---- three-number ticket

TEST_F(LotteryTest, TicketChecksMoneyThenTheNumbersAndSendsThem) {
  ZQW_LotteryHandle::Open();
  ZQW_LotteryHandle& t = *qe_LotteryHandle;
  struct Case {
    uint32_t Money;
    const char *A, *B, *C;
    std::string Notice;
  };
  for (const Case& c : std::vector<Case>{{299, "0", "31", "7", "钱不够"},
                                         {300, "0", "32", "7", "请于每个栏位输入 0 - 31 的数字"},
                                         {300, "", "1", "2", "请于每个栏位输入 0 - 31 的数字"},
                                         {300, "a", "1", "2", "请于每个栏位输入 0 - 31 的数字"}}) {
    capture.Notices.clear();
    role->money = c.Money;
    t.Fields[0]->SetText(c.A);
    t.Fields[1]->SetText(c.B);
    t.Fields[2]->SetText(c.C);
    t.ConfirmClick();
    ASSERT_EQ(capture.Notices.size(), 1u);
    EXPECT_EQ(capture.Notices[0].Text, c.Notice);
  }
  EXPECT_TRUE(Sent(0x84).empty());
  t.Fields[1]->SetText("31");
  t.Fields[0]->SetText("0");
  t.ConfirmClick();
  EXPECT_EQ(Sent(0x84).back(), Bytes({0x84, 0, 31, 2}));
  EXPECT_EQ(qe_LotteryHandle, nullptr);
}

// ---- lottery words

TEST(LotteryWords, GiftRulesAndWhatTheyTake) {
  const auto counts = [](std::initializer_list<std::pair<int, int>> words) {
    TWordCounts a{};
    for (auto [w, n] : words) a[static_cast<size_t>(w)] = static_cast<uint16_t>(n);
    return a;
  };
  TWordCounts all{};
  for (int w = 1; w <= 14; ++w) all[static_cast<size_t>(w)] = 1;
  TWordCounts extra = all;
  extra[2] = extra[5] = extra[9] = 3;
  const std::vector<TWordEntry> taken = GiftConsumption(0, extra);
  ASSERT_EQ(taken.size(), 17u);
  EXPECT_EQ(taken[14], TWordEntry(2, 2));
  EXPECT_EQ(taken[15], TWordEntry(5, 2));
  EXPECT_EQ(taken[16], TWordEntry(9, 2));
  EXPECT_TRUE(GiftRuleHolds(7, counts({{12, 1}, {13, 1}, {14, 1}, {1, 1}, {2, 1}})));
  EXPECT_EQ(GiftConsumption(8, counts({{12, 1}, {13, 1}, {14, 1}, {1, 1}, {2, 1}}))[0], TWordEntry(12, 1));
  EXPECT_FALSE(GiftRuleHolds(7, counts({{13, 1}, {14, 1}, {1, 1}, {2, 1}})));
  EXPECT_FALSE(GiftRuleHolds(6, counts({{4, 4}, {1, 1}, {2, 1}})));
  EXPECT_EQ(GiftConsumption(6, counts({{4, 3}, {1, 2}, {2, 2}})),
            (std::vector<TWordEntry>{{4, 3}, {1, 2}, {2, 1}}));
  EXPECT_EQ(GiftConsumption(10, counts({{3, 10}})), (std::vector<TWordEntry>{{3, 4}}));
  EXPECT_FALSE(GiftRuleHolds(9, counts({{3, 10}})));
  EXPECT_TRUE(GiftRuleHolds(12, counts({{16, 1}})));
  EXPECT_EQ(GiftCode(3, 2), 0x0C);
  const TWordCounts read = ReadWordEntries(Bytes({16, 5, 0, 30, 1, 0, 1, 2}));
  EXPECT_EQ(read[16], 5);
  EXPECT_EQ(read[1], 0);
}

TEST_F(LotteryTest, GoldenToolIsChosenFromTheTextInputDropDown) {
  Send151(Bytes({11, 6, 1, 0, 7, 1, 0, 13, 1, 0, 14, 1, 0}));
  ASSERT_NE(qe_ChangeGiftForm, nullptr);
  for (int w : {6, 7, 13, 14}) qe_ChangeGiftForm->Allocate(w);
  Tqe_OKCancelForm dialog;
  qe_OKCancelForm = &dialog;
  qe_ChangeGiftForm->ExchangeClick(3);
  ASSERT_NE(qe_VorTextInputForm, nullptr);
  TVor_TextInputForm* input = qe_VorTextInputForm;
  EXPECT_EQ(input->Prompt, "黄金工具组");
  EXPECT_EQ(input->Suggestions, (std::vector<std::string>{"黄金钓竿", "黄金十字镐", "黄金斧头", "黄金锄头", "黄金锅子", "黄金梭子"}));
  qe_ChangeGiftForm->ExchangeClick(3);  // the window is open: nothing new
  EXPECT_EQ(qe_VorTextInputForm, input);
  input->PickSuggestion(2);
  input->Confirm();
  EXPECT_EQ(qe_VorTextInputForm, nullptr);
  ASSERT_TRUE(dialog.Waiting());
  EXPECT_EQ(dialog.Prompt, "确定要兑换黄金斧头");
  dialog.Confirm();
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x02, 0x0C, 6, 1, 0, 7, 1, 0, 13, 1, 0, 14, 1, 0}));
  // A typed text that names no tool asks nothing.
  const size_t sent = Sent(0xA2).size();
  qe_ChangeGiftForm->OnToolChosen(true, "黄金");
  qe_ChangeGiftForm->OnToolChosen(false, "黄金锅子");
  EXPECT_FALSE(dialog.Waiting());
  EXPECT_EQ(Sent(0xA2).size(), sent);
  qe_OKCancelForm = nullptr;
}

TEST_F(LotteryTest, AskingForTheWordGiftsLeavesTheTradeModeAndSendsTheRequest) {
  LottoTradeMode = 1;
  RequestLotteryWordGifts();
  EXPECT_EQ(LottoTradeMode, 0);
  ASSERT_EQ(Sent(0xA2).size(), 1u);
  EXPECT_EQ(Sent(0xA2)[0], Bytes({0xA2, 0x01}));
  // The counts that answer it open the gift window, not the trade's.
  Send151(Bytes({11, 16, 5, 0}));
  EXPECT_NE(qe_ChangeGiftForm, nullptr);
  EXPECT_EQ(qe_ChangeWordForm, nullptr);
}

TEST_F(LotteryTest, WordMessagesFeedTheGiftWindowAndTheTrade) {
  testkit::WarningLogInFolder log(dir.Path());
  Send151(Bytes({11, 16, 5, 0, 1, 2, 0}));
  ASSERT_NE(qe_ChangeGiftForm, nullptr);
  EXPECT_EQ(qe_ChangeGiftForm->Owned[16], 5);
  qe_ChangeGiftForm->Allocate(16);
  qe_ChangeGiftForm->OnExchangeConfirmed(12);
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x02, 0x11, 16, 1, 0}));
  Send151(Bytes({12, 1, 3}));
  EXPECT_TRUE(Noticed("储值成功，您得到一个「春」"));
  Send151(Bytes({12, 1, 18}));
  EXPECT_NE(qe_ChooseWordForm, nullptr);
  // The invitation answer names the inviter asked about.
  Tqe_Man* partner = men.GetMan(men.AddMan(2002));
  ASSERT_NE(partner, nullptr);
  Tqe_OKCancelForm dialog;
  qe_OKCancelForm = &dialog;
  Send151(Bytes({15}) + Le32(2002));
  dialog.SetValue(7);
  dialog.Confirm();
  qe_OKCancelForm = nullptr;
  EXPECT_EQ(Sent(0xA2)[Sent(0xA2).size() - 2], Bytes({0xA2, 0x05}) + Le32(2002) + Bytes({1}));
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x01}));
  EXPECT_EQ(LottoTradeMode, 1);
  ASSERT_NE(qe_ChangeWordForm, nullptr);
  // Own counts go to the trade window now; an offer and its withdrawal.
  Send151(Bytes({11, 1, 5, 0}));
  qe_ChangeWordForm->AskedWord = 1;
  qe_ChangeWordForm->OnWordCountEntered(true, 3);
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x06, 1, 3, 0}));
  qe_ChangeWordForm->OnWordCountEntered(true, 9);
  EXPECT_TRUE(Noticed("数字已超过上限"));
  qe_ChangeWordForm->OnWordCountEntered(true, 0);
  EXPECT_EQ(Sent(0xA2).back(), Bytes({0xA2, 0x06}));
  Send151(Bytes({17, 2, 4, 0}));
  EXPECT_EQ(qe_ChangeWordForm->Lists[1]->Items[1].GetText(), "李x 4");
  Send151(Bytes({19, 3}));
  EXPECT_EQ(qe_ChangeWordForm, nullptr);
  Send151(Bytes({15, 1}));
  EXPECT_EQ(log.Count("is short"), 1);
}

}  // namespace
