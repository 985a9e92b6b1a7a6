#include "foundation/qe_figrules.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

struct Adjusted {
  int32_t x, y, figure, action, direction, frame;
  bool placed;
};

Adjusted Adjust(int32_t figure, int32_t action, int32_t direction, int32_t frame, bool full, int32_t x = 100,
                int32_t y = 200) {
  Adjusted a{x, y, figure, action, direction, frame, false};
  a.placed = AdjustFigure(a.x, a.y, a.figure, a.action, a.direction, a.frame, full);
  return a;
}

TEST(FigureRules, AdjustFigureTable) {
  struct Case {
    int32_t figure, action, direction, frame;
    bool full;
    Adjusted want;
  };
  const Case cases[] = {
      {20500, 1, 3, 5, true, {100, 233, 20500, 1, 3, 5, false}},
      {20500, 1, 3, 5, false, {100, 224, 20500, 1, 3, 5, false}},
      {41003, 1, 5, 7, false, {97, 203, 41003, 4, 0, 0, true}},        // scaled (-5, 5)
      {41003, 1, 5, 7, true, {95, 205, 41003, 4, 0, 0, true}},
      {41051, 1, 5, 5, true, {55, 187, 41051, 3, 0, 9, true}},
      {41051, 3, 5, 5, false, {102, 190, 41051, 3, 0, 5, true}},       // attackers are not scaled
      {41392, 2, 5, 1, true, {15, 100, 41392, 3, 0, 9, true}},
      {41392, 1, 5, 1, false, {-5, 50, 41392, 3, 0, 9, true}},
      {42018, 2, 6, 17, true, {100, 200, 42018, 1, 0, 2, false}},
      {43500, 2, 6, 17, true, {100, 200, 43500, 4, 0, 0, true}},
      {41180, 2, 6, 17, true, {82, 174, 41180, 4, 0, 0, true}},
      {41192, 1, 3, 4, false, {100, 231, 41192, 3, 0, 4, false}},     // offset at both sizes
      {20603, 1, 3, 7, true, {100, 200, 20603, 1, 3, 3, false}},
      {41380, 1, 3, 7, true, {100, 200, 41380, 2, 0, 0, false}},
      {10001, 1, 3, 7, true, {100, 200, 10001, 1, 3, 7, false}},
      {30000, 1, 3, 7, false, {100, 200, 30000, 1, 3, 7, false}},
  };
  for (const Case& c : cases) {
    Adjusted a = Adjust(c.figure, c.action, c.direction, c.frame, c.full);
    EXPECT_EQ(a.x, c.want.x) << c.figure;
    EXPECT_EQ(a.y, c.want.y) << c.figure;
    EXPECT_EQ(a.figure, c.want.figure) << c.figure;
    EXPECT_EQ(a.action, c.want.action) << c.figure;
    EXPECT_EQ(a.direction, c.want.direction) << c.figure;
    EXPECT_EQ(a.frame, c.want.frame) << c.figure;
    EXPECT_EQ(a.placed, c.want.placed) << c.figure;
  }
}

TEST(FigureRules, AnimatedObjectsShareOneStepPerTick) {
  ResetFigureAnimation();
  CurrentTimeMs = 1000;
  FigureAnimCounter = 11;
  Adjusted a = Adjust(42001, 1, 3, 5, true);
  EXPECT_EQ(FigureAnimCounter, 0);
  EXPECT_EQ(a.figure, 420011);
  EXPECT_TRUE(a.placed);
  EXPECT_EQ(a.action, 4);
  // A second animated object in the same tick does not advance the counter.
  EXPECT_EQ(Adjust(42002, 1, 3, 5, true).figure, 420021);
  EXPECT_EQ(FigureAnimCounter, 0);
  CurrentTimeMs = 1020;
  FigureAnimCounter = 3;
  EXPECT_EQ(Adjust(42001, 1, 3, 5, true).figure, 420012);
  EXPECT_EQ(FigureAnimCounter, 4);
  CurrentTimeMs = 1040;
  FigureAnimCounter = 15;
  EXPECT_EQ(Adjust(42011, 1, 3, 5, true).figure, 420111);  // modulo 16
  CurrentTimeMs = 1040;
  FigureAnimCounter = 14;  // left by a 16-step object; a 12-step object reads it modulo 12
  EXPECT_EQ(Adjust(42003, 1, 3, 5, true).figure, 420031);
  ResetFigureAnimation();
  CurrentTimeMs = 0;
}

TEST(FigureRules, FrameCounts) {
  EXPECT_EQ(FrameCountRule(10001, 3, 27), 7);
  EXPECT_EQ(FrameCountRule(10002, 3, 27), 3);
  EXPECT_EQ(FrameCountRule(44093, 2, 13), 3);
  EXPECT_EQ(FrameCountRule(44093, 3, 13), 1);
  EXPECT_EQ(FrameCountRule(44093, 1, 13), 5);  // walking: 44093 is not in the list
  EXPECT_EQ(FrameCountRule(44092, 1, 13), 3);
  EXPECT_EQ(FigureFrameCount(20712, 1), 12);
  EXPECT_EQ(FigureFrameCount(20712, 3), 8);
  EXPECT_EQ(FigureFrameCount(10676, 3), 14);
  EXPECT_EQ(FigureFrameCount(10415, 3), 20);
  EXPECT_EQ(FigureFrameCount(10415, 1), 8);
  EXPECT_EQ(FrameCountRule(10001, 1, -3), -3);  // the sign is kept
}

TEST(FigureRules, PlacementBeforeDrawing) {
  struct Case {
    int32_t figure, action, direction;
    bool full;
    int32_t x, y, wantAction, wantDirection;
  };
  const Case cases[] = {
      {10664, 1, 5, true, 100, 200, 2, 2},   {10700, 1, 0, true, 100, 200, 1, 7},
      {10700, 1, 0, false, 100, 200, 1, 0},  {10717, 1, 5, true, 93, 204, 2, 0},
      {10717, 1, 5, false, 100, 200, 2, 0},  {10549, 1, 5, false, 100, 200, 1, 5},
      {10549, 1, 5, true, 100, 90, 1, 5},    {10786, 3, 1, true, 90, 236, 3, 1},
      {10786, 2, 7, false, 115, 195, 2, 7},  {10787, 2, 7, true, 100, 200, 2, 7},
      {10787, 1, 7, true, 100, 164, 1, 7},   {10772, 1, 6, true, 110, 170, 1, 6},
      {41145, 1, 6, false, 100, 135, 1, 6},  {10699, 1, 6, false, 100, 200, 1, 6},
      {42015, 1, 7, true, 100, 200, 1, 3},   {10001, 1, 3, true, 100, 200, 1, 3},
  };
  for (const Case& c : cases) {
    int32_t x = 100, y = 200, action = c.action, direction = c.direction;
    PlaceFigureBeforeDrawing(x, y, c.figure, action, direction, c.full);
    EXPECT_EQ(x, c.x) << c.figure;
    EXPECT_EQ(y, c.y) << c.figure;
    EXPECT_EQ(action, c.wantAction) << c.figure;
    EXPECT_EQ(direction, c.wantDirection) << c.figure;
  }
}

TEST(FigureRules, ShadowsAndUnderlays) {
  EXPECT_TRUE(FigureUsesRoundShadow(10001));
  EXPECT_TRUE(FigureUsesRoundShadow(20703));
  EXPECT_TRUE(FigureUsesRoundShadow(41406));
  EXPECT_FALSE(FigureUsesRoundShadow(41407));
  EXPECT_FALSE(FigureUsesRoundShadow(30000));
  EXPECT_TRUE(FigureSkipsRoundShadow(10788, true));
  EXPECT_FALSE(FigureSkipsRoundShadow(10788, false));
  EXPECT_TRUE(FigureSkipsRoundShadow(10615, false));
  EXPECT_TRUE(FigureHasNoUnderlay(10750));
  EXPECT_FALSE(FigureHasNoUnderlay(10789));

  RoundShadowPlace p = RoundShadowFor(10001, 1, 3, 200, true);
  EXPECT_EQ(p.t, 132);
  EXPECT_EQ(p.s, 0);
  EXPECT_EQ(p.afterY, 148);
  p = RoundShadowFor(10786, 3, 0, 200, true);
  EXPECT_EQ(p.t, 112);
  EXPECT_EQ(p.s, 35);
  p = RoundShadowFor(10786, 3, 4, 200, false);
  EXPECT_EQ(p.t, 180);
  EXPECT_EQ(p.s, 0);
  EXPECT_EQ(RoundShadowFor(10787, 2, 4, 200, false).t, 192);
  EXPECT_EQ(RoundShadowFor(10787, 1, 4, 200, false).t, 218);
  EXPECT_EQ(RoundShadowFor(10123, 1, 4, 200, true).afterY, 162);

  UnderlayRule r = UnderlayRuleFor(20507, true);
  EXPECT_EQ(r.kind, UnderlayKind::SetY);
  EXPECT_EQ(r.yFromV, -68);
  EXPECT_EQ(UnderlayRuleFor(20500, true).kind, UnderlayKind::OwnShadowSet);
  EXPECT_EQ(UnderlayRuleFor(42104, false).yFromV, -12);
  EXPECT_EQ(UnderlayRuleFor(42104, false).shadowDy, 1);
  EXPECT_EQ(UnderlayRuleFor(41193, true).yFromV, -14);
  EXPECT_EQ(UnderlayRuleFor(66003, false).kind, UnderlayKind::SetY);
  EXPECT_EQ(ShadowPieceFor(5, true).figure, 65007);
  EXPECT_EQ(ShadowPieceFor(5, true).dy, 30);
}

TEST(FigureRules, MenAndGear) {
  EXPECT_EQ(TransformFigureIdOf(11), 10598);
  EXPECT_EQ(TransformFigureIdOf(250), 10571);
  EXPECT_EQ(TransformFigureIdOf(145), 10613);
  EXPECT_EQ(TransformFigureIdOf(3), 3);
  struct ActionCase {
    int32_t kind, action, want;
  };
  const ActionCase actions[] = {{1, 5, 5}, {6, 5, 4}, {6, 3, 2}, {20, 3, 4}, {128, 6, 6}, {146, 2, 4}, {3, 3, 3}};
  for (const ActionCase& c : actions) EXPECT_EQ(CorrectManAction(c.kind, c.action), c.want) << c.kind;
  EXPECT_EQ(ManAnchorCorrection(3, true), 6);
  EXPECT_EQ(ManAnchorCorrection(130, false), 7);
  EXPECT_EQ(ManAnchorCorrection(5, true), 0);

  int32_t order[4] = {9, 9, 9, 9};
  LayerOrder(2, 3, order);
  EXPECT_EQ((std::vector<int32_t>(order, order + 4)), (std::vector<int32_t>{0, 1, 2, 3}));
  LayerOrder(132, 3, order);
  EXPECT_EQ((std::vector<int32_t>(order, order + 4)), (std::vector<int32_t>{0, 2, 1, 3}));
  int32_t kept[4] = {3, 2, 1, 0};
  LayerOrder(132, 8, kept);
  EXPECT_EQ(kept[0], 3);

  EXPECT_EQ(FallbackGearCode("PD0705"), "PA0100");
  EXPECT_EQ(FallbackGearCode("WC1202"), "WC0100");
  EXPECT_EQ(FallbackGearCode("MB0304"), "MA0100");
  EXPECT_EQ(FallbackGearCode("XY0102"), "XY0102");
  EXPECT_EQ(FallbackGearCode(""), "");
  EXPECT_TRUE(IsLayeredManKind(137));
  EXPECT_FALSE(IsLayeredManKind(19));
  EXPECT_TRUE(IsTransformedManKind(250));
}

}  // namespace
