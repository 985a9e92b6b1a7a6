// The mahjong events of kind 184 (sub-codes 51..65) on any bodies, table-driven: the first byte chooses
// whether a table exists and the own seat, then a selector byte picks the sub-code and two length bytes the
// body's size; after each message a click at a point from the selector and a frame's rules run on the
// table (the claims and the win check), and everything is freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/tablegames/mahjong_mj.h"
#include "fuzz_dispatch.h"
#include "fuzz_files.h"
#include "platform/clock.h"
#include "stage/qe_scene_hosting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const uint8_t present = static_cast<uint8_t>(input[0]);
  qe_SceneHosting.TableSeats = {2001, 2002, 2003, 2004};
  qe_SceneHosting.TableNumber = 3;
  qe_SceneHosting.MoveSeconds = 15;
  std::unique_ptr<TSOV_Mj> table;
  if (present & 1) {
    table = std::make_unique<TSOV_Mj>(false);
    table->OwnSeat = static_cast<uint8_t>(1 + (present >> 1) % 4);
    table->Phase = static_cast<uint8_t>((present >> 3) % 3);
  }
  size_t pos = 1;
  uint8_t selector = 0;
  std::string body;
  for (int i = 0; i < 16 && fuzzkit::NextRecord(input, pos, true, selector, body); ++i) {
    fuzzkit::AsDispatched([&] { HandleMahjongMessage(std::string(1, static_cast<char>(51 + selector % 15)) + body); });
    if (table) {
      table->MouseMove(0, 380 + selector, 400 + (selector & 0x3F));
      table->MouseDown(selector & 1, 0, 0, 0);
      table->CheckClaims(static_cast<uint8_t>(1 + selector % 3));
      table->CheckWin();
      CurrentTimeMs += 700;
    }
  }
  table.reset();
  qe_SceneHosting.TableSeats.clear();
  return 0;
}
