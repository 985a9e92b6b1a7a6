// The acupoint, needle carving, magic ball, dodging, light jump, bird, paper, cake and catch-the-man games
// on damaged archives. The first byte picks the game; for every entry the game names a control byte
// decides: missing, the input's raw bytes (cut short where the input ends), or a paletted sheet of an odd
// size drawn from the next two bytes. The game is then built and run 100 ticks, each with a mouse or key
// event from the input (every 25th tick also draws into the 800 x 600 scene picture). Nothing may be read
// or written outside the pictures, whatever the entries hold.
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
#include "platform/clock.h"
#include "stage/B_Weather.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace {

struct ActInput {
  const uint8_t* p;
  const uint8_t* end;
  uint8_t Byte() { return p < end ? *p++ : 0; }
  std::string Raw() {
    size_t n = Byte();
    n = std::min(n, static_cast<size_t>(end - p));
    std::string bytes(reinterpret_cast<const char*>(p), n);
    p += n;
    return bytes;
  }
};

using ActEntries = std::vector<std::pair<std::string, std::vector<std::string>>>;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  ActInput in{data + 2, data + size};
  const int game = data[0] % 9;
  const std::string saved = qe_ShareRoot;
  qe_ShareRoot = fuzzkit::DataRootRemovedAtExit("fuzz_actiongames");
  std::map<std::string, testkit::MrgBuilder> archives;
  for (const auto& [archive, names] : ActGameEntries(game)) {
    testkit::MrgBuilder& mrg = archives[archive];
    for (const std::string& name : names) {
      const uint8_t control = in.Byte();
      if (control % 3 == 0) continue;
      if (control % 3 == 1) {
        mrg.Add(name, in.Raw());
        continue;
      }
      const int w = in.Byte() % 97 + 1, h = in.Byte() % 131 + 1;
      const std::vector<uint16_t> palette{0, static_cast<uint16_t>(control * 257)};
      std::vector<uint8_t> indices(static_cast<size_t>(w) * h);
      for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>(i % 2);
      mrg.Add(name, testkit::Mem8bitEntryBytes(w, h, palette, indices));
    }
  }
  for (const auto& [archive, mrg] : archives) mrg.WriteTo(qe_ShareRoot + "pic/" + archive + ".mrg");
  const bool screenLoaded = qe_ScreenPic.Loaded();
  {
    std::unique_ptr<TSceneGame> g(ActMakeGame(game, data[1]));
    for (int tick = 0; tick < 100; ++tick) {
      CurrentTimeMs += 20 + in.Byte() % 200;
      const int x = in.Byte() * 4 - 100, y = in.Byte() * 3 - 60;
      switch (in.Byte() % 6) {
        case 0: g->MouseDown(0, 0, x, y); break;
        case 1: g->MouseUp(0, 0, x, y); break;
        case 2: g->MouseDown(1, 0, x, y); break;
        case 3: g->MouseMove(0, x, y); qe_SceneHosting.MouseX = x, qe_SceneHosting.MouseY = y; break;
        case 4: {
          uint16_t key = in.Byte();
          g->KeyDown(key, static_cast<uint8_t>(in.Byte() & 7));
          break;
        }
        default: break;
      }
      g->Step();
      const bool draw = !screenLoaded && tick % 25 == 24;
      if (draw) qe_ScreenPic.SetSize(800, 600);
      g->Frame();
      if (draw) qe_ScreenPic.FreePixels();
    }
  }
  FreeWeatherManager();
  qe_ShareRoot = saved;
  return 0;
}
