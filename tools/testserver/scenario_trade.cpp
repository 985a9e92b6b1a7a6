// The trade in the sample game: a shopkeeper, a banker and a partner "Peer" (id 20002) played by the server.
//   - The open-shop request (0x09) is answered with the prices the shop pays (kind 27) for the sample
//     character's short blade and for new long swords and wound salves, and the shop's goods (kind 9): the
//     long sword for 120 and wound salve for 20.
//   - A buy (0x0A, 8-byte records) is booked piece by piece (kind 10, the money after each), a sell (0x32,
//     9-byte records) likewise (kind 52); the price refresh (0x2B) sends the sell prices again.
//   - The banker keeps an account of 500 两 and three wound salves: deposits and withdrawals of money (0x21)
//     are booked (kind 38), the bank-open request (0x23) lists the account (kind 40), the fee query (0x71) costs
//     10 a piece (kind 136) and stored or taken pieces (0x22) are confirmed (kind 39).
//   - The demo account "trade1" enters the trade street (map 1050: a shopkeeper, a banker and a bank clerk)
//     and finds the shop open right after entering; once the shop is closed (24 05 01), Peer comes into the
//     player list (kind 64) and asks for a secure trade (kind 31). Its offers are echoed (kinds 32, 33), Peer
//     offers wound salve and 50 两, confirms after the own confirmation and the final yes ends the trade
//     (kind 34); leaving it cancels (35/0).
// The shop and bank answers go to every account; the trade partner plays for "trade1" only.
#include <string>
#include <vector>

#include "testserver.h"
#include "testsupport/role_state.h"

namespace testserver {
namespace scenario_trade {

constexpr uint32_t kPeerId = 20002;

std::string Le16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
uint32_t At16(const std::string& m, size_t i) {
  return static_cast<uint8_t>(m[i]) | static_cast<uint32_t>(static_cast<uint8_t>(m[i + 1])) << 8;
}
uint32_t At32(const std::string& m, size_t i) { return At16(m, i) | At16(m, i + 2) << 16; }

int64_t& Money(GameClient& c) {
  auto [it, made] = c.values.try_emplace("trade.money", testkit::kSampleMoney);
  return it->second;
}

// Peer's entry of the player list (kind 64): id, name, no second name, looks, sect, organisation, party.
std::string PeerListed() { return Le32(kPeerId) + std::string("\x04Peer\x00", 6) + std::string(8, '\0'); }

// What the shop pays (kind 27): the sample character's short blade, and the long swords and wound salves it
// sells, as new pieces (the item table's full durability) are bought.
std::string ShopPrices() {
  return Le16(11002) + Le16(0) + std::string(1, '\x46') + Le32(35) + Le16(11001) + Le16(0) + std::string(1, '\x64') +
         Le32(60) + Le16(16013) + Le16(5) + std::string(1, '\x64') + Le32(10);
}

void ShopOpens(std::vector<Reply>& out) {
  out.push_back({27, ShopPrices()});
  out.push_back({9, std::string(1, '\0') + Le16(11001) + Le16(0) + Le32(120) + Le16(16013) + Le16(5) + Le32(20)});
}

int64_t& Bank(GameClient& c) {
  auto [it, made] = c.values.try_emplace("trade.bank", 500);
  return it->second;
}

void Enter(GameClient& client, std::vector<Reply>& out) {
  if (!IsAccount(client, "trade1")) return;
  // The trade street: map, x, y, direction.
  out.push_back({8, Le16(1050) + Le16(480) + Le16(624) + std::string(1, '\0')});
  ShopOpens(out);
}

// The banker: money deposits and withdrawals (kind 38), the list of the account (kind 40: the balance and
// one stored kind, three wound salves), the storage fee of 10 a piece (kind 136) and the stored or taken
// pieces (kind 39).
void BankAnswer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  const uint8_t kind = static_cast<uint8_t>(m[0]);
  if (kind == 0x21 && m.size() >= 6) {
    const uint8_t what = static_cast<uint8_t>(m[1]);
    const int64_t amount = At32(m, 2);
    if (what == 0 && amount <= Money(c)) {
      Money(c) -= amount;
      Bank(c) += amount;
    } else if (what == 1 && amount <= Bank(c)) {
      Money(c) += amount;
      Bank(c) -= amount;
    } else {
      return;
    }
    out.push_back({38, std::string(1, static_cast<char>(what)) + Le32(static_cast<uint32_t>(amount)) +
                           Le32(static_cast<uint32_t>(Money(c)))});
  } else if (kind == 0x23) {
    out.push_back({40, Le32(static_cast<uint32_t>(Bank(c))) + Le16(16013) + Le16(5) + std::string(1, '\0') + Le16(3)});
  } else if (kind == 0x71 && m.size() >= 6) {
    out.push_back({136, m.substr(1, 5) + Le32(10)});
  } else if (kind == 0x22 && m.size() >= 9) {
    const uint8_t what = static_cast<uint8_t>(m[1]);
    const uint32_t count = At16(m, 7);
    std::string body = std::string(1, static_cast<char>(what)) + m.substr(2, 4) + Le16(count);
    if (what == 0) {
      Money(c) -= 10 * static_cast<int64_t>(count);
      body += Le32(static_cast<uint32_t>(Money(c))) + m.substr(6, 1);
    }
    out.push_back({39, body});
  }
}

void TradeAnswer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (m.size() < 4 || static_cast<uint8_t>(m[1]) != 1) return;
  const uint8_t what = static_cast<uint8_t>(m[2]);
  if (what == 3 && m.size() >= 12) {  // an offer or a withdrawal: echoed to the own side
    out.push_back({32, std::string("\x01\x01", 2) + Le32(c.ownId) + m.substr(3, 8) + std::string(1, '\0')});
  } else if (what == 4 && m.size() >= 7) {
    out.push_back({33, Le32(c.ownId) + m.substr(3, 4)});
  } else if (what == 2) {
    switch (static_cast<uint8_t>(m[3])) {
      case 0: out.push_back({35, std::string(1, '\0') + Le32(c.ownId)}); break;
      case 1:
        out.push_back({35, std::string(1, '\x01') + Le32(kPeerId)});
        out.push_back({35, std::string(1, '\x04')});
        break;
      case 3: out.push_back({34, ""}); break;
      case 4: out.push_back({35, std::string(1, '\0') + Le32(c.ownId)}); break;
      default: break;
    }
  }
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (m.empty()) return;
  const uint8_t kind = static_cast<uint8_t>(m[0]);
  if (kind == 0x21 || kind == 0x22 || kind == 0x23 || kind == 0x71) {
    BankAnswer(c, m, out);
  } else if (kind == 0x09) {
    ShopOpens(out);
  } else if (kind == 0x2B) {
    out.push_back({27, ShopPrices()});
  } else if (kind == 0x0A) {
    std::string body;
    for (size_t i = 1; i + 8 <= m.size(); i += 8) {
      const uint32_t price = At32(m, i + 4);
      const bool enough = Money(c) >= price;
      if (enough) Money(c) -= price;
      body += std::string(1, enough ? '\0' : '\x03') + m.substr(i, 4) + Le32(static_cast<uint32_t>(Money(c)));
    }
    out.push_back({10, body});
  } else if (kind == 0x32) {
    std::string body;
    for (size_t i = 1; i + 9 <= m.size(); i += 9) {
      Money(c) += At32(m, i + 5);
      body += std::string(1, '\0') + m.substr(i, 5) + Le32(static_cast<uint32_t>(Money(c)));
    }
    out.push_back({52, body});
  } else if (IsAccount(c, "trade1") && kind == 0x24 && m.size() >= 3 && m[1] == 5 && m[2] == 1) {
    // The shop closed: Peer comes into the player list, asks for a trade and offers wound salve and 50 两.
    out.push_back({64, PeerListed()});
    out.push_back({31, Le32(kPeerId) + Le32(c.ownId)});
    out.push_back({32, std::string("\x01\x01", 2) + Le32(kPeerId) + std::string(1, '\x01') + Le16(4) + Le16(16013) +
                           Le16(5) + std::string(1, '\x64') + std::string(1, '\0')});
    out.push_back({33, Le32(kPeerId) + Le32(50)});
  } else if (IsAccount(c, "trade1") && kind == 0x1C) {
    TradeAnswer(c, m, out);
  }
}

const TScenarioRegistration kTrade({"trade", Enter, Answer, nullptr});

}  // namespace scenario_trade
}  // namespace testserver
