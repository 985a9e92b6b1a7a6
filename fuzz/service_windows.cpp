// The bonus, offline-study and inlay messages on any bodies, table-driven: a selector byte picks the handler
// (184/13 registration code, 174/20-21 referrer question, 189/61 study answer, 169/210's strengthening result
// on an open stone window), two length bytes the body's size. Every window made is dropped afterwards.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/service/Bix_Inlay.h"
#include "features/service/Bix_LogoutStudy.h"
#include "features/service/Vor_Bonus.h"
#include "features/service/qe_service.h"
#include "fuzz_dispatch.h"
#include "role/qe_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  size_t pos = 0;
  for (int i = 0; i < 6 && pos + 3 <= input.size(); ++i) {
    const uint8_t selector = static_cast<uint8_t>(input[pos]) % 4;
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 1) << 8;
    pos += 3;
    const std::string rest = input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    switch (selector) {
      case 0: HandleRegistrationCode(std::string(1, '\x0D') + rest); break;
      case 1: HandleReferrerQuestion(std::string(1, rest.empty() || (rest[0] & 1) ? '\x14' : '\x15')); break;
      case 2: fuzzkit::AsDispatched([&] { HandleLogoutStudyAnswer(std::string(1, '\x3D') + rest); }); break;
      default:
        if (!qe_BixInlay) TBix_Inlay::OpenMode(4);
        if (qe_BixInlay && rest.size() >= 2)
          qe_BixInlay->ShowStrengthenResult(static_cast<uint8_t>(rest[0]), static_cast<uint8_t>(rest[1]));
        break;
    }
  }
  DropServiceWindows();
  qe_Role = nullptr;
  return 0;
}
