// The server-driven combatant and gear updates on any bodies and fight states: the first bytes choose the
// fight (present or not, its kind, player count, a few in-use records and their ids), the rest is the body
// given to the effect, firearm and kite routines and read as state entries.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_dispatch.h"
#include "martial/qe_kf_rules.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "testsupport/kf_fake_fight.h"
#include "world/qe_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tqe_Role role(7);
  static Tqe_ManManager men;
  if (!men.MyRole) men.MyRole = men.GetMan(men.AddMan(7));
  qe_Role = &role;
  qe_ManManager = &men;
  plat::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  const uint8_t flags = in.U8();
  const uint8_t kind = in.U8();
  const uint8_t players = in.U8();
  // The fight's 500 records are made once; an input that has a fight gets it back as newly made.
  static testkit::FakeKFFight* const keptFight = [] {
    TKFFightLink* const previous = qe_KFFight;
    auto* f = new testkit::FakeKFFight();
    qe_KFFight = previous;
    return f;
  }();
  testkit::FakeKFFight* fight = nullptr;
  TKFFightLink* const outerFight = qe_KFFight;
  if (flags & 1) {
    fight = keptFight;
    fight->Reset();
    qe_KFFight = fight;
  }
  if (fight) {
    fight->Kind = kind;
    fight->Players = players;
    for (int i = 0; i < 4; ++i) {
      const uint8_t slot = in.U8();
      const int32_t id = in.I32();
      TKFCombatant* c = (slot & 1) ? fight->Npc(slot >> 1) : fight->Player(slot >> 1);
      if (c) {
        c->InUse = 1;
        c->Id = id;
      }
    }
  }
  role.KiteSlot = {static_cast<int16_t>(in.U16()), static_cast<int16_t>(in.U16()), in.U8(), 0};
  role.EquipSlot(6) = {static_cast<int16_t>(in.U16()), static_cast<int16_t>(in.U16()), in.U8(), 0};
  const std::string body(reinterpret_cast<const char*>(in.Rest().data()), in.Rest().size());
  ApplyCombatantEffects(body);
  fuzzkit::AsDispatched([&] { ReplaceFirearm(body); });
  ReplaceKite(body);
  ReplaceKite(body.substr(0, 1));
  plat::ByteReader entries(body);
  while (entries.Remaining() >= 6) {
    const int32_t id = entries.I32();
    const uint8_t code = entries.U8();
    const uint8_t value = entries.U8();
    if (code == 3) ApplyState3ToCombatant(id, value);
    if (code >= 4 && code <= 10) ApplyStatusToCombatant(id, value, static_cast<uint8_t>(code + 17));
  }
  AdvanceState3Flags();
  volatile int sink = KiteViewRadius() + FightWeatherAmount(kind, static_cast<int32_t>(body.size()));
  (void)sink;
  for (auto& list : role.bag) list.fill({});
  qe_KFFight = outerFight;
  return 0;
}
