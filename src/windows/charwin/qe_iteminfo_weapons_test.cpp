#include <gtest/gtest.h>

#include "windows/charwin/qe_itemform.h"
#include "foundation/qe_textnum.h"
#include "platform/clock.h"
#include "testsupport/kf_martial_fixture.h"
#include "testsupport/ui_fakes.h"

namespace {

class ItemInfoRecordsTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    for (int i = 4; i <= 8; ++i) saved_.push_back(ItemTable[i]);
    Item(4, 11180, 7, "匠刀");
    Item(5, 15903, 9, "神兵");
    Item(6, 37148, 0, "计时器");
    Item(7, 63026, 0, "守护神");
    Item(8, 37188, 0, "托管证");
    ItemCount = 8;
    BuildItemCodeIndex();
  }
  void TearDown() override {
    Tqe_ItemInfoForm::LotteryDrawHook = nullptr;
    Tqe_ItemInfoForm::OnlineLabaHook = nullptr;
    for (int i = 4; i <= 8; ++i) ItemTable[i] = saved_[static_cast<size_t>(i - 4)];
    MartialTest::TearDown();
  }
  static void Item(int n, uint16_t code, uint16_t weight, const std::string& name) {
    ItemTable[n] = {};
    ItemTable[n].Code = code;
    ItemTable[n].Kind = 1;
    ItemTable[n].Weight = weight;
    ItemTable[n].Name = name;
  }
  void Show(int code, int amount) { tip_.ShowItem(code, amount, 0, 400, 300, -1); }

  testkit::UiTestEnv env_{false};
  Tqe_ItemInfoForm tip_;
  std::vector<ItemRecord> saved_;
};

TEST_F(ItemInfoRecordsTest, CraftedWeaponBlockFromItsRecord) {
  WeaponAttributeRecord& r = stage_->WeaponAttributes[3];
  r.Amount = 500;
  r.Kind1 = 15, r.Value1 = 2;  // strength +100
  r.Kind2 = 16, r.Value2 = 3;  // armour +150
  r.Durability = 1200, r.MaxDurability = 1500, r.BaseStrength = 100, r.Flags = 1;
  Show(11180, 500);
  EXPECT_EQ(tip_.Block[4].Text, "武器强度   +200");
  EXPECT_EQ(tip_.Block[6].Text, "防具强度   +150");
  EXPECT_EQ(tip_.Block[1].Text, "耐久度：    /");
  EXPECT_EQ(tip_.Block[1].Y, 187);
  EXPECT_EQ(tip_.Block[2].Text, "1200");
  EXPECT_EQ(tip_.Block[2].X, 215);
  EXPECT_EQ(tip_.Block[3].X, 258);
  EXPECT_EQ(tip_.Block[5].Text, "重量 7");
  EXPECT_EQ(tip_.Block[5].Y, 168);
  EXPECT_EQ(tip_.Block[7].Text, "无毁水晶效果存在");
  EXPECT_EQ(tip_.WarningLine1.Text, "属性:攻 +2");
  EXPECT_EQ(tip_.WarningLine2.Text, "属性:防 +3");
  EXPECT_TRUE(tip_.WeightLine.Text.empty());

  // Small values, no armour, no crystal: the durability moves up and right.
  r.Kind2 = 0, r.Durability = 30, r.MaxDurability = 40, r.Flags = 0;
  Show(11180, 500);
  EXPECT_TRUE(tip_.Block[6].Text.empty());
  EXPECT_EQ(tip_.Block[1].Y, 168);
  EXPECT_EQ(tip_.Block[2].X, 219);
  EXPECT_EQ(tip_.Block[5].Y, 149);
  EXPECT_TRUE(tip_.Block[7].Text.empty());

  // No record for the amount: no weapon block; the slot game still shows its figures.
  Show(11180, 501);
  EXPECT_TRUE(tip_.Block[4].Text.empty());
  EXPECT_TRUE(tip_.Block[1].Text.empty());
  Tqe_ItemInfoForm::OnlineLabaHook = [] { return true; };
  Show(11180, 501);
  EXPECT_EQ(tip_.Block[4].Text, "武器强度   +610");
  EXPECT_EQ(tip_.Block[2].Text, "1000");
}

TEST_F(ItemInfoRecordsTest, CustomWeaponNameAndPowderMark) {
  Tqe_RoleRecords::CustomWeaponRecord& r = stage_->CustomWeaponRecords[2];
  r.Id = 42, r.NameNumber = 3, r.Flags = 2, r.BaseStrength = 300, r.Kind2 = 15, r.Level2 = 1;
  Show(15903, 42);
  EXPECT_EQ(tip_.NameLine.Text, "湛蓝长矛");
  EXPECT_EQ(tip_.Block[4].Text, "武器强度   +350");
  EXPECT_EQ(tip_.Block[7].Text, "已使用过还原粉");
  // The two warning lines are the record's attributes: the first unset, the second 攻 at level 1.
  EXPECT_EQ(tip_.WarningLine1.Text, "尚未设定武器属性");
  EXPECT_EQ(tip_.WarningLine2.Text, "属性:攻 +1");
  r.NameNumber = 9;  // outside the name table
  Show(15903, 42);
  EXPECT_EQ(tip_.NameLine.Text, "");
  Show(15903, 43);  // no record: the item's own name, no block, no conditions
  EXPECT_EQ(tip_.NameLine.Text, "神兵");
  EXPECT_TRUE(tip_.Block[4].Text.empty());
  EXPECT_TRUE(tip_.WarningLine1.Text.empty());
}

TEST_F(ItemInfoRecordsTest, CountdownGuardianCareAndDrawNumber) {
  const uint32_t savedNow = CurrentTimeMs;
  CurrentTimeMs = 100000;
  control_.Countdowns[1] = {3725, 95000, 0};  // 5 s gone
  Show(37148, 0);
  EXPECT_EQ(tip_.RightLine1.Text, "剩余时间:");
  EXPECT_EQ(tip_.RightLine2.Text, "1小时2分");
  control_.Countdowns[1] = {59, 90000, 1};  // frozen: the full duration
  Show(37148, 0);
  EXPECT_EQ(tip_.RightLine1.Text, "剩余时间:(冻结)");
  EXPECT_EQ(tip_.RightLine2.Text, "59秒");
  control_.Countdowns[1] = {3, 0, 0};  // run out
  Show(37148, 0);
  EXPECT_EQ(tip_.RightLine2.Text, "");

  control_.GuardianDamage = 30, control_.GuardianDamageMax = 100, control_.GuardianAttribute = 7, control_.GuardianState = 2;
  Show(63026, 0);
  EXPECT_EQ(tip_.Block[4].Text, "受创值:    30/100");
  EXPECT_EQ(tip_.Block[5].Text, "属性值:    7");
  EXPECT_EQ(tip_.Block[6].Text, "附加状态:  流血");
  control_.GuardianState = 12;
  Show(63026, 0);
  EXPECT_EQ(tip_.Block[6].Text, "附加状态:  ");

  stage_->CareRecords[1] = {3, 45000.5};
  Show(37188, 0);
  EXPECT_EQ(tip_.WarningLine1.Text, "托管结束时间" + DateTimeToEditionText(45000.5));
  stage_->CareRecords[1].EndTime = 0;
  Show(37188, 0);
  EXPECT_TRUE(tip_.WarningLine1.Text.empty());

  ItemTable[6].Code = 40322;
  ItemTable[6].Description = "彩票";
  BuildItemCodeIndex();
  Tqe_ItemInfoForm::LotteryDrawHook = [] { return 12; };
  Show(40322, (3 << 10) | (17 << 5) | 9);
  EXPECT_EQ(tip_.Description, "第12戳彩票       号码:3 17 9");
  CurrentTimeMs = savedNow;
}

}  // namespace
