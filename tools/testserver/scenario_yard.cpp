// The shipyard, for the accounts beginning "yard" (the demo account "yard1"): on entry the town's map event
// 163 opens the shipyard menu. Its rebuild line (0x9C 9) is answered with one ship, 破浪 (class 3; the client
// says "号" after a ship's name); choosing
// it (0x9C 10) puts the player into dock 1 with a cannon (火炮) fitted in slot 10 and a sail and a rudder in stock; the bag
// holds the two pieces of bamboo a sail is made of. Fitting
// (6), throwing away (5) and moving back (20) are confirmed, a part ordered in a builder slot (2) starts
// there (the captain's own at bench 1, a hired man's at bench 2) and is finished as soon as the bar's report (4)
// comes, and the finish button (7) ends the build.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_yard {

constexpr uint16_t kShipyardEffect = 163;
constexpr uint8_t kDock = 1;
constexpr uint16_t kYardBamboo = 44155;

bool YardAccount(const GameClient& c) { return c.account.rfind("yard", 0) == 0; }

Reply YardSea(uint8_t sub, const std::string& rest) { return {186, std::string(1, static_cast<char>(sub)) + rest}; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!YardAccount(c)) return;
  out.push_back({125, plat::ByteWriter().U32(0).U16(kShipyardEffect).Take()});
  // Two pieces of bamboo in the bag (kind 36: a 9-byte head, then code, amount and durability of each item):
  // what a sail of the sample part table is made of.
  plat::ByteWriter bag;
  bag.Bytes(std::string(9, '\0'));
  for (int i = 0; i < 2; ++i) bag.U16(kYardBamboo).U16(1).U8(100);
  out.push_back({36, bag.Take()});
}

void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!YardAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x9C) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  plat::ByteReader r(std::string_view(m).substr(2));
  const std::string name = "破浪";
  switch (sub) {
    case 9:
      out.push_back(YardSea(14, plat::ByteWriter().U8(3).U8(static_cast<uint8_t>(name.size())).Take() + name + std::string(1, '\0')));
      break;
    case 10:
      out.push_back(YardSea(4, plat::ByteWriter().U8(kDock).U8(3).U8(static_cast<uint8_t>(name.size())).Take() + name +
                                   plat::ByteWriter().U8(10).U8(3).U8(30).Take()));
      // The stock: a sail (part 1) and a rudder (part 2), one of each, so that the stock's column shows the
      // rudder once the sail is fitted (a second sail there would look as if the fitted one had stayed).
      out.push_back(YardSea(6, plat::ByteWriter().U8(2).U8(25).U8(1).U8(28).Take()));
      break;
    case 6: {
      r.U8();
      const uint8_t slot = r.U8(), part = r.U8(), durability = r.U8();
      if (!r.Failed()) out.push_back(YardSea(11, plat::ByteWriter().U8(slot).U8(part).U8(durability).Take()));
      break;
    }
    case 5: {
      r.U8();
      const uint8_t slot = r.U8(), part = r.U8(), durability = r.U8();
      if (!r.Failed()) out.push_back(YardSea(10, plat::ByteWriter().U32(100).U8(slot).U8(part).U8(durability).Take()));
      break;
    }
    case 20: {
      r.U8();
      const uint8_t slot = r.U8();
      if (!r.Failed()) out.push_back(YardSea(40, plat::ByteWriter().U8(slot).U8(1).Take()));
      break;
    }
    case 2: {
      // The captain's own part starts at bench 1; a man he hires (a man of the town standing by, who takes the
      // offer at once) starts his at bench 2.
      const uint32_t worker = r.U32();
      r.U8();
      const uint8_t part = r.U8();
      if (r.Failed()) break;
      const uint8_t bench = worker == c.ownId ? 1 : 2;
      if (bench == 2) c.values["yard.hired"] = worker;
      out.push_back(YardSea(7, plat::ByteWriter().U32(worker).U8(bench).U8(part).Take()));
      break;
    }
    case 4: {
      r.U8();
      const uint8_t slot = r.U8();
      const uint32_t builder = slot == 2 ? static_cast<uint32_t>(c.values["yard.hired"]) : c.ownId;
      if (!r.Failed()) out.push_back(YardSea(9, plat::ByteWriter().U32(builder).U8(slot).U8(30).Take()));
      break;
    }
    case 7:
      out.push_back(YardSea(13, std::string(1, '\x01')));
      break;
    default: break;
  }
}

const TScenarioRegistration kYardScenario({"yard", Enter, Requests, nullptr});

}  // namespace scenario_yard
}  // namespace testserver
