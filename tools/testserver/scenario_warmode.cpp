// The war mode, for the accounts beginning "war" (the demo account "war1"): on entry the own character goes
// to the first battlefield (map 17001), and the server lists the
// player 敌手 (id 20401), seats both (252/3, mode 1: the own character on hero 5, 敌手 on hero 9, 扫地僧), tells
// that 敌手 chose his hero (252/2) and starts the war battle (252/4, mode 1: the local battle on scene
// 1700100) with the own hero on cell (28, 30) of side 1 and 敌手 on cell (31, 31) of side 2, a few steps apart in the
// middle of the field, each with his values (damage, armour, attributes, experience, money) for the HUD. For
// accounts beginning "warshop" the own hero then walks onto the shop's cell (73, 44), which opens the war
// shop. The rival then takes a hit (252/8); for accounts beginning "warx" the own hero rises a level and the
// rival's skills bring snow (4083) and the screen's one-shot animation (4090). A purchase in the war shop is
// put into the own seat's next item slot. The own hero's walks and blows are answered as the game's server
// does (see Requests): three blows fell 敌手 and win the battle. While 敌手 stands he takes the fight to the own
// hero 45 s into the battle (see Step): a blow every 2 s wherever the own hero is, and at the fourth the own hero
// falls and the battle is lost.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_warmode {

constexpr uint32_t kRivalId = 20401;

bool WarAccount(const GameClient& c) { return c.account.rfind("war", 0) == 0; }

std::string War(uint8_t sub, const std::string& rest) { return std::string(1, static_cast<char>(sub)) + rest; }

// A hero's values as the HUD shows them: damage low and high, armour, strength, agility, intelligence and the
// bonuses of the five, experience and the next level's, money.
struct THeroValues {
  uint16_t damageLow, damageHigh, armour, strength, agility, intelligence;
  int16_t bonus[5];
  int32_t experience, nextLevel, money;
};
// The rival's hero: 扫地僧, a martial hero of the list, whom the battle and the notices name.
constexpr uint8_t kRivalHero = 9;
constexpr THeroValues kOwnValues{280, 320, 6, 24, 18, 15, {15, 2, 3, 0, 0}, 40, 200, 500};
constexpr THeroValues kRivalValues{250, 290, 5, 20, 22, 14, {0, 0, 0, 0, 0}, 60, 200, 300};

// The battle: the own hero's and the rival's first cells, the rival's life after the first hit, a blow of the
// own hero (300: three blows fell the rival) and the rival's counter-blow.
constexpr uint16_t kOwnX = 28, kOwnY = 30, kRivalX = 31, kRivalY = 31;
constexpr int32_t kLife = 1000, kRivalLifeAtStart = 900, kOwnBlow = 300, kRivalBlow = 60;
// The rival's own onslaught: when it begins after the battle's start, how often he strikes, and how hard.
constexpr int64_t kOnslaughtAfterMs = 45000, kOnslaughtEveryMs = 2000;
constexpr int32_t kOnslaughtBlow = 250;
// The town the war battle's end leads back to.
constexpr uint16_t kTown = 1001, kTownX = 10 * 48 + 24, kTownY = 8 * 48 + 24;

// A battle entry: id, hero block (level 1, hero, side, move range 4, the values, skill levels 1), stats, place.
std::string BattleEntry(uint32_t id, uint8_t hero, uint8_t side, uint16_t x, uint16_t y, const THeroValues& v) {
  plat::ByteWriter values;
  values.U16(v.damageLow).U16(v.damageHigh).U16(v.armour).U16(v.strength).U16(v.agility).U16(v.intelligence);
  for (int16_t b : v.bonus) values.U16(static_cast<uint16_t>(b));
  values.U32(static_cast<uint32_t>(v.experience)).U32(static_cast<uint32_t>(v.nextLevel)).U32(static_cast<uint32_t>(v.money));
  std::string heroBlock(48, '\0');
  heroBlock[0] = 1;
  heroBlock[1] = static_cast<char>(hero);
  heroBlock[2] = static_cast<char>(side);
  heroBlock[3] = 4;
  heroBlock.replace(8, 34, values.Take());
  for (int k = 42; k <= 45; ++k) heroBlock[static_cast<size_t>(k)] = 1;
  return plat::ByteWriter().U32(id).Take() + heroBlock +
         plat::ByteWriter().U32(kLife).U32(kLife).U32(300).U32(300).U16(x).U16(y).U32(0).Take();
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
  out.push_back({252, War(3, plat::ByteWriter().U8(1).U32(c.ownId).U8(5).U32(kRivalId).U8(kRivalHero).Take())});
  out.push_back({252, War(2, plat::ByteWriter().U32(kRivalId).U8(kRivalHero).U8(kRivalHero).Take())});
  out.push_back({252, War(4, std::string(1, '\x01') + BattleEntry(c.ownId, 5, 1, kOwnX, kOwnY, kOwnValues) +
                                 BattleEntry(kRivalId, kRivalHero, 2, kRivalX, kRivalY, kRivalValues))});
  c.values["warmode.ownX"] = kOwnX;
  c.values["warmode.ownY"] = kOwnY;
  c.values["warmode.ownLife"] = kLife;
  c.values["warmode.rivalLife"] = kRivalLifeAtStart;
  c.values["warmode.strikeAt"] = static_cast<int64_t>(c.nowMs) + kOnslaughtAfterMs;
  // The own hero may act (the own turn of the real-time battle).
  out.push_back({252, War(40, "")});
  // The rival is hit.
  out.push_back({252, War(8, plat::ByteWriter().U32(kRivalId).U32(kRivalLifeAtStart).Take())});
  // Accounts beginning "warx": the own hero rises to level 2, and the rival's skills bring snow and the
  // screen's one-shot animation.
  if (c.account.rfind("warx", 0) == 0) {
    out.push_back({252, War(41, plat::ByteWriter().U32(c.ownId).U8(2).U8(1).Take())});
    for (uint16_t skill : {uint16_t{4083}, uint16_t{4090}})
      out.push_back({252, War(24, plat::ByteWriter().U32(kRivalId).U16(skill).U16(30).U16(30).U16(30).U16(30).Take())});
  }
  // Accounts beginning "warshop": the own hero walks onto the shop's cell (73, 44).
  if (c.account.rfind("warshop", 0) == 0)
    out.push_back({252, War(22, plat::ByteWriter().U32(c.ownId).U16(kOwnX).U16(kOwnY).U16(73).U16(44).Take())});
}

uint16_t Word(const std::string& m, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8);
}

// The facing (0 down, 1 down-right, on clockwise to 7 down-left, as the battle draws it) from one cell toward
// another: the battle lays a cell one column on 48 pixels right and 16 down, one row on 48 left and 16 down.
uint8_t FacingTowards(int fromX, int fromY, int toX, int toY) {
  const double dx = 48.0 * ((toX - fromX) - (toY - fromY)), dy = 16.0 * ((toX - fromX) + (toY - fromY));
  const double r = std::abs(dy) / (std::abs(dx) + 0.001);
  if (r > 0.25 && r < 2) return dx < 0 ? (dy > 0 ? 7 : 5) : (dy > 0 ? 1 : 3);
  if (r <= 0.25) return dx > 0 ? 2 : 6;
  return dy > 0 ? 0 : 4;
}

// The own hero's blow (D1 0A: id, the cell he strikes from, his facing) is played (252/33 on the cell he
// faces); the rival on a cell next to that one takes it (252/8), strikes back while he stands (252/33 and the own life, 252/8) and falls at the third blow;
// the battle is then won: the news on the message pane, and a few seconds later the move back to the town.
// Every blow, landed or not, gives the own hero his next order (252/40).
void Blow(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (m.size() < 11) return;
  const int y = Word(m, 6), x = Word(m, 8);
  const auto facing = static_cast<uint8_t>(m[10]);
  // The blow plays on the cell he faces (the rival's when he stands there).
  int tx = x, ty = y;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx || dy) && FacingTowards(x, y, x + dx, y + dy) == facing) tx = x + dx, ty = y + dy;
  out.push_back({252, War(33, plat::ByteWriter().U32(c.ownId).U16(static_cast<uint16_t>(tx)).U16(static_cast<uint16_t>(ty))
                                  .U8(facing).Take())});
  int64_t& rival = c.values["warmode.rivalLife"];
  if (c.values["warmode.ownLife"] <= 0) return;  // the fallen hero strikes no more
  if (rival > 0 && std::abs(y - kRivalY) <= 1 && std::abs(x - kRivalX) <= 1 && (y != kRivalY || x != kRivalX)) {
    rival = std::max<int64_t>(0, rival - kOwnBlow);
    out.push_back({252, War(8, plat::ByteWriter().U32(kRivalId).U32(static_cast<uint32_t>(rival)).Take())});
    if (rival > 0) {
      int64_t& own = c.values["warmode.ownLife"];
      own = std::max<int64_t>(1, own - kRivalBlow);
      out.push_back({252, War(33, plat::ByteWriter().U32(kRivalId).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y))
                                      .U8(FacingTowards(kRivalX, kRivalY, x, y)).Take())});
      out.push_back({252, War(8, plat::ByteWriter().U32(c.ownId).U32(static_cast<uint32_t>(own)).Take())});
    } else {
      out.push_back({20, std::string(1, '\x03') + "战役胜利！"});
      c.values["warmode.leaveAt"] = static_cast<int64_t>(c.nowMs) + 6000;
    }
  }
  out.push_back({252, War(40, "")});
}

// The own hero's orders: a walk (D1 09: id, the cell he walks to, facing) and its end (D1 0C: the cell he
// stands on) are noted, and the end gives him his next order (252/40); a blow (D1 0A) is judged. A purchase in
// the war shop (D1 03 <code>) goes into the own seat's next item slot (252/26), which the shop's bag shows.
void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!WarAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0xD1) return;
  switch (m[1]) {
    case '\x09':
      if (m.size() >= 11) c.values["warmode.ownY"] = Word(m, 6), c.values["warmode.ownX"] = Word(m, 8);
      return;
    case '\x0C':
      if (m.size() < 6) return;
      c.values["warmode.ownY"] = Word(m, 2);
      c.values["warmode.ownX"] = Word(m, 4);
      out.push_back({252, War(40, "")});
      return;
    case '\x0A': Blow(c, m, out); return;
    case '\x03': break;
    default: return;
  }
  if (m.size() < 4) return;
  int64_t& slot = c.values["warmode.slot"];
  if (slot >= 6) return;
  ++slot;
  out.push_back({252, War(26, plat::ByteWriter().U32(c.ownId).U8(static_cast<uint8_t>(slot)).U16(Word(m, 2)).U8(1).Take())});
}

// The rival's onslaught while both stand: his blow from his cell toward the own hero's, and the own hero's life;
// the own hero's fall loses the battle (the news on the message pane, and a few seconds later the move back to
// the town).
void Onslaught(GameClient& c, std::vector<Reply>& out) {
  const auto at = c.values.find("warmode.strikeAt");
  if (at == c.values.end() || static_cast<int64_t>(c.nowMs) < at->second) return;
  int64_t& own = c.values["warmode.ownLife"];
  if (c.values["warmode.rivalLife"] <= 0 || own <= 0) {
    c.values.erase("warmode.strikeAt");
    return;
  }
  at->second = static_cast<int64_t>(c.nowMs) + kOnslaughtEveryMs;
  const auto x = static_cast<int>(c.values["warmode.ownX"]), y = static_cast<int>(c.values["warmode.ownY"]);
  own = std::max<int64_t>(0, own - kOnslaughtBlow);
  out.push_back({252, War(33, plat::ByteWriter().U32(kRivalId).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y))
                                  .U8(FacingTowards(kRivalX, kRivalY, x, y)).Take())});
  out.push_back({252, War(8, plat::ByteWriter().U32(c.ownId).U32(static_cast<uint32_t>(own)).Take())});
  if (own > 0) return;
  out.push_back({20, std::string(1, '\x03') + "战役失败！"});
  c.values["warmode.leaveAt"] = static_cast<int64_t>(c.nowMs) + 6000;
}

// The battle's end, won or lost: the move back to the town, which leaves the battle and the war HUD.
void Step(GameClient& c, std::vector<Reply>& out) {
  if (!WarAccount(c)) return;
  Onslaught(c, out);
  const auto it = c.values.find("warmode.leaveAt");
  if (it == c.values.end() || static_cast<int64_t>(c.nowMs) < it->second) return;
  c.values.erase(it);
  out.push_back({8, plat::ByteWriter().U16(kTown).U16(kTownX).U16(kTownY).U8(4).Take()});
}

const TScenarioRegistration kWarMode({"warmode", Enter, Requests, Step});

}  // namespace scenario_warmode
}  // namespace testserver
