// The acupoint, needle carving, magic ball, dodging, light jump, bird, paper, cake and catch-the-man games
// on damaged archives. The first byte picks the game; for every entry the game names a control byte
// decides: missing, the input's raw bytes (cut short where the input ends), or a paletted sheet of an odd
// size drawn from the next two bytes. The game is then built and run 100 ticks, each with a mouse or key
// event from the input; the last tick of one quarter, picked by the first byte, also draws into the 800 x 600
// scene picture. Nothing may be read or written outside the pictures, whatever the entries hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/TBird.h"
#include "features/minigames/TEnemyFight.h"
#include "features/minigames/TFlyStone.h"
#include "features/minigames/THitLight.h"
#include "features/minigames/TSOV_WantCake.h"
#include "features/minigames/TVor_Paper.h"
#include "features/minigames/Tzu_CarveBee.h"
#include "features/minigames/Tzu_MagicBall.h"
#include "features/minigames/ZQW_CatchManHandle.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "fuzz_files.h"
#include "fuzz_scenegames.h"
#include "platform/clock.h"
#include "stage/B_Weather.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace fuzz_action_games {

using ActEntries = fuzzkit::GameEntries;
const std::vector<std::string> kActDigits{"Number", "Number01", "NumBoard"};

ActEntries ActGameEntries(int game) {
  auto with = [](std::vector<std::string> a) {
    a.insert(a.end(), kActDigits.begin(), kActDigits.end());
    return a;
  };
  switch (game) {
    case 0: return {{"VorGB", {"HitBG"}}, {"VorGame", {"Hit01", "Hit02"}}};
    case 1:
      return {{"VorGB2", {"BeeBg"}}, {"VorGame2", {"Bee1", "Bee2", "Bee3", "BeeWord", "Bee4"}}, {"CatchPic", {"Bee5", "Bee6"}},
              {"VorGame3", {"CB001", "CB002", "CB003"}}};
    case 2:
      return {{"VorGB3", {"MB000"}},
              {"VorGame3", {"MB001", "MB002", "MB004", "MB005", "MB006", "MB007", "MB008", "MB011", "MB012", "MB013", "MB014"}},
              {"VorGame4", {"MB010"}}};
    case 3: return {{"VorGB", {"Dodge"}}, {"VorGame", with({"Dodge01", "Dodge02"})}};
    case 4: return {{"VorGB", {"LightJump"}}, {"VorGame", with({"trunk", "rock_01", "rock_02", "rock_03", "Jump01"})}};
    case 5: return {{"VorGB", {"GrabBird"}}, {"VorGame", with({"Bird01", "Bird02"})}};
    case 6:
      return {{"VorGB", {"CutPaper"}},
              {"VorGame", with({"UDframe", "LRframe", "Cut03", "Cut06", "WaitCut", "BigCut", "Cut05", "Cut02", "Cut04"})}};
    case 7:
      return {{"VorGB3", {"cakebg"}},
              {"VorGame4", {"cake1", "cake2", "cake3", "cake4", "cake5", "cake6", "cakeopen", "miss", "start", "token"}}};
    default: {
      std::vector<std::string> catcher;
      for (int k = 1; k <= 11; ++k) catcher.push_back((k < 10 ? "00" : "0") + std::to_string(k));
      for (const char* n : {"00", "01", "02", "03", "Safe", "Dead"}) catcher.push_back(n);
      return {{"CatchMan", {"CatchMan"}}, {"CatchMp", catcher}, {"ItemNpc1", {"sdown", "sbubble", "sbroken1"}}};
    }
  }
}

TSceneGame* ActMakeGame(int game, uint8_t variant) {
  switch (game) {
    case 0: return new THitLight(variant % 3 == 0 ? 0 : variant % 12, variant % 2);
    case 1: {
      auto* g = new Tzu_CarveBee();
      g->InsectMode = variant % 2;
      return g;
    }
    case 2: {
      auto* g = new Tzu_MagicBall(0);
      g->ComputerOn = true;
      return g;
    }
    case 3: return new TDodgeFight();
    case 4: return new TLightJump();
    case 5: return new TBird(variant % 40, variant % 6, variant % 2 ? 64 : 5);
    case 6: return new TVor_Paper(variant % 12, variant % 2 ? 51 : 6);
    case 7: return new TSOV_WantCake();
    default: return new ZQW_CatchManHandle(variant % 5);
  }
}

}  // namespace fuzz_action_games

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_action_games;
  if (size < 2) return 0;
  fuzzkit::GameInput in{data + 2, data + size};
  const int game = data[0] % 9;
  const std::string saved = qe_ShareRoot;
  qe_ShareRoot = fuzzkit::DataRootRemovedAtExit("fuzz_actiongames");
  fuzzkit::WriteDamagedArchives(ActGameEntries(game), in, qe_ShareRoot);
  fuzzkit::RunGameOnInput(ActMakeGame(game, data[1]), in, true, fuzzkit::DrawnTick(static_cast<uint8_t>(data[0] / 9)));
  FreeWeatherManager();
  qe_ShareRoot = saved;
  return 0;
}
