// Per-figure rules of the figure drawing, kept as constant tables: the placement rules of whole figures
// (AdjustFigure), the frame counts of the figure sets, the placement before drawing, the shadows and marks
// drawn under whole figures, the transformed body kinds of men, the layer order of a man and the gear-art
// fallback. Everything here is a pure function of its arguments except the shared animation counter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// ---------------------------------------------------------------------------------------------------------
// Placement rules applied just before a whole figure's frame is looked up.

// The animation counter shared by the animated objects. It advances at most once per game tick
// (per distinct CurrentTimeMs), so several animated objects on screen do not speed each other up.
extern int32_t FigureAnimCounter;
// Forgets the tick of the last advance (tests; a new program run starts this way).
void ResetFigureAnimation();

// Moves the anchor, forces action, direction or frame and swaps the figure number of animated objects.
// fullSize is false for three-quarter size and for window previews. Returns true when the figure is
// placed as a fixed object (no shadow and no mark under it).
bool AdjustFigure(int32_t& x, int32_t& y, int32_t& figureId, int32_t& action, int32_t& direction, int32_t& frame,
                  bool fullSize);

// ---------------------------------------------------------------------------------------------------------
// Frame counts: the number N of frames a figure set runs through; a frame index is reduced modulo N
// (keeping its sign, as truncating division does) before it is looked up.
int32_t FigureFrameCount(int32_t figure, int32_t action);
int32_t FrameCountRule(int32_t figure, int32_t action, int32_t frame);

// Three-quarter scaling of an offset: times 3, divided by 4 truncating toward zero (-5 gives -3).
constexpr int32_t ScaleThreeQuarter(int32_t v) { return v * 3 / 4; }

// ---------------------------------------------------------------------------------------------------------
// Placement before drawing a whole figure (DrawFigure and DrawFigureSmall, first step): moves the anchor
// and may force the standing action or change the direction.
void PlaceFigureBeforeDrawing(int32_t& x, int32_t& y, int32_t figure, int32_t& action, int32_t& direction,
                              bool fullSize);

// Figures that never get a shadow or a mark.
bool FigureHasNoUnderlay(int32_t figure);

// Figures whose underlay is the round shadow: 10000..19999 and those whose number modulo 20700 is 1..6.
bool FigureUsesRoundShadow(int32_t figure);
// Figures of that group that nevertheless get no round shadow.
bool FigureSkipsRoundShadow(int32_t figure, bool fullSize);

// Where the round shadow goes: t is its anchor y, s its extra x shift (drawn at (x + s - 4, t + lift)).
// v is the anchor's y after the placement step. afterY is the figure's y once the shadow is drawn.
struct RoundShadowPlace {
  int32_t t = 0;
  int32_t s = 0;
  int32_t afterY = 0;
};
RoundShadowPlace RoundShadowFor(int32_t figure, int32_t action, int32_t direction, int32_t v, bool fullSize);

// The underlay of the other whole figures (outside the round-shadow group).
enum class UnderlayKind : uint8_t {
  SetY,            // only the figure's y changes
  ShadowPieces,    // figure 20484: one shadow piece by direction
  OwnShadowSet,    // the figure's own shadow set: action 6 when standing, else 5
  WalkShadowSet,   // the walking shadow set (action 5)
  StillSet,        // the still set (action 4)
  MarkSelf,        // the mark figure itself, see-through
};
struct UnderlayRule {
  UnderlayKind kind = UnderlayKind::SetY;
  bool setsY = false;    // the figure's y becomes v + yFromV (before a shadow set is drawn, after pieces)
  int32_t yFromV = 0;
  int32_t shadowDy = 0;  // a shadow set is drawn at (x, y + shadowDy)
};
UnderlayRule UnderlayRuleFor(int32_t figure, bool fullSize);

// One piece of the shadow of figure 20484 by direction (0..7).
struct ShadowPiece {
  int32_t figure;
  int32_t dx;
  int32_t dy;
};
ShadowPiece ShadowPieceFor(int32_t direction, bool fullSize);

// The companion figure drawn with figures 41379..41390.
constexpr int32_t kCompanionFigure = 41378;
constexpr bool HasCompanion(int32_t figure) { return figure >= 41379 && figure <= 41390; }
constexpr int32_t kRoundShadowFigure = 65005;

// Per-figure correction of a single frame's top-left (DrawNpcFrame and DrawNpcFrameSmall).
void NpcFrameCorrection(int32_t figure, bool fullSize, int32_t& dx, int32_t& dy);

// ---------------------------------------------------------------------------------------------------------
// Window previews of whole figures: forced action and direction, and the extra drop of a frame.
void PreviewFigureRule(int32_t figure, int32_t& action, int32_t& direction);
int32_t PreviewYCorrection(int32_t figure);

// ---------------------------------------------------------------------------------------------------------
// Men.

// Body kinds drawn from body and gear layers (1..10, 20..25, 128..137, 146..151).
bool IsLayeredManKind(int32_t bodyKind);
// Body kinds drawn as a whole figure (11..18, 138..145, 250).
bool IsTransformedManKind(int32_t bodyKind);
// The figure number of a transformed body kind; any other value unchanged.
int32_t TransformFigureIdOf(int32_t bodyKind);
// The action a man's frames are looked up with.
int32_t CorrectManAction(int32_t bodyKind, int32_t action);
// Vertical anchor correction m of a layered man.
int32_t ManAnchorCorrection(int32_t bodyKind, bool fullSize);

// The direction a figure is drawn facing: a direction outside 0..7 faces 4.
inline int32_t NormalDirection(int32_t direction) { return (direction < 0 || direction > 7) ? 4 : direction; }

// Drawing order of a man's four layers (0 the body, 1..3 the gear layers). A direction outside 0..7
// leaves order as the caller set it.
void LayerOrder(int32_t bodyKind, int32_t direction, int32_t (&order)[4]);

// The family's base code of a gear code ("MB0304" gives "MA0100"); other codes unchanged.
std::string FallbackGearCode(std::string_view code);
