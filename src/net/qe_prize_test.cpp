#include "net/qe_prize.h"

#include <gtest/gtest.h>

#include "platform/bytes.h"

namespace {

TEST(PrizeList, RequestsAreKindThenTwoBytes) {
  TRole_SyncInfo sync;
  std::string prize, mall;
  sync.BuildPrizeListRequest(prize);
  sync.BuildMallRequest(mall);
  EXPECT_EQ(prize, std::string("\xC1\x06\x01", 3));
  EXPECT_EQ(mall, std::string("\xC1\x06\x02", 3));
}

TEST(PrizeList, ParsesEntriesAndMarksTheListReceived) {
  TRole_SyncInfo sync;
  sync.Reset();
  sync.ParsePrizeList("");
  EXPECT_FALSE(sync.PrizeListReceived);

  plat::ByteWriter w;
  w.U16(2).U16(40006).U16(300).U16(23018).U16(65535);
  sync.ParsePrizeList(w.Str());
  ASSERT_EQ(ExchangePrizes.size(), 2u);
  EXPECT_EQ(ExchangePrizes[1].Code, 23018);
  EXPECT_EQ(ExchangePrizes[1].Cost, 65535);
  EXPECT_TRUE(sync.PrizeListReceived);

  sync.ParsePrizeList(std::string("\0\0", 2));
  EXPECT_TRUE(ExchangePrizes.empty());
  EXPECT_TRUE(sync.PrizeListReceived);
}

TEST(PrizeList, ShortBodyAnnouncingManyEntriesAllocatesOnlyWhatItHolds) {
  TRole_SyncInfo sync;
  plat::ByteWriter w;
  w.U16(65535).U16(1).U16(2).U16(3);  // one whole entry and half of another
  sync.ParsePrizeList(w.Str());
  ASSERT_EQ(ExchangePrizes.size(), 1u);
  EXPECT_EQ(ExchangePrizes[0].Code, 1);
  EXPECT_EQ(ExchangePrizes[0].Cost, 2);
}

TEST(MallCatalogue, ParsesGroupsSeriesAndGoods) {
  plat::ByteWriter w;
  w.U8(2);
  w.Text16(std::string(40, 'g'));  // cut to 30 bytes
  w.U16(2);
  w.Text16("系列一").U16(2).U16(100).U16(5).U16(101).U16(6);
  w.Text16("").U16(0);
  w.Text16(std::string(29, 'a') + "商").U16(0);  // the double-byte character does not fit: left out
  TRole_SyncInfo sync;
  sync.ParseMallCatalogue(w.Str());
  EXPECT_TRUE(sync.CatalogueReceived);
  ASSERT_EQ(MallBrackets.size(), 2u);
  EXPECT_EQ(MallBrackets[0].Name, std::string(30, 'g'));
  ASSERT_EQ(MallBrackets[0].Series.size(), 2u);
  EXPECT_EQ(MallBrackets[0].Series[0].Name, "系列一");
  ASSERT_EQ(MallBrackets[0].Series[0].Goods.size(), 2u);
  EXPECT_EQ(MallBrackets[0].Series[0].Goods[1].Code, 101);
  EXPECT_EQ(MallBrackets[0].Series[0].Goods[1].Price, 6);
  EXPECT_TRUE(MallBrackets[0].Series[1].Goods.empty());
  EXPECT_EQ(MallBrackets[1].Name, std::string(29, 'a'));
}

TEST(MallCatalogue, BodyEndingEarlyLeavesTheRestEmpty) {
  plat::ByteWriter w;
  w.U8(3).Text16("first");
  TRole_SyncInfo sync;
  sync.ParseMallCatalogue(w.Str());
  ASSERT_EQ(MallBrackets.size(), 3u);
  EXPECT_EQ(MallBrackets[0].Name, "first");
  for (const auto& b : MallBrackets) EXPECT_TRUE(b.Series.empty());
  EXPECT_TRUE(MallBrackets[2].Name.empty());

  plat::ByteWriter big;
  big.U8(1).Text16("x").U16(65535).Text16("s").U16(65535).U16(7).U16(8);
  sync.ParseMallCatalogue(big.Str());
  ASSERT_EQ(MallBrackets[0].Series.size(), 2u);  // 9 bytes left after the count: two at most
  ASSERT_EQ(MallBrackets[0].Series[0].Goods.size(), 1u);
  EXPECT_EQ(MallBrackets[0].Series[0].Goods[0].Price, 8);
}

}  // namespace
