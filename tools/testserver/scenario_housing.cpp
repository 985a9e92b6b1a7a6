// The house lots in the sample game, for the accounts beginning "home" (the demo account "home1"):
//   - On entry the own character is sent into the village 百花村 (town area 21000) at (1956, 680), where the
//     first view shows the own lot 20 with its house and signboard clear of the HUD, another player's lot
//     above it and a free lot to the right; the lot list of the area follows (kind 188 sub-code 16): lot 4 is
//     another player's (id 30004) empty lot, lot 20 the own character's, with a house (kind 1) and the
//     signboard "王家大院" on its board; every other lot is free.
//     The character is given 2,000,000 两, enough for one village lot.
//   - The accounts beginning "homerent" (the demo account "homerent1") are then offered the house of lot 3 for
//     rent by its owner (188/11: house map 23005, owner 30004, 1,500 两 a period), who stands beside the man
//     (kind 2), right of the offer's window, so that the offer can name him (his name shows over him with the
//     special setting 显示人名, as every man's does).
//   - The ask for the own lots (0x9E 0x18) is answered with the own lots (188/31: lot 20 of 21000); a purchase
//     (0x9E 0x01, area and lot) is booked as the server would: the lot comes back sold to the buyer (188/34).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_housing {

constexpr uint16_t kVillage = 21000;
constexpr uint32_t kNeighbourId = 30004;
constexpr uint16_t kRentedHouseMap = 23005;
// Far enough east that the free lot's sold mark, once bought, ends left of the HUD's side buttons, and near
// enough that his own signboard stands clear right of him.
constexpr uint16_t kStartX = 1956, kStartY = 680;
constexpr uint32_t kRentPrice = 1500;
// The owner of lot 3 and its house, who offers it for rent.
constexpr const char* kRentOwnerName = "李员外";
// He wears a purple robe of his own (body kind 8), not the own man's blue (kind 1).
constexpr uint8_t kRentOwnerBody = 8;

bool HomeAccount(const GameClient& c) { return c.account.rfind("home", 0) == 0; }

// A named lot hangs the first signboard (the board behind its name).
std::string LotEntry(uint32_t owner, uint8_t lot, uint8_t kind, const std::string& sign) {
  const uint8_t board = sign.empty() ? 0 : 1;
  std::string e = plat::ByteWriter().U32(owner).U32(0).U8(lot).U8(kind).U8(1).U8(1).U8(board).ShortString(sign, 16).Take();
  e.resize(30, '\0');
  return e;
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!HomeAccount(c)) return;
  out.push_back({8, plat::ByteWriter().U16(kVillage).U16(kStartX).U16(kStartY).U8(0).Take()});
  // The money for a village lot (the reward message sets money, experience and fame).
  out.push_back({72, plat::ByteWriter().U32(2000000).U32(0).U32(88).Take()});
  out.push_back({188, plat::ByteWriter().U8(16).U16(kVillage).Take() + LotEntry(kNeighbourId, 4, 0, "") +
                          LotEntry(c.ownId, 20, 1, "王家大院")});
  if (c.account.rfind("homerent", 0) == 0) {
    out.push_back({2, SceneManEntry(kNeighbourId, kVillage, 2070, 700, kRentOwnerName, kRentOwnerBody)});
    out.push_back({188, plat::ByteWriter().U8(11).U16(kRentedHouseMap).U32(kNeighbourId).U32(kRentPrice).Take()});
  }
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!HomeAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x9E) return;
  switch (static_cast<uint8_t>(m[1])) {
    case 0x18: out.push_back({188, plat::ByteWriter().U8(31).U16(kVillage).U8(20).U8(1).Take()}); break;
    case 0x01:
      if (m.size() >= 5) {
        plat::ByteReader r(std::string_view(m).substr(2));
        const uint16_t area = r.U16();
        const uint8_t lot = r.U8();
        out.push_back({188, plat::ByteWriter().U8(34).U16(area).Take() + LotEntry(c.ownId, lot, 0, "")});
      }
      break;
    default: break;
  }
}

const TScenarioRegistration kHousing({"housing", Enter, Answer, nullptr});

}  // namespace scenario_housing
}  // namespace testserver
