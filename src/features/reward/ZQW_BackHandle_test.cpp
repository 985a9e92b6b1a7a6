#include "features/reward/ZQW_BackHandle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    plat::ByteReader r(body);
    bag.ReadList(r);
  }
  ZQW_BackHandle bag;
  std::vector<std::string> notices;
  int refreshes = 0;
};

TEST_F(BackHandleTest, ListEntriesBecomeSixteenByteRecords) {
  plat::ByteWriter w;
  w.U8(1).U16(2).Text16("abc").Text16(std::string(20, 'x'));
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
  Read(std::string(1, '\0'));  // flag 0: emptied, nothing more read, no notice
  EXPECT_TRUE(bag.Bag.empty());
  EXPECT_TRUE(notices.empty());
  Read(std::string("\x01\x00\x00", 3));  // no entry taken in
  EXPECT_EQ(notices, std::vector<std::string>{"您没有任何物品"});
  plat::ByteWriter w;
  w.U8(1).U16(3).Text16("ok");
  std::string body = w.Str() + std::string("\x09\x00", 2);  // the second entry claims 9 bytes that are not there
  Read(body);
  ASSERT_EQ(bag.Bag.size(), 1u);
  Read("");  // nothing at all: kept as it was
  EXPECT_EQ(bag.Bag.size(), 1u);
}

}  // namespace
