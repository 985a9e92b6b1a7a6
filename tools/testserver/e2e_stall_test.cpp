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

#include "e2e_npc_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "sampledata.h"
#include "sampledata_housing.h"
#include "sampledata_stall.h"
#include "sampledata_trade.h"

namespace {

std::string StallLe16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string StallLe32(uint32_t v) { return StallLe16(v & 0xFFFF) + StallLe16(v >> 16); }

constexpr uint32_t kSellerId = 30003;
constexpr uint16_t kSalve = 16013;
// The icons' colours in the bag (the sample pictures "bm09501", "bm09502", "bm09503", "bm09504", the salve's
// and the herb's).
constexpr uint16_t kStallIcon = 0xC4A0, kMerchantIcon = 0x8C10, kStorageBagIcon = 0x6B2C, kEscortIcon = 0x4A8C,
                   kSalveIcon = 0xF81F, kHerbIcon = sampledata::kGroundHerbColour;
// The entry puts the own man at (504, 408) of the 1920 x 1440 town map.
constexpr e2e::LookView kStallTownView{504, 408, 1920, 1440};

class E2eStallTest : public e2e::LookBag<e2e::SampleGameTest> {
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
  // The sample data in the text probe's font: texts are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  void Enter() { ASSERT_TRUE(EnterGame("stall1")); }
  // Right-clicks the first bag item (list 3) whose icon shows the colour.
  void UseBagIcon(uint16_t icon) {
    int x = 0, y = 0;
    ASSERT_TRUE(LookShowBagIcon(icon, x, y)) << std::hex << icon;
    Click(x, y, plat::MouseButton::Right);
  }
};

TEST_F(E2eStallTest, StockingSendsThePutAndTheReplyListsTheWareThenAPriceGoesOut) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kStallIcon));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200 + 480, 70 + 200) == sampledata::kStallStockColour; }));
  // The bag side lists the wares by kind, a line of 18 rows each ("金创药 X 1" in white); the salve's is aimed at.
  int tx = 0, ty = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindInRows(Frame(), "金创药 X 1", 0xFFFF, 70 + 100, 70 + 100 + 9 * 18, tx, ty); }));
  EXPECT_EQ(tx, 200 + 25);
  const int line = (ty - 70 - 100) / 18;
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
  // The unit-price input (350, 150): its money field (78, 200) takes 80 taels, its OK (30, 250) sends them.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(350 + 240, 150 + 300) == sampledata::kPriceInputColour; }));
  Click(350 + 78 + 20, 150 + 200 + 10);
  Type("80");
  Click(350 + 30 + 37, 150 + 250 + 15);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(22).empty(); }));
  EXPECT_EQ(SeenStall(22)[0], std::string("\xA0\x16", 2) + StallLe16(kSalve) + StallLe16(5) + StallLe16(0) + StallLe16(0) + StallLe32(80));
  // The confirmation (24, result 1) turns the pricing line red.
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(300 + 29, 50 + 80, 150, 18, 0xF800); }));
}

TEST_F(E2eStallTest, AHawkingLineTypedInTheHawkingWindowGoesOut) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kStallIcon));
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
  const int hx = kStallTownView.Sx(632), hy = kStallTownView.Sy(338);
  // The herbs' square (lit as the scene is) covers the ground's pattern there.
  ASSERT_TRUE(RunUntil([&] { return Uniform(hx, hy, 12); }));
  Click(hx, hy);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(47).empty(); }));
  EXPECT_EQ(SeenStall(47)[0], std::string("\xA0\x2F", 2) + StallLe32(kSellerId) + std::string(1, '\x01'));
  // The offer (48) opens the buyer window; two are typed and bought.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 300, 50 + 300) == sampledata::kStallBuyerColour; }));
  // The mouse over the herbs' picture shows their tooltip, headed by the name in white; moved off it, the
  // tooltip closes.
  EXPECT_FALSE(e2e::ScreenText::Shown(Frame(), "止血草", 0xFFFF));
  MoveTo(300 + 90, 50 + 90);
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "止血草", 0xFFFF); }));
  // The count editor keeps the keyboard under the tooltip: two are typed without clicking into it.
  Type("2");
  MoveTo(300 + 250, 50 + 300);
  ASSERT_TRUE(RunUntil([&] { return !e2e::ScreenText::Shown(Frame(), "止血草", 0xFFFF); }));
  Click(300 + 60 + 28, 50 + 380 + 15);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(48).empty(); }));
  EXPECT_EQ(SeenStall(48)[0], std::string("\xA0\x30", 2) + StallLe32(kSellerId) + std::string(1, '\x01') + StallLe16(2));
  // The purchase result (49, side 2) brings them into the bag: two herbs in its first list, which had none.
  Ticks(20);
  OpenBag();
  ClickBagTab(1);
  MoveTo(kBagLeft + 10, kBagTop + 10);
  EXPECT_TRUE(RunUntil([&] { return LookBagIconCount(kHerbIcon) == 2; })) << LookBagIconCount(kHerbIcon);
}

TEST_F(E2eStallTest, TheMerchantsTokenOpensItsTalkAndThenTheShop) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The token's icon is shared with the escort cargo, which the bag lists after it.
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kMerchantIcon));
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
  // The cargo's icon (shared with the merchant's token, which the bag lists first) is the second of its colour.
  int x = 0, y = 0;
  ASSERT_TRUE(LookShowBagIcon(kMerchantIcon, x, y));
  ASSERT_TRUE(RunUntil([&] { return LookBagIconCount(kMerchantIcon) == 2; }));
  LookCloseBag();
  server_->Push(8, StallLe16(sampledata::kEscortYardMap) + StallLe16(480) + StallLe16(624) + std::string(1, '\0'));
  Noon();  // the figures show their own colours
  // The boss and his clerk wear the fifth sample figure, the boss on the left; each is clicked on its middle.
  int bossX = 0, bossY = 0, clerkX = 0, clerkY = 0;
  ASSERT_TRUE(RunUntil([&] {
    const auto men = e2e::NpcFigureBoxesOf(Frame(), NpcFigureColour(9005));
    if (men.size() != 2) return false;
    e2e::NpcFigureMiddle(men[0], bossX, bossY);
    e2e::NpcFigureMiddle(men[1], clerkX, clerkY);
    return true;
  })) << "both men in the yard";
  Click(bossX, bossY);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x41); }));
  EXPECT_EQ(Seen(0x41)[0].substr(0, 6), std::string(1, '\x41') + StallLe16(sampledata::kEscortCargoItem) + StallLe16(1) +
                                            std::string(1, '\x03'));
  Click(clerkX, clerkY);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x3E); }));
  EXPECT_EQ(Seen(0x3E)[0].substr(0, 1), std::string(1, '\x3E'));
}

TEST_F(E2eStallTest, TheSafeBoxRentDialogSendsTheTypedCode) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  // The server books 3,500,000 两 (a store of nothing) and offers the safe box.
  server_->Push(185, std::string(1, '\x23') + StallLe32(3500000));
  server_->Push(185, std::string(1, '\x22'));
  // The rent dialog ("add006") at (300, 200).
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 5, 200 + 125) == sampledata::kHomeBuyDialogColour; }));
  Type("abc");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x99); }));
  EXPECT_EQ(Seen(0x99)[0], std::string("\x99\x24\x03" "abc", 6));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(300 + 5, 200 + 125) != sampledata::kHomeBuyDialogColour; }));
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
  // The salves before: their icons in the bag's first list.
  int x = 0, y = 0;
  ASSERT_TRUE(LookShowBagIcon(kSalveIcon, x, y, 1));
  const int salves = LookBagIconCount(kSalveIcon);
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kStorageBagIcon));
  // The list window offers "1.存放物品" and "2.取出物品"; the second asks for the content.
  int rx = 0, ry = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::LookTextShown(Frame(), "2.取出物品", rx, ry); }));
  EXPECT_TRUE(e2e::LookTextShown(Frame(), "1.存放物品", x, y));
  Click(rx + 20, ry + 8);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(175, 0x98).empty(); }));
  // The storage bag window (170, 80) lists the five salves in its left grid.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(170 + 23 + 100, 80 + 118 + 180) == sampledata::kStorageGridColour; }));
  Click(170 + 23 + 4 + 18, 80 + 118 + 4 + 18, plat::MouseButton::Right);
  Click(170 + 175 + 24, 80 + 300 + 10);
  ASSERT_TRUE(RunUntil([&] { return !SeenStall(174, 0x98).empty(); }));
  EXPECT_EQ(SeenStall(174, 0x98)[0].substr(0, 7), std::string("\x98\xAE", 2) + StallLe16(kSalve) + StallLe16(5) + std::string(1, '\x64'));
  // The server's confirmation (184/179) brings the salve into the bag: one more salve's icon in its first list.
  Ticks(20);
  ASSERT_TRUE(LookShowBagIcon(kSalveIcon, x, y, 1));
  EXPECT_TRUE(RunUntil([&] { return LookBagIconCount(kSalveIcon) == salves + 1; })) << LookBagIconCount(kSalveIcon);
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
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kEscortIcon));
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
  // The window ("add007", paper-coloured) and, on the drop-down's press, the time pop-up ("org009") at (402, 280).
  const uint16_t paper = Rgb(214, 196, 160), popBody = Rgb(210, 200, 170);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(290 + 200, 110 + 280) == paper; }));
  EXPECT_NE(FramePixel(402 + 60, 280 + 100), popBody);
  Click(290 + 216 + 8, 110 + 151 + 10);  // the first day's drop-down
  ASSERT_TRUE(RunUntil([&] { return FramePixel(402 + 60, 280 + 100) == popBody; }));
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
