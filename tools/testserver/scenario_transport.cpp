// The horse carts of the sample game, for the demo accounts beginning "cart" (e.g. "cart1"):
//   - On entry the server moves the own man to the station map 5000 (京城站) and gives him a ticket of line 1
//     (stops 1 to 10, one person); a moment later it reports the carts of the map (185/1: cart 101 standing
//     at 京城站, which has just come in, 185/2) and a cart of another run entering the map (185/6: cart 103 on
//     its way east below the station); every 15 seconds that cart leaves the map (185/7) and enters it again,
//     the next run passing.
//   - The standing cart departs 30 seconds after it came in (the countdown its hover block shows): with the own
//     man seated (a ride request, 99 01, seats him in cart 101: 185/4, seat 1) it departs (185/3) and runs its
//     loop of the map (about ten seconds at the carts' pace); eleven seconds on it stands at the next station
//     (185/2). With nobody aboard it comes in again, its countdown starting anew.
//   - A ticket purchase (99 05) is answered with "买票成功" (185/11) and the ticket in the bag (kind 36).
//   - An alight request (99 02) lets the own man off at the station (185/2 with his seat).
// The accounts beginning "ferry" (e.g. "ferry1") stand on the same map at the ferry's first port; a moment
// after entry the server reports the ferry 501 of line 5 there, which has just come in (185/2 at station 14,
// so its block counts its 30 seconds down), and seats the own man on it (185/4), so the ferry passenger panel
// takes the place of the control panel. When the 30 seconds are over the ferry casts off (185/3), sails its
// path for about seven seconds and docks at the next port, station 16, where the path ends (185/2, the
// passenger staying aboard); there it stands its 30 seconds again and sails back, and so on between the two
// ports. An alight request lets the man off at the port where the ferry stands.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_transport {

constexpr uint16_t kStationMap = 5000;
constexpr uint16_t kStandingCart = 101, kEnteringCart = 103;
constexpr uint16_t kLine1Ticket = 10 << 11 | 1 << 8 | 1 << 3;
constexpr uint8_t kFirstStation = 1;
// How long a cart stands at the station: the client counts its 30 seconds down from the arrival.
constexpr uint32_t kStandMs = 30000;
// From the departure to the arrival: the ride along the sample line's first path (3,552 pixels at 350 pixels
// a second) and a moment at its end.
constexpr uint32_t kRideMs = 11000;
// How often a cart of the line passes the station (its run across the map takes about seven seconds).
constexpr uint32_t kPassEveryMs = 15000;

bool CartAccount(const GameClient& c) { return c.account.rfind("cart", 0) == 0; }
bool FerryAccount(const GameClient& c) { return c.account.rfind("ferry", 0) == 0; }
constexpr uint16_t kFerry = 501;
constexpr uint8_t kFerryFirstPort = 14, kFerryNextPort = 16;
// Where the ferry stands at its first port (the sample station record of station 14).
constexpr uint16_t kFerryPortX = 800, kFerryPortY = 800;
// The sail from one port to the other: the sample line's paths (2,000 pixels at 300 pixels a second).
constexpr uint32_t kFerrySailMs = 7000;

std::string Cart(uint8_t subCode, const std::string& body) { return std::string(1, static_cast<char>(subCode)) + body; }

std::string BagItem(uint16_t code, uint16_t amount) {
  return std::string(9, '\0') + plat::ByteWriter().U16(code).U16(amount).U8(1).Take();
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (FerryAccount(c)) {
    // Beside the first port, so that the standing ferry is in the first view.
    out.push_back({8, plat::ByteWriter().U16(kStationMap).U16(kFerryPortX).U16(kFerryPortY - 48).U8(0).Take()});
    c.values["ferry.seat"] = c.nowMs + 800;
    c.values["ferry.port"] = kFerryFirstPort;
    return;
  }
  if (!CartAccount(c)) return;
  out.push_back({8, plat::ByteWriter().U16(kStationMap).U16(480).U16(624).U8(0).Take()});
  out.push_back({36, BagItem(38001, kLine1Ticket)});
  c.values["cart.list"] = c.nowMs + 800;
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (FerryAccount(c) && m.size() >= 5 && static_cast<uint8_t>(m[0]) == 0x99 && static_cast<uint8_t>(m[1]) == 2) {
    out.push_back({185, Cart(2, plat::ByteWriter().U16(kFerry).U8(static_cast<uint8_t>(m[4])).U32(c.ownId).U8(1).Take())});
    return;
  }
  if (!CartAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x99) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  if (sub == 1 && m.size() >= 5) {
    const uint16_t cart = static_cast<uint16_t>(static_cast<uint8_t>(m[2]) | static_cast<uint8_t>(m[3]) << 8);
    out.push_back({185, Cart(4, plat::ByteWriter().U16(cart).U8(0).U32(c.ownId).U8(1).Take())});
    c.values["cart.ridden"] = cart;
  } else if (sub == 5) {
    out.push_back({185, Cart(11, std::string(1, '\x01'))});
    if (m.size() >= 6) {
      const int line = static_cast<uint8_t>(m[2]), from = static_cast<uint8_t>(m[3]), to = static_cast<uint8_t>(m[4]);
      const int persons = static_cast<uint8_t>(m[5]);
      out.push_back({36, BagItem(static_cast<uint16_t>(38000 + line), static_cast<uint16_t>(to << 11 | (persons & 7) << 8 | from << 3))});
    }
  } else if (sub == 2 && m.size() >= 5) {
    const uint16_t cart = static_cast<uint16_t>(static_cast<uint8_t>(m[2]) | static_cast<uint8_t>(m[3]) << 8);
    out.push_back({185, Cart(2, plat::ByteWriter().U16(cart).U8(static_cast<uint8_t>(m[4])).U32(c.ownId).U8(1).Take())});
  }
}

// Fires a timed frame once: true when the time stored under the name has come (the name is then cleared).
bool Due(GameClient& c, const char* name) {
  auto it = c.values.find(name);
  if (it == c.values.end() || it->second == 0 || c.nowMs < it->second) return false;
  it->second = 0;
  return true;
}

void Step(GameClient& c, std::vector<Reply>& out) {
  const uint8_t port = static_cast<uint8_t>(c.values["ferry.port"]);
  if (FerryAccount(c) && Due(c, "ferry.seat")) {
    // The ferry has come in at its first port (its countdown runs from now) and the man takes his seat.
    out.push_back({185, Cart(1, plat::ByteWriter().U16(kFerry).U8(1).U8(0).Take())});
    out.push_back({185, Cart(2, plat::ByteWriter().U16(kFerry).U8(port).Take())});
    out.push_back({185, Cart(4, plat::ByteWriter().U16(kFerry).U8(0).U32(c.ownId).U8(1).Take())});
    c.values["ferry.depart"] = c.nowMs + kStandMs;
  }
  // The countdown is over: the ferry casts off from the port where it stands.
  if (FerryAccount(c) && Due(c, "ferry.depart")) {
    out.push_back({185, Cart(3, plat::ByteWriter().U16(kFerry).U8(port).Take())});
    c.values["ferry.dock"] = c.nowMs + kFerrySailMs;
  }
  // The ferry docks at the other port, where its path ends; a passenger stays aboard, and it stands there for
  // its countdown before it sails back.
  if (FerryAccount(c) && Due(c, "ferry.dock")) {
    const uint8_t other = port == kFerryFirstPort ? kFerryNextPort : kFerryFirstPort;
    c.values["ferry.port"] = other;
    out.push_back({185, Cart(2, plat::ByteWriter().U16(kFerry).U8(other).Take())});
    c.values["ferry.depart"] = c.nowMs + kStandMs;
  }
  if (!CartAccount(c)) return;
  if (Due(c, "cart.list")) {
    out.push_back({185, Cart(1, plat::ByteWriter().U16(kStandingCart).U8(1).U8(0).Take())});
    out.push_back({185, Cart(6, plat::ByteWriter().U16(kEnteringCart).U8(2).Take())});
    c.values["cart.pass"] = c.nowMs + kPassEveryMs;
    // The standing cart has come in: its departure countdown runs from now.
    out.push_back({185, Cart(2, plat::ByteWriter().U16(kStandingCart).U8(kFirstStation).Take())});
    c.values["cart.depart"] = c.nowMs + kStandMs;
  }
  if (Due(c, "cart.pass")) {  // the passing cart leaves the map and the next run enters it
    out.push_back({185, Cart(7, plat::ByteWriter().U16(kEnteringCart).Take())});
    out.push_back({185, Cart(6, plat::ByteWriter().U16(kEnteringCart).U8(2).Take())});
    c.values["cart.pass"] = c.nowMs + kPassEveryMs;
  }
  const uint16_t ridden = static_cast<uint16_t>(c.values["cart.ridden"]);
  if (Due(c, "cart.depart")) {
    if (ridden != 0) {
      out.push_back({185, Cart(3, plat::ByteWriter().U16(ridden).U8(kFirstStation).Take())});
      c.values["cart.arrive"] = c.nowMs + kRideMs;
    } else {  // nobody aboard: the cart waits for the next departure
      out.push_back({185, Cart(2, plat::ByteWriter().U16(kStandingCart).U8(kFirstStation).Take())});
      c.values["cart.depart"] = c.nowMs + kStandMs;
    }
  }
  if (Due(c, "cart.arrive")) out.push_back({185, Cart(2, plat::ByteWriter().U16(ridden).U8(10).Take())});
}

const TScenarioRegistration kTransport({"transport", Enter, Answer, Step});

}  // namespace scenario_transport
}  // namespace testserver
