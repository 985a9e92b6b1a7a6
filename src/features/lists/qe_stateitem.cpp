#include "features/lists/qe_stateitem.h"

#include "fight/RV_Fight.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "fight/qe_fightrecords.h"
#include "role/qe_role_hooks.h"
#include "world/qe_man.h"

namespace {

constexpr int16_t kSpeedItem = 27173;

bool IsAttributeWeapon(int code) {
  struct TRange {
    int first, last;
  };
  static constexpr TRange kWeapons[] = {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099},
                                        {15119, 15123}, {15901, 15906}, {18120, 18124}};
  for (const TRange& r : kWeapons)
    if (code >= r.first && code <= r.last) return true;
  return false;
}

// The own combatant of the running fight (nullptr without one).
Human* OwnCombatant() {
  if (!ActiveFight) return nullptr;
  Human& h = ActiveFight->Players[0];
  return h.Id == OwnManIdForFight() ? &h : nullptr;
}

}  // namespace

void OnStateItemChanged(const Tqe_Man& man, int16_t itemCode, bool on) {
  if (itemCode == kSpeedItem) {
    // Only the own man's item slows the own combatant.
    if (man.Id != OwnManIdForFight() || !qe_FightRecords) return;
    Tqe_FightRecords& r = *qe_FightRecords;
    Human* own = OwnCombatant();
    if (on) {
      r.SlowStateOn = 1;
      if (own) {
        r.FullMoveRange = own->MoveRange;
        if (own->MoveRange > 1) own->MoveRange = static_cast<uint8_t>(own->MoveRange / 2);
      }
    } else {
      r.SlowStateOn = 0;
      if (own && r.FullMoveRange != 0) own->MoveRange = r.FullMoveRange;
      r.FullMoveRange = 0;
    }
    return;
  }
  if (on && IsAttributeWeapon(itemCode) && ActiveFight) ApplyFightCommandAvailability(*ActiveFight);
}

void InstallStateItemHook(bool on) {
  if (on)
    Tqe_RoleManHooks::StateItemChangedHook = [](Tqe_Man& man, int, int16_t code, bool set) {
      OnStateItemChanged(man, code, set);
    };
  else
    Tqe_RoleManHooks::StateItemChangedHook = nullptr;
}
