// The cross server's table battles, for the accounts beginning "cross" (the demo account "cross1"): on entry
// the own character stands on map 15044 before the table-battle herald (NPC 41246), the server says the
// client is on the cross server (activity 66) and lists one open table of 桌主 (id 20501) and a full one. A
// join request for 桌主's table (`31 21 <owner>`) seats the own character on seat 2 (activity 47); 桌主 stands
// on the map near him. The seat's camp change, confirmation and leaving are granted; a table the player creates
// seats him on its first seat, and his leaving closes it. Accounts
// beginning "crossrank" also get a ranking table (activity 59), "crossip" a switch order to 127.0.0.1
// (activity 67) and "crosshost" one naming a host name, which the client refuses. The client that logs in
// again after the switch (its account is its character id) is told the switch is over (activity 69) and
// greeted in the chat window.
#include <string>
#include <vector>

#include "features/contest/qe_tablebattle.h"
#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_cross {

constexpr uint32_t kTableOwner = 20501, kFullOwner = 20502;
constexpr const char* kCrossGreeting = "欢迎来到跨服";

bool CrossAccount(const GameClient& c) { return c.account.rfind("cross", 0) == 0; }

std::string Act(uint8_t sub, const std::string& rest = {}) { return std::string(1, static_cast<char>(sub)) + rest; }

std::string ListedTable(uint32_t owner, const std::string& server, const std::string& name, uint8_t count) {
  return plat::ByteWriter().U32(owner).ShortString(server, 15).ShortString(name, 16).U8(count).U8(16).Take();
}

std::string Rank(int32_t rank, const std::string& name, int32_t wins) {
  plat::ByteWriter w;
  TableBattleRankRecord{1, "一区", rank, name, wins, 2}.Write(w);
  return w.Take();
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!c.account.empty() && c.account.find_first_not_of("0123456789") == std::string::npos) {
    out.push_back({50, Act(69)});
    // The cross server's greeting, on the world channel from its game master.
    out.push_back({4, plat::ByteWriter().U8(2).U32(100).U8(0).Take() + kCrossGreeting});
    return;
  }
  if (!CrossAccount(c)) return;
  out.push_back({8, plat::ByteWriter().U16(15044).U16(10 * 48 + 24).U16(13 * 48 + 24).U8(0).Take()});
  // The own man by his name, and 桌主 a few steps away, so that the table list and the seats name them.
  out.push_back({2, SceneManEntry(c.ownId, 15044, 10 * 48 + 24, 13 * 48 + 24, "Hero") +
                        SceneManEntry(kTableOwner, 15044, 13 * 48 + 24, 15 * 48 + 24, "桌主")});
  out.push_back({50, Act(66)});
  out.push_back({50, Act(57, plat::ByteWriter().U16(2).Take() + ListedTable(kTableOwner, "一区", "天下第一桌", 1) +
                                ListedTable(kFullOwner, "一区", "满座", 16))});
  if (c.account.rfind("crossrank", 0) == 0)
    out.push_back({50, Act(59, plat::ByteWriter().U16(3).Take() + Rank(1, "桌主", 30) + Rank(2, "Hero", 12) + Rank(3, "路人", 5))});
  if (c.account.rfind("crossip", 0) == 0)
    out.push_back({50, Act(67, plat::ByteWriter().U32(424242).Take() + "127.0.0.1")});
  if (c.account.rfind("crosshost", 0) == 0)
    out.push_back({50, Act(67, plat::ByteWriter().U32(424242).Take() + "localhost")});
}

// The player's own table (31 27 <name>): it is opened (activity 54) and he sits on its first seat (47).
void CreateTable(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  const std::string name = m.substr(2, 16);
  if (name.empty() || c.values["cross.ownTable"] != 0) {
    out.push_back({50, Act(54, plat::ByteWriter().U32(c.ownId).U8(2).Take() + name)});
    return;
  }
  c.values["cross.ownTable"] = 1;
  out.push_back({50, Act(54, plat::ByteWriter().U32(c.ownId).U8(1).Take() + name)});
  TableBattleRecord r;
  r.OwnerId = c.ownId;
  r.ServerName = "一区";
  r.Name = name;
  r.Count = 1;
  r.Limit = 16;
  r.Seats[1] = {c.ownId, 1, 0, 0};
  plat::ByteWriter w;
  r.Write(w);
  out.push_back({50, Act(47, w.Take())});
}

// The own table's answers: a camp change (31 23 camp seat) is granted (activity 50), a confirmation or its
// withdrawal (31 2C / 31 2D seat) too (60 / 61), and leaving (31 22 seat) frees the seat (49) after the
// table's count is lowered (65); the owner's leave button closes his table (31 28, answered 55).
void TableAnswer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  if (sub == 0x27 && m.size() >= 3) return CreateTable(c, m, out);
  if (sub == 0x28 && c.values["cross.ownTable"] != 0) {
    c.values["cross.ownTable"] = 0;
    out.push_back({50, Act(55, plat::ByteWriter().U32(c.ownId).Take())});
    return;
  }
  if (sub == 0x23 && m.size() >= 4) {
    out.push_back({50, Act(50, plat::ByteWriter().U32(0).U8(static_cast<uint8_t>(m[3])).U8(static_cast<uint8_t>(m[2])).Take())});
  } else if ((sub == 0x2C || sub == 0x2D) && m.size() >= 3) {
    out.push_back({50, Act(sub == 0x2C ? 60 : 61, plat::ByteWriter().U32(0).U8(static_cast<uint8_t>(m[2])).Take())});
  } else if (sub == 0x22 && m.size() >= 3) {
    // The table is one player short again: the list counts it so when it comes back.
    out.push_back({50, Act(65, plat::ByteWriter().U32(kTableOwner).U8(1).U8(16).Take())});
    out.push_back({50, Act(49, plat::ByteWriter().U32(c.ownId).U8(static_cast<uint8_t>(m[2])).Take())});
  }
}

void Message(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!CrossAccount(c) || m.size() < 2 || m[0] != '1') return;  // the owner's close (31 28) has no more bytes
  if (m[1] != '!') return TableAnswer(c, m, out);
  if (m.size() < 6 || m.substr(2, 4) != plat::ByteWriter().U32(kTableOwner).Take()) return;
  TableBattleRecord r;
  r.OwnerId = kTableOwner;
  r.ServerName = "一区";
  r.Name = "天下第一桌";
  r.Count = 2;
  r.Limit = 16;
  r.Seats[1] = {kTableOwner, 1, 1, 0};
  r.Seats[2] = {c.ownId, 1, 0, 0};
  plat::ByteWriter w;
  r.Write(w);
  out.push_back({50, Act(47, w.Take())});
}

const TScenarioRegistration kCross({"cross", Enter, Message, nullptr});

}  // namespace scenario_cross
}  // namespace testserver
