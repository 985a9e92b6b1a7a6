// The race and arena sub-codes of kind 172 on any bodies, table-driven: the first byte says whether the
// race object exists, then each record is a selector byte (which sub-code) and a length byte of the body;
// the race then steps and draws a few ticks on a moving clock, and everything is freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/companions/qe_sharkarena.h"
#include "features/tablegames/bix_shark_race.h"
#include "fuzz_dispatch.h"
#include "fuzz_files.h"
#include "platform/clock.h"
#include "role/qe_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const uint8_t kSubCodes[] = {28, 31, 32, 33, 36, 37, 23, 25, 34, 35};
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  std::unique_ptr<TBix_SharkRace> race;
  if (input[0] & 1) race = std::make_unique<TBix_SharkRace>();
  SharkArenaStake() = {static_cast<uint8_t>(input[0] >> 1 & 3), 6000000};
  size_t pos = 1;
  uint8_t selector = 0;
  std::string body;
  for (int i = 0; i < 16 && fuzzkit::NextRecord(input, pos, false, selector, body); ++i) {
    const uint8_t sub = kSubCodes[selector % sizeof kSubCodes];
    fuzzkit::AsDispatched([&] {
      if (race && sub >= 28) race->ApplyMessage(sub, body);
      else if (sub < 28) HandleSharkArenaMessage(std::string(1, static_cast<char>(sub)) + body);
      else HandleSharkRaceMessage(std::string(1, static_cast<char>(sub)) + body);
    });
    if (race) {
      CurrentTimeMs += 40;
      race->Step();
      race->Frame();
    }
  }
  race.reset();
  FreeSharkArenaWindows();
  qe_Role = nullptr;
  return 0;
}
