// The pet trade over real TCP on the sample data: the account "petmsg1" enters with a pet and the server opens
// a trade in which the player owns it; the trade window shows, puts the pet on offer, takes the buyer's goods,
// price (whole in dark figures, clear of the money button) and confirmation (a notice); its confirm button
// (确定) is sent and its trade button (结束) completes the trade, after which the window closes. The
// account "petbuy1" is the buyer: the choose-goods button (选物) opens the item selection, the first item of the
// bag's third tab (物品三) pressed and 确定 offer it, the server's trade list shows it in a goods cell, and a
// right click on its icon there asks to take it out. Every control is found by what it shows.
#include <gtest/gtest.h>

#include <string>

#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata_petmsg.h"
#include "sampledata_trade.h"

namespace {

class E2ePetTradeTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  // The text probe's font: the window's figures are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  static constexpr int kTradeLeft = 150, kTradeTop = 50;
  bool TradeWindowShown() const {
    return FramePixel(kTradeLeft + 20, kTradeTop + 400) == sampledata::kPetTradeColour;
  }
  bool OfferSent() const {
    for (const std::string& m : Seen(0x97))
      if (m.rfind(std::string("\x97\x17\x01\x23\xCB\x00\x00", 7), 0) == 0 && m.size() == 9 && m[8] == 1) return true;
    return false;
  }
  // The choose-goods button: "选" with "物" under it.
  bool PetMsgChooseGoods(e2e::PictureCaption::Box& box) {
    e2e::PictureCaption::Box lower;
    return e2e::PictureCaption::Find(Frame(), "选", box) &&
           e2e::PictureCaption::FindInRect(Frame(), U"物", box.x - 2, box.y + 10, box.x + 20, box.y + 40, lower);
  }
};

TEST_F(E2ePetTradeTest, OwnerOffersHisPetAndTheTradeButtonCompletesTheTrade) {
  LogIn("petmsg1");
  ASSERT_TRUE(RunUntil([&] { return TradeWindowShown(); })) << "the trade window opens";
  e2e::StripNoticeWatch buyerConfirmed("阿强已经确认交易", e2e::kAnyStripColour);
  ASSERT_TRUE(RunUntil([&] { return buyerConfirmed.Seen(Frame()) + OfferSent(); })) << "the own pet goes on offer";
  // The buyer's price stands whole in dark figures in its field, left of the money button (金钱).
  int px = 0, py = 0;
  ASSERT_TRUE(RunUntil([&] { return buyerConfirmed.Seen(Frame()) + e2e::ScreenText::Find(Frame(), "800", 0x0841, px, py); }))
      << "the price";
  e2e::PictureCaption::Box money;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "金钱", money)) << "the money button";
  EXPECT_LT(px + e2e::ScreenText::Width("800"), money.x) << "the price clear of the money button";
  // The buyer's confirmation shows on the notice strip; the own confirm (确定) is sent, and the trade button
  // (结束) completes the trade.
  EXPECT_TRUE(RunUntil([&] { return buyerConfirmed.Seen(Frame()); }, 1500)) << "the buyer's confirmation";
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x16\x01", 3)); })) << "the own confirmation";
  Ticks(10);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("结束"));  // the trade button
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x16\x02", 3)); })) << "the trade request";
  ASSERT_TRUE(RunUntil([&] { return !TradeWindowShown(); })) << "the completed trade closes the window";
}

TEST_F(E2ePetTradeTest, BuyerChoosesGoodsAndTakesThemOutAgain) {
  LogIn("petbuy1");
  ASSERT_TRUE(RunUntil([&] { return TradeWindowShown(); })) << "the trade window opens";
  e2e::PictureCaption::Box choose;
  ASSERT_TRUE(RunUntil([&] { return PetMsgChooseGoods(choose); })) << "the choose-goods button";
  Click(choose.CentreX(), choose.CentreY() + 8);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 30, 30 + 60) == sampledata::kTradeBodyColour; }))
      << "the item selection shows";
  // Its bag tabs overlap a little: the third one's word is read where it shows.
  e2e::PictureCaption::Box tab1, tab3, tab4;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionShown(Frame(), "物品一", tab1); }, 20)) << "the bag's tabs";
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"物品三", tab1.x, tab1.y - 4, 800, tab1.y + 20, tab3, true));
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"物品四", tab1.x, tab1.y - 4, 800, tab1.y + 20, tab4, true));
  Click(tab3.CentreX(), tab3.CentreY());
  MoveTo(790, 440);  // the pointer off the cells
  Ticks(3);
  // The bag's cells lie under the tabs: the first point off the window's ground along their middle row is the
  // first item's icon, half an icon further in its middle.
  const int row = tab1.y + tab1.h + 20;
  int x = tab1.x - 10;
  while (x < 780 && FramePixel(x, row) == sampledata::kTradeBodyColour) ++x;
  ASSERT_LT(x, tab4.x + tab4.w) << "an item in the third tab's cells";
  x += 18;
  const uint16_t icon = FramePixel(x, row);
  Click(x, row);
  Ticks(3);
  // The selection's 确定, right of the bag (the trade window under it has a 确定 of its own).
  e2e::PictureCaption::Box ok;
  ASSERT_TRUE(e2e::PlayCaptionIn(Frame(), "确定", tab4.x + tab4.w + 20, tab1.y, 800, 600, ok)) << "the selection's OK";
  Click(ok.CentreX(), ok.CentreY());
  std::string offer;
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x97))
      if (m.rfind(std::string("\x97\x17\x01", 3), 0) == 0) offer = m;
    return !offer.empty();
  })) << "the offer request";
  ASSERT_EQ(offer.size(), 147u) << "24 entries";
  ASSERT_NE(offer.substr(3, 2), std::string(2, '\0')) << "the first cell carries the pressed item";
  EXPECT_EQ(offer.substr(9, 6), std::string("\0\0\0\0\0\x01", 6));
  // The server's trade list shows the item's icon in the goods cells, left of the choose-goods button.
  e2e::NpcColourBox cell;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::NpcColourBoxOf(Frame(), icon, cell, choose.x - 110, choose.y - 10, choose.x - 2, choose.y + 260);
  })) << "the goods cell";
  Click((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x17\x02", 3) + offer.substr(3, 6)); }))
      << "the take-out request";
}

}  // namespace
