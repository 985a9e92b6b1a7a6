// Server-driven combatant and gear updates: the state flags, status words and timed effect slots of the
// fight's combatants, the replacement of a worn-out firearm or kite, the view radius a kite gives and the
// weather of certain fights. Bodies are outside input: short or malformed ones change nothing (a warning
// line), values outside their formats are skipped.
#include <string>

#include "martial/qe_kf_fight.h"
#include "core/qe_msgbody.h"
#include "martial/RV_Human.h"
#include "martial/qe_kf_rules.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"
#include "world/qe_world.h"
#include "core/qe_notice.h"

TKFCombatant::TKFCombatant(Human& r)
    : InUse(r.InUse),
      Id(r.Id),
      InternalForce(r.InnerForce),
      CellX(r.CellX),
      CellY(r.CellY),
      State3(r.State3),
      Status(r.StatusValues),
      EffectMarker(r.EffectSlotMarker),
      EffectKind(r.EffectSlotKind),
      EffectActive(r.EffectSlotActive),
      EffectValue(r.TickEffects),
      EffectValue2(r.TickEffectLosses),
      ActionGauge(r.Gauge),
      AbilityA(AbilityCodeA(r)),
      AbilityB(AbilityCodeB(r)),
      InnerArtC(InnerArtCodeC(r)),
      ActionId(r.ActionId),
      ActionLevel(r.ActionLevel) {}

namespace {

constexpr int32_t kNpcIdBase = 100000000;

// The contest fights refuse a state-3 change with their notice; true when refused.
bool RefusedByContest(const TKFFightLink& f) {
  switch (f.FightKind()) {
    case 6: case 18: GameNotice("武林大会,无法使用", 0); return true;
    case 10: GameNotice("门派比武,无法使用", 0); return true;
    case 32: GameNotice("模拟比武,无法使用", 0); return true;
    default: return false;
  }
}

TKFCombatant* FindPlayer(TKFFightLink& f, int32_t id) {
  for (int i = 0; i < TKFFightLink::kPlayerRecords; ++i) {
    TKFCombatant* c = f.Player(i);
    if (c && c->InUse && c->Id == id) return c;
  }
  return nullptr;
}

struct GearTriple {
  uint16_t code = 0, amount = 0;
  uint8_t variant = 0;
};

GearTriple ReadTriple(TMsgBody& in) {
  GearTriple t;
  t.code = in.U16();
  t.amount = in.U16();
  t.variant = in.U8();
  return t;
}

// The common steps of a firearm or kite replacement on one role slot and one shown-gear field.
void ReplaceGear(Tqe_EquipSlot& slot, Tqe_Man::TShownGear* shown, const GearTriple& old, const GearTriple& next,
                 const char* brokenNotice) {
  slot.state = 18;
  const auto oldAmount = static_cast<int16_t>(old.amount);
  qe_Role->UnequipToBag(old.code, oldAmount, old.variant);
  // The kite slot is no equipment slot: it is emptied here.
  if (slot.state == 18 && slot.Code() == old.code) slot = Tqe_EquipSlot{};
  qe_Role->RemoveBagItem(old.code, oldAmount, 0, old.variant);
  if (shown) *shown = Tqe_Man::TShownGear{};
  if (next.code != 0) {
    slot = Tqe_EquipSlot{static_cast<int16_t>(next.code), static_cast<int16_t>(next.amount), next.variant, 0};
    if (shown) *shown = Tqe_Man::TShownGear{next.code, next.amount, next.variant};
  } else {
    GameNotice(brokenNotice, 0);
  }
}

Tqe_Man* OwnMan() { return qe_ManManager ? &qe_ManManager->OwnMan() : nullptr; }

}  // namespace

void ApplyState3ToCombatant(int32_t id, uint8_t value) {
  TKFFightLink* f = qe_KFFight;
  if (!f || RefusedByContest(*f)) return;
  if (value == 2) value = 0;
  if (TKFCombatant* c = FindPlayer(*f, id)) c->State3 = value;
}

void ApplyStatusToCombatant(int32_t id, uint8_t on, uint8_t statusIndex) {
  TKFFightLink* f = qe_KFFight;
  if (!f || statusIndex >= TKFCombatant::kStatusWords) return;
  if (TKFCombatant* c = FindPlayer(*f, id)) c->Status[statusIndex] = on == 1 ? 1 : 0;
}

void AdvanceState3Flags() {
  TKFFightLink* f = qe_KFFight;
  if (!f || RefusedByContest(*f)) return;
  for (int i = 0; i < TKFFightLink::kPlayerRecords; ++i) {
    TKFCombatant* c = f->Player(i);
    if (c && c->InUse && c->State3 == 1) c->State3 = 2;
  }
}

void ApplyCombatantEffects(std::string_view body) {
  TKFFightLink* f = qe_KFFight;
  if (!f) return;
  if (body.size() % 9 != 0)
    WriteWarningLog("combatant effects: a tail of " + std::to_string(body.size() % 9) + " bytes dropped");
  TMsgBody in(body);
  while (in.Remaining() >= 9) {
    const uint8_t kind = in.U8();
    const uint32_t rawId = in.U32();
    const uint32_t rawValue = in.U32();
    if (f->PlayerCount() == 0) continue;
    if (rawId > 2147483647u || rawValue > 2147483647u) continue;
    const int32_t id = static_cast<int32_t>(rawId);
    const int32_t value = static_cast<int32_t>(rawValue);
    if (id < kNpcIdBase) {
      int slot = -1;
      uint8_t marker = 0;
      switch (kind) {
        case 1: slot = 0; marker = 33; break;
        case 2: slot = 1; marker = 34; break;
        case 3: slot = 2; marker = 35; break;
        case 24: slot = 3; marker = 59; break;
        default: continue;
      }
      TKFCombatant* c = FindPlayer(*f, id);
      if (!c) continue;
      const auto s = static_cast<size_t>(slot);
      c->EffectMarker[s] = marker;
      c->EffectKind[s] = kind;
      c->EffectActive[s] = 1;
      c->EffectValue[s] = value;
      c->EffectValue2[s] = value;
    } else {
      const int record = (id % kNpcIdBase) / 100000;
      if (record > 249) continue;
      TKFCombatant* c = f->Npc(record);
      if (!c || !c->InUse || c->Id != id) continue;
      c->EffectMarker[0] = 33;
      c->EffectKind[0] = kind;
      c->EffectActive[0] = 0;
      c->EffectValue[0] = value;
    }
  }
}

void ReplaceFirearm(std::string_view body) {
  if (!qe_KFFight || !qe_Role) return;
  TMsgBody in(body);
  const GearTriple old = ReadTriple(in);
  const GearTriple next = ReadTriple(in);
  Tqe_Man* man = OwnMan();
  ReplaceGear(qe_Role->EquipSlot(6), man ? &man->Firearm : nullptr, old, next, "火枪已损坏");
}

void ReplaceKite(std::string_view body) {
  if (!qe_Role) return;
  GearTriple next;
  if (body.size() == 1 && body[0] == 0) {
    // no new kite
  } else if (body.size() == 5) {
    TMsgBody in(body);
    next = ReadTriple(in);
  } else {
    WriteWarningLog("kite replacement: body of " + std::to_string(body.size()) + " bytes refused");
    return;
  }
  const Tqe_EquipSlot& k = qe_Role->KiteSlot;
  const GearTriple old{k.Code(), static_cast<uint16_t>(k.amount), k.durability};
  Tqe_Man* man = OwnMan();
  ReplaceGear(qe_Role->KiteSlot, man ? &man->Kite : nullptr, old, next, "风筝已损坏");
}

uint8_t KiteViewRadius() { return qe_Role && qe_Role->KiteSlot.Code() == 45307 ? 6 : 0; }

uint8_t FightWeatherAmount(uint8_t fightKind, int32_t groundId) {
  return fightKind == 3 && groundId >= 5625 && groundId <= 5640 ? 3 : 0;
}
