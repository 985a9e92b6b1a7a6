// Tests of the fight scene's figures (players, guards, the war mode, NPC code layers, sea monsters), the
// war-mode tint and the scene objects (the fight-kind-8 scene and the camp-battle structures).
#include <gtest/gtest.h>

#include "martial/SOV_CooperateLight.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_ScreenTrace_test.h"
#include "world/qe_players.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

struct TCalled {
  TFigureCall Call;
  int32_t Tint;
};
std::vector<TCalled>& Calls() {
  static std::vector<TCalled> calls;
  return calls;
}

void Capture(int kind, int32_t x, int32_t y, int32_t figure, int32_t action, int32_t direction, int32_t frame,
             int32_t tint, const Human&) {
  TFigureCall c = qe_FightFigureCall ? *qe_FightFigureCall : TFigureCall{};
  c.Kind = static_cast<TFigureCall::TKind>(kind);
  c.X = x, c.Y = y, c.Figure = figure, c.Action = action, c.Direction = direction, c.Frame = frame;
  Calls().push_back({c, tint});
}

constexpr int32_t kFigureOtherId = 20002;

class FightFigureTest : public FightScreenTest {
 protected:
  FightFigureTest() {
    saved_ = TRV::FigureDrawer;
    TRV::FigureDrawer = Capture;
    qe_FightFigureHooks = TFightFigureHooks{};
    Calls().clear();
  }
  ~FightFigureTest() override {
    TRV::FigureDrawer = saved_;
    qe_FightFigureHooks = TFightFigureHooks{};
    qe_FightScreen.SeeStealth = qe_FightScreen.RevealConcealed = 0;
    FightRoleAccess::OwnMapNumberHook = nullptr;
    FightRoleAccess::StructureHook = nullptr;
    Calls().clear();
  }
  // The own player (merged 0), another player on the map (merged 1) and an NPC (merged 2).
  TRV_Fight& Battle3(uint8_t kind) {
    if (ActiveFight) RV->LeaveFight();
    TRV_Fight& f = Enter(kind);
    testkit::LayOutOpenGrid(f, 1600, 960);
    testkit::AddCombatant(f, true, kOwnId, 20, 20, 3, 1);
    testkit::AddCombatant(f, true, kFigureOtherId, 22, 20, 4, 2);
    testkit::AddCombatant(f, false, 517, 24, 21, 9, 2);
    testkit::FinishFightState(f);
    men->AddMan(kFigureOtherId);
    return f;
  }
  void Refresh(TRV_Fight& f) { testkit::FinishFightState(f); }
  void Draw(int kind, int index) {
    Calls().clear();
    DrawnMarks().clear();
    RV->DrawCombatantFigure(kind, index, 400, 300, 5, 2);
  }
  decltype(TRV::FigureDrawer) saved_;
};

TEST_F(FightFigureTest, JumpingPlayersShowShadowRaisedBodyAndTheirText) {
  TRV_Fight& f = Battle3(3);
  qe_FightServices.SkillName = [](int32_t id) { return id == 123 ? std::string("太极拳") : std::string(); };
  qe_FightFigureHooks.CurrentArtId = [] { return int32_t{123}; };
  f.Players[0].LeapHeight = f.Players[1].LeapHeight = 40;
  Refresh(f);
  struct Case {
    int index;
    const char* text;
  };
  for (const Case& c : {Case{0, "太极拳"}, Case{1, "轻功跳跃"}}) {
    Draw(0, c.index);
    ASSERT_EQ(Calls().size(), 2u) << c.index;
    const TFigureCall& shadow = Calls()[0].Call;
    const TFigureCall& body = Calls()[1].Call;
    EXPECT_EQ(shadow.Kind, TFigureCall::Man);
    EXPECT_EQ(shadow.Y, 310);
    EXPECT_FALSE(shadow.Body);
    EXPECT_TRUE(shadow.Shadow);
    EXPECT_EQ(shadow.ShadowKind, 4);
    EXPECT_EQ(shadow.ThirdFlag, 1);
    EXPECT_EQ(body.Y, 260);
    EXPECT_TRUE(body.Body);
    EXPECT_FALSE(body.Shadow);
    EXPECT_TRUE(Has('t', c.text, 370, 200)) << c.text;
  }
}

TEST_F(FightFigureTest, LookRecordComesFromTheMansWornLooksAndSect) {
  TRV_Fight& f = Battle3(3);
  Tqe_Man* other = men->GetMan(men->IndexOfId(kFigureOtherId));
  other->StateSlots[0].Code = 1201;
  other->StateSlots[1].Code = 1302;
  other->StateSlots[2].Code = 1403;
  ASSERT_NE(other->GetPlayer(), nullptr);
  other->GetPlayer()->sectId = 10;
  struct Case {
    uint8_t variant;
    int16_t first;
  };
  for (const Case& c : {Case{2, -2}, Case{1, 1201}}) {
    other->StatusByte3 = c.variant;
    f.PlayersChanged = 0;
    Draw(0, 1);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].Call.Look[0], c.first);
    EXPECT_EQ(Calls()[0].Call.Look[2], 1403);
    EXPECT_EQ(Calls()[0].Call.Figure, 4);
    // The weapon look is copied once: the first drawing marks the players changed, the next does not.
    EXPECT_EQ(f.Players[1].WeaponCode, 1403);
  }
  EXPECT_EQ(f.PlayersChanged, 0);
  // A player whose man is not on the map is not drawn.
  men->RemoveMan(kFigureOtherId);
  Draw(0, 1);
  EXPECT_TRUE(Calls().empty());
}

// The holder of the first world title is drawn with the special figure while the player list keeps the body
// look saved for it (bit 7: the female figure 131), except in the war mode.
TEST_F(FightFigureTest, TheTitleHolderTakesTheSpecialFigureWhileALookIsSaved) {
  TRV_Fight& f = Battle3(3);
  Tqe_PlayerManager players;
  Tqe_PlayerManager* kept = qe_PlayerManager;
  qe_PlayerManager = &players;
  Human& r = f.Players[1];
  r.Code = 4711;
  players.TitleHolderIds[0] = 4711;
  struct Case {
    uint8_t saved;
    int32_t fightKind, kind;
  };
  for (const Case& c : {Case{140, 3, 131}, Case{5, 3, 5}, Case{140, 19, 0}, Case{0, 3, 0}}) {
    players.SpecialFigureSavedLook = c.saved;
    f.FightKind = c.fightKind;
    EXPECT_EQ(TitleBodyKind(f, r), c.kind) << int(c.saved) << " " << c.fightKind;
  }
  qe_PlayerManager = kept;
}

TEST_F(FightFigureTest, StealthyPlayersAreHiddenBareOrBlinking) {
  TRV_Fight& f = Battle3(3);
  struct Case {
    uint8_t stealth, stealth2, see, blink;
    int expect;  // 0 nothing, 1 full figure, 2 bare figure
  };
  const Case cases[] = {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}, {1, 0, 1, 0, 1}, {2, 0, 0, 0, 2},
                        {0, 1, 0, 0, 0}, {1, 0, 0, 1, 1}, {1, 0, 0, 4, 0}, {1, 0, 2, 0, 0}};
  for (const Case& c : cases) {
    f.Players[1].Stealth = c.stealth;
    f.Players[1].Stealth2 = c.stealth2;
    f.Players[1].StealthBlink = c.blink;  // grows by one before the test: 1 -> 2 draws, 4 -> 0 does not
    qe_FightScreen.SeeStealth = c.see;
    f.Players[1].InAttackArea = 1;  // a full figure carries the mark's tint, a bare one none
    Refresh(f);
    Draw(0, 1);
    const std::string what = std::to_string(c.stealth) + std::to_string(c.stealth2) + std::to_string(c.see) +
                             std::to_string(c.blink);
    if (c.expect == 0) {
      EXPECT_TRUE(Calls().empty()) << what;
      continue;
    }
    ASSERT_EQ(Calls().size(), 1u) << what;
    EXPECT_EQ(Calls()[0].Tint, c.expect == 1 ? 8 : 0) << what;
    EXPECT_EQ(Calls()[0].Call.Look[0], c.expect == 2 ? -2 : 0) << what;
    EXPECT_EQ(Calls()[0].Call.ThirdFlag, c.expect == 2 ? 1 : 0) << what;
  }
}

TEST_F(FightFigureTest, MountsDrawBesideTheRider) {
  TRV_Fight& f = Battle3(3);
  NpcTable[44].Figure = 31001;
  NpcIdIndex[4777] = 44;
  struct Case {
    uint16_t code;
    uint8_t shown, manShown;
    int32_t life;
    int32_t figure;  // 0: no mount drawn
    TFigureCall::TKind kind;
  };
  const Case cases[] = {{4777, 1, 0, 10, 31001, TFigureCall::Whole},
                        {4777, 1, 0, 0, 0, TFigureCall::Whole},
                        {65535, 0, 1, 0, 3, TFigureCall::Man},
                        {65535, 0, 0, 0, 0, TFigureCall::Man}};
  for (const Case& c : cases) {
    f.Players[0].MountCode = c.code;
    f.Players[0].MountShown = c.shown;
    f.Players[0].ManMountShown = c.manShown;
    f.Players[0].MountLife = c.life;
    Refresh(f);
    Draw(0, 0);
    ASSERT_EQ(Calls().size(), c.figure ? 2u : 1u) << c.code;
    if (!c.figure) continue;
    const TCalled& m = Calls()[1];
    EXPECT_EQ(m.Call.Figure, c.figure);
    EXPECT_EQ(m.Call.Kind, c.kind);
    EXPECT_EQ(m.Call.X, 410);
    EXPECT_EQ(m.Call.Y, 325);
    EXPECT_EQ(m.Tint, 8);
  }
  NpcTable[44] = NpcRecord{};
  NpcIdIndex[4777] = 0;
}

TEST_F(FightFigureTest, EventEffectsSpecialLookAndCooperationLight) {
  TRV_Fight& f = Battle3(3);
  Human& p = f.Players[0];
  p.EventFlagA = 1;
  p.EventCounterA = 30;
  p.EventFlagB = 1;
  p.EventCounterB = 5;
  p.EventCounterC = 21;
  p.InCombo = p.ComboLightPending = 1;
  qe_FightFigureHooks.AnyCodeInItemTable = [](int16_t, int16_t, int16_t) { return true; };
  RV->Frame80 = 3;
  Refresh(f);
  Draw(0, 0);
  // The glow of the special look, then the event effects, at their places and frames.
  const std::vector<TDrawn> pics = Marks('p');
  ASSERT_EQ(pics.size(), 5u);
  EXPECT_EQ(pics[0].Text, "076");
  EXPECT_EQ(pics[0].X, 325);
  EXPECT_EQ(pics[0].Extra, 450);
  EXPECT_EQ(pics[2].Text, "238");
  EXPECT_EQ(pics[2].X, 250);
  EXPECT_EQ(pics[2].Y, 100);
  EXPECT_EQ(pics[2].Extra, 350 * 30);
  EXPECT_EQ(pics[4].Text, "218");
  EXPECT_EQ(pics[4].Extra, 200 * 21);
  // Both effects have run through; the light is placed once over the figure.
  EXPECT_EQ(p.EventFlagA, 0);
  EXPECT_EQ(p.EventFlagB, 0);
  ASSERT_NE(CooperateLight, nullptr);
  EXPECT_EQ(CooperateLight->X, 360);
  EXPECT_EQ(CooperateLight->Y, 200);
  EXPECT_EQ(p.ComboLightPending, 0);
  FreeCooperateLight();
  // No glow on the maps 17001..17090.
  FightRoleAccess::OwnMapNumberHook = [] { return int32_t{17005}; };
  Draw(0, 0);
  EXPECT_TRUE(Marks('p', "076").empty());
}

TEST_F(FightFigureTest, CampShowOfKind15FallsEightPixelsAFrameAndEnds) {
  TRV_Fight& f = Battle3(15);
  f.Kind15ShowOn = 1;
  f.Kind15Show = 2;
  std::vector<int32_t> ys;
  for (int frame = 0; frame < 20 && f.Kind15ShowOn; ++frame) {
    Draw(0, 0);
    for (const TCalled& c : Calls())
      if (c.Call.Figure == 41163) ys.push_back(c.Call.Y);
  }
  ASSERT_EQ(ys.size(), 16u);  // steps 8..128
  for (size_t i = 0; i < ys.size(); ++i) EXPECT_EQ(ys[i], 300 + 8 * static_cast<int32_t>(i + 1) - 100);
  EXPECT_EQ(f.Kind15ShowOn, 0);
  EXPECT_EQ(f.Kind15ShowStep, 0);
  // Every player of kind 15 wears the bomb-battle figure, untinted.
  Draw(0, 1);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].Call.Figure, 42103);
}

TEST_F(FightFigureTest, WarModeItemsLightReplaceOrHideTheFigure) {
  TRV_Fight& f = Battle3(19);
  static uint16_t item = 0;
  qe_FightFigureHooks.WarTeamSlot = [](int team, int slot, uint8_t& held, uint16_t& code) {
    held = team == 3 && slot == 5 ? 1 : 0;
    code = item;
    return true;
  };
  f.Players[0].WarTeam = f.Players[1].WarTeam = 3;
  Refresh(f);
  struct Case {
    uint16_t item;
    int index;
    int32_t figure;  // -1 nothing
    int32_t tint;
    bool hiddenText;
  };
  const Case cases[] = {{4167, 0, 3, 10, true}, {4167, 1, -1, 0, false}, {4110, 1, 10686, 0, false},
                        {4126, 0, 10681, 0, false}, {0, 1, 4, 0, false}};
  for (const Case& c : cases) {
    item = c.item;
    Draw(0, c.index);
    if (c.figure < 0) {
      EXPECT_TRUE(Calls().empty()) << c.item;
      continue;
    }
    ASSERT_EQ(Calls().size(), 1u) << c.item;
    EXPECT_EQ(Calls()[0].Call.Figure, c.figure) << c.item;
    EXPECT_EQ(Calls()[0].Tint, c.tint) << c.item;
    EXPECT_EQ(Has('t', "隐身中", 380, 265), c.hiddenText) << c.item;
  }
  // A glow item adds its picture behind the figure.
  item = 4087;
  Draw(0, 1);
  EXPECT_TRUE(Has('p', "53", 250, 110));
  EXPECT_TRUE(IsWarModeFlagHolder(f, 1, 4087));
  EXPECT_FALSE(IsWarModeFlagHolder(f, 1, 4088));
  EXPECT_FALSE(IsWarModeFlagHolder(f, 2, 4087));  // the NPC has no war team
}

TEST_F(FightFigureTest, GuardsWearTheirOwnersFigure) {
  TRV_Fight& f = Battle3(3);
  Human& guard = f.Npcs[0];
  guard.OwnerId = kOwnId;
  guard.LinkedNpcIndex = 0;
  guard.InAttackArea = 0;
  f.Players[0].StatusValues[5] = 1;  // the owner is poisoned: tint 2 through mode 2
  struct Case {
    int32_t code;
    int32_t tint;
  };
  for (const Case& c : {Case{38520, 7}, Case{38179, 2}}) {
    guard.Code = c.code;
    Refresh(f);
    Calls().clear();
    RV->DrawGuardFigure(0, 2, 400, 300, 0, 0);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].Call.Figure, 3);  // the owner's body kind
    EXPECT_EQ(Calls()[0].Tint, c.tint) << c.code;
  }
}

TEST_F(FightFigureTest, WarModeStatesOverrideTheTint) {
  TRV_Fight& f = Battle3(19);
  struct Case {
    uint8_t kind;
    bool down;
    int state;
    uint8_t value;
    int32_t tint;
  };
  const Case cases[] = {{19, true, 0, 0, 10}, {19, true, 8, 1, 2}, {19, false, 74, 1, 7}, {19, false, 7, 1, 21},
                        {19, false, 8, 2, 0},  {3, false, 8, 1, 0},  {19, false, 16, 1, 5}};
  for (const Case& c : cases) {
    f.FightKind = c.kind;
    Human& h = f.Players[1];
    std::fill(std::begin(h.WarStates), std::end(h.WarStates), uint8_t{0});
    h.Down = c.down;
    h.WarStates[c.state] = c.value;
    Refresh(f);
    EXPECT_EQ(FigureTint(0, 1), c.tint) << c.state << " " << int(c.value);
  }
}

// ---------------------------------------------------------------- NPCs

class NpcFigureTest : public FightFigureTest {
 protected:
  TRV_Fight& Npc(uint8_t kind, int32_t code) {
    TRV_Fight& f = Battle3(kind);
    f.Npcs[0].Code = code;
    f.Npcs[0].Id = 100000000 + code;
    Refresh(f);
    return f;
  }
  void DrawNpc() { Draw(1, 2); }
};

TEST_F(NpcFigureTest, StatePicturesAndTheTripleShadow) {
  TRV_Fight& f = Npc(3, 60721);
  RV->Banner13Frame = 6;
  struct Case {
    uint8_t state;
    const char* picture;
    int32_t x, y, top;
  };
  for (const Case& c : {Case{2, "1", 330, 250, 552}, Case{3, "2", 310, 150, 1164}, Case{4, "3", 300, 150, 1260}}) {
    f.NpcPictureStates[1] = c.state;
    DrawNpc();
    const auto p = Marks('p', c.picture);
    ASSERT_EQ(p.size(), 1u) << int(c.state);
    EXPECT_EQ(p[0].X, c.x);
    EXPECT_EQ(p[0].Y, c.y);
    EXPECT_EQ(p[0].Extra, c.top);
    EXPECT_EQ(Calls().size(), 1u);
  }
  f.NpcPictureStates[1] = 5;
  DrawNpc();
  EXPECT_TRUE(Marks('p').empty());
  Npc(3, 40036);
  DrawNpc();
  ASSERT_EQ(Calls().size(), 4u);
  EXPECT_EQ(Calls()[1].Call.Figure, 20452);
  EXPECT_EQ(Calls()[1].Call.X, 398);
  EXPECT_EQ(Calls()[1].Call.Y, 352);
  EXPECT_EQ(Calls()[1].Tint, 7);
  EXPECT_EQ(Calls()[3].Call.Figure, 9);
}

TEST_F(NpcFigureTest, KingMarkShowsOverItsNpcForSixSeconds) {
  static uint8_t mark = 0;
  static uint32_t setAt = 0;
  mark = 2;
  setAt = CurrentTimeMs - 3000;
  qe_FightFigureHooks.KingMark = [](uint8_t& m, uint32_t& t) {
    m = mark;
    t = setAt;
    return true;
  };
  qe_FightFigureHooks.ClearKingMark = [] { mark = 0, setAt = 0; };
  TRV_Fight& f = Npc(3, 60719);
  f.SceneId = 1713300;
  DrawNpc();
  EXPECT_EQ(Marks('p', "king").size(), 1u);
  Npc(3, 60718).SceneId = 1713300;
  DrawNpc();
  EXPECT_TRUE(Marks('p', "king").empty());
  CurrentTimeMs += 4000;
  DrawNpc();
  EXPECT_EQ(mark, 0);
  EXPECT_EQ(setAt, 0u);
}

TEST_F(NpcFigureTest, SleepingTextSnakesStructuresAndConcealedNpcs) {
  struct Case {
    uint8_t kind;
    int32_t code;
    int32_t leap;
    uint8_t snake;
    int32_t figure;  // of the last call; -1 nothing drawn
    int32_t x, y;
  };
  static FightRoleAccess::TStructure structure{true, 5, 31234};
  FightRoleAccess::StructureHook = [](int record, FightRoleAccess::TStructure& out) {
    out = structure;
    return record == 4;
  };
  FightRoleAccess::OwnMapNumberHook = [] { return int32_t{9609}; };  // 9 - 5: record 4
  const Case cases[] = {{3, 44010, 30, 1, 9, 400, 270},    {3, 44007, 0, 0, 31234, 480, 340},
                        {15, 44007, 0, 0, 9, 400, 300},    {3, 44005, 0, 0, 31234, 400, 300},
                        {3, 44007, 0, 1, -1, 0, 0},        {3, 40500, 0, 1, -1, 0, 0},
                        {3, 40500, 20, 1, 9, 400, 280},    {19, 63030, 0, 0, -1, 0, 0},
                        {19, 517, 0, 0, 9, 400, 300},      {3, 60443, 0, 0, 10694, 400, 300}};
  for (const Case& c : cases) {
    TRV_Fight& f = Npc(c.kind, c.code);
    f.SleepTextShown = 1;
    RV->SnakeShown = c.snake;
    RV->Twelve9Frame = 20;
    f.Npcs[0].LeapHeight = c.leap;
    Refresh(f);
    DrawNpc();
    if (c.figure < 0) {
      EXPECT_TRUE(Calls().empty()) << c.code;
      continue;
    }
    ASSERT_FALSE(Calls().empty()) << c.code;
    EXPECT_EQ(Calls().back().Call.Figure, c.figure) << c.code;
    EXPECT_EQ(Calls().back().Call.X, c.x) << c.code;
    EXPECT_EQ(Calls().back().Call.Y, c.y) << c.code;
    EXPECT_EQ(Has('t', "『ZZZzzz…』", 320, 50), c.code == 44010) << c.code;
  }
  // A concealed NPC of the war mode shows dimmed only when the fight reveals it.
  TRV_Fight& f = Npc(19, 517);
  f.Npcs[0].Concealed = 1;
  Refresh(f);
  DrawNpc();
  EXPECT_TRUE(Calls().empty());
  qe_FightScreen.RevealConcealed = 1;
  DrawNpc();
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].Tint, 10);
  EXPECT_TRUE(Has('t', "隐身中", 380, 265));
}

TEST_F(NpcFigureTest, SeaMonsterFrameChangesReachTheFightStep) {
  TRV_Fight& f = Npc(8, 50001);
  f.Npcs[0].FrameTime = 9;
  f.Npcs[0].ActionState = 4;  // frame (9 div 2) mod 5 + 2 = 6
  Refresh(f);
  f.NpcsChanged = 0;
  RV->DrawCombatantFigure(2, 2, 400, 300, 0, 0);
  EXPECT_EQ(f.NpcsChanged, 1);
  EXPECT_EQ(f.Npcs[0].LastFrame, 6);
  f.NpcsChanged = 0;
  RV->DrawCombatantFigure(2, 2, 400, 300, 0, 0);
  EXPECT_EQ(f.NpcsChanged, 0);
}

// ---------------------------------------------------------------- scene objects

class SceneObjectTest : public FightFigureTest {
 protected:
  SceneObjectTest() {
    saved_ = TRV::SceneElementDrawer;
    TRV::SceneElementDrawer = [](int32_t, int32_t, int32_t transform, int32_t state, int32_t) {
      drawn.push_back({transform, state});
    };
    drawn.clear();
  }
  ~SceneObjectTest() override { TRV::SceneElementDrawer = saved_; }
  void DrawObject(int n) {
    RV->ObjectCount = n + 1;
    RV->DrawList[0] = {0, 0, 1000 + n};
    drawn.clear();
    DrawnMarks().clear();
    RV->DrawSceneObject(0);
  }
  static inline std::vector<std::pair<int32_t, int32_t>> drawn;
  decltype(TRV::SceneElementDrawer) saved_;
};

TEST_F(SceneObjectTest, KindEightElementsByNumberStateAndMarks) {
  static int32_t number = 0;
  qe_FightFigureHooks.SceneElementNumber = [](int32_t) { return number; };
  TRV_Fight& f = Battle3(8);
  struct Case {
    int32_t number;
    uint8_t look, inArea, inReach, keyDestroyed;
    int32_t transform, state;  // state -1: not drawn
  };
  const Case cases[] = {{107, 2, 0, 0, 0, 0, 7}, {107, 0, 1, 0, 0, 8, 6}, {150, 2, 0, 1, 0, 6, 3},
                        {150, 0, 0, 0, 0, 0, 1}, {250, 2, 0, 0, 0, 0, -1}, {250, 0, 0, 0, 0, 0, 0},
                        {320, 0, 0, 0, 0, 0, -1}, {8, 0, 0, 0, 1, 0, -1},  {8, 0, 0, 0, 0, 0, 0},
                        {6, 0, 0, 0, 0, 0, -1},  {40, 2, 0, 0, 0, 0, -1}};
  for (const Case& c : cases) {
    number = c.number;
    SceneObject& o = f.SceneObjects[3];
    o.Look = c.look;
    o.InArea = c.inArea;
    o.InReach = c.inReach;
    f.KeyObjectDestroyed = c.keyDestroyed;
    DrawObject(3);
    if (c.state < 0) {
      EXPECT_TRUE(drawn.empty()) << c.number;
      continue;
    }
    ASSERT_EQ(drawn.size(), 1u) << c.number;
    EXPECT_EQ(drawn[0].first, c.transform) << c.number;
    EXPECT_EQ(drawn[0].second, c.state) << c.number;
  }
  // Element 6 of scene 990200 shows at sea event stage 3 only.
  qe_FightFigureHooks.SceneMapNumber = [] { return int32_t{9812}; };
  qe_FightFigureHooks.SeaEventStage = [] { return int32_t{3}; };
  f.SceneId = 990200;
  f.SceneObjects[3].Look = 0;
  number = 6;
  DrawObject(3);
  EXPECT_EQ(drawn.size(), 1u);
}

TEST_F(SceneObjectTest, CampStructuresHitPicturesAndLifeBars) {
  TRV_Fight& f = Battle3(5);
  testkit::AddElement(*RV, "Break3", testkit::CellPicture(4, 1, 108, 57));
  qe_ScreenPic.SetSize(800, 600);
  static int placed = 0;
  placed = 0;
  qe_FightFigureHooks.DrawPlacedObject = [](int32_t, int32_t, uint8_t, int32_t, int32_t) { ++placed; };
  GroundItem& g = f.GroundItems[4];
  g.InUse = 1;
  g.Row = 20;
  g.Col = 20;
  g.Rows = 2;
  g.Life = 20;
  g.UnderCursor = 1;
  const BattleCell& c = f.Cell(20, 20);
  const int32_t cx = c.PixelX + f.MapOriginX, cy = c.PixelY + f.MapOriginY;
  struct Case {
    uint16_t code;
    int32_t barX, barY;  // barX -1: no bar
    int placed;
  };
  const Case cases[] = {{45002, cx + 48, cy + 50 - 32, 1}, {45019, cx - 32, cy + 20 - 32, 1}, {44005, -1, 0, 0},
                        {44008, cx + 48, cy + 20 - 32, 1}};
  for (const Case& k : cases) {
    g.ObjectCode = k.code;
    placed = 0;
    DrawObject(4);
    EXPECT_EQ(placed, k.placed) << k.code;
    const auto bars = Marks('b');
    if (k.barX < 0) {
      EXPECT_TRUE(bars.empty()) << k.code;
      continue;
    }
    ASSERT_EQ(bars.size(), 1u) << k.code;
    EXPECT_EQ(bars[0].X, k.barX) << k.code;
    EXPECT_EQ(bars[0].Y, k.barY) << k.code;
  }
  // On the headquarters' war scenes the layout's banners (kind 42) and fixed buildings (105..154) show no bar.
  g.ObjectCode = 44008;
  const int32_t scene = f.SceneId;
  f.SceneId = 9606;
  const std::pair<uint16_t, bool> kinds[] = {{42, false}, {105, false}, {154, false}, {41, true}, {155, true}};
  for (const auto& [kind, bar] : kinds) {
    g.Serial = kind;
    DrawObject(4);
    EXPECT_EQ(Marks('b').size(), bar ? 1u : 0u) << kind;
  }
  f.SceneId = 9614;  // outside the war scenes every kind has its bar
  g.Serial = 42;
  DrawObject(4);
  EXPECT_EQ(Marks('b').size(), 1u);
  f.SceneId = scene;
  g.Serial = 0;
  // A structure whose hit picture plays shows column AnimPhase of "Break3" in place of itself.
  g.ObjectCode = 45010;
  g.Mark1 = 2;
  g.AnimPhase = 2;
  placed = 0;
  DrawObject(4);
  EXPECT_EQ(placed, 0);
  EXPECT_TRUE(Marks('b').empty());
  EXPECT_EQ(qe_ScreenPic.PixelAt(cx + 5, cy - 15), testkit::CellColour(2, 0));
}

TEST_F(SceneObjectTest, HitSiegeItemsShowTwentyOneHitFramesThenTheirWreck) {
  struct Case {
    int32_t life;
    uint8_t stateAfter;
  };
  for (const Case& c : {Case{0, 2}, Case{12, 0}}) {
    TRV_Fight& f = Battle3(5);
    GroundItem& g = f.GroundItems[7];
    g.InUse = 1;
    g.Mark1 = 2;
    g.AnimPhase = 0;
    g.Life = c.life;
    int frames = 0;
    while (g.Mark1 == 2 && frames < 50) {
      RV->DrawSiegeItems();
      ++frames;
    }
    EXPECT_EQ(frames, 21) << c.life;
    EXPECT_EQ(g.State, c.stateAfter) << c.life;
  }
  // Other fight kinds leave the hit structures alone.
  TRV_Fight& f = Battle3(3);
  f.GroundItems[7].InUse = 1;
  f.GroundItems[7].Mark1 = 2;
  RV->DrawSiegeItems();
  EXPECT_EQ(f.GroundItems[7].AnimPhase, 0);
}

}  // namespace
