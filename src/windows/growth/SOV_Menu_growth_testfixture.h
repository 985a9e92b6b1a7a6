// The fixture of the growth windows' tests: the toolkit, a role and a man manager with the own man on map
// 9606, the notices the windows posted, and helpers that fill the bag and open the upgrade window. The
// windows it opens are freed when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "role/qe_role.h"
#include "testsupport/ui_fakes.h"
#include "testsupport/ui_widgets_fakes.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "windows/growth/SOV_Menu_growth_beast.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace growthtest {

class UpgradeWindows : public ::testing::Test {
 protected:
  UpgradeWindows() {
    UiHooks().addNotice = [this](const std::string& text, int) { notices.push_back(text); };
    qe_Role = &role;
    qe_Mans = &men;
    men.MyRole = men.GetMan(men.AddMan(1));
    men.MyRole->NowMap = 9606;
  }
  ~UpgradeWindows() override {
    delete qe_SovZoneCompound;
    delete qe_SovZoneCompoundPop;
    delete qe_SovSelectJobPop;
    delete qe_SovNewHoly;
    qe_MenuHandler->ProcessQueues();
    qe_Role = nullptr;
    qe_Mans = nullptr;
    GrowthLinks() = {};
  }
  void Carry(int list, std::vector<std::pair<int16_t, int16_t>> items) {
    auto& bag = role.bag[static_cast<size_t>(list - 1)];
    for (size_t i = 0; i < items.size(); ++i) {
      bag[i].itemCode = items[i].first;
      bag[i].amount = items[i].second;
      bag[i].durability = static_cast<uint8_t>(10 + i);
      bag[i].state = 0;
    }
    role.listLength[static_cast<size_t>(list - 1)] = static_cast<int32_t>(items.size());
  }
  Tsov_ZoneCompound* OpenUpgrade() {
    EXPECT_TRUE(OpenHeadquartersWorkshop(95));
    RunHeadquartersMenuChoice(qe_SovZoneCompoundPop, 1);
    return qe_SovZoneCompound;
  }
  static std::vector<int> Codes(TVor_Grid* grid, int page) {
    std::vector<int> out;
    for (const TVor_GridCell& c : grid->Pages[static_cast<size_t>(page - 1)])
      if (c.ItemCode != 0) out.push_back(static_cast<uint16_t>(c.ItemCode));
    return out;
  }

  testkit::UiTestEnv env{false};
  testkit::WidgetHooksScope hooks;
  Tqe_Role role;
  Tqe_ManManager men;
  std::vector<std::string> notices;
};

}  // namespace growthtest
