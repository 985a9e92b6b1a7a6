// The horse, shark, jail, mercenary, ghost, pet, practice and repair messages on any bodies, table-driven: a
// selector byte picks the handler and its sub-code, two length bytes the body's size. The windows they open
// are freed at the end; the own man and a second man stand on the map.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "features/companions/qe_companions.h"
#include "features/companions/qe_devilform.h"
#include "features/companions/qe_fighttraps.h"
#include "features/companions/qe_horseform.h"
#include "features/companions/qe_jailform.h"
#include "features/companions/qe_mercenaryform.h"
#include "features/companions/qe_petmsg.h"
#include "features/companions/qe_sharkmenu.h"
#include "features/life/Mef_Practice.h"
#include "features/life/Mef_Repair.h"
#include "core/qe_gameset.h"
#include "fight/RV_Fight.h"
#include "fuzz_dispatch.h"
#include "map/qe_scenestate.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace fuzz_companions_messages {

struct TTarget {
  bool (*Handle)(const std::string& body);
  uint8_t First, Count;
};
bool Practice(const std::string& body) { return ReadPracticeResult(std::string_view(body).substr(1)); }
const TTarget kTargets[] = {
    {HandleHorseMessage, 2, 12},  {HandleSharkMessage, 14, 9},  {HandleSharkMessage, 38, 3},
    {HandleSharkMessage, 50, 4},  {HandleJailMessage, 1, 5},    {HandleMercenaryMessage, 1, 9},
    {HandleGhostMessage, 50, 2},  {HandleRepairMessage, 11, 7}, {Practice, 19, 1},
    // The pet sub-codes 10..44 (ownership, care, trade, bag, errands, outings).
    {HandleCompanionMessage, 10, 35},
    // The battle-grid traps 52..55 on a running fight.
    {HandleFightTrapMessage, 52, 4},
};

// One fight object for the whole run (the traps write its grid, marks and poisoned flags).
TRV_Fight* TrapFight() {
  static TRV_Fight* fight = TRV_Fight::Create(::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight))));
  return fight;
}

}  // namespace fuzz_companions_messages

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_companions_messages;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  auto manager = std::make_unique<Tqe_ManManager>();
  Tqe_ManManager& men = *manager;
  qe_Mans = &men;
  men.MyRole = men.GetMan(men.AddMan(1001));
  men.AddMan(2002);
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  players.GetPlayer(players.AddPlayer(2002))->SetName("Ann");
  Tmef_HighLevelSkill skill;
  qe_HighLevelSkill = &skill;
  // A current pet beside the own man, pet trades allowed, and a scene for the search results.
  role->pets[0].inUse = role->pets[1].inUse = 1;
  role->pets[0].kind = 52003;
  role->selectedPet = 1;
  AttachPetToMan(*men.MyRole, 52003, "Pet");
  Tqe_GameSet settings;
  settings.Options[kPetTradeOption] = 1;
  qe_GameSet = &settings;
  Tqe_SceneState scene;
  qe_SceneState = &scene;
  TrapFight()->PlayerCount = 2;
  TrapFight()->Players[1].Id = 2002;
  size_t pos = 0;
  for (int i = 0; i < 8 && pos + 3 <= input.size(); ++i) {
    const auto selector = static_cast<uint8_t>(input[pos]);
    const TTarget& t = kTargets[selector % std::size(kTargets)];
    const auto sub = static_cast<uint8_t>(t.First + (selector / std::size(kTargets)) % t.Count);
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 3) << 8;
    pos += 3;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    // Only the traps see the fight: the other handlers are fed outside fights.
    ActiveFight = t.Handle == HandleFightTrapMessage ? TrapFight() : nullptr;
    fuzzkit::AsDispatched([&] { t.Handle(body); });
    ActiveFight = nullptr;
  }
  ReleaseManPet(*men.MyRole);
  FreeCompanionsWindows();
  FreePracticeWindows();
  qe_GameSet = nullptr;
  qe_SceneState = nullptr;
  men.MyRole = nullptr;
  qe_Mans = nullptr;
  qe_PlayerManager = nullptr;
  qe_HighLevelSkill = nullptr;
  qe_Role = nullptr;
  return 0;
}
