// The battle-grid traps of kind 183 (sub-codes 52..55) through the dispatcher: laid and removed traps on the
// running fight's grid with their marks, cut or out-of-grid entries, and the poison-mine notice.
#include "features/companions/qe_fighttraps.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "core/qe_dispatch.h"
#include "features/companions/qe_companions.h"
#include "fight/RV_Fight.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"

namespace {

std::string TrapBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
// One trap entry: code, x, y.
std::string TrapEntry(uint16_t code, int x, int y) { return TrapBytes({code & 0xFF, code >> 8, x, y}); }

class FightTrapsTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterCompanionsFeature();
    block_ = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
    fight = TRV_Fight::Create(block_);
    kept_ = ActiveFight;
    ActiveFight = fight;
    fight->Players[0].Side = 2;
  }
  void TearDown() override {
    ActiveFight = kept_;
    TRV_Fight::Destroy(fight);
    ::operator delete(block_, std::align_val_t(alignof(TRV_Fight)));
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Send(const std::string& body) { DispatchMessage(session, 183, body); }

  TRV_Fight* fight = nullptr;
  testkit::TTestSession session;
  testkit::NoticeCapture notices;
  testkit::TempDir dir;
  void* block_ = nullptr;
  TRV_Fight* kept_ = nullptr;
};

TEST_F(FightTrapsTest, LaidTrapsTakeTheFightsSideAndMarkTheirCells) {
  Send(TrapBytes({52}) + TrapEntry(0x1234, 10, 20) + TrapEntry(7, 250, 250));
  EXPECT_EQ(fight->Cell(20, 10).TrapCode, 0x1234);
  EXPECT_EQ(fight->Cell(20, 10).TrapSide, 2);
  EXPECT_EQ(fight->Cell(250, 250).TrapCode, 7);
  ASSERT_EQ(fight->TrapMarks.size(), 2u);
  EXPECT_EQ(fight->TrapMarks[0].Y, 20);
  EXPECT_EQ(fight->TrapMarks[0].X, 10);
  EXPECT_EQ(fight->TrapMarksChanged, 1);

  // Removal clears the cell and the first matching mark; the list keeps its length.
  fight->TrapMarksChanged = 0;
  Send(TrapBytes({54}) + TrapEntry(0, 10, 20));
  EXPECT_EQ(fight->Cell(20, 10).TrapCode, 0);
  EXPECT_EQ(fight->Cell(20, 10).TrapSide, 0);
  ASSERT_EQ(fight->TrapMarks.size(), 2u);
  EXPECT_EQ(fight->TrapMarks[0].Y, 0);
  EXPECT_EQ(fight->TrapMarks[0].X, 0);
  EXPECT_EQ(fight->TrapMarks[1].Y, 250);
  EXPECT_EQ(fight->TrapMarksChanged, 0);
}

TEST_F(FightTrapsTest, ABadEntryEndsTheMessageKeepingTheEntriesBefore) {
  struct Case {
    const char* name;
    std::string rest;
    const char* warning;
  } cases[] = {
      {"x above 250", TrapEntry(5, 3, 4) + TrapEntry(6, 251, 4) + TrapEntry(8, 5, 5), "trap cell outside the grid"},
      {"cut entry", TrapEntry(5, 3, 4) + TrapBytes({6, 0, 1}), "is short"},
  };
  for (const Case& c : cases) {
    fight->Cell(4, 3).TrapCode = 0;
    fight->Cell(5, 5).TrapCode = 0;
    fight->TrapMarks.clear();
    fight->TrapMarksChanged = 0;
    testkit::WarningLogInFolder log(dir.Path());
    Send(TrapBytes({53}) + c.rest);
    EXPECT_EQ(fight->Cell(4, 3).TrapCode, 5) << c.name;
    EXPECT_EQ(fight->Cell(5, 5).TrapCode, 0) << c.name;
    EXPECT_EQ(fight->TrapMarks.size(), 1u) << c.name;
    EXPECT_EQ(fight->TrapMarksChanged, 0) << c.name;
    EXPECT_NE(log.Text().find(c.warning), std::string::npos) << c.name;
  }
}

TEST_F(FightTrapsTest, PoisonMineNamesAKnownPlayerAndPoisonsHisCombatant) {
  players.GetPlayer(players.AddPlayer(77))->SetName("Lan");
  fight->PlayerCount = 3;
  fight->Players[2].Id = 77;
  fight->Players[2].InUse = 1;
  Send(TrapBytes({55, 99, 0, 0, 0}));  // not in the player list: nothing
  EXPECT_TRUE(notices.Notices.empty());
  Send(TrapBytes({55, 77, 0, 0, 0}));
  ASSERT_EQ(notices.Notices.size(), 1u);
  EXPECT_EQ(notices.Notices[0].Text, "Lan踩到蛊毒地雷");
  EXPECT_EQ(notices.Notices[0].Colour, 2);
  EXPECT_EQ(fight->PlayerPoisoned[2], 1);
  EXPECT_EQ(fight->PlayerPoisoned[0], 0);
}

TEST_F(FightTrapsTest, WithoutAFightTrapsChangeNothingButTheNoticeShows) {
  players.GetPlayer(players.AddPlayer(77))->SetName("Lan");
  ActiveFight = nullptr;
  Send(TrapBytes({52}) + TrapEntry(5, 3, 4));
  Send(TrapBytes({55, 77, 0, 0, 0}));
  ActiveFight = fight;
  EXPECT_EQ(fight->Cell(4, 3).TrapCode, 0);
  EXPECT_TRUE(fight->TrapMarks.empty());
  EXPECT_EQ(notices.Notices.size(), 1u);
}

}  // namespace
