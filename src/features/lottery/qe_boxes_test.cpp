// The server-filled prize rings and the poke board: the rings laid out from the prize bodies, the spins to
// the first matching cell, the box window's buttons in each mode, the ranking's bounds, the poke requests
// and the board's answers; short bodies dropped with a warning line.
#include "features/lottery/qe_boxes.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/lottery/qe_lottery.h"
#include "features/lottery/qe_poke.h"
#include "features/lottery/qe_ticketslot.h"
#include "platform/bytes.h"
#include "role/qe_itemusehooks.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_widgethooks.h"

namespace {

std::string BoxEntry(uint8_t kind, uint16_t code, uint8_t amount) { return plat::ByteWriter().U8(kind).U16(code).U8(amount).Take(); }

class PrizeRingTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterLotteryFeature();
    SetBoxMode(0);
    SlotRingOrder = [](uint8_t n) {
      std::vector<uint8_t> order(n);
      std::iota(order.rbegin(), order.rend(), uint8_t{1});  // seeded: cell m holds entry n + 1 - m
      return order;
    };
  }
  void TearDown() override {
    DropLotteryWindows();
    SlotRingOrder = nullptr;
    SetBoxMode(0);
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Activity(uint8_t sub, const std::string& rest) { DispatchMessage(session, 50, std::string(1, static_cast<char>(sub)) + rest); }
  std::string LastNotice() const { return capture.Notices.empty() ? std::string() : capture.Notices.back().Text; }

  testkit::TTestSession session;
  testkit::NoticeCapture capture;
  testkit::TempDir dir;
};

TEST_F(PrizeRingTest, TheOnlineSlotLaysOutItsPrizesAndSpinsToTheFirstMatch) {
  std::string prizes;
  for (int i = 0; i < 10; ++i) prizes += BoxEntry(1, static_cast<uint16_t>(24034 + i % 5), 2);
  Activity(112, prizes);
  ASSERT_NE(qe_OnlineLaba, nullptr);
  // Reversed order: cells 1..12 take entries 22..11, which did not come.
  for (size_t m = 0; m < 12; ++m) EXPECT_EQ(OnlineSlotRing[m].Code, 0) << m;
  EXPECT_EQ(OnlineSlotRing[12], (TPrizeEntry{1, 24034 + 9 % 5, 2}));
  qe_OnlineLaba->StartClick();
  EXPECT_EQ(hooks.sent.back(), "\x31\x80");
  Activity(113, BoxEntry(1, 24035, 2));  // entries 2 and 7: cells 21 and 16, the first in ring order is 16
  EXPECT_EQ(qe_OnlineLaba->Light.Target, 16);
  Activity(113, BoxEntry(2, 24035, 2));  // another kind: no match, nothing changes
  EXPECT_EQ(qe_OnlineLaba->SpinCount, 1);
  for (uint32_t now = CurrentTimeMs; qe_OnlineLaba->Light.State == 1; now += 20) qe_OnlineLaba->Advance(now);
  qe_OnlineLaba->StartClick();
  EXPECT_EQ(hooks.sent.back(), "\x31\x81") << "one play again";
  qe_OnlineLaba->MouseDown(0, 440, 330);
  EXPECT_EQ(hooks.sent.back(), "\x31\x82");
}

TEST_F(PrizeRingTest, TreasureBoxesFillEighteenCellsAndAutomaticModeStopsWithoutKeys) {
  std::string prizes;
  for (int i = 1; i <= 19; ++i) prizes += BoxEntry(0, static_cast<uint16_t>(37000 + i), 1);
  Activity(115, prizes);
  ASSERT_NE(qe_WotLaba, nullptr);
  for (size_t m = 0; m < 18; ++m) EXPECT_EQ(TreasureBoxRing[m].Code, 37000 + 18 - m) << m;
  TWOT_Laba& w = *qe_WotLaba;
  w.Press(4);
  EXPECT_EQ(LastNotice(), "没有钥矢可加码");
  w.Press(1);
  w.Press(1);
  EXPECT_EQ(hooks.sent, std::vector<std::string>{"\x31\xA3"});
  w.Press(6);
  EXPECT_TRUE(w.Automatic);
  Activity(116, BoxEntry(0, 37003, 1));
  EXPECT_EQ(w.Light.Target, 16);
  for (uint32_t now = CurrentTimeMs; w.Light.State == 1; now += 20) w.Advance(now);
  w.Press(5);
  EXPECT_EQ(hooks.sent.back(), "\x31\x9C");
  EXPECT_EQ(LastNotice(), "没有足够的钥矢,取消自动开启");
  EXPECT_FALSE(w.Automatic);
  // The golden key: no raise, no automatic mode, and collect closes (collect request, box mode 0).
  SetBoxMode(kGoldenKey);
  w.Press(6);
  EXPECT_EQ(LastNotice(), "「黄金钥匙」不能使用此功能!");
  w.Press(5);
  EXPECT_EQ(BoxMode(), 0);
  EXPECT_EQ(hooks.sent.back(), "\x31\x9C");
}

TEST_F(PrizeRingTest, TheLuckyItemMapsItsPrizeAndTheRankingKeepsTwenty) {
  SetBoxMode(kLuckyItem);
  Activity(116, BoxEntry(3, 1, 10));  // no window: the prize text as a notice
  EXPECT_EQ(LastNotice().substr(LastNotice().size() - std::string("10个").size()), "10个");
  std::string prizes = BoxEntry(3, 37276, 1);
  Activity(115, prizes);
  Activity(116, BoxEntry(3, 1, 10));
  EXPECT_EQ(qe_WotLaba->Light.Target, 18);
  EXPECT_EQ(qe_WotLaba->LuckyAmount, 10);

  std::string ranking = plat::ByteWriter().U16(9).Take();
  for (int i = 0; i < 25; ++i) {
    std::string r = plat::ByteWriter().U32(0).U32(0).I32(100 - i).Take();
    r += std::string(1, 20) + std::string(16, 'P');  // an over-long name is cut to 16
    r += std::string(1, 3) + std::string("srv") + std::string(9, '\0');
    ranking += r;
  }
  Activity(120, ranking);
  ASSERT_NE(qe_KeyKing, nullptr);
  EXPECT_EQ(qe_KeyKing->OwnCount, 9);
  EXPECT_EQ(KeyKingTable[19].Opened, 81);
  EXPECT_EQ(KeyKingTable[0].Player, std::string(16, 'P'));
  EXPECT_EQ(KeyKingTable[0].Server, "srv");
  Activity(120, plat::ByteWriter().U16(50).Take());
  EXPECT_EQ(qe_KeyKing->OwnCount, 9) << "taken only at creation";
  EXPECT_TRUE(KeyKingTable[0].Player.empty());
}

// The box mode is the role's word the item use sets; the lucky item's bag entry reaches an open box window;
// the ranking's thumb follows the first row and a drag moves the rows; a cell's tooltip shows once.
TEST_F(PrizeRingTest, TheItemUseSetsTheBoxModeAndTheRankingThumbScrolls) {
  InstallLotteryItemUseHooks();
  Activity(115, BoxEntry(0, 37001, 1));
  ASSERT_NE(qe_WotLaba, nullptr);
  qe_Role->ChestKeyCode = kLuckyItem;
  EXPECT_EQ(BoxMode(), kLuckyItem);
  ItemUseHooks().openWindow("TWOT_Laba.BagIndex", {7});
  EXPECT_EQ(qe_WotLaba->LuckyEntry, 7);
  qe_WotLaba->Press(2);
  EXPECT_EQ(qe_WotLaba->LuckyEntry, -1) << "the recorded entry is used once";

  std::vector<int> tips;
  WidgetHooks().showItemInfo = [&](int code, int, int, int, int, int) { tips.push_back(code); };
  const plat::Rect cell = TWOT_Laba::CellRects()[17];  // cell 18 holds the only entry
  qe_WotLaba->HoverCell(cell.left + 5, cell.top + 5);
  qe_WotLaba->HoverCell(cell.left + 50, cell.top + 50);
  qe_WotLaba->HoverCell(cell.left - 5, cell.top + 5);  // an empty cell shows nothing
  EXPECT_EQ(tips, std::vector<int>{37001});
  WidgetHooks().showItemInfo = nullptr;

  Activity(120, plat::ByteWriter().U16(1).Take());
  ASSERT_NE(qe_KeyKing, nullptr);
  TWOT_KeyKing& k = *qe_KeyKing;
  ASSERT_NE(k.Thumb, nullptr);
  EXPECT_EQ(k.Thumb->Top, TWOT_KeyKing::kThumbMin);
  for (int i = 0; i < 10; ++i) k.Scroll(1);
  EXPECT_EQ(k.FirstRow, 6) << "14 of 20 rows shown";
  EXPECT_EQ(k.Thumb->Top, TWOT_KeyKing::kThumbMax);
  k.Scroll(-1);
  EXPECT_EQ(k.Thumb->Top, 42 + 303 * 5 / 6);
  k.Thumb->GrabOffset = 0;
  k.Thumb->MoveTo(42 + 152);  // just past the middle of the 303-pixel track: row 3 of 6
  EXPECT_EQ(k.FirstRow, 3);
  k.Thumb->MoveTo(0);
  EXPECT_EQ(k.FirstRow, 0);
}

TEST_F(PrizeRingTest, APokeIsConfirmedAndAnsweredAndAForeignBoardCloses) {
  CreateSharedWindows();
  std::string board(100, '\0');
  board[(3 - 1) * 10 + (2 - 1)] = 1;  // cell (3, 2) poked
  Activity(101, plat::ByteWriter().U16(0x1234).U32(77).Take() + board);
  ASSERT_NE(qe_HappyPoke, nullptr);
  TSov_HappyPoke& w = *qe_HappyPoke;
  w.MouseDown(0, 75 + 65 * 3 + 5, 56 + 40 * 2 + 5);
  EXPECT_FALSE(qe_OKCancelForm->Waiting()) << "a poked cell asks nothing";
  w.MouseDown(0, 75 + 65 * 4 + 5, 56 + 40 * 7 + 5);
  ASSERT_TRUE(qe_OKCancelForm->Waiting());
  EXPECT_FALSE(w.Visible);
  qe_OKCancelForm->Confirm();
  EXPECT_TRUE(w.Visible);
  EXPECT_EQ(hooks.sent.back(), std::string("\x31\x46\x34\x12\x4D\x00\x00\x00\x04\x07", 10));
  EXPECT_EQ(w.Ready, 0);
  Activity(103, plat::ByteWriter().U16(0).U32(77).U8(4).U8(7).U8(3).U16(0).U8(0).Take());
  EXPECT_EQ(LastNotice(), "安慰奖..");
  EXPECT_EQ(w.Cell(4, 7), 1);
  EXPECT_EQ(w.Ready, 1);
  Activity(102, plat::ByteWriter().U16(0).U32(77).U8(0).U8(0).U8(1).U8(2).U8(3).Take());
  EXPECT_EQ(w.WhiteNumber, 2);
  EXPECT_EQ(w.RedNumber, 3);
  Activity(103, plat::ByteWriter().U16(0).U32(78).U8(1).U8(1).U8(2).U16(0).U8(0).Take());
  EXPECT_EQ(hooks.sent.back(), "\x31\x47");
  EXPECT_EQ(qe_HappyPoke, nullptr);

  testkit::WarningLogInFolder log(dir.Path());
  Activity(101, std::string(50, '\0'));
  Activity(113, "ab");
  Activity(116, "a");
  Activity(120, "");
  EXPECT_EQ(log.Count("is short"), 4);
  EXPECT_EQ(qe_HappyPoke, nullptr);
  DestroySharedWindows();
}

}  // namespace
