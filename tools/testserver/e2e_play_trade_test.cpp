// The demo account "trade1" played as a newcomer plays it, every control found by what the screen shows: the
// shop stands open on entry; the long sword is bought by a click and the confirm button, three more by the
// right button and a typed quantity; a sword picked into the basket leaves it when salves are bought by
// quantity; on the sell tab, which lists the swords just bought (the salves, medicine, lie in another of the
// bag's lists, which this weapon shop does not show), the short blade is sold. The shop's
// close box closes it and Peer asks for a trade, whose window names him and shows his wound salve; its
// confirm button and the final yes end the trade. Then, the shop and the trade closed by their close boxes,
// the banker on the street takes a typed deposit (the notice strip confirms it) and the bank clerk opens the
// item deposit, where a wound salve is stored for its fee.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_scroll_look.h"
#include "e2e_stall_look.h"

namespace {

constexpr uint16_t kTradeSwordIcon = 0xF800, kTradeSalveIcon = 0xF81F;

class E2ePlayTradeTest : public e2e::LookBag<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // The first icon in reading order (from `top` down, from `left` on) whose picture shows a 20 x 20 square of
  // the colour: its middle (no bar of the HUD is that high).
  bool TradeIconOf(uint16_t colour, int& x, int& y, int top = 0, int left = 0, int right = 800) const {
    for (int py = top; py + 20 <= 600; ++py)
      for (int px = left; px + 20 <= right; ++px) {
        if (FramePixel(px, py) != colour) continue;
        bool square = true;
        for (int dy = 0; dy < 20 && square; dy += 3)
          for (int dx = 0; dx < 20 && square; dx += 3) square = FramePixel(px + dx, py + dy) == colour;
        if (!square) continue;
        x = px + 10;
        y = py + 10;
        return true;
      }
    return false;
  }
  bool TradeClickCaption(const std::string& caption) {
    e2e::PictureCaption::Box box;
    if (!RunUntil([&] { return e2e::PlayCaptionShown(Frame(), caption, box); }, 300)) return false;
    Click(box.CentreX(), box.CentreY());
    return true;
  }
  bool TradeCloseBox() {
    int x = 0, y = 0;
    if (!RunUntil([&] { return e2e::PlayCloseBox(Frame(), x, y); }, 300)) return false;
    Click(x, y);
    return true;
  }
  int BuyRecords() const {
    const std::vector<std::string> buys = Seen(0x0A);
    return buys.empty() ? 0 : static_cast<int>((buys.back().size() - 1) / 8);
  }
};

TEST_F(E2ePlayTradeTest, TheShopSellsAndPeerTradesWithTheOwnMan) {
  ASSERT_TRUE(EnterGame("trade1"));
  Noon();
  // The shop is open: the long sword's icon among its goods; a click puts it in the basket, confirm buys it.
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return TradeIconOf(kTradeSwordIcon, x, y); })) << "the long sword in the shop";
  const int swordX = x, swordY = y;
  // The basket stands right of the goods' five columns (the bag's list, left of the goods, shows what the shop
  // buys: the swords bought among them).
  const auto inBasket = [&] { return TradeIconOf(kTradeSwordIcon, x, y, 0, swordX + 5 * 40); };
  Click(swordX, swordY);
  ASSERT_TRUE(RunUntil([&] { return inBasket(); }, 100))
      << "the sword in the basket";
  ASSERT_TRUE(TradeClickCaption("确定")) << "the shop's confirm button";
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x0A); })) << "the purchase";
  EXPECT_EQ(BuyRecords(), 1);
  // The right button on the sword asks how many: three, and yes, buy three in one request.
  Wait(20);
  Click(swordX, swordY, plat::MouseButton::Right);
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "3"));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x0A).size() == 2; })) << "the second purchase";
  EXPECT_EQ(BuyRecords(), 3);
  // A purchase by quantity empties the basket: a sword picked into it is gone once the salves bought by
  // quantity are booked; picked again, confirm buys it.
  Wait(20);
  Click(swordX, swordY);
  ASSERT_TRUE(RunUntil([&] { return inBasket(); }, 100))
      << "the sword in the basket again";
  // (the bag's list on the left shows the swords the shop buys; the goods stand right of it)
  int salveX = 0, salveY = 0;
  ASSERT_TRUE(TradeIconOf(kTradeSalveIcon, salveX, salveY, 0, swordX - 20)) << "the salve in the shop";
  Click(salveX, salveY, plat::MouseButton::Right);
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "2"));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x0A).size() == 3; })) << "the salves";
  EXPECT_EQ(Seen(0x0A).back().substr(1, 2), std::string("\x8D\x3E", 2)) << "salves only";
  EXPECT_TRUE(RunUntil([&] { return !inBasket(); }, 100))
      << "the basket emptied";
  Wait(130);  // the confirm's pace
  Click(swordX, swordY);
  ASSERT_TRUE(RunUntil([&] { return inBasket(); }, 100))
      << "the sword in the basket a third time";
  ASSERT_TRUE(TradeClickCaption("确定")) << "the shop's confirm button";
  ASSERT_TRUE(RunUntil([&] { return Seen(0x0A).size() == 4; })) << "the basket's purchase";
  EXPECT_EQ(BuyRecords(), 1);
  EXPECT_EQ(Seen(0x0A).back().substr(1, 2), std::string("\xF9\x2A", 2)) << "the sword";
  // The left list holds the bag's list of the shop's first goods, the weapons, the swords just bought among
  // them; the salves bought are medicine, kept in another list: on the sell tab (卖出) a click on the short
  // blade puts it in the basket and confirm sells it.
  ASSERT_TRUE(TradeClickCaption("卖出")) << "the sell tab";
  e2e::PictureCaption::Box blade;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "短刀", blade); }, 50)) << "the short blade";
  MoveTo(blade.CentreX(), 20);  // off the icons
  Wait(5);
  EXPECT_TRUE(TradeIconOf(kTradeSwordIcon, x, y) && x < swordX - 20) << "the bought swords in the left list";
  EXPECT_FALSE(TradeIconOf(kTradeSalveIcon, x, y, 0, 0, swordX - 20)) << "the bought salves are not weapons";
  Click(blade.CentreX(), blade.CentreY());
  Wait(130);  // the confirm's pace
  ASSERT_TRUE(TradeClickCaption("确定")) << "the shop's confirm button";
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x32); })) << "the sale";
  EXPECT_EQ(Seen(0x32).back().substr(1, 2), std::string("\xFA\x2A", 2)) << "the short blade";
  // The shop's close box closes it; Peer then asks for a trade: his window names him and shows his salve.
  Wait(20);
  ASSERT_TRUE(TradeCloseBox()) << "the shop's close box";
  int px = 0, py = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "Peer", px, py); })) << "Peer's trade window";
  EXPECT_TRUE(RunUntil([&] { return TradeIconOf(kTradeSalveIcon, x, y); }, 200)) << "Peer's wound salve on offer";
  // Beside the bag's icons (under its tabs, left of the offers) the bag list's bar shows its face: one whole up
  // arrow and one whole down arrow, no wider than the arrow buttons, round the groove its thumb runs in.
  {
    MoveTo(790, 590);
    Wait(3);
    e2e::PictureCaption::Box tab;
    ASSERT_TRUE(e2e::PlayCaptionShown(Frame(), "物品一", tab)) << "the trade window's first bag tab";
    const std::vector<e2e::ScrollBarFace> bars = e2e::ScrollBarFacesIn(Frame(), tab.x, tab.y, px, tab.y + 240, 18);
    EXPECT_EQ(bars.size(), 1u) << "the bag list's bar with its arrows and groove";
  }
  // Its confirm button, then yes to the final question, complete the trade; the window goes.
  ASSERT_TRUE(TradeClickCaption("确定")) << "the trade's confirm button";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true)) << "the final question";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x1C\x01\x02\x03", 4)); })) << "the final yes";
  EXPECT_TRUE(RunUntil([&] { return !e2e::ScreenText::FindAnyColour(Frame(), "Peer", px, py); })) << "the trade ends";
}

TEST_F(E2ePlayTradeTest, TheBankerTakesADepositAndTheClerkStoresASalve) {
  ASSERT_TRUE(EnterGame("trade1"));
  Noon();
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return TradeIconOf(kTradeSwordIcon, x, y); })) << "the shop";
  ASSERT_TRUE(TradeCloseBox()) << "the shop's close box";
  int px = 0, py = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "Peer", px, py); })) << "Peer's trade window";
  ASSERT_TRUE(TradeCloseBox()) << "the trade's close box";
  ASSERT_TRUE(RunUntil([&] { return !e2e::ScreenText::FindAnyColour(Frame(), "Peer", px, py); })) << "the trade left";
  // The banker (his figure on the street) asks for the amount to deposit.
  e2e::StripNoticeWatch deposited("您已经成功存入500元", e2e::kAnyStripColour);
  ClickFigureOfColour(NpcFigureColour(9005));
  ASSERT_TRUE(WaitForTextInput(kSampleTextInput)) << "the amount question";
  Type("500");
  // The typed amount stands inside the question's dark edit box, not on the dialog beside it.
  int ax = 0, ay = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "500", 0xFFE0, ax, ay); }, 50)) << "the typed amount";
  const auto tradeDark = [&](int px, int py) {
    const uint16_t c = FramePixel(px, py);
    return ((c >> 11) & 31) + ((c >> 5) & 63) / 2 + (c & 31) < 24;
  };
  EXPECT_TRUE(tradeDark(ax - 4, ay + 7) && tradeDark(ax + e2e::ScreenText::Width("500") + 4, ay + 7))
      << "the box around the amount";
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return deposited.Seen(Frame()) + TextInputGone(kSampleTextInput); }, 200));
  ASSERT_TRUE(RunUntil([&] { return deposited.Seen(Frame()) + ServerSawKind(0x21); })) << "the deposit";
  EXPECT_EQ(Seen(0x21)[0].substr(0, 6), std::string("\x21\x00\xF4\x01\x00\x00", 6));
  EXPECT_TRUE(RunUntil([&] { return deposited.Seen(Frame()); }, 2000)) << "the banker's word on the deposit";
  Wait(20);
  // The bank clerk opens the item deposit.
  ClickFigureOfColour(NpcFigureColour(9003));
  // The item deposit shows the bag's goods in its lists' tabs; on the third, with the medicines, the wound salve
  // clicked asks its fee, and yes stores it.
  e2e::PictureCaption::Box first, third;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "物品一", first); }, 200)) << "the item deposit's tabs";
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"物品三", first.x, first.y - 4, 800, first.y + 20, third, true))
      << "its third tab";
  Click(third.CentreX(), third.CentreY());
  MoveTo(third.CentreX(), first.y - 30);  // off the items
  ASSERT_TRUE(RunUntil([&] { return TradeIconOf(kTradeSalveIcon, x, y); }, 200)) << "the salve in the item deposit";
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x71); })) << "the fee query";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true)) << "the fee's question";
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x22); })) << "the salve stored";
  EXPECT_EQ(Seen(0x22)[0].substr(0, 2), std::string("\x22\x00", 2));
  // The banker's answer is a line of the chat pane, most of which the deposit window (from x 150) covers: its
  // close box closed, the line reads whole.
  int cx = 0, cy = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCloseBox(Frame(), cx, cy); }, 50)) << "the deposit window's close box";
  Click(cx, cy);
  MoveTo(790, 440);
  EXPECT_TRUE(RunUntil([&] { return e2e::ChatPaneShows(Frame(), "钱庄老板:您的金创药", 0xFFE0); }, 100))
      << "the banker's answer on the chat pane";
}

}  // namespace
