// The calls that bring skill effects, the ability show and the cooperation light onto the screens: the fight
// screen's action step (TRV::PlayFigureEffect through the effect hook), its combatant drawing (the ability
// shows), the fight scene's drawing (the cooperation light) and the man drawing's timed skill effect.
#include <vector>

#include "testsupport/kf_effect_slots_fixture.h"
#include "fight/RV_Messages.h"
#include "fight/RV_Screen.h"
#include "testsupport/fight_state_builder.h"
#include "world/qe_man.h"

namespace kftest {
namespace {

using testkit::SkillEffectEntry;

std::vector<uint8_t> g_sent;

SkillEffectEntry CallDef(int pages, uint8_t kind, uint8_t leadInLast) {
  SkillEffectEntry e;
  e.MotionKind = kind;
  e.LeadInLast = leadInLast;
  e.Pace = 20;
  for (int i = 0; i < pages; ++i) e.AddPage("100", 8, 8);
  return e;
}

// The men's timed skill effects drawn by the martial arts' effect players, as the app's man hooks do.
class SkillEffectManHooks : public TManHooks {
 public:
  bool DrawSkillEffect(int32_t effectId, int32_t x, int32_t y, bool keyed) override {
    return DrawWorldSkillEffect(effectId, x, y, keyed);
  }
};

class FightCallsTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    SetManHooks(&manHooks_);
    savedPlayer_ = TRV::SkillEffectPlayer;
    savedShown_ = TRV::ShownSkillPlayer;
    InstallSkillEffectHooks();
    TRV::ActionSent = [](uint8_t kind, int, int) { g_sent.push_back(kind); };
    g_sent.clear();
    AddEffect(1, "200101", CallDef(6, 0, 4));  // pages at the caster
    AddEffect(1, "200201", CallDef(6, 7, 2));  // a motion kind that never ends its run by itself
    AddPicture("KongFu.mrg", "100", SolidPicture(8, 8, 0x0841));
    AddPicture("KongFu6.mrg", "383", FrameStrip(180, 17));
    OpenArchives();
    rv_ = std::make_unique<TRV>();
    RV = rv_.get();
  }
  void TearDown() override {
    RV->LeaveFight();
    RV = nullptr;
    rv_.reset();
    FreeSkillEffectGlobals();
    PureShowTable = {};
    TRV::SkillEffectPlayer = savedPlayer_;
    TRV::ShownSkillPlayer = savedShown_;
    TRV::ActionSent = nullptr;
    SetManHooks(nullptr);
    EffectTest::TearDown();
  }
  SkillEffectManHooks manHooks_;
  // A fight of kind 1 with the own player (id 77) on (20, 20) and an NPC on (24, 21).
  TRV_Fight& Enter() {
    RV->FightKind = 1;
    RV->EnterFight();
    TRV_Fight& f = *ActiveFight;
    f.FightKind = 1;
    testkit::LayOutOpenGrid(f, 1600, 960);
    testkit::AddCombatant(f, true, 77, 20, 20, 3, 1);
    testkit::AddCombatant(f, false, 517, 24, 21, 9, 2);
    testkit::FinishFightState(f);
    return f;
  }
  // Plays the own attack step until its effect has ended (at most 400 frames); the frames it took.
  int PlayOwnAttack(TRV_Fight& f, int32_t skill) {
    Human& own = f.Players[0];
    own.ActionId = skill;
    own.ActionStep = 2;
    int frames = 0;
    while (own.ActionStep == 2 && frames < 400) {
      RV->PlayFigureEffect(1, 0, TFightPoint{300, 300}, TFightPoint{500, 300});
      Tick();
      ++frames;
    }
    return frames;
  }

  std::unique_ptr<TRV> rv_;
  bool (*savedPlayer_)(int32_t, int32_t, TFightPoint, TFightPoint) = nullptr;
  bool (*savedShown_)(int32_t, int32_t, TFightPoint) = nullptr;
};

TEST_F(FightCallsTest, OwnAttackEffectPlaysOverFramesThenTheAttackStepGoesOnAndIsReported) {
  TRV_Fight& f = Enter();
  const int frames = PlayOwnAttack(f, 200101);
  EXPECT_EQ(f.Players[0].ActionStep, 3);
  EXPECT_GT(frames, 3);
  EXPECT_LT(frames, 400);
  EXPECT_EQ(kf_.CurrentCombatantId, 77);
  EXPECT_NE(qe_ScreenPic.PixelAt(300, 300), 0);  // the lead-in pages were drawn at the figure
  EXPECT_EQ(g_sent, std::vector<uint8_t>{216});
  // A definition of motion kind 7 ends with its lead-in: the attack does not wait forever.
  g_sent.clear();
  const int frames7 = PlayOwnAttack(f, 200201);
  EXPECT_EQ(f.Players[0].ActionStep, 3);
  EXPECT_LT(frames7, 400);
  EXPECT_EQ(g_sent, std::vector<uint8_t>{216});
  // Leaving the fight frees every effect player.
  ASSERT_NE(kf_.EffectPlayer(0), nullptr);
  RV->LeaveFight();
  EXPECT_EQ(kf_.EffectPlayer(0), nullptr);
  EXPECT_EQ(kf_.EffectKeyFill, 0);
}

TEST_F(FightCallsTest, AttackOfTheHiddenWeaponClassPlaysTheHiddenWeaponEffect) {
  SkillAttributeRecord hidden;
  hidden.ArtId = 2001;
  hidden.BasicKinds = {15, 0, 0};
  kf_.SetAttributes({hidden});
  TRV_Fight& f = Enter();
  PlayOwnAttack(f, 200101);
  EXPECT_EQ(f.Players[0].ActionStep, 3);
  bool hiddenEffect = false, ownSkill = false;
  for (const EffectSlotKey& k : kf_.EffectKeys) {
    hiddenEffect |= k.SkillId == 801401;
    ownSkill |= k.SkillId == 200101;
  }
  EXPECT_TRUE(hiddenEffect);
  EXPECT_FALSE(ownSkill);
  // The choice: the attack class (10, 15) first, then a player's pose; NPCs (1000 + i) have no pose rule.
  struct Case {
    int32_t skill, owner;
    uint8_t pose;
    int32_t effect;
  };
  for (const Case& c : {Case{200101, 0, 0, 801401}, Case{200201, 0, 0, 200201}, Case{200201, 0, 171, 801001},
                        Case{200201, 3, 4, 801401}, Case{200201, 1003, 4, 200201}, Case{200201, 2001, 172, 200201}}) {
    EXPECT_EQ(FightFigureEffect(c.skill, c.owner, c.pose), c.effect) << c.skill << " " << c.owner;
  }
}

TEST_F(FightCallsTest, AbilityCodesFromTheFightShowOverTheCombatant) {
  TRV_Fight& f = Enter();
  HandleFightMessage(239, LongToText(77) + std::string(1, '\x1F'));  // status 31: code A
  ASSERT_EQ(AbilityCodeA(f.Players[0]), 31);
  DrawAbilityShows(0, 300, 300);  // no show object yet: nothing
  PureShow = new TSOV_PureShow();
  std::string seen;
  int draws = 0;
  while (AbilityCodeA(f.Players[0]) != 0 && draws < 200) {
    DrawAbilityShows(0, 300, 300);
    if (!PureShow->LastText.empty()) seen = PureShow->LastText;
    Tick();
    ++draws;
  }
  EXPECT_EQ(seen, "铁布衫");
  EXPECT_EQ(AbilityCodeA(f.Players[0]), 0);
  EXPECT_GT(draws, 17);
  // An inner art (code C) of a player.
  HandleFightMessage(239, LongToText(77) + std::string(1, '\x49'));  // status 73
  ASSERT_EQ(InnerArtCodeC(f.Players[0]), 73);
  DrawAbilityShows(0, 300, 300);
  EXPECT_EQ(PureShow->LastText, "真.九阴真经");
  // Outside the player records nothing is shown.
  PureShow->LastText.clear();
  DrawAbilityShows(250, 300, 300);
  EXPECT_TRUE(PureShow->LastText.empty());
}

TEST_F(FightCallsTest, ManDrawingPlaysItsTimedSkillEffectAtTheFigure) {
  Tqe_Man& man = men_->OwnMan();
  man.X = 400;
  man.Y = 250;
  man.SkillEffectShown = 1;
  man.SkillEffectId = 200101;
  man.SkillEffectVariant = 0;
  const uint32_t savedNow = CurrentTimeMs;
  CurrentTimeMs = 1000;
  man.SkillEffectStart = 1000;
  man.SkillEffectDuration = 100;
  man.Draw(0, 0);
  EXPECT_NE(qe_ScreenPic.PixelAt(400, 250), 0);
  EXPECT_EQ(man.SkillEffectShown, 1);
  CurrentTimeMs = 1100;
  man.Draw(0, 0);
  EXPECT_EQ(man.SkillEffectShown, 0);  // its time is over
  CurrentTimeMs = savedNow;
}

TEST_F(FightCallsTest, OwnTurnInARealTimeFightCutsTheEffectShortAndTheEndIsRecorded) {
  // (real-time fight, the own record's turn open, the record is the own man's) -> the effect ends at once.
  struct Case {
    bool realTime, turn, ownMan, cut;
  };
  for (const Case& c : {Case{true, true, true, true}, Case{true, false, true, false}, Case{false, true, true, false},
                        Case{true, true, false, false}}) {
    TRV_Fight& f = Enter();
    qe_Role->RealTimeBattle = c.realTime ? 1 : 0;
    Human& own = f.Players[0];
    own.ActionPermit = c.turn ? 1 : 0;
    if (!c.ownMan) own.Id = 78;  // the own man is the record's code 77
    g_sent.clear();
    RV->LastEffectTime = 0;
    RV->LastEffectSkill = 0;
    const int frames = PlayOwnAttack(f, 200101);
    SCOPED_TRACE(testing::Message() << c.realTime << c.turn << c.ownMan);
    EXPECT_EQ(own.ActionStep, 3);
    if (c.cut) {
      EXPECT_EQ(frames, 1);
    } else {
      EXPECT_GT(frames, 3);
    }
    // The next action starts its run from the beginning either way.
    ASSERT_NE(kf_.EffectPlayer(0), nullptr);
    EXPECT_EQ(kf_.EffectPlayer(0)->CurrentPage, 0);
    EXPECT_EQ(kf_.EffectPlayer(0)->InLeadIn, 1);
    EXPECT_EQ(g_sent, std::vector<uint8_t>{216});
    EXPECT_EQ(RV->LastEffectSkill, 200101);
    EXPECT_NEAR(RV->LastEffectTime, plat::OleNow(), 25.0 / 86400000);  // the clock ticked once since
    RV->LeaveFight();
  }
  qe_Role->RealTimeBattle = 0;
}

std::vector<TFightScreenMark> g_texts;

TEST_F(FightCallsTest, CooperationSkillPlaysAtThePlayersCellWithItsNameUntilItsEffectEnds) {
  kf_.SetSkillNames({SkillNameRecord{2002, "合击"}});
  TRV_Fight& f = Enter();
  // The cooperation skill 200201 (motion kind 7) and, at the same time, the own attack 200101.
  HandleFightMessage(229, LongToText(77) + WordToText(2002) + std::string(2, '\0'));
  Human& own = f.Players[0];
  ASSERT_EQ(own.CooperationSkill, 200201);
  own.ActionId = 200101;
  own.ActionStep = 2;
  own.FrameTime = 9;
  BuildMergedCombatantList(f);
  const Human& m = f.MergedCombatants[0];
  const int32_t nameX = m.PixelOffsetX + f.MapOriginX - 4 * 4 + 130, nameY = m.PixelOffsetY + f.MapOriginY + 10;
  g_texts.clear();
  qe_FightScreenTrace = [](const TFightScreenMark& mark) {
    if (mark.Kind == 't') g_texts.push_back({mark.Kind, mark.X, mark.Y, {}, mark.Colour, mark.Extra});
  };
  int frames = 0, named = 0, shownFrames = -1, attackFrames = -1;
  while ((shownFrames < 0 || attackFrames < 0) && frames < 400) {
    g_texts.clear();
    RV->AnimateFightFigures();
    ++frames;
    for (const TFightScreenMark& t : g_texts) named += t.X == nameX && t.Y == nameY && t.Extra == 1;
    if (shownFrames < 0 && own.CooperationSkill == 0) shownFrames = frames;
    if (attackFrames < 0 && own.ActionStep == 3) attackFrames = frames;
    Tick();
  }
  EXPECT_TRUE(own.CooperationSkillName.Empty());
  EXPECT_GT(shownFrames, 1);
  EXPECT_EQ(named, shownFrames);  // the name over the figure every frame the skill showed, then no more
  // The skill played under the player's own caster key, apart from the attack's effect.
  bool shown = false;
  for (const EffectSlotKey& k : kf_.EffectKeys) shown |= k.SkillId == 200201 && k.CasterKey == 0;
  EXPECT_TRUE(shown);
  // The attack went on by itself: its step moved on, its animation restarted and it was reported once.
  EXPECT_GT(attackFrames, 3);
  EXPECT_EQ(own.FrameTime, 0);
  EXPECT_EQ(g_sent, std::vector<uint8_t>{216});
  // Once over, nothing more is written over the player.
  g_texts.clear();
  RV->AnimateFightFigures();
  EXPECT_TRUE(g_texts.empty());
  qe_FightScreenTrace = nullptr;
  // Without the effect manager's hook the skill ends at once.
  TRV::ShownSkillPlayer = nullptr;
  HandleFightMessage(229, LongToText(77) + WordToText(2002) + std::string(2, '\0'));
  RV->AnimateFightFigures();
  EXPECT_EQ(own.CooperationSkill, 0);
}

TEST_F(FightCallsTest, CooperationSkillAnnouncedBetweenStepsShowsItsNameAtTheFigure) {
  kf_.SetSkillNames({SkillNameRecord{2002, "合击"}});
  TRV_Fight& f = Enter();
  BuildMergedCombatantList(f);
  // The figure has moved and the skill arrives before the next step rebuilds the merged copies.
  Human& own = f.Players[0];
  own.PixelOffsetX += 30;
  HandleFightMessage(229, LongToText(77) + WordToText(2002) + std::string(2, '\0'));
  ASSERT_EQ(own.CooperationSkill, 200201);
  struct TName {
    std::string text;
    int32_t x = 0, y = 0;
  };
  static std::vector<TName> names;
  names.clear();
  qe_FightScreenTrace = [](const TFightScreenMark& mark) {
    if (mark.Kind == 't' && mark.Extra == 1) names.push_back({std::string(mark.Text), mark.X, mark.Y});
  };
  TRV::ShownSkillPlayer = nullptr;  // no effect: the skill shows for this one frame
  RV->AnimateFightFigures();
  qe_FightScreenTrace = nullptr;
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].text, "合击");
  EXPECT_EQ(names[0].x, own.PixelOffsetX + f.MapOriginX - 4 * 4 + 130);
  EXPECT_EQ(names[0].y, own.PixelOffsetY + f.MapOriginY + 10);
  EXPECT_EQ(own.CooperationSkill, 0);
}

}  // namespace
}  // namespace kftest
