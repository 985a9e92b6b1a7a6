// The trade windows over real TCP on the sample data: the NPC shop drawn at (50, 60) from the server's goods
// and sell prices, a buy by clicks that the server books, a typed quantity bought by the right button; the
// secure trade's window at (150, 30) opened by the partner's request, an item dragged from the bag offered to
// the server and leaving the bag only on the server's echo, the partner named from the player list; the
// reward bag by its command, listed by the server and taken by a click; the auction house by its command, a
// channel filled by the server and a bid by its button; the banker's deposit reached by a click on him on
// the map (his event's service effect) and sent with the typed amount. Every control is found by what it
// shows: a button by its word, a close box by its cross, an article or a bag item by its icon, a list's line
// by its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_notice_look.h"
#include "e2e_play_look.h"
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

// A box on the screen: [left, right) x [top, bottom).
struct TradeRect {
  int left, top, right, bottom;
};

class E2eTradeTest : public e2e::LookBag<e2e::PlayLook<e2e::SampleGameTest>> {
 protected:
  // A point of an icon's body (off its frame): its colour shows on its upper half (its name's characters are written below).
  uint16_t IconPixel(int left, int top) const { return FramePixel(left + 10, top + 8); }
  // The long swords the bag's weapon list shows (the bag opened by its system button 物品, its first list by
  // its tab's word, closed again by its cross).
  int TradeSwordsInBag() {
    PlayClickWords("物品");
    e2e::PictureCaption::Box tab;
    EXPECT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "物品一", tab); }, 20)) << "the bag";
    Click(tab.CentreX(), tab.CentreY());
    MoveTo(tab.x, tab.y - 20);  // off the slots: a hovered slot is drawn otherwise
    Ticks(4);
    const int n = LookBagIconCount(kSwordColour);
    int x = 0, y = 0;
    EXPECT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the bag's close box";
    Click(x, y);
    Ticks(4);
    return n;
  }
  // The window of that body colour: the box its body shows in (its frame around it).
  bool TradeWindowOf(uint16_t body, TradeRect& r) const {
    r = {800, 600, -1, -1};
    for (int y = 0; y < 600; y += 2)
      for (int x = 0; x < 800; x += 2)
        if (FramePixel(x, y) == body)
          r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
    return r.right - r.left > 100 && r.bottom - r.top > 100;
  }
  std::vector<std::pair<int, int>> TradeIconsIn(uint16_t colour, TradeRect r) const {
    return e2e::PlayIconsIn(Frame(), colour, r.left, r.top, r.right, r.bottom);
  }
  // The shop: its window, the confirm button (确定) in it and the long swords shown left of it (the goods)
  // and above it (the basket).
  bool TradeShop(TradeRect& window, e2e::PictureCaption::Box& confirm) const {
    return TradeWindowOf(sampledata::kShopBodyColour, window) &&
           e2e::PlayCaptionIn(Frame(), "确定", window.left, window.top, window.right, window.bottom, confirm);
  }
  std::vector<std::pair<int, int>> TradeShopGoodsSwords() const {
    TradeRect w;
    e2e::PictureCaption::Box ok;
    if (!TradeShop(w, ok)) return {};
    return TradeIconsIn(kSwordColour, {w.left, w.top, ok.x - 60, ok.y});
  }
  std::vector<std::pair<int, int>> TradeShopBasketSwords() const {
    TradeRect w;
    e2e::PictureCaption::Box ok;
    if (!TradeShop(w, ok)) return {};
    return TradeIconsIn(kSwordColour, {ok.x - 30, w.top, w.right, ok.y});
  }
  // The server's shop for the goods: the sell prices open the window, the goods fill it.
  void TradeOpenShop() {
    server_->Push(27, Le16(11002) + Le16(0) + std::string(1, '\x46') + Le32(35));
    server_->Push(9, std::string(1, '\0') + Le16(11001) + Le16(0) + Le32(120) + Le16(16013) + Le16(5) + Le32(20));
    ASSERT_TRUE(RunUntil([&] { return !TradeShopGoodsSwords().empty(); })) << "the long sword among the goods";
  }
};

// The cases whose windows show the client's texts (list lines, command hints) run on the probe's font.
class E2eTradeTextTest : public E2eTradeTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Presses a command whose picture serves several commands, by the words the bar writes over it in yellow
  // (its name's first characters), once its hint names it.
  void PressWrittenCommand(const std::u32string& tab, const std::string& words, const std::string& hint) {
    if (!PlayCommandBarShown()) {
      KeyPress(plat::Key::D4, plat::kCtrl);
      ASSERT_TRUE(RunUntil([&] { return PlayCommandBarShown(); }, 20)) << "the command bar";
    }
    e2e::PictureCaption::Box chat, box;
    ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"交谈", 0, 0, 800, 600, chat));
    ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), tab, 0, chat.y - 4, 800, chat.y + 20, box, true)) << "the tab";
    Click(box.CentreX(), box.CentreY());
    MoveTo(box.CentreX(), chat.y - 24);
    Ticks(2);
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::ScreenText::FindInRows(Frame(), words, 0xFFE0, chat.y + 16, 600, x, y)) << words;
    MoveTo(x + 4, y + 22);  // low on the icon, under the hint
    ASSERT_TRUE(RunUntil(
        [&] {
          int hx = 0, hy = 0;
          return e2e::ScreenText::FindAnyColourIn(Frame(), hint, x - 12, y - 8, 800, y + 24, hx, hy);
        },
        60))
        << "the hint";
    Click(x + 4, y + 22);
    ASSERT_TRUE(RunUntil([&] { return !PlayCommandBarShown(); }, 20)) << "the bar closes as the command runs";
    Ticks(1);
  }
};

TEST_F(E2eTradeTest, ShopOpensFromTheServerAndABuyByClicksIsBooked) {
  ASSERT_TRUE(EnterGame());
  const int swordsBefore = TradeSwordsInBag();
  // The shopkeeper's answers to an open request: the sell prices open the window, the goods fill it.
  ASSERT_NO_FATAL_FAILURE(TradeOpenShop());
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x24\x05\x02", 3)); }));
  // The first article (the long sword) among the goods, left of the confirm button.
  ASSERT_TRUE(TradeShopBasketSwords().empty());
  const auto goods = TradeShopGoodsSwords();
  Click(goods.front().first, goods.front().second);
  // It lies in the buy basket above the confirm button now; confirm (确定) buys it.
  ASSERT_TRUE(RunUntil([&] { return !TradeShopBasketSwords().empty(); })) << "the sword in the basket";
  TradeRect window;
  e2e::PictureCaption::Box confirm;
  ASSERT_TRUE(TradeShop(window, confirm));
  Click(confirm.CentreX(), confirm.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x0A); }));
  EXPECT_EQ(Seen(0x0A)[0], std::string("\x0A", 1) + Le16(11001) + Le16(0) + Le32(120));
  // The server's booking (kind 10) empties the basket; the shop asks again.
  ASSERT_TRUE(RunUntil([&] { return TradeShopBasketSwords().empty(); }));
  EXPECT_TRUE(RunUntil([&] { return ServerSawKind(0x2B); }));
  // Closed by its close box (the cross above the confirm button), the shop leaves the bag in view: the sword
  // lies in it.
  int cx = 0, cy = 0;
  ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), confirm.x - 60, window.top, window.right, confirm.y, cx, cy));
  Click(cx, cy);
  ASSERT_TRUE(RunUntil([&] { return !TradeWindowOf(sampledata::kShopBodyColour, window); }));
  EXPECT_EQ(TradeSwordsInBag(), swordsBefore + 1);
}

TEST_F(E2eTradeTextTest, ShopBuysATypedQuantityByTheRightButton) {
  ASSERT_TRUE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(TradeOpenShop());
  // A sword picked into the basket first.
  const auto goods = TradeShopGoodsSwords();
  Click(goods.front().first, goods.front().second);
  ASSERT_TRUE(RunUntil([&] { return !TradeShopBasketSwords().empty(); })) << "the sword in the basket";
  Ticks(15);
  // Resting on the long sword brings its tooltip with its name.
  MoveTo(goods.front().first, goods.front().second);
  int tipX = 0, tipY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "长剑", 0xFFFF, tipX, tipY); }, 100)) << "the tooltip";
  // A right click on it asks the quantity, and the question takes the tooltip away; 3 and yes buy three in
  // one request (nor is the tooltip back under the yes/no question).
  Click(goods.front().first, goods.front().second, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return TextInputShown(kSampleTextInput); })) << "the quantity question";
  Ticks(30);  // the pointer still on the sword
  EXPECT_FALSE(e2e::ScreenText::At(Frame(), "长剑", tipX, tipY, 0xFFFF)) << "the tooltip under the quantity question";
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "3"));
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); })) << "the yes/no question";
  MoveTo(goods.front().first, goods.front().second);  // back onto the sword under the question
  Ticks(30);
  EXPECT_FALSE(e2e::ScreenText::At(Frame(), "长剑", tipX, tipY, 0xFFFF)) << "the tooltip under the yes/no question";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x0A); }));
  const std::string record = Le16(11001) + Le16(0) + Le32(120);
  EXPECT_EQ(Seen(0x0A)[0], std::string("\x0A", 1) + record + record + record);
  // The server's booking empties the basket, the picked sword with it.
  EXPECT_TRUE(RunUntil([&] { return TradeShopBasketSwords().empty(); })) << "the basket emptied";
  EXPECT_EQ(Seen(0x0A).size(), 1u);
}

TEST_F(E2eTradeTest, TradeWindowOffersADraggedItemAndTheBagChangesOnTheEcho) {
  ASSERT_TRUE(EnterGame());
  server_->Push(31, Le32(kPeerId) + Le32(kOwnId));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 530, 30 + 425) == sampledata::kTradeBodyColour; }));
  // The first bag icon under the bag's tabs (物品一 ...) shows an item: the first point under the tabs in
  // another colour than the window's. It is dragged out and dropped in the window's middle.
  e2e::PictureCaption::Box tab;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "物品一", tab); })) << "the bag's tabs";
  Ticks(2);
  TradeRect window;
  ASSERT_TRUE(TradeWindowOf(sampledata::kTradeBodyColour, window));
  int bagX = -1, bagY = -1;
  for (int y = tab.y + tab.h + 2; y < tab.y + 60 && bagX < 0; ++y)
    for (int x = tab.x; x < tab.x + 200 && bagX < 0; ++x)
      if (FramePixel(x, y) != sampledata::kTradeBodyColour) bagX = x, bagY = y;
  ASSERT_GE(bagX, 0) << "an item under the bag's tabs";
  const uint16_t shown = IconPixel(bagX, bagY);
  Mouse(plat::InputType::MouseMove, bagX + 18, bagY + 18);
  Ticks(2);
  Mouse(plat::InputType::MouseDown, bagX + 18, bagY + 18);
  Ticks(2);
  const int dropX = (window.left + window.right) / 2, dropY = (window.top + window.bottom) / 2;
  Mouse(plat::InputType::MouseMove, dropX, dropY);
  Ticks(2);
  Mouse(plat::InputType::MouseUp, dropX, dropY);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x1C); }));
  const std::string offer = Seen(0x1C)[0];
  ASSERT_EQ(offer.size(), 12u);
  EXPECT_EQ(offer.substr(0, 6), std::string("\x1C\x01\x03\x01\x04\x00", 6));
  // No echo yet: the item is still in the bag, the own offer (295, 79) is empty.
  MoveTo(dropX, window.bottom - 10);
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

TEST_F(E2eTradeTextTest, RewardBagOpensByItsCommandListsTheServersSlotsAndTakesByClick) {
  ASSERT_TRUE(EnterGame());
  // Command 8022 opens the reward bag; the first open asks for a refill with all 50 slots free.
  ASSERT_NO_FATAL_FAILURE(PressWrittenCommand(U"系统", "系统", "系统背包"));  // its icon is shared: the bar writes its name
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xC1\x01\x03\x32", 4)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(230 + 6, 80 + 300) == sampledata::kListBodyColour; }));
  // The server's list (93/1/1): two slots; a click on the first line takes it by its key and slot number.
  std::string list = std::string("\x01\x01\x01", 3) + Le16(2);
  list += Le32(77) + Le32(0) + Le32(11001) + Le32(1);
  list += Le32(78) + Le32(0) + Le32(16013) + Le32(5);
  server_->Push(93, list);
  // The first line names the wooden sword and its count (木剑 X 1; the second ends X 5).
  int lx = 0, ly = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "X 1", lx, ly); }, 20)) << "the first line";
  Click(lx + 8, ly + 7);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0xC1) && Seen(0xC1).size() >= 2; }));
  EXPECT_EQ(Seen(0xC1)[1], std::string("\xC1\x01\x02", 3) + Le32(77) + std::string(1, '\x01'));
  // A click on no line (the list's body well under its two lines) takes nothing.
  TradeRect listBox;
  ASSERT_TRUE(TradeWindowOf(sampledata::kListBodyColour, listBox));
  ASSERT_GT(listBox.bottom - 40, ly + 60);
  Click(lx + 8, listBox.bottom - 40);
  Ticks(60);
  EXPECT_EQ(Seen(0xC1).size(), 2u);
}

TEST_F(E2eTradeTextTest, AuctionHouseShowsAChannelAndABidGoesOut) {
  ASSERT_TRUE(EnterGame());
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"系统", U"拍卖", "拍卖"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x34", 1)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(400, 530) == sampledata::kAuctionBodyColour; }));
  // Channel 2's lot: the long sword, counter 3, price 500; its icon at (335, 98).
  server_->Push(55, std::string(1, '\x02') + Le16(11001) + Le16(0) + std::string(1, '\x5A') + std::string(1, '\x01') +
                        Le32(0) + std::string(1, '\x03') + Le32(500));
  ASSERT_TRUE(RunUntil([&] { return IconPixel(167 + 168, 98) == kSwordColour; }));
  // The channel's bid button (出价): the last one left of the lot's icon. 600 is asked and sent for channel
  // index 1.
  const std::vector<e2e::PictureCaption::Box> bids = e2e::PlayCaptionBoxesIn(Frame(), U"出价", 0, 0, 800, 600);
  const auto lot = TradeIconsIn(kSwordColour, {0, 0, 800, 600});
  ASSERT_EQ(lot.size(), 1u) << "the lot's icon";
  const e2e::PictureCaption::Box* bidButton = nullptr;
  for (const e2e::PictureCaption::Box& b : bids)
    if (b.x < lot.front().first) bidButton = &b;
  ASSERT_NE(bidButton, nullptr) << "the channel's bid button";
  Click(bidButton->CentreX(), bidButton->CentreY());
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

// A deposit of 0 is the server's to answer: it goes out, and the server's word comes on the notice strip.
TEST_F(E2eBankTest, ADepositOfNothingGoesToTheServerWhichAnswersIt) {
  ASSERT_TRUE(EnterGame());
  server_->Push(8, Le16(sampledata::kTradeStreetMap) + Le16(480) + Le16(624) + std::string(1, '\0'));
  Noon();
  e2e::StripNoticeWatch booked("您已经成功存入0元", e2e::kAnyStripColour);
  ClickFigureOfColour(NpcFigureColour(9005));
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "0"));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x21); })) << "the deposit of 0";
  EXPECT_EQ(Seen(0x21)[0].substr(0, 6), std::string("\x21\x00", 2) + Le32(0));
  EXPECT_TRUE(RunUntil([&] { return booked.Seen(Frame()); }, 1000)) << "the server's answer";
}

}  // namespace
