// Tests of the overlays over the combatants, the rising figures, the detail lines, the fight notices, the
// grid pictures and the cell effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <tuple>

#include "fight/RV_Figures.h"
#include "fight/RV_GroundTables.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_LookItemCodes.h"
#include "fight/RV_ScreenTrace_test.h"
#include "fight/RV_Time.h"

namespace {

class FightOverlayTest : public FightScreenTest {
 protected:
  FightOverlayTest() { qe_ScreenPic.SetSize(800, 600); }
  // The anchor of merged entry i.
  TOverlayAnchor Anchor(int i) { return OverlayAnchor(*ActiveFight, ActiveFight->MergedCombatants[i]); }
  void Overlays() {
    DrawnMarks().clear();
    RV->DrawCombatantOverlays();
  }
};

TEST_F(FightOverlayTest, FigureTextAndPictureDigits) {
  struct Case {
    int option90;
    int32_t kind;
    const char* text;
    uint8_t mode;
    std::vector<int32_t> xs;  // where the characters land for x = 100
  };
  const Case cases[] = {
      {0, 4, "123", 0, {115, 125, 135}},  // x + 5, then one cell right
      {0, 3, "-35", 0, {123, 133}},       // kind 3 is shifted further; the minus is dropped
      {1, 3, "-35", 0, {115, 130}},       // picture digits: 15 px steps from x
      {0, 3, "", 1, {126}},               // the plus sign
      {1, 3, "", 1, {100}},
      {0, 13, "", 2, {104}},              // "Miss"
  };
  for (const Case& c : cases) {
    static int option90 = 0;
    option90 = c.option90;
    qe_FightScreenHooks.GameOption = [](int n) { return n == 88 ? 1 : n == 90 ? option90 : 0; };
    DrawnMarks().clear();
    DrawDamageNumber(100, 50, c.kind, c.text, c.mode);
    const auto n = Marks('n');
    ASSERT_EQ(n.size(), c.xs.size()) << c.text;
    for (size_t i = 0; i < n.size(); ++i) {
      EXPECT_EQ(n[i].X, c.xs[i]) << c.text << " " << i;
      EXPECT_EQ(n[i].Colour, DamageNumberColour(c.kind));
    }
  }
  qe_FightScreenHooks.GameOption = [](int) { return 0; };  // option 88 off: no figure at all
  DrawnMarks().clear();
  DrawDamageNumber(100, 50, 4, "9", 0);
  EXPECT_TRUE(DrawnMarks().empty());
}

TEST_F(FightOverlayTest, HitListsReadUpwardHealingWithAPlusSplitInTwo) {
  static int option90 = 1;
  qe_FightScreenHooks.GameOption = [](int n) { return n == 88 ? 1 : n == 90 ? option90 : 0; };
  TRV_Fight& f = Battle();
  Human& npc = f.MergedCombatants[1];
  npc.DamageShowCounter = 3;
  npc.DamageHistory[0] = -35;
  npc.DamageHistory[1] = 7;
  npc.StateCodes[3] = 20;
  Overlays();
  const TOverlayAnchor a = Anchor(1);
  // -35 with picture digits: the plus cell at X - 30, the digits at X - 15 and X.
  EXPECT_TRUE(Has('n', "+", a.X - 30, a.Y - 65));
  EXPECT_TRUE(Has('n', "3", a.X - 15, a.Y - 65));
  EXPECT_TRUE(Has('n', "5", a.X, a.Y - 65));
  // 7 split in two: "3" at Y - 65 - 3 and "4" at Y - 40 - 3 (entry 1 stands 3 px higher).
  EXPECT_TRUE(Has('n', "3", a.X - 27 + 15, a.Y - 68));
  EXPECT_TRUE(Has('n', "4", a.X - 27 + 15, a.Y - 43));
}

TEST_F(FightOverlayTest, NamesBarsAndResultMarks) {
  TRV_Fight& f = Battle();
  f.Players[0].Name.Set("Hero");
  f.MergedCombatants[0].Name.Set("Hero");
  f.MergedCombatants[1].Name.Set("Wolf");
  f.MergedCombatants[1].Life = 1;
  f.EndCode = 22;
  qe_FightScreen.ShowResult = 1;
  f.AnimFrameCounter = 0;
  Overlays();
  const TOverlayAnchor own = Anchor(0), npc = Anchor(1);
  EXPECT_TRUE(Has('t', "Hero", own.X - 16, own.Y - 131));
  EXPECT_TRUE(Has('t', "Wolf", npc.X - 16, npc.Y - 131));
  EXPECT_TRUE(Has('t', "胜", own.X - 8, own.Y - 115));
  EXPECT_TRUE(Has('t', "负", npc.X - 8, npc.Y - 115));
  // Blinking: frames 5 and 6 of each seven show no result mark.
  f.AnimFrameCounter = 5;
  Overlays();
  EXPECT_TRUE(Marks('t', "胜").empty());
  // Watching one id: the other shows no name.
  qe_FightScreen.TargetIdState = kOwnId;
  Overlays();
  EXPECT_TRUE(Marks('t', "Wolf").empty());
  EXPECT_FALSE(Marks('t', "Hero").empty());
  // Hidden overlays: nothing at all, token cells included.
  f.FightKind = 5;
  f.Cell(20, 20).GroundItemCode = 58027;
  qe_FightScreen.TokenCellX = qe_FightScreen.TokenCellY = 20;
  RV->HideOverlays = 1;
  Overlays();
  EXPECT_TRUE(DrawnMarks().empty());
}

TEST_F(FightOverlayTest, GainTextRisesAfterTwoHundredMillisecondsAndStopsAtStepTwentyFive) {
  TRV_Fight& f = Battle();
  const TOverlayAnchor a = Anchor(0);
  StartFightGainText(kOwnId, 35, CurrentTimeMs);
  Overlays();
  EXPECT_TRUE(Has('t', "+35", a.X - 8 - 10, a.Y - 50));
  CurrentTimeMs += 201;
  for (int k = 0; k < 30; ++k) Overlays();
  EXPECT_EQ(qe_FightScreen.GainText.Running, 0);
  EXPECT_EQ(qe_FightScreen.GainText.Step, 25);
  StartFightGainText(kOwnId, 7, CurrentTimeMs);  // a second one rises from step 0 again
  Overlays();
  EXPECT_TRUE(Has('t', "+7", a.X - 4 - 10, a.Y - 50));
  (void)f;
}

TEST_F(FightOverlayTest, KindTwentyEightEffectEndsOnceAfterThirtySeconds) {
  TRV_Fight& f = Battle(28);
  (void)f;
  RV->Kind28EffectTimes[6] = CurrentTimeMs;
  CurrentTimeMs += 30000;
  Overlays();
  EXPECT_TRUE(note.Notices.empty());
  CurrentTimeMs += 1;
  Overlays();
  Overlays();
  ASSERT_EQ(note.Notices.size(), 1u);
  EXPECT_EQ(LastNotice(), "铁甲效果结束");
}

TEST_F(FightOverlayTest, DetailLinesAndTables) {
  EXPECT_EQ(GetSectNameById(10), "少林派");
  EXPECT_EQ(GetSectNameById(30), "");
  EXPECT_EQ(GetSectNameById(38), "");
  EXPECT_EQ(FightRoleTitle(1, 13), "");
  EXPECT_EQ(FightRoleTitle(2, 23), "完颜康");
  EXPECT_EQ(FightRoleTitle(1, 37), "");  // out of the table: no title
  EXPECT_EQ(MartialTitleOf(2205), "胡青牛医术");
  EXPECT_EQ(TimedStateBarWidth(0), 5);
  EXPECT_EQ(TimedStateBarWidth(5), 40);
  TRV_Fight& f = Battle(5);
  Human& npc = f.MergedCombatants[1];
  // Six active states: five lines; slot 23 with 300 keeps its line empty.
  for (int k : {1, 2, 23, 24, 25, 26}) npc.StatusValues[k] = k == 23 ? 300 : 1;
  DrawnMarks().clear();
  DrawStateLines(f, 1, 400, 300);
  const auto lines = Marks('t');
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2].Text, "呕血");
  EXPECT_EQ(lines[2].Y, 300 - 30 + 17 * 3);
  // Life text: side 1 stands 10 px lower in fight kind 5; codes 44009.. show the label.
  DrawnMarks().clear();
  DrawLifeText(f, 0, 400, 300);
  EXPECT_EQ(Marks('t')[0].Y, 300 + 10 - 55);
  npc.Code = 44010;
  DrawnMarks().clear();
  DrawLifeText(f, 1, 400, 300);
  EXPECT_EQ(Marks('t')[0].Text, "生命值/最大生命值");
}

// A name keeps off the other figures drawn this frame: the wolf standing before the man has its head before his
// robe, so its name (and the bars under it) move beside its head, off him; a wolf hidden behind him, whose
// head his figure covers, shows no name; with nobody at its head its name stands centred over it.
TEST_F(FightOverlayTest, NamesKeepOffTheOtherFigures) {
  TRV_Fight& f = Battle();
  Human& man = f.MergedCombatants[0];
  Human& wolf = f.MergedCombatants[1];
  man.Name.Set("Hero");
  wolf.Name.Set("Wolf");
  // Entry i drawn with its anchor at (x, y) and its figure's frames in the box (left, top, right, bottom).
  auto drawn = [&](Human& h, int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    h.PixelOffsetX = x - 130 - f.MapOriginX;
    h.PixelOffsetY = y - 100 - f.MapOriginY;
    h.DrawnTopKnown = 1;
    h.DrawnLeft = left, h.DrawnTop = top, h.DrawnRight = right, h.DrawnBottom = bottom;
  };
  auto wolfName = [&](int32_t& x) {
    Overlays();
    const auto names = Marks('t', "Wolf");
    if (names.empty()) return false;
    x = names.front().X;
    return true;
  };
  struct Case {
    const char* what;
    int32_t wolfY;  // the wolf's anchor row; its figure 108 high over it, 44 wide on the man's column
    bool shown;
  };
  const Case cases[] = {{"before him", 374, true}, {"behind him, hidden", 300, false}};
  for (const Case& c : cases) {
    drawn(man, 449, 310, 429, 201, 469, 309);
    drawn(wolf, 449, c.wolfY, 427, c.wolfY - 108, 471, c.wolfY);
    if (!c.shown) drawn(man, 449, 310, 409, 150, 489, 309);  // a broad figure before the wolf's whole head
    int32_t x = 0;
    ASSERT_EQ(wolfName(x), c.shown) << c.what;
    if (!c.shown) continue;
    EXPECT_TRUE(x + 32 <= 429 || x >= 469) << c.what << ": the name at " << x << " on the man";
    EXPECT_TRUE(x < 471 + 8 && 427 - 8 < x + 32) << c.what << ": the name beside the wolf's head";
  }
  // Nobody at its head: centred over it.
  drawn(wolf, 600, 374, 578, 266, 622, 374);
  int32_t x = 0;
  ASSERT_TRUE(wolfName(x));
  EXPECT_EQ(x, 600 - 16);
  EXPECT_TRUE(Has('t', "Hero", 449 - 16, 310 - 131)) << "the man's own name over him";
}

// A beast standing before the man's legs with a wolf close on his other side has no clear column at its own
// head: its name goes to the nearest clear column farther aside, off the man and off the wolf, rather than
// onto the man's robe.
TEST_F(FightOverlayTest, ANameWithFiguresCloseOnBothSidesGoesFartherAsideOffThem) {
  TRV_Fight& f = Enter(1);
  testkit::LayOutOpenGrid(f, 1600, 960);
  testkit::AddCombatant(f, true, kOwnId, 20, 20, 3, 1);
  testkit::AddCombatant(f, false, 517, 24, 21, 9, 2);
  testkit::AddCombatant(f, false, 518, 22, 21, 9, 1);
  testkit::FinishFightState(f);
  Human& man = f.MergedCombatants[0];
  Human& wolf = f.MergedCombatants[1];
  Human& hound = f.MergedCombatants[2];
  man.Name.Set("Hero");
  wolf.Name.Set("Wolf");
  hound.Name.Set("Hound");
  auto drawn = [&](Human& h, int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    h.PixelOffsetX = x - 130 - f.MapOriginX;
    h.PixelOffsetY = y - 100 - f.MapOriginY;
    h.DrawnTopKnown = 1;
    h.DrawnLeft = left, h.DrawnTop = top, h.DrawnRight = right, h.DrawnBottom = bottom;
  };
  drawn(man, 449, 310, 429, 201, 469, 309);
  drawn(wolf, 493, 311, 471, 200, 515, 310);
  drawn(hound, 472, 340, 445, 305, 500, 340);
  Overlays();
  const auto names = Marks('t', "Hound");
  ASSERT_EQ(names.size(), 1u) << "the hound's name";
  const int32_t x = names.front().X, right = x + 8 * 5;
  EXPECT_TRUE(right <= 429 || x >= 469) << "the name at " << x << " on the man";
  EXPECT_TRUE(right <= 471 || x >= 515) << "the name at " << x << " on the wolf";
  EXPECT_LT(std::max(445 - right, x - 500), 80) << "the name near the hound, at " << x;
}

// ---------------------------------------------------------------- notices and pointed cell

TEST_F(FightOverlayTest, LeavePromptCountsDownAndDecides) {
  TRV_Fight& f = Battle();
  f.EndCode = 211;
  struct Step {
    double ms;
    const char* text;  // "" none
    uint8_t decided;
  };
  const Step steps[] = {{500, "", 0},
                        {1001, "按键盘任何键离开战场 13 秒", 0},
                        {15500, "按键盘任何键离开战场 0 秒", 0},
                        {16000, "按键盘任何键离开战场 0 秒", 1}};
  for (const Step& s : steps) {
    f.EndTimer->StartedAt = FightNowDays() - s.ms / 86400000.0;
    qe_FightScreen.EndDecided = 0;
    DrawnMarks().clear();
    RV->DrawFightInfo();
    const auto texts = Marks('t');
    if (*s.text) {
      ASSERT_EQ(texts.size(), 1u) << s.ms;
      EXPECT_EQ(texts[0].Text, s.text);
    } else {
      EXPECT_TRUE(texts.empty()) << s.ms;
    }
    EXPECT_EQ(qe_FightScreen.EndDecided, s.decided) << s.ms;
  }
}

// The gains of a won fight stand on their plate in the middle of the screen, where the view centres the own
// man: there the plate would cover him and the marks over him, so it goes up above the fighters (or down below
// them), as near its place as they leave room, its lines with it. With nobody under it, it keeps its place.
TEST_F(FightOverlayTest, TheGainsPlateKeepsClearOfTheFighters) {
  TRV_Fight& f = Battle();
  f.EndCode = 22;
  f.EndTimer->StartedAt = FightNowDays() - 2000 / 86400000.0;
  // Merged entry i's overlay anchor at (x, y): the figure's feet, its name 131 pixels higher.
  auto standAt = [&](int i, int32_t x, int32_t y) {
    Human& h = f.MergedCombatants[i];
    h.PixelOffsetX = x - 130 - f.MapOriginX;
    h.PixelOffsetY = y - 100 - f.MapOriginY;
  };
  auto plateAt = [&](int32_t& y) {
    DrawnMarks().clear();
    RV->DrawFightInfo();
    for (const TDrawn& d : Marks('p', "Table6a")) {
      y = d.Y;
      return true;
    }
    return false;
  };
  auto gainsAt = [&]() {
    for (const TDrawn& d : Marks('t'))
      if (d.Text.rfind("得到学点: ", 0) == 0) return d.Y;
    return -1;
  };
  struct Case {
    const char* what;
    int32_t ownX, ownY, npcX, npcY;
    int32_t plateTop;  // the plate's top row (its upper cell)
  };
  const Case cases[] = {
      {"both far left: the plate's own place", 100, 316, 160, 316, 206},
      {"the own man in the middle, the wolf beside him: above their names", 400, 316, 445, 316, 185 - 4 - 144},
      {"no room above the fighters: below them", 400, 230, 445, 246, 246 + 12 + 4},
  };
  for (const Case& c : cases) {
    standAt(0, c.ownX, c.ownY);
    standAt(1, c.npcX, c.npcY);
    int32_t top = 0;
    ASSERT_TRUE(plateAt(top)) << c.what;
    EXPECT_EQ(top, c.plateTop) << c.what;
    EXPECT_EQ(gainsAt(), c.plateTop + 24) << c.what << ": the lines on the plate";
    for (const int32_t x : {c.ownX, c.npcX})
      for (const int32_t y : {c.ownY, c.npcY})
        if (std::abs(x - 400) < 94 + 32 && c.plateTop != 206)
          EXPECT_TRUE(y + 12 <= top || y - 131 >= top + 144) << c.what << ": a fighter under the plate";
  }
}

TEST_F(FightOverlayTest, SpectatorPromptAndPointedCell) {
  TRV_Fight& f = Battle();
  f.ParticipantMode = 6;
  RV->DrawFightInfo();
  EXPECT_FALSE(Marks('t', "  按<F11> 键结束观战 ").empty());
  DrawnMarks().clear();
  f.CursorCellX = 20;
  f.CursorCellY = 20;
  RV->DrawPointedCell();
  const BattleCell& c = f.Cell(20, 20);
  EXPECT_TRUE(Has('p', "Chip2", c.PixelX, c.PixelY));
  DrawnMarks().clear();
  f.Dragging = 1;
  RV->DrawPointedCell();
  EXPECT_TRUE(DrawnMarks().empty());
  f.Dragging = 0;
  f.CursorCellX = 251;  // outside the grid: nothing
  RV->DrawPointedCell();
  EXPECT_TRUE(DrawnMarks().empty());
}

// ---------------------------------------------------------------- grid pictures and cell effects

TEST_F(FightOverlayTest, FallenMarkerKeepsItsVariant) {
  TRV_Fight& f = Battle();
  f.MergedCombatants[1].Down = 1;
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) f.Cell(y, x).OnScreen = 1;
  for (size_t i = 0; i < RV->RandomTable.size(); ++i) RV->RandomTable[i] = static_cast<uint8_t>(i * 7 + 3);
  RV->DrawFallenMarkers();
  const auto first = Marks('p', "bone");
  ASSERT_EQ(first.size(), 1u);
  for (int frame = 0; frame < 3; ++frame) {
    DrawnMarks().clear();
    RV->DrawFallenMarkers();
    ASSERT_EQ(Marks('p', "bone").size(), 1u);
    EXPECT_EQ(Marks('p', "bone")[0].Colour, first[0].Colour);
  }
}

TEST_F(FightOverlayTest, CellEffectShapesAndLifetime) {
  TRV_Fight& f = Battle();
  testkit::LayOutOpenGrid(f, 4032, 2400);  // rows up to 150
  // View the corner around cell (100, 50).
  const BattleCell& centre = f.Cell(50, 100);
  f.MapOriginX = 400 - centre.PixelX;
  f.MapOriginY = 300 - centre.PixelY;
  StartFightCellEffect(50, 100, 6);
  StartFightCellEffect(300, 5, 6);  // outside the grid: dropped
  auto drawnAt = [&](int x, int y) {
    const BattleCell& c = f.Cell(y, x);
    return Has('p', "figure", c.PixelX + f.MapOriginX + 50, c.PixelY + f.MapOriginY + 50);
  };
  RV->AnimateCellEffects();
  EXPECT_TRUE(drawnAt(93, 50));
  EXPECT_TRUE(drawnAt(107, 50));
  EXPECT_TRUE(drawnAt(96, 46));
  EXPECT_FALSE(drawnAt(104, 54));
  for (int frame = 2; frame <= 101; ++frame) RV->AnimateCellEffects();
  DrawnMarks().clear();
  RV->AnimateCellEffects();  // the 102nd frame clears it
  EXPECT_TRUE(DrawnMarks().empty());
  EXPECT_EQ(qe_FightScreen.CellEffects[50][100].Running, 0);
}

// Effects that start in different rows and at different frames each run their own 101 frames, also one that
// starts in a row after the row's last effect ended; a new fight starts with none.
TEST_F(FightOverlayTest, CellEffectsStartedAtAnyTimeInAnyRowRunTheirFrames) {
  TRV_Fight& f = Battle();
  testkit::LayOutOpenGrid(f, 4032, 2400);
  const auto& effects = qe_FightScreen.CellEffects;
  StartFightCellEffect(50, 100, 6);
  for (int frame = 1; frame <= 60; ++frame) RV->AnimateCellEffects();
  StartFightCellEffect(51, 20, 6);
  for (int frame = 61; frame <= 102; ++frame) RV->AnimateCellEffects();
  EXPECT_EQ(effects[50][100].Running, 0);  // 101 frames, then cleared on the 102nd
  EXPECT_EQ(effects[51][20].Running, 1);
  EXPECT_EQ(effects[51][20].Counter, 42);
  for (int frame = 103; frame <= 200; ++frame) RV->AnimateCellEffects();
  EXPECT_EQ(effects[51][20].Running, 0);
  StartFightCellEffect(50, 7, 5);  // the row of the first effect, after it ended
  RV->AnimateCellEffects();
  EXPECT_EQ(effects[50][7].Counter, 1);
  ResetFightScreenState();
  EXPECT_EQ(effects[50][7].Running, 0);
  EXPECT_TRUE(std::all_of(std::begin(qe_FightScreen.RowsWithEffects), std::end(qe_FightScreen.RowsWithEffects),
                          [](uint8_t r) { return r == 0; }));
}

TEST_F(FightOverlayTest, CampPlayersWearTheirRolesFigure) {
  static std::vector<int32_t> figures;
  auto saved = TRV::FigureDrawer;
  TRV::FigureDrawer = [](int, int32_t, int32_t, int32_t figure, int32_t, int32_t, int32_t, int32_t, const Human&) {
    figures.push_back(figure);
  };
  struct Case {
    uint8_t kind;
    uint8_t role;
    int32_t figure;  // 0: nothing drawn
  };
  for (const Case& c : {Case{11, 2, 10369}, Case{13, 23, 10368}, Case{15, 0, 42103}, Case{11, 40, 3}}) {
    TRV_Fight& f = Battle(c.kind);
    f.Players[0].HeroRole = c.role;
    f.MergedCombatants[0].HeroRole = c.role;
    figures.clear();
    RV->DrawCombatantFigure(0, 0, 400, 300, 0, 0);
    ASSERT_EQ(figures.size(), 1u) << int(c.kind);
    EXPECT_EQ(figures[0], c.figure) << int(c.kind);
    if (c.kind != 15 && c.role <= 36) {
      EXPECT_EQ(f.Players[0].BodyLook, c.figure);
    }
    RV->LeaveFight();
  }
  EXPECT_EQ(CampRoleFigure(13, 24), 0);
  TRV::FigureDrawer = saved;
}

// ---------------------------------------------------------------- charge, stealth, rising figures, kill counts

TEST_F(FightOverlayTest, ChargeGaugeChargedArtAndBurst) {
  struct Case {
    int32_t art;
    uint8_t done, level, burst;
    std::vector<std::tuple<std::string, int32_t, int32_t>> pictures;
  };
  const Case cases[] = {
      {412801, 0, 0, 0, {{"Twelve12", 670, 140}, {"Twelve25", 770, 140}}},
      {412801, 0, 4, 0, {{"Twelve12", 670, 140}, {"Twelve21", 770, 140}}},
      {412801, 0, 9, 0, {{"Twelve12", 670, 140}}},  // a level outside 0..4: no level picture
      {413001, 1, 0, 0, {{"Twelve16", 560, 100}}},
      {999900, 1, 0, 0, {}},                        // not a charged art: nothing
      {0, 0, 0, 3, {{"Twelve19", 610, 100}}},
      {0, 0, 0, 5, {}},
  };
  TRV_Fight& f = Battle();
  for (const Case& c : cases) {
    Human& own = f.Players[0];
    own.ChargeArt = c.art;
    own.ChargeDone = c.done;
    own.ChargeLevel = c.level;
    own.BurstEffect = c.burst;
    DrawnMarks().clear();
    RV->DrawFightInfo();
    std::vector<std::tuple<std::string, int32_t, int32_t>> got;
    for (const TDrawn& d : Marks('p'))
      if (d.Text.rfind("Twelve", 0) == 0) got.emplace_back(d.Text, d.X, d.Y);
    EXPECT_EQ(got, c.pictures) << c.art << " " << int(c.level) << " " << int(c.burst);
  }
}

TEST_F(FightOverlayTest, StealthConcealmentAndWarCloak) {
  struct Case {
    const char* what;
    uint8_t kind, npcStealth, npcConcealed, seeStealth, reveal, ownStealth;
    bool npcName, npcGauge, ownName, ownMark;
  };
  const Case cases[] = {
      {"plain", 1, 0, 0, 0, 0, 0, true, true, true, false},
      {"stealthy enemy", 1, 1, 0, 0, 0, 0, false, false, true, false},
      {"seen through", 1, 1, 0, 1, 0, 0, true, true, true, false},
      {"own stealth", 1, 0, 0, 0, 0, 1, true, true, true, true},
      {"concealed npc", 19, 0, 1, 0, 0, 0, false, false, true, false},
      {"revealed npc", 19, 0, 1, 0, 1, 0, true, true, true, false},
  };
  TRV_Fight& f = Battle();
  for (const Case& c : cases) {
    f.FightKind = c.kind;
    Human& npc = f.MergedCombatants[1];
    Human& own = f.MergedCombatants[0];
    npc.Name.Set("Wolf");
    own.Name.Set("Hero");
    npc.Stealth = c.npcStealth;
    npc.Concealed = c.npcConcealed;
    own.Stealth = c.ownStealth;
    qe_FightScreen.SeeStealth = c.seeStealth;
    qe_FightScreen.RevealConcealed = c.reveal;
    Overlays();
    const TOverlayAnchor a = Anchor(1), o = Anchor(0);
    EXPECT_EQ(Has('t', "Wolf", a.X - 16, a.Y - 131), c.npcName) << c.what;
    bool gauge = false;
    for (const TDrawn& d : Marks('b'))
      if (d.X == a.X && d.Y == a.Y && d.Extra == 0) gauge = true;
    EXPECT_EQ(gauge, c.npcGauge) << c.what;
    EXPECT_EQ(Has('t', "Hero", o.X - 16, o.Y - 131), c.ownName) << c.what;
    EXPECT_EQ(Has('t', "隐身中", o.X - 20, o.Y - 35), c.ownMark) << c.what;
  }
  // Fight kind 19: a player whose team holds the cloak flag 4167 shows its name only to itself.
  f.FightKind = 19;
  f.MergedCombatants[1].Concealed = 0;
  const int32_t other = 10002;
  testkit::AddCombatant(f, true, other, 22, 22, 3, 2);
  testkit::FinishFightState(f);
  for (int i = 0; i < 2; ++i) {
    f.MergedCombatants[i].WarTeam = 3;
    f.Players[i].WarTeam = 3;
  }
  int second = -1;
  for (int i = 0; i < f.ScanCount; ++i)
    if (f.MergedCombatants[i].Id == other) second = i;
  ASSERT_GE(second, 0);
  f.MergedCombatants[second].Name.Set("Rival");
  f.MergedCombatants[0].Name.Set("Hero");
  qe_FightFigureHooks.WarTeamSlot = [](int team, int slot, uint8_t& held, uint16_t& item) {
    held = team == 3 && slot == 4;
    item = 4167;
    return true;
  };
  Overlays();
  EXPECT_TRUE(Marks('t', "Rival").empty());
  EXPECT_FALSE(Marks('t', "Hero").empty());
  f.MergedCombatants[second].WarTeam = 15;  // outside 1..14: no team, so no cloak
  Overlays();
  EXPECT_FALSE(Marks('t', "Rival").empty());
  qe_FightFigureHooks.WarTeamSlot = nullptr;
}

TEST_F(FightOverlayTest, MountCounterAttackAndFourGains) {
  TRV_Fight& f = Battle();
  Human& npc = f.MergedCombatants[1];
  const int32_t px = npc.PixelOffsetX + f.MapOriginX, py = npc.PixelOffsetY + f.MapOriginY;
  npc.MountCode = 517;
  npc.MountLife = 10;
  npc.MountHit = 42;
  npc.MountHitStep = 5;
  npc.CounterStep = 4;
  npc.CounterHit = 0;
  Overlays();
  EXPECT_TRUE(Has('t', "-42", px + 126, py + 55));
  ASSERT_TRUE(Has('t', "反击", px + 120, py + 56));
  EXPECT_EQ(Marks('t', "反击")[0].Colour, 0xFFFF);
  npc.CounterHit = 120;
  npc.MountHitStep = 30;
  npc.CounterStep = 30;
  Overlays();
  ASSERT_TRUE(Has('t', "-120", px + 120, py + 30));
  EXPECT_EQ(Marks('t', "-120")[0].Colour, 0x07E0);
  EXPECT_EQ(npc.MountHit, 0);  // both end at step 30
  EXPECT_EQ(npc.CounterHit, 0);
  EXPECT_EQ(npc.CounterStep, 0);
  // Gains 3 and 4: blue and white at Y - 3s - 10; at step 28 gone from every player.
  Human& own = f.MergedCombatants[0];
  own.GainSteps[2] = 5;
  own.GainValues[2] = 77;
  own.GainSteps[3] = 28;
  own.GainValues[3] = 88;
  f.Players[0].GainSteps[3] = 28;
  f.Players[0].GainValues[3] = 88;
  Overlays();
  const TOverlayAnchor a = Anchor(0);
  bool blue = false, white = false;
  for (const TDrawn& d : Marks('n')) {
    if (d.Y == a.Y - 25 && d.Colour == DamageNumberColour(6)) blue = true;
    if (d.Y == a.Y - 94 && d.Colour == DamageNumberColour(12)) white = true;
  }
  EXPECT_TRUE(blue);
  EXPECT_TRUE(white);
  EXPECT_EQ(own.GainSteps[3], 0);
  EXPECT_EQ(f.Players[0].GainSteps[3], 0);
  EXPECT_EQ(f.Players[0].GainValues[3], 0);
  EXPECT_EQ(own.GainSteps[2], 5);
}

TEST_F(FightOverlayTest, KillCountOfKindThirteenAndTimedStateBar) {
  struct Case {
    int32_t scene;
    uint8_t side;
    bool shown;
    int32_t colour;
  };
  const Case cases[] = {{9601, 1, true, 0x001F}, {9613, 2, true, 0xF800}, {9614, 1, false, 0}, {9601, 3, false, 0}};
  TRV_Fight& f = Battle(13);
  for (const Case& c : cases) {
    f.SceneId = c.scene;
    Human& own = f.MergedCombatants[0];
    own.Side = c.side;
    own.KillsLeft = 12;
    Overlays();
    const TOverlayAnchor a = Anchor(0);
    const auto t = Marks('t', "剩余人斩量:12");
    ASSERT_EQ(t.size(), c.shown ? 1u : 0u) << c.scene << " " << int(c.side);
    if (c.shown) {
      EXPECT_EQ(t[0].X, a.X - 8 - 40);
      EXPECT_EQ(t[0].Y, a.Y - 164);
      EXPECT_EQ(t[0].Colour, c.colour);
      EXPECT_TRUE(Has('p', "Beast1", a.X - 18, a.Y - 75));
    }
  }
  // The own man's timed state: 7 px a second from 5, full at 40.
  f.FightKind = 1;
  Human& own = f.MergedCombatants[0];
  const struct {
    uint16_t code;
    double seconds;
    int32_t width;  // -1: no bar
  } bars[] = {{14905, 0, 5}, {14905, 3, 26}, {14911, 9, 40}, {14900, 3, -1}};
  for (const auto& b : bars) {
    own.TimedStateCode = b.code;
    own.TimedStateStart = FightNowDays() - b.seconds / 86400.0;
    Overlays();
    const auto p = Marks('p', "TalkWin2");
    ASSERT_EQ(p.size(), b.width < 0 ? 0u : 1u) << b.seconds;
    if (b.width >= 0) {
      EXPECT_EQ(p[0].Colour, b.width);
      EXPECT_EQ(p[0].Y, Anchor(0).Yb - 108);
    }
  }
}

TEST_F(FightOverlayTest, FallenMarkerFollowsItsKind) {
  TRV_Fight& f = Battle();
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) f.Cell(y, x).OnScreen = 1;
  f.MergedCombatants[1].Down = 1;
  const struct {
    uint8_t kind;
    const char* picture;  // "" none
  } cases[] = {{0, "bone"}, {1, "aBone"}, {2, ""}, {7, "Bk916"}, {8, "Bk916"}, {9, ""}};
  for (const auto& c : cases) {
    f.MergedCombatants[1].FallenKind = c.kind;
    DrawnMarks().clear();
    RV->DrawFallenMarkers();
    const auto p = Marks('p');
    if (*c.picture) {
      ASSERT_EQ(p.size(), 1u) << int(c.kind);
      EXPECT_EQ(p[0].Text, c.picture);
    } else {
      EXPECT_TRUE(p.empty()) << int(c.kind);
    }
  }
}

TEST_F(FightOverlayTest, FlagCellsSpotsAndBombsOnTheGround) {
  TRV_Fight& f = Battle(5);
  for (int y = 0; y <= f.GridExtent; ++y)
    for (int x = 0; x <= f.GridExtent; ++x) f.Cell(y, x).OnScreen = 1;
  auto items = [&]() {
    DrawnMarks().clear();
    RV->DrawGroundItems();
    std::vector<std::tuple<int32_t, int32_t, int32_t>> out;  // code, x, y
    for (const TDrawn& d : Marks('p', "item")) out.emplace_back(d.Colour, d.X, d.Y);
    return out;
  };
  // Kinds 5 and 7: only the own side's flags of the listed cells.
  const uint8_t own = f.Players[0].Side;
  f.FlagCellCount = 3;
  f.FlagCells[0] = {10, 11, {}};
  f.FlagCells[1] = {12, 11, {}};
  f.FlagCells[2] = {252, 11, {}};  // outside the grid: skipped
  f.Cell(11, 10).GroundItemCode = 58028;
  f.Cell(11, 10).GroundItemTag = own;
  f.Cell(11, 12).GroundItemCode = 58029;
  f.Cell(11, 12).GroundItemTag = static_cast<uint8_t>(own + 1);
  const BattleCell& c1 = f.Cell(11, 10);
  using T = std::tuple<int32_t, int32_t, int32_t>;
  EXPECT_EQ(items(), (std::vector<T>{{58028, c1.PixelX + 29, c1.PixelY}}));
  // Kind 13: the ten spots, their names while Ctrl is held.
  f.FightKind = 13;
  f.Kind13Spots[1] = {30, 31, 58028};
  f.Kind13Spots[10] = {32, 33, 0};  // no item: nothing
  const BattleCell& c2 = f.Cell(30, 31);
  EXPECT_EQ(items(), (std::vector<T>{{58028, c2.PixelX + 29, c2.PixelY - 5}}));
  // Kind 15: bombs and bomb items from the character's table.
  f.FightKind = 15;
  qe_FightGroundHooks.BombCell = [](int r, int c, uint8_t& a, uint8_t& b) {
    a = r == 40 && c == 41 ? 6 : r == 40 && c == 42 ? 8 : 0;
    b = r == 41 && c == 41 ? 9 : r == 41 && c == 42 ? 10 : 0;
    return true;
  };
  RV->CtrlHeld = 1;
  const auto bombs = items();
  const BattleCell& b1 = f.Cell(40, 41);
  const BattleCell& b2 = f.Cell(41, 41);
  EXPECT_EQ(bombs, (std::vector<T>{{58030, b1.PixelX + 29, b1.PixelY - 5}, {58027, b2.PixelX + 29, b2.PixelY - 5}}));
  EXPECT_TRUE(Has('t', "疯狂炸弹", b1.PixelX + 48 - 32, b1.PixelY));
  EXPECT_TRUE(Has('t', "普通炸弹", b2.PixelX + 48 - 32, b2.PixelY));
  RV->CtrlHeld = 0;
  qe_FightGroundHooks = TFightGroundHooks{};
}

TEST(SpecialItemCodes, AnyOfThreeCodesInTheTable) {
  const TSpecialItemCodes saved = qe_SpecialItemCodes;
  qe_SpecialItemCodes = {};
  EXPECT_FALSE(AnyCodeInItemTable(0, 0, 0));  // empty entries never match
  qe_SpecialItemCodes[2][29] = 40000;
  qe_SpecialItemCodes[0][3] = 1200;
  const struct {
    int16_t a, b, c;
    bool in;
  } cases[] = {{0, 0, 0, false},
               {1200, 0, 0, true},
               {0, 0, static_cast<int16_t>(static_cast<uint16_t>(40000)), true},
               {1201, 5, 7, false}};
  for (const auto& c : cases) EXPECT_EQ(AnyCodeInItemTable(c.a, c.b, c.c), c.in) << c.a << " " << c.c;
  qe_SpecialItemCodes = saved;
}

}  // namespace
