// The wedding gift window: which bag entries become prizes, and what OK sends in both modes.
#include <gtest/gtest.h>

#include <string>

#include "features/social/Vor_BookWedding.h"
#include "features/social/Vor_WedGift.h"
#include "features/social/qe_social.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "testsupport/notice_capture.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"

namespace {

TEST(WedGiftRules, TabsByKindAndTheRefusedPrizes) {
  // {kind, tab}
  for (const auto& [kind, tab] : {std::pair{0, 0}, {9, 0}, {10, 1}, {17, 1}, {18, 2}, {33, 2}, {34, 3}, {35, 2}, {39, 2}, {40, -1}})
    EXPECT_EQ(TVor_WedGift::TabOfKind(static_cast<uint8_t>(kind)), tab) << kind;
  // {code, restriction class, tab, allowed}
  struct Case {
    uint16_t code;
    uint8_t restriction;
    int tab;
    bool allowed;
  };
  for (const Case& c : {Case{100, 0, 0, true}, Case{100, 4, 0, false}, Case{100, 12, 0, false}, Case{12020, 0, 0, false},
                        Case{12847, 0, 0, false}, Case{13017, 0, 0, false}, Case{24065, 0, 1, false},
                        Case{58406, 0, 2, false}, Case{40386, 0, 2, false}, Case{40386, 0, 0, true}})
    EXPECT_EQ(TVor_WedGift::PrizeAllowed(c.code, c.restriction, c.tab), c.allowed) << c.code;
}

class WedGiftTest : public ::testing::Test {
 protected:
  WedGiftTest() {
    // Item 101 (kind 1, tab 1) and 202 (kind 12, tab 2) and 303 (kind 1, restricted).
    ItemTable[1].Code = 101;
    ItemTable[1].Kind = 1;
    ItemTable[2].Code = 202;
    ItemTable[2].Kind = 12;
    ItemTable[3].Code = 303;
    ItemTable[3].Kind = 1;
    ItemTable[3].Restriction = 5;
    ItemTable[4].Code = 404;
    ItemTable[4].Kind = 2;
    ItemCount = 4;
    BuildItemCodeIndex();
    qe_Role = &role;
    role.listLength[0] = 4;
    role.Entry(1, 0) = Tqe_BagEntry{101, 2, 7, 1, 0, 0};
    role.Entry(1, 1) = Tqe_BagEntry{303, 1, 0, 1, 0, 0};
    role.Entry(1, 2) = Tqe_BagEntry{101, 1, 0, 1, 5, 0};  // in use (state 5): locked
    role.Entry(1, 3) = Tqe_BagEntry{404, 1, 0, 1, 0, 0};
    qe_MsgSender = &sender;
  }
  ~WedGiftTest() override {
    FreeSocialWindows();
    qe_MsgSender = nullptr;
    qe_Role = nullptr;
    ItemTable[1] = ItemTable[2] = ItemTable[3] = ItemTable[4] = ItemRecord{};
    ItemCount = 0;
    BuildItemCodeIndex();
  }
  testkit::UiTestEnv env{true};
  testkit::FakeSendHooks hooks;
  testkit::NoticeCapture notices;
  Tqe_MsgSender sender;
  Tqe_Role role;
};

TEST_F(WedGiftTest, ABookingsGiftsArePlacedGivenBackAndSent) {
  role.money = 9000;
  HandleWeddingMessage(std::string("\x02\x01\x00", 3));  // the booking paid: the window opens in mode 1
  ASSERT_NE(qe_VorWedGift, nullptr);
  TVor_WedGift& w = *qe_VorWedGift;
  EXPECT_EQ(role.money, 7000u);
  EXPECT_FALSE(w.Place(0, 2, -1)) << "a locked entry is not shown";
  EXPECT_FALSE(w.Place(0, 1, -1));
  EXPECT_EQ(notices.Notices.back().Text, "此物品不能当奖品");
  EXPECT_TRUE(w.Place(0, 0, -1));
  EXPECT_FALSE(w.Place(0, 0, -1)) << "a placed entry leaves the grid";
  w.GiveBack(0);
  EXPECT_EQ(w.Tabs[0][0].Availability, TVor_WedGift::kAvailable);
  EXPECT_TRUE(w.Place(0, 0, 2));
  w.Confirm();
  EXPECT_EQ(hooks.SentHex(), "8A 03 00 00 00 00 00 00 00 00 00 00 65 00 02 00 07 | ");
  EXPECT_EQ(notices.Notices.back().Text, "收到50封喜帖，可以利用「寄喜帖」指令发给亲朋好友");
}

TEST_F(WedGiftTest, AnIconDroppedOnASlotGoesThereAndAPressedSlotGivesItsItemBack) {
  HandleWeddingMessage(std::string("\x02\x01\x00", 3));
  ASSERT_NE(qe_VorWedGift, nullptr);
  TVor_WedGift& w = *qe_VorWedGift;
  const int x0 = w.Left, y0 = w.Top;
  auto drag = [&](int fromX, int fromY, int toX, int toY) {
    w.MouseDown(0, x0 + fromX, y0 + fromY);
    w.MouseUp(0, x0 + toX, y0 + toY);
  };
  drag(75, 189, 235, 108);  // the first icon onto the third slot
  EXPECT_EQ(w.Slots[2].Code, w.Tabs[0][0].Code);
  EXPECT_EQ(w.Slots[0].Code, 0);
  drag(235, 108, 400, 400);  // the filled slot pressed and released elsewhere: given back
  EXPECT_EQ(w.Slots[2].Code, 0);
  EXPECT_EQ(w.Tabs[0][0].Availability, TVor_WedGift::kAvailable);
  drag(75, 189, 75, 189);  // a click goes into the first empty slot
  EXPECT_NE(w.Slots[0].Code, 0);
  drag(75, 189, 167, 108);  // the placed entry left the grid: nothing held, nothing moves
  EXPECT_EQ(w.Slots[1].Code, 0);
  drag(115, 189, 100, 108);  // another icon dropped on a filled slot stays in the grid
  EXPECT_EQ(w.Slots[1].Code, 0);
  drag(400, 400, 167, 108);  // a press beside the grid holds nothing
  EXPECT_EQ(w.Slots[1].Code, 0);
}

TEST_F(WedGiftTest, EditingSendsOnlyChangedGiftsAndNoGiftsIsAskedFirst) {
  // Mode 2 with gifts 202 and 101: both put back into their tabs and slots; a swap sends nothing.
  const std::string gifts = plat::ByteWriter().U8(9).U16(202).U16(1).U8(0).U16(101).U16(4).U8(0).Str() +
                            std::string(5, '\0') + std::string(5, '\x01');  // a fourth entry is skipped
  HandleWeddingMessage(gifts);
  ASSERT_NE(qe_VorWedGift, nullptr);
  TVor_WedGift* w = qe_VorWedGift;
  EXPECT_EQ(w->Slots[0].Code, 202);
  EXPECT_EQ(w->Slots[0].Tab, 1);
  EXPECT_EQ(w->Slots[1].Code, 101);
  EXPECT_EQ(w->Tabs[0].size(), 5u) << "four bag entries and one preset gift";
  w->GiveBack(0);
  w->GiveBack(1);
  EXPECT_TRUE(w->Place(1, 0, 1));
  EXPECT_TRUE(w->Place(0, 4, 0));
  w->Confirm();
  EXPECT_TRUE(hooks.sent.empty()) << "the same gifts in other slots";
  qe_MenuHandler->ProcessQueues();
  // Again, with one gift replaced by another: 8A 08.
  HandleWeddingMessage(gifts);
  w = qe_VorWedGift;
  ASSERT_NE(w, nullptr);
  w->GiveBack(1);
  EXPECT_TRUE(w->Place(0, 3, 1));
  w->Confirm();
  EXPECT_EQ(hooks.SentHex(), "8A 08 CA 00 01 00 00 94 01 01 00 00 00 00 00 00 00 | ");
  hooks.sent.clear();
  qe_MenuHandler->ProcessQueues();
  // No gifts at all: asked; no keeps the window, yes sends fifteen zero bytes.
  HandleWeddingMessage(std::string("\x09", 1));
  w = qe_VorWedGift;
  ASSERT_NE(w, nullptr);
  w->Confirm();
  ASSERT_TRUE(static_cast<bool>(qe_OKCancelForm->IntHandler));
  EXPECT_EQ(qe_OKCancelForm->Prompt, "确定结婚当天不送任何礼品给来宾？");
  qe_OKCancelForm->IntHandler(true, 0);
  EXPECT_EQ(hooks.SentHex(), "8A 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 | ");
}

}  // namespace
