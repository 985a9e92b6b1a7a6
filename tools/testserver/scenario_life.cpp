// The life skills in the login scenario: after the entry into the game the server sends the player's
// sixteen advanced slots (a sun woodcutting slot at level 20, the rest empty) and, for the account "life", puts
// a herb mortar, three herbs, an axe and a chicken leg in the bag (the mortar opens the recipe chooser) and a
// campfire and a lumber area by the start point; a work start at a resource
// area (0xA0 sub-code 4, action 1) is answered with one piece of sun poplar wood (kind 189 sub-code 6) and a
// crafting tool put to use from the shortcut bar (0x5F) with the word that it may be used (kind 106); the
// campfire's barbecue answers its click, roasts the food dropped on the fire and gives it back (the raw chicken
// leg as the roasted one), and a compose of the recipe chooser turns the herbs into the salve. The
// work-zone messages (kinds 71, 76, 100-103, 105, 106, 108, 109) are pushed by the tests that need them.
#include <iterator>
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_life {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

constexpr uint16_t kSunPoplar = 59301;
// The sample data's chicken leg, raw and roasted, and the herb that the sample recipes compose from.
constexpr uint16_t kRawChickenLeg = 44252, kRoastChickenLeg = 44271, kHerb = 44401;

// The sample recipe file's records (from 1 on): the product and its materials (code, amount).
struct TSampleRecipe {
  uint16_t product;
  uint16_t material1, amount1, material2, amount2;
};
constexpr TSampleRecipe kSampleRecipes[] = {{28063, kHerb, 1, 0, 0}, {28064, kHerb, 2, 28063, 1}, {49009, kHerb, 1, 0, 0}};

void AdvancedSlots(GameClient& client, std::vector<Reply>& out) {
  std::string body(1, '\x04');
  body += std::string{1, 1} + Le16(20) + Le32(0);  // grade sun, woodcutting, level 20
  body += std::string(15 * 8, '\0');
  out.push_back({189, body});
  // The crafting demo of the "life" account: the herb mortar and three herbs in the bag (kind 36: a 9-byte
  // head, then code, amount and durability of each item).
  if (!IsAccount(client, "life")) return;
  std::string items(9, '\0');
  items += Le16(45017) + Le16(1) + std::string(1, '\x64');
  for (int i = 0; i < 3; ++i) items += Le16(44401) + Le16(1) + std::string(1, '\x64');
  // The axe for the lumber area and a chicken leg to roast on the campfire.
  items += Le16(45251) + Le16(1) + std::string(1, '\x64') + Le16(44252) + Le16(1) + std::string(1, '\x64');
  out.push_back({36, items});
  // By the start point (504, 408) of the town: on its left a campfire with a grill (kind 184 sub-code 20:
  // owner, x, y, size, grill), its centre within the 100 px of a click on the fire, and on its right the
  // player's own lumber area of sun poplar (kind 189 sub-code 2: product, owner, area number, x, y, added),
  // the middle of its tree's crown (90 px right of and 20 px above the start point) within an axe's reach.
  out.push_back({184, std::string(1, '\x14') + Le32(client.ownId) + Le16(414) + Le16(420) + std::string{1, 0}});
  out.push_back({189, std::string(1, '\x02') + Le16(kSunPoplar) + Le32(client.ownId) + Le16(9) + Le16(594) +
                          Le16(491) + std::string(1, '\x01')});
}

// The barbecue at the campfire (kind 0x98): the fire's click (18) opens the window with an empty grill (kind
// 184 sub-code 26, the list of the foods on it); food dropped on the fire (20) goes on the rack (29) and shows on the
// grill (27); a grill item clicked (21) comes off the grill (28) and back into the bag, roasted (30).
void Barbecue(const std::string& m, std::vector<Reply>& out) {
  if (m.size() < 6 || static_cast<uint8_t>(m[0]) != 0x98) return;
  const auto misc = [&out](uint8_t sub, const std::string& body) { out.push_back({184, std::string(1, static_cast<char>(sub)) + body}); };
  switch (m[1]) {
    case 18: misc(26, std::string()); break;
    case 20:
      if (m.size() >= 11) {
        misc(29, m.substr(6, 5));
        misc(27, m.substr(6, 2));
      }
      break;
    case 21:
      if (m.size() >= 8) {
        misc(28, m.substr(6, 2));
        // The raw chicken leg comes back as the roasted one; other foods keep their code.
        const bool leg = m.substr(6, 2) == Le16(kRawChickenLeg);
        misc(30, (leg ? Le16(kRoastChickenLeg) : m.substr(6, 2)) + Le16(1) + std::string(1, '\x64'));
      }
      break;
    default: break;
  }
}

// A plain compose (0x1B: u16 record number, stamp, check, gear code, amount, variant) of a sample recipe: the
// materials leave the bag (kind 11: code, amount, variant, the number of entries used up), the product comes in
// (kind 36: 9 bytes, then code, amount, variant) and the table notice "合成成功" (kind 93 sub-code 5, number 87)
// tells of it.
void Compose(const std::string& m, std::vector<Reply>& out) {
  if (m.size() < 3 || static_cast<uint8_t>(m[0]) != 0x1B) return;
  const uint16_t record = static_cast<uint16_t>(static_cast<uint8_t>(m[1]) | static_cast<uint8_t>(m[2]) << 8);
  if (record == 0 || record > std::size(kSampleRecipes)) return;
  const TSampleRecipe& r = kSampleRecipes[record - 1];
  const auto used = [&out](uint16_t code, uint16_t entries) {
    if (code != 0) out.push_back({11, Le16(code) + Le16(1) + std::string(1, '\x64') + std::string(1, static_cast<char>(entries))});
  };
  used(r.material1, r.amount1);
  used(r.material2, r.amount2);
  out.push_back({36, std::string(9, '\0') + Le16(r.product) + Le16(1) + std::string(1, '\x64')});
  out.push_back({93, std::string{5} + Le16(87) + std::string(1, '\0')});
}

void WorkRequests(GameClient& client, const std::string& message, std::vector<Reply>& out) {
  if (IsAccount(client, "life")) {
    Barbecue(message, out);
    Compose(message, out);
  }
  // A crafting tool put to use from the shortcut bar (0x5F code amount variant): the tool may be used
  // (kind 106: code, amount, a byte, result 1).
  if (message.size() >= 6 && static_cast<uint8_t>(message[0]) == 0x5F) {
    const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(message[1]) | static_cast<uint8_t>(message[2]) << 8);
    if (code >= 45200 && code <= 45440) out.push_back({106, message.substr(1, 4) + std::string{0, 1}});
    return;
  }
  // 0xA0 0x04, stamp, action, category, area, tool, amount, variant, check
  if (message.size() < 8 || static_cast<uint8_t>(message[0]) != 0xA0 || message[1] != 0x04 || message[6] != 1) return;
  out.push_back({189, std::string(1, '\x06') + Le16(kSunPoplar) + std::string{1, 1, 1, 21} + Le32(50)});
}

const TScenarioRegistration kLife({"life", AdvancedSlots, WorkRequests, nullptr});

}  // namespace scenario_life
}  // namespace testserver
