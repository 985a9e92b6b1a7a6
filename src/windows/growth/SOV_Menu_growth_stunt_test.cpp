#include "windows/growth/SOV_Menu_growth_stunt.h"

#include <gtest/gtest.h>

#include <memory>

#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "role/qe_role.h"
#include "core/qe_dispatch.h"
#include "ui/qe_addbutton.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_widgets_fakes.h"
#include "ui/SOV_Menu.h"
#include "ui/qe_menu.h"
#include "world/qe_manmanager.h"

namespace {

class StuntWindow : public ::testing::Test {
 protected:
  StuntWindow() {
    UiHooks().addNotice = [this](const std::string& text, int) { notices.push_back(text); };
    InstallGrowthHooks();
    qe_Role = &role;
    role.studyPoints = 20000;
  }
  ~StuntWindow() override {
    delete qe_SovOkCancelForm;
    delete qe_SovExchangePoint;
    qe_MenuHandler->ProcessQueues();
    qe_Role = nullptr;
  }
  void SetPoints(std::array<uint8_t, 5> points) { role.stuntPoints = points; }

  testkit::UiTestEnv env{false};
  testkit::WidgetHooksScope hooks;
  Tqe_Role role;
  std::vector<std::string> notices;
};

TEST_F(StuntWindow, MapEventOpensTheWindowBelowTheCap) {
  struct Case {
    uint8_t rebirth;
    std::array<uint8_t, 5> points;
    bool opens;
  };
  for (const Case& c : {Case{0, {80, 80, 49, 0, 0}, true}, Case{0, {80, 80, 50, 0, 0}, false},
                        Case{1, {80, 80, 80, 9, 0}, true}, Case{1, {80, 80, 80, 10, 0}, false}}) {
    notices.clear();
    role.rebirthArtFlag = c.rebirth;
    SetPoints(c.points);
    EXPECT_TRUE(OpenStuntPointWindow());
    EXPECT_EQ(qe_SovExchangePoint != nullptr, c.opens) << SumStuntPoints(role);
    EXPECT_EQ(notices.empty(), c.opens);
    if (!c.opens) {
      EXPECT_EQ(notices[0], "无剩余绝技点数");
    }
    delete qe_SovExchangePoint;
  }
}

TEST_F(StuntWindow, AddButtonsCheckStudyPointsAndTheStuntLimit) {
  OpenStuntPointWindow();
  ASSERT_NE(qe_SovExchangePoint, nullptr);
  struct Case {
    uint16_t study;
    uint8_t points;
    const char* notice;
  };
  for (const Case& c : {Case{16299, 0, "学点不足"}, Case{16300, 80, "此绝技点数已达上限！"},
                        Case{16300, 200, "此绝技点数已达上限！"}, Case{16300, 79, ""}}) {
    notices.clear();
    role.studyPoints = c.study;
    SetPoints({0, 0, c.points, 0, 0});
    qe_SovExchangePoint->AddPointClicked(3);
    EXPECT_EQ(notices.empty() ? "" : notices[0], std::string(c.notice)) << c.study << "/" << int(c.points);
    EXPECT_EQ(qe_SovOkCancelForm != nullptr, *c.notice == 0);
  }
  // The confirmation asks about stunt 3 by name; a second press while it is open does nothing.
  Tsov_OkCancelForm* dialog = qe_SovOkCancelForm;
  qe_SovExchangePoint->AddPointClicked(1);
  EXPECT_EQ(qe_SovOkCancelForm, dialog);
  EXPECT_EQ(dialog->Value, 3);
  env.Frame();
  EXPECT_NE(env.text.Find("确定增加「抗麻痹」属性的点数？"), nullptr);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, dialog) << "the dialog is modal, not the window";
  dialog->Confirm();
  ASSERT_EQ(hooks.sends.sent.size(), 1u);
  EXPECT_EQ(hooks.sends.sent[0], std::string("\x31\x1E\x03", 3));
  EXPECT_EQ(qe_SovOkCancelForm, nullptr);
  EXPECT_NE(qe_SovExchangePoint, nullptr) << "the window stays open";
}

TEST_F(StuntWindow, AddButtonsLieAtTheirPlacesAndAnswerThroughTheManager) {
  OpenStuntPointWindow();
  role.studyPoints = 100;
  env.Frame();
  for (int i = 1; i <= 5; ++i) {
    Tqe_AddButton* b = qe_SovExchangePoint->AddButtons[static_cast<size_t>(i - 1)];
    EXPECT_EQ(b->ScreenRect(), (plat::Rect{150 + 385, 30 + 147 + 20 * i, 150 + 396, 30 + 158 + 20 * i}));
    EXPECT_EQ(b->Tag, i);
  }
  notices.clear();
  qe_SovExchangePoint->AddButtons[4]->MouseDown(0, 0, 0);
  EXPECT_EQ(notices, std::vector<std::string>{"学点不足"});
}

TEST_F(StuntWindow, PaintShowsTheRoleNumbersAndTheCap) {
  OpenStuntPointWindow();
  SetPoints({1, 2, 3, 4, 77});
  role.stuntPointsLeft = 123;
  role.rebirthArtFlag = 1;
  env.Frame();
  const auto* five = env.text.Find("77");
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->x, 510);
  EXPECT_EQ(five->y, 275);
  EXPECT_EQ(five->fore, 0xFFFF);
  ASSERT_NE(env.text.Find("抗一般毒"), nullptr);
  EXPECT_EQ(env.text.Find("抗一般毒")->y, 275);
  ASSERT_NE(env.text.Find("123"), nullptr);
  EXPECT_NE(env.text.Find("/250"), nullptr);
  EXPECT_EQ(qe_MenuHandler->ModalWindow, qe_SovExchangePoint);
}

TEST(StuntTables, StatePanelAndPortraitFollowTheRole) {
  Tqe_Role role;
  EXPECT_STREQ(StuntStatePictures(role).Panel, "inf003");
  role.attribute37 = 1;
  EXPECT_STREQ(StuntStatePictures(role).Strip, "inf009");
  role.status[7] = 5;
  EXPECT_STREQ(StuntStatePictures(role).Panel, "inf002");
  role.status[27] = 1;
  EXPECT_STREQ(StuntStatePictures(role).Panel, "inf001");
  role.status[27] = 0;
  role.status[7] = 0;
  role.status[9] = 40;  // the stun timer belongs to neither sum
  EXPECT_STREQ(StuntStatePictures(role).Panel, "inf008");

  struct Case {
    uint8_t head, look;
    int style, part;
  };
  for (const Case& c : {Case{11, 3, 4, 2}, Case{139, 3, 4, 4}, Case{15, 3, 4, 13}, Case{145, 3, 4, 16},
                        Case{3, 3, 1, 3}, Case{130, 130, 1, 3}}) {
    const TStuntPortrait p = StuntPortrait(c.head, c.look);
    EXPECT_EQ(p.Style, c.style) << int(c.head);
    EXPECT_EQ(p.Part, c.part) << int(c.head);
  }
}

}  // namespace
