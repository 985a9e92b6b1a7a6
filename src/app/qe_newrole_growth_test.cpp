// The growth windows reaching the login road's state: the activity message's start-points sub-code goes on
// to the stage's handler, and the profession choice sets the new-character form's selectors.
#include <gtest/gtest.h>

#include <memory>

#include "windows/growth/SOV_Menu_growth_beast.h"
#include "windows/growth/SOV_Menu_growth_testfixture.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "role/qe_role.h"
#include "core/qe_dispatch.h"
#include "app/qe_newrole.h"
#include "app/qe_stage.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_widgets_fakes.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

using growthtest::UpgradeWindows;

TEST(StuntMessages, ActivitySubCodesWriteTheRoleAndLeaveOthersToTheStage) {
  auto stage = std::make_unique<Tqe_StageCtrl>();
  RegisterGrowthHandlers();  // a second registration adds nothing
  Tqe_Role role;
  qe_Role = &role;
  auto send = [&](const std::string& body) { DispatchMessage(*stage, 50, body); };
  send(std::string("\x2B\x01\x02\x03\x04\x50", 6));
  EXPECT_EQ(role.stuntPoints, (std::array<uint8_t, 5>{1, 2, 3, 4, 80}));
  send(std::string("\x2B\x09\x09", 3));  // short: dropped
  EXPECT_EQ(role.stuntPoints[0], 1);
  send(std::string("\x2C\x34\x12", 3));
  EXPECT_EQ(role.stuntPointsLeft, 0x1234);
  StartPointsFlag = 0;
  send(std::string("\x0B", 1));
  EXPECT_EQ(StartPointsFlag, 1) << "other sub-codes reach the handler registered before";
  StartPointsFlag = 0;
  qe_Role = nullptr;
  stage.reset();
}

TEST_F(UpgradeWindows, ProfessionChoiceSetsTheCreationForm) {
  qe_NewRoleForm = new Tqe_NewRoleForm();
  const uint8_t portrait = qe_NewRoleForm->Portrait, figure = qe_NewRoleForm->Figure;
  OpenProfessionWindow();
  qe_SovSelectJobPop->MouseDown(0, 300 + 30, 200 + 50);
  EXPECT_EQ(ChosenProfession, 0);
  EXPECT_EQ(qe_NewRoleForm->Portrait, portrait);
  EXPECT_EQ(qe_NewRoleForm->Figure, figure);
  EXPECT_EQ(qe_SovSelectJobPop, nullptr);
  OpenProfessionWindow();
  qe_SovSelectJobPop->MouseDown(0, 300 + 30, 200 + 75);
  EXPECT_EQ(ChosenProfession, 1);
  EXPECT_EQ(ChosenFigureSet, 1);
  EXPECT_EQ(qe_NewRoleForm->Portrait, 11);
  EXPECT_EQ(qe_NewRoleForm->KeptPortrait, 138);
  EXPECT_EQ(qe_NewRoleForm->Figure, 11);
  EXPECT_EQ(qe_NewRoleForm->KeptFigure, 138);
  delete qe_NewRoleForm;
  qe_NewRoleForm = nullptr;
  ChosenProfession = ChosenFigureSet = 0;
  GrowthLinks().houseMenuOpen = [] { return true; };
  OpenProfessionWindow();
  EXPECT_EQ(qe_SovSelectJobPop, nullptr) << "not while the house command menu is open";
}

}  // namespace
