#include <gtest/gtest.h>

#include <algorithm>

#include "windows/charwin/qe_itemform.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_role.h"
#include "testsupport/ui_fakes.h"

namespace {

class ItemInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 6; ++i) saved_.push_back(ItemTable[i]);
    savedCount_ = ItemCount;
    Item(1, 23045, 10);  // summon ring
    Item(2, 11000, 1);   // a blade
    ItemTable[2].FullDurability = 10;
    ItemTable[2].Weight = 3;
    ItemTable[2].GradeOrLimit = 2;  // poison shows from basic poison level 20
    Item(3, 38001, 28);  // travel ticket
    Item(4, 31500, 21);  // a book with a reading condition
    ItemTable[4].NeedCode = 170;
    ItemTable[4].NeedValue = 30;
    Item(5, 31501, 21);  // a condition kind ending in 3: no requirement
    ItemTable[5].NeedCode = 503;
    ItemTable[5].NeedValue = 9;
    Item(6, 31502, 21);  // basic skill 50: no such skill
    ItemTable[6].NeedCode = 501;
    ItemTable[6].NeedValue = 9;
    ItemCount = 6;
    BuildItemCodeIndex();
    qe_Role = &role_;
  }
  void TearDown() override {
    qe_Role = nullptr;
    for (int i = 1; i <= 6; ++i) ItemTable[i] = saved_[static_cast<size_t>(i - 1)];
    ItemCount = savedCount_;
    BuildItemCodeIndex();
  }
  static void Item(int n, uint16_t code, uint8_t kind) {
    ItemTable[n] = {};
    ItemTable[n].Code = code;
    ItemTable[n].Kind = kind;
  }

  testkit::UiTestEnv env_{false};
  Tqe_Role role_{77};
  Tqe_ItemInfoForm tip_;
  std::vector<ItemRecord> saved_;
  uint16_t savedCount_ = 0;
};

TEST_F(ItemInfoTest, SummonRingStateAndWeight) {
  tip_.ShowItem(23045, 0, 200, 400, 300, -1);
  EXPECT_EQ(tip_.RightLine2.Text, "尚未指定召唤对象");
  EXPECT_EQ(tip_.RightLine2.Colour, 0xF800);
  EXPECT_EQ(tip_.StateLine.Text, "状况：极佳");
  tip_.ShowItem(23045, 5, 0, 400, 300, -1);
  EXPECT_EQ(tip_.RightLine2.Text, "召唤:");
  EXPECT_EQ(tip_.RightLine3.Text, "被召唤人不在线上");  // no player list

  struct Case {
    int variant;
    std::string state;
  } cases[] = {{10, "状况：极佳"}, {8, "状况：佳"}, {6, "状况：良好"}, {4, "状况：普通"}, {2, "状况：不佳"}, {1, "状况：快坏了"}, {0, ""}};
  for (const Case& c : cases) {
    tip_.ShowItem(11000, 0, c.variant, 400, 300, -1);
    EXPECT_EQ(tip_.StateLine.Text, c.state) << c.variant;
  }
  EXPECT_EQ(tip_.WeightLine.Text, "重量 3");
  EXPECT_EQ(tip_.WeightLine.Y, 140);
}

TEST_F(ItemInfoTest, PoisonShowsOnlyToThoseWhoKnowIt) {
  const int amount = (1 << 12) | (3 << 8) | (5 << 2);  // item poison, 3 times, level 5
  tip_.ShowItem(11000, amount, 10, 400, 300, -1);
  EXPECT_TRUE(tip_.LeftLine1.Text.empty());
  role_.arts[9].level = 20;  // medicine is enough
  tip_.ShowItem(11000, amount, 10, 400, 300, -1);
  EXPECT_EQ(tip_.LeftLine1.Text, "抹了物品毒");
  EXPECT_EQ(tip_.LeftLine2.Text, "剩余毒 3 次");
  EXPECT_EQ(tip_.LeftLine3.Text, "毒等级 5");
  tip_.ShowItem(11000, 15 << 12, 10, 400, 300, -1);  // poison 15: no name, no failure
  EXPECT_EQ(tip_.LeftLine1.Text, "抹了");
}

TEST_F(ItemInfoTest, TicketStationsAndOutOfRangeTexts) {
  const int amount = (2 << 11) | (4 << 8) | (1 << 3);
  tip_.ShowItem(38001, amount, 0, 400, 300, -1);
  EXPECT_EQ(tip_.RightLine1.Text, "起站： 扬 州 站");
  EXPECT_EQ(tip_.RightLine2.Text, "讫站： 衡 山 站");
  EXPECT_EQ(tip_.RightLine3.Text, "搭乘人数： 4");
  tip_.ShowItem(38001, 31 << 11, 0, 400, 300, -1);
  EXPECT_EQ(tip_.RightLine2.Text, "讫站： ");
}

TEST_F(ItemInfoTest, UseConditionsWarnWhenUnmet) {
  tip_.ShowItem(31500, 0, 0, 400, 300, -1);
  EXPECT_EQ(tip_.UseLine2.Text, "使用条件 读书识字 30 级");
  EXPECT_EQ(tip_.WarningLine1.Text, "无法使用此道具");
  role_.readingProgress = 30;
  tip_.ShowItem(31500, 0, 0, 400, 300, -1);
  EXPECT_TRUE(tip_.WarningLine1.Text.empty());
  tip_.ShowItem(31501, 0, 0, 400, 300, -1);  // ending 3: no line, no requirement
  EXPECT_TRUE(tip_.UseLine2.Text.empty());
  EXPECT_TRUE(tip_.WarningLine1.Text.empty());
  tip_.ShowItem(31502, 0, 0, 400, 300, -1);  // basic skill 50: no name and no requirement
  EXPECT_EQ(tip_.UseLine2.Text, "使用条件  9 级");
  EXPECT_TRUE(tip_.WarningLine1.Text.empty());
  EXPECT_EQ(tip_.Height, 288);
  tip_.Paint();
}

}  // namespace
