// Scene mini-games on damaged archives: for every entry a game names, a control byte of the input decides
// whether it is missing, the input's raw bytes (cut short where the input ends) or a paletted sheet of an odd
// size drawn from the next two bytes; the game then runs 100 ticks, each with a mouse or key event from the
// input (one of them also draws into the 800 x 600 scene picture).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "stage/qe_scene_hosting.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"

namespace fuzzkit {

struct GameInput {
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

// Archive name -> the entry names the game reads from it.
using GameEntries = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Writes the archives of the entries under `root` + "pic/", each entry as the input decides.
inline void WriteDamagedArchives(const GameEntries& entries, GameInput& in, const std::string& root) {
  std::map<std::string, testkit::MrgBuilder> archives;
  for (const auto& [archive, names] : entries) {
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
  for (const auto& [archive, mrg] : archives) mrg.WriteTo(root + "pic/" + archive + ".mrg");
}

// The one tick of a run whose frame draws into an 800 x 600 scene picture: the last of one of the four quarters
// (24, 49, 74 or 99), picked by the input's `choice` byte. Every other frame runs with no scene picture: the one
// the program starts with is taken away for good (drawn every frame, or made afresh for several, it cost more
// than all the rest of the run).
inline int DrawnTick(uint8_t choice) { return 24 + 25 * (choice % 4); }

// Runs the game 100 ticks on the input's events; `withShift` lets key events carry shift states; the frame of
// tick `drawnTick` draws into the scene picture.
inline void RunGameOnInput(TSceneGame* game, GameInput& in, bool withShift, int drawnTick) {
  qe_ScreenPic.FreePixels();
  std::unique_ptr<TSceneGame> g(game);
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
        g->KeyDown(key, withShift ? static_cast<uint8_t>(in.Byte() & 7) : 0);
        break;
      }
      default: break;
    }
    g->Step();
    const bool draw = tick == drawnTick;
    if (draw) qe_ScreenPic.SetSize(800, 600);
    g->Frame();
    if (draw) qe_ScreenPic.FreePixels();
  }
}

}  // namespace fuzzkit
