// The sea, for the accounts beginning "sea" (the demo account "sea1"): on entry the own character is sent
// onto the sea map 9801 and boards his own boat 海龙号 (class 3); the boat list adds 飞鱼号 of the player
// 30005 nearby, and the pirate ship 100000014 lies at its home. A sailing order (0x9C sub-code 16) is answered
// with the own boat's motion from where it has sailed to towards the ordered point, where it stops; the ask of sub-code 108 is answered by the client
// itself.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_sea {

constexpr uint16_t kSeaMap = 9801, kStartX = 1200, kStartY = 900;
constexpr uint32_t kOtherOwner = 30005, kPirate = 100000014;  // class 4: the pirate ship

// The "seahq" and "seazone" accounts have scenarios of their own.
bool SeaAccount(const GameClient& c) {
  return c.account.rfind("sea", 0) == 0 && c.account.rfind("seahq", 0) != 0 && c.account.rfind("seazone", 0) != 0;
}

std::string Sea(uint8_t sub, const std::string& rest) { return std::string(1, static_cast<char>(sub)) + rest; }

std::string BoatEntry(uint32_t owner, uint8_t cls, const std::string& name, uint16_t x, uint16_t y) {
  return plat::ByteWriter().U32(owner).U8(cls).U8(static_cast<uint8_t>(name.size())).Take() + name +
         plat::ByteWriter().U16(1000).U16(1000).U16(x).U16(y).Take();
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!SeaAccount(c)) return;
  c.values["sea.x"] = kStartX;
  c.values["sea.y"] = kStartY;
  out.push_back({8, plat::ByteWriter().U16(kSeaMap).U16(kStartX).U16(kStartY).U8(0).Take()});
  out.push_back({186, Sea(30, plat::ByteWriter().U32(c.ownId).U8(3).U8(6).Take() + "海龙号")});
  out.push_back({186, Sea(60, BoatEntry(kOtherOwner, 1, "飞鱼号", kStartX + 250, kStartY + 40))});
  // The pirate ship at its home, down and left of the own boat in the first view, clear of the HUD.
  out.push_back({186, Sea(100, plat::ByteWriter().U32(kPirate).U16(1500).U16(890).U16(1020).U32(0).Take())});
}

// The sailing order: u16 bearing, u16 x, u16 y, u8 direction; the boat sails at speed 100 towards the point.
void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!SeaAccount(c) || m.size() < 9 || static_cast<uint8_t>(m[0]) != 0x9C || m[1] != 16) return;
  AnswerSailingOrder(c, std::string_view(m).substr(2), "sea", out);
}

void Step(GameClient& c, std::vector<Reply>& out) {
  if (SeaAccount(c)) StepSailing(c, "sea", out);
}

const TScenarioRegistration kSeaScenario({"sea", Enter, Requests, Step});

}  // namespace scenario_sea
}  // namespace testserver
