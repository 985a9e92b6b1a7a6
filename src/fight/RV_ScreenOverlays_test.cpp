// Tests of the overlays over the combatants, the rising figures, the detail lines, the fight notices, the
// grid pictures and the cell effects.
#include <gtest/gtest.h>

#include "fight/RV_Overlays.h"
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

}  // namespace
