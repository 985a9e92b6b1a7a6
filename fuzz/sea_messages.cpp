// The sea's server messages on any bodies, table-driven: a selector byte picks the sub-code (0..127; with the
// high bit, a sea headquarters sub-code of kind 194), two length bytes the body's size. The first byte
// chooses whether a boat manager and a shipyard dock exist first; the ship tables are parsed from the
// input's head. The boats and builders then take a few frame steps on a moving clock, and everything is freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/sea/Vor_BuildShip.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_seahq.h"
#include "features/sea/qe_sea.h"
#include "fuzz_dispatch.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = static_cast<uint8_t>(input[1]);
  ParseShipParts(std::string_view(input).substr(2, split));
  ParseNpcShips(std::string_view(input).substr(2, split));
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  // With a manager: a boarding first.
  if (static_cast<uint8_t>(input[0]) % 2) HandleSeaMessage(std::string(1, '\x1E') + plat::ByteWriter().U32(1001).U8(3).U8(0).Take());
  // With a dock: a hire offer first.
  if (static_cast<uint8_t>(input[0]) & 2) HandleSeaMessage(std::string(1, '\x02') + plat::ByteWriter().U32(7).U8(1).U32(5).U8(1).U8(1).Take());
  size_t pos = 2 + split;
  for (int i = 0; i < 8 && pos + 3 <= input.size(); ++i) {
    const bool headquarters = (static_cast<uint8_t>(input[pos]) & 128) != 0;
    const uint8_t sub = static_cast<uint8_t>(static_cast<uint8_t>(input[pos]) % 128);
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 7) << 8;
    pos += 3;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] {
      if (headquarters) HandleHeadquarters(std::string(1, static_cast<char>(sub % 8)) + body.substr(1));
      else HandleSeaMessage(body);
    });
  }
  if (qe_BoatManager)
    for (int t = 0; t < 8; ++t) {
      CurrentTimeMs += 150;
      qe_BoatManager->Tick();
    }
  if (qe_BuildShip)
    for (int t = 0; t < 8; ++t) {
      CurrentTimeMs += 3000;
      qe_BuildShip->Tick();
    }
  FreeSeaFeature();
  qe_Role = nullptr;
  return 0;
}
