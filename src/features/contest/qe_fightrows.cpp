// Activity-message rows of the running fight: the attribute effects started on combatants (79) and ended
// (85), a combatant's counter (81), the marks (84) and the state bytes (87). Each does nothing while no fight
// runs; combatants are found in the players' table and then the NPCs', records not in use skipped.
#include "core/qe_msgbody.h"
#include "features/contest/qe_contestrows.h"

#include <algorithm>

#include "features/contest/qe_activity.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"
#include "world/qe_manmanager.h"

namespace {

constexpr int kEffects = Human::kEffectSlots;

// The first combatant in use that `match` accepts; nullptr when none.
template <typename Match>
Human* FirstCombatant(TRV_Fight& f, Match match) {
  const int players = std::min<int>(f.PlayerCount, 250), npcs = std::min<int>(f.NpcCount, 250);
  for (int i = 0; i < players; ++i)
    if (f.Players[i].InUse && match(f.Players[i])) return &f.Players[i];
  for (int i = 0; i < npcs; ++i)
    if (f.Npcs[i].InUse && match(f.Npcs[i])) return &f.Npcs[i];
  return nullptr;
}

Human* CombatantOfPlayer(TRV_Fight& f, uint32_t id) {
  return FirstCombatant(f, [id](const Human& h) { return static_cast<uint32_t>(h.Id) == id; });
}
Human* CombatantOfCode(TRV_Fight& f, uint32_t code) {
  return FirstCombatant(f, [code](const Human& h) { return static_cast<uint32_t>(h.Code) == code; });
}

bool IsOwnPlayer(uint32_t id) { return qe_ManManager && static_cast<uint32_t>(qe_ManManager->OwnId()) == id; }

void EffectsStarted(TMsgBody& in) {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  while (in.Remaining() >= 13) {
    const uint32_t player = in.U32();
    const uint8_t effect = in.U8();
    const int16_t a = in.I16();
    const int32_t counter = in.I32();
    const int16_t b = in.I16();
    Human* h = CombatantOfPlayer(f, player);
    if (!h || effect >= kEffects) continue;
    h->EffectFlags[effect] = 1;
    if (IsOwnPlayer(player)) {
      f.OwnEffects[effect] = 1;
      ApplyFightCommandAvailability(f);
    }
    if (effect == 3 || effect == 4) {
      h->EffectValueA = a;
      h->EffectCounter = counter;
      h->EffectValueB = b;
    }
  }
}

void CounterChanged(TMsgBody& in) {
  if (!ActiveFight) return;
  in.Need(8);
  const uint32_t code = in.U32();
  const int32_t value = in.I32();
  Human* h = CombatantOfCode(*ActiveFight, code);
  if (!h) return;
  if (value < h->EffectCounter) {
    h->CounterShown = 0;
    h->CounterDrop = h->EffectCounter - value;
  }
  h->EffectCounter = value;
}

void MarksSet(TMsgBody& in) {
  if (!ActiveFight) return;
  in.Need(12);
  const uint32_t code1 = in.U32(), code2 = in.U32();
  const int32_t value = in.I32();
  TRV_Fight& f = *ActiveFight;
  bool first = false, second = false;
  FirstCombatant(f, [&](Human& h) {
    const uint32_t code = static_cast<uint32_t>(h.Code);
    if (!first && code == code1) {
      h.Marked = 1;
      first = true;
    }
    if (!second && code == code2) {
      h.Marked = 1;
      h.MarkValue = value;
      second = true;
    }
    return first && second;
  });
}

void EffectsEnded(TMsgBody& in) {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  while (in.Remaining() >= 6) {
    const uint32_t player = in.U32();
    const uint8_t effect = in.U8(), mode = in.U8();
    Human* h = CombatantOfPlayer(f, player);
    if (!h || effect >= kEffects) continue;
    h->EffectFlags[effect] = 0;
    if (mode == 1 && IsOwnPlayer(player)) {
      f.OwnEffects[effect] = 0;
      ApplyFightCommandAvailability(f);
    } else if (mode == 2) {
      h->EffectValueA = 0;
      h->EffectCounter = 0;
    }
  }
}

void StatesSet(TMsgBody& in) {
  if (!ActiveFight) return;
  while (in.Remaining() >= 5) {
    const uint32_t code = in.U32();
    const uint8_t state = in.U8();
    if (Human* h = CombatantOfCode(*ActiveFight, code)) h->StateByte = state;
  }
}

}  // namespace

bool OwnWeaponEffectOn() {
  if (!ActiveFight) return false;
  const uint8_t* e = ActiveFight->OwnEffects;
  return e[1] == 1 || e[2] == 1 || e[3] == 1 || e[4] == 1;
}

void RegisterFightStateRows() {
  SetActivityRow(79, EffectsStarted);
  SetActivityRow(81, CounterChanged);
  SetActivityRow(84, MarksSet);
  SetActivityRow(85, EffectsEnded);
  SetActivityRow(87, StatesSet);
}
