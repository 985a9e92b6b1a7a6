// Organisations and sects in the sample game, for the demo accounts "org..." (the own character leads the
// organisation "Eagles", id 7, and the sect "Hawks", id 120):
//   - On entry the server lists "Ally" (id 20101, no organisation) in the player list (kind 64), sends the
//     organisation record with the own character in the leader's slot (kind 68) and his rank (kind 81), and
//     the sect "Hawks" (id 120) that he leads (kind 67) with his membership (191/22).
//   - Queries (kind 0x51) are answered as the server would: 2 the rank view (kind 88), 3 the rule book (89),
//     4 the online members (92); the member list (4F 07) comes back as 173/16; the organisation information
//     (0x8C, the command 组织情报) as the headquarters' materials (180/4: wood, stone, steel, charcoal), which
//     open the base item window.
// Other accounts get organisation messages only from the tests, which act as the server themselves.
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_org {

constexpr uint32_t kAllyId = 20101;
constexpr uint16_t kOrgId = 7;
constexpr uint16_t kSectId = 120;

std::string Le16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Byte(int v) { return std::string(1, static_cast<char>(v)); }
std::string Short(const std::string& s) { return Byte(static_cast<int>(s.size())) + s; }

bool OrgAccount(const GameClient& c) { return c.account.rfind("org", 0) == 0; }

// A player-list entry: id, name, no second name, looks, sect, organisation, party.
std::string Listed(uint32_t id, const std::string& name, uint16_t org) {
  return Le32(id) + Short(name) + Byte(0) + Byte(0) + Byte(0) + Le16(0) + Le16(org) + Le16(0);
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!OrgAccount(c)) return;
  out.push_back({64, Listed(kAllyId, "Ally", 0)});
  std::string record = Le16(kOrgId) + Le32(c.ownId);
  for (int slot = 2; slot <= 15; ++slot) record += Le32(0);
  out.push_back({68, record + Short("Eagles")});
  // The own character's rank in it (the own player record takes the organisation).
  out.push_back({81, Le32(c.ownId) + Byte(1) + Le16(kOrgId)});
  // The sect "Hawks" that he founded and leads (kind 67), and his membership in it (191/22).
  std::string sect = Le16(1) + Le32(c.ownId) + Le16(kSectId) + Short("Hawks") + std::string(8 - 5, '\0');
  for (int holder = 0; holder < 8; ++holder) sect += Le32(0);
  out.push_back({67, sect});
  out.push_back({191, Byte(22) + Le16(kSectId)});
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (OrgAccount(c) && !m.empty() && static_cast<uint8_t>(m[0]) == 0x8C)
    out.push_back({180, Byte(4) + Le32(1200) + Le32(800) + Le32(450) + Le32(300)});
  if (!OrgAccount(c) || m.size() < 2) return;
  const uint8_t kind = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  if (kind == 0x4F && sub == 7) out.push_back({173, Byte(16) + Byte(1) + Short("Chief") + Byte(4) + Short("Ally")});
  if (kind != 0x51) return;
  switch (sub) {
    case 2:
      out.push_back({88, Le16(3) + Le32(1000000) + Le32(0) + Le16(12) + Short("Chief") + Byte(1) + Short("Lord")});
      break;
    case 3: out.push_back({89, Byte(1) + Short("Be loyal") + Byte(2) + Short("Help each other")}); break;
    case 4: out.push_back({92, Short("Chief") + Byte(1) + Short("Lord")}); break;
    default: break;
  }
}

const TScenarioRegistration kOrg({"org", Enter, Answer, nullptr});

}  // namespace scenario_org
}  // namespace testserver
