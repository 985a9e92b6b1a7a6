// The organisation and sect messages on random bodies: the first byte picks the kind from the table
// (78..92, 124, 133, 173, 191) or the rules help's page reader, the second whether the windows the message
// opened stay open for the next input (bit 0) and which sect action waits for a member list (bits 1..3). An organisation list and a player list exist, no window manager.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/org/qe_orgfeature.h"
#include "features/org/qe_sectmodels.h"
#include "fuzz_dispatch.h"
#include "role/qe_org.h"
#include "ui/Vor_Menu.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static Tqe_OrgManager orgs;
  static Tqe_PlayerManager players;
  static Tqe_FactionManager sects;
  qe_OrgManager = &orgs;
  qe_PlayerManager = &players;
  qe_FactionManager = &sects;
  static const uint8_t kKinds[] = {78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 124, 133, 173, 191};
  constexpr size_t kCount = sizeof kKinds;
  const std::string body(reinterpret_cast<const char*>(data) + 2, size - 2);
  const size_t pick = data[0] % (kCount + 1);
  OrgState().PendingSectAction = (data[1] >> 1) & 7;
  if (pick == kCount) {
    for (const TSimulatePage& page : ReadSimulatePages(body)) {
      (void)SimulateAnswerTops(page);
      (void)SplitSimulateExample(page.Example);
    }
  } else {
    const uint8_t kind = kKinds[pick];
    fuzzkit::AsDispatched([&] {
      if (kind == 90) (void)HandleOrgRecallNotice(body);
      else if (kind == 124) HandleSectLeft(body);
      else if (kind == 133) orgs.ReadDissolved(body);
      else if (kind == 173) HandleOrgRelations(body);
      else if (kind == 191) (void)HandleSectFamily(body);
      else HandleOrgMessage(kind, body);
    });
  }
  if (data[1] & 1) FreeOrgWindows();
  if (qe_VorTextInputForm) qe_VorTextInputForm->Close();
  qe_OrgManager = nullptr;
  qe_PlayerManager = nullptr;
  qe_FactionManager = nullptr;
  return 0;
}
