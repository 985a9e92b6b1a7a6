#include "fight/RV_Draw.h"

#include <cmath>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Image.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Screen.h"
#include "foundation/qe_graph.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_uiservices.h"

uint8_t HumanPose(const Human& h) { return h.ActionState; }
uint8_t HumanCondition(const Human& h) { return h.Down ? 8 : 0; }

void DrawFightText(int style, int32_t x, int32_t y, std::string_view text, int32_t lineHeight, int32_t colour) {
  if (!qe_Chinese || colour < 0 || colour > 65535) return;
  Tqe_PlainPic& pic = qe_ScreenPic;
  switch (style) {
    case 1:
      if (pic.Loaded()) qe_Chinese->DrawTextToPic(x, y, 0, colour, 0, 468, lineHeight, text, pic, true);
      break;
    case 2:
    case 3: {
      plat::SurfaceView back = UiBackSurface();
      if (back.Valid())
        qe_Chinese->DrawText(x, y, 0, colour, style == 3 ? 0xF800 : 0, style == 2 ? 448 : 468, lineHeight, text,
                             back, true);
      break;
    }
    case 4:
      if (pic.Loaded()) qe_Chinese->DrawTextLargeToPic(x, y, 0, 0xFFFF, 0, 468, lineHeight, text, pic, true);
      break;
    case 5:
      if (pic.Loaded()) qe_Chinese->DrawTextLargeToPic(x, y, 0, colour, 0, 600, lineHeight, text, pic, true);
      break;
    default: break;
  }
}

int32_t FightBarSegments(int32_t maximum, int32_t value) {
  int32_t step = static_cast<int32_t>(std::nearbyint(static_cast<double>(maximum) / 35.0));
  if (step <= 0) step = 1;
  const int32_t segments = (value < 0 ? 0 : value) / step;
  return segments > 35 ? 35 : segments;
}

void DrawFightBar(int32_t maximum, int32_t kind, int32_t x, int32_t y, int32_t value) {
  if (!RV) return;
  TraceFightScreen('b', x, y, "bar", value, kind);
  const int32_t segments = FightBarSegments(maximum, value);
  if (kind == 0 || kind == 1) {
    TMyImage* chip = RV->Element("Chip2");
    if (!chip || !chip->Picture || !chip->Picture->Pixels() || !qe_ScreenPic.Loaded() || segments == 0) return;
    const int32_t top = kind == 0 ? 11 : 15;
    qe_ScreenPic.DrawPartFrom(x - 18, y - (kind == 0 ? 116 : 112), *chip->Picture,
                              plat::Rect{799, top, 799 + segments, top + 3}, true);
    return;
  }
  TMyImage* bar = RV->Element("Bar1");
  if (!bar || !bar->Picture || !bar->Picture->Pixels() || !qe_ScreenPic.Loaded()) return;
  qe_ScreenPic.DrawPartFrom(x - 22, y - 115, *bar->Picture, plat::Rect{0, 9, 46, 19}, true);
  qe_ScreenPic.DrawPartFrom(x - 17, y - 113, *bar->Picture, plat::Rect{5, 0, 5 + segments + 1, 6}, true);
}

uint16_t FightCycleColour() {
  if (!ActiveFight) return 0;
  const int32_t r = ActiveFight->AnimFrameCounter % 4;
  switch (r) {
    case 0: return 0xF800;
    case 1:
    case 3: return 0xFFFF;
    case 2: return 0xFFE0;
    default: return 0;
  }
}

uint16_t FightSideColour(uint8_t side) {
  uint16_t c = side == 0 ? 0x07FF : side == 1 ? 0xFFE0 : side == 2 ? 0xFC00 : 0x001F;
  if (!ActiveFight) return c;
  const TRV_Fight& f = *ActiveFight;
  if (c == 0x001F && side == f.Players[0].Side) c = 0x07FF;
  if (f.FightKind == 5 && side == 2) {
    const int32_t r = f.AnimFrameCounter % 4;
    c = (r == 0 || r == 1) ? 0xF800 : 0xFC00;
  }
  return c;
}

std::string BoolText(uint8_t flag) { return flag ? "True" : "False"; }

void PlayerPoseAction(const Human& h, int32_t& action, int32_t& frame) {
  const uint8_t pose = HumanPose(h);
  switch (pose) {
    case 0: action = 7; return;
    case 1: action = 1; return;
    case 2: action = 5; return;
    case 4:
    case 5:
    case 6: action = 4; return;
    default: break;
  }
  if (pose == 3 || pose == 17 || pose == 19 || pose == 20 || (pose >= 171 && pose <= 176)) {
    switch (h.MoveKind) {
      case 1: action = 2; return;
      case 2: action = 4; frame = static_cast<int32_t>(h.FrameTime % 12); return;
      case 3: action = 3; return;
      default: action = 7; return;
    }
  }
  action = 7;
}

void NpcPoseAction(const Human& h, int32_t& action, int32_t& frame) {
  const uint8_t pose = HumanPose(h);
  if (pose == 0) {
    action = 2;
    frame %= 4;
  } else if (pose == 1) {
    action = 1;
  } else if (pose >= 2 && pose <= 6) {
    action = 3;
  } else {
    action = 2;
  }
}

namespace {

const Human* Merged(int32_t index) {
  if (!ActiveFight || index < 0 || index >= 500) return nullptr;
  return &ActiveFight->MergedCombatants[index];
}

// The transform of the first set state slot in the fixed order; 0 when none.
int32_t StateTint(const Human& h) {
  struct Rule {
    int slot;
    int32_t tint;
  };
  static constexpr Rule kRules[] = {{21, 28}, {22, 24}, {23, 7}, {24, 1},  {25, 26}, {26, 27}, {27, 25},
                                    {5, 2},   {11, 4},  {12, 4}, {13, 4},  {16, 4},  {9, 7},   {6, 7},
                                    {3, 7},   {7, 3},   {4, 5},  {2, 6},   {10, 9},  {8, 1},   {15, 21},
                                    {19, 22}};
  // Slots 11, 12, 13 and 16 share one place in the order: the first of them that is set gives 4.
  for (const Rule& r : kRules)
    if (h.StatusValues[r.slot] != 0) return r.tint;
  return 0;
}

}  // namespace

int32_t FigureAction(int32_t action, int32_t index) {
  const Human* h = Merged(index);
  if (!h) return action;
  const TRV_Fight& f = *ActiveFight;
  if (HumanCondition(*h) == 8) return 1;
  if (f.FightKind == 11 || f.FightKind == 13 || f.FightKind == 15) return action;
  const uint8_t pose = HumanPose(*h);
  if (f.FightKind == 19) {
    if (pose == 1) return 1;
    if ((pose >= 2 && pose <= 6) || pose == 17 || pose == 19 || pose == 20 || (pose >= 171 && pose <= 176))
      return 3;
    return 2;
  }
  const int32_t holder = FightRoleAccess::TitleHolderId();
  if (holder != 0 && h->Code == holder && holder == FightRoleAccess::TransformedId()) return action == 3 ? 5 : action;
  const int32_t war = FightRoleAccess::WarFigureState(*h);
  if ((war == 1 || war == 2) && f.FightKind == 5) return action >= 2 && action <= 4 ? 3 : 1;
  return action;
}

int32_t FigureTint(int mode, int32_t index) {
  const Human* h = Merged(index);
  if (!h) return 0;
  const TRV_Fight& f = *ActiveFight;
  if (mode == 1) return h->InAttackArea || h->OnCursorCell ? 8 : 0;
  if (mode == 2) {
    if (HumanCondition(*h) == 8) return 10;
    if (h->InAttackArea || h->OnCursorCell) return 8;
    const Human* owner = Merged(h->LinkedNpcIndex);
    return owner ? StateTint(*owner) : 0;
  }
  if (mode != 0) return 0;
  int32_t t;
  if (HumanCondition(*h) == 8) t = 10;
  else if (h->InAttackArea) t = 8;
  else if (h->OnCursorCell && !(h->Code >= 50000 && h->Code <= 50005)) t = 8;
  else t = StateTint(*h);
  if (f.FightKind == 19) {
    // The war-mode states override the rest (a state counts when its byte is exactly 1).
    struct WarRule {
      int state;
      int32_t tint;
    };
    static constexpr WarRule kWarRules[] = {{15, 7}, {8, 2}, {16, 5}, {7, 21}, {47, 3}, {74, 7}};
    for (const WarRule& w : kWarRules)
      if (h->WarStates[w.state] == 1) {
        t = w.tint;
        break;
      }
  }
  if (h->Id > 100000000 && h->Code == 60399 && h->Life <= 1000000) t = 1;
  return t;
}
