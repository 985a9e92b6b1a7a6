#include "charwin/qe_itemform.h"

#include <gtest/gtest.h>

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

}  // namespace
