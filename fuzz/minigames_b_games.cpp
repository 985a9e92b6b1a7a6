// The second set of scene mini-games on damaged archives: the input picks the game, then up to eight entries
// (an archive, a name the games read and a u16 length with its bytes, cut short where the input ends), or a
// whole archive file of raw bytes; the game is made on them and runs 100 ticks of steps and frames with
// presses, releases and keys from the rest of the input, some ticks late; the last tick of one quarter,
// picked by the second byte, also draws into the 800 x 600 scene picture. Nothing may read or write outside
// its pictures, whatever the entries hold.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "features/minigames/RP_smallgame.h"
#include "features/minigames/TNim_FastBlade.h"
#include "features/minigames/Tmef_FindDirtDollGame.h"
#include "features/minigames/Tmef_InterForce.h"
#include "features/minigames/Tmef_KillAssassin.h"
#include "features/minigames/Tmef_OddEvenGame.h"
#include "features/minigames/Tmef_PassRiver.h"
#include "features/minigames/ZQW_FireToad.h"
#include "fuzz_files.h"
#include "fuzz_scenegames.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "testsupport/mrg_builder.h"

namespace fuzz_minigames_b_games {

constexpr std::array<const char*, 7> kArchives = {"pic/VorGB3.mrg", "pic/VorGame4.mrg", "pic/Gamble1.mrg", "pic/Gamble2.mrg",
                                                  "pic/GambleB2.mrg", "pic/ToadBG.mrg", "pic/ToadPic.mrg"};
constexpr std::array<const char*, 40> kEntries = {
    "GMIST", "RBG",    "LRole1", "RRole2", "Hit1",    "RBoat",  "RPButton", "KABG",    "BGMove1", "Killer1",
    "Killer3", "Assa5", "Assc5", "HideW",  "Blooding", "QKBG",  "QKLeft",   "QKRight", "QKBarr",  "QKIN",
    "QKBlood", "DDBG1", "DDoll1", "IFBG",  "IFMana1", "IFLife", "IFRound",  "FlyBG",   "FlyLR",   "FlyHit",
    "BG2",     "1",     "101",    "Throw1", "Leavea", "BG01",   "Toad00",   "ManWalk", "ManSquat", "bat"};

std::unique_ptr<TSceneGame> MakeGame(int which) {
  switch (which) {
    case 0: return std::make_unique<Tmef_PassRiver>();
    case 1: return std::make_unique<Tmef_KillAssassin>(30);
    case 2: return std::make_unique<TNim_FastBlade>();
    case 3: return std::make_unique<Tmef_FindDirtDollGame>();
    case 4: return std::make_unique<Tmef_InterForce>();
    case 5: return std::make_unique<Tmef_OddEvenGame>();
    case 6: return std::make_unique<Trp_FlapFly>();
    default: return std::make_unique<ZQW_FireToadHandle>();
  }
}

}  // namespace fuzz_minigames_b_games

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_minigames_b_games;
  if (size < 3) return 0;
  const uint8_t* p = data + 3;
  const uint8_t* end = data + size;
  const int which = data[0] % 8;
  std::array<testkit::MrgBuilder, kArchives.size()> archives;
  const int entries = data[1] % 9;
  for (int i = 0; i < entries && end - p >= 2; ++i) {
    const size_t a = p[0] % kArchives.size(), n = p[1] % kEntries.size();
    p += 2;
    if (!archives[a].Has(kEntries[n])) archives[a].Add(kEntries[n], fuzzkit::TakeSized(p, end));
  }
  const std::string saved = qe_ShareRoot;
  qe_ShareRoot = fuzzkit::DataRootRemovedAtExit("fuzz_minigamesb");
  for (size_t a = 0; a < kArchives.size(); ++a) archives[a].WriteTo(qe_ShareRoot + kArchives[a]);
  if (data[2] & 1) {
    // One archive is raw bytes: a damaged header.
    FILE* f = std::fopen((qe_ShareRoot + kArchives[data[2] / 2 % kArchives.size()]).c_str(), "wb");
    if (f) {
      std::fwrite(p, 1, static_cast<size_t>(std::min<ptrdiff_t>(end - p, 64)), f);
      std::fclose(f);
    }
  }
  qe_ScreenPic.FreePixels();
  const int drawnTick = fuzzkit::DrawnTick(static_cast<uint8_t>(data[1] / 9));
  CurrentTimeMs = 1000000;
  {
    std::unique_ptr<TSceneGame> game = MakeGame(which);
    static constexpr uint16_t kKeys[8] = {27, 32, 37, 38, 39, 40, 13, 65};
    for (int t = 0; t < 100; ++t) {
      const uint8_t op = p < end ? *p++ : 0;
      const uint8_t a = p < end ? *p++ : 0;
      const uint8_t b = p < end ? *p++ : 0;
      CurrentTimeMs += (op & 0x80) ? 2500u : 20u;
      switch (op & 7) {
        case 1: game->MouseDown(0, 0, a * 4 % 800, b * 3 % 600); break;
        case 2: game->MouseUp(0, 0, a * 4 % 800, b * 3 % 600); break;
        case 3: {
          uint16_t key = kKeys[a % 8];
          game->KeyDown(key, 0);
          break;
        }
        case 4: {
          uint16_t key = kKeys[a % 8];
          game->KeyUp(key, 0);
          break;
        }
        default: break;
      }
      game->Step();
      const bool draw = t == drawnTick;
      if (draw) qe_ScreenPic.SetSize(800, 600);
      game->Frame();
      if (draw) qe_ScreenPic.FreePixels();
    }
  }
  qe_ShareRoot = saved;
  return 0;
}
