// The shark arena's race as the server runs it (see testserver_sharkrace.h).
#include "testserver_sharkrace.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"

namespace testserver {
namespace testserver_sharkrace {

constexpr uint32_t kStake = 100;
constexpr uint32_t kFirstRoundMs = 6000;  // the client's countdown of 5 s and the start
constexpr uint32_t kRoundMs = 400;
constexpr int kRounds = 40;
constexpr int kStageLength = 600;
constexpr int kWinnerPace = 45, kLoserPace = 40;  // course units a round; the speed figures alike

std::string Speed(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);
  return s;
}

std::string Seat(uint32_t id, const std::string& shark) {
  return plat::ByteWriter().U32(id).ShortString(shark, 16).U16(3).U16(1).U8(1).Take();
}

// A racer's place on the course after `swum` units: its stage (1..3) and the distance within it.
std::string Progress(uint32_t id, int pace, int round) {
  const int swum = std::min(pace * round, 3 * kStageLength);
  const int stage = std::min(3, 1 + swum / kStageLength);
  const int distance = swum - (stage - 1) * kStageLength;
  return plat::ByteWriter().U32(id).Take() + Speed(pace) +
         plat::ByteWriter().U8(static_cast<uint8_t>(stage)).U16(static_cast<uint16_t>(distance)).Take();
}

}  // namespace testserver_sharkrace

std::string SharkRaceTableEntry(uint32_t owner, uint8_t seated) {
  using namespace testserver_sharkrace;
  return plat::ByteWriter().U16(1).U8(0).U32(owner).U8(seated).U8(2).U8(1).U32(kStake).Take();
}

Reply SharkRaceOwner(uint32_t owner) {
  return {64, plat::ByteWriter().U32(owner).Take() + std::string("\x06" "Marlin" "\x00\x01\x01", 10) + std::string(6, '\0')};
}

void StartSharkRace(GameClient& c, const std::string& key, uint32_t owner, std::vector<Reply>& out) {
  using namespace testserver_sharkrace;
  // The table's owner "Marlin" is listed as a player, so that the race names him.
  out.push_back(SharkRaceOwner(owner));
  out.push_back({172, std::string(1, '\x1D') + SharkRaceTableEntry(owner, 2) + Seat(owner, "赤鲨") + Seat(c.ownId, "小蓝") +
                          std::string(3 * 26, '\0')});
  const bool ownWins = c.values[key + ".races"]++ % 2 == 0;
  c.values[key + ".ownWins"] = ownWins ? 1 : 0;
  const int ownPace = ownWins ? kWinnerPace : kLoserPace, otherPace = ownWins ? kLoserPace : kWinnerPace;
  const std::string racers = plat::ByteWriter().U8(1).U32(c.ownId).U8(2).Take() + Speed(ownPace) +
                             plat::ByteWriter().U8(2).U32(owner).U8(4).Take() + Speed(otherPace);
  out.push_back({172, std::string("\x1C\x01\x02\x03", 4) + racers});
  c.values[key + ".startedAt"] = c.nowMs + 1;
  c.values[key + ".round"] = 0;
}

void StepSharkRace(GameClient& c, const std::string& key, uint32_t owner, std::vector<Reply>& out) {
  using namespace testserver_sharkrace;
  int64_t& started = c.values[key + ".startedAt"];
  if (started == 0) return;
  int64_t& round = c.values[key + ".round"];
  const uint32_t since = c.nowMs + 1 - static_cast<uint32_t>(started);
  const bool ownWins = c.values[key + ".ownWins"] != 0;
  const int ownPace = ownWins ? kWinnerPace : kLoserPace, otherPace = ownWins ? kLoserPace : kWinnerPace;
  while (round < kRounds && since >= kFirstRoundMs + static_cast<uint32_t>(round) * kRoundMs) {
    ++round;
    const int r = static_cast<int>(round);
    out.push_back({172, std::string(1, '\x20') + Progress(c.ownId, ownPace, r) + Progress(owner, otherPace, r)});
  }
  if (round < kRounds || since < kFirstRoundMs + kRounds * kRoundMs) return;
  started = 0;
  // Each shark's record counts the race just run: the winner one more win, the loser one more loss (before the
  // first race the own shark has 3 wins and 1 loss, the owner's 3 and 1 as well).
  int64_t& ownWon = c.values[key + ".ownWon"];
  int64_t& ownLost = c.values[key + ".ownLost"];
  int64_t& otherWon = c.values[key + ".otherWon"];
  int64_t& otherLost = c.values[key + ".otherLost"];
  if (c.values[key + ".recorded"]++ == 0) ownWon = 3, ownLost = 1, otherWon = 3, otherLost = 1;
  ++(ownWins ? ownWon : ownLost);
  ++(ownWins ? otherLost : otherWon);
  const auto entry = [](uint32_t id, int64_t won, int64_t lost) {
    return plat::ByteWriter().U32(id).U16(static_cast<uint16_t>(won)).U16(static_cast<uint16_t>(lost)).Take();
  };
  const std::string own = entry(c.ownId, ownWon, ownLost), other = entry(owner, otherWon, otherLost);
  out.push_back({172, std::string(1, '\x21') + (ownWins ? own + other : other + own)});
}

}  // namespace testserver
