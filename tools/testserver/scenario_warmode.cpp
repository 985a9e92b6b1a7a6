// The war mode, for the accounts beginning "war" (the demo account "war1"): on entry the own character goes
// to the first battlefield (map 17001), and the server lists the
// player 敌手 (id 20401), seats both (252/3, mode 1: the own character on hero 5, 敌手 on hero 8), tells
// that 敌手 chose his hero (252/2) and starts the war battle (252/4, mode 1: the local battle on scene
// 1700100) with the own hero on cell (28, 30) of side 1 and 敌手 on cell (31, 31) of side 2, a few steps apart in the
// middle of the field. For accounts
// beginning "warshop" the own hero then walks onto the shop's cell (73, 44), which opens the war shop. The
// rival then takes a hit (252/8); for accounts beginning "warx" the own hero rises a level and the rival's
// skills bring snow (4083) and the screen's one-shot animation (4090). A purchase in the war shop is put into
// the own seat's next item slot.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace {

constexpr uint32_t kRivalId = 20401;

bool WarAccount(const GameClient& c) { return c.account.rfind("war", 0) == 0; }

std::string War(uint8_t sub, const std::string& rest) { return std::string(1, static_cast<char>(sub)) + rest; }

// A battle entry: id, hero block (level 1, hero, side, move range 4, skill levels 1), stats, place.
std::string BattleEntry(uint32_t id, uint8_t hero, uint8_t side, uint16_t x, uint16_t y) {
  std::string heroBlock(48, '\0');
  heroBlock[0] = 1;
  heroBlock[1] = static_cast<char>(hero);
  heroBlock[2] = static_cast<char>(side);
  heroBlock[3] = 4;
  for (int k = 42; k <= 45; ++k) heroBlock[static_cast<size_t>(k)] = 1;
  return plat::ByteWriter().U32(id).Take() + heroBlock +
         plat::ByteWriter().U32(1000).U32(1000).U32(300).U32(300).U16(x).U16(y).U32(0).Take();
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!WarAccount(c)) return;
  // The first battlefield.
  out.push_back({8, plat::ByteWriter().U16(17001).U16(10 * 48 + 24).U16(8 * 48 + 24).U8(0).Take()});
  // The own character's drink is full (the HUD's all channel needs some).
  out.push_back({123, std::string{54, 1} + plat::ByteWriter().U32(100).Take()});
  out.push_back({64, plat::ByteWriter().U32(kRivalId).Take() + std::string(1, '\x04') + "敌手" + std::string(9, '\0')});
  // 敌手 stands on the battlefield too (kind 48: id, map, his appearance: point, facing, name, a man's body).
  std::string look = plat::ByteWriter()
                         .U16(11 * 48 + 24)
                         .U16(8 * 48 + 24)
                         .U8(4)
                         .ShortString("敌手", 16)
                         .ShortString("", 16)
                         .U16(0)
                         .U16(0)
                         .U16(0)
                         .U8(1)
                         .U8(1)
                         .Take();
  look.resize(90, '\0');
  out.push_back({48, plat::ByteWriter().U32(kRivalId).U16(17001).Take() + look});
  out.push_back({252, War(3, plat::ByteWriter().U8(1).U32(c.ownId).U8(5).U32(kRivalId).U8(8).Take())});
  out.push_back({252, War(2, plat::ByteWriter().U32(kRivalId).U8(8).U8(8).Take())});
  out.push_back({252, War(4, std::string(1, '\x01') + BattleEntry(c.ownId, 5, 1, 28, 30) + BattleEntry(kRivalId, 8, 2, 31, 31))});
  // The own hero may act (the own turn of the real-time battle).
  out.push_back({252, War(40, "")});
  // The rival is hit.
  out.push_back({252, War(8, plat::ByteWriter().U32(kRivalId).U32(900).Take())});
  // Accounts beginning "warx": the own hero rises to level 2, and the rival's skills bring snow and the
  // screen's one-shot animation.
  if (c.account.rfind("warx", 0) == 0) {
    out.push_back({252, War(41, plat::ByteWriter().U32(c.ownId).U8(2).U8(1).Take())});
    for (uint16_t skill : {uint16_t{4083}, uint16_t{4090}})
      out.push_back({252, War(24, plat::ByteWriter().U32(kRivalId).U16(skill).U16(30).U16(30).U16(30).U16(30).Take())});
  }
  // Accounts beginning "warshop": the own hero walks onto the shop's cell (73, 44).
  if (c.account.rfind("warshop", 0) == 0)
    out.push_back({252, War(22, plat::ByteWriter().U32(c.ownId).U16(28).U16(30).U16(73).U16(44).Take())});
}

// A purchase in the war shop (D1 03 <code>) goes into the own seat's next item slot (252/26), which the shop's
// bag shows.
void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!WarAccount(c) || m.size() < 4 || static_cast<uint8_t>(m[0]) != 0xD1 || m[1] != '\x03') return;
  int64_t& slot = c.values["warmode.slot"];
  if (slot >= 6) return;
  ++slot;
  const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(m[2]) | static_cast<uint8_t>(m[3]) << 8);
  out.push_back({252, War(26, plat::ByteWriter().U32(c.ownId).U8(static_cast<uint8_t>(slot)).U16(code).U8(1).Take())});
}

const TScenarioRegistration kWarMode({"warmode", Enter, Requests, nullptr});

}  // namespace
}  // namespace testserver
