// The sea-zone siege and the projectiles on any bodies: the throw-length file from the input's head, then up
// to eight messages, each a selector byte (even: kind 184 with sub-code 160 or 161; odd: the siege's kind 188
// sub-codes 82..90, the sea-zone list of kind 194 sub-code 1 at 91) and two length bytes. The first byte
// chooses whether the own boat exists first. Shots and effects then fly a few frames on a moving clock and
// everything is freed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/sea/MVB_SeaFortress.h"
#include "features/sea/Vor_AmmuManager.h"
#include "features/sea/mef_SeaZoneEqu.h"
#include "features/sea/qe_sea.h"
#include "features/sea/qe_seahq.h"
#include "fuzz_dispatch.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = static_cast<uint8_t>(input[1]) * 4u;
  TThrowLengthTable table{};
  ParseShotLengths(std::string_view(input).substr(2, split), table);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  if (static_cast<uint8_t>(input[0]) % 2) HandleSeaMessage(std::string(1, '\x1E') + plat::ByteWriter().U32(1001).U8(3).U8(0).Take());
  size_t pos = std::min(input.size(), 2 + split);
  for (int i = 0; i < 8 && pos + 3 <= input.size(); ++i) {
    const uint8_t selector = static_cast<uint8_t>(input[pos]);
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 7) << 8;
    pos += 3;
    const std::string body = input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] {
      if (selector % 2 == 0) {
        HandleAmmuEvents(std::string(1, static_cast<char>(selector & 2 ? 161 : 160)) + body);
      } else {
        const uint8_t sub = static_cast<uint8_t>(82 + (selector >> 1) % 10);
        if (sub == 91) HandleHeadquarters("\x01" + body);
        else HandleSeaFortressMessage(sub, body);
      }
    });
  }
  for (Tmef_SeaZoneEqu& e : SeaHeadquarters().Facilities) e.RequestEnterFort();
  for (int t = 0; t < 8; ++t) {
    CurrentTimeMs += 120;
    StepSeaZone();
    if (qe_AmmuManager) qe_AmmuManager->UpdateShots();
  }
  FreeSeaFeature();
  qe_Role = nullptr;
  return 0;
}
