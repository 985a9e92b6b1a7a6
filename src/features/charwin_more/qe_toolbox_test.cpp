#include "features/charwin_more/qe_toolbox.h"

#include <gtest/gtest.h>

#include "features/charwin_more/qe_charwin_more.h"
#include "features/charwin_more/qe_winops.h"
#include "testsupport/itemuse_fixture.h"
#include "ui/qe_editor.h"
#include "windows/charwin/qe_itemform.h"

namespace {

class ToolBoxTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    list_.SetBounds(0, 0, 10, 10);
  }
  void TearDown() override {
    list_.Close();
    FamilyTest::TearDown();
  }
};

TEST_F(ToolBoxTest, AnOccupationUsesTheBoxAndShowsItsTools) {
  Put(3, 4, 48033);
  list_.Context3 = 4;
  ToolOccupationChosen(list_, 2);
  EXPECT_TRUE(list_.IsOpen);
  EXPECT_EQ(list_.Title, "工具种类");
  EXPECT_EQ(list_.Left, 300);
  EXPECT_EQ(list_.Width, 194);
  EXPECT_EQ(list_.Lines, (std::vector<std::string>{"1.锯子", "2.刨刀"}));
  EXPECT_NE(Sent(), "") << "the box is used before any tool is chosen";
  Clear();
  list_.Close();
  EXPECT_EQ(Sent(), "") << "leaving the page sends nothing more";
}

TEST_F(ToolBoxTest, ToolRowsAimActCraftOrDoNothing) {
  struct Case {
    int occupation, row;
    const char* sent;     // the first bytes sent, "" for none
    const char* call;     // the crafting chooser's window call, "" for none
    uint16_t aimed;       // the item aimed at a target, 0 for none
  };
  const Case cases[] = {
      {1, 1, "", "", 45010},  {1, 2, "", "", 0},     {3, 1, "", "", 0},         {5, 1, "", "", 0},
      {6, 2, "", "", 0},      {10, 2, "", "", 45002}, {11, 2, "X", "", 0},       {2, 1, "X", "TDorn_ComChooseForm2.Open 45011", 0},
      {4, 1, "X", "TDorn_ComChooseForm1.FillKinds 45006", 0}, {7, 2, "", "", 0},
  };
  for (const Case& c : cases) {
    Clear();
    role_->targetItem = 0;
    list_.Context4 = c.occupation;
    ToolChosen(list_, c.row);
    EXPECT_EQ(Sent().empty(), *c.sent == 0) << c.occupation << "/" << c.row;
    EXPECT_EQ(calls_.empty() ? std::string() : calls_.front(), c.call) << c.occupation << "/" << c.row;
    if (c.aimed) {
      EXPECT_EQ(role_->targetItem, c.aimed) << c.occupation << "/" << c.row;
    }
  }
}

TEST(WindowOperations, MapMarkOffsets) {
  struct Case {
    int map, x, y;
    bool found;
    int px, py;
  };
  const Case cases[] = {{15950, 15, 6, true, 200, 80}, {15951, 15, 6, false, 0, 0}, {1368, 0, 0, true, 215, 86},
                        {16081, 10, 10, true, -260, 100}, {16101, 1, 1, false, 0, 0}};
  for (const Case& c : cases) {
    int px = 1, py = 1;
    EXPECT_EQ(MapMarkOffset(c.map, c.x, c.y, px, py), c.found) << c.map;
    EXPECT_EQ(px, c.px) << c.map;
    EXPECT_EQ(py, c.py) << c.map;
  }
  EXPECT_TRUE(ConsultsSmallMapPages(1, 8120));
  EXPECT_FALSE(ConsultsSmallMapPages(1, 8000));
  EXPECT_FALSE(ConsultsSmallMapPages(2, 8120));
}

TEST_F(ToolBoxTest, ValuedQuestionsHandTheValueBackOnOkAndCancel) {
  std::vector<std::string> got;
  input_.Editor->Visible = true;  // the dialog's editor as the player sees it
  input_.AskNumberValued(17, "amount", 1, 5, [&](bool ok, int n, int32_t v) {
    got.push_back(std::to_string(ok) + " " + std::to_string(n) + " " + std::to_string(v));
  });
  EXPECT_EQ(input_.Editor->MinValue, 1);
  EXPECT_EQ(input_.Editor->MaxValue, 5);
  input_.Editor->RawText = "3";
  input_.Confirm();
  input_.AskNumberValued(18, "amount", 1, 5, [&](bool ok, int n, int32_t v) {
    got.push_back(std::to_string(ok) + " " + std::to_string(n) + " " + std::to_string(v));
  });
  input_.Cancel();
  input_.AskTextValued(37750, "name", [&](bool ok, const std::string& t, int32_t v) {
    got.push_back(std::to_string(ok) + " " + t + " " + std::to_string(v));
  });
  input_.Editor->RawText = "abc";
  input_.Confirm();
  EXPECT_EQ(got, (std::vector<std::string>{"1 3 17", "0 -1 18", "1 abc 37750"}));
}

}  // namespace

namespace {

TEST_F(ToolBoxTest, BagSlotsKeepTheLastItemForTheShortcutTestAndTheHundredBagHidesTheBag) {
  Item(4, 30001, "金刀");
  Item(5, 37300, "宝箱");
  Item(6, Tqe_ItemForm::kHundredBagCode, "百纳袋");
  const int list = Tqe_Role::ListOfKind(30);
  Put(list, 0, 30001);
  Put(list, 1, 37300);
  Put(list, 2, Tqe_ItemForm::kHundredBagCode);
  Tqe_ItemForm bag;
  bag.Tab = list;
  EXPECT_EQ(bag.SlotItemCode(0), 30001);
  EXPECT_TRUE(bag.CanPutLastItemOnShortcut());
  EXPECT_EQ(bag.SlotItemCode(1), 37300);
  EXPECT_EQ(bag.LastItemCode, 37300);
  EXPECT_FALSE(bag.CanPutLastItemOnShortcut());
  EXPECT_EQ(Last(), "此物品不能放置快捷列上");
  EXPECT_EQ(bag.SlotItemCode(19), 0) << "an empty slot";
  EXPECT_EQ(bag.SlotItemCode(20), 0) << "no such slot";

  menu_.AddWindow(&bag);
  bag.SetVisible(true);
  role_->MapId = 100;
  bag.HundredBagClick();
  menu_.ProcessQueues();
  EXPECT_EQ(calls_, std::vector<std::string>{"list 255 121 "});
  EXPECT_FALSE(bag.Visible) << "the menu replaces the bag";
  menu_.RemoveWindow(&bag);
}

}  // namespace
