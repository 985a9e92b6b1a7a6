// The home stalls in the sample game, for the accounts beginning "hstall" (the demo account "hstall1"):
//   - On entry the player has 1,000 taels; the lot list of 百花村 (188/16) names lot 3 with a house of kind 1,
//     owned by player 4242 ("hstallm...": by the player himself, who is then both stalls' master); the
//     character is put into its first floor, house map 23005, and the layout (187/3) holds a buying stall
//     (kind 17) at cell (19, 20) and a selling stall (kind 21) at cell (22, 21): objects 1 and 2.
//   - A click on the selling stall (0x9E 0x14) is answered with its goods (188/24): 木剑 x 1 at 50 taels and
//     布衣 x 2 at 60 taels. A purchase (0x9E 0x17) is answered with "bought" (188/28).
//   - A click on the buying stall (0x9E 0x10) is answered with its wanted list (188/17): slot 1, 木剑, 5 for
//     500 taels. A sale to it (0x9E 0x13) is answered as sold (188/21) with the money plus the 500 taels. A wanted item added (0x9E 0x11) is answered as added (188/18) with the money less its sum.
//   - Goods put up (0x9E 0x15) come back as added (188/26) and leave the bag (kind 11); goods taken off
//     (0x9E 0x16) as removed (188/27).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_homestall {

constexpr uint16_t kStallVillage = 21000, kStallHouseMap = 23005;
constexpr uint32_t kStallOwnerId = 4242, kStallMoney = 1000;

bool StallAccount(const GameClient& c) { return c.account.rfind("hstall", 0) == 0; }

std::string StallLotEntry(uint32_t owner) {
  std::string e = plat::ByteWriter().U32(owner).U32(0).U8(3).U8(1).U8(1).U8(1).U8(0).Take();
  e.resize(30, '\0');
  return e;
}

void StallEnter(GameClient& c, std::vector<Reply>& out) {
  if (!StallAccount(c)) return;
  const bool master = c.account.rfind("hstallm", 0) == 0;
  out.push_back({72, plat::ByteWriter().U32(kStallMoney).U32(0).U32(88).Take()});
  out.push_back({188, plat::ByteWriter().U8(16).U16(kStallVillage).Take() + StallLotEntry(master ? c.ownId : kStallOwnerId)});
  out.push_back({8, plat::ByteWriter().U16(kStallHouseMap).U16(624).U16(400).U8(0).Take()});
  out.push_back({187, plat::ByteWriter().U8(3).U8(1).U8(0).U8(17).U8(19).U8(20).U8(21).U8(22).U8(21).Take()});
}

void StallAnswer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!StallAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x9E) return;
  plat::ByteReader in(std::string_view(m).substr(2));
  switch (static_cast<uint8_t>(m[1])) {
    case 0x14:
      out.push_back({188, plat::ByteWriter().U8(24).U16(11001).U16(1).U8(100).U32(50).U16(12001).U16(2).U8(100).U32(60).Take()});
      break;
    case 0x17: out.push_back({188, std::string(1, '\x1C')}); break;
    case 0x10: out.push_back({188, plat::ByteWriter().U8(17).U8(1).U16(11001).U16(5).U32(500).Take()}); break;
    case 0x13: out.push_back({188, plat::ByteWriter().U8(21).U32(kStallMoney + 500).Take()}); break;
    case 0x11: {
      const uint8_t slot = in.U8();
      const uint16_t code = in.U16(), amount = in.U16();
      const uint32_t money = in.U32();
      const uint32_t left = money <= kStallMoney ? kStallMoney - money : 0;
      out.push_back({188, plat::ByteWriter().U8(18).U8(1).U8(slot).U16(code).U16(amount).U32(left).Take()});
      break;
    }
    case 0x15: {
      in.U8();
      const uint16_t code = in.U16(), amount = in.U16();
      const uint8_t variant = in.U8();
      const uint32_t price = in.U32();
      out.push_back({188, plat::ByteWriter().U8(26).U8(1).U8(0).U16(code).U16(amount).U8(variant).U32(price).Take()});
      // The piece leaves the owner's bag for the stall (kind 11: the item, one entry used up).
      out.push_back({11, plat::ByteWriter().U16(code).U16(amount).U8(variant).U8(1).Take()});
      break;
    }
    case 0x16: out.push_back({188, plat::ByteWriter().U8(27).U8(0).U16(0).U16(0).U8(0).Take()}); break;
    default: break;
  }
}

const TScenarioRegistration kHomeStall({"homestall", StallEnter, StallAnswer, nullptr});

}  // namespace scenario_homestall
}  // namespace testserver
