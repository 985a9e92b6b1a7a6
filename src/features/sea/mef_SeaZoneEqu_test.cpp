// The sea-zone siege's equipment: figures by kind and hit points, who sees the mines, the fort request's
// rules, the gate and headquarters outlines, and the own side's change rebuilding the list.
#include <gtest/gtest.h>

#include <string>

#include "features/sea/MVB_SeaFortress.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/mef_SeaZoneEqu.h"
#include "features/sea/qe_sea.h"
#include "features/sea/qe_seahq.h"
#include "platform/bytes.h"
#include "testsupport/byte_text.h"
#include "role/qe_org.h"
#include "testsupport/role_fixture.h"
#include "windows/charwin/qe_vorform.h"

namespace {

TEST(SeaZoneEquTest, FiguresFollowKindThenHitPoints) {
  struct Case {
    uint8_t kind;
    int32_t hp, before, after;
  };
  const Case cases[] = {{20, 7000, 1, 41195}, {20, 6999, 1, 41197}, {20, 0, 1, 41199}, {20, -5, 1, 41199},
                        {30, 4000, 1, 41201}, {30, 3999, 1, 41202}, {30, 0, 1, 41203}, {40, 0, 41200, 0},
                        {40, 9, 41200, 41200}, {50, 0, 41193, 0}, {60, 3, 41194, 41194}, {10, 0, 7, 7}};
  for (const Case& c : cases) {
    Tmef_SeaZoneEqu e;
    e.Figure = c.before;
    e.SetFigureByHitPoints(c.kind, c.hp);
    EXPECT_EQ(e.Figure, c.after) << int(c.kind) << " at " << c.hp;
  }
  struct Kind {
    uint8_t kind;
    int32_t figure;
    bool number;
  };
  for (const Kind& k : {Kind{10, 0, false}, Kind{20, 41195, true}, Kind{30, 41201, true}, Kind{40, 41200, true},
                        Kind{50, 41193, false}, Kind{60, 41194, false}}) {
    Tmef_SeaZoneEqu e;
    e.SetKind(k.kind);
    EXPECT_EQ(e.Figure, k.figure) << int(k.kind);
    EXPECT_EQ(e.HasHitNumber(), k.number) << int(k.kind);
  }
  Tmef_SeaZoneEqu mine;
  mine.SetKind(50);
  EXPECT_FALSE(mine.Visible(2, 0)) << "attackers do not see mines";
  EXPECT_TRUE(mine.Visible(1, 0));
  EXPECT_FALSE(mine.Visible(1, 1)) << "only the tile map draws them";
  Tmef_SeaZoneEqu fort;
  fort.SetKind(30);
  EXPECT_TRUE(fort.Visible(2, 0));
}

TEST(SeaZoneEquTest, GateAndHeadquartersOutlines) {
  Tmef_SeaZoneEqu gate;
  gate.SetupGateRegion(1);
  EXPECT_TRUE(gate.InGateRegion(5500, 5600));
  EXPECT_FALSE(gate.InGateRegion(4700, 5900));
  gate.SetupGateRegion(2);
  EXPECT_TRUE(gate.InGateRegion(4900, 5900));
  gate.SetupGateRegion(3);
  EXPECT_EQ(gate.Gate, 0);
  EXPECT_FALSE(gate.InGateRegion(4900, 5900));
  const Tmef_SeaZoneMark mark;
  EXPECT_TRUE(mark.Contains(7344, 3900));
  EXPECT_TRUE(mark.Contains(6920, 3900));
  EXPECT_FALSE(mark.Contains(6900, 3900));
  EXPECT_FALSE(mark.Contains(7800, 4250));
}

// The own man 1001 sails boat 1001 on the siege map; the list holds a battery fort and a mine.
class SeaZoneFortTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    qe_BoatManager = new TVor_BoatManager();
    qe_BoatManager->OwnManId = [] { return 1001; };
    qe_BoatManager->OwnBoatId = 1001;
    qe_BoatManager->AddBoat(1001, 3, "Own", 7000, 4000, 900, 1000);
    HandleHeadquarters("\x01" + plat::ByteWriter().U16(2).U8(30).U16(7000).U16(4100).U32(5000).U8(50).U16(6500).U16(4300).U32(1).Take());
  }
  void TearDown() override {
    FreeSeaFeature();
    RoleFixture::TearDown();
  }
  Tmef_SeaZoneEqu& Entry(size_t i) { return SeaHeadquarters().Facilities.at(i); }
};

TEST_F(SeaZoneFortTest, OnlyAnAfloatDefenderOutsideAnyFortAsksForABatteryFort) {
  ASSERT_EQ(SeaHeadquarters().Facilities.size(), 2u);
  EXPECT_EQ(Entry(0).Number, 1);
  EXPECT_EQ(Entry(1).Number, 2);
  EXPECT_EQ(Entry(0).HitPoints, 5000);
  struct Case {
    uint8_t side, inFort, state;
    int16_t hull;
    size_t entry;
    bool sent;
  };
  const Case cases[] = {{2, 0, 0, 900, 0, false}, {1, 1, 0, 900, 0, false}, {1, 0, 8, 900, 0, false},
                        {1, 0, 0, 0, 0, false},   {0, 0, 0, 900, 1, false}, {1, 0, 1, 900, 0, true}};
  for (const Case& c : cases) {
    TVor_Boat& own = *qe_BoatManager->OwnBoat;
    own.Camp = c.side;
    own.InFort = c.inFort;
    own.State = c.state;
    own.Hull = c.hull;
    SeaHeadquarters().RequestedFort = 0;
    hooks.sent.clear();
    EXPECT_EQ(SeaZoneEquClicked(&Entry(c.entry)), c.sent) << int(c.side) << int(c.inFort) << int(c.state) << c.hull << c.entry;
    EXPECT_EQ(Sent(0x9E).size(), c.sent ? 1u : 0u);
  }
  ASSERT_EQ(Sent(0x9E).size(), 1u);
  EXPECT_EQ(testkit::HexBytes(Sent(0x9E)[0]), "9E 43 E9 03 00 00 01 00");
  EXPECT_EQ(SeaHeadquarters().RequestedFort, 1);
  EXPECT_FALSE(IsSeaZoneEquObject(&hooks));
}

TEST_F(SeaZoneFortTest, TheOwnSideChangeRebuildsTheListOthersOnlyStoreTheirSide) {
  Entry(1).SetFigureByHitPoints(50, 0);
  ASSERT_EQ(Entry(1).Figure, 0);
  qe_BoatManager->AddBoat(2002, 3, "Other", 100, 100, 50, 50);
  HandleSeaFortressMessage(86, plat::ByteWriter().U32(2002).U8(2).Take());
  EXPECT_EQ(Entry(1).Figure, 0) << "another boat's side changes no entry";
  HandleSeaFortressMessage(86, plat::ByteWriter().U32(1001).U8(2).Take());
  EXPECT_EQ(qe_BoatManager->OwnBoat->Camp, 2);
  EXPECT_EQ(Entry(1).Figure, 41193) << "the list is built again from the last layout";
  EXPECT_FALSE(Entry(1).Visible(qe_BoatManager->OwnBoat->Camp, 0));
}

// The headquarters menu of the map event: members of the holding organisation only, and not while the
// sea battle's alarm sounds.
class SeaHqMenuTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    qe_OrgManager = &orgs;
    orgs.AddOrganization(12);
    Vor_Form = &list;
  }
  void TearDown() override {
    Vor_Form = nullptr;
    qe_OrgManager = nullptr;
    SeaHooks().seaBattleAlarm = nullptr;
    RoleFixture::TearDown();
  }
  Tqe_OrgManager orgs;
  TVor_Form list;
};

TEST_F(SeaHqMenuTest, OnlyTheHoldersMembersOutsideTheAlarmGetTheMenu) {
  struct Case {
    uint16_t ownOrg;
    int16_t holder;
    bool alarm;
    const char* notice;
    size_t lines;
  };
  const Case cases[] = {{0, 12, false, "你不是海上总坛组织人员", 0},
                        {12, 13, false, "你不是海上总坛组织人员", 0},
                        {13, 13, false, "你不是海上总坛组织人员", 0},  // not in the organisation list
                        {12, 12, true, "你码帮帮忙!外面打得火热,您跑来里面乘凉...", 0},
                        {12, 12, false, "", 4}};
  for (const Case& c : cases) {
    notices.clear();
    list.Lines.clear();
    role->SetOrganizationId(c.ownOrg);
    orgs.baseTable[9] = c.holder;
    const bool alarm = c.alarm;
    SeaHooks().seaBattleAlarm = [alarm] { return alarm; };
    OpenSeaHeadquartersFromEvent();
    EXPECT_EQ(notices.empty() ? std::string() : notices.back().first, c.notice) << c.ownOrg << " " << c.holder;
    EXPECT_EQ(list.Lines.size(), c.lines) << c.ownOrg << " " << c.holder;
  }
  EXPECT_EQ(list.Title, "海上总坛");
}

}  // namespace
