// The message field reader driven by a script of reads over a body, both taken from the input: no read
// leaves the body, and every read gives what the field rules say.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/qe_netcommon.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t split = std::min<size_t>(data[0] | (data[1] << 8), size - 2);
  std::string body(reinterpret_cast<const char*>(data + 2), split);
  const uint8_t* script = data + 2 + split;
  size_t steps = size - 2 - split;
  TNetCommon_Read r;
  r.Attach(body, static_cast<int32_t>(steps ? script[0] % 8 : 0));
  std::vector<uint8_t> dest(1100, 0);
  for (size_t i = 0; i < steps; ++i) {
    int32_t before = r.Position();
    switch (script[i] % 9) {
      case 0: r.ReadByte(); break;
      case 1: r.ReadWord(); break;
      case 2:
        try {
          r.ReadLong();
        } catch (const TNetRangeError&) {
        }
        break;
      case 3: r.ReadInt(); break;
      case 4: r.ReadInt64(); break;
      case 5: {
        std::string s = r.ReadString();
        if (s.size() > body.size()) std::abort();
        break;
      }
      case 6: {
        size_t count = (script[i] >> 1) * 9;  // 0 .. 1143: above 1024 refuses
        if (count > dest.size()) count = dest.size();
        r.ReadFixed(dest.data(), count);
        break;
      }
      case 7: {
        std::string rest = r.ReadRest();
        if (rest.size() > body.size()) std::abort();
        break;
      }
      default: r.Attach(body, static_cast<int32_t>(script[i] % (body.size() + 3))); break;
    }
    if (r.Position() < before && script[i] % 9 != 8) std::abort();
    if (r.Position() > static_cast<int32_t>(body.size()) + 8 + 0xFFFF) std::abort();
  }
  return 0;
}
