// The login road's server-message handlers (login reply, password result, role deletion, name check, new
// base attributes, the activity start-points switch, the scene entry, the lottery split) on any body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/qe_dispatch.h"
#include "app/qe_stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    RegisterLoginHandlers();
    return true;
  }();
  (void)registered;
  if (size < 1) return 0;
  static constexpr uint8_t kKinds[] = {1, 22, 37, 54, 90, 50, 30, 151};
  const std::string input(reinterpret_cast<const char*>(data), size);
  Tqe_StageCtrl stage;
  stage.LeaveStage();  // the login stage, with its windows
  // Up to three messages: a kind selector byte, a length byte, then the body.
  size_t pos = 0;
  for (int i = 0; i < 3 && pos + 2 <= input.size(); ++i) {
    const uint8_t kind = kKinds[static_cast<uint8_t>(input[pos]) % sizeof kKinds];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = input.substr(pos, n);
    pos += body.size();
    stage.Dispatch(kind, body);
  }
  stage.LeaveLogin();
  stage.LeaveNewCharacter();
  return 0;
}
