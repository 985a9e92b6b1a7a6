// The command-button layout files of the fight: the first byte picks which files exist (the own layout,
// "FightDat\Button.dat", "FightDat\BtDefine.dat") and how the rest is split between them; the layout is
// then loaded (and the own file saved) as at a fight's set-up.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fight/RV_Buttons.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Rules.h"
#include "fuzz_files.h"
#include "platform/files.h"
#include "platform/system.h"
#include "role/qe_role.h"
#include "world/qe_world.h"

namespace fuzz_fight_layouts {

constexpr int32_t kOwnId = 10001;

struct World {
  World() {
    plat::SetHeadless(true);
    folder = fuzzkit::ProcessFolder("fight_layouts", "prlfile");
    std::filesystem::create_directories(folder / "FightDat");
    RV = new TRV();
    RV->BasePath = folder.string();
    qe_ManManager = new Tqe_ManManager();
    qe_ManManager->MyRole = qe_ManManager->GetMan(qe_ManManager->AddMan(kOwnId));
    qe_Role = new Tqe_Role(kOwnId, "Hero");
  }
  std::filesystem::path folder;
};

}  // namespace fuzz_fight_layouts

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_fight_layouts;
  static World world;
  if (size < 1) return 0;
  const uint8_t pick = data[0];
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t third = rest.size() / 3;
  const std::filesystem::path files[3] = {world.folder / "prlfile" / ("Btn" + std::to_string(kOwnId) + ".prl"),
                                          world.folder / "FightDat" / "Button.dat",
                                          world.folder / "FightDat" / "BtDefine.dat"};
  for (int k = 0; k < 3; ++k) {
    std::error_code ec;
    std::filesystem::remove(files[k], ec);
    if (pick & (1 << k)) fuzzkit::WriteBytes(files[k], std::string_view(rest).substr(third * static_cast<size_t>(k), k == 2 ? std::string::npos : third));
  }
  plat::ForgetDirectoryCache();
  RV->LeaveFight();
  RV->EnterFight();
  TRV_Fight& f = *ActiveFight;
  f.FightKind = static_cast<uint8_t>(pick >> 3);
  ApplyFightCommandAvailability(f);
  ApplyButtonLayoutBytes(f, rest, (pick & 0x80) != 0);
  (void)FindCommandButtonUnderMouse(f);
  RV->LeaveFight();
  return 0;
}
