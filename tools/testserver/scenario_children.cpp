// The children in the world scenario, for the demo account "kid1" (accounts beginning "kid"): after the entry
// the server sends the own child's record (a son, 小宝, beside the own man, born on the game date 40654) and the
// child list with the
// daughter of the town's man 阿福 (id 20101) beside him, and puts a salve into the player's bag; the skill list
// request of the children function menu (0xA4 sub-code 13) is answered with the notice sub-code 86, a store
// into the child (0xA4 sub-code 8) with sub-code 69 and its entries.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testsupport/child_records.h"
#include "testserver.h"

namespace testserver {
namespace scenario_children {

constexpr uint32_t kChildIdOffset = 30000000;
constexpr uint16_t kTown = 1001, kStartX = 10 * 48 + 24, kStartY = 8 * 48 + 24;
constexpr uint32_t kNeighbour = 20101;
constexpr uint16_t kSalve = 16013;
constexpr uint32_t kMotherId = 20150, kBirthday = 40654;
// The children's figures: a boy's body (kind 20) and a girl's (kind 146), smaller than the grown men's.
constexpr uint8_t kBoyStyle = 20, kGirlStyle = 146;

bool KidAccount(const GameClient& c) { return c.account.rfind("kid", 0) == 0; }

std::string ChildListEntry(uint32_t ownerId, const std::string& name, uint16_t x, uint16_t y) {
  plat::ByteWriter w;
  w.U32(ownerId + kChildIdOffset).U8(kGirlStyle).U8(0x80).U16(0).U16(0).U16(0).ShortString(name, 16);
  w.U8(0).U16(0).U8(0).U16(x).U16(y).U16(0);
  return w.Take();
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!KidAccount(c)) return;
  // The son's parents (the own character his father and guardian, "Ann" his mother) and his birthday in
  // game-calendar ticks (Qarvel2年3月4日巳时6刻), which his status page shows.
  std::string record = testkit::OwnChildRecord(c.ownId, kBoyStyle, 0, kStartX + 60, kStartY, kTown, "小宝");
  const auto put = [&record](size_t at, const std::string& bytes) { record.replace(at, bytes.size(), bytes); };
  put(15, plat::ByteWriter().U32(kMotherId).U32(c.ownId).U32(c.ownId).Take());
  put(61, plat::ByteWriter().ShortString(kOwnCharacterName, 16).ShortString("Ann", 16).U32(kBirthday).Take());
  out.push_back({191, std::string(1, '\x44') + record});
  out.push_back({191, std::string(1, '\x52') + plat::ByteWriter().U16(1).Take() +
                          ChildListEntry(kNeighbour, "小花", 12 * 48 + 60, 8 * 48 + 24)});
  out.push_back({36, std::string(9, '\0') + plat::ByteWriter().U16(kSalve).U16(1).U8(100).Take()});
}

void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!KidAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0xA4) return;
  if (m[1] == 13) out.push_back({191, std::string(1, '\x56')});
  if (m[1] == 8) out.push_back({191, std::string(1, '\x45') + m.substr(2)});
}

const TScenarioRegistration kChildren({"children", Enter, Requests, nullptr});

}  // namespace scenario_children
}  // namespace testserver
