#include "ui/qe_itemgrid.h"

#include <gtest/gtest.h>

#include "foundation/qe_itemdb.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_widgets_fakes.h"
#include "ui/qe_menu.h"

namespace {

std::vector<int> Codes(const std::vector<TVor_GridCell>& cells) {
  std::vector<int> v;
  for (const auto& c : cells) v.push_back(static_cast<uint16_t>(c.ItemCode));
  return v;
}

class ItemGrid : public ::testing::Test {
 protected:
  ItemGrid() {
    savedIndex = ItemCodeIndex;
    window = new Tqe_Form();
    window->SetBounds(100, 50, 400, 400);
    qe_MenuHandler->AddWindow(window);
  }
  ~ItemGrid() override {
    delete window;
    ItemCodeIndex = savedIndex;
    for (size_t i : usedSlots) ItemTable[i] = ItemRecord{};
  }
  // An item code whose record has the given class.
  void DefineItem(int code, int kind) {
    size_t slot = 100 + usedSlots.size();
    usedSlots.push_back(slot);
    ItemTable[slot].Kind = static_cast<uint8_t>(kind);
    ItemCodeIndex[static_cast<size_t>(code)] = static_cast<uint16_t>(slot);
  }
  TVor_Grid* PlainGrid(int rows, int columns, int pages, int kind, int left = 0, int top = 30) {
    auto* g = new TVor_Grid(window);
    g->SetBounds(left, top, 200, 200);
    g->SetupPages(rows, columns, pages, kind);
    return g;
  }
  testkit::UiTestEnv env{false};
  testkit::WidgetHooksScope hooks;
  Tqe_Form* window;
  std::array<uint16_t, 65536> savedIndex{};
  std::vector<size_t> usedSlots;
};

TEST_F(ItemGrid, SortPutsItemsInCodeOrderAndMarkedAndEmptyCellsBehind) {
  TVor_Grid* g = PlainGrid(4, 4, 2, 2);
  for (int code : {30, 0, 10, 20}) g->Pages[0].push_back({static_cast<int16_t>(code), 1, 0, 0, 1, 1, 2});
  g->PageCellCounts[0] = 4;
  for (int code : {5, 7, 6}) g->AppendCell(2, code, 1, 0, 1);
  g->Pages[1][0].Mark = 17;
  g->SortCells();
  EXPECT_EQ(Codes(g->Pages[0]), (std::vector<int>{10, 20, 30, 0}));
  EXPECT_EQ(Codes(g->Pages[1]).back(), 5);  // the marked cell went behind the others
  TVor_Grid empty(nullptr);
  empty.SortCells();  // no pages: nothing happens
  EXPECT_TRUE(empty.Pages.empty());
}

TEST_F(ItemGrid, PageTopsCoverEveryPageEvenWithMorePagesThanRows) {
  TVor_Grid* g = PlainGrid(2, 3, 5, 2);
  EXPECT_EQ(g->PageTops.size(), 5u);
  EXPECT_EQ(g->Tabs.size(), 5u);
  EXPECT_EQ(g->Tabs[1]->Left, 50);
  EXPECT_EQ(g->Tabs[1]->Top, 10);
  TVor_Grid* single = PlainGrid(2, 3, 0, 2);
  ASSERT_EQ(single->Pages.size(), 1u);
  EXPECT_EQ(single->PageCellCounts[0], 3);
}

TEST_F(ItemGrid, StandardBagGridMirrorsTheRolesBagLists) {
  hooks.roleBag[1] = {testkit::BagSlot(11), testkit::BagSlot(12, 1, 0, 0x85), testkit::BagSlot(13, 1, 0, 0x80)};
  hooks.roleBag[3] = {testkit::BagSlot(47040), testkit::BagSlot(300)};
  env.pictures.Add("tab001s", 56, 20, 1);
  TVor_Grid* g = PlainGrid(0, 0, 0, 0, 10, 40);
  window->SetVisible(true);
  EXPECT_EQ(g->Kind, 1);
  EXPECT_EQ(g->BagMode, 1);
  ASSERT_EQ(g->Pages.size(), 4u);
  EXPECT_EQ(+g->Pages[0][1].State, 3);
  EXPECT_EQ(+g->Pages[0][2].State, 1);
  ASSERT_NE(g->ScrollBar, nullptr);
  EXPECT_EQ(g->ScrollBar->PageLines, 4);
  EXPECT_EQ(g->ScrollBar->Thumb->MaxPos, 40 + 120);
  env.Frame();
  // The marked cell is neither drawn nor draggable; the others are drawn at their cells.
  std::vector<int> drawn;
  for (const auto& icon : env.items.icons) drawn.push_back(icon.code);
  EXPECT_EQ(drawn, (std::vector<int>{11, 13}));
  EXPECT_EQ(env.items.icons[0].x, 100 + 10 + 4);
  EXPECT_EQ(env.items.icons[0].y, 50 + 40 + 4);
  // Page 3 never shows the codes 47037..47072.
  qe_MenuHandler->Windows.Get(0)->Id = 2;
  g->Tabs[2]->MouseDown(0, 0, 0);
  EXPECT_EQ(g->CurrentPage(), 2);
  env.items.icons.clear();
  env.Frame();
  ASSERT_EQ(env.items.icons.size(), 1u);
  EXPECT_EQ(env.items.icons[0].code, 300);
}

TEST_F(ItemGrid, ScrollBarCountsRowsOfTheCurrentPageAndTabsKeepEachPagesPosition) {
  TVor_Grid* g = PlainGrid(0, 0, 0, 0);
  for (int i = 0; i < 23; ++i) g->PutInFreeCell(1, 500 + i, 1, 0, 0);
  EXPECT_EQ(g->ScrollBar->LineCount, 23 / 5 + 4);
  for (int i = 0; i < 10; ++i) g->ScrollBar->LineDown();
  EXPECT_EQ(g->ScrollBar->TopLine, 4);
  g->Paint();
  EXPECT_EQ(g->PageTops[0], 4);
  window->Id = 1;
  g->Tabs[1]->MouseDown(0, 0, 0);
  EXPECT_EQ(g->ScrollBar->TopLine, 0);
  EXPECT_TRUE(g->Tabs[1]->Selected);
  EXPECT_FALSE(g->Tabs[0]->Selected);
  g->Tabs[1]->MouseDown(0, 0, 0);  // the selected tab is already pressed: nothing happens
  window->Id = 0;
  g->Tabs[0]->State = 0;
  g->Tabs[0]->MouseDown(0, 0, 0);
  EXPECT_EQ(g->CurrentPage(), 0);
  EXPECT_EQ(g->ScrollBar->TopLine, 4);
}

TEST_F(ItemGrid, DropsMoveItemsBetweenGridsOfDifferentKinds) {
  TVor_Grid* a = PlainGrid(2, 2, 0, 2);
  TVor_Grid* b = PlainGrid(2, 2, 0, 3, 200);
  TVor_Grid* same = PlainGrid(2, 2, 0, 2, 0, 150);
  a->PutAt(70, 3, 1, 0, 1, 0, true);
  window->SetVisible(true);
  env.Frame();
  TVor_GridImage* src = a->Images[0][0];
  // Same kind: refused.
  a->CellDropped(src, same->Images[1][0]);
  EXPECT_EQ(+same->Pages[0][1].ItemCode, 0);
  // Onto an empty cell of another kind: the item moves, the source is emptied and disabled.
  std::vector<std::string> asked;
  b->OnDropQuery = [&](int code, int, int, int mode, int index, const std::string& caption) {
    asked.push_back(std::to_string(code) + "/" + std::to_string(mode) + "/" + std::to_string(index) + caption);
    return true;
  };
  a->Caption = "A";
  a->CellDropped(src, b->Images[1][0]);
  EXPECT_EQ(asked, (std::vector<std::string>{"70/0/1A"}));
  EXPECT_EQ(+b->Pages[0][0].ItemCode, 70);  // the first free cell takes it
  EXPECT_EQ(+a->Pages[0][0].ItemCode, 0);
  EXPECT_EQ(+a->Pages[0][0].State, 3);
  EXPECT_EQ(+a->Pages[0][0].Enabled, 0);
  // A refused query leaves both grids as they are.
  b->PutAt(80, 1, 0, 0, 1, 1, true);
  b->OnCanDrop = [](int, int) { return false; };
  env.Frame();
  b->CellDropped(b->Images[0][0], a->Images[0][0]);  // a's OnCanDrop is unset: allowed
  EXPECT_EQ(+a->Pages[0][0].ItemCode, 70);
}

TEST_F(ItemGrid, DropOntoAnOccupiedCellSwapsUnlessRefused) {
  TVor_Grid* a = PlainGrid(1, 2, 0, 2);
  TVor_Grid* b = PlainGrid(1, 2, 0, 3, 200);
  a->PutAt(70, 1, 0, 0, 1, 0, true);
  b->PutAt(90, 2, 0, 0, 1, 0, true);
  window->SetVisible(true);
  env.Frame();
  b->NoSwap = 1;
  a->CellDropped(a->Images[0][0], b->Images[0][0]);
  EXPECT_EQ(+b->Pages[0][0].ItemCode, 90);
  b->NoSwap = 0;
  a->CellDropped(a->Images[0][0], b->Images[0][0]);
  EXPECT_EQ(+b->Pages[0][0].ItemCode, 70);
  EXPECT_EQ(+a->Pages[0][0].ItemCode, 90);
  EXPECT_EQ(+a->Pages[0][0].State, 1);
}

TEST_F(ItemGrid, BagModeGridsAddByCategoryOnlyBetweenPagesOfTheSameNumber) {
  DefineItem(600, 12);  // bag list 2
  TVor_Grid* a = PlainGrid(2, 2, 4, 2);
  TVor_Grid* bag = PlainGrid(2, 2, 4, 1, 200);
  a->BagMode = 1;
  bag->BagMode = 1;
  a->AppendCell(2, 600, 1, 0, 1);
  window->Id = 1;
  a->Tabs[1]->MouseDown(0, 0, 0);
  window->SetVisible(true);
  env.Frame();
  a->CellDropped(a->Images[0][0], bag->Images[0][0]);  // bag shows page 1: refused
  EXPECT_TRUE(bag->Pages[1].empty());
  window->Id = 1;
  bag->Tabs[1]->MouseDown(0, 0, 0);
  env.Frame();
  a->CellDropped(a->Images[0][0], bag->Images[0][0]);
  ASSERT_EQ(bag->Pages[1].size(), 1u);
  EXPECT_EQ(+bag->Pages[1][0].ItemCode, 600);
  // Removal by category clears the cell but keeps its mark and kind.
  bag->Pages[1][0].Mark = 4;
  bag->RemoveByCategory(600, 1, 0, 5);
  EXPECT_EQ(+bag->Pages[1][0].ItemCode, 0);
  EXPECT_EQ(+bag->Pages[1][0].Mark, 4);
}

TEST_F(ItemGrid, TooltipOpensAfterTheMouseRestsOnAFilledCell) {
  TVor_Grid* g = PlainGrid(1, 2, 0, 2);
  g->PutAt(70, 3, 9, 0, 1, 0, true);
  window->SetVisible(true);
  env.Frame();
  g->Images[1][0]->MouseEnter(0, 0);  // an empty cell never opens it
  g->Images[0][0]->MouseEnter(0, 0);
  env.Advance(400);
  env.Frame();
  EXPECT_TRUE(hooks.tooltips.empty());
  env.Advance(1);
  env.Frame();
  ASSERT_EQ(hooks.tooltips.size(), 1u);
  EXPECT_EQ(hooks.tooltips[0].code, 70);
  EXPECT_EQ(hooks.tooltips[0].variant, 9);
  env.Advance(1000);
  env.Frame();
  EXPECT_EQ(hooks.tooltips.size(), 1u);
}

TEST_F(ItemGrid, ClicksReportTheCellOfTheCurrentPage) {
  TVor_Grid* g = PlainGrid(1, 2, 0, 2);
  g->PutAt(70, 3, 9, 0, 1, 1, true);
  window->SetVisible(true);
  env.Frame();
  std::vector<int> clicked;
  g->OnCellRightClick = [&](int code, int, int, int, int index, int) { clicked.push_back(code * 10 + index); };
  g->Images[0][0]->RightMouseDown(0, 0, 0);  // empty
  g->Images[1][0]->RightMouseDown(0, 0, 0);
  EXPECT_EQ(clicked, (std::vector<int>{701}));
}

}  // namespace

namespace {

TEST_F(ItemGrid, ChildBagSkipsHeldItemsAndFilteredPagesKeepOnlyMatchingSlots) {
  hooks.childBag[1] = {testkit::BagSlot(5), testkit::BagSlot(6, 1, 0, 3), testkit::BagSlot(7, 1, 0, 0x80),
                       testkit::BagSlot(0)};
  auto* child = new TVor_Grid(window);
  child->SetupChildBagPages();
  ASSERT_EQ(child->Pages[0].size(), 3u);  // three entries carry an item
  EXPECT_EQ(Codes(child->Pages[0]), (std::vector<int>{5, 7, 0}));
  EXPECT_EQ(child->BagMode, 1);
  hooks.roleBag[4] = {testkit::BagSlot(61900), testkit::BagSlot(61901), testkit::BagSlot(61921)};
  hooks.roleBag[3] = {testkit::BagSlot(37298), testkit::BagSlot(37299)};
  auto* filtered = new TVor_Grid(window);
  filtered->SetupFilteredBagPages(1);
  EXPECT_EQ(Codes(filtered->Pages[3]), (std::vector<int>{61901, 61921}));
  EXPECT_TRUE(filtered->Pages[2].empty());
  auto* second = new TVor_Grid(window);
  second->SetupFilteredBagPages(2);
  EXPECT_EQ(Codes(second->Pages[2]), (std::vector<int>{37298}));
  EXPECT_EQ(second->PageCellCounts[2], 1);
}

}  // namespace
