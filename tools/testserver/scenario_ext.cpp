// The miscellaneous feature and extension messages for the accounts starting "ext": on entry the server
// sends the poison-coating result (184/2), the own figure's transformed look (184/150, received code 12:
// look 133), the castration notice (184/16), the offline-practice setting (189/61) and the bank lock
// (189/71), each of which the client shows at once.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_ext {

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (c.account.rfind("ext", 0) != 0) return;
  out.push_back({184, plat::ByteWriter().U8(2).U8(1).Take()});
  out.push_back({184, plat::ByteWriter().U8(150).U32(c.ownId).U16(12).Take()});
  out.push_back({184, plat::ByteWriter().U8(16).Take()});
  out.push_back({189, plat::ByteWriter().U8(61).U8(1).Take()});
  out.push_back({189, plat::ByteWriter().U8(71).U8(1).Take()});
}

const TScenarioRegistration kExt({"ext", Enter, nullptr, nullptr});

}  // namespace scenario_ext
}  // namespace testserver
