// The chess-tile mahjong's messages (kind 184 sub-codes 186..197 and the player-gone forward 198) and the
// result windows' bodies on any bytes, table-driven: the first byte chooses whether the table exists and
// whether its seats are read first, then a selector byte picks the message and a length byte the body's
// size; the table then runs a few frames and clicks on a moving clock, and everything is freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_dispatch.h"
#include "features/tablegames/bix_chessmj.h"
#include "features/tablegames/bix_kit.h"
#include "fuzz_files.h"
#include "platform/clock.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  Tqe_ManManager men;
  men.MyRole = men.GetMan(men.AddMan(1001));
  qe_Mans = &men;
  Tqe_PlayerManager players;
  players.Ensure(1001)->name = "me";
  players.Ensure(2002)->name = "two";
  players.Ensure(2003)->bodyLook = 140;
  qe_PlayerManager = &players;
  const uint8_t present = static_cast<uint8_t>(input[0]);
  std::unique_ptr<TBix_ChessMJ> table;
  if (present & 1) table = std::make_unique<TBix_ChessMJ>(false);
  if (present & 2) {
    const std::string seats("\xBA\xE9\x03\x00\x00\xD2\x07\x00\x00\xD3\x07\x00\x00\x04\x00\x00\x00"
                            "\x05\x00\x00\x00\x01\x88\x13\x00\x00\xE8\x03\x00\x00\x02", 31);
    fuzzkit::AsDispatched([&] { HandleChessMjMessage(seats); });
  }
  auto scores = std::make_unique<TBix_PScoreForm>();
  size_t pos = 1;
  uint8_t selector = 0;
  std::string body;
  for (int i = 0; i < 16 && fuzzkit::NextRecord(input, pos, false, selector, body); ++i) {
    fuzzkit::AsDispatched([&] {
      switch (selector % 16) {
        case 13: HandleChessMjMessage(std::string(1, '\xC6') + body); break;
        case 14: scores->Show(body); break;
        case 15:
          if (qe_BixScoreForm) qe_BixScoreForm->Show(selector / 16 % 4, static_cast<uint8_t>(body.size()), static_cast<uint8_t>(selector));
          break;
        default: HandleChessMjMessage(std::string(1, static_cast<char>(186 + selector % 16)) + body); break;
      }
    });
    if (table) {
      CurrentTimeMs += 160;
      table->Step();
      table->MouseMove(0, 300 + selector * 2, 380 + selector % 40);
      table->MouseDown(0, 0, 300 + selector * 2, 380 + selector % 40);
    }
  }
  if (table) {
    for (int t = 0; t < 4; ++t) {
      CurrentTimeMs += 1100;
      table->Frame();
    }
  }
  table.reset();
  scores.reset();
  ResetBixKit();
  qe_PlayerManager = nullptr;
  qe_Mans = nullptr;
  return 0;
}
