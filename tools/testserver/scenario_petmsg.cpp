// The pet's errands and trade in the sample game, for the demo accounts beginning "petmsg" (e.g. "petmsg1"),
// which also get the pet of the accounts beginning "pet" (scenario_pets.cpp) first:
//   - On entry the server fills the pet's bag (183/35), says the pet's line while the player works
//     (183/32), reports a finished selling errand (183/38) and opens a pet trade in which the player owns the
//     pet (183/27, buyer 2002, named first as "阿强" by kind 64): the trade window opens and puts the pet on
//     offer.
//   - The trade requests (kind 0x97) are booked as the server would: the offer (0x17) comes back as the
//     trade list (183/28) with the buyer's goods, his price (183/29) and his confirmation (183/31 state 1);
//     the trade (0x16 state 2) completes it (183/30) and the sold pet leaves (183/15); the cancel (0x16
//     state 0) ends it (183/31 state 0).
//   - The accounts beginning "petbuy" (e.g. "petbuy1") are the buyer: on entry the server names player 2002
//     ("阿强", kind 64) and opens a pet trade in which he sells his pet (183/27); the goods the buyer offers
//     (0x17 mode 1) come back as the trade list (183/28 operation 1) without the empty entries, a take-out
//     (0x17 mode 2) as operation 2.
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_petmsg {

constexpr uint32_t kBuyerId = 2002;

std::string PmLe16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string PmLe32(uint32_t v) { return PmLe16(v & 0xFFFF) + PmLe16(v >> 16); }
std::string PmByte(int v) { return std::string(1, static_cast<char>(v)); }
std::string PmItem(uint16_t code, uint16_t amount, uint8_t variant) { return PmLe16(code) + PmLe16(amount) + PmByte(variant); }

bool PetMsgAccount(const GameClient& c) { return c.account.rfind("petmsg", 0) == 0; }
bool PetBuyAccount(const GameClient& c) { return c.account.rfind("petbuy", 0) == 0; }

std::string PmTradeOpens(uint32_t owner, uint32_t buyer) {
  return PmByte(27) + PmLe32(owner) + PmLe32(buyer) + PmByte(60) + PmLe32(12000) + PmByte(70) + PmByte(20) +
         PmByte(30) + PmByte(40) + PmByte(50) + PmByte(10) + PmByte(80) + PmByte(0) + PmByte(5) + PmLe16(52003) +
         PmByte(0);
}

// The player list entry that names player 2002 (kind 64), as the server names every player before a trade
// with him: the trade window shows his name.
std::string PmPartnerKnown() {
  const std::string name = "阿强";
  return PmLe32(kBuyerId) + PmByte(static_cast<int>(name.size())) + name + PmByte(0) + PmByte(1) + PmByte(1) +
         std::string(6, '\0');
}

void PetBuyEnter(GameClient& c, std::vector<Reply>& out) {
  if (!PetBuyAccount(c)) return;
  out.push_back({64, PmPartnerKnown()});
  out.push_back({183, PmTradeOpens(kBuyerId, c.ownId)});
}

// The buyer's offer entries (code, amount, variant, count) as the trade list's entries, empty ones left out.
void PetBuyAnswer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!PetBuyAccount(c) || m.size() < 3 || static_cast<uint8_t>(m[0]) != 0x97 || static_cast<uint8_t>(m[1]) != 0x17)
    return;
  std::string entries;
  for (size_t at = 3; at + 6 <= m.size(); at += 6)
    if (m[at] != 0 || m[at + 1] != 0) entries += m.substr(at, 6);
  if (!entries.empty()) out.push_back({183, PmByte(28) + PmLe32(c.ownId) + PmByte(m[2]) + entries});
}

void PetMsgEnter(GameClient& c, std::vector<Reply>& out) {
  if (!PetMsgAccount(c)) return;
  out.push_back({64, PmPartnerKnown()});
  out.push_back({183, PmByte(35) + PmItem(54001, 2, 1) + PmItem(54003, 1, 1)});
  out.push_back({183, PmByte(32) + PmByte(3) + PmByte(10)});
  out.push_back({183, PmByte(38) + PmByte(1) + PmByte(1) + PmLe32(1800) + PmItem(54003, 1, 1)});
  out.push_back({183, PmTradeOpens(c.ownId, kBuyerId)});
}

void PetMsgAnswer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!PetMsgAccount(c) || m.size() < 3 || static_cast<uint8_t>(m[0]) != 0x97) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  if (sub == 0x17 && m[2] == 1) {
    out.push_back({183, PmByte(28) + PmLe32(0) + PmByte(1) + m.substr(3) + PmItem(54001, 3, 1) + PmByte(1)});
    out.push_back({183, PmByte(29) + PmLe32(0) + PmLe32(800)});
    out.push_back({183, PmByte(31) + PmByte(1) + PmLe32(kBuyerId)});
  } else if (sub == 0x16 && m[2] == 2) {
    out.push_back({183, PmByte(30)});
    out.push_back({183, PmByte(15) + PmByte(1)});
  } else if (sub == 0x16 && m[2] == 0) {
    out.push_back({183, PmByte(31) + PmByte(0) + PmLe32(c.ownId)});
  }
}

const TScenarioRegistration kPetMsg({"pets_msg", PetMsgEnter, PetMsgAnswer, nullptr});
const TScenarioRegistration kPetBuy({"pets_buy", PetBuyEnter, PetBuyAnswer, nullptr});

}  // namespace scenario_petmsg
}  // namespace testserver
