#include "features/charwin_more/qe_tipform.h"

#include <gtest/gtest.h>

#include "ui/qe_menu.h"
#include "windows/charwin/qe_cmdlists.h"

namespace {

class TipFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qe_MenuHandler = &menu_;
    ShowTipHook = &ShowTipText;
  }
  void TearDown() override {
    ShowTipText("");
    menu_.ProcessQueues();
    ShowTipHook = nullptr;
    qe_MenuHandler = nullptr;
  }
  Tqe_MenuHandler menu_;
};

TEST_F(TipFormTest, ATipRowShowsItsTextAndAnEmptyTextOnlyClosesTheOpenTip) {
  const std::vector<TipRecord> tips = {{"1", "移动", "点一下地面就会走过去。"}, {"2", "空白", ""}};
  ShowTip(tips, 1);
  ASSERT_NE(TipForm, nullptr);
  EXPECT_EQ(TipForm->Text, "点一下地面就会走过去。");
  EXPECT_EQ(TipForm->Left, 280);
  EXPECT_EQ(TipForm->Top, 112);
  EXPECT_EQ(menu_.ModalWindow, TipForm);
  ShowTip(tips, 3);  // past the tips
  ASSERT_NE(TipForm, nullptr);
  ShowTip(tips, 2);
  EXPECT_EQ(TipForm, nullptr);
  EXPECT_EQ(menu_.ModalWindow, nullptr);
}

}  // namespace
