// The mahjong table (the lobby's game type 3) against three robot seats, for any account whose table of
// type 3 started (98 1B 03 tt; the board-game scenario seats the robots). The dice request (98 29) brings the
// dice (51), the deal of 13 tiles with the own figure as the dealer (52), the own turn (61) and the own draw
// (58). The own discard (98 31) is echoed (59), the robots draw and discard in turn, then the own seat draws
// again; the wall runs out into a drawn game (54 with winner 0). Flowers (98 2B) are replaced (53), claims
// are granted (pung 57, chow 60, kongs 55, 56, 63), a win (98 2C) ends the hand with the client's fans (54)
// and the hand scores (64); the next hand (98 33 .. 01) is dealt anew and leaving (98 33 .. 02/03) ends the
// table (62 03).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_mahjong {

constexpr uint8_t kMjKind = 184;
constexpr uint8_t kMjDeal[13] = {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};
constexpr uint8_t kMjOwnWall[8] = {31, 41, 5, 22, 36, 11, 3, 29};
constexpr uint8_t kMjRobotWall[9] = {33, 27, 16, 34, 24, 17, 35, 26, 14};
constexpr uint8_t kMjReplacements[4] = {12, 23, 15, 28};

uint8_t MjB(const std::string& m, size_t i) { return i < m.size() ? static_cast<uint8_t>(m[i]) : 0; }

Reply MjEvent(std::initializer_list<uint8_t> bytes) {
  std::string body;
  for (uint8_t b : bytes) body += static_cast<char>(b);
  return {kMjKind, body};
}

uint8_t MjNext(GameClient& c, const char* key, const uint8_t* wall, size_t n) {
  int64_t& i = c.values[key];
  return wall[static_cast<size_t>(i++) % n];
}

// One draw from the wall: false when it is empty (the hand ends as a drawn game).
bool MjDrawFromWall(GameClient& c, std::vector<Reply>& out) {
  int64_t& left = c.values["mj.left"];
  if (left <= 0) {
    out.push_back(MjEvent({54, 0}));
    out.push_back({kMjKind, plat::ByteWriter().U8(64).U32(60000).U32(60000).U32(60000).U32(60000).Take()});
    return false;
  }
  --left;
  return true;
}

void MjOwnTurn(GameClient& c, std::vector<Reply>& out) {
  if (!MjDrawFromWall(c, out)) return;
  const uint8_t left = static_cast<uint8_t>(c.values["mj.left"]);
  out.push_back(MjEvent({61, 1, left}));
  out.push_back(MjEvent({58, 1, 1, MjNext(c, "mj.own", kMjOwnWall, 8)}));
}

void MjDeal(GameClient& c, std::vector<Reply>& out) {
  c.values["mj.left"] = 70;
  plat::ByteWriter w;
  w.U8(52).U32(c.ownId).U8(1).U32(0);
  for (int i = 0; i < 4; ++i) w.U32(61000);
  for (uint8_t t : kMjDeal) w.U8(t);
  out.push_back({kMjKind, w.Take()});
  MjOwnTurn(c, out);
}

void MjRobots(GameClient& c, std::vector<Reply>& out) {
  for (uint8_t seat = 2; seat <= 4; ++seat) {
    if (!MjDrawFromWall(c, out)) return;
    out.push_back(MjEvent({61, seat, static_cast<uint8_t>(c.values["mj.left"])}));
    out.push_back(MjEvent({58, 1, seat}));
    out.push_back(MjEvent({59, 1, seat, MjNext(c, "mj.robot", kMjRobotWall, 9)}));
  }
  MjOwnTurn(c, out);
}

// The own win: the hand as the client sent it and its fans.
void MjWin(const std::string& m, std::vector<Reply>& out) {
  const uint8_t tai = MjB(m, 3), n = MjB(m, 4);
  size_t p = 5 + n;
  const uint8_t k = MjB(m, p);
  p += 1 + k;
  std::string body{54, 1, static_cast<char>(tai)};
  const std::string fans = p < m.size() ? m.substr(p, 40) : std::string();
  body += static_cast<char>(fans.size());
  body += fans;
  body += static_cast<char>(k);
  for (uint8_t i = 0; i < k; ++i) body += static_cast<char>(MjB(m, 5 + n + 1 + i));
  body += static_cast<char>(n > 30 ? 30 : n);
  body += m.substr(5, n > 30 ? 30 : n);
  body += std::string(6, '\0');  // the robots show nothing
  out.push_back({kMjKind, body});
  out.push_back({kMjKind, plat::ByteWriter().U8(64).U32(60000 + 300u * tai).U32(60000 - 100u * tai)
                              .U32(60000 - 100u * tai).U32(60000 - 100u * tai).Take()});
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (MjB(m, 0) != 0x98) return;
  const uint8_t sub = MjB(m, 1);
  if (sub == 0x1B) {
    c.values["mj.at"] = MjB(m, 2) == 3 ? 1 : 0;
    return;
  }
  if (c.values["mj.at"] == 0 || sub < 41 || sub > 53) return;
  const uint8_t replacement = MjNext(c, "mj.repl", kMjReplacements, 4);
  switch (sub) {
    case 41:
      out.push_back(MjEvent({51, 3, 4, 5}));
      return MjDeal(c, out);
    case 43: {
      std::string flowers = m.size() > 4 ? m.substr(4, 8) : std::string();
      std::string body{53, 1, static_cast<char>(flowers.size())};
      for (size_t i = 0; i < flowers.size(); ++i) body += static_cast<char>(kMjReplacements[i % 4]);
      out.push_back({kMjKind, body + flowers});
      return;
    }
    case 44: return MjWin(m, out);
    case 45:
      out.push_back(MjEvent({55, 1, 1, MjB(m, 3), replacement}));
      out.push_back(MjEvent({61, 1, static_cast<uint8_t>(c.values["mj.left"])}));
      return;
    case 46: out.push_back(MjEvent({56, 1, 1, MjB(m, 3), replacement})); return;
    case 47:
      out.push_back(MjEvent({57, 1, 1, MjB(m, 3)}));
      out.push_back(MjEvent({61, 1, static_cast<uint8_t>(c.values["mj.left"])}));
      return;
    case 49:
      out.push_back(MjEvent({59, 1, 1, MjB(m, 3)}));
      return MjRobots(c, out);
    case 50:
      out.push_back(MjEvent({60, 1, 1, MjB(m, 3), MjB(m, 4), MjB(m, 5)}));
      out.push_back(MjEvent({61, 1, static_cast<uint8_t>(c.values["mj.left"])}));
      return;
    case 51:
      if (MjB(m, 4) == 1) return MjDeal(c, out);
      c.values["mj.at"] = 0;
      out.push_back(MjEvent({62, 3}));
      return;
    case 53: out.push_back(MjEvent({63, 1, MjB(m, 4), replacement})); return;
    default: return;
  }
}

const TScenarioRegistration kMahjong({"mahjong", nullptr, Answer, nullptr});

}  // namespace scenario_mahjong
}  // namespace testserver
