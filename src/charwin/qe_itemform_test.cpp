#include "charwin/qe_itemform.h"

#include <gtest/gtest.h>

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

TEST(ItemFormTest, TooltipShowsTheItemAtThePlaceAndHides) {
  testkit::UiTestEnv env{false};
  env.items.names[500] = "宝剑";
  Tqe_ItemInfoForm tip;
  EXPECT_FALSE(tip.Visible);
  tip.ShowItem(500, 3, 9, 120, 80, -1);
  EXPECT_TRUE(tip.Visible);
  EXPECT_EQ(tip.Left, 120);
  EXPECT_EQ(tip.Top, 80);
  EXPECT_EQ(tip.Amount, 3);
  EXPECT_EQ(tip.Variant, 9);
  EXPECT_FALSE(tip.ShowsPrice());
  tip.Paint();
  EXPECT_NE(env.text.Find("宝剑"), nullptr);
  tip.ShowItem(500, 1, 0, 0, 0, 250);
  EXPECT_TRUE(tip.ShowsPrice());
  tip.SetVisible(false);
  EXPECT_FALSE(tip.Visible);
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
