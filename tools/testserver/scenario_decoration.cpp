// The home decoration in the sample game, for the accounts beginning "deco" (the demo account "deco1"):
//   - On entry the lot list of 百花村 (188/16) names lot 3 as the own character's, with a house of kind 1;
//     the character is then put into its first floor, house map 23005, at cell (20, 24) of the interior,
//     and the layout of the house follows (187/3): a large cabinet (kind 1) at (19, 20), a bear rug
//     (kind 70) at (21, 23) and a large bookcase (kind 9) at (22, 21) - object numbers 1, 2 and 3.
//   - The ask for leave to decorate (0x9D 0x01) is answered with the decorate reply (187/1): leave given,
//     two bookshelves (category 4) in stock, the cabinet holding items. For accounts beginning "decoedit"
//     the reply comes at entry.
//   - The accounts beginning "decoatt" (the demo account "decoatt1") also carry a plank bed (furniture item
//     49503, category 8), which the house attribute window lists and their leave to decorate counts in stock,
//     and have a bed (kind 25) placed at (17, 22) as object 4; the owner's use price for it (0x9E 0x20 price)
//     is answered as set (188/41). The attribute window's stall requests are answered with the house's
//     stalls: the selling stall's goods (0x9E 0x0A 0x01, 188/24: 木剑 x 1 at 50 taels) and the buying
//     stall's wanted list (0x9E 0x0A 0x02, 188/17: 木剑, 5 for 500 taels).
//   - A saved layout (0x9D 0x02) is answered with success (187/2, 1).
//   - A click on a cabinet or bookcase (0x9D 0x05 n) is answered with leave to use it (187/5, n, 1); the ask
//     for its contents (0x9D 0x06 n) with one long sword x 2 (187/6); a take (0x9D 0x08 n item) with its
//     confirmation (187/8, n, item).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_decoration {

constexpr uint16_t kVillage = 21000, kHouseMap = 23005, kBedItem = 49503;

bool DecoAccount(const GameClient& c) { return c.account.rfind("deco", 0) == 0; }

std::string LotEntry(uint32_t owner, uint8_t lot, uint8_t kind) {
  std::string e = plat::ByteWriter().U32(owner).U32(0).U8(lot).U8(kind).U8(1).U8(1).U8(0).Take();
  e.resize(30, '\0');
  return e;
}

// Leave to decorate: the stock (two bookshelves, category 4; with the bed in the bag one plank bed, category 8)
// and the cabinet at (19, 20).
Reply DecorateReply(bool bed) {
  plat::ByteWriter w;
  w.U8(1).U16(kHouseMap).U8(1).U8(bed ? 2 : 1).U8(4).U16(2);
  if (bed) w.U8(8).U16(1);
  return {187, w.U8(1).U8(19).U8(20).Take()};
}

bool BedAccount(const GameClient& c) { return c.account.rfind("decoatt", 0) == 0; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!DecoAccount(c)) return;
  out.push_back({188, plat::ByteWriter().U8(16).U16(kVillage).Take() + LotEntry(c.ownId, 3, 1)});
  // Cell (20, 24) of the 960 x 640 interior.
  out.push_back({8, plat::ByteWriter().U16(kHouseMap).U16(624).U16(400).U8(0).Take()});
  std::string layout = plat::ByteWriter().U8(3).U8(1).U8(0).U8(1).U8(19).U8(20).U8(70).U8(21).U8(23).U8(9).U8(22).U8(21).Take();
  if (c.account.rfind("decoatt", 0) == 0) layout += plat::ByteWriter().U8(25).U8(17).U8(22).Take();
  out.push_back({187, layout});
  if (c.account.rfind("decoedit", 0) == 0) out.push_back(DecorateReply(false));
  if (c.account.rfind("decoatt", 0) == 0)
    out.push_back({36, std::string(9, '\0') + plat::ByteWriter().U16(kBedItem).U16(1).U8(100).Take()});
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!DecoAccount(c) || m.size() < 2) return;
  if (static_cast<uint8_t>(m[0]) == 0x9E && m[1] == 0x20 && m.size() >= 6)
    out.push_back({188, std::string{'\x29'} + m.substr(2, 4) + std::string{'\x01'}});
  if (static_cast<uint8_t>(m[0]) == 0x9E && m[1] == 0x0A && m.size() >= 3) {
    if (m[2] == 1) out.push_back({188, plat::ByteWriter().U8(24).U16(11001).U16(1).U8(100).U32(50).Take()});
    else if (m[2] == 2) out.push_back({188, plat::ByteWriter().U8(17).U8(1).U16(11001).U16(5).U32(500).Take()});
  }
  if (static_cast<uint8_t>(m[0]) != 0x9D) return;
  if (m[1] == 0x01) out.push_back(DecorateReply(BedAccount(c)));
  else if (m[1] == 0x02) out.push_back({187, std::string{'\x02', '\x01'}});
  else if (m[1] == 0x05 && m.size() >= 3) out.push_back({187, std::string{'\x05', m[2], '\x01'}});
  else if (m[1] == 0x06 && m.size() >= 3)
    out.push_back({187, plat::ByteWriter().U8(6).U8(static_cast<uint8_t>(m[2])).U16(11001).U16(2).U8(0).Take()});
  else if (m[1] == 0x08 && m.size() >= 8) out.push_back({187, std::string{'\x08'} + m.substr(2, 6)});
}

const TScenarioRegistration kDecoration({"decoration", Enter, Answer, nullptr});

}  // namespace scenario_decoration
}  // namespace testserver
