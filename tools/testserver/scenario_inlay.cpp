// The bonus, inlay and offline-study messages for the accounts starting "inlay":
//   - On entry the server asks for the referrer (kind 174 sub-code 20), puts a suit stone (level 1), three
//     strengthening stones and the offline self-study book in the bag (kind 36) and raises the inner basic skill
//     to level 60 (kind 112), the base of the starter art 1101 that the self-study window offers.
//   - A referrer account (8A 10 <u32>) is answered with a registration code and pass phrase (184/13), which
//     the bonus window shows.
//   - A stone strengthening (9F '8' ...) always succeeds: 169/210 with result 1 and the stone's level + 1.
//   - An offline-study choice ('1' A8 <art>) is answered "set" (189/61, 1).
#include <algorithm>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_inlay {

constexpr const char* kInlayCode = "RC12345678";
constexpr const char* kInlayPhrase = "QX7F-DEMO1";

bool InlayAccount(const GameClient& c) { return c.account.rfind("inlay", 0) == 0; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!InlayAccount(c)) return;
  out.push_back({174, std::string(1, '\x14')});
  plat::ByteWriter bag;
  bag.Bytes(std::string(9, '\0'));
  bag.U16(61811).U16(1).U8(100);  // the suit stone; its amount word is its level
  for (int i = 0; i < 3; ++i) bag.U16(44119).U16(1).U8(100);
  bag.U16(37368).U16(1).U8(100);
  out.push_back({36, bag.Take()});
  out.push_back({112, plat::ByteWriter().U16(3000).U16(200).U16(8006).U16(60).U32(10).Take()});
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!InlayAccount(c) || m.size() < 2) return;
  const auto kind = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  if (kind == 0x8A && sub == 0x10) {
    // A pass phrase of ten characters (up to twenty may come): the bonus window shows it from x 95 of its 196
    // pixels, room for twelve.
    out.push_back({184, std::string(1, '\x0D') + std::string(kInlayCode) + kInlayPhrase});
  } else if (kind == 0x9F && sub == '8' && m.size() >= 7) {
    plat::ByteReader in(std::string_view(m).substr(2));
    in.U16();
    const uint16_t level = in.U16();
    out.push_back({169, plat::ByteWriter().U8(210).U8(1).U8(static_cast<uint8_t>(std::min<int>(level + 1, 255))).Take()});
  } else if (kind == '1' && sub == 0xA8) {
    out.push_back({189, std::string{61, 1}});
  }
}

const TScenarioRegistration kInlay({"inlay", Enter, Answer, nullptr});

}  // namespace scenario_inlay
}  // namespace testserver
