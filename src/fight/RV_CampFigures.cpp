// Player figures of the camp battles: in fight kinds 11 and 13 a player plays a hero whose figure the role
// tables give; in fight kind 15 every player wears the bomb-battle figure.
#include <array>

#include "fight/RV_Bounds.h"
#include "fight/RV_Draw.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Figures.h"
#include "fight/RV_Main.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Screen.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

// The figures of the 36 heroes of fight kind 11 and the 23 roles of fight kind 13 (index 1..).
constexpr std::array<int32_t, 37> kKind11Figures = {
    0,     10178, 10369, 10534, 10177, 10071, 10101, 10328, 10515, 10114, 10330, 10366, 10021,
    10390, 10533, 10102, 10009, 10086, 10532, 10233, 10506, 10241, 10066, 10398, 10066, 10140,
    10416, 10240, 10216, 10217, 10171, 10359, 10155, 10411, 10134, 10157, 10358};
constexpr std::array<int32_t, 24> kKind13Figures = {0,     10023, 10051, 10534, 10114, 10015, 10390, 10102,
                                                    10086, 10532, 10416, 10134, 10254, 10558, 10049, 10178,
                                                    10300, 10162, 10271, 10166, 10216, 10217, 10369, 10368};

// The own show of fight kind 15: three stones, a falling figure or two fires under the own figure; it
// ends once its step has passed 120.
void DrawKind15Show(TRV_Fight& f, const Human& r, int32_t x, int32_t y, int32_t frame, int32_t direction,
                    int32_t action) {
  if (!f.Kind15ShowOn) return;
  if (f.Kind15ShowStep < 0) f.Kind15ShowStep = 0;  // a step from a message starts the show at its top
  if (f.Kind15ShowStep > 120) {
    f.Kind15ShowOn = 0;
    f.Kind15ShowStep = 0;
    return;
  }
  switch (f.Kind15Show) {
    case 1:
      f.Kind15ShowStep += 12;
      for (int32_t dx : {-22, -4, 14}) DrawFigureFlat(r, x + dx, y + 60, 42007, 0, frame, direction, action);
      break;
    case 2:
      f.Kind15ShowStep += 8;
      DrawFigureFlat(r, x, y + f.Kind15ShowStep - 100, 41163, 0, frame, direction, action);
      break;
    case 3:
      f.Kind15ShowStep += 12;
      for (int32_t dx : {-10, 10}) DrawFigureFlat(r, x + dx, y + 50, 42008, 0, frame, direction, action);
      break;
    default: break;
  }
}

}  // namespace

int32_t CampRoleFigure(uint8_t kind, int role) {
  if (kind == 11 && role >= 1 && role <= 36) return kKind11Figures[static_cast<size_t>(role)];
  if (kind == 13 && role >= 1 && role <= 23) return kKind13Figures[static_cast<size_t>(role)];
  return 0;
}

// Draws a player of fight kinds 11, 13 and 15; false for other kinds (the caller draws the man figure).
bool DrawCampPlayerFigure(TRV& rv, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction) {
  (void)rv;
  TRV_Fight& f = *ActiveFight;
  const uint8_t kind = f.FightKind;
  if (kind != 11 && kind != 13 && kind != 15) return false;
  Human& r = f.MergedCombatants[index];
  Human* p = PlayerRecordOf(f, index);
  const bool own = r.Id == FightRoleAccess::OwnManId();
  const Tqe_Man* man = own && qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole : FightManOfId(r.Id);
  int32_t action = 7;
  if (kind == 15) {
    const uint8_t pose = HumanPose(r);
    action = pose == 0 ? 2 : pose == 1 ? 1 : pose <= 6 ? 3 : 2;
    if (pose == 0) frame %= 4;
    if (!own && !man) return true;
    CheckWeaponLook(f, p, man);
    if (r.BodyLook != 0) DrawFigureFlat(r, x, y, 42103, 0, frame, direction, action);
    if (own) DrawKind15Show(f, r, x, y, frame, direction, action);
    return true;
  }
  if (r.HeroRole != 0 && (kind == 11 || r.Id < 100000000)) {
    static TIndexSite site{"camp role figure"};
    if (IndexInRange(r.HeroRole, 1, kind == 11 ? 36 : 23, site)) {
      r.BodyLook = static_cast<int16_t>(CampRoleFigure(kind, r.HeroRole));
      if (p) p->BodyLook = r.BodyLook;
    }
  }
  if (p) DrawFigureEventEffects(*p, x, y);
  NpcPoseAction(r, action, frame);
  if (!own && !man) return true;
  CheckWeaponLook(f, p, man);
  const int32_t figure = static_cast<uint16_t>(r.BodyLook);
  if (figure == 0) return true;
  const int32_t act = FigureAction(action, index), tint = FigureTint(0, index);
  if (r.LeapHeight > 0) {
    DrawFigureLifted(r, x, y, figure, tint, frame, direction, act);
    if (own) {
      DrawOwnArtName(r, x, y - r.LeapHeight - 60);
    } else {
      FightScreenText(1, x - 30, y - r.LeapHeight - 60, "轻功跳跃", 15, FightCycleColour());
    }
    return true;
  }
  DrawFigureFlat(r, x, y, figure, tint, frame, direction, act);
  return true;
}
