// The war-mode message (kind 252) on any bodies: the first byte chooses whether a fight object and the war
// HUD exist and the map the own man stands on; then each message is a sub-code byte, a length byte and that
// many body bytes. Everything is freed at the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "core/qe_session.h"
#include "features/contest/qe_warmode.h"
#include "features/contest/qe_warmode_hud.h"
#include "features/contest/qe_warmode_shop.h"
#include "fight/RV_Fight.h"
#include "fight/sov_Warkind19Form.h"
#include "fuzz_dispatch.h"
#include "role/qe_role.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace fuzz_warmode_messages {
struct TFuzzSession : Tqe_Session {};
}  // namespace fuzz_warmode_messages

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_warmode_messages;
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  auto players = std::make_unique<Tqe_PlayerManager>();
  qe_PlayerManager = players.get();
  players->Ensure(7001)->SetName("Rival");
  auto men = std::make_unique<Tqe_ManManager>();
  qe_Mans = qe_ManManager = men.get();
  men->MyRole = men->GetMan(men->AddMan(1001));
  const uint8_t setup = static_cast<uint8_t>(input[0]);
  static constexpr uint16_t kMaps[4] = {17001, 17050, 17128, 1001};
  men->MyRole->NowMap = kMaps[setup & 3];
  static void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  // As the fight screen keeps its block: the next fight clears only the grid rows the last one used.
  static int blockCellRows = 252;
  TRV_Fight* fight = nullptr;
  if (setup & 4) {
    fight = TRV_Fight::Create(block, blockCellRows);
    fight->FightKind = 19;
    fight->GridExtent = 60;
    ActiveFight = fight;
  }
  if (setup & 8) ShowWarModeHud();
  TFuzzSession session;
  size_t pos = 1;
  for (int i = 0; i < 16 && pos + 2 <= input.size(); ++i) {
    const std::string sub(1, input[pos]);
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = sub + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] { HandleWarModeMessage(session, body); });
  }
  if (qe_WarHud) qe_WarHud->Paint();
  FreeWarShop();
  delete qe_WarHud;
  qe_WarHud = nullptr;
  sov_Warkind19Form = nullptr;
  ClearWarSeats();
  if (fight) {
    ActiveFight = nullptr;
    blockCellRows = fight->CellRowsUsed;
    TRV_Fight::Destroy(fight);
  }
  qe_Mans = qe_ManManager = nullptr;
  qe_PlayerManager = nullptr;
  qe_Role = nullptr;
  return 0;
}
