// The card table's messages of kind 184 (199..206 and 198 for game type 6) on any bodies, table-driven: the
// first byte chooses whether the table exists (seated or not, and the state it starts in); then a selector
// byte picks the sub-code and two length bytes the body's size; between messages the table steps, draws and
// takes a click and one of the player's actions on a moving clock, and everything is freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_dispatch.h"
#include "features/tablegames/bix_kit.h"
#include "features/tablegames/bix_poker.h"
#include "fuzz_files.h"
#include "platform/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const uint8_t present = static_cast<uint8_t>(input[0]);
  std::unique_ptr<TBix_Poker> table;
  if (present & 1) {
    table = std::make_unique<TBix_Poker>((present & 2) != 0);
    if (present & 4)
      for (int s = 1; s <= 4; ++s) table->Seats[static_cast<size_t>(s)].PlayerId = s == 1 ? 0 : s;
    table->State = static_cast<uint8_t>(present >> 4 & 7);
  }
  size_t pos = 1;
  uint8_t selector = 0;
  std::string body;
  for (int i = 0; i < 16 && fuzzkit::NextRecord(input, pos, true, selector, body); ++i) {
    const uint8_t sub = static_cast<uint8_t>(selector % 9 == 8 ? 198 : 199 + selector % 9);
    fuzzkit::AsDispatched([&] { HandlePokerMessage(std::string(1, static_cast<char>(sub)) + body); });
    if (!qe_BixPoker) continue;
    CurrentTimeMs += 40u * (selector >> 4);
    qe_BixPoker->Step();
    qe_BixPoker->MouseDown(0, 0, 400 + selector, 350 + (selector & 15));
    switch (selector >> 5) {
      case 0: qe_BixPoker->Play(); break;
      case 1: qe_BixPoker->OnTurnTimeout(); break;
      case 2: qe_BixPoker->OnFeeling(selector & 15); break;
      case 3: if (qe_BixPScoreForm) fuzzkit::AsDispatched([&] { qe_BixPScoreForm->Show(body); }); break;
      default: qe_BixPoker->Frame(); break;
    }
  }
  table.reset();
  delete qe_BixPScoreForm;
  qe_BixPScoreForm = nullptr;
  return 0;
}
