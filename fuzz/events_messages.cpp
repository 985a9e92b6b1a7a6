// The events message's base handler and the kind-185 table on any bodies: the first byte chooses the map the
// own man stands on and whether the shared list window and the control panel exist, the running fight (none or
// kinds 11, 12, 13, 15, 28, with players and NPCs) and the scene controller; then each message is a selector
// byte (even: kind 169, odd: kind 185), a sub-code byte, a length byte and that many body bytes.
// Bit 4 of the first byte also adds the organisation list and the skill-cost records.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "core/qe_dispatch.h"
#include "features/events/qe_event_battle.h"
#include "features/events/qe_events.h"
#include "fight/RV_Fight.h"
#include "fuzz_dispatch.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_org.h"
#include "stage/qe_scene.h"
#include "role/qe_role.h"
#include "windows/charwin/qe_travel.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_npcmanager.h"
#include "world/qe_players.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  RegisterEventsFeature();
  RegisterTravelHandlers();
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  auto players = std::make_unique<Tqe_PlayerManager>();
  qe_PlayerManager = players.get();
  players->Ensure(7001)->SetName("Rival");
  auto men = std::make_unique<Tqe_ManManager>();
  qe_Mans = men.get();
  men->MyRole = men->GetMan(men->AddMan(1001));
  auto npcs = std::make_unique<Tqe_NPCManager>();
  qe_NPCManager = npcs.get();
  const uint8_t setup = static_cast<uint8_t>(input[0]);
  static constexpr uint16_t kMaps[4] = {1300, 2806, 2807, 15000};
  men->MyRole->NowMap = kMaps[setup & 3];
  std::unique_ptr<TVor_Form> list;
  TVor_Form* const keptList = Vor_Form;
  if (setup & 4) {
    list = std::make_unique<TVor_Form>();
    Vor_Form = list.get();
  }
  std::unique_ptr<Tqe_ControlForm> control;
  if (setup & 8) {
    control = std::make_unique<Tqe_ControlForm>();
    qe_ControlForm = control.get();
  }
  std::unique_ptr<Tqe_OrgManager> orgs;
  Tqe_MartialRecords martial;
  if (setup & 16) {
    orgs = std::make_unique<Tqe_OrgManager>();
    qe_OrgManager = orgs.get();
    if (Tqe_Organization* o = orgs->Get(orgs->AddOrganization(12))) o->name = "Org";
    role->SetOrganizationId(12);
    qe_MartialRecords = &martial;
  }
  // Bits 4..6 of the first byte: the fight (0 none); bit 7: the scene controller.
  const uint8_t battle = static_cast<uint8_t>(setup >> 4);
  static constexpr uint8_t kFightKinds[8] = {0, 11, 12, 13, 15, 28, 0, 0};
  // One kept block: each fight clears only the grid rows the one before it used.
  static void* block = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
  static int rowsUsed = 252;
  const bool fight = kFightKinds[battle & 7] != 0;
  if (const uint8_t kind = kFightKinds[battle & 7]) {
    ActiveFight = TRV_Fight::Create(block, rowsUsed);
    ActiveFight->FightKind = kind;
    ActiveFight->SceneId = 9601;
    ActiveFight->PlayerCount = 2;
    ActiveFight->NpcCount = 2;
    for (int i = 0; i < 2; ++i) {
      Human& p = ActiveFight->Players[i];
      p.InUse = 1;
      p.Id = p.Code = i == 0 ? 1001 : 7001;
      p.Life = p.MaxLife = 100;
      Human& n = ActiveFight->Npcs[i];
      n.InUse = 1;
      n.Code = i == 0 ? 58058 : 44003;
      n.Id = 100000000 + i * 100000 + n.Code;
      n.Life = n.MaxLife = 100;
    }
  }
  std::unique_ptr<Tqe_SceneCtrl> scene;
  if (battle & 8) {
    scene = std::make_unique<Tqe_SceneCtrl>();
    qe_SceneCtrl = scene.get();
  }
  InstallEventBattleServices(true);
  size_t pos = 1;
  for (int i = 0; i < 16 && pos + 3 <= input.size(); ++i) {
    const bool family185 = static_cast<uint8_t>(input[pos]) & 1;
    const uint8_t sub = static_cast<uint8_t>(input[pos + 1]);
    const size_t n = static_cast<uint8_t>(input[pos + 2]);
    pos += 3;
    const std::string body = input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    if (!family185) {
      HandleEvents(std::string(1, static_cast<char>(sub)) + body);
    } else if (const TFamily185Handler* h = Family185Handler(sub)) {
      fuzzkit::AsDispatched([&] { (*h)(sub, body); });
    }
  }
  InstallEventBattleServices(false);
  qe_SceneCtrl = nullptr;
  if (fight) {
    rowsUsed = ActiveFight->CellRowsUsed;
    TRV_Fight::Destroy(ActiveFight);
    ActiveFight = nullptr;
  }
  if (list && list->IsOpen) list->Close();
  Vor_Form = keptList;
  FreeEventsWindows();
  ClearFamily185Handlers();
  qe_ControlForm = nullptr;
  qe_OrgManager = nullptr;
  qe_MartialRecords = nullptr;
  qe_NPCManager = nullptr;
  qe_Mans = nullptr;
  qe_PlayerManager = nullptr;
  qe_Role = nullptr;
  return 0;
}
