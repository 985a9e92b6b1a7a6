#include "windows/charwin/qe_itemform.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/qe_itemdb.h"
#include "role/qe_role.h"
#include "testsupport/ui_fakes.h"

namespace {

TEST(ItemFormTest, WaistPackSwitchesTheBagToItsExtendedLayout) {
  testkit::UiTestEnv env{false};
  Tqe_ItemForm bag;
  EXPECT_EQ(bag.Layout, Tqe_ItemForm::kLayoutNormal);
  EXPECT_FALSE(bag.Extended);
  bag.SwitchToExtended();
  EXPECT_EQ(bag.Layout, Tqe_ItemForm::kLayoutExtended);
  EXPECT_TRUE(bag.Extended);
  bag.SetLayout(7);  // not a layout: kept
  EXPECT_EQ(bag.Layout, Tqe_ItemForm::kLayoutExtended);
  bag.SetLayout(2);
  EXPECT_EQ(bag.Layout, Tqe_ItemForm::kLayoutNormal);
}

TEST(ItemFormTest, TooltipShowsTheItemNearThePlaceAndHides) {
  testkit::UiTestEnv env{false};
  const ItemRecord saved = ItemTable[1];
  ItemTable[1] = {};
  ItemTable[1].Code = 500;
  ItemTable[1].Name = "宝剑";
  ItemCount = std::max<uint16_t>(ItemCount, 1);
  BuildItemCodeIndex();
  Tqe_ItemInfoForm tip;
  EXPECT_FALSE(tip.Visible);
  tip.ShowItem(500, 3, 9, 400, 300, -1);
  EXPECT_TRUE(tip.Visible);
  EXPECT_EQ(tip.Left, 400 - 158);
  EXPECT_EQ(tip.Top, 300 - 144);
  EXPECT_EQ(tip.Amount, 3);
  EXPECT_EQ(tip.Variant, 9);
  EXPECT_FALSE(tip.ShowsPrice());
  tip.Paint();
  EXPECT_NE(env.text.Find("宝剑"), nullptr);
  struct Place {
    int x, y, left, top;
  } places[] = {{10, 10, 20, 20}, {790, 590, 464, 292}};
  for (const Place& p : places) {
    tip.ShowItem(500, 1, 0, p.x, p.y, 250);
    EXPECT_EQ(tip.Left, p.left);
    EXPECT_EQ(tip.Top, p.top);
  }
  EXPECT_TRUE(tip.ShowsPrice());
  tip.SetVisible(false);
  EXPECT_FALSE(tip.Visible);
  ItemTable[1] = saved;
  BuildItemCodeIndex();
}

TEST(ItemFormTest, TooltipPriceAttributeAndGunLines) {
  testkit::UiTestEnv env{false};
  const ItemRecord a = ItemTable[1], b = ItemTable[2];
  ItemTable[1] = {};
  ItemTable[1].Code = 31000;
  ItemTable[1].Kind = 51;
  ItemTable[1].Price = 1000;
  ItemTable[1].FullDurability = 100;
  ItemTable[1].Attr1 = 30;
  ItemTable[1].Value1 = 5;
  ItemTable[1].Attr2 = 22;
  ItemTable[1].Value2 = -3;
  ItemTable[2] = {};
  ItemTable[2].Code = 14903;
  ItemTable[2].Kind = 1;
  ItemTable[2].FullDurability = 50;
  ItemCount = std::max<uint16_t>(ItemCount, 2);
  BuildItemCodeIndex();
  Tqe_ItemInfoForm tip;
  struct Case {
    int variant, price;
    std::string line;
  } cases[] = {{50, -1, "卖价 350 两"}, {0, -1, "价格 1000 两"}, {199, -1, "卖价 700 两"}, {150, -1, "价格 1000 两"},
               {0, 1000, "价格 1000 两"}};
  for (const Case& c : cases) {
    tip.ShowItem(31000, 1, c.variant, 400, 300, c.price);
    EXPECT_EQ(tip.PriceLine.Text, c.line) << c.variant;
  }
  EXPECT_EQ(tip.RightLine1.Text, "臂力 +5");
  EXPECT_EQ(tip.RightLine2.Text, "精  -3");
  EXPECT_EQ(tip.RightLine2.Colour, 0x07E0);
  EXPECT_EQ(tip.RightLine2.Y, 158);
  tip.ShowItem(14903, 4 * 1024 + 4, 0, 400, 300, -1);
  EXPECT_EQ(tip.RightLine2.Text, "已装填:1发");
  EXPECT_EQ(tip.RightLine3.Text, "还能发射47次");
  tip.ShowItem(12345, 0, 0, 400, 300, -1);  // no record: empty lines, no failure
  EXPECT_TRUE(tip.NameLine.Text.empty());
  ItemTable[1] = a;
  ItemTable[2] = b;
  BuildItemCodeIndex();
}

TEST(ItemFormTest, ListsLayoutAndBusyReasonsFollowTheRole) {
  testkit::UiTestEnv env{false};
  ItemTable[1].Code = 40943;
  ItemTable[1].Kind = 30;
  ItemTable[2].Code = 62803;
  ItemTable[2].Kind = 30;
  ItemCount = 2;
  BuildItemCodeIndex();
  Tqe_Role role(5);
  qe_Role = &role;
  Tqe_ItemForm bag;
  role.listLength[0] = 12;
  bag.FirstRow[0] = 9;
  bag.Prepare();
  EXPECT_EQ(bag.LastRow[0], 2);
  EXPECT_EQ(bag.FirstRow[0], 2);
  bag.ChooseLayout();
  EXPECT_EQ(bag.Layout, Tqe_ItemForm::kLayoutNormal);
  role.AddBagItem(40943, 1, 0, 1);
  role.AddBagItem(62803, 1, 0, 1);
  bag.ChooseLayout();
  EXPECT_EQ(bag.Layout, Tqe_ItemForm::kLayoutExtended);
  EXPECT_EQ(bag.TabTop, 126);
  bag.UpdateItemFlag();
  EXPECT_EQ(bag.HoldsItem62803, 1);
  int x, y;
  bag.EquipSlotPlace(6, x, y);
  EXPECT_EQ(x, 327);
  EXPECT_EQ(y, 188 - 35);
  bag.EquipSlotPlace(5, x, y);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(bag.GetBusyReason(1), 0);
  role.vehicleCode = 1201;
  EXPECT_EQ(bag.GetBusyReason(1), 2);
  role.selectedMercenary = 1;
  EXPECT_EQ(bag.GetBusyReason(2), 4);
  qe_Role = nullptr;
  ItemTable[1] = {};
  ItemTable[2] = {};
  BuildItemCodeIndex();
}

}  // namespace

namespace {

TEST(ItemFormChecksTest, ScrollRowsPracticeAndGroundLimits) {
  testkit::UiTestEnv env{false};
  Tqe_Role role(5);
  qe_Role = &role;
  Tqe_ItemForm bag;
  struct Rows {
    int length, last;
  } rows[] = {{5, 0}, {6, 1}, {21, 4}, {0, 0}};
  for (const Rows& r : rows) {
    role.listLength[0] = r.length;
    bag.RefreshScroll();
    EXPECT_EQ(bag.LastRow[0], r.last) << r.length;
  }
  role.MapId = 1750;
  bag.Tab = 3;
  bag.RefreshScroll();
  EXPECT_EQ(bag.Tab, 1);
  role.studyPoints = 5000;
  role.energyMax = role.energy = 1000;
  role.spiritMax = 1000;
  role.spirit = 799;
  EXPECT_FALSE(Tqe_ItemForm::CheckPractice(1));  // spirit below 800
  role.spirit = 800;
  role.readingProgress = 40;
  role.combatExperience = 5000000;
  EXPECT_TRUE(Tqe_ItemForm::CheckPractice(1));
  EXPECT_EQ(role.spirit, 0);
  EXPECT_EQ(role.energy, 200);
  EXPECT_FALSE(Tqe_ItemForm::CheckPractice(3));
  EXPECT_TRUE(Tqe_ItemForm::CanDropOnGround(699));  // no scene: no limit
  qe_Role = nullptr;
}

}  // namespace
