#include "world/qe_group.h"

#include <set>

#include "world/qe_groundtest_env.h"

namespace {

class GroupTest : public groundtest::WorldFixture {
 protected:
  // A group led by the own man with members 2..n+1 standing far away.
  Tqe_Group& OwnGroupOf(int members) {
    Tqe_Group& g = *groups_.GetGroup(groups_.AddGroup(kOwnId, "team"));
    for (int i = 0; i < members; ++i) g.AddMember(Add(2 + i, 2000 + 40 * i, 2000));
    return g;
  }
};

TEST_F(GroupTest, FormationRowsStandBehindTheLeader) {
  EXPECT_EQ(GroupFormation(1, 3, 0, 0), std::make_pair(-50, 50));
  EXPECT_EQ(GroupFormation(1, 3, 2, 0), std::make_pair(55, 33));
  EXPECT_EQ(GroupFormation(1, 2, 1, 1), std::make_pair(56, 20));
  EXPECT_EQ(GroupFormation(0, 3, 2, 2), std::make_pair(33, -19));
  EXPECT_EQ(GroupFormation(0, 1, 7, 0), std::make_pair(-34, 34));
  // Every member of every row stands on the side the leader walks away from.
  static constexpr int kStep[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
  for (int set = 0; set < 2; ++set)
    for (int t = 1; t <= 6; ++t)
      for (int d = 0; d < 8; ++d)
        for (int m = 0; m < t; ++m) {
          const auto [dx, dy] = GroupFormation(set, t, d, m);
          EXPECT_LT(dx * kStep[d][0] + dy * kStep[d][1], 0) << set << " " << t << " " << d << " " << m;
        }
}

TEST_F(GroupTest, TheOwnLeadersStepSendsTheMembersPlacesOnce) {
  scene_.SceneKind = 1;
  Own().PlaceAt(410, 410, 0);
  Tqe_Group& g = OwnGroupOf(3);
  ASSERT_EQ(groups_.OwnGroup, &g);
  Own().WalksGroup = 1;
  ManHooks().GroupStep(Own(), 410, 310, false);
  EXPECT_EQ(Own().TargetY, 310);
  EXPECT_EQ(Own().Direction, 0);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  // '.' with the members 2, 3, 4 at their free cells around target + (-50, 50), (0, 50), (50, 50).
  EXPECT_EQ(sent[0].substr(0, 2), "2E");
  ASSERT_EQ(sent[0].size(), (1 + 3 * 8) * 3 - 1);
  std::set<std::pair<int, int>> cells;
  const int expectX[3] = {360, 410, 460};
  for (int m = 0; m < 3; ++m) {
    const std::string rec = sent[0].substr(3 + m * 24, 23);
    const int id = std::stoi(rec.substr(0, 2), nullptr, 16);
    const int x = std::stoi(rec.substr(15, 2) + rec.substr(12, 2), nullptr, 16);
    const int y = std::stoi(rec.substr(21, 2) + rec.substr(18, 2), nullptr, 16);
    EXPECT_EQ(id, 2 + m);
    EXPECT_NEAR(x, expectX[m], 10);
    EXPECT_NEAR(y, 360, 10);
    EXPECT_TRUE(cells.insert({x / 20, y / 20}).second);
  }
}

TEST_F(GroupTest, ALeaderWithoutMembersOnlyWalks) {
  Tqe_Group& g = OwnGroupOf(0);
  g.LeadWalk(500, 400);
  EXPECT_EQ(Own().TargetX, 500);
  EXPECT_TRUE(TakeSent().empty());
  g.SendStopPlaces(408, 208, 3);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(GroupTest, StopAndSceneChangePlacesGoWithTheRequests) {
  Tqe_Group& g = OwnGroupOf(2);
  g.SendStopPlaces(408, 208, 3);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{
                            "07 02 98 01 D0 00 03 02 00 00 00 A0 01 D0 00 03 00 00 00 90 01 D0 00"}));
  Own().WalksGroup = 1;
  OwnGroupSceneChange(false, 1000, 408, 208, 4);
  const std::vector<std::string> sent = TakeSent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), "2F");
  EXPECT_EQ(sent[0].substr(15, 8), "E8 03 04");
  EXPECT_EQ(sent[0].substr(27), "02 00 00 00 A0 01 D0 00 03 00 00 00 90 01 D0 00");
}

TEST_F(GroupTest, ASeventhMemberIsRefusedAndTheSameManIsNotAddedTwice) {
  Tqe_Group& g = OwnGroupOf(6);
  Tqe_Man* seventh = Add(50, 10, 10);
  EXPECT_EQ(groups_.AddMemberTo(kOwnId, seventh), -1);
  EXPECT_EQ(g.MemberCount, 6);
  EXPECT_EQ(seventh->Group, nullptr);
  g.RemoveMember(2);
  EXPECT_EQ(groups_.AddMemberTo(kOwnId, g.Members[0]), 0);
  EXPECT_EQ(g.MemberCount, 5);
  EXPECT_EQ(groups_.AddMemberTo(999, seventh), -1);
}

TEST_F(GroupTest, RemovedMenLeaveTheirGroupAndAFreedLeaderRemovesIt) {
  Tqe_Man* leader = Add(20, 100, 100);
  groups_.AddGroup(20, "them");
  Tqe_Man* member = Add(21, 100, 100);
  groups_.AddMemberTo(20, member);
  groups_.AddMemberTo(20, &Own());
  EXPECT_EQ(groups_.OwnGroup, groups_.FindGroup(20));
  EXPECT_EQ(Own().GroupLeaderId, 20);
  EXPECT_EQ(leader->WalksGroup, 1);
  men_.RemoveMan(21);
  EXPECT_EQ(groups_.FindGroup(20)->MemberCount, 1);
  men_.RemoveMan(20);
  EXPECT_EQ(groups_.FindGroup(20), nullptr);
  EXPECT_EQ(groups_.LiveCount, 0);
  EXPECT_EQ(groups_.OwnGroup, nullptr);
  EXPECT_EQ(Own().Group, nullptr);
}

TEST_F(GroupTest, AMapChangeClearsTheGroupsBeforeTheMenAndTheRebuildFormsThemFromParties) {
  Tqe_Man* a = Add(30, 10, 10);
  Tqe_Man* b = Add(31, 10, 10);
  a->GetPlayer()->partyId = 7;
  b->GetPlayer()->partyId = 7;
  Own().GetPlayer()->partyId = 7;
  hooks_.parties.push_back({7, {3, 31, "seven"}});
  groups_.RebuildFromParties();
  Tqe_Group* g = groups_.FindGroup(31);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Name, "seven");
  EXPECT_EQ(g->MemberCount, 2);  // the own man and man 30
  EXPECT_EQ(groups_.OwnGroup, g);
  EXPECT_EQ(b->WalksGroup, 1);
  men_.ClearMen();
  EXPECT_EQ(groups_.LiveCount, 0);
  EXPECT_EQ(groups_.UsedCount, 0);
  EXPECT_EQ(groups_.OwnGroup, nullptr);
}

TEST_F(GroupTest, TheTableHoldsAtMost2800Groups) {
  for (int i = 0; i < Tqe_GroupManager::kMaxGroups; ++i) ASSERT_EQ(groups_.AddGroup(100000 + i, ""), i);
  EXPECT_EQ(groups_.AddGroup(5, ""), -1);
  groups_.RemoveGroup(100003);
  EXPECT_EQ(groups_.AddGroup(5, ""), 3);
  EXPECT_EQ(groups_.UsedCount, 2800);
}

}  // namespace
