// The cross server's table battles over real TCP on the sample data (accounts beginning "cross"): a click on
// the table-battle herald of map 15044 opens the table list, a selected table is joined and the party
// window follows the server's seat record; a ranking table opens the rankings; a switch order to a dotted
// address makes the client log in again there, one naming a host name is refused.
#include <gtest/gtest.h>

#include "e2e_sample_fixture.h"
#include "features/contest/TSov_WCGForm.h"
#include "features/contest/TSov_WCGHistoryForm.h"
#include "features/contest/TSov_WCGSelParty.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npcmanager.h"
#include "stage/qe_scene.h"

namespace {

class E2eCrossTest : public e2e::SampleGameTest {
 protected:
  bool SawPrefix(const std::string& prefix) const {
    for (const auto& m : server_->Seen())
      if (m.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  }
};

TEST_F(E2eCrossTest, TheHeraldOpensTheTableListAndAJoinSeatsThePlayer) {
  ASSERT_TRUE(EnterGame("cross1"));
  Tqe_NPC* herald = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    herald = qe_NPCManager ? qe_NPCManager->FindByNumber(1) : nullptr;
    return qe_SceneCtrl && qe_SceneCtrl->MapId == 15044 && herald != nullptr;
  }));
  Wait(10);
  ClickNpcFigure(herald);
  ASSERT_TRUE(RunUntil([] { return qe_WCGForm && qe_WCGForm->Visible; }));
  EXPECT_EQ(qe_WCGForm->Left, 280);
  EXPECT_EQ(qe_WCGForm->Top, 40);
  ASSERT_TRUE(RunUntil([] { return qe_WCGForm->TableCount == 2; }));
  Click(280 + 60, 40 + 80 + 6);             // the first table's row
  Click(280 + 8 + 38 + 40, 40 + 8 + 390 + 12);  // the join button
  ASSERT_TRUE(RunUntil([&] { return SawPrefix(std::string("1!\x15\x50\x00\x00", 6)); }));
  ASSERT_TRUE(RunUntil([] { return qe_WCGSelParty != nullptr; }));
  EXPECT_FALSE(qe_WCGForm->Visible);
  // The own seat is seat 2 (row 1 of the left column): its camp marker asks for camp 2.
  Wait(5);
  Click(280 + 220, 40 + 60 + 40 + 8);
  EXPECT_TRUE(RunUntil([&] { return SawPrefix(std::string("1#\x02\x02", 4)); }));
}

TEST_F(E2eCrossTest, ARankingTableOpensTheRankings) {
  ASSERT_TRUE(EnterGame("crossrank1"));
  ASSERT_TRUE(RunUntil([] { return qe_WCGHistoryForm && qe_WCGHistoryForm->Visible; }));
  EXPECT_EQ(qe_WCGHistoryForm->Left, 280);
  EXPECT_EQ(qe_WCGHistoryForm->Top, 80);
}

TEST_F(E2eCrossTest, ASwitchToADottedAddressLogsInAgain) {
  ASSERT_TRUE(EnterGame("crossip1"));
  EXPECT_TRUE(RunUntil([&] { return Seen(1).size() >= 2; }));
}

TEST_F(E2eCrossTest, ASwitchNamingAHostIsRefused) {
  ASSERT_TRUE(EnterGame("crosshost1"));
  Wait(200);
  EXPECT_EQ(Seen(1).size(), 1u);
  EXPECT_EQ(qe_StageCtrl->Stage, 3);
}

}  // namespace
