// The pet shark: the record and its sub-codes, the menu's refusals and requests, the item results and the
// attribute window's limits.
#include "features/companions/qe_sharkmenu.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/companions/qe_companion_dialogs_fixture.h"
#include "features/companions/qe_companions.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_widgethooks.h"

namespace {

std::string SharkBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// A shark record: name, id 5, the four attributes 50, 25, 20, 100, fullness, kind 1, training 300, points 4.
std::string Record(uint8_t fullness, uint8_t trainings = 0) {
  std::string r(TSharkRecord::kSize, '\0');
  r[0] = 3;
  r.replace(1, 3, "Fin");
  r[17] = 5;
  r.replace(21, 9, SharkBytes({50, 25, 20, 100, fullness, 1, 0x2C, 0x01, 4}));
  r[32] = static_cast<char>(trainings);
  return r;
}

class SharkTest : public CompanionDialogsTest {
 protected:
  void Shark(uint8_t sub, const std::string& rest) { Send(172, sub, rest); }
};

TEST_F(SharkTest, RecordAndItsSubcodes) {
  OpenSharkMenu();
  EXPECT_EQ(LastNotice(), "你没有鲨鱼了！");
  EXPECT_EQ(qe_SharkMenu, nullptr);
  Shark(14, Record(10));
  const TSharkRecord& r = SharkRecord();
  EXPECT_EQ(r.Name, "Fin");
  EXPECT_EQ(r.Id, 5u);
  EXPECT_EQ(r.Training, 300);
  Shark(15, SharkBytes({0x2B, 0x01, 7, 9}));  // a fall shows the wrapped rise
  EXPECT_EQ(LastNotice(), "训练度上升65535");
  EXPECT_EQ(r.TrainingsToday, 7);
  EXPECT_EQ(r.Points, 9);
  Shark(22, SharkBytes({1, 2, 3, 4, 5}));
  EXPECT_EQ(r.Burst, 4);
  Shark(20, std::string(20, 'x'));
  EXPECT_EQ(r.Name.size(), 16u);

  testkit::WarningLogInFolder log(dir.Path());
  Shark(14, std::string(73, '\0'));  // a short record is not read
  EXPECT_EQ(r.Id, 5u);
  EXPECT_EQ(log.Count("message 172 "), 1);
  Shark(17, "");
  EXPECT_EQ(r.Id, 0u);
}

TEST_F(SharkTest, TrainAndPlayNeedFullnessAndRest) {
  Shark(14, Record(9, 9));
  OpenSharkMenu();
  ASSERT_NE(qe_SharkMenu, nullptr);
  qe_SharkMenu->Train();
  EXPECT_EQ(LastNotice(), "鲨鱼肚子饿了，无法进行！");
  Shark(16, SharkBytes({10}));
  qe_SharkMenu->Train();
  ASSERT_EQ(Sent(0x9F).size(), 1u);
  EXPECT_EQ(Sent(0x9F)[0], SharkBytes({0x9F, 0x09}));
  Shark(15, SharkBytes({0x2C, 0x01, 10, 4}));
  qe_SharkMenu->Train();
  EXPECT_EQ(LastNotice(), "鲨鱼今天已经很累了，不适宜再训练！");
  qe_SharkMenu->Play();
  EXPECT_EQ(Sent(0x9F).back(), SharkBytes({0x9F, 0x0D}));

  qe_SharkMenu->AskAbandon();
  EXPECT_EQ(ask.Prompt, "确定要抛弃鲨鱼");
  ask.IntHandler(true, 0);
  EXPECT_EQ(Sent(0x9F).back(), SharkBytes({0x9F, 0x11}));
}

TEST_F(SharkTest, ItemsAreUsedAndTheirResultsKeepTheBag) {
  Shark(14, Record(50));
  Put(3, 0, 54103, 0, 1, 0);
  Put(3, 1, 54101, 0, 2, 0);
  OpenSharkMenu();
  ASSERT_EQ(qe_SharkMenu->Items.size(), 2u);
  EXPECT_EQ(qe_SharkMenu->Items[0].Code, 54101);  // grouped by code
  qe_SharkMenu->UseItem(12);                      // an empty cell
  EXPECT_TRUE(Sent(0x9F).empty());
  qe_SharkMenu->UseItem(2);
  ASSERT_EQ(Sent(0x9F).size(), 1u);
  EXPECT_EQ(Sent(0x9F)[0], SharkBytes({0x9F, 0x1C, 0x57, 0xD3, 1, 0, 0}));
  EXPECT_EQ(role->Entry(3, 0).state, 23);
  Shark(38, SharkBytes({1}));
  EXPECT_EQ(LastNotice(), "目前鲨鱼还不饿");
  EXPECT_EQ(role->Entry(3, 0).state, 0);
}

TEST_F(SharkTest, ItemRowsScrollByButtonsAndThumbAndAShorterListKeepsTheRowInRange) {
  Shark(14, Record(50));
  for (int i = 0; i < 14; ++i) Put(3, i, 54101, 0, static_cast<int16_t>(i + 1), 0);
  OpenSharkMenu();
  TBix_SharkMenu& m = *qe_SharkMenu;
  ASSERT_EQ(m.Items.size(), 14u);
  TBix_Scroll& bar = *m.Scroller;
  EXPECT_EQ(bar.MaxPosition, 3);  // (14 - 1) div 4
  EXPECT_EQ(bar.Thumb->Top, 240);
  struct Step {
    int downs;
    int row;
    int thumbTop;
    int firstAmount;  // the amount shown in cell 1
  } steps[] = {{1, 1, 262, 5}, {1, 2, 285, 9}, {3, 3, 308, 13}};
  for (const Step& st : steps) {
    for (int i = 0; i < st.downs; ++i) bar.DownButton->OnClick();
    EXPECT_EQ(m.ScrollRow(), st.row);
    EXPECT_EQ(bar.Thumb->Top, st.thumbTop);
    ASSERT_NE(m.CellItem(1), nullptr);
    EXPECT_EQ(m.CellItem(1)->Amount, st.firstAmount);
  }
  EXPECT_EQ(m.CellItem(3), nullptr);  // entries 12 and 13 only
  // Dragging the thumb back to its top shows the first row.
  bar.Thumb->Top = 240;
  bar.Thumb->OnMove();
  EXPECT_EQ(m.ScrollRow(), 0);
  bar.DownButton->OnClick();
  bar.DownButton->OnClick();
  bar.DownButton->OnClick();
  // The bag shrinks to five entries: the shown row comes back to the last one there is.
  for (int i = 5; i < 14; ++i) role->Entry(3, i) = {};
  role->listLength[2] = 5;
  m.FillItems();
  EXPECT_EQ(bar.MaxPosition, 1);
  EXPECT_EQ(m.ScrollRow(), 1);
  EXPECT_EQ(bar.Thumb->Top, 308);
  ASSERT_NE(m.CellItem(1), nullptr);
  EXPECT_EQ(m.CellItem(1)->Amount, 5);
}

TEST_F(SharkTest, AnItemRestedOnForMoreThan400MsShowsItsInformationOnce) {
  Shark(14, Record(50));
  Put(3, 0, 54104, 0, 2, 7);
  OpenSharkMenu();
  std::vector<std::tuple<int, int, int, int, int>> shown;
  WidgetHooks().showItemInfo = [&](int code, int amount, int variant, int x, int y, int) {
    shown.emplace_back(code, amount, variant, x, y);
  };
  TBix_SharkCell* cell = nullptr;
  for (Tqe_GrBasic* w : qe_SharkMenu->Children.Items())
    if (auto* c = dynamic_cast<TBix_SharkCell*>(w); c && c->Number == 1) cell = c;
  ASSERT_NE(cell, nullptr);
  Tqe_MenuHandler menu;
  cell->MouseEnter(0, 0);
  CurrentTimeMs += 400;
  cell->Update(menu);
  EXPECT_TRUE(shown.empty());
  CurrentTimeMs += 1;
  cell->Update(menu);
  CurrentTimeMs += 1000;
  cell->Update(menu);
  ASSERT_EQ(shown.size(), 1u);
  const TPoint o = cell->Origin();
  EXPECT_EQ(shown[0], std::make_tuple(54104, 2, 7, o.x + cell->Left, o.y + cell->Top));
  ResetWidgetHooks();
}

TEST_F(SharkTest, ResetPillMovesAttributesWithinTheirBands) {
  Shark(14, Record(50));
  TBix_SharkPoint points;
  points.Open(2, 0, "item");
  // Strength 50 moves between 40 and 61, speed 25 between 20 and 36 (the pool is what lowering freed).
  for (int i = 0; i < 20; ++i) points.Lower(0);
  EXPECT_EQ(points.Current[0], 40);
  for (int i = 0; i < 30; ++i) points.Raise(0);
  EXPECT_EQ(points.Current[0], 50);  // the pool ran out
  for (int i = 0; i < 10; ++i) points.Lower(1);
  EXPECT_EQ(points.Current[1], 20);
  for (int i = 0; i < 3; ++i) points.Raise(0);
  EXPECT_EQ(points.Current[0], 53);
  points.Confirm();
  EXPECT_EQ(LastNotice(), "尚有点数未分配！");
  // Adjusting: a value never goes below where the window opened.
  TBix_SharkPoint adjust;
  adjust.Open(0, 0, "");
  adjust.Lower(0);
  EXPECT_EQ(adjust.Current[0], 50);
  adjust.Raise(0);
  adjust.Confirm();
  ASSERT_FALSE(Sent(0x9F).empty());
  EXPECT_EQ(Sent(0x9F).back(), SharkBytes({0x9F, 0x12, 51, 25, 20, 100, 3}));
}

}  // namespace
