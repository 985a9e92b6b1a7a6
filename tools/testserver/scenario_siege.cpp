// Ships at war, for the accounts beginning "siege" (the demo account "siege1"): on entry the own character
// is sent onto the sea map 9801 and boards his own war ship 破浪号 (class 3: two masts, the gun deck 20
// and a food store), the player 30005 joins the crew and the voyage starts; the duties put the captain at
// the first mast and the first gun deck, the wind blows from 100 degrees and the ship carries food,
// sailors and two kinds of shot. Answers: a sailing order (0x9C 16) moves the ship, the anchor (40), sail
// (41) and rowing (42) commands come back as the server's state, a load (30) grants a two-second reload on
// that gun deck (50), a shot (31) flies from the own ship (51), and the captain's report of where it fell
// (32) is answered with the impact (52): a hit on 飞鱼号 when it fell within 80 points of her, else a splash.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_siege {

constexpr uint16_t kSiegeMap = 9801, kSiegeX = 1200, kSiegeY = 900;
constexpr uint32_t kMate = 30005;

bool SiegeAccount(const GameClient& c) { return c.account.rfind("siege", 0) == 0; }

std::string Sea(uint8_t sub, const std::string& rest) { return std::string(1, static_cast<char>(sub)) + rest; }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!SiegeAccount(c)) return;
  c.values["siege.x"] = kSiegeX;
  c.values["siege.y"] = kSiegeY;
  const std::string equipment = plat::ByteWriter().U8(4).U8(10).U8(30).U8(5).U8(11).U8(30).U8(7).U8(20).U8(40).U8(8).U8(31).U8(10).Take();
  out.push_back({8, plat::ByteWriter().U16(kSiegeMap).U16(kSiegeX).U16(kSiegeY).U8(0).Take()});
  out.push_back({186, Sea(30, plat::ByteWriter().U32(c.ownId).U8(3).U8(6).Take() + "破浪号" + equipment)});
  out.push_back({186, Sea(60, plat::ByteWriter().U32(kMate).U8(1).U8(6).Take() + "飞鱼号" +
                                  plat::ByteWriter().U16(1000).U16(1000).U16(kSiegeX + 250).U16(kSiegeY + 40).Take())});
  // The mate is listed among the players first, so that the crew shows his name.
  out.push_back({64, plat::ByteWriter().U32(kMate).Take() + std::string(1, '\x04') + "海生" + std::string(9, '\0')});
  out.push_back({186, Sea(31, plat::ByteWriter().U32(kMate).Take())});
  out.push_back({186, Sea(25, std::string(1, '\x01'))});
  out.push_back({186, Sea(20, plat::ByteWriter().U8(1).U32(c.ownId).U8(1).U32(c.ownId).U8(10).U32(kMate).U8(0).Take())});
  out.push_back({186, Sea(61, plat::ByteWriter().U16(100).Take())});
  out.push_back({186, Sea(74, plat::ByteWriter().U16(500).U16(30).U8(0).U16(110).Take())});
  out.push_back({186, Sea(76, plat::ByteWriter().U16(10).U16(5).U16(0).U16(0).U16(0).U16(0).Take())});
}

void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!SiegeAccount(c) || m.size() < 3 || static_cast<uint8_t>(m[0]) != 0x9C) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  plat::ByteReader r(std::string_view(m).substr(2));
  switch (sub) {
    case 16: AnswerSailingOrder(c, std::string_view(m).substr(2), "siege", out); break;
    case 40: out.push_back({186, Sea(70, std::string(1, m[2] == 2 ? '\x01' : '\x02'))}); break;
    case 41: out.push_back({186, Sea(71, std::string(1, m[2]))}); break;
    case 42: out.push_back({186, Sea(72, std::string(1, m[2] == 1 ? '\x01' : '\x02'))}); break;
    case 30: {
      r.U32();
      const uint8_t gun = r.U8();
      if (r.Failed()) return;
      out.push_back({186, Sea(50, plat::ByteWriter().U8(gun).U8(2).Take())});
      break;
    }
    case 31: {
      r.U32();
      const uint8_t gun = r.U8();
      const uint16_t x = r.U16(), y = r.U16();
      const uint8_t angle = r.U8();
      r.U8();
      if (r.Failed()) return;
      const int64_t shot = ++c.values["siege.shot"];
      out.push_back({186, Sea(51, plat::ByteWriter()
                                      .U32(c.ownId)
                                      .U8(gun)
                                      .U16(static_cast<uint16_t>(shot))
                                      .U16(x)
                                      .U16(y)
                                      .U8(angle)
                                      .U8(1)
                                      .U8(3)
                                      .Take())});
      break;
    }
    case 32: {
      const uint16_t shot = r.U16(), rx = r.U16(), ry = r.U16();
      const uint8_t check = r.U8();
      if (r.Failed()) return;
      const int x = static_cast<uint16_t>(rx - check), y = static_cast<uint16_t>(ry - check);
      const int mx = kSiegeX + 250, my = kSiegeY + 40;
      const bool hit = (x - mx) * (x - mx) + (y - my) * (y - my) <= 80 * 80;
      out.push_back({186, Sea(52, plat::ByteWriter()
                                      .U16(shot)
                                      .U16(static_cast<uint16_t>(x + 30000))
                                      .U16(static_cast<uint16_t>(y + 30000))
                                      .U32(hit ? kMate : 0)
                                      .U8(hit ? 1 : 0)
                                      .U8(hit ? 1 : 0)
                                      .Take())});
      break;
    }
    default: break;
  }
}

void Step(GameClient& c, std::vector<Reply>& out) {
  if (SiegeAccount(c)) StepSailing(c, "siege", out);
}

const TScenarioRegistration kSiegeScenario({"siege", Enter, Requests, Step});

}  // namespace scenario_siege
}  // namespace testserver
