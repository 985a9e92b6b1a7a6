// The scripted-battle loaders: the first byte picks the record file (Sce, Rol, Tlk, Beh, Lim), the rest is
// the battle's entry in it; then the whole scripted battle loads with that file in place.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "foundation/qe_file.h"
#include "fuzz_files.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path root = fuzzkit::ProcessFolder("fightscreen_rol", "rol");
  static TRV* rv = [] {
    auto* r = new TRV();
    qe_ShareRoot = root.string() + "/";
    r->BasePath = qe_ShareRoot;
    return r;
  }();
  RV = rv;
  if (size < 1) return 0;
  static const char* kFiles[5] = {"Sce.mrg", "Rol.mrg", "Tlk.mrg", "Beh.mrg", "Lim.mrg"};
  const char* file = kFiles[data[0] % 5];
  for (const char* f : kFiles) std::filesystem::remove(root / "rol" / f);
  fuzzkit::WriteBytes(root / "rol" / file, fuzzkit::OneEntryArchive("19001", std::span<const uint8_t>(data + 1, size - 1)));
  plat::ForgetDirectoryCache();
  rv->LeaveFight();
  rv->FightKind = 3;
  if (!rv->EnterFight()) return 0;
  ActiveFight->FightKind = 3;
  const std::string path = rv->BasePath + "rol\\19001.xxx";
  switch (data[0] % 5) {
    case 0: rv->LoadBattleScene(path); break;
    case 1: rv->LoadBattleRoles(path); break;
    case 2: rv->LoadBattleTalk(path); break;
    case 3: rv->LoadBattleBehaviours(path); break;
    default: rv->LoadBattleSideRules(path); break;
  }
  rv->LoadScriptedBattle(path);
  rv->LeaveFight();
  return 0;
}
