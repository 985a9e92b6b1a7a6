// The house attribute window: the furniture list built from the bag (its limit, rows and scrolling), the
// icons' entries, the title's place, the furniture categories, the buttons' requests and the command bar's
// resident test.
#include "features/housing/mef_home_att.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/qe_housing.h"
#include "testsupport/role_fixture.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_windowregistry.h"
#include "windows/hud/qe_ctrl_dispatch.h"

namespace {

class HomeAttTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    ClearRegisteredWindows();
    RegisterHousingFeature();
    qe_OKCancelForm = &ask;
  }
  void TearDown() override {
    FreeHousingWindows();
    qe_OKCancelForm = nullptr;
    ClearRegisteredWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  // `n` furniture items (codes 49501.. in turn) among other bag items.
  Tmef_homeAttForm& WithFurniture(int n) {
    int slot = 0;
    Put(3, slot++, 11001);
    for (int i = 0; i < n; ++i) Put(3, slot++, static_cast<uint16_t>(49501 + i % 22), 0, static_cast<int16_t>(i + 1));
    OpenHomeAttributes();
    EXPECT_NE(qe_HomeAttForm, nullptr);
    qe_HomeAttForm->FillFurniture();
    return *qe_HomeAttForm;
  }
  // The button of the window at (x, y) relative to it.
  Tqe_Button* ButtonAt(int x, int y) {
    for (Tqe_GrBasic* c : qe_HomeAttForm->Children.Items())
      if (auto* b = dynamic_cast<Tqe_Button*>(c); b && b->Left == x && b->Top == y) return b;
    return nullptr;
  }
  void Press(int x, int y) {
    Tqe_Button* b = ButtonAt(x, y);
    ASSERT_NE(b, nullptr) << x << "," << y;
    b->OnClick();
  }
  Tqe_OKCancelForm ask;
};

TEST_F(HomeAttTest, FurnitureRowsAndScrolling) {
  struct Case {
    int items, rowCount, scrolls, lastRow, thumbTop;
  } cases[] = {
      {0, 2, 0, 0, 250},    // fewer rows than shown: no scrolling, the thumb stays
      {13, 6, 3, 3, 305},   // ceil(13 / 4) + 2 rows, three of them below the shown ones
      {4, 3, 0, 0, 250},    // exactly the shown rows
      {260, 62, 59, 59, 305},  // 240 listed at most
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    Tmef_homeAttForm& w = WithFurniture(c.items);
    EXPECT_EQ(w.FurnitureCount, std::min(c.items, 240));
    EXPECT_EQ(w.RowCount, c.rowCount);
    for (int i = 0; i < 100; ++i) w.ScrollDown();
    EXPECT_EQ(w.ScrollRow, c.lastRow);
    EXPECT_EQ(w.ListThumb->Top, c.thumbTop);
    for (int i = 0; i < 100; ++i) w.ScrollUp();
    EXPECT_EQ(w.ScrollRow, 0);
    FreeHousingWindows();
    role->bag[2] = {};
    role->listCount[2] = 0;
  }
}

TEST_F(HomeAttTest, IconsShowTheRowsFromTheScrollRow) {
  Tmef_homeAttForm& w = WithFurniture(13);
  for (int i = 0; i < 3; ++i) w.ScrollDown();
  ASSERT_EQ(w.ScrollRow, 3);
  // Row 0 of the icons is furniture row 3: only entry 12 (the 13th item, amount 13) is there.
  EXPECT_EQ(w.Icons[0]->Entry().ItemCode, 49501 + 12);
  EXPECT_EQ(w.Icons[0]->Entry().Amount, 13);
  EXPECT_EQ(w.Icons[1]->Entry().ItemCode, 0);
  EXPECT_EQ(w.Icons[4]->Entry().ItemCode, 0);
  w.ScrollUp();
  w.ScrollUp();
  w.ScrollUp();
  EXPECT_EQ(w.Icons[5]->Entry().ItemCode, 49501 + 5);  // row 1, column 1: entry 5
  // Icons of a dead window show nothing.
  HomeHandle().IconsLive = 0;
  EXPECT_EQ(w.Icons[0]->Entry().ItemCode, 0);
}

TEST_F(HomeAttTest, TitlePlaceAndFurnitureCategories) {
  EXPECT_EQ(Tmef_homeAttForm::TitleLeft(10), 93);
  EXPECT_EQ(Tmef_homeAttForm::TitleLeft(14), 65);
  const std::pair<int, int> categories[] = {{49500, 0}, {49501, 1}, {49503, 8}, {49505, 22}, {49510, 19},
                                            {49516, 14}, {49521, 9}, {49522, 17}, {49523, 0}, {0, 0}};
  for (const auto& [code, category] : categories)
    EXPECT_EQ(Tmef_FurnitureItemImage::DecorationCategoryOfItem(code), category) << code;
  EXPECT_TRUE(Tmef_homeAttForm::IsFurnitureItem(49522));
  EXPECT_FALSE(Tmef_homeAttForm::IsFurnitureItem(49523));
  EXPECT_FALSE(Tmef_homeAttForm::IsFurnitureItem(49500));
}

TEST_F(HomeAttTest, ButtonsSendTheirRequests) {
  WithFurniture(0);
  Press(172, 390);
  Press(314, 390);
  ASSERT_EQ(Sent(0x9E).size(), 2u);
  EXPECT_EQ(Sent(0x9E)[0], std::string("\x9E\x0A\x01", 3));
  EXPECT_EQ(Sent(0x9E)[1], std::string("\x9E\x0A\x02", 3));
  // Selling asks first; only yes sends.
  Press(138, 364);
  ASSERT_TRUE(ask.Waiting());
  EXPECT_EQ(ask.Prompt, "你确定要卖掉此房屋吗?(注意! 售屋前请先清空屋内家俱, 否则一律没收)");
  ask.Cancel();
  EXPECT_EQ(Sent(0x9E).size(), 2u);
  Press(138, 364);
  ask.Confirm();
  ASSERT_EQ(Sent(0x9E).size(), 3u);
  EXPECT_EQ(Sent(0x9E)[2], std::string("\x9E\x03", 2));
  // The menus and dialogs get their modes.
  Press(280, 364);
  EXPECT_EQ(HomeHandle().MenuMode, 1);
  Press(351, 362);
  EXPECT_EQ(HomeHandle().MenuMode, 2);
  Press(419, IsSimplifiedMode(false) ? 362 : 364);  // 2 pixels higher in simplified mode
  EXPECT_EQ(HomeHandle().ConfirmMode, 2);
}

TEST_F(HomeAttTest, TheCommandBarReadsTheResidentsAndOpensTheWindowOnce) {
  Tqe_CommandWorld::HouseInfoHook = CurrentHouseResidents;
  HomeHandle().OwnerId = 4242;
  HomeHandle().TenantId = 1001;
  int32_t tenant = 0, owner = 0;
  ASSERT_TRUE(CommandWorld().HouseInfo(tenant, owner));
  EXPECT_EQ(tenant, 1001);
  EXPECT_EQ(owner, 4242);
  CommandWorld().Open(TCommandWindow::HomeAttributes, 0);
  Tmef_homeAttForm* first = qe_HomeAttForm;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(CommandWorld().Exists(TCommandWindow::HomeAttributes));
  CommandWorld().Open(TCommandWindow::HomeAttributes, 0);
  EXPECT_EQ(qe_HomeAttForm, first);
  EXPECT_EQ(HomeHandle().IconMode, 1);
  Tqe_CommandWorld::HouseInfoHook = nullptr;
  EXPECT_FALSE(CommandWorld().HouseInfo(tenant, owner));
}

}  // namespace
