// The organisation readers on any input: the organisation list, the dissolution message, the base table,
// the rank editor's texts and the look-up history file of the command bar.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_dispatch.h"
#include "fuzz_files.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_org.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] % 4) {
      case 0: {
        Tqe_OrgManager m;
        m.ReadList(body);
        fuzzkit::AsDispatched([&] { m.ReadDissolved(body); });
        fuzzkit::AsDispatched([&] { m.ReadBaseTable(body); });
        for (int32_t i = 0; i < m.top; ++i)
          if (const Tqe_Organization* o = m.Get(i)) (void)o->GetMemberRank(o->members[0].characterId);
        break;
      }
      case 1: {
        Tqe_Role role(5000, "Hero");
        Tqe_PlayerManager players;
        Tqe_OrgManager m;
        qe_Role = &role;
        qe_PlayerManager = &players;
        players.Ensure(6000)->SetName("Ally");
        m.ChangeRank(true, body);
        m.GiveTitle(true, body);
        m.CreateByName(true, body);
        qe_PlayerManager = nullptr;
        qe_Role = nullptr;
        break;
      }
      default: {
        static const auto folder = fuzzkit::ProcessFolder("role_orgs", "prlfile");
        SetUiProgramFolder(folder);
        fuzzkit::WriteBytes(folder / "prlfile" / "LookUpItem.txt", body.data(), body.size());
        Tqe_CommandForm::SaveLookUpHistory(body.substr(0, 40));
        break;
      }
    }
  } catch (...) {
  }
  return 0;
}
