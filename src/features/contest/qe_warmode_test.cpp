#include "features/contest/qe_warmode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/contest/Tsov_SelectNpcRole.h"
#include "features/contest/qe_prizeform.h"
#include "features/contest/qe_warmode_chatlines.h"
#include "features/contest/qe_warmode_heroes.h"
#include "fight/RV_Overlays.h"
#include "features/contest/qe_warmode_hud.h"
#include "features/contest/qe_warmode_shop.h"
#include "ui/qe_itemgrid.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_editor.h"
#include "fight/RV_testfixture.h"
#include "fight/sov_Warkind19Form.h"
#include "fight/RV_FixedCells.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "foundation/qe_file.h"
#include "testsupport/notice_capture.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "stage/B_Weather.h"
#include "testsupport/sender_fakes.h"
#include "role/qe_role.h"
#include "windows/chat/qe_dlgbutton.h"
#include "windows/hud/qe_hud.h"

namespace {

std::string Sub(uint8_t sub, const std::string& rest = {}) { return std::string(1, static_cast<char>(sub)) + rest; }

// A battle entry: id, hero block (level, hero, side, range, the rest zero), stats (life, max life, force,
// max force), place (x, y).
std::string BattleEntry(uint32_t id, uint8_t hero, uint8_t side, uint16_t x, uint16_t y, int32_t life,
                        const std::string& levels = std::string(5, '\0')) {
  std::string heroBlock(48, '\0');
  heroBlock[0] = 1;
  heroBlock[1] = static_cast<char>(hero);
  heroBlock[2] = static_cast<char>(side);
  heroBlock[3] = 4;
  heroBlock.replace(42, 5, levels);
  return plat::ByteWriter().U32(id).Take() + heroBlock +
         plat::ByteWriter().U32(static_cast<uint32_t>(life)).U32(1000).U32(300).U32(300).U16(x).U16(y).U32(0).Take();
}

class WarModeTest : public FightTest {
 protected:
  WarModeTest() {
    ClearWarSeats();
    ClearHeroTables();
    ClearDispatchHandlers();
    RegisterWarModeFeature();
    // The fight-start handler of the stage: records what it is given and enters a fight of kind 19.
    RegisterMessageHandler(209, [this](Tqe_Session&, uint8_t, const std::string& b) {
      starts.push_back(b);
      Enter(19);
    });
    comm->NormalList.clear();
  }
  ~WarModeTest() override {
    ClearDispatchHandlers();
    ClearWarSeats();
  }
  void War(const std::string& body) { DispatchMessage(session, 252, body); }

  testkit::TTestSession session;
  std::vector<std::string> starts;
};

TEST_F(WarModeTest, HeroNotesAndTheLocalFightStartRecord) {
  EXPECT_EQ(HeroNoteRecord(51, 4, 5), 1020);
  EXPECT_EQ(HeroNoteRecord(1, 1, 1), 1);
  EXPECT_EQ(WarModeFightStartRecord(1700100),
            std::string("\x00\x00\x00\x00\x00\x00\x00\x01\x01\x13\x00\x01\x04\xF1\x19", 15) + std::string(9, '\0'));
  EXPECT_STREQ(HeroName(0), "随机英雄");
  EXPECT_EQ(HeroLookCode(8), 10505);
  EXPECT_EQ(HeroNpcCode(12), 20262);
  EXPECT_EQ(HeroLookCode(52), 0);
}

TEST_F(WarModeTest, HeroFilesAreReadWholeAndAShortOneKeepsTheTables) {
  std::string heroes(kHeroFileSize, '\0');
  heroes[kHeroRecordSize * 2 + 1] = 3;                        // hero 3: class 3
  plat::ByteWriter skill;                                     // hero 3, skill 2, level 4
  skill.U32(4089).ShortString("天山折梅手", 18).U8(2).U16(120).U8(0).U8(3).U16(10).U8(6).U8(1);
  const std::string level = skill.Take();
  heroes.replace(kHeroRecordSize * 2 + 2 + 360 + 72 * 3, level.size(), level);
  std::string notes(kHeroNoteFileSize, '\0');
  notes.replace((kHeroNoteCount - 1) * kHeroNoteSize, 5, std::string("\x04note", 5));
  const std::filesystem::path dat = std::filesystem::path(qe_ShareRoot) / "dat";
  std::filesystem::create_directories(dat);
  ASSERT_TRUE(plat::WriteFileAtomic(dat / "Dota_Note.DAT", notes));
  LoadHeroTables();
  EXPECT_EQ(HeroSkillNote(51, 4, 5), "") << "without the hero file neither table is read";
  ASSERT_TRUE(plat::WriteFileAtomic(dat / "Dota.dat", heroes));
  LoadHeroTables();
  EXPECT_EQ(HeroClass(3), 3);
  const THeroSkillLevel s = HeroSkill(3, 2, 4);
  EXPECT_EQ(s.Code, 4089);
  EXPECT_EQ(s.Name, "天山折梅手");
  EXPECT_EQ(s.ForceCost, 120);
  EXPECT_EQ(s.CooldownSeconds, 10);
  EXPECT_EQ(HeroSkillNote(51, 4, 5), "note");
  // A short hero file: a warning, and the tables stay.
  testkit::WarningLogInFolder log(dataDir);
  ASSERT_TRUE(plat::WriteFileAtomic(dat / "Dota.dat", heroes.substr(0, 100)));
  LoadHeroTables();
  EXPECT_EQ(HeroClass(3), 3);
  EXPECT_EQ(log.Count("hero file too short"), 1);
}

TEST_F(WarModeTest, SeatListsFillTheSeats) {
  // Mode 3: counts 2 and 1 fill seats 1, 2 and 8.
  War(Sub(3, plat::ByteWriter().U8(3).U8(2).U32(501).U8(4).U32(502).U8(5).U8(1).U32(503).U8(6).Take()));
  EXPECT_EQ(WarSeats[1].PlayerId, 501);
  EXPECT_EQ(WarSeats[2].PlayerId, 502);
  EXPECT_EQ(WarSeats[8].PlayerId, 503);
  EXPECT_EQ(WarSeats[8].HeroNumber, 6);
  EXPECT_EQ(WarSeats[3].PlayerId, 0);
  // Mode 1 takes the first free seat.
  War(Sub(3, plat::ByteWriter().U8(1).U32(504).U8(7).Take()));
  EXPECT_EQ(WarSeats[3].PlayerId, 504);
  // Item slot: code 0 stores count 0; slots outside 1..6 change nothing.
  War(Sub(26, plat::ByteWriter().U32(501).U8(2).U16(0).U8(9).Take()));
  EXPECT_EQ(WarSeats[1].ItemBlock[5], 0);
  War(Sub(26, plat::ByteWriter().U32(501).U8(3).U16(777).U8(200).Take()));
  EXPECT_EQ(WarSeats[1].ItemCodes[2], 777);
  EXPECT_EQ(WarSeats[1].ItemBlock[8], 200);
  War(Sub(26, plat::ByteWriter().U32(501).U8(7).U16(778).U8(1).Take()));
  // The 60,000-raised bonus: 5536, 5537, 5535 -> 0, 1, -1 (sub-code 53 is stat 1's bonus).
  for (const auto& [v, bonus] : {std::pair{5536, 0}, std::pair{5537, 1}, std::pair{5535, -1}}) {
    War(Sub(53, plat::ByteWriter().U32(501).U16(static_cast<uint16_t>(v)).U16(0).Take()));
    EXPECT_EQ(static_cast<int16_t>(WarSeats[1].HeroBlock[20] | WarSeats[1].HeroBlock[21] << 8), bonus) << v;
  }
  // Sub-code 47 empties the table.
  War(Sub(47));
  EXPECT_EQ(WarSeatOfId(501), 0);
}

TEST_F(WarModeTest, HeroChoiceNoticeNamesTheHero) {
  testkit::NoticeCapture notices;
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  players.GetPlayer(players.AddPlayer(501))->SetName("甲");
  War(Sub(2, plat::ByteWriter().U32(501).U8(5).U8(5).Take()));
  War(Sub(2, plat::ByteWriter().U32(999).U8(5).U8(5).Take()));   // not in the player list
  War(Sub(2, plat::ByteWriter().U32(501).U8(52).U8(5).Take()));  // name index out of range
  qe_PlayerManager = nullptr;
  ASSERT_EQ(notices.Notices.size(), 1u);
  EXPECT_EQ(notices.Notices[0].Text, "甲 选择了  乔峰");
}

TEST_F(WarModeTest, BattleStartSetsUpCombatantsFromTheSeats) {
  War(Sub(3, plat::ByteWriter().U8(1).U32(kOwnId).U8(5).U32(502).U8(8).U32(503).U8(9).Take()));
  War(Sub(4, std::string(1, '\x01') + BattleEntry(kOwnId, 5, 1, 12, 14, 900) + BattleEntry(502, 8, 2, 30, 31, 800) +
                 BattleEntry(503, 9, 2, 251, 5, 800) +  // outside the grid: no combatant
                 BattleEntry(777, 9, 2, 5, 5, 800) +    // no seat: no combatant
                 BattleEntry(502, 8, 2, 30, 31, 800).substr(0, 40)));  // cut off: dropped
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], WarModeFightStartRecord(1700100));
  EXPECT_TRUE(comm->NormalList.empty()) << "the local fight start sends nothing";
  ASSERT_NE(ActiveFight, nullptr);
  const TRV_Fight& f = *ActiveFight;
  const Human& own = f.Players[0];
  EXPECT_EQ(own.Id, kOwnId);
  EXPECT_EQ(own.WarTeam, 1);
  EXPECT_EQ(own.CellX, 12);
  EXPECT_EQ(own.CellY, 14);
  EXPECT_EQ(own.Life, 900);
  EXPECT_EQ(own.BodyLook, HeroLookCode(5));
  EXPECT_EQ(own.Name.Str(), "乔峰");
  EXPECT_EQ(f.Players[1].Id, 502);
  EXPECT_EQ(f.Players[1].Side, 2);
  EXPECT_EQ(f.Players[2].Id, 0) << "the seat outside the grid and the seatless id set up no combatant";
  EXPECT_EQ(f.PlayerCount, 2);
  // Start mode 0 fills the seats without a fight start; a combatant leaving clears its slot.
  War(Sub(4, std::string(1, '\x00') + BattleEntry(502, 8, 2, 30, 32, 700)));
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_EQ(ActiveFight->Players[2].Id, 502) << "a second start puts the player into a further slot";
  War(Sub(30, plat::ByteWriter().U32(502).Take()));
  EXPECT_EQ(ActiveFight->Players[1].InUse, 0);
  EXPECT_EQ(ActiveFight->Players[1].Id, 0);
}

TEST_F(WarModeTest, TheOwnSpeedResetGivesTheOwnHeroItsTurnInTheRealTimeBattle) {
  War(Sub(3, plat::ByteWriter().U8(1).U32(kOwnId).U8(5).Take()));
  War(Sub(4, std::string(1, '\x01') + BattleEntry(kOwnId, 5, 1, 12, 14, 900)));
  ASSERT_NE(ActiveFight, nullptr);
  ASSERT_NE(qe_Role, nullptr);
  Human& own = ActiveFight->Players[0];
  for (const bool realTime : {false, true}) {
    qe_Role->RealTimeBattle = realTime ? 1 : 0;
    own.ActionPermit = 0;
    own.GaugeSpeed = 5;
    War(Sub(40));
    EXPECT_EQ(own.ActionPermit, realTime ? 1 : 0) << realTime;
    EXPECT_EQ(own.GaugeSpeed, 1) << realTime;
  }
  qe_Role->RealTimeBattle = 0;
}

TEST_F(WarModeTest, TheOwnFallToSpectatorStartsTheTurnAnewAndALeaverIsNoted) {
  War(Sub(3, plat::ByteWriter().U8(1).U32(kOwnId).U8(5).U32(502).U8(8).Take()));
  War(Sub(4, std::string(1, '\x01') + BattleEntry(kOwnId, 5, 1, 12, 14, 900) + BattleEntry(502, 8, 2, 30, 31, 800)));
  ASSERT_NE(ActiveFight, nullptr);
  TRV_Fight& f = *ActiveFight;
  f.FightCounter = 390;
  f.TurnValue = 7;
  f.TurnByte = 1;
  f.OwnOut = 1;
  War(Sub(48));
  const Human& own = f.Players[0];
  EXPECT_EQ(own.InUse, 1);
  EXPECT_EQ(own.Spectator, 1);
  EXPECT_EQ(own.Side, 0);
  EXPECT_EQ(f.ParticipantMode, 6);
  EXPECT_EQ(f.OwnOut, 0);
  EXPECT_EQ(f.TurnValue, 0);
  EXPECT_EQ(f.TurnByte, 0);
  EXPECT_EQ(f.RollingValue, (390 + kOwnId) % 200);
  EXPECT_EQ(f.SomeoneLeft, 1);
  f.SomeoneLeft = 0;
  War(Sub(30, plat::ByteWriter().U32(502).Take()));
  EXPECT_EQ(f.SomeoneLeft, 1);
  EXPECT_EQ(f.OwnOut, 0) << "another player's leaving";
  War(Sub(30, plat::ByteWriter().U32(kOwnId).Take()));
  EXPECT_EQ(f.OwnOut, 1);
}

TEST_F(WarModeTest, ShortBodiesAreDroppedWithAWarning) {
  testkit::WarningLogInFolder log(dataDir);
  for (uint8_t sub : {2, 3, 4, 23, 26, 29, 30, 42}) War(Sub(sub));
  War(std::string());
  War(Sub(7, std::string(7, '\x01')));
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(log.Count("is short"), 9) << "each short body one line; the empty body its own";
  EXPECT_EQ(log.Count("war mode: empty body"), 1);
  for (int s = 1; s <= 14; ++s) EXPECT_EQ(WarSeats[static_cast<size_t>(s)].PlayerId, 0);
}

TEST_F(WarModeTest, CombatEventsWriteTheCombatants) {
  War(Sub(3, plat::ByteWriter().U8(1).U32(kOwnId).U8(5).U32(502).U8(8).Take()));
  War(Sub(4, std::string(1, '\x01') + BattleEntry(kOwnId, 5, 1, 12, 14, 900) + BattleEntry(502, 8, 2, 30, 31, 800)));
  ASSERT_NE(ActiveFight, nullptr);
  TRV_Fight& f = *ActiveFight;
  Human& npc = f.Npcs[3];
  npc.InUse = 1;
  npc.Id = 100300517;
  npc.Life = npc.MaxLife = 100;
  npc.CellX = npc.CellY = 40;
  CountCombatants(f);
  // Life: a player's maximum follows a higher life, an NPC's does not.
  War(Sub(8, plat::ByteWriter().U32(502).U32(1200).U32(100300517).U32(150).Take()));
  EXPECT_EQ(f.Players[1].Life, 1200);
  EXPECT_EQ(f.Players[1].MaxLife, 1200);
  EXPECT_EQ(npc.Life, 150);
  EXPECT_EQ(npc.MaxLife, 100);
  // Moves: never the own hero; another player walks to the target cell.
  War(Sub(22, plat::ByteWriter().U32(kOwnId).U16(12).U16(14).U16(13).U16(14).U32(502).U16(30).U16(31).U16(32).U16(31).Take()));
  EXPECT_EQ(f.Players[0].CellX, 12);
  EXPECT_EQ(f.Players[1].CellX, 32);
  EXPECT_EQ(f.Players[1].ActionState, 1);
  // Attacks: players state 3 with kind 8, NPCs state 2 with kind 5.
  War(Sub(33, plat::ByteWriter().U32(502).U16(12).U16(14).U8(3).Take()));
  War(Sub(33, plat::ByteWriter().U32(100300517).U16(12).U16(14).U8(5).Take()));
  EXPECT_EQ(f.Players[1].ActionState, 3);
  EXPECT_EQ(f.Players[1].AreaShape, 8);
  EXPECT_EQ(f.Players[1].ActionId, 801201);
  EXPECT_EQ(npc.ActionState, 2);
  EXPECT_EQ(npc.AreaShape, 5);
  EXPECT_EQ(npc.Facing, 5);
  War(Sub(45, plat::ByteWriter().U32(502).Take()));
  EXPECT_EQ(f.Players[1].MissLabel.Text.Str(), "Miss");
  // Ids that name no combatant and cut-off bodies change nothing.
  testkit::WarningLogInFolder log(dataDir);
  War(Sub(33, plat::ByteWriter().U32(999).U16(1).U16(1).U8(1).Take()));
  War(Sub(24, plat::ByteWriter().U32(502).U16(4080).Take()));
  War(Sub(8, plat::ByteWriter().U32(502).U16(1).Take()));
  EXPECT_EQ(f.Players[1].Life, 1200);
  EXPECT_EQ(log.Count("is short"), 2);
}

// The NPC reset halts the fight while its pause byte is 1 and lets every NPC in use forget its target, intent
// and action; a record not in use keeps what it holds.
TEST_F(WarModeTest, TheNpcResetHaltsOnPauseAndClearsTheNpcsInUse) {
  War(Sub(4, std::string(1, '\x01')));
  ASSERT_NE(ActiveFight, nullptr);
  TRV_Fight& f = *ActiveFight;
  Human& busy = f.Npcs[2];
  busy.InUse = 1;
  busy.TargetIndex = 4;
  busy.AiIntent = 3;
  busy.ActionState = 2;
  busy.ActionStep = 5;
  Human& unused = f.Npcs[3];
  unused.TargetIndex = 4;
  unused.ActionState = 2;
  War(Sub(29, std::string(1, '\x01')));
  EXPECT_EQ(f.Halted, 1);
  EXPECT_EQ(busy.TargetIndex, -1);
  EXPECT_EQ(busy.AiIntent, 0);
  EXPECT_EQ(busy.ActionState, 0);
  EXPECT_EQ(busy.ActionStep, 0);
  EXPECT_EQ(unused.TargetIndex, 4);
  EXPECT_EQ(unused.ActionState, 2);
  War(Sub(29, std::string(1, '\x00')));
  EXPECT_EQ(f.Halted, 0);
}

TEST_F(WarModeTest, StructuresRaiseTheAlertAtMostEveryTenSeconds) {
  War(Sub(4, std::string(1, '\x01')));
  ASSERT_NE(ActiveFight, nullptr);
  TRV_Fight& f = *ActiveFight;
  const auto join = [&](int32_t id) {
    War(Sub(35, plat::ByteWriter().U32(static_cast<uint32_t>(id)).U8(2).U8(40).U8(40).U8(0).U8(0).U8(0).U32(0)
                    .U32(100000).U32(0).U32(100000).U32(0).U32(0).Take()));
  };
  men->MyRole->NowMap = 17050;
  join(100260328);
  EXPECT_EQ(RV->TargetSlots[1], -1) << "off the battlefields no structure stands";
  men->MyRole->NowMap = 17001;
  join(100260328);
  EXPECT_EQ(RV->TargetSlots[1], 2);
  EXPECT_EQ(f.Npcs[2].Life, 100000);
  join(100560330);  // structure 3 is the battlefield's gate 86
  EXPECT_EQ(FightNpcIndexTable[86], 5);
  EXPECT_TRUE(WarGateStands(f, 86));
  testkit::NoticeCapture notices;
  struct Case {
    uint32_t gapMs;
    size_t notices;
  };
  for (const Case& c : {Case{9000, 1}, Case{11000, 2}}) {
    notices.Notices.clear();
    CurrentTimeMs += 20000;  // well past the last alert
    War(Sub(8, plat::ByteWriter().U32(100260328).U32(static_cast<uint32_t>(f.Npcs[2].Life - 10)).Take()));
    CurrentTimeMs += c.gapMs;
    War(Sub(8, plat::ByteWriter().U32(100260328).U32(static_cast<uint32_t>(f.Npcs[2].Life - 10)).Take()));
    EXPECT_EQ(notices.Notices.size(), c.notices) << c.gapMs;
    if (!notices.Notices.empty()) {
      EXPECT_EQ(notices.Notices[0].Text, "「总督府」遭受攻击！");
    }
  }
  // Ground items land on their cells; the own pick-up empties the cell.
  War(Sub(27, plat::ByteWriter().U16(701).U16(5).U16(6).U8(3).Take()));
  EXPECT_EQ(f.Cell(6, 5).GroundItemCode, 701);
  EXPECT_EQ(f.Cell(6, 5).GroundItemTag, 3);
  f.Players[0].InUse = 1;
  f.Players[0].Id = kOwnId;
  CountCombatants(f);
  War(Sub(28, plat::ByteWriter().U32(kOwnId).U16(701).U16(5).U16(6).Take()));
  EXPECT_EQ(f.Cell(6, 5).GroundItemCode, 0);
}

// The HUD over a seat table: the own character on seat 1 (hero 5), another player on seat 2; hero 5's
// skill 2 is active with a 10 s cool-down (code 4080: icon "Dota2" on the first battlefields).
class WarHudTest : public WarModeTest {
 protected:
  WarHudTest() {
    std::string heroes(kHeroFileSize, '\0');
    for (int level = 1; level <= 5; ++level) {
      plat::ByteWriter skill;
      skill.U32(4080).ShortString("风神腿", 18).U8(2).U16(50).U8(0).U8(3).U16(10).U8(1).U8(1);
      const std::string block = skill.Take();
      heroes.replace(kHeroRecordSize * 4 + 2 + 360 + 72 * static_cast<size_t>(level - 1), block.size(), block);
    }
    heroes[kHeroRecordSize * 4 + 1459] = 2;
    const std::filesystem::path dat = std::filesystem::path(qe_ShareRoot) / "dat";
    std::filesystem::create_directories(dat);
    EXPECT_TRUE(plat::WriteFileAtomic(dat / "Dota.dat", heroes));
    LoadHeroTables();
    WarSeats[1].PlayerId = kOwnId;
    WarSeats[1].HeroBlock[1] = 5;
    WarSeats[1].HeroBlock[43] = 1;  // skill 2 learned
    WarSeats[1].HeroNumber = 5;
    WarSeats[1].StatBlock[8] = 200;  // force
    WarSeats[2].PlayerId = 20401;
    WarSeats[2].HeroNumber = 8;
    men->MyRole->NowMap = 17001;
    hud = std::make_unique<Tsov_WarHud>();
    hud->State.OwnSeat = 1;
    hud->State.SelectSeat(1);
    hud->LoadHeroSkills();
  }
  ~WarHudTest() override { hud.reset(); }
  const testkit::UiFakePictures::Draw* Drawn(const char* name) {
    const int index = ui.pictures.IndexOfPicture(name);
    for (const auto& d : ui.pictures.draws)
      if (d.index == index) return &d;
    return nullptr;
  }

  testkit::UiTestEnv ui{false};
  std::unique_ptr<Tsov_WarHud> hud;
};

TEST_F(WarHudTest, ACoolDownShowsItsStripThenTheReadyFrame) {
  ui.pictures.Add("Dota49", 548, 36, 0x4208);
  ui.pictures.Add("Dota116", 36, 36, 0x8410);
  ui.pictures.Add("Dota2", 32, 32, 0x05F5);
  hud = std::make_unique<Tsov_WarHud>();  // looks its pictures up again
  hud->State.OwnSeat = 1;
  hud->State.SelectSeat(1);
  hud->LoadHeroSkills();
  ui.Advance(1000);
  hud->Slots[2].LastUseMs = CurrentTimeMs;
  ui.Advance(5000);
  hud->Paint();
  const auto* strip = Drawn("Dota49");
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->x, 683);
  EXPECT_EQ(strip->y, 528);
  EXPECT_EQ(strip->src.left, 256);
  EXPECT_EQ(strip->src.right, 292);
  EXPECT_EQ(Drawn("Dota116"), nullptr);
  ui.Advance(5000);
  ui.pictures.draws.clear();
  hud->Paint();
  const auto* ready = Drawn("Dota116");
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->x, 681);
  EXPECT_EQ(ready->y, 529);
  EXPECT_EQ(Drawn("Dota49"), nullptr);
}

TEST_F(WarHudTest, KeyAArmsTheAttackOnBattlefieldsOnly) {
  TRV_Fight& f = Ready(19);
  hud->HandleKey('A');
  EXPECT_EQ(f.PressedCommand, 3);
  EXPECT_EQ(f.Players[0].ActionId, 801201);
  EXPECT_EQ(f.Players[0].AreaShape, 8);
  EXPECT_EQ(f.Players[0].Spread, 1);
  EXPECT_EQ(f.Players[0].Reach, 2);
  EXPECT_EQ(hud->State.WarHudMode, 1);
  // In a lobby the key does nothing.
  hud->State.WarHudMode = 2;
  f.Players[0].ActionId = 0;
  men->MyRole->NowMap = 17050;
  hud->HandleKey('A');
  EXPECT_EQ(f.Players[0].ActionId, 0);
  EXPECT_EQ(hud->State.WarHudMode, 2);
}

TEST_F(WarHudTest, ALockedViewIsMarkedAndTakesNoKeys) {
  Ready(19);
  hud->State.SelectSeat(2);
  hud->Paint();
  EXPECT_NE(ui.text.Find("(锁定观看)"), nullptr);
  hud->HandleKey('A');
  EXPECT_EQ(hud->State.WarHudMode, 2);
  hud->State.SelectSeat(1);
  ui.text.calls.clear();
  hud->Paint();
  EXPECT_EQ(ui.text.Find("(锁定观看)"), nullptr);
}

TEST_F(WarHudTest, TheChatLineThrottlesRepeatsAndKeepsItsHistory) {
  testkit::NoticeCapture notices;
  for (int i = 0; i < 4; ++i) {
    ui.Advance(2001);
    hud->ChatEditor->SetText("hello");
    hud->SendChatLine();
  }
  ASSERT_EQ(notices.Notices.size(), 1u);
  EXPECT_EQ(notices.Notices[0].Text, "换个话题吧");
  EXPECT_EQ(hud->ChatEditor->RawText, "hello") << "the refused line stays in the editor";
  EXPECT_EQ(hud->HistoryIndex, 3);
  // Within 2 s nothing happens; a whisper without a target still stores and clears the line.
  hud->SetChannel(1);
  hud->ChatEditor->SetText("psst");
  hud->SendChatLine();
  EXPECT_EQ(hud->ChatEditor->RawText, "psst");
  ui.Advance(2001);
  hud->SendChatLine();
  EXPECT_EQ(notices.Notices.back().Text, "未选定交谈对象");
  EXPECT_EQ(hud->History[3], "psst");
  EXPECT_EQ(hud->ChatEditor->RawText, "");
}

TEST(WarShopTableTest, TheMapChoosesTheGoodsTable) {
  struct Case {
    int32_t map;
    uint8_t kind;
    const char* file;
  };
  for (const Case& c : {Case{17173, 0, "dat\\dthing.tbl"}, Case{17001, 0, "dat\\dthing.tbl"},
                        Case{17050, 0, "dat\\dthing2.tbl"}, Case{17128, 3, "dat\\dthing4.tbl"},
                        Case{17128, 0, "dat\\dthing3.tbl"}, Case{17339, 5, "dat\\dthing5.tbl"},
                        Case{17341, 6, "dat\\dthing6.tbl"}})
    EXPECT_EQ(BattleGoodsFileName(c.map, c.kind), c.file) << c.map;
  EXPECT_EQ(WarShopKindAt(17001, 73, 44), 0);
  EXPECT_EQ(WarShopKindAt(17001, 75, 44), -1);
  EXPECT_EQ(WarShopKindAt(17129, 72, 52), 4);
}

TEST_F(WarHudTest, TheOwnHeroOnAShopCellOpensTheShopWhichBuysAndSells) {
  std::string goods(kBattleGoodsRecords * kBattleGoodsRecordSize, '\0');
  const auto put = [&](size_t record, uint16_t code, int32_t price) {
    goods.replace((record - 1) * kBattleGoodsRecordSize, 8, plat::ByteWriter().U16(code).U8(0).U8(1).U32(static_cast<uint32_t>(price)).Take());
  };
  put(1, 701, 100);
  put(3, 702, 5000);
  put(500, 703, -1);
  ASSERT_TRUE(plat::WriteFileAtomic(std::filesystem::path(qe_ShareRoot) / "dat" / "dthing.tbl", goods));
  WarSeats[1].HeroBlock[38] = 200;  // money 200
  WarSeats[1].ItemBlock = {};
  WarSeats[1].ItemBlock[0] = 0xC4;  // slot 1: item 708, count 200
  WarSeats[1].ItemBlock[1] = 0x02;
  WarSeats[1].ItemBlock[2] = 200;
  sov_Warkind19Form = &hud->State;
  qe_WarHud = hud.get();
  Ready(19);
  War(Sub(22, plat::ByteWriter().U32(kOwnId).U16(70).U16(44).U16(75).U16(44).Take()));
  EXPECT_EQ(qe_DotaStore, nullptr);
  War(Sub(22, plat::ByteWriter().U32(kOwnId).U16(70).U16(44).U16(73).U16(44).Take()));
  ASSERT_NE(qe_DotaStore, nullptr);
  TSov_DotaStore& shop = *qe_DotaStore;
  EXPECT_EQ(shop.Left, 277);
  ASSERT_EQ(shop.Goods->Pages[0].size(), 3u) << "empty records between goods are skipped";
  EXPECT_EQ(shop.Goods->Pages[0][2].ItemCode, 703);
  EXPECT_EQ(shop.Bag->Pages[0][0].Attr, 199) << "a count of 200 shows as 199";
  testkit::NoticeCapture notices;
  comm->NormalList.clear();
  shop.GoodsClick(702);  // above the money
  shop.GoodsClick(703);  // a negative price passes
  ASSERT_EQ(comm->NormalList.size(), 1u);
  EXPECT_EQ(comm->NormalList[0], std::string("\xD1\x03\xBF\x02", 4));
  shop.SellTab->OnClick();
  shop.GoodsClick(701);
  shop.BagClick(708, 199);
  ASSERT_EQ(comm->NormalList.size(), 2u);
  EXPECT_EQ(comm->NormalList[1], std::string("\xD1\x0D\x01\xC4\x02", 5));
  ASSERT_EQ(notices.Notices.size(), 2u);
  EXPECT_EQ(notices.Notices[0].Text, "玩家身上无足够金额！");
  EXPECT_EQ(notices.Notices[1].Text, "次区只许「买」！");
  // The server empties the slot: the bag follows.
  War(Sub(26, plat::ByteWriter().U32(kOwnId).U8(1).U16(0).U8(0).Take()));
  EXPECT_EQ(shop.Bag->Pages[0][0].ItemCode, 0);
  FreeWarShop();
  qe_WarHud = nullptr;
}

TEST_F(WarHudTest, PlayersMovingOnTheFirstBattlefieldTakeMiniMapMarkers) {
  qe_WarHud = hud.get();
  Ready(19);
  TRV_Fight& f = *ActiveFight;
  f.Players[1].InUse = 1;
  f.Players[1].Id = 20401;
  CountCombatants(f);
  War(Sub(22, plat::ByteWriter().U32(20401).U16(30).U16(31).U16(63).U16(83).Take()));
  const THudTeamMarker& m = hud->Markers[1];
  EXPECT_EQ(m.Id, 20401);
  EXPECT_EQ(m.X, (83 - 43) * 60 / 40 + 719);
  EXPECT_EQ(m.Y, (63 - 19) * 40 / 68 + 119);
  War(Sub(30, plat::ByteWriter().U32(20401).Take()));
  EXPECT_EQ(hud->Markers[1].Id, 0);
  qe_WarHud = nullptr;
}

TEST_F(WarHudTest, TheLobbySeatListAndTheOwnAbilitiesReachTheHud) {
  qe_WarHud = hud.get();
  men->MyRole->NowMap = 17050;
  const std::string items(18, '\0');
  War(Sub(46, plat::ByteWriter().U32(20401).U8(8).U32(10).Take() + items + plat::ByteWriter().U32(kOwnId).U8(5).U32(300).Take() +
                  items));
  EXPECT_EQ(WarSeats[1].PlayerId, 20401);
  EXPECT_EQ(WarSeats[2].PlayerId, kOwnId);
  EXPECT_EQ(hud->State.OwnSeat, 2);
  // Ability entries of kind 1 become status icons (family 2: code less 4130).
  std::string abilities(72, '\0');
  abilities.replace(0, 4, plat::ByteWriter().U8(1).U16(4133).U8(0).Take());
  War(Sub(6, plat::ByteWriter().U32(kOwnId).Take() + abilities));
  EXPECT_EQ(hud->StatusValues[1], 3);
  qe_WarHud = nullptr;
}

}  // namespace

TEST_F(WarModeTest, SkillActionsPlayTheirSceneEffectsAndLevelsStartTheLevelUpPicture) {
  War(Sub(3, plat::ByteWriter().U8(1).U32(kOwnId).U8(5).U32(502).U8(8).Take()));
  War(Sub(4, std::string(1, '\x01') + BattleEntry(kOwnId, 5, 1, 12, 14, 900) + BattleEntry(502, 8, 2, 30, 31, 800)));
  ASSERT_NE(ActiveFight, nullptr);
  struct Case {
    uint16_t code;
    uint8_t weather;         // the weather type that starts (0: none)
    int32_t frameC, frameG;  // the screen's one-shot and looping animations
    uint8_t screenEffect;
  };
  for (const Case& c : {Case{4083, 8, 0, 0, 0}, Case{4109, 7, 0, 0, 0}, Case{4118, 9, 0, 0, 1},
                        Case{4090, 0, 1, 0, 0}, Case{4098, 0, 0, 1, 0}, Case{4080, 0, 0, 0, 0}}) {
    FreeWeatherManager();
    RV->WarFrames.fill(0);
    RV->ScreenEffectShown = 0;
    War(Sub(24, plat::ByteWriter().U32(502).U16(c.code).U16(30).U16(30).U16(30).U16(30).Take()));
    EXPECT_EQ(qe_WeatherManager ? qe_WeatherManager->Type : 0, c.weather) << c.code;
    EXPECT_EQ(RV->WarFrames[2], c.frameC) << c.code;
    EXPECT_EQ(RV->WarFrames[6], c.frameG) << c.code;
    EXPECT_EQ(RV->ScreenEffectShown, c.screenEffect) << c.code;
  }
  FreeWeatherManager();
  // NPC skill actions play nothing.
  TRV_Fight& f = *ActiveFight;
  f.Npcs[3].InUse = 1;
  f.Npcs[3].Id = 100300517;
  War(Sub(24, plat::ByteWriter().U32(100300517).U16(4090).U16(30).U16(30).U16(30).U16(30).Take()));
  EXPECT_EQ(RV->WarFrames[2], 0);
  // Only the own hero rising a level starts the level-up picture.
  struct Level {
    uint32_t id;
    uint8_t level;
    int32_t frameD;
  };
  for (const Level& l : {Level{kOwnId, 1, 0}, Level{502, 3, 0}, Level{kOwnId, 2, 1}}) {
    RV->WarFrames[3] = 0;
    War(Sub(41, plat::ByteWriter().U32(l.id).U8(l.level).U8(1).Take()));
    EXPECT_EQ(RV->WarFrames[3], l.frameD) << l.id << " " << int{l.level};
  }
}

TEST_F(WarModeTest, StructureLivesChangeTheirScenePictures) {
  ZQW_SceneHandle scene;
  for (uint8_t layer : {2, 3})
    for (int i = 0; i < 32; ++i) scene.Elements.push_back({layer, "e" + std::to_string(i), 0, 0, 0, 0, 0});
  ZQW_SceneHandle* const kept = qe_SceneHandle;
  qe_SceneHandle = &scene;
  const auto element = [&](uint8_t layer, int index) -> ZQW_SceneHandle::TElement& {
    return scene.Elements[static_cast<size_t>((layer - 2) * 32 + index)];
  };
  Tsov_WarHud hud;
  qe_WarHud = &hud;
  War(Sub(4, std::string(1, '\x01')));
  ASSERT_NE(ActiveFight, nullptr);
  men->MyRole->NowMap = 17002;
  const auto lives = [&](int32_t id, int32_t life) {
    War(Sub(38, plat::ByteWriter().U32(static_cast<uint32_t>(id)).U32(static_cast<uint32_t>(life)).U32(0)
                    .U32(90000).U32(0).U32(0).Take()));
  };
  // The governor's mansion (structure 1) by its code: a third of its life and less is low.
  ActiveFight->Npcs[4].Code = 60328;
  ActiveFight->Npcs[4].MaxLife = 90000;
  struct Case {
    int32_t life;
    const char* picture;
  };
  for (const Case& c : {Case{29999, "1700103"}, Case{30000, "1700102"}, Case{60000, "1700101"}}) {
    hud.ShowStructureDamage(4, c.life, 0);
    EXPECT_EQ(element(3, 0).Name, c.picture) << c.life;
  }
  // Structure 3 of map 17002 (code 60330) standing at full life, then structure 2 gone: its ten pieces hide.
  lives(100560330, 90000);
  EXPECT_EQ(element(2, 7).Name, "1700206");
  EXPECT_EQ(element(3, 20).Name, "1700215");
  EXPECT_EQ(element(2, 2).State, 5) << "structure 2 did not stand";
  EXPECT_EQ(element(3, 9).State, 5);
  // Structure 3 falls: its ten pieces hide.
  hud.ShowStructureDamage(5, 0, 3);
  for (const auto& [layer, index] : {std::pair{2, 7}, {2, 6}, {2, 9}, {2, 8}, {2, 3}, {3, 15}, {3, 16}, {3, 19}, {3, 18}, {3, 20}})
    EXPECT_EQ(element(static_cast<uint8_t>(layer), index).State, 5) << layer << "," << index;
  qe_WarHud = nullptr;
  qe_SceneHandle = kept;
}

TEST_F(WarHudTest, SafeSpotsRefuseAttacksAndWarKeys) {
  struct Case {
    int32_t map;
    int x, y;
    bool click, keys;
  };
  for (const Case& c : {Case{17128, 27, 59, true, true}, Case{17128, 27, 64, false, false},
                        Case{17129, 88, 58, true, true}, Case{17339, 98, 40, true, false},
                        Case{17339, 106, 57, true, true}, Case{17339, 112, 69, true, true},
                        Case{17339, 97, 60, false, false}, Case{17001, 27, 59, false, false}}) {
    EXPECT_EQ(IsWarSafeSpot(c.map, c.x, c.y, false), c.click) << c.map << " " << c.x << "," << c.y;
    EXPECT_EQ(IsWarSafeSpot(c.map, c.x, c.y, true), c.keys) << c.map << " " << c.x << "," << c.y;
  }
  TRV_Fight& f = Ready(19);
  men->MyRole->NowMap = 17339;
  f.Players[0].CellX = 110;
  f.Players[0].CellY = 60;
  hud->HandleKey('A');
  EXPECT_EQ(hud->State.WarHudMode, 2) << "key A on a safe spot";
  testkit::NoticeCapture notices;
  hud->MouseDown(0, 650, 490);
  EXPECT_EQ(hud->State.WarHudMode, 2);
  ASSERT_EQ(notices.Notices.size(), 1u);
  EXPECT_EQ(notices.Notices[0].Text, "安全区域范围攻击无效");
  f.Players[0].CellX = 90;
  hud->HandleKey('A');
  EXPECT_EQ(hud->State.WarHudMode, 1);
}

TEST_F(WarHudTest, ADroppedItemGoesToTheOwnCellOrTheFirstFreeDiagonal) {
  TRV_Fight& f = Ready(19);
  WarSeats[1].ItemBlock[3] = 0x35;  // slot 2: item 0x0135, 4 of it
  WarSeats[1].ItemBlock[4] = 0x01;
  WarSeats[1].ItemBlock[5] = 4;
  f.Players[0].CellX = 20;
  f.Players[0].CellY = 30;
  for (int i = 0; i <= 5; ++i) f.StartZones[30 - i][20 - i].InField = 1;
  hud->RightMouseDown(0, 560, 500);  // slot 2 remembers its count
  struct Case {
    int occupied;  // cells (20 - i, 30 - i) for i < occupied hold an item
    const char* sent;
  };
  for (const Case& c : {Case{0, "D1 05 02 35 01 14 00 1E 00 "}, Case{2, "D1 05 02 35 01 12 00 1C 00 "},
                        Case{6, ""}}) {
    for (int i = 0; i <= 5; ++i) f.Cell(30 - i, 20 - i).GroundItemCode = i < c.occupied ? 7 : 0;
    comm->NormalList.clear();
    hud->DropItemAnswer(true, 0x0135);
    EXPECT_EQ(comm->NormalList.empty() ? std::string() : testkit::FakeSendHooks::Hex(comm->NormalList[0]), c.sent) << c.occupied;
  }
  comm->NormalList.clear();
  hud->DropItemAnswer(false, 0x0135);
  EXPECT_TRUE(comm->NormalList.empty());
}

TEST_F(WarHudTest, AWarFightInALobbyClosesTheShop) {
  for (int32_t map : {17050, 17001}) {
    men->MyRole->NowMap = map;
    OpenWarShop(0);
    ASSERT_NE(qe_DotaStore, nullptr);
    WarFightStarting();
    EXPECT_EQ(qe_DotaStore == nullptr, map == 17050) << map;
  }
  FreeWarShop();
}

TEST_F(WarHudTest, ChatChannelsCheckMembershipDrinkAndStun) {
  testkit::NoticeCapture notices;
  struct Case {
    int channel;
    bool team;
    uint8_t drink, stun;
    const char* notice;  // "" none
    bool cleared;        // the line left the editor
    uint8_t drinkAfter;
  };
  for (const Case& c : {Case{5, false, 5, 0, "", false, 5}, Case{5, true, 0, 0, "饮水度不足", true, 0},
                        Case{5, true, 5, 0, "", true, 4}, Case{5, true, 5, 71, "昏迷中......", false, 5},
                        Case{6, false, 5, 0, "请在好友名单设定交谈的朋友", true, 5}}) {
    notices.Notices.clear();
    qe_Role->SetPartyId(c.team ? 3 : 0);
    qe_Role->sustenance = c.drink;
    qe_Role->status[9] = c.stun;
    hud->SetChannel(c.channel);
    ui.Advance(2001);
    hud->ChatEditor->SetText("hello");
    hud->SendChatLine();
    EXPECT_EQ(notices.Notices.empty() ? std::string() : notices.Notices[0].Text, c.notice) << c.channel << c.team;
    EXPECT_EQ(hud->ChatEditor->RawText.empty(), c.cleared) << c.channel << c.team;
    EXPECT_EQ(qe_Role->sustenance, c.drinkAfter) << c.channel << c.team;
  }
  qe_Role->status[9] = 0;
  qe_Role->SetPartyId(0);
  // A typed whisper target must be online.
  notices.Notices.clear();
  hud->SetTalkTargetByName(true, "nobody");
  ASSERT_EQ(notices.Notices.size(), 1u);
  EXPECT_EQ(notices.Notices[0].Text, "nobody 不在游戏中");
  EXPECT_EQ(hud->ChannelButton->Index, 6) << "the channel stays";
}

TEST_F(WarHudTest, HintsNameTheCommandsAndSkillsUnderTheMouse) {
  LoadNpcRaceRoles("skill\t1\t2\t\xb7\xe7\n");  // family 1 text 2 (code 4080)
  hud->Slots[2].Icon = 1;
  struct Case {
    int x, y;
    uint8_t learning;
    const char* title;
  };
  for (const Case& c : {Case{650, 490, 0, "攻击( )"}, Case{770, 490, 0, "英雄能力( )"}, Case{690, 540, 0, "风神腿( )"},
                        Case{690, 490, 1, "学习 风神腿( )"}, Case{760, 540, 1, "取消(   )"}}) {
    ui.text.calls.clear();
    hud->LearningFlag = c.learning;
    hud->DrawHints(c.x, c.y);
    EXPECT_NE(ui.text.Find(c.title), nullptr) << c.title;
  }
  ui.text.calls.clear();
  hud->LearningFlag = 0;
  hud->DrawHints(690, 540);
  EXPECT_NE(ui.text.Find("范围3 \xb7\xe7"), nullptr) << "an active skill's reach and description";
  EXPECT_NE(ui.text.Find("内力:50  等级:1"), nullptr);
  // Another seat's view shows no hints.
  hud->State.SelectSeat(2);
  ui.text.calls.clear();
  hud->DrawHints(650, 490);
  EXPECT_EQ(ui.text.Find("攻击( )"), nullptr);
  LoadNpcRaceRoles("");
}

namespace {

TEST_F(WarHudTest, TheFiguresReadTheTeamsHeldItemsFromTheAbilityBlocks) {
  // Seat 2's abilities: entry 0 an item held (kind 1), entry 11 another, entry 3 a skill (kind 2) of an item's
  // code: only held items make the fighter a holder.
  std::string block(72, '\0');
  const auto entry = [&](int k, uint8_t kind, uint16_t code) {
    block.replace(6 * static_cast<size_t>(k), 3, plat::ByteWriter().U8(kind).U16(code).Take());
  };
  entry(0, 1, 4082);
  entry(11, 1, 4110);
  entry(3, 2, 4087);
  War(Sub(6, plat::ByteWriter().U32(20401).Take() + block));
  InstallWarModeServices(true);
  TRV_Fight& f = Ready(19);
  f.MergedCombatants[7].WarTeam = 2;
  struct Case {
    uint16_t code;
    bool holder;
  } cases[] = {{4082, true}, {4110, true}, {4087, false}, {4083, false}, {0, false}};
  for (const Case& c : cases) EXPECT_EQ(IsWarModeFlagHolder(f, 7, c.code), c.holder) << c.code;
  f.MergedCombatants[7].WarTeam = 0;
  EXPECT_FALSE(IsWarModeFlagHolder(f, 7, 4082)) << "a fighter without a team holds nothing";
  uint8_t held = 9;
  uint16_t code = 9;
  EXPECT_FALSE(WarTeamAbilitySlot(15, 0, held, code));
  EXPECT_FALSE(WarTeamAbilitySlot(2, 12, held, code));
  EXPECT_EQ(held, 0);
  EXPECT_EQ(code, 0);
  // The footprint flag of the HUD's form.
  EXPECT_FALSE(WarFootprintsHidden());
  hud->State.HideFootprints = 1;
  EXPECT_TRUE(WarFootprintsHidden());
  hud.reset();
  EXPECT_FALSE(WarFootprintsHidden()) << "no HUD, nothing hidden";
  InstallWarModeServices(false);
}

TEST_F(WarHudTest, MarkedFightersChatUnderTheirNamesOnThePassAndToTheirOwnCamp) {
  qe_WarHud = hud.get();
  hud->Markers[3].Id = 20401;
  testkit::NoticeCapture notices;
  EXPECT_FALSE(WarModeChatLine(17002, 20401, "hi")) << "no battle runs";
  TRV_Fight& f = Ready(19);
  f.Players[0].Side = 1;
  Human& h = f.Players[1];
  h.InUse = 1;
  h.Id = 20401;
  h.Name.Set("甲乙");
  struct Case {
    int32_t map, sender;
    uint8_t side;
    const char* line;  // nullptr: left to the chat handler
  } cases[] = {
      {17002, 20401, 2, "<雁门关> 甲乙: hi"},  // the pass: either side
      {17002, 20402, 1, nullptr},              // not one of the window's seven
      {17128, 20401, 1, "<阵营一> 甲乙: hi"},  // a camp map, the own camp
      {17320, 20401, 2, nullptr},              // a camp map, the other camp
      {17005, 20401, 1, nullptr},              // a war map of neither list
  };
  for (const Case& c : cases) {
    h.Side = c.side;
    notices.ChatLines.clear();
    EXPECT_EQ(WarModeChatLine(c.map, c.sender, "hi"), c.line != nullptr) << c.map << " " << c.sender;
    if (!c.line) {
      EXPECT_TRUE(notices.ChatLines.empty());
      continue;
    }
    ASSERT_EQ(notices.ChatLines.size(), 1u);
    EXPECT_EQ(notices.ChatLines[0].Text, c.line);
    EXPECT_EQ(notices.ChatLines[0].Channel, 6);
    EXPECT_EQ(notices.ChatLines[0].Sender, c.sender);
  }
  qe_WarHud = nullptr;
  EXPECT_FALSE(WarModeChatLine(17002, 20401, "hi")) << "no war window";
}

TEST(ContestPrizeItems, EveryPoolEntryCountsAndNothingElse) {
  struct Case {
    uint16_t code;
    bool prize;
  } cases[] = {{12020, true}, {18137, true}, {12170, true}, {14830, true}, {12847, true}, {0, false}, {4082, false}, {12022, false}};
  for (const Case& c : cases) EXPECT_EQ(IsContestPrizeItem(c.code), c.prize) << c.code;
}

TEST_F(WarHudTest, TheOwnLeavingOfALobbyBattleClearsTheHudAbilities) {
  std::string abilities(72, '\0');
  abilities.replace(0, 4, plat::ByteWriter().U8(1).U16(4133).U8(0).Take());
  abilities.replace(6, 4, plat::ByteWriter().U8(1).U16(4135).U8(0).Take());
  const struct {
    int map;
    int32_t leaver;
    bool cleared;
  } cases[] = {{17050, kOwnId, true}, {17011, kOwnId, true}, {17090, kOwnId, true},
               {17001, kOwnId, false}, {17128, kOwnId, false}, {17050, 20401, false}};
  for (const auto& c : cases) {
    qe_WarHud = hud.get();
    TRV_Fight& f = Ready(19);
    f.Players[1].InUse = 1;
    f.Players[1].Id = 20401;
    CountCombatants(f);
    men->MyRole->NowMap = c.map;
    War(Sub(6, plat::ByteWriter().U32(kOwnId).Take() + abilities));
    const auto shown = hud->StatusValues;
    ASSERT_NE(shown[2], 0) << c.map;
    War(Sub(30, plat::ByteWriter().U32(static_cast<uint32_t>(c.leaver)).Take()));
    EXPECT_EQ(f.Players[c.leaver == kOwnId ? 0 : 1].InUse, 0) << c.map;
    const decltype(shown) none{};
    EXPECT_EQ(hud->StatusValues, c.cleared ? none : shown) << c.map << " " << c.leaver;
    qe_WarHud = nullptr;
  }
}

}  // namespace
