// The life skills' server messages on any bodies (the item-NPCs' campfire, barbecue, resource-area, radar and
// worker messages too), table-driven: a selector byte picks the kind, a length
// byte the body's size; the own character, the advanced-skill record and the cursor exist, with a few
// advanced slots and tools in the bag so that the readers reach their slot and bag updates.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/qe_stage.h"
#include "features/life/Dorn_Work.h"
#include "features/life/Vor_ItemNpc.h"
#include "features/life/qe_life.h"
#include "fuzz_fixture.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr uint8_t kKinds[] = {71, 76, 100, 101, 102, 103, 105, 106, 108, 109, 189, 194, 184};
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  static Tqe_StageCtrl* stage = new Tqe_StageCtrl();  // registers the game's handlers once
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  role->workSkills[0] = {1, 1, 20, 5};
  role->workSkills[1] = {0, 10, 100, 9};
  role->AddBagItem(45251, 1, 0, 3);
  role->AddBagItem(45251, 1, 0, 90);
  Tmef_HighLevelSkill skill;
  qe_HighLevelSkill = &skill;
  Tqe_Cursor* keptCursor = qe_Cursor;
  qe_Cursor = &fuzzkit::FreshCursor();
  // Up to four messages: a kind selector byte, a length byte, then the body.
  size_t pos = 0;
  for (int i = 0; i < 4 && pos + 2 <= input.size(); ++i) {
    const uint8_t kind = kKinds[static_cast<uint8_t>(input[pos]) % sizeof kKinds];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = input.substr(pos, n);
    pos += body.size();
    stage->Dispatch(kind, body);
  }
  // The work zones' frame steps over the spots and zones the messages left.
  TDorn_Work& work = DornWork();
  CurrentTimeMs += static_cast<uint32_t>(size) * 997u;
  work.UpdateSpots();
  work.UpdateOwnSpot(45014, 1, 1);
  work.WorkTick(45010, 1, 1);
  skill.Tick(static_cast<uint32_t>(size) * 100000u);
  // The item-NPCs the messages made take their frame step; the radar, worker list, barbecue and item-NPCs go.
  if (qe_ItemNpcManager) qe_ItemNpcManager->UpdateAll(static_cast<uint32_t>(size) * 1000u);
  FreeLifeWindows();
  qe_Cursor = keptCursor;
  qe_HighLevelSkill = nullptr;
  qe_Role = nullptr;
  FreeDornWork();
  return 0;
}
