// The contest feature's server messages on any bodies, table-driven: the first byte chooses which windows are
// open before the messages come, the map the own man stands on, whether a fight runs and whether the weapon
// attribute records exist; then each message is a selector byte (the
// kind: 50, 116 or 169), a sub-code byte, a length byte and that many body bytes. The event places file is
// read from the whole input first. Everything is freed at the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "features/contest/Tsov_FamousFight.h"
#include "features/contest/Tsov_Pop_5.h"
#include "features/contest/Tsov_StitchQA.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_contest.h"
#include "features/contest/qe_contestrows.h"
#include "features/contest/qe_eventnpcs.h"
#include "fight/RV_Fight.h"
#include "fuzz_dispatch.h"
#include "martial/qe_attrweapons.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_role.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  auto players = std::make_unique<Tqe_PlayerManager>();
  qe_PlayerManager = players.get();
  players->Ensure(7001)->SetName("Rival");
  auto men = std::make_unique<Tqe_ManManager>();
  qe_Mans = men.get();
  men->MyRole = men->GetMan(men->AddMan(1001));
  const uint8_t setup = static_cast<uint8_t>(input[0]);
  // The weapon attribute and list rows of the activity message.
  static const bool rows = (RegisterWeaponAndListRows(), RegisterRoleValueRows(), RegisterFightStateRows(), true);
  (void)rows;
  auto records = std::make_unique<Tqe_MartialRecords>();
  if (setup & 64) qe_MartialRecords = records.get();
  static constexpr uint16_t kMaps[4] = {1300, 2885, 4000, 1302};
  men->MyRole->NowMap = kMaps[setup & 3];
  EventPlaceTable() = ReadEventPlaces(input.substr(1));
  if (setup & 4) EnsureQuizWindow();
  if (setup & 8) OpenQueryPop(5, static_cast<uint8_t>(setup & 0x80 ? 254 : 22));
  if (setup & 16) {
    qe_FamousFight = new Tsov_FamousFight();
    qe_FamousFight->OpenerId = setup & 32 ? 1001 : 0;
  }
  // A fight with a few combatants in use for the fight-state rows (with the famous-family opener bit).
  // The fight's block is large: one for the whole run, its pages kept from input to input.
  static void* const fightBlock = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  // Each fight clears only the grid rows the one before it used.
  static int blockCellRows = 252;
  void* block = nullptr;
  if (setup & 32) {
    block = fightBlock;
    ActiveFight = TRV_Fight::Create(block, blockCellRows);
    ActiveFight->PlayerCount = 2;
    ActiveFight->NpcCount = 2;
    for (int i = 0; i < 2; ++i) {
      ActiveFight->Players[i].InUse = ActiveFight->Npcs[i].InUse = 1;
      ActiveFight->Players[i].Id = i == 0 ? 1001 : 7001;
      ActiveFight->Npcs[i].Code = 44010 + i;
    }
  }
  size_t pos = 1;
  for (int i = 0; i < 12 && pos + 3 <= input.size(); ++i) {
    static constexpr uint8_t kKinds[3] = {50, 116, 169};
    const uint8_t kind = kKinds[static_cast<uint8_t>(input[pos]) % 3];
    const std::string sub(1, input[pos + 1]);
    const size_t n = static_cast<uint8_t>(input[pos + 2]);
    pos += 3;
    const std::string body = sub + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] {
      if (kind == 50) HandleContestActivity(body);
      else if (kind == 116) HandleBountyLicence(body);
      else HandleContestEvents(body);
    });
  }
  FreeContestWindows();
  if (block) {
    blockCellRows = ActiveFight->CellRowsUsed;
    TRV_Fight::Destroy(ActiveFight);
    ActiveFight = nullptr;
  }
  ResetEventPlaces();
  ResetAttributeWeapons();
  qe_MartialRecords = nullptr;
  qe_Mans = nullptr;
  qe_PlayerManager = nullptr;
  qe_Role = nullptr;
  return 0;
}
