// Drawing of men (body and gear layers) and whole figures into the scene picture.
#include <span>

#include "foundation/qe_colortrans.h"
#include "foundation/qe_figrules.h"
#include "foundation/qe_frame.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_hover.h"
#include "foundation/qe_sprite.h"

namespace {

constexpr int32_t kExpanderCapacity = 700;
// The room of the frames kept expanded: the frames of a crowded town's figures at the moment.
constexpr size_t kKeptFrameRoom = size_t{4} << 20;

// What a layered man gets under him, by underlay kind.
enum class ManUnder : uint8_t { Nothing, Shadow, Mark };
enum class MarkY : uint8_t { FifteenPlusV, FiftyOne, ThreeQuarterV };
struct ManUnderlayRow {
  ManUnder what;
  int32_t markFigure;
  bool seeThrough;  // marks only (shadows are always see-through)
  MarkY markY;
  bool lifted;      // shadow lowered by shadowLift
};
constexpr ManUnderlayRow kManUnderlayFull[6] = {
    {ManUnder::Shadow, 0, true, MarkY::FifteenPlusV, false},
    {ManUnder::Mark, 66002, false, MarkY::FifteenPlusV, false},
    {ManUnder::Mark, 66003, false, MarkY::FifteenPlusV, false},
    {ManUnder::Mark, 66004, false, MarkY::FifteenPlusV, false},
    {ManUnder::Mark, 66002, false, MarkY::FiftyOne, false},
    {ManUnder::Shadow, 0, true, MarkY::FifteenPlusV, true},
};
constexpr ManUnderlayRow kManUnderlaySmall[6] = {
    {ManUnder::Shadow, 0, true, MarkY::FifteenPlusV, false},
    {ManUnder::Mark, 66002, true, MarkY::ThreeQuarterV, false},
    {ManUnder::Mark, 66003, false, MarkY::FifteenPlusV, false},
    {ManUnder::Mark, 66004, false, MarkY::FifteenPlusV, false},
    {ManUnder::Shadow, 0, true, MarkY::FifteenPlusV, true},
    {ManUnder::Nothing, 0, false, MarkY::FifteenPlusV, false},
};

}  // namespace

void Tmainrole::ExpanderDeleter::operator()(Tfyrmem8bit* e) const { delete e; }

void Tmainrole::InitFigureDrawing() {
  FillTintTables();
  Expander.reset(new Tfyrmem8bit());
  Expander->SetCapacity(kExpanderCapacity, kExpanderCapacity);
  Expander->SetKeptRoom(kKeptFrameRoom);
}

template <int M>
bool Tmainrole::DrawSetFrame(const FrameSet<M>& set, int32_t frame, const uint16_t* palette, int32_t x, int32_t y,
                             int32_t tint, int32_t checker, bool small, const void* tag, Tqe_PlainPic& pic) {
  const FrameRecord* r = set.Record(frame);
  const uint8_t* pixels = set.Frame(frame);
  if (!r || !pixels || !Expander) return false;
  const int32_t fx = x + (small ? ScaleThreeQuarter(r->offsetX) : r->offsetX);
  const int32_t fy = y + (small ? ScaleThreeQuarter(r->offsetY) : r->offsetY);
  // A frame wholly outside the picture is not expanded (it could neither show nor be under the mouse).
  if (fx >= pic.Width() || fy >= pic.Height() || fx + r->width <= 0 || fy + r->height <= 0) return true;
  std::span<const uint8_t> indices(pixels, static_cast<size_t>(r->width) * r->height);
  std::span<const uint16_t, 256> colours(palette, 256);
  // A set's frames are named by its serial and their place in it (frames stay below 256).
  const uint64_t frameId = set.serial == 0 ? 0 : set.serial * 256 + static_cast<uint64_t>(frame);
  Expander->ExpandAndDraw(frameId, small, fx, fy, checker, r->width, r->height, indices, colours, tint, tag, pic,
                          &set.keptHints[static_cast<size_t>(frame)]);
  NoteDrawnBox(tag, fx, fy, fx + r->width, fy + r->height);
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// Men.

void Tmainrole::DrawMan(int32_t x, int32_t y, const void* man, int32_t bodyKind, int32_t action,
                        int32_t direction, int32_t frame, int16_t (&wornItems)[3], Tqe_PlainPic& pic, int32_t tint,
                        bool hideBody, bool drawUnderlay, bool drawLayers, int32_t /*reserved*/,
                        uint8_t underlayKind, uint8_t shadowLift) {
  DrawManLayers(x, y, man, bodyKind, action, direction, frame, wornItems, pic, tint, hideBody, drawUnderlay,
                drawLayers, underlayKind, shadowLift, false);
}

void Tmainrole::DrawManSmall(int32_t x, int32_t y, const void* man, int32_t bodyKind, int32_t action,
                             int32_t direction, int32_t frame, int16_t (&wornItems)[3], Tqe_PlainPic& pic,
                             int32_t tint, bool hideBody, bool drawUnderlay, bool drawLayers, int32_t /*reserved*/,
                             uint8_t underlayKind, uint8_t shadowLift) {
  DrawManLayers(x, y, man, bodyKind, action, direction, frame, wornItems, pic, tint, hideBody, drawUnderlay,
                drawLayers, underlayKind, shadowLift, true);
}

void Tmainrole::DrawManLayers(int32_t x, int32_t y, const void* man, int32_t bodyKind, int32_t action,
                              int32_t direction, int32_t frame, int16_t (&wornItems)[3], Tqe_PlainPic& pic,
                              int32_t tint, bool hideBody, bool drawUnderlay, bool drawLayers, uint8_t underlayKind,
                              uint8_t shadowLift, bool small) {
  if (IsTransformedManKind(bodyKind)) {
    const int32_t figure = TransformFigureIdOf(bodyKind);
    if (action == 7) action = 2;
    DrawFigureAt(x, y, man, figure, action, direction, frame, pic, 0, 0, true, true, 0, 0, small);
    return;
  }
  if (!IsLayeredManKind(bodyKind)) return;
  action = CorrectManAction(bodyKind, action);
  direction = NormalDirection(direction);
  const int32_t yc = y - (small ? 42 : 56) + ManAnchorCorrection(bodyKind, !small);
  if (wornItems[0] == 0)
    wornItems[0] = -1;
  else if (wornItems[0] == -2)
    wornItems[0] = 0;

  if (drawUnderlay && underlayKind < 6) {
    const ManUnderlayRow& u = (small ? kManUnderlaySmall : kManUnderlayFull)[underlayKind];
    if (u.what == ManUnder::Shadow) {
      int32_t slot = -1;
      LoadBodyFrames(bodyKind, action, direction, 1, slot);
      if (slot >= 0) {
        const BodySlot& s = BodyCache[slot];
        DrawSetFrame(s.set, frame, s.palette.data(), x, yc + (u.lifted ? shadowLift : 0), tint, 1, small, man, pic);
      }
    } else if (u.what == ManUnder::Mark) {
      // v: the vertical offset of the man's own body frame (0 when he has none).
      int32_t v = 0;
      int32_t slot = -1;
      LoadBodyFrames(bodyKind, action, direction, 0, slot);
      if (slot >= 0)
        if (const FrameRecord* r = BodyCache[slot].set.Record(frame)) v = r->offsetY;
      int32_t my = yc + 15 + v;
      if (u.markY == MarkY::FiftyOne) my = yc + 51;
      if (u.markY == MarkY::ThreeQuarterV) my = yc + ScaleThreeQuarter(v);
      DrawNpcFrame(x, my, man, u.markFigure, 4, 0, 0, pic, tint, u.seeThrough ? 1 : 0);
    }
  }

  ForEachManLayer(bodyKind, action, direction, wornItems, hideBody, drawLayers,
                  [&](const FrameSet<kBodyFramesPerDirection>& set, const uint16_t* palette) {
                    DrawSetFrame(set, frame, palette, x, yc, tint, 0, small, man, pic);
                  });
}

void Tmainrole::ForEachManLayer(
    int32_t bodyKind, int32_t action, int32_t direction, const int16_t (&wornItems)[3], bool hideBody,
    bool gearLayers, const std::function<void(const FrameSet<kBodyFramesPerDirection>&, const uint16_t*)>& draw) {
  int32_t order[4] = {0, 1, 2, 3};
  LayerOrder(bodyKind, direction, order);
  for (int32_t e : order) {
    if (e == 0) {
      if (hideBody) continue;
      int32_t slot = -1;
      LoadBodyFrames(bodyKind, action, direction, 0, slot);
      if (slot < 0) continue;
      const BodySlot& s = BodyCache[slot];
      draw(s.set, s.palette.data());
    } else if (gearLayers) {
      int32_t slot = -1, variant = 0;
      LoadGearFrames(bodyKind, action, direction, static_cast<uint16_t>(wornItems[e - 1]), slot, variant);
      if (slot < 0 || variant < 0 || variant > 5) continue;
      const GearSlot& s = GearCache[slot];
      if (s.paletteIndex < 0 || s.paletteIndex >= static_cast<int32_t>(GearPalettes.size())) continue;
      draw(s.set, GearPalettes[s.paletteIndex].colors[variant].data());
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Whole figures.

int32_t Tmainrole::FindNpcSlot(int32_t figure, int32_t& action, int32_t direction, int32_t& frame) {
  int32_t slot = -1;
  const int32_t asked = action;
  LoadNpcFrames(figure, action, direction, slot);
  if (slot >= 0) return slot;
  action = 1;
  frame %= 8;
  LoadNpcFrames(figure, 1, direction, slot);
  if (slot >= 0) return slot;
  if (asked != 2 && !(figure >= 42017 && figure <= 42024)) frame /= 2;
  action = 2;
  LoadNpcFrames(figure, 2, direction, slot);
  return slot;
}

void Tmainrole::DrawNpcFrame(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action,
                             int32_t direction, int32_t frame, Tqe_PlainPic& pic, int32_t tint, int32_t checker) {
  frame = FrameCountRule(figure, action, frame);
  direction = NormalDirection(direction);
  const int32_t slot = FindNpcSlot(figure, action, direction, frame);
  if (slot < 0) return;
  int32_t dx = 0, dy = 0;
  NpcFrameCorrection(figure, true, dx, dy);
  const NpcSlot& s = NpcCache[slot];
  DrawSetFrame(s.set, frame, s.palette.data(), x + dx, y + dy, tint, checker, false, tag, pic);
}

void Tmainrole::DrawNpcFrameSmall(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action,
                                  int32_t direction, int32_t frame, Tqe_PlainPic& pic, int32_t tint,
                                  int32_t checker) {
  frame = FrameCountRule(figure, action, frame);
  direction = NormalDirection(direction);
  y -= 39;
  AdjustFigure(x, y, figure, action, direction, frame, false);
  const int32_t slot = FindNpcSlot(figure, action, direction, frame);
  if (slot < 0) return;
  int32_t dx = 0, dy = 0;
  NpcFrameCorrection(figure, false, dx, dy);
  const NpcSlot& s = NpcCache[slot];
  DrawSetFrame(s.set, frame, s.palette.data(), x + dx, y + dy, tint, checker, true, tag, pic);
}

void Tmainrole::DrawFigure(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action,
                           int32_t direction, int32_t frame, Tqe_PlainPic& pic, int32_t tint, int32_t checker,
                           bool drawFigure, bool drawShadow, uint8_t markKind, uint8_t shadowLift) {
  DrawFigureAt(x, y, tag, figure, action, direction, frame, pic, tint, checker, drawFigure, drawShadow, markKind,
               shadowLift, false);
}

void Tmainrole::DrawFigureSmall(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action,
                                int32_t direction, int32_t frame, Tqe_PlainPic& pic, int32_t tint, int32_t checker,
                                bool drawFigure, bool drawShadow, uint8_t markKind, uint8_t shadowLift) {
  DrawFigureAt(x, y, tag, figure, action, direction, frame, pic, tint, checker, drawFigure, drawShadow, markKind,
               shadowLift, true);
}

void Tmainrole::DrawFigureAt(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action,
                             int32_t direction, int32_t frame, Tqe_PlainPic& pic, int32_t tint, int32_t checker,
                             bool drawFigure, bool drawShadow, uint8_t markKind, uint8_t shadowLift, bool small) {
  const bool full = !small;
  // The frames of the figure itself and of its shadow sets, at the figure's size.
  auto frameAt = [&](int32_t fx, int32_t fy, int32_t fig, int32_t act, int32_t dir, int32_t fr, int32_t chk) {
    if (small)
      DrawNpcFrameSmall(fx, fy, tag, fig, act, dir, fr, pic, tint, chk);
    else
      DrawNpcFrame(fx, fy, tag, fig, act, dir, fr, pic, tint, chk);
  };

  PlaceFigureBeforeDrawing(x, y, figure, action, direction, full);
  const int32_t v = y;
  if (FigureHasNoUnderlay(figure)) drawShadow = false;
  frame = FrameCountRule(figure, action, frame);
  if (action < 1 || action > 3) return;
  direction = NormalDirection(direction);
  y = v - (full ? 52 : 4);
  if (action == 2 && figure != 44093) frame /= 2;
  const bool placed = AdjustFigure(x, y, figure, action, direction, frame, full);

  if (drawShadow && !placed) {
    if (markKind >= 1 && markKind <= 3) {
      DrawNpcFrame(x, y + (full ? 69 : 19) + markKind, tag, 66001 + markKind, 4, 0, 0, pic, tint, 0);
    } else if (!FigureUsesRoundShadow(figure)) {
      const UnderlayRule rule = UnderlayRuleFor(figure, full);
      switch (rule.kind) {
        case UnderlayKind::SetY:
          break;
        case UnderlayKind::ShadowPieces: {
          const ShadowPiece p = ShadowPieceFor(direction, full);
          frameAt(x + p.dx, (full ? v - 68 : y) + p.dy, p.figure, 4, 0, 0, 1);
          break;
        }
        case UnderlayKind::OwnShadowSet:
          if (rule.setsY) y = v + rule.yFromV;
          frameAt(x, y + rule.shadowDy, figure, action == 2 ? 6 : 5, direction, frame, 1);
          break;
        case UnderlayKind::WalkShadowSet:
          frameAt(x, y, figure, 5, direction, frame, 1);
          break;
        case UnderlayKind::StillSet:
          DrawNpcFrame(x, y, tag, figure, 4, direction, frame, pic, tint, full ? checker : 0);
          break;
        case UnderlayKind::MarkSelf:
          DrawNpcFrame(x, y, tag, figure, 4, 0, 0, pic, tint, 1);
          break;
      }
      if (rule.setsY && rule.kind != UnderlayKind::OwnShadowSet) y = v + rule.yFromV;
      if (HasCompanion(figure)) frameAt(x, y, kCompanionFigure, action, direction, frame, 0);
    } else {
      const RoundShadowPlace p = RoundShadowFor(figure, action, direction, v, full);
      if (!FigureSkipsRoundShadow(figure, full))
        frameAt(x + p.s - 4, p.t + shadowLift, kRoundShadowFigure, 4, 0, 0, 1);
      y = p.afterY;
    }
  }

  if (drawFigure) frameAt(x, y, figure, action, direction, frame, checker);
}

void Tmainrole::DrawFigureSmallFaded(int32_t x, int32_t y, const void* tag, int32_t figure, int32_t action,
                                     int32_t direction, int32_t frame, Tqe_PlainPic& pic, int32_t tint,
                                     int32_t /*checker*/, bool drawFigure, bool drawShadow, int32_t /*reserved*/) {
  const int32_t y0 = y;
  frame %= 8;
  direction = NormalDirection(direction);
  if (action < 1 || action > 3) return;
  y -= 4;
  if (action == 2 && figure != 44093) frame /= 2;
  const bool placed = AdjustFigure(x, y, figure, action, direction, frame, false);
  if (drawShadow && !placed) {
    y = y0 - 20;
    if (figure >= 10000 && figure <= 19999) {
      DrawNpcFrameSmall(x - 4, y0 - 20, tag, kRoundShadowFigure, 4, 0, 0, pic, tint, 1);
      y = y0 - 12;
    }
  }
  if (drawFigure) DrawNpcFrameSmall(x, y, tag, figure, action, direction, frame, pic, tint, 1);
}

template bool Tmainrole::DrawSetFrame<kBodyFramesPerDirection>(const FrameSet<kBodyFramesPerDirection>&, int32_t,
                                                               const uint16_t*, int32_t, int32_t, int32_t, int32_t,
                                                               bool, const void*, Tqe_PlainPic&);
template bool Tmainrole::DrawSetFrame<kNpcFramesPerDirection>(const FrameSet<kNpcFramesPerDirection>&, int32_t,
                                                              const uint16_t*, int32_t, int32_t, int32_t, int32_t,
                                                              bool, const void*, Tqe_PlainPic&);
