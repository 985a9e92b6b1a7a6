#include "features/reward/ZQW_BackHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/short_body.h"
#include "ui/qe_uiservices.h"

namespace {

class BackHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetUiHooks();
    UiHooks().addNotice = [this](const std::string& text, int) { notices.push_back(text); };
    bag.OnRefresh = [this] { ++refreshes; };
  }
  void TearDown() override { ResetUiHooks(); }
  void Read(const std::string& body) {
    TMsgBody r(body);
    bag.ReadList(r);
  }
  ZQW_BackHandle bag;
  std::vector<std::string> notices;
  int refreshes = 0;
};

TEST_F(BackHandleTest, ListEntriesBecomeSixteenByteRecords) {
  plat::ByteWriter w;
  // Two 16-byte slots: key "abc", then a slot of 'x' bytes (both with an item code).
  w.U8(1).U16(2).Bytes(std::string("abc\0\0\0\0\0", 8)).I32(11001).I32(1).Bytes(std::string(16, 'x'));
  Read(w.Str());
  ASSERT_EQ(bag.Bag.size(), 2u);
  EXPECT_EQ(bag.Bag[0][0], 'a');
  EXPECT_EQ(bag.Bag[0][3], 0);
  EXPECT_EQ(bag.Bag[1][15], 'x');
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(refreshes, 1);
}

TEST_F(BackHandleTest, EmptyListsAndShortBodies) {
  bag.Bag.resize(3);
  Read(std::string(1, '\0'));  // flag 0: no slot changes, nothing more read, no notice
  EXPECT_EQ(bag.Bag.size(), 3u);
  EXPECT_TRUE(notices.empty());
  Read(std::string("\x01\x00\x00", 3));  // no entry taken in
  EXPECT_EQ(notices, std::vector<std::string>{"您没有任何物品"});
  plat::ByteWriter w;
  w.U8(1).U16(3).I32(5).I32(0).I32(11001).I32(1);
  std::string body = w.Str() + std::string("\x09\x00", 2);  // the second slot is cut short
  Read(body);
  ASSERT_EQ(bag.Bag.size(), 1u);
  // Nothing at all, or a list without its count (taken as no slot before): dropped, kept as it was.
  for (const std::string& cut : {std::string(), std::string(1, '\x01'), std::string("\x01\x02", 2)}) {
    EXPECT_TRUE(testkit::ShortBody([&] { Read(cut); })) << cut.size();
    EXPECT_EQ(bag.Bag.size(), 1u) << cut.size();
  }
  EXPECT_EQ(notices, std::vector<std::string>{"您没有任何物品"});
}

TEST_F(BackHandleTest, ClaimedRewardLeavesEveryEntryWithItsKey) {
  const ItemRecord savedRecord = ItemTable[1];
  const uint16_t savedIndex = ItemCodeIndex[11001], savedCount = ItemCount;
  ItemTable[1].Name = "木剑";
  ItemTable[1].Code = 11001;
  ItemCodeIndex[11001] = 1;
  ItemCount = std::max<uint16_t>(ItemCount, 1);
  auto record = [](int32_t key, int32_t code, int32_t amount) {
    plat::ByteWriter w;
    w.I32(key).I32(0).I32(code).I32(amount);
    ZQW_BackHandle::TBagRecord r{};
    std::copy_n(w.Str().begin(), r.size(), r.begin());
    return r;
  };
  bag.Bag = {record(7, 11001, 3), record(8, 11001, 1), record(7, 11001, 9), record(9, 4242, 1)};
  auto claim = [&](int32_t key) {
    plat::ByteWriter w;
    w.I32(key).U8(0);
    const std::string body = w.Str();
    TMsgBody r(body);
    bag.ReadClaim(r);
  };
  claim(0);
  claim(5);   // no entry holds it
  claim(9);   // its item is not in the table
  EXPECT_EQ(bag.Bag.size(), 4u);
  EXPECT_TRUE(notices.empty());
  claim(7);
  ASSERT_EQ(bag.Bag.size(), 2u);
  EXPECT_EQ(ZQW_BackHandle::KeyOf(bag.Bag[0]), 8);  // the others keep their order
  EXPECT_EQ(ZQW_BackHandle::KeyOf(bag.Bag[1]), 9);
  EXPECT_EQ(notices, std::vector<std::string>{"恭喜您领取了木剑*3"});
  EXPECT_EQ(refreshes, 1);
  ItemTable[1] = savedRecord;
  ItemCodeIndex[11001] = savedIndex;
  ItemCount = savedCount;
}

TEST_F(BackHandleTest, RefreshOnlyWithRoomAndOncePerMinuteAndTakeSendsTheKey) {
  testkit::FakeSendHooks hooks;
  Tqe_MsgSender sender;
  qe_MsgSender = &sender;
  ZQW_BackHandle::TBagRecord used{};
  used[0] = 7;  // key 7
  used[8] = 1;  // item code 1
  bag.Bag.assign(31, used);
  bag.Refresh(1000);
  EXPECT_EQ(notices, std::vector<std::string>{"背包已有物品,暂时无法刷新"});
  bag.Bag.resize(30);
  bag.Refresh(1000);
  bag.Refresh(60999);  // within the minute
  bag.Take(29);
  bag.Take(30);  // no such slot
  EXPECT_EQ(hooks.SentHex(), "C1 01 03 14 | C1 01 02 07 00 00 00 1E | ");
  EXPECT_EQ(notices.back(), "还未到刷新时间");
  qe_MsgSender = nullptr;
}

}  // namespace
