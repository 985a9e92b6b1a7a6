// The trade windows over real TCP on the sample data: the NPC shop drawn at (50, 60) from the server's goods
// and sell prices, a buy by clicks that the server books, a typed quantity bought by the right button; the
// secure trade's window at (150, 30) opened by the partner's request, an item dragged from the bag offered to
// the server and leaving the bag only on the server's echo, the partner named from the player list; the
// reward bag by its command, listed by the server and taken by a click; the auction house by its command, a
// channel filled by the server and a bid by its button; the banker's deposit reached by a click on him on
// the map (his event's service effect) and sent with the typed amount.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "e2e_text_probe.h"
#include "sampledata_trade.h"
#include "testsupport/role_state.h"

namespace {

std::string Le16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }

constexpr uint32_t kOwnId = 10001, kPeerId = 20002;
constexpr uint16_t kSwordColour = 0xF800;  // the sample long sword's icon

class E2eTradeTest : public e2e::LookBag<e2e::SampleGameTest> {
 protected:
  // A point of an icon's body (off its frame and diagonal).
  uint16_t IconPixel(int left, int top) const { return FramePixel(left + 10, top + 20); }
  // The long swords the bag's weapon list shows (the bag opened by its system button and closed again).
  int TradeSwordsInBag() {
    OpenBag();
    ClickBagTab(1);
    MoveTo(kBagLeft + 8, kBagTop + 8);  // off the slots: a hovered slot is drawn otherwise
    Ticks(4);
    const int n = LookBagIconCount(kSwordColour);
    LookCloseBag();
    Ticks(4);
    return n;
  }
};

TEST_F(E2eTradeTest, ShopOpensFromTheServerAndABuyByClicksIsBooked) {
  ASSERT_TRUE(EnterGame());
  const int swordsBefore = TradeSwordsInBag();
  // The shopkeeper's answers to an open request: the sell prices open the window, the goods fill it.
  server_->Push(27, Le16(11002) + Le16(0) + std::string(1, '\x46') + Le32(35));
  server_->Push(9, std::string(1, '\0') + Le16(11001) + Le16(0) + Le32(120) + Le16(16013) + Le16(5) + Le32(20));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(50 + 700, 60 + 390) == sampledata::kShopBodyColour; }));
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }));
  // The first article (the long sword) in the goods grid at (320, 128) of the window.
  ASSERT_TRUE(RunUntil([&] { return IconPixel(50 + 320, 60 + 128) == kSwordColour; }));
  Click(50 + 320 + 18, 60 + 128 + 18);
  // It lies in the buy basket (572, 71) now; confirm ("Buy002" at 546, 327) buys it.
  ASSERT_TRUE(RunUntil([&] { return IconPixel(50 + 572, 60 + 71) == kSwordColour; }));
  Click(50 + 546 + 28, 60 + 327 + 15);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x0A); }));
  EXPECT_EQ(Seen(0x0A)[0], std::string("\x0A", 1) + Le16(11001) + Le16(0) + Le32(120));
  // The server's booking (kind 10) empties the basket; the shop asks again.
  ASSERT_TRUE(RunUntil([&] { return IconPixel(50 + 572, 60 + 71) != kSwordColour; }));
  EXPECT_TRUE(RunUntil([&] { return ServerSawKind(0x2B); }));
  // Closed by its button (666, 46), the shop leaves the bag in view: the sword lies in it.
  Click(50 + 666 + 8, 60 + 46 + 8);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(50 + 700, 60 + 390) != sampledata::kShopBodyColour; }));
  EXPECT_EQ(TradeSwordsInBag(), swordsBefore + 1);
}

TEST_F(E2eTradeTest, ShopBuysATypedQuantityByTheRightButton) {
  ASSERT_TRUE(EnterGame());
  server_->Push(27, Le16(11002) + Le16(0) + std::string(1, '\x46') + Le32(35));
  server_->Push(9, std::string(1, '\0') + Le16(11001) + Le16(0) + Le32(120) + Le16(16013) + Le16(5) + Le32(20));
  ASSERT_TRUE(RunUntil([&] { return IconPixel(50 + 320, 60 + 128) == kSwordColour; }));
  // A right click on the long sword asks the quantity; 3 and yes buy three in one request.
  Click(50 + 320 + 18, 60 + 128 + 18, plat::MouseButton::Right);
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "3"));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x0A); }));
  const std::string record = Le16(11001) + Le16(0) + Le32(120);
  EXPECT_EQ(Seen(0x0A)[0], std::string("\x0A", 1) + record + record + record);
}

TEST_F(E2eTradeTest, TradeWindowOffersADraggedItemAndTheBagChangesOnTheEcho) {
  ASSERT_TRUE(EnterGame());
  server_->Push(31, Le32(kPeerId) + Le32(kOwnId));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 530, 30 + 425) == sampledata::kTradeBodyColour; }));
  // The first bag icon of tab 1 at (56, 134) of the window shows an item; it is dragged out and dropped.
  const int bagX = 150 + 56, bagY = 30 + 134;
  ASSERT_TRUE(RunUntil([&] { return IconPixel(bagX, bagY) != sampledata::kTradeBodyColour; }));
  const uint16_t shown = IconPixel(bagX, bagY);
  Mouse(plat::InputType::MouseMove, bagX + 18, bagY + 18);
  Ticks(2);
  Mouse(plat::InputType::MouseDown, bagX + 18, bagY + 18);
  Ticks(2);
  Mouse(plat::InputType::MouseMove, 150 + 300, 30 + 300);
  Ticks(2);
  Mouse(plat::InputType::MouseUp, 150 + 300, 30 + 300);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x1C); }));
  const std::string offer = Seen(0x1C)[0];
  ASSERT_EQ(offer.size(), 12u);
  EXPECT_EQ(offer.substr(0, 6), std::string("\x1C\x01\x03\x01\x04\x00", 6));
  // No echo yet: the item is still in the bag, the own offer (295, 79) is empty.
  MoveTo(150 + 300, 30 + 420);
  Ticks(10);
  EXPECT_EQ(IconPixel(bagX, bagY), shown);
  EXPECT_EQ(IconPixel(150 + 295, 30 + 79), sampledata::kTradeBodyColour);
  // The server's echo moves it into the offer.
  server_->Push(32, std::string("\x01\x01", 2) + Le32(kOwnId) + offer.substr(3, 8) + std::string(1, '\0'));
  ASSERT_TRUE(RunUntil([&] { return IconPixel(150 + 295, 30 + 79) == shown; }));
  EXPECT_NE(IconPixel(bagX, bagY), shown);
  // Peer's offer shows in its column (404, 79); the trade ends with kind 34 and the window goes.
  server_->Push(32, std::string("\x01\x01", 2) + Le32(kPeerId) + std::string(1, '\x01') + Le16(4) + Le16(16013) + Le16(5) +
                        std::string(1, '\x64') + std::string(1, '\0'));
  ASSERT_TRUE(RunUntil([&] { return IconPixel(150 + 404, 30 + 79) == 0xF81F; }));
  server_->Push(34, "");
  EXPECT_TRUE(RunUntil([&] { return FramePixel(150 + 530, 30 + 425) != sampledata::kTradeBodyColour; }));
}

// The partner's name is drawn on red at (550, 80): the rightmost red column ends the name's cells.
TEST_F(E2eTradeTest, TradePartnerIsNamedFromThePlayerList) {
  ASSERT_TRUE(EnterGame());
  const auto nameWidth = [&] {
    int right = 0;
    for (int y = 80; y < 100; ++y)
      for (int x = 550; x < 750; ++x)
        if (FramePixel(x, y) == 0xF800) right = std::max(right, x - 550 + 1);
    return right;
  };
  // Not in the player list: the id "20002" (five cells).
  server_->Push(31, Le32(kPeerId) + Le32(kOwnId));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 530, 30 + 425) == sampledata::kTradeBodyColour && nameWidth() > 0; }));
  const int idWidth = nameWidth();
  // Listed as "Peer" (kind 64), a new request names him (four cells).
  server_->Push(64, Le32(kPeerId) + std::string("\x04Peer\x00", 6) + std::string(8, '\0'));
  server_->Push(31, Le32(kPeerId) + Le32(kOwnId));
  ASSERT_TRUE(RunUntil([&] { return nameWidth() * 5 == idWidth * 4; })) << nameWidth() << " " << idWidth;
}

TEST_F(E2eTradeTest, RewardBagOpensByItsCommandListsTheServersSlotsAndTakesByClick) {
  ASSERT_TRUE(EnterGame());
  // Command 8022 opens the reward bag; the first open asks for a refill with all 50 slots free.
  PressSampleCommand(6, 6, 2);  // the last page's reward bag icon
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xC1\x01\x03\x32", 4)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230 + 6, 80 + 300) == sampledata::kListBodyColour; }));
  // The server's list (93/1/1): two slots; a click on the first line takes it by its key and slot number.
  std::string list = std::string("\x01\x01\x01", 3) + Le16(2);
  list += Le32(77) + Le32(0) + Le32(11001) + Le32(1);
  list += Le32(78) + Le32(0) + Le32(16013) + Le32(5);
  server_->Push(93, list);
  Ticks(20);
  Click(230 + 4 + 38 + 20, 80 + 4 + 44 + 6);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0xC1) && Seen(0xC1).size() >= 2; }));
  EXPECT_EQ(Seen(0xC1)[1], std::string("\xC1\x01\x02", 3) + Le32(77) + std::string(1, '\x01'));
  // A click on no line takes nothing.
  Click(230 + 4 + 38 + 20, 80 + 4 + 44 + 18 * 10);
  Ticks(60);
  EXPECT_EQ(Seen(0xC1).size(), 2u);
}

TEST_F(E2eTradeTest, AuctionHouseShowsAChannelAndABidGoesOut) {
  ASSERT_TRUE(EnterGame());
  PressSampleCommand(6, 2, 0);  // the last page's auction icon
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x34", 1)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(400, 530) == sampledata::kAuctionBodyColour; }));
  // Channel 2's lot: the long sword, counter 3, price 500; its icon at (335, 98).
  server_->Push(55, std::string(1, '\x02') + Le16(11001) + Le16(0) + std::string(1, '\x5A') + std::string(1, '\x01') +
                        Le32(0) + std::string(1, '\x03') + Le32(500));
  ASSERT_TRUE(RunUntil([&] { return IconPixel(167 + 168, 98) == kSwordColour; }));
  // Its bid button (283, 422): 600 is asked and sent for channel index 1.
  Click(283 + 30, 422 + 12);
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "600"));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x36); }));
  const std::string bid = Seen(0x36)[0];
  ASSERT_EQ(bid.size(), 7u);
  EXPECT_EQ(bid.substr(0, 6), std::string("\x36\x01", 2) + Le32(600));
}

// The sample trade street (map 1050): a click on the banker (the sample ferryman's figure) runs the bank's
// deposit service. The data font is the text probe's, so the HUD's money hint can be read off the frame.
class E2eBankTest : public E2eTradeTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The money hint the HUD shows while the pointer rests on its money spot.
  bool TradeMoneyHintShows(uint32_t money) {
    MoveTo(58, 476);
    return e2e::ScreenText::At(Frame(), "金钱 " + std::to_string(money), 50, 451, 0xFFFF);
  }
};

TEST_F(E2eBankTest, ClickOnTheBankerAsksTheDepositAndSendsIt) {
  ASSERT_TRUE(EnterGame());
  ASSERT_TRUE(RunUntil([&] { return TradeMoneyHintShows(testkit::kSampleMoney); }));
  // The server puts the own man on the trade street at (480, 624), at noon.
  server_->Push(8, Le16(sampledata::kTradeStreetMap) + Le16(480) + Le16(624) + std::string(1, '\0'));
  Noon();
  ClickFigureOfColour(NpcFigureColour(9005));  // the banker is NPC record 20005: figure 9005
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "500"));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x21); }));
  const std::string deposit = Seen(0x21)[0];
  ASSERT_EQ(deposit.size(), 11u);
  EXPECT_EQ(deposit.substr(0, 6), std::string("\x21\x00", 2) + Le32(500));
  // The server books it (kind 38): the money drops by 500.
  EXPECT_TRUE(RunUntil([&] { return TradeMoneyHintShows(testkit::kSampleMoney - 500); }));
}

}  // namespace
