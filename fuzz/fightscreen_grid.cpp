// The battle map loading: byte 0 the fight kind, bytes 1..4 the scene id, the rest the battle scene file
// that the kind and id name.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "foundation/qe_file.h"
#include "fuzz_files.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path root = fuzzkit::ProcessFolder("fightscreen_grid", "FightDat");
  static TRV* rv = [] {
    auto* r = new TRV();
    qe_ShareRoot = root.string() + "/";
    r->BasePath = qe_ShareRoot;
    return r;
  }();
  RV = rv;
  if (size < 5) return 0;
  int32_t id;
  std::memcpy(&id, data + 1, 4);
  if (id < 0) id = -(id + 1);
  rv->LeaveFight();
  rv->FightKind = static_cast<uint8_t>(data[0] % 34);
  if (!rv->EnterFight()) return 0;
  ActiveFight->FightKind = rv->FightKind;
  rv->SceneVariant = data[0] / 34;
  static TRV probe;  // only names the scene file: the name depends on the kind and the number alone
  const std::string name = probe.BattleSceneName(rv->FightKind, id);
  if (!name.empty()) {
    fuzzkit::WriteBytes(root / "FightDat" / ("Scene" + name + ".bgd"), data + 5, size - 5);
    plat::ForgetDirectoryCache();
  }
  rv->LoadBattleGrid(id);
  if (!name.empty()) std::filesystem::remove(root / "FightDat" / ("Scene" + name + ".bgd"));
  rv->LeaveFight();
  return 0;
}
