// The portable stall over real TCP on the sample data (account "stall1", whose trade level and stall item
// the server sends on entry): the stall item used from the bag opens the stock window at (200, 70); a click
// on a ware of the bag side sends the put request, the server's reply lists the ware on the stall side and a
// price typed in the pricing window goes out; another player's stall that the server sets up lies beside the
// own man, a click on its laid-out herbs asks for them, the offer opens the buyer window at (300, 50) and a
// typed count buys them; the merchant's token, the safe box's rent dialog, the post office's jobs, a base's
// bidding list and war-day booking, the storage bag, the treasure box and the portable escort agency
// likewise; the base totals open the donation window; a hawking line typed in the hawking window goes out;
// the server's roadside encounter answered with its fight reply asks for the fight; the escort agency's boss
// takes back the carried cargo.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "features/stall/TVor_OrgFightDay.h"
#include "features/stall/Tmef_ApplyStrongBox.h"
#include "features/stall/qe_stall_windows.h"
#include "role/qe_role.h"
#include "sampledata_stall.h"
#include "sampledata_trade.h"
#include "testsupport/font_builder.h"
#include "ui/qe_dialogs.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_vorform.h"
#include "world/qe_gditem.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npcmanager.h"
#include "stage/qe_scene.h"

namespace {

std::string StallLe16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string StallLe32(uint32_t v) { return StallLe16(v & 0xFFFF) + StallLe16(v >> 16); }

constexpr uint32_t kSellerId = 30003;
constexpr uint16_t kSalve = 16013, kHerb = 30002;

class E2eStallTest : public e2e::SampleGameTest {
 protected:
  // The stall requests (kind 0xA0) of one sub-code the server received, in order (or of another kind).
  std::vector<std::string> SeenStall(uint8_t subCode, uint8_t kind = 0xA0) const {
    std::vector<std::string> out;
    for (const std::string& m : Seen(kind))
      if (m.size() >= 2 && static_cast<uint8_t>(m[1]) == subCode) out.push_back(m);
    return out;
  }
  // Every pixel of the square of half side r around (x, y) is the same, 4 pixels apart.
  bool Uniform(int x, int y, int r) const {
    const uint16_t c = FramePixel(x, y);
    for (int dy = -r; dy <= r; dy += 4)
      for (int dx = -r; dx <= r; dx += 4)
        if (FramePixel(x + dx, y + dy) != c) return false;
    return true;
  }
  // The sample data with a font whose texts show.
  void SetUp() override { StartOnSampleData(true); }
  void Enter() {
    ASSERT_TRUE(EnterGame("stall1"));
    ASSERT_TRUE(RunUntil([] { return qe_Role && qe_Role->energyMax != 0 && qe_Role->CountBagEntries(58257) > 0; }));
  }
};

TEST_F(E2eStallTest, StockingSendsThePutAndTheReplyListsTheWareThenAPriceGoesOut) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(sampledata::kStallItem, x, y));
  Click(x, y, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200 + 480, 70 + 200) == sampledata::kStallStockColour; }));
  // The bag side lists the wares by kind; the salve's line is aimed at.
  TStallStockForm* stock = qe_StallStockForms[0];
  ASSERT_NE(stock, nullptr);
  int line = -1;
  for (size_t i = 0; i < stock->BagLines.size(); ++i)
    if (stock->BagLines[i].Code == kSalve) line = static_cast<int>(i);
  ASSERT_GE(line, 0);
  EXPECT_FALSE(AnyPixel(200 + 270, 70 + 80, 150, 18, 0xFFFF));  // the stall side is empty
  Click(200 + 25 + 20, 70 + 100 + 18 * line + 8);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(20).empty(); }));
  EXPECT_EQ(SeenStall(20)[0], std::string("\xA0\x14", 2) + StallLe16(kSalve) + StallLe16(5) + std::string(1, '\x64') + StallLe16(1));
  // The server's reply 22 lists the salve on the stall side (white: no price yet).
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(200 + 270, 70 + 80, 150, 18, 0xFFFF); }));
  // "设定价格" opens the pricing window; a click on the salve's line asks for its price.
  Click(200 + 30 + 10, 70 + 300 + 8);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 300, 50 + 300) == sampledata::kStallBuyerColour; }));
  Click(300 + 29 + 10, 50 + 80 + 8);
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "80"));
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(22).empty(); }));
  EXPECT_EQ(SeenStall(22)[0], std::string("\xA0\x16", 2) + StallLe16(kSalve) + StallLe16(5) + StallLe16(0) + StallLe16(0) + StallLe32(80));
  // The confirmation (24, result 1) turns the pricing line red.
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(300 + 29, 50 + 80, 150, 18, 0xF800); }));
}

TEST_F(E2eStallTest, AHawkingLineTypedInTheHawkingWindowGoesOut) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(sampledata::kStallItem, x, y));
  Click(x, y, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200 + 480, 70 + 200) == sampledata::kStallStockColour; }));
  // "设定叫卖对话" (the second label) opens the hawking window; its first line takes the typing.
  Click(200 + 30 + 10, 70 + 330 + 8);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 140 + 37, 50 + 310 + 15) == sampledata::kHawkOkColour; }));
  Type("abc");
  Click(100 + 140 + 37, 50 + 310 + 15);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(23).empty(); }));
  EXPECT_EQ(SeenStall(23), std::vector<std::string>{std::string("\xA0\x17\x01", 3) + "abc"});
  // The window closed and the stock window is back.
  EXPECT_TRUE(RunUntil([&] { return FramePixel(100 + 140 + 37, 50 + 310 + 15) != sampledata::kHawkOkColour; }));
}

TEST_F(E2eStallTest, AnotherStallIsDrawnAndItsWareIsBought) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The herbs of 摊主's stall (laid out as its first goods on a carpet of look 1 at (700, 300)) lie at
  // (632, 338) of the map.
  ASSERT_TRUE(RunUntil([] { return qe_GdItemManager && qe_GdItemManager->FindByOwner(kSellerId, 1) >= 0; }));
  ASSERT_NE(qe_MapCtrl, nullptr);
  const auto screenX = [] { return 632 - qe_MapCtrl->OriginX; };
  const auto screenY = [] { return 338 - qe_MapCtrl->OriginY; };
  // The herbs' square (lit as the scene is) covers the ground's pattern there.
  ASSERT_TRUE(RunUntil([&] { return Uniform(screenX(), screenY(), 12); }));
  Click(screenX(), screenY());
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(47).empty(); }));
  EXPECT_EQ(SeenStall(47)[0], std::string("\xA0\x2F", 2) + StallLe32(kSellerId) + std::string(1, '\x01'));
  // The offer (48) opens the buyer window; two are typed and bought.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 300, 50 + 300) == sampledata::kStallBuyerColour; }));
  // The mouse over the herbs' picture shows their tooltip; moved off it, the tooltip closes.
  MoveTo(300 + 90, 50 + 90);
  ASSERT_NE(qe_ItemInfoForm, nullptr);
  ASSERT_TRUE(RunUntil([&] { return qe_ItemInfoForm->Visible && qe_ItemInfoForm->ItemCode == kHerb; }));
  // The count editor keeps the keyboard under the tooltip: two are typed without clicking into it.
  Type("2");
  MoveTo(300 + 250, 50 + 300);
  ASSERT_TRUE(RunUntil([&] { return !qe_ItemInfoForm->Visible; }));
  const int herbsBefore = qe_Role->CountBagEntries(kHerb);
  Click(300 + 60 + 28, 50 + 380 + 15);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(48).empty(); }));
  EXPECT_EQ(SeenStall(48)[0], std::string("\xA0\x30", 2) + StallLe32(kSellerId) + std::string(1, '\x01') + StallLe16(2));
  // The purchase result (49, side 2) brings them into the bag.
  EXPECT_TRUE(RunUntil([&] { return qe_Role->CountBagEntries(kHerb) == herbsBefore + 2; }));
}

TEST_F(E2eStallTest, TheMerchantsTokenOpensItsTalkAndThenTheShop) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_TRUE(RunUntil([] { return qe_Role->CountBagEntries(sampledata::kMerchantItem) > 0; }));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(sampledata::kMerchantItem, x, y));
  Click(x, y, plat::MouseButton::Right);
  // The talk window (130, 70): its second row "2.我想买些必需的物品" asks whether to call the merchant.
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(130 + 203, 70 + 230 + 18, 60, 16, 0xFFFF); }));
  Click(130 + 203 + 20, 70 + 230 + 18 + 8);
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0xA3) && ServerSawKind(0x09); }));
  EXPECT_EQ(Seen(0xA3)[0].substr(0, 3), std::string("\xA3\x0F\x01", 3));
  EXPECT_EQ(Seen(0x09)[0].substr(0, 3), std::string("\x09\x24\x00", 3));
  // The shop's answer opens the NPC shop.
  EXPECT_TRUE(RunUntil([&] { return FramePixel(50 + 700, 60 + 390) == sampledata::kShopBodyColour; }));
}

// The server's roadside encounter (188/61: the first kind, reply 2) in the talk window at (130, 70): the
// player answers with the first row, the fight reply shows, and "next" asks for the fight against the gang
// (fight kind 3, the own map).
TEST_F(E2eStallTest, TheEncountersFightReplyAsksForTheGangFight) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  server_->Push(188, std::string("\x3D\x01\x02", 3));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(130 + 203, 70 + 230, 60, 16, 0xFFFF); }));
  Click(130 + 203 + 20, 70 + 230 + 8);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x9E); }));
  EXPECT_EQ(Seen(0x9E)[0], std::string("\x9E\x36\x01", 3));
  EXPECT_FALSE(ServerSawKind(0x30));
  Click(130 + 490 + 18, 70 + 190 + 10);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x30); }));
  const std::string fight = Seen(0x30)[0];
  ASSERT_GE(fight.size(), 15u);
  EXPECT_EQ(fight.substr(5, 4), std::string("\x01\x00\x01\x01", 4));
  EXPECT_EQ(fight[10], '\x03');  // fight kind 3
}

// The escort agency's yard (map 1051), where the server puts the own man: a click on the agency's boss hands
// in the escort cargo that the server gave on entry; a click on his clerk asks for the parcels consigned to
// the player (a service number that the station windows share, with no station named).
TEST_F(E2eStallTest, TheAgencysBossTakesBackTheCarriedCargoAndHisClerkAsksForParcels) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_TRUE(RunUntil([] { return qe_Role->CountBagEntries(sampledata::kEscortCargoItem) > 0; }));
  server_->Push(8, StallLe16(sampledata::kEscortYardMap) + StallLe16(480) + StallLe16(624) + std::string(1, '\0'));
  ASSERT_TRUE(RunUntil([&] {
    return qe_SceneCtrl && qe_SceneCtrl->MapId == sampledata::kEscortYardMap && qe_NPCManager &&
           qe_NPCManager->FindByNumber(sampledata::kAgencyBoss) && qe_NPCManager->FindByNumber(sampledata::kAgencyClerk);
  }));
  ASSERT_NO_FATAL_FAILURE(ClickNpcFigure(qe_NPCManager->FindByNumber(sampledata::kAgencyBoss)));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x41); }));
  EXPECT_EQ(Seen(0x41)[0].substr(0, 6), std::string(1, '\x41') + StallLe16(sampledata::kEscortCargoItem) + StallLe16(1) +
                                            std::string(1, '\x03'));
  ASSERT_NO_FATAL_FAILURE(ClickNpcFigure(qe_NPCManager->FindByNumber(sampledata::kAgencyClerk)));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x3E); }));
  EXPECT_EQ(Seen(0x3E)[0].substr(0, 1), std::string(1, '\x3E'));
}

TEST_F(E2eStallTest, TheSafeBoxRentDialogSendsTheTypedCode) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The server books 3,500,000 两 (a store of nothing) and offers the safe box.
  server_->Push(185, std::string(1, '\x23') + StallLe32(3500000));
  server_->Push(185, std::string(1, '\x22'));
  ASSERT_TRUE(RunUntil([] { return qe_ApplyStrongBox && qe_ApplyStrongBox->Visible; }));
  Type("abc");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x99); }));
  EXPECT_EQ(Seen(0x99)[0], std::string("\x99\x24\x03" "abc", 6));
  EXPECT_TRUE(RunUntil([] { return qe_ApplyStrongBox == nullptr; }));
}

TEST_F(E2eStallTest, ThePostOfficeListsJobsByPayAndAClickTakesOne) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  server_->Push(77, std::string(1, '\x01') + StallLe32(1000));
  // The job window (250, 100) shows "报酬 1000 元的工作" on its first line.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(250 + 6, 100 + 300) == sampledata::kListBodyColour; }));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(250 + 38 + 20, 100 + 44 + 10, 60, 15, 0xFFFF); }));
  Click(250 + 38 + 20 + 30, 100 + 44 + 10 + 7);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x43); }));
  EXPECT_EQ(Seen(0x43)[0].substr(0, 6), std::string("\x43\x01", 2) + StallLe32(1000));
}

TEST_F(E2eStallTest, TheServersBiddingListIsDrawn) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // Base 2's list: one organisation bidding 1,500,000.
  std::string list = std::string("\x01\x02\x04", 3) + "ABCD" + StallLe32(1500000) + StallLe32(0);
  server_->Push(180, list);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(105 + 560, 65 + 380) == sampledata::kBidListColour; }));
  // The row "1_ABCD" at (80, 110) and its price ending at x 488.
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(105 + 80, 65 + 110, 48, 16, 0xFFFF); }));
  EXPECT_TRUE(AnyPixel(105 + 488 - 56, 65 + 110, 56, 16, 0xFFFF));
}

TEST_F(E2eStallTest, TheStorageBagTakesOutAChosenItem) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_TRUE(RunUntil([] { return qe_Role->CountBagEntries(sampledata::kStorageBagItem) > 0; }));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(sampledata::kStorageBagItem, x, y));
  Click(x, y, plat::MouseButton::Right);
  // The list window offers "1.存放物品" and "2.取出物品"; the second asks for the content.
  ASSERT_TRUE(RunUntil([] { return Vor_Form && Vor_Form->Visible && Vor_Form->Lines.size() == 2; }));
  const plat::Rect row = Vor_Form->RowRect(1);
  Click((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(175, 0x98).empty(); }));
  // The storage bag window (170, 80) lists the five salves in its left grid.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(170 + 23 + 100, 80 + 118 + 180) == sampledata::kStorageGridColour; }));
  const int salves = qe_Role->CountBagEntries(kSalve);
  Click(170 + 23 + 4 + 18, 80 + 118 + 4 + 18, plat::MouseButton::Right);
  Click(170 + 175 + 24, 80 + 300 + 10);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(174, 0x98).empty(); }));
  EXPECT_EQ(SeenStall(174, 0x98)[0].substr(0, 7), std::string("\x98\xAE", 2) + StallLe16(kSalve) + StallLe16(5) + std::string(1, '\x64'));
  // The server's confirmation (184/179) brings the salve into the bag.
  EXPECT_TRUE(RunUntil([&] { return qe_Role->CountBagEntries(kSalve) == salves + 1; }));
}

TEST_F(E2eStallTest, TheTreasureBoxTakesOutATypedCount) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The box holds two salves; its window (277, 24) lists them on its first line.
  server_->Push(188, std::string(1, '\x4F') + StallLe16(kSalve) + std::string(1, '\x02'));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(277 + 110, 24 + 292, 80, 16, 0xFFFF); }));
  Click(277 + 110 + 20, 24 + 292 + 8);
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "2"));
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(0x42, 0x9E).empty(); }));
  EXPECT_EQ(SeenStall(0x42, 0x9E)[0].substr(0, 5), std::string("\x9E\x42", 2) + StallLe16(kSalve) + std::string(1, '\x02'));
}

TEST_F(E2eStallTest, ThePortableEscortAgencyAsksForParcels) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_TRUE(RunUntil([] { return qe_Role->CountBagEntries(sampledata::kPortableEscortItem) > 0; }));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(sampledata::kPortableEscortItem, x, y));
  Click(x, y, plat::MouseButton::Right);
  // The menu (92, 12); its second line "2. 请问有托运给我的物品吗?" asks for the parcels.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(92 + 560, 12 + 380) == sampledata::kBidListColour; }));
  Click(92 + 80 + 20, 12 + 100 + 28 + 6);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x3E); }));
  EXPECT_EQ(Seen(0x3E)[0], std::string(1, '\x3E'));
}

TEST_F(E2eStallTest, ABaseWarDayIsBookedFromTheTimePopUp) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The booking window (290, 110) for day 46000; slot code 3 is booked already.
  server_->Push(181, std::string(1, '\x0B') + StallLe16(46000) + std::string("\x03\x02", 2));
  ASSERT_TRUE(RunUntil([] { return qe_SetOrgFightDay != nullptr; }));
  Click(290 + 216 + 8, 110 + 151 + 10);  // the first day's drop-down
  ASSERT_TRUE(RunUntil([] { return qe_SetOrgFightDay->Pop->Visible; }));
  Click(402 + 4 + 10, 280 + 10 + 18 * 3 + 8);  // the fourth row, "20:00°21:30"
  Click(290 + 60 + 24, 110 + 250 + 10);       // OK
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(10, 0x94).empty(); }));
  EXPECT_EQ(SeenStall(10, 0x94)[0].substr(0, 3), std::string("\x94\x0A\x04", 3));
}

TEST_F(E2eStallTest, ThePeakRankingListsThePositions) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  server_->Push(181, std::string(1, '\x22') + StallLe32(7) + StallLe32(900) + StallLe32(8) + StallLe32(800));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(105 + 560, 65 + 380) == sampledata::kBidListColour; }));
  // Positions 1 and 2 at y 132 and 162 ("无" for organisations the list does not know); no third.
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(105 + 80, 65 + 132, 16, 16, 0xFFFF); }));
  EXPECT_TRUE(AnyPixel(105 + 80, 65 + 162, 16, 16, 0xFFFF));
  EXPECT_FALSE(AnyPixel(105 + 80, 65 + 192, 16, 16, 0xFFFF));
}

TEST_F(E2eStallTest, TheBaseTotalsOpenTheDonationWindowAndItsCloseBoxShutsIt) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // Wood 1234, stone 5, steel 0, charcoal 7: the window (130, 40) heads its table in cyan and ends the wood
  // total at x 206 in white.
  server_->Push(180, std::string(1, '\x04') + StallLe32(1234) + StallLe32(5) + StallLe32(0) + StallLe32(7));
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(130 + 100, 40 + 45, 160, 16, 0x07FF); }));
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(130 + 206 - 32, 40 + 90, 32, 16, 0xFFFF); }));
  EXPECT_FALSE(AnyPixel(130 + 206 - 64, 40 + 90, 28, 16, 0xFFFF));  // four digits only
  Click(130 + 484 + 8, 40 + 40 + 10);
  EXPECT_TRUE(RunUntil([&] { return !AnyPixel(130 + 100, 40 + 45, 160, 16, 0x07FF); }));
}

}  // namespace
