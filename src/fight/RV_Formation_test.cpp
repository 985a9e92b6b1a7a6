#include "fight/RV_Formation.h"

#include <set>
#include <utility>

#include "martial/SOV_CooperateLight.h"
#include "fight/RV_FormationEvents.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Rules.h"
#include "fight/RV_testfixture.h"
#include "testsupport/notice_capture.h"

namespace {

class FightFormationTest : public FightTest {
 protected:
  void TearDown() override {
    qe_FormationWeaponClass = nullptr;
  }
  TRV_Fight& Ready() {
    TRV_Fight& f = Enter(1, 3200, 1920);
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
      Human& p = f.Players[i];
      p.InUse = 1;
      p.Id = i == 0 ? kOwnId : 20000 + i;
      p.Side = 1;
      p.CellY = 10;
      p.CellX = static_cast<uint8_t>(10 + 5 * i);
      p.MoveRange = 4;
    }
    f.PlayerCount = 4;
    f.ScanCount = 4;
    comm->NormalList.clear();
    return f;
  }
  std::vector<std::string> Sent(uint8_t kind) const {
    std::vector<std::string> out;
    for (const std::string& m : comm->NormalList)
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) out.push_back(m.substr(1));
    return out;
  }
  static int32_t Long(const std::string& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                                static_cast<uint8_t>(b[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
  }
  static std::string L(int32_t v) { return LongToText(v); }
  static std::string W(uint16_t v) { return WordToText(v); }
  static std::string B(int v) { return std::string(1, static_cast<char>(v)); }
  int NoticeCount(const std::string& text) const {
    int n = 0;
    for (const auto& e : note.Notices) n += e.Text == text;
    return n;
  }
  testkit::NoticeCapture note;
};

TEST_F(FightFormationTest, PatternsTurnWithTheFacing) {
  TRV_Fight& f = Ready();
  Human& p = f.Players[1];
  p.CellY = p.CellX = 100;
  p.FormationHold = 101901;
  using Cells = std::set<std::pair<int, int>>;
  const struct {
    uint8_t facing;
    Cells covered;
  } cases[] = {{0, {{99, 99}, {101, 99}, {100, 100}}}, {6, {{99, 99}, {99, 101}, {100, 100}}}, {8, {}}};
  for (const auto& c : cases) {
    p.Facing = c.facing;
    Cells got;
    for (int y = 97; y <= 103; ++y)
      for (int x = 97; x <= 103; ++x)
        if (IsInFormationPattern(f, y, x, 1)) got.insert({y, x});
    EXPECT_EQ(got, c.covered) << "facing " << int(c.facing);
  }
  EXPECT_EQ(FormationMembersNeeded(999999), 0);
  EXPECT_EQ(FormationClassA(999999), 10);
  EXPECT_EQ(ClassValueToCode(14), 0);
  EXPECT_EQ(ClassCodeToValue2(11), 18);
}

TEST_F(FightFormationTest, MembersOnOneCellAreLeftOut) {
  qe_FormationWeaponClass = [](int32_t, bool& found) {
    found = true;
    return 15;  // class code 3
  };
  for (bool shared : {false, true}) {
    TRV_Fight& f = Ready();
    for (int i = 1; i <= 3; ++i) {
      Human& p = f.Players[i];
      p.CellX = static_cast<uint8_t>(30 + i);
      if (shared && i == 2) p.CellX = 31;
      p.FormationArt = 101901;
      p.FormationClassSlots[3] = 1019;
      BattleCell& c = f.Cell(p.CellY, p.CellX);
      c.FormationCell = 1;
      c.FormationCellSide = 1;
      c.FormationCellHold = 101901;
      c.FormationCellMembers = 3;
      c.FormationCellSchool = 10;
      c.FormationCellClassA = c.FormationCellClassB = 3;
    }
    CountFormationMembers(f);
    EXPECT_EQ(f.Players[3].FormationMemberCount, shared ? 1 : 3);
    EXPECT_EQ(f.Players[3].FormationActive, shared ? 0 : 1);
    RV->LeaveFight();
  }
}

TEST_F(FightFormationTest, MarkRequestsCancelTheHeldMarkFirst) {
  for (int32_t mark : {4128, 4127}) {
    TRV_Fight& f = Ready();
    f.CommandButtons[16].SkillCount = 1;
    f.CommandButtons[16].Skills[1].SkillId = mark;
    f.Players[0].FormationSkill = 412701;
    f.Players[0].Gauge = 43;
    SendFormationRequest(f);
    const auto sent = Sent(236);
    if (mark == 4128) {
      ASSERT_EQ(sent.size(), 2u);
      EXPECT_EQ(Long(sent[0], 0), 0);
      EXPECT_EQ(Long(sent[1], 0), 412801);
      EXPECT_EQ(static_cast<uint8_t>(sent[1][5]), 1);
      EXPECT_EQ(f.Players[0].Gauge, 0) << "the action is finished";
    } else {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(Long(sent[0], 0), 0);
      EXPECT_EQ(f.Players[0].Gauge, 43) << "the action stays pending";
    }
    RV->LeaveFight();
  }
}

TEST_F(FightFormationTest, AnnouncementsPlaceMarksAndTellTheOwnPlayer) {
  TRV_Fight& f = Ready();
  HandleFightMessage(226, L(kOwnId) + B(2) + B(9) + B(0));
  Human& own = f.Players[0];
  EXPECT_EQ(own.FormationSkill, 412801);
  EXPECT_EQ(own.FormationEstablished, 1);
  EXPECT_EQ(f.Cell(10, 8).FormationMarkCount[1], 1) << "offset (-2, 0)";
  EXPECT_EQ(NoticeCount("阵型成立"), 1);
  HandleFightMessage(226, L(kOwnId) + B(2) + B(9) + B(0));
  EXPECT_EQ(f.Cell(10, 8).FormationMarkCount[1], 1) << "a held skill places no marks again";
  HandleFightMessage(226, L(kOwnId) + B(0) + B(0) + B(0));
  EXPECT_EQ(own.FormationSkill, 0);
  EXPECT_EQ(own.LastFormation, 2);
  EXPECT_EQ(f.Cell(10, 8).FormationMarkCount[1], 0);
  HandleFightMessage(226, L(kOwnId) + B(0) + B(0) + B(0) + L(20001) + B(1) + B(0) + B(0));
  EXPECT_EQ(own.LastFormation, 2) << "a cancel without a held mark keeps it";
  EXPECT_EQ(f.Players[1].FormationSkill, 412701) << "the message goes on";
  HandleFightMessage(226, L(20002) + B(3));  // a short group that names a player ends the message
  EXPECT_EQ(f.Players[2].FormationSkill, 412901);
}

TEST_F(FightFormationTest, CooperationSetsTheSkillAndOneLight) {
  TRV_Fight& f = Ready();
  HandleFightMessage(229, L(20001) + W(5501) + B(0) + B(0));
  EXPECT_EQ(f.Players[1].CooperationSkill, 550101);
  ASSERT_NE(CooperateLight, nullptr);
  TSOV_CooperateLight* light = CooperateLight;
  HandleFightMessage(229, L(20001) + W(5502));
  EXPECT_EQ(CooperateLight, light);
  HandleFightMessage(229, L(20001));
  EXPECT_EQ(f.Players[1].CooperationSkill, 1);
  FreeCooperateLight();
}

TEST_F(FightFormationTest, HoldsThatDoNotFitAreGivenUpOnce) {
  TRV_Fight& f = Ready();
  // Another side's formation already takes the own pattern's centre cell.
  f.Cell(10, 10).FormationCell = 1;
  f.Cell(10, 10).FormationCellSide = 2;
  HandleFightMessage(236, L(kOwnId) + L(101901) + L(20001) + L(101901));
  EXPECT_EQ(NoticeCount("空间不足,布阵失败"), 1);
  EXPECT_EQ(Sent(236).size(), 1u);
  EXPECT_EQ(f.Players[0].FormationHold, 0);
  EXPECT_EQ(f.Players[1].FormationHold, 101901);
  EXPECT_EQ(f.PlayersChanged, 1);
  HandleFightMessage(236, L(20001) + L(0));
  EXPECT_EQ(f.Players[1].FormationHold, 0);
}

TEST_F(FightFormationTest, FormationDataStoresTheArtsAndDropsAStaleHold) {
  TRV_Fight& f = Ready();
  f.Players[0].FormationHold = 412701;
  const auto group = [&](int32_t id, uint16_t fourth, uint16_t art) {
    return L(id) + W(1) + W(2) + W(3) + W(fourth) + W(art);
  };
  HandleFightMessage(238, group(kOwnId, 3800, 4127) + group(100000001, 1, 1) + "xy");
  EXPECT_EQ(f.Players[0].FormationClassSlots[FormationArg4], 2307);
  EXPECT_EQ(f.Players[0].FormationArt, 412701);
  EXPECT_TRUE(Sent(236).empty());
  HandleFightMessage(238, group(kOwnId, 3801, 4128));
  EXPECT_EQ(f.Players[0].FormationClassSlots[FormationArg4], 3801);
  EXPECT_EQ(f.Players[0].FormationHold, 0);
  EXPECT_EQ(Sent(236).size(), 1u);
  HandleFightMessage(237, "anything");
  EXPECT_EQ(Sent(237).size(), 1u);
  HandleFightMessage(245, L(20002));
  EXPECT_EQ(f.Players[2].TigerToken, 1);
}

}  // namespace
