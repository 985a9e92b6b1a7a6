// The fight events of the events message and the character and figure values, handed over as the
// dispatcher does, with a running fight where they need one.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/events/qe_event_battle.h"
#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "features/events/qe_events_fight_fixture.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Main.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_players.h"

namespace {

using events_test::Bytes;
using events_test::Long;
using events_test::Word;

class FightEventsTest : public events_test::EventsFightTest {
 protected:
  // Players 1001 (own), 77 and 78 in records 0..2, NPC 100000000 and 100000001 in records 0..1.
  TRV_Fight& StartFight(uint8_t kind, int32_t scene = 0) {
    TRV_Fight* f = &NewFight(kind);
    f->SceneId = scene;
    f->NpcCount = 2;
    for (int i = 0; i < 3; ++i) f->MergedCombatants[i] = f->Players[i];
    for (int i = 0; i < 2; ++i) {
      f->Npcs[i].InUse = 1;
      f->Npcs[i].Id = 100000000 + i;
      f->MergedCombatants[3 + i] = f->Npcs[i];
    }
    return *f;
  }

  testkit::UiTestEnv env_;
};

TEST_F(FightEventsTest, MarkersGoToTheIdTheirKindNames) {
  struct Case {
    uint8_t sub;
    std::string data;
    int index;  // player record that changes, -1 none
    uint8_t marker;
  };
  const Case cases[] = {
      {118, Long(77) + Bytes({1}), 1, 6},
      {118, Long(77) + Bytes({3}), -1, 0},
      {119, Long(77) + Long(78) + Bytes({3}), 1, 3},
      {119, Long(77) + Long(78) + Bytes({7}), 2, 7},
      {119, Long(77) + Long(78) + Bytes({6}), -1, 0},
  };
  for (const Case& c : cases) {
    EndFight();
    TRV_Fight& f = StartFight(14);
    Events(c.sub, c.data);
    for (int i = 0; i < 3; ++i) {
      const bool changed = i == c.index;
      EXPECT_EQ(f.Players[i].EventMark, changed ? c.marker : 0) << int(c.sub) << " record " << i;
      EXPECT_EQ(f.Players[i].EventCounter, changed ? 1 : 0) << int(c.sub) << " record " << i;
    }
  }
  TRV_Fight& f = *ActiveFight;
  Events(118, Long(77) + Bytes({1}));
  Events(118, Long(77) + Bytes({2}));
  EXPECT_EQ(f.Players[1].EventMark, 0);
  EXPECT_EQ(f.Players[1].EventCounter, 0);
}

TEST_F(FightEventsTest, ContestedScoresAddUpAndTheLeaderFollowsTheTable) {
  StartFight(14);
  auto score = [this](int32_t key, int32_t points) { Events(132, Long(key) + Long(60721) + Long(points)); };
  const auto& t = EventFightState().contested[1];
  score(11, 5);
  score(12, 3);
  score(13, 9);
  EXPECT_EQ(t.leader, 13);
  score(11, 4);  // the same key adds: (11, 9), (12, 3), (13, 9)
  EXPECT_EQ(t.scores[0].points, 9);
  EXPECT_EQ(t.leader, 13);
  Events(132, Long(11) + Long(60724) + Long(50));  // not a contested NPC
  EXPECT_EQ(t.scores[0].points, 9);
  Events(131, Long(60723) + Bytes({4}));
  EXPECT_EQ(ActiveFight->NpcPictureStates[3], 4);
}

TEST_F(FightEventsTest, TitlesSideCellsAndCountersLandWhereTheFightScreenReadsThem) {
  TRV_Fight& f = StartFight(26);
  f.Players[1].PixelOffsetX = 100;
  f.Players[1].PixelOffsetY = 40;
  Events(191, Long(77) + Bytes({2}));
  EXPECT_EQ(f.Players[1].LabelCounter, 1);
  EXPECT_EQ(std::string(f.Players[1].ActionLabel.View()), "超狂暴");
  EXPECT_EQ(f.Players[1].LabelX, 220);
  EXPECT_EQ(f.Players[1].LabelY, 70);
  Events(191, Long(78) + Bytes({9}));  // no such title
  Events(191, Long(100000000) + Bytes({1}));
  EXPECT_EQ(f.Players[2].LabelCounter, 0);

  std::string cells = Bytes({1});
  for (uint8_t k = 1; k <= 8; ++k) cells += Bytes({k, static_cast<uint8_t>(k + 10)});
  Events(190, cells);
  EXPECT_EQ(f.FlagCellsB[1][0], 1);
  EXPECT_EQ(f.FlagCellsB[8][1], 18);
  EXPECT_EQ(f.FlagCellsA[1][0], 0);

  TRV rv;
  RV = &rv;
  Events(130, Bytes({3, 2}));
  Events(152, Word(41));
  Events(200, Word(12));
  EXPECT_EQ((std::vector<int>{rv.EscortCounter, rv.VillagersLost, rv.KillCounter, rv.ItemCounter}), (std::vector<int>{3, 2, 41, 12}));
  EXPECT_EQ(rv.EventValues.C, 41);
  RV = nullptr;
}

TEST_F(FightEventsTest, StatusClearingSparesTheOtherSideAndId100000000) {
  TRV_Fight& f = StartFight(14);
  for (Human* h : {&f.Players[1], &f.Npcs[0], &f.Npcs[1], &f.MergedCombatants[1], &f.MergedCombatants[4]}) h->StatusValues[5] = 7;
  role->status[5] = 7;
  Events(196);
  EXPECT_EQ(f.Players[1].StatusValues[5], 0);
  EXPECT_EQ(f.MergedCombatants[1].StatusValues[5], 0);
  EXPECT_EQ(role->status[5], 0);
  EXPECT_EQ(f.Npcs[1].StatusValues[5], 7);
  Events(197);
  EXPECT_EQ(f.Npcs[0].StatusValues[5], 7);  // id 100000000: neither side's
  EXPECT_EQ(f.Npcs[1].StatusValues[5], 0);
  EXPECT_EQ(f.MergedCombatants[4].StatusValues[5], 0);
}

TEST_F(FightEventsTest, CellMarkListsStopAtAHundredAndTheTorchMarkComesOffAgain) {
  TRV_Fight& f = StartFight(14, 1736603);
  std::string pairs;
  for (int i = 0; i < 101; ++i) pairs += Bytes({static_cast<uint8_t>(i), 5});
  Events(201, pairs);
  EXPECT_EQ(f.CellMarkCount1, 100);
  EXPECT_EQ(f.CellMarks1[99].CellY, 99);
  Events(202, Bytes({0, 7, 9}));
  ASSERT_EQ(f.CellMarkCount2, 1);
  EXPECT_EQ(f.CellMarks2[0].Value, 37283);
  Events(202, Bytes({1, 7, 9}));
  EXPECT_EQ(f.CellMarkCount2, 0);
  EXPECT_EQ(f.CellMarks2[0].InUse, 0);
}

TEST_F(FightEventsTest, TheWarGodGroupFeedsTheTeamHookAndEffectsTimeTheirSlots) {
  TRV_Fight& f = StartFight(28);
  TRV rv;
  RV = &rv;
  Events(207, Bytes({1}) + Long(77) + Word(5) + Long(99) + Word(6) + Long(78) + Word(7));
  ASSERT_TRUE(qe_FightServices.TeamMemberIds);
  EXPECT_EQ(qe_FightServices.TeamMemberIds(), (std::array<int32_t, 3>{77, 0, 78}));
  EXPECT_EQ(EventFightState().group[0].name, "阿飞");
  EXPECT_EQ(f.Players[1].TeamMember, 1);
  Events(207, Bytes({4, 9}));
  EXPECT_EQ(notices.back().first, "效果:恢复");
  EXPECT_EQ(rv.Kind28EffectTimes, (std::array<uint32_t, 7>{}));
  CurrentTimeMs = 5000;
  Events(207, Bytes({4, 6}));
  EXPECT_EQ(rv.Kind28EffectTimes[2], 5000u);
  Events(207, Bytes({3, 0, 4, 6}));
  EXPECT_EQ(f.CellMarkCount2, 1);
  Events(207, Bytes({6}));
  EXPECT_EQ(f.CellMarkCount2, 0);
  RV = nullptr;
}

TEST_F(FightEventsTest, BossMarksCrownTheirNpcThroughTheKingMarkHook) {
  Tqe_ControlForm panel;
  qe_ControlForm = &panel;
  CurrentTimeMs = 7000;
  Events(137, Bytes({3, 4}));
  uint8_t mark = 0;
  uint32_t at = 0;
  ASSERT_TRUE(qe_FightFigureHooks.KingMark && qe_FightFigureHooks.KingMark(mark, at));
  EXPECT_EQ(mark, 2);
  EXPECT_EQ(at, 7000u);
  qe_FightFigureHooks.ClearKingMark();
  qe_FightFigureHooks.KingMark(mark, at);
  EXPECT_EQ(mark, 0);
  qe_ControlForm = nullptr;
}

TEST_F(FightEventsTest, FigureValuesReachTheirOwners) {
  Tqe_ControlForm panel;
  qe_ControlForm = &panel;
  Events(110, Long(30) + Long(90) + Long(12) + Bytes({3, 1, 2}));
  EXPECT_EQ((std::vector<int>{panel.GuardianDamage, panel.GuardianDamageMax, panel.EventValueB, panel.GuardianAttribute,
                              panel.GuardianState, panel.EventOption1, panel.EventOption2}),
            (std::vector<int>{30, 90, 90, 12, 3, 1, 0}));
  Events(194, Long(2301) + Word(4) + Long(800) + Long(2302) + Word(1) + Long(5) + Long(2301) + Word(6) +
                  Long(900));
  EXPECT_EQ(panel.skillLines[0].skillLineLevel, 6);  // the same art updates its slot
  EXPECT_EQ(panel.skillLines[0].skillLineMastery, 900u);
  EXPECT_EQ(panel.skillLines[1].count, 1);
  EXPECT_EQ(panel.skillLines[2].count, 0);
  qe_ControlForm = nullptr;

  Events(150, Long(500) + Bytes({4}) + Long(66));
  EXPECT_EQ(role->fame, 500u);
  EXPECT_EQ(OfficialRank(), 4);
  EXPECT_EQ(KnowledgePoints(), 66);
  Events(192, Word(321));
  ASSERT_TRUE(qe_FightScreenHooks.KillTally);
  EXPECT_EQ(qe_FightScreenHooks.KillTally(2), 321);

  auto tag = [](int32_t id, const std::string& text) {
    std::string area(16, '\0');
    area[0] = static_cast<char>(text.size());
    area.replace(1, text.size(), text);
    return Long(id) + area;
  };
  Events(193, tag(77, "红") + tag(12345, "黑") + tag(78, "蓝"));
  EXPECT_EQ(EventFigureValues().ownTag, "蓝");
  EXPECT_EQ(EventFigureValues().tags.size(), 2u);

  std::string ids;
  for (int i = 1; i <= 201; ++i) ids += Long(i);
  Events(208, ids);
  EXPECT_EQ(EventFigureValues().hiddenFactions.size(), 200u);
  EXPECT_TRUE(IsInStageIdList(200));
  EXPECT_FALSE(IsInStageIdList(201));

  Tqe_Man& other = *men.GetMan(men.AddMan(77));
  Events(187, Long(77) + Bytes({3}) + Long(4444) + Bytes({1}));
  EXPECT_EQ(other.CompanionLook2, 3);
}

TEST_F(FightEventsTest, TheFightAgainstNpc17503IsAskedOnlyOutsideAFight) {
  Events(115);
  const std::vector<std::string> asked = Sent(0x30);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].substr(0, 23), Bytes({0x30, 0, 0, 0, 0, 1, 0, 1, 3, 0, 1}) + Long(17503) + Long(0) + Word(0) +
                                        Word(0));
  StartFight(14);
  Events(115);
  EXPECT_EQ(Sent(0x30).size(), 1u);
}

}  // namespace
