#include <gtest/gtest.h>

#include <vector>

#include "windows/charwin/qe_itemform.h"
#include "role/qe_role.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"

namespace {

TEST(BagControlsTest, TabsScrollBarAndTheirPlacesFollowTheLayout) {
  testkit::UiTestEnv env{false};
  Tqe_Role role(5);
  qe_Role = &role;
  role.listLength = {3, 0, 21, 6, 0};
  Tqe_ItemForm bag;
  for (int t = 1; t <= 4; ++t) {
    ASSERT_NE(bag.TabButtons[static_cast<size_t>(t - 1)], nullptr);
    EXPECT_EQ(bag.TabButtons[static_cast<size_t>(t - 1)]->Left, 28 + 50 * t);
    EXPECT_EQ(bag.TabButtons[static_cast<size_t>(t - 1)]->Top, 139);
  }
  EXPECT_EQ(bag.ScrollBar->Top, 159);
  EXPECT_EQ(bag.SortButton->Top, 143);
  EXPECT_EQ(bag.CloseButton->Left, 432);
  bag.SwitchToExtended();
  EXPECT_EQ(bag.TabButtons[0]->Top, 126);
  EXPECT_EQ(bag.ScrollBar->Top, 146);
  EXPECT_EQ(bag.TabTop, 126);
  // Tab 3 holds 21 entries: rows 0..4.
  bag.TabButtons[2]->OnClick();
  EXPECT_EQ(bag.Tab, 3);
  EXPECT_EQ(bag.TabButtons[2]->Selected, 1);
  EXPECT_EQ(bag.TabButtons[0]->Selected, 0);
  EXPECT_EQ(bag.ScrollBar->Max, 4);
  bag.ScrollBar->SetPosition(3);
  bag.OnScroll();
  EXPECT_EQ(bag.FirstRow[2], 3);
  bag.TabButtons[3]->OnClick();  // 6 entries: rows 0..1
  EXPECT_EQ(bag.ScrollBar->Max, 1);
  bag.OnClose();  // no fight: nothing to cancel
  role.MapId = 1750;
  bag.SetVisible(true);
  bag.Update(*qe_MenuHandler);
  EXPECT_EQ(bag.Tab, 1);
  EXPECT_EQ(bag.TabButtons[3]->Selected, 1);  // tab 4 still looks selected
  qe_Role = nullptr;
}

TEST(BagControlsTest, PaintHandsTheStatLinesTheCornerAndLayout) {
  testkit::UiTestEnv env{false};
  Tqe_Role role(5);
  qe_Role = &role;
  Tqe_ItemForm bag;
  bag.Paint();  // absent: nothing drawn, no failure
  std::vector<int> seen;
  Tqe_ItemForm::DrawBagStatsHook = [&seen](int left, int top, bool button, int layout) {
    seen = {left, top, button ? 1 : 0, layout};
  };
  bag.Paint();
  EXPECT_EQ(seen, (std::vector<int>{150, 30, 0, Tqe_ItemForm::kLayoutNormal}));
  bag.SwitchToExtended();
  bag.Paint();
  EXPECT_EQ(seen[3], Tqe_ItemForm::kLayoutExtended);
  Tqe_ItemForm::DrawBagStatsHook = nullptr;
  qe_Role = nullptr;
}

}  // namespace
