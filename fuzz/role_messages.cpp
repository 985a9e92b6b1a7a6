// Every handler of the own character's server messages (bag, equipment, rewards, attributes, skills, states,
// rest, men's looks and the combination partner) on any body, with a few items carried, an own man and a
// second man in view, with and without the hooks of the later subsystems. Input: a flags byte, then up to
// eight messages of a kind selector byte, a length byte and the body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "windows/growth/ZQWTransmigration.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "app/qe_stage.h"
#include "ui/qe_dialogs.h"
#include "world/qe_manmanager.h"

namespace fuzz_role_messages {

constexpr uint8_t kKinds[] = {11,  16,  23,  27,  36,  41,  72,  75,  147, 95,  99,  114, 118,
                              122, 123, 128, 130, 138, 139, 153, 159, 170, 176, 97,  179};

void InstallHooks(bool on) {
  using S = Tqe_StageCtrl;
  if (!on) {
    S::AutoGatheringOnHook = nullptr;
    S::CarriedBonusHook = nullptr;
    S::OpenShopWindowHook = nullptr;
    S::PlaceKidHook = nullptr;
    return;
  }
  S::AutoGatheringOnHook = [] { return true; };
  S::CarriedBonusHook = [](int, int) {};
  S::OpenShopWindowHook = [] {};
  S::PlaceKidHook = [](int32_t, int32_t) {};
}

Tqe_StageCtrl& Stage() {
  static Tqe_StageCtrl* stage = [] {
    ItemTable.fill({});
    const uint16_t codes[] = {16013, 37003, 28007, 45001, 12001, 11001};
    const uint8_t kinds[] = {18, 27, 2, 21, 10, 1};
    for (uint16_t i = 0; i < 6; ++i) {
      ItemTable[i + 1].Code = codes[i];
      ItemTable[i + 1].Kind = kinds[i];
      ItemTable[i + 1].Name = "item";
    }
    ItemCount = 6;
    BuildItemCodeIndex();
    if (!qe_GameSet) qe_GameSet = new Tqe_GameSet();
    auto* s = new Tqe_StageCtrl();
    qe_StageCtrl = s;
    s->RoleId = 1001;
    qe_MsgSender = new Tqe_MsgSender();
    s->EnterGameStage();
    s->Stage = 3;
    if (!qe_OKCancelForm) qe_OKCancelForm = new Tqe_OKCancelForm();
    qe_GameSet->Options[70] = 1;
    if (qe_ManManager && !qe_ManManager->MyRole) qe_ManManager->MyRole = qe_ManManager->GetMan(qe_ManManager->AddMan(1001));
    if (qe_ManManager) qe_ManManager->AddMan(2002);
    if (qe_PlayerManager) qe_PlayerManager->Ensure(2002)->SetName("p");
    return s;
  }();
  return *stage;
}

}  // namespace fuzz_role_messages

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_role_messages;
  if (size < 1) return 0;
  Tqe_StageCtrl& stage = Stage();
  const uint8_t flags = data[0];
  InstallHooks(flags & 1);
  if (qe_ManManager && qe_ManManager->MyRole) qe_ManManager->MyRole->StatusByte1 = (flags >> 1) & 7;
  if (qe_Role) {
    qe_Role->ClearBag();
    qe_Role->AddBagItem(16013, 1, (flags & 0x10) ? 17 : 0, 1);
    qe_Role->AddBagItem(12001, 1, 0, 5);
    qe_Role->AddBagItem(28007, 1, 0, 1);
  }
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t pos = 1;
  for (int i = 0; i < 8 && pos + 2 <= input.size(); ++i) {
    const uint8_t kind = kKinds[static_cast<uint8_t>(input[pos]) % sizeof kKinds];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = input.substr(pos, n);
    pos += body.size();
    stage.Dispatch(kind, body);
  }
  stage.CloseTransmigration();
  return 0;
}
