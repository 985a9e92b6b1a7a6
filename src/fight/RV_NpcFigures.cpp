// NPC figures of the fight scene with the layers of single NPC codes (state pictures, the king picture,
// the triple shadow figure, the sleeping text, the siege structures by level, the concealed NPCs of the war
// mode, the animated layer of NPC 60443), and the large sea monsters with their effect animations.
#include <algorithm>

#include "fight/RV_Bounds.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"

namespace {

// A part of a picture added onto the scene picture, the source rectangle clipped to the picture (a part
// wholly outside it draws nothing).
void AddPart(const Tqe_Mem8bit* pic, std::string_view name, int32_t x, int32_t y, plat::Rect src, bool useKey) {
  TraceFightScreen('p', x, y, name, src.left, src.top);
  if (!pic || !pic->Pixels() || !qe_ScreenPic.Loaded()) return;
  if (src.left < 0) x -= src.left, src.left = 0;
  if (src.top < 0) y -= src.top, src.top = 0;
  src.right = std::min(src.right, pic->Width());
  src.bottom = std::min(src.bottom, pic->Height());
  if (src.right <= src.left || src.bottom <= src.top) return;
  qe_ScreenPic.DrawPartAdditive(x, y, *pic, src, useKey);
}

const TManPictures* ManPictures() { return qe_ManManager ? qe_ManManager->Pictures.get() : nullptr; }

// The state picture under the NPCs 60720..60723: state 2 "1", 3 "2", 4 "3", frames stacked downwards.
void DrawNpcStatePicture(const TRV& rv, uint8_t state, int32_t x, int32_t y) {
  struct Row {
    const char* name;
    size_t tenth;  // place in the man manager's Tenth pictures ("3", "2", "1", ...)
    int32_t w, h, dx, dy;
  };
  static constexpr Row kRows[3] = {{"1", 2, 136, 92, -70, -50}, {"2", 1, 178, 194, -90, -150},
                                   {"3", 0, 206, 210, -100, -150}};
  if (state < 2 || state > 4) return;
  const Row& row = kRows[state - 2];
  const TManPictures* pics = ManPictures();
  const int32_t f = rv.Banner13Frame;
  AddPart(pics ? &pics->TenthPictures[row.tenth] : nullptr, row.name, x + row.dx, y + row.dy,
          plat::Rect{0, row.h * f, row.w, row.h * f + row.h}, false);
}

// The king picture over NPC 60718 (mark 1) or 60719 (mark 2) of battle 1713300; the mark ends 6 s after it
// was set, at the first drawing after that.
void DrawKingPicture(const TRV& rv, int32_t code, int32_t x, int32_t y) {
  uint8_t mark = 0;
  uint32_t setAt = 0;
  if (qe_FightFigureHooks.KingMark) qe_FightFigureHooks.KingMark(mark, setAt);
  if ((mark != 1 && mark != 2) || (CurrentTimeMs - setAt) / 1000 > 5) {
    if (qe_FightFigureHooks.ClearKingMark) qe_FightFigureHooks.ClearKingMark();
    return;
  }
  if (!((code == 60718 && mark == 1) || (code == 60719 && mark == 2))) return;
  const TManPictures* pics = ManPictures();
  const int32_t k = rv.Banner13bFrame;
  AddPart(pics ? &pics->KingPicture : nullptr, "king", x - 80, y - 150, plat::Rect{0, 180 * k, 160, 180 * k + 180},
          false);
}

bool IsStructureCode(int32_t code) {
  return In(code, 44003, 44007) || In(code, 44016, 44018) || In(code, 41391, 41399);
}

}  // namespace

void DrawNpcFigure(TRV& rv, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction) {
  TRV_Fight& f = *ActiveFight;
  Human& r = f.MergedCombatants[index];
  const int32_t code = r.Code;
  // The standing 40022 is drawn walking (the merged copy only).
  if (code == 40022 && HumanPose(r) == 0) r.ActionState = 1;
  int32_t action = 7;
  NpcPoseAction(r, action, frame);
  const int32_t figure = static_cast<uint16_t>(r.BodyLook);
  if (figure == 0) return;
  const int32_t tint = FigureTint(0, index), act = FigureAction(action, index);
  if (In(code, 60720, 60723)) DrawNpcStatePicture(rv, f.NpcPictureStates[code - 60720], x, y);
  if ((code == 60718 || code == 60719) && f.SceneId == 1713300) DrawKingPicture(rv, code, x, y);
  if (In(code, 40035, 40037)) {
    static constexpr int32_t kShadows[3][2] = {{0, 50}, {-2, 52}, {2, 52}};
    for (const auto& d : kShadows) DrawFigureFlat(r, x + d[0], y + d[1], 20452, 7, frame, direction, 1);
  }
  if (code == 42102) {
    TFigureCall small;
    small.Kind = TFigureCall::Small;
    small.X = x;
    small.Y = y + 25;
    small.Tint = FigureTint(1, index);
    small.Frame = frame;
    small.Direction = direction;
    small.Action = action;
    small.Figure = figure;
    DrawFightFigure(small, r);
    return;
  }
  if (code == 56471 || code == 56472) {
    DrawFigureFlat(r, x, y, figure, 10, frame, direction, act);
    return;
  }
  if ((In(code, 44009, 44013) || In(code, 44019, 44021)) && f.SleepTextShown == 1)
    FightScreenText(5, x - 80, y - 250, "『ZZZzzz…』", 100, 0x07E0);
  if (r.LeapHeight > 0) {
    DrawFigureLifted(r, x, y, figure, tint, frame, direction, act);
    return;
  }
  if (In(code, 40238, 44242) && rv.SnakeShown == 1) return;
  if (IsStructureCode(code)) {
    if (f.FightKind != 15) {
      // The structure's record of the stage: the own map's number mod 9600 (less 5 above 5) names it; a
      // number outside 1..8 names none and the NPC's own figure is drawn.
      int32_t w = FightRoleAccess::OwnMapNumber() % 9600;
      if (w > 5) w -= 5;
      static TIndexSite structureRecord{"structure record"};
      FightRoleAccess::TStructure rec;
      if (IndexInRange(w, 1, 8, structureRecord) && FightRoleAccess::Structure(w, rec) && rec.Shown) {
        int32_t sx = x, sy = y;
        rv.OffsetStructureFigure(code, sx, sy);
        DrawFigureFlat(r, sx, sy, rec.Figure, tint, frame, direction, act);
        return;
      }
    }
    DrawFigureFlat(r, x, y, figure, tint, frame, direction, act);
    return;
  }
  if (f.FightKind == 19) {
    if (r.Concealed == 1 && qe_FightScreen.RevealConcealed == 1) {
      DrawFigureFlat(r, x, y, figure, 10, frame, direction, act);
      FightScreenText(1, x - 20, y - 35, "隐身中", 15, 0x001F);
    } else if (r.Concealed == 0 && !In(code, 63029, 63032)) {
      DrawFigureFlat(r, x, y, figure, tint, frame, direction, act);
    }
    return;
  }
  if (code == 60443) {
    if (rv.Twelve9Frame < 1) {
      DrawFigureFlat(r, x, y, figure, tint, frame, direction, act);
      return;
    }
    DrawFigureFlat(r, x, y, 10694, tint, frame, direction, act);
    const int32_t g = rv.Twelve9Frame % 20;
    AddPart(rv.Twelve9Picture.get(), "Twelve9", x - 130, y - 330, plat::Rect{250 * g - 250, 0, 250 * g, 390}, true);
    return;
  }
  if (f.FightKind == 14 && f.SceneId == 1739900 && code == 38779) {
    DrawFigureFlat(r, x, y, figure, tint, 0, direction, act);
    return;
  }
  DrawFigureFlat(r, x, y, figure, tint, frame, direction, act);
}

struct TSeaMonsterPart {
  int32_t code;
  int part;  // -1: any
  const char* element;
  int w, h, dx, dy;
  int stepsInAction, actionBase;  // frame for poses 2..6: (A div 2) mod steps + base
};

static const TSeaMonsterPart* SeaMonsterPart(int32_t code, int part) {
  static constexpr TSeaMonsterPart kParts[] = {
      {50001, -1, "Dinosaur", 656, 946, -117, -900, 5, 2}, {50003, -1, "Lizard", 1570, 895, -740, -750, 4, 3},
      {50002, 0, "Taco", 269, 384, -100, -70, 3, 1},       {50002, 1, "Taco1", 288, 426, -100, -415, 3, 1},
      {50002, 3, "Taco3", 639, 625, -350, -293, 3, 2},     {50002, 2, "Taco2", 505, 709, -100, -680, 4, 0}};
  if (code == 50002) {
    if (part == 5 || part == 8) part = 3;
    if (part == 4 || part == 6 || part == 7) part = 2;
  }
  for (const auto& p : kParts)
    if (p.code == code && (p.part < 0 || p.part == part)) return &p;
  return nullptr;
}

void TRV::DrawSeaMonster(int32_t index, int32_t x, int32_t y) {
  TRV_Fight& f = *ActiveFight;
  const Human& r = f.MergedCombatants[index];
  const int part = index - f.PlayerCount;
  if (part < 0 || part >= 250) return;
  Human& n = f.Npcs[part];
  if (r.Code == 50002 && part > 8) return;
  const TSeaMonsterPart* m = SeaMonsterPart(r.Code, part);
  if (!m) return;
  const int32_t a = r.FrameTime;
  const uint8_t pose = HumanPose(r);
  int32_t frame;
  if (pose <= 1) frame = r.Code == 50003 ? (a % 9) / 3 : ((a % 8) / 4) % 2;
  else if (pose <= 6) frame = (a / 2) % m->stepsInAction + m->actionBase;
  else frame = a % 2;
  // The fight step learns that a monster's frame changed.
  if (n.LastFrame != frame) f.NpcsChanged = 1;
  n.LastFrame = static_cast<uint8_t>(frame);
  if (r.Code == 50002 && part == 0) MonsterStrike = {frame, x, y};
  if (r.Code == 50001) {
    PlaySmokeEffect(false, frame, x + 319, y - 561);
    PlayFireEffect(frame, x + 456, y - 384);
  } else if (r.Code == 50003) {
    PlaySmokeEffect(false, frame, x + 169, y - 597);
  }
  TMyImage* e = Element(m->element);
  if (r.Code == 50001 && e) DrawMonsterBody(*e, r, n, *m, frame, x, y, index);
  if (r.Code == 50001) PlayWoodEffect(frame, x + 150, y - 814);
  if (r.Code == 50003 && e) DrawMonsterBody(*e, r, n, *m, frame, x, y, index);
  if (r.Code == 50003) PlayWoodEffect(frame, x, y - 850);
  if (r.Code == 50002 && e) DrawMonsterBody(*e, r, n, *m, frame, x, y, index);
}

void TRV::DrawMonsterBody(TMyImage& e, const Human& r, Human& n, const TSeaMonsterPart& m, int32_t frame, int32_t x,
                          int32_t y, int32_t index) {
  if (r.Down) {
    e.DrawCellBlended(frame, 0, 0, 0, m.w, m.h, x + m.dx, y + m.dy, r.FadeAlpha);
    if (r.FadeAlpha > 5) n.FadeAlpha = static_cast<uint8_t>(n.FadeAlpha > 5 ? n.FadeAlpha - 5 : 0);
  } else {
    e.DrawCell(frame, 0, 0, 0, m.w, m.h, x + m.dx, y + m.dy, 1, static_cast<uint8_t>(FigureTint(0, index)));
  }
}

// The effect animations: each runs one step per call once started, and ends by itself.
void TRV::PlayFireEffect(int32_t frame, int32_t x, int32_t y) {
  TMyImage* fire = Element("Fire");
  TMyImage* wood = Element("Wood");
  if (!fire) return;
  if (frame == 3 && fire->Frame == 0 && (!wood || wood->Frame == 0)) fire->Frame = 1;
  const int n = fire->Frame;
  if (n == 0) return;
  fire->DrawCellAdditive(n % 10, 0, 0, 0, 280, 210, x, y);
  fire->Frame = static_cast<uint16_t>(n + 1);
  if ((fire->Frame / 2) % 10 > 8) fire->Frame = 0;
}

void TRV::PlaySmokeEffect(bool blended, int32_t frame, int32_t x, int32_t y) {
  TMyImage* smoke = Element("Smoke");
  TMyImage* wood = Element("Wood");
  if (!smoke) return;
  if (frame == 3 && smoke->Frame == 0 && (!wood || wood->Frame == 0)) smoke->Frame = 1;
  const int n = smoke->Frame;
  if (n == 0) return;
  if (blended) smoke->DrawCellBlended((n / 2) % 7, 0, 0, 0, 568, 516, x, y, 200);
  else smoke->DrawCellAdditive((n / 2) % 7, 0, 0, 0, 568, 516, x, y);
  smoke->Frame = static_cast<uint16_t>(n + 1);
  if ((smoke->Frame / 2) % 7 > 5) smoke->Frame = 0;
}

void TRV::PlayWoodEffect(int32_t frame, int32_t x, int32_t y) {
  TMyImage* wood = Element("Wood");
  if (!wood) return;
  if (frame == 3 && wood->Frame == 0) wood->Frame = 1;
  const int n = wood->Frame;
  if (n == 0) return;
  EffectRunning = 1;
  wood->DrawCell((n / 2) % 8, 0, 0, 0, 980, 730, x, y, 1, 0);
  wood->Frame = static_cast<uint16_t>(n + 1);
  if ((wood->Frame / 2) % 8 == 7) {
    wood->Frame = 0;
    EffectRunning = 0;
  }
}

void TRV::DrawSeaMonsterEffects() {
  TRV_Fight& f = *ActiveFight;
  const Human& head = f.Npcs[0];
  if (f.FightKind != 8 || !head.InUse || head.Code != 50002 || head.Down) return;
  PlaySmokeEffect(true, MonsterStrike.Frame, MonsterStrike.X - 397, MonsterStrike.Y - 53);
  PlayWoodEffect(MonsterStrike.Frame, MonsterStrike.X - 500, MonsterStrike.Y - 350);
}

void TRV::OffsetStructureFigure(int32_t code, int32_t& x, int32_t& y) {
  struct Row {
    int32_t code;
    int record;
    int8_t shift[5][2];
  };
  static constexpr Row kRows[] = {
      {44003, 1, {{60, 20}, {60, 20}, {60, 20}, {60, 20}, {60, 20}}},
      {44004, 2, {{60, 20}, {60, 20}, {60, 20}, {60, 20}, {60, 20}}},
      {44005, 3, {{40, 50}, {40, 50}, {20, 50}, {20, 50}, {20, 50}}},
      {44007, 4, {{20, 70}, {50, 70}, {50, 60}, {60, 60}, {80, 40}}},
      {44006, 5, {{60, 20}, {60, 20}, {60, 20}, {60, 20}, {60, 20}}},
      {41391, 6, {{60, 20}, {60, 20}, {60, 20}, {60, 20}, {60, 20}}},
      {41392, 7, {{40, 50}, {40, 50}, {20, 50}, {20, 50}, {20, 50}}},
      {41393, 8, {{20, 70}, {50, 70}, {50, 60}, {60, 60}, {80, 40}}}};
  for (const Row& row : kRows) {
    if (row.code != code) continue;
    FightRoleAccess::TStructure rec;
    if (!FightRoleAccess::Structure(row.record, rec) || rec.Level < 1 || rec.Level > 5) return;
    x += row.shift[rec.Level - 1][0];
    y += row.shift[rec.Level - 1][1];
    return;
  }
}
