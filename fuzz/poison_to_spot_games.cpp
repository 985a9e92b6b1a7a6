// The poison, jigsaw, eagle, fishing, healing, fruit, bee and spot-the-difference games on damaged
// archives. The first byte picks the game; for every entry the game names a control byte decides: missing,
// the input's raw bytes (cut short where the input ends), or a paletted sheet of an odd size drawn from the
// next two bytes. The game is then built and run 100 ticks, each with a mouse or key event from the input
// (the last tick of one quarter, picked by the first byte, also draws into the 800 x 600 scene picture).
// Nothing may be read or written outside the pictures, whatever the entries hold.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/minigames/CBee.h"
#include "features/minigames/CFruit.h"
#include "features/minigames/TBelto_FindError.h"
#include "features/minigames/TBigEagle.h"
#include "features/minigames/TDorn_Hos.h"
#include "features/minigames/TPoison.h"
#include "features/minigames/TVor_Jigsaw.h"
#include "features/minigames/ZQW_CatchFishHandle.h"
#include "fuzz_files.h"
#include "fuzz_scenegames.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace fuzz_poison_to_spot_games {

// The archive entries of each game.
using PtsEntries = fuzzkit::GameEntries;
PtsEntries PtsGameEntries(int game) {
  const std::vector<std::string> frame{"UDframe", "LRframe"};
  auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  switch (game) {
    case 0: return {{"VorGB", {"PoisonBG"}}, {"VorGame", with({"Poison01", "Poison02", "Poison03", "Poison04", "Number", "Number01", "NumBoard"}, frame)}};
    case 1: {
      std::vector<std::string> pics, thumbs;
      for (char a : {'1', '2', '3'})
        for (char b : {'1', '2', '3', '4', '5'}) pics.push_back({a, 'Y', b}), thumbs.push_back({a, 'S', b});
      return {{"VorGB3", pics}, {"VorGame4", thumbs}};
    }
    case 2: return {{"VorGB2", {"m1", "m2", "m3"}}, {"VorGame2", {"Eagle", "EagleMan"}}, {"VorGame", frame}};
    case 3:
      return {{"CatchBG", {"FishBG"}},
              {"CatchPic", {"WaterFall", "Cursor", "Cursor2", "FishHand", "FishKF", "FishCol", "EmptyCol", "TableBG", "Table", "FishRed",
                            "Yellow", "green", "FishLeft", "FishLeft2", "snow", "FishFar", "FishNear", "NearFish2"}}};
    case 4:
      return {{"VorGB3", {"HosBack"}},
              {"VorGame3", {"PMLeft", "PMMid", "PMMRight", "SKL", "SKM", "SKR", "Ghost", "Angel", "PosCan", "Sword", "LifeBar"}},
              {"VorGame", frame}};
    case 5: return {{"vy_jpg", {"fruit"}}, {"vy_bmp", {"fruit"}}};
    case 6: return {{"vy_jpg", {"bee"}}, {"vy_bmp", {"bee"}}};
    default: {
      std::vector<std::string> names{"GCH", "GOO", "GXX", "GDO", "GQU"};
      for (int n = 1; n <= 15; ++n) {
        names.push_back("GB" + std::to_string(n));
        for (int d = 1; d <= 20; ++d) names.push_back("G" + std::to_string(n) + (d < 10 ? "0" : "") + std::to_string(d));
      }
      return {{"VorGB3", {"GMIST"}}, {"VorGame4", names}, {"VorGame", {"Number", "Number01", "NumBoard"}}};
    }
  }
}

TSceneGame* PtsMakeGame(int game, uint8_t variant) {
  switch (game) {
    case 0: return new TPoison();
    case 1: {
      auto* g = new TVor_Jigsaw(variant % 4, variant % 2 ? 50 : 24);
      g->Shuffle();
      return g;
    }
    case 2: return new TBigEagle();
    case 3: return new ZQW_CatchFishHandle();
    case 4: return new TDorn_Hos();
    case 5: return new CFruit();
    case 6: return new CBee();
    default: return new TBelto_FindError();
  }
}

}  // namespace fuzz_poison_to_spot_games

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_poison_to_spot_games;
  if (size < 2) return 0;
  fuzzkit::GameInput in{data + 2, data + size};
  const int game = data[0] % 8;
  const std::string saved = qe_ShareRoot;
  qe_ShareRoot = fuzzkit::DataRootRemovedAtExit("fuzz_ptsgames");
  fuzzkit::WriteDamagedArchives(PtsGameEntries(game), in, qe_ShareRoot);
  fuzzkit::RunGameOnInput(PtsMakeGame(game, data[1]), in, false, fuzzkit::DrawnTick(static_cast<uint8_t>(data[0] / 8)));
  qe_ShareRoot = saved;
  return 0;
}
