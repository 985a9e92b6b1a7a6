#include "fight/RV_EntryAnswers.h"

#include <array>
#include <charconv>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Pick.h"
#include "net/qe_msgsend.h"
#include "map/qe_scenestate.h"
#include "core/qe_session.h"

namespace {

int32_t R(int32_t n) { return qe_FightScreenHooks.Random ? qe_FightScreenHooks.Random(n) : RandInt(n); }

void RequestFight(int32_t map, uint16_t first, uint16_t second, const std::array<uint8_t, 6>& bytes,
                  uint32_t battle) {
  if (qe_Session) qe_Session->RequestSceneChange(map, first, second, 7);
  if (qe_MsgSender) qe_MsgSender->SendFightRequest(0, bytes, battle, static_cast<uint32_t>(R(65535)), 0, 0);
  if (qe_SceneState) qe_SceneState->FightPending = true;
}

void HeadquartersAnswer(int32_t m, int pointKind, const std::array<uint8_t, 6>& bytes) {
  if (RV && RV->IsMemoryShort(1)) return;
  if (!In(m, 9601, 9613)) return;
  uint16_t first = 0, second = 0;
  RandomBattlePoint(m, pointKind, first, second);
  RequestFight(m, first, second, bytes, static_cast<uint32_t>(m));
}

void Answer6111(const std::array<uint8_t, 6>& bytes) {
  if (RV && RV->IsMemoryShort(1)) return;
  const int32_t second = 2600 + R(200);
  const int32_t first = 820 + R(200);
  RequestFight(6111, static_cast<uint16_t>(first), static_cast<uint16_t>(second), bytes, 611100);
}

}  // namespace

void RandomBattlePoint(int32_t m, int kind, uint16_t& first, uint16_t& second) {
  int32_t a = 0, b = 0;  // the second value of kind 0 off the six maps is never drawn: 0
  if (In(m, 9601, 9606)) {
    a = kind == 0 ? 700 + R(500) : kind == 1 ? 1200 + R(550) : 150 + R(550);
    b = R(80) + (a - 150) / 3 + 1185;
  } else if (kind == 0) {
    a = 700 + R(500);
  } else if (kind == 1) {
    a = 3800 + R(350);
    b = 1250 + R(80);
  } else {
    a = 90 + R(350);
    b = R(80) + (a - 150) / 3 + 2700;
  }
  first = static_cast<uint16_t>((a / 20) * 48);
  second = static_cast<uint16_t>((b / 20) * 48);
}

void EnterMapBattleA(int32_t m) { HeadquartersAnswer(m, 0, {1, 1, 1, 5, 0, 6}); }
void EnterMapBattleB(int32_t m) { HeadquartersAnswer(m, 1, {1, 1, 1, 5, 0, 5}); }

void EnterMapBattleC(int32_t m) {
  if (RV && RV->IsMemoryShort(1)) return;
  if (!In(m, 9601, 9613)) return;
  const auto holds = [](uint16_t code) { return qe_FightScreenHooks.HoldsItem && qe_FightScreenHooks.HoldsItem(code); };
  const bool a = holds(48038), b = holds(48039);
  const int refusal = a && b ? 11 : a ? 12 : b ? 13 : 0;
  if (refusal) {
    if (qe_FightScreenHooks.OpenQueryPopup) qe_FightScreenHooks.OpenQueryPopup(refusal == 11 ? 3 : 2, refusal);
    return;
  }
  HeadquartersAnswer(m, 2, {1, 2, 1, 5, 0, 5});
}

void EnterBattleScene6111() { Answer6111({1, 1, 1, 7, 0, 8}); }
void EnterBattleScene6111Alt() { Answer6111({1, 1, 1, 7, 0, 6}); }

void SetMercenaryStance(uint8_t stance) {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  const int n = f.NpcCount > 250 ? 250 : f.NpcCount;
  for (int i = 0; i < n; ++i) {
    Human& h = f.Npcs[i];
    if (!h.InUse || h.OwnerId != f.Players[0].Id) continue;
    h.StanceCommand = stance;
    InitCombatantAi(f, i);
    h.AiBlockCopy = f.AiBlocks[i];
    return;
  }
}

int32_t SceneElementNumber(std::string_view name) {
  int64_t v = 0;
  const auto r = std::from_chars(name.data(), name.data() + name.size(), v);
  if (r.ec != std::errc{} || r.ptr != name.data() + name.size()) return 0;
  return static_cast<int32_t>(v % 1000);
}
