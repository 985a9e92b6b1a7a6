// The social feature's server messages on random bodies, the kind chosen by the first byte from the table:
// teams (42..47), mail (62, 63, 70, 152, 199) and the refused-mail list (190 sub-codes 4 and 5). No window
// manager and no players: the handlers make their windows unlisted and find nobody.
#include <cstddef>
#include <cstdint>
#include <string>

#include "features/social/Dorn_MailUnit.h"
#include "features/social/Vor_StopListen.h"
#include "features/social/qe_team.h"
#include "fuzz_dispatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  using THandler = void (*)(const std::string&);
  static const THandler kHandlers[] = {HandleTeamCreated, HandleTeamDisbanded, HandleTeamKicked,
                                       HandleTeamLeft,    HandleTeamInvite,    HandleTeamAndTitles,
                                       HandleMailList,    HandleMailArrived,   HandleMailRead,
                                       HandleOrgMail,     HandleServiceChat};
  constexpr size_t kCount = sizeof kHandlers / sizeof kHandlers[0];
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t pick = data[0] % (kCount + 1);
  fuzzkit::AsDispatched([&] {
    if (pick == kCount) (void)HandleRefusedMailMessage(body);
    else kHandlers[pick](body);
  });
  FreeMailWindows();
  return 0;
}
