#include "ui/qe_dornlist.h"

#include <gtest/gtest.h>

#include "testsupport/ui_fakes.h"
#include "testsupport/ui_widgets_fakes.h"
#include "ui/qe_menu.h"

namespace {

class DornLists : public ::testing::Test {
 protected:
  DornLists() {
    window = new Tqe_Form();
    window->SetBounds(100, 50, 500, 500);
    window->SetBorderWidth(8);
    qe_MenuHandler->AddWindow(window);
  }
  ~DornLists() override { delete window; }
  testkit::UiTestEnv env{false};
  testkit::WidgetHooksScope hooks;
  Tqe_Form* window;
};

TEST_F(DornLists, MailListSelectsRowsAndTogglesMarks) {
  auto* list = new TDorn_ListBox(window);
  list->SetBounds(10, 20, 300, 200);
  for (int i = 0; i < 12; ++i) {
    list->AddItem("mail" + std::to_string(i));
    list->Marks.push_back("0");
  }
  list->TopRow = 3;
  list->VisibleRows = 8;
  int ox = 108 + 10, oy = 58 + 20 + 10;  // client origin + list + row offset
  list->MouseDown(0, ox + 30, oy + 2);   // the first 20 pixels of the text do nothing
  EXPECT_EQ(list->Selected, -1);
  list->MouseDown(0, ox + 40, oy + 2);
  EXPECT_EQ(list->Selected, 3);
  ASSERT_EQ(hooks.sends.sent.size(), 1u);
  EXPECT_EQ(hooks.sends.sent[0], std::string(":\x03", 2));
  list->MouseDown(0, ox + 5, oy + 15 + 2);
  EXPECT_EQ(list->Selected, 4);
  EXPECT_EQ(list->Marks[4], "1");
  list->Marks[5] = "7";  // anything but "1" becomes "1"
  list->MouseDown(0, ox + 5, oy + 30 + 2);
  EXPECT_EQ(list->Marks[5], "1");
  list->MouseDown(0, ox + 5, oy + 15 + 2);
  EXPECT_EQ(list->Marks[4], "0");
  // Rows past the list are neither drawn nor hit.
  list->TopRow = 10;
  list->MouseDown(0, ox + 40, oy + 2 * 15 + 2);
  EXPECT_EQ(list->Selected, 4);
  window->SetVisible(true);
  env.text.calls.clear();
  env.Frame();
  EXPECT_EQ(env.text.calls.size(), 4u);  // two rows, each with its mark
}

class RecipeLists : public DornLists {
 protected:
  RecipeLists() {
    Tqe_WidgetHooks& h = WidgetHooks();
    h.chooserPage = [this] { return page; };
    h.chooserProductCode = [](int row) { return static_cast<int16_t>(1000 + row); };
    h.chooserProductKind = [](int row) { return static_cast<uint8_t>(row % 7); };
    h.chooserCurrentRow = [this] { return currentRow; };
    h.setChooserCurrentRow = [this](int32_t r) { currentRow = r; };
    h.setChooserCurrentCode = [this](uint16_t c) { currentCode = c; };
    h.chooserCurrentCode = [this] { return currentCode; };
    h.chooserShowRecipe = [this](uint16_t c) { shown.push_back(c); };
  }
  template <typename T>
  T* MakeList() {
    auto* list = new T(window);
    list->SetBounds(0, 0, 120, 300);
    for (int i = 0; i < 40; ++i) list->AddItem("r" + std::to_string(i));
    window->SetVisible(true);
    return list;
  }
  int page = 2;
  int32_t currentRow = -1;
  uint16_t currentCode = 0;
  std::vector<int> shown;
};

TEST_F(RecipeLists, ClickOnAShownRowMakesTheChooserShowItsRecipe) {
  auto* list = MakeList<TDorn_ListBox3>();
  int rowY = 58 + 10 + 2 * 15 + 3;
  list->MouseDown(0, 108 + 10 + 2, rowY);
  EXPECT_EQ(list->Selected, 2);
  env.Frame();
  EXPECT_EQ(currentRow, 30);
  EXPECT_EQ(shown, (std::vector<int>{1030}));
  env.Frame();
  EXPECT_EQ(shown.size(), 1u);  // only a change of row asks again
}

TEST_F(RecipeLists, TooltipFollowsTheHoveredRowAndClosesOffTheRows) {
  auto* list = MakeList<TDorn_ListBox3>();
  env.HoverAt(108 + 12, 58 + 10 + 3);
  ASSERT_EQ(hooks.tooltips.size(), 1u);
  EXPECT_EQ(hooks.tooltips[0].code, 1028);
  EXPECT_EQ(hooks.tooltips[0].amount, 0);
  EXPECT_EQ(hooks.tooltips[0].variant, 28 % 7);
  EXPECT_EQ(hooks.tooltips[0].x, 25);
  env.Frame();
  EXPECT_EQ(hooks.tooltips.size(), 1u);  // once per row
  int hides = hooks.tooltipHides;
  env.HoverAt(108 + 12, 58 + 10 + 15 + 3);
  EXPECT_EQ(hooks.tooltips.size(), 2u);
  EXPECT_EQ(hooks.tooltipHides, hides);
  env.HoverAt(108 + 100, 58 + 10 + 3);  // beside the rows: hidden every frame
  env.Frame();
  EXPECT_EQ(hooks.tooltipHides, hides + 2);
  // A click beside the rows still takes the row last hovered in this list; not so without tooltip.
  env.HoverAt(108 + 12, 58 + 10 + 15 + 3);
  list->MouseDown(0, 108 + 100, 58 + 10 + 15 + 3);
  EXPECT_EQ(list->Selected, 1);
  auto* plain = MakeList<TSOV_ListBox3>();
  plain->MouseDown(0, 108 + 100, 58 + 10 + 15 + 3);
  EXPECT_EQ(plain->Selected, -1);
}

TEST_F(DornLists, HomeObjectListPicksItsSlotAndHidesSlotsPast21) {
  int picked = -1;
  uint8_t state = 0;
  WidgetHooks().homeWork.page = [] { return 2; };
  WidgetHooks().homeWork.selectionState = [&] { return state; };
  WidgetHooks().homeWork.setSelectionState = [&](uint8_t s) { state = s; };
  WidgetHooks().homeWork.pickSlot = [&](int n) { picked = n; };
  auto* list = new TSOV_ListBox5(window);
  list->SetBounds(0, 0, 120, 300);
  for (int i = 0; i < 30; ++i) list->AddItem("slot" + std::to_string(i));
  window->SetVisible(true);
  state = 5;
  list->MouseDown(0, 108 + 2, 58 + 10 + 3 * 15 + 3);
  EXPECT_EQ(list->Selected, 3);
  EXPECT_EQ(state, 0);
  env.text.calls.clear();
  env.Frame();
  EXPECT_EQ(picked, 23);
  EXPECT_EQ(env.text.Find("slot23"), nullptr);  // slots from 22 on show no selected text
  const auto* empty = env.text.Find("");
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->transparent);
}

TEST_F(DornLists, StoreMenuClosesOnAnyClickAndAsksForTheDecorationToggle) {
  auto* menu = new Tqe_Form();
  qe_MenuHandler->AddWindow(menu);
  bool cleared = false;
  WidgetHooks().boxSelectMenu = [&] { return cleared ? nullptr : menu; };
  WidgetHooks().clearBoxSelectMenu = [&] { cleared = true; };
  auto* list = new TDorn_ListBox7(menu);
  list->SetBounds(0, 0, 120, 100);
  list->AddItem("bank");
  list->AddItem("toggle");
  hooks.sends.hqDecorToggle = true;
  list->MouseDown(0, 2, 10 + 15 + 3);
  ASSERT_EQ(hooks.sends.sent.size(), 1u);
  EXPECT_EQ(hooks.sends.sent[0], std::string("\x93\x0A\x01", 3));
  EXPECT_TRUE(cleared);
  qe_MenuHandler->ProcessQueues();
  EXPECT_EQ(qe_MenuHandler->Windows.IndexOf(menu), -1);
}

TEST_F(DornLists, StoreTableDrawsItsHeaderEvenWhenHidden) {
  WidgetHooks().zoneStore.page = [] { return 1; };
  auto* list = new TDorn_ListBox6(window);
  list->SetBounds(0, 40, 300, 300);
  for (int i = 0; i < 15; ++i) list->AddItem("item" + std::to_string(i));
  list->Update(*qe_MenuHandler);
  const auto* header = env.text.Find("物品名称        全部数量       剩余数量");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->y, 58 + 40 + 15 - 30);
  EXPECT_NE(env.text.Find("item10"), nullptr);
  EXPECT_EQ(env.text.Find("item9"), nullptr);
}

}  // namespace
