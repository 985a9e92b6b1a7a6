// The contests in the sample game, for the demo accounts beginning "contest":
//   - On entry the server lists the player 对手 (id 20301) and sends the bounty-hunter licence (kind 116,
//     result 1) and the first quiz question (kind 50, sub-code 12).
//   - An answer (31 09 n) is judged right (50/13 1) and ends the contest with its summary (50/14: 3 right,
//     1 wrong, 40 in all); the score request of the score window (31 0A) is answered with 40 answers and
//     4000 points (50/15), an exchange (31 0B) with its success (50/125 0) and the prizes (50/16).
//   - The quit request (31 20) brings the challenge of 对手 (50/0); the answer to it (31 01 or 31 02) brings
//     the tournament's past results (50/86, page 3) in the large query pop-up.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_contest {

constexpr uint32_t kRivalId = 20301;

bool ContestAccount(const GameClient& c) { return c.account.rfind("contest", 0) == 0; }

std::string T8(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

std::string Activity(uint8_t sub, const std::string& fields = std::string()) {
  return std::string(1, static_cast<char>(sub)) + fields;
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!ContestAccount(c)) return;
  // The player list's entry: id, name, no second name, looks, sect, organisation, party.
  out.push_back({64, plat::ByteWriter().U32(kRivalId).Take() + std::string(1, '\x04') + "对手" + std::string(9, '\0')});
  out.push_back({116, std::string(1, '\x01')});
  out.push_back({50, Activity(12, T8("华山派的掌门是谁？") + T8("岳不群") + T8("令狐冲") + T8("风清扬") +
                                      T8("林平之"))});
}

void Requests(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!ContestAccount(c) || m.size() < 2 || m[0] != '1') return;
  switch (static_cast<uint8_t>(m[1])) {
    case 0x09:
      out.push_back({50, Activity(13, std::string(1, '\x01'))});
      out.push_back({50, Activity(14, plat::ByteWriter().U16(3).U16(1).U32(40).U32(0).Take())});
      break;
    case 0x0A: out.push_back({50, Activity(15, plat::ByteWriter().U32(40).U32(4000).Take())}); break;
    case 0x0B:
      out.push_back({50, Activity(125, std::string(1, '\0'))});
      out.push_back({50, Activity(16, plat::ByteWriter().U16(28168).U16(0).U8(0).U8(3).Take())});
      break;
    case 0x20: out.push_back({50, Activity(0, plat::ByteWriter().U32(kRivalId).Take())}); break;
    case 0x01:
    case 0x02:
      out.push_back({50, Activity(86, plat::ByteWriter().U8(3).U16(5).U16(5).Take() + T8("对手") + T8("Hero"))});
      break;
    default: break;
  }
}

const TScenarioRegistration kContest({"contest", Enter, Requests, nullptr});

}  // namespace scenario_contest
}  // namespace testserver
