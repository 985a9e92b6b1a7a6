// The service windows for the accounts starting "service":
//   - On entry the daily-login report (93/4 family 1) names day 3 of the series, today, not claimed, so the
//     client opens the login calendar.
//   - A claim (C1 04 02) is granted: 93/4 family 2 result 0, then the report again with the claimed flag.
//   - An exchange request (96 0F <id>) is taken without an answer; the server's own messages would follow.
#include <cmath>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "testserver.h"

namespace testserver {
namespace {

constexpr uint16_t kStreakDay = 3;

bool ServiceAccount(const GameClient& c) { return c.account.rfind("service", 0) == 0; }

std::string DailyReport(uint16_t word) {
  const auto today = static_cast<uint16_t>(std::floor(plat::OleNow()));
  return plat::ByteWriter().U8(4).U8(1).U16(word).U16(today).Take();
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!ServiceAccount(c)) return;
  out.push_back({93, DailyReport(kStreakDay)});
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!ServiceAccount(c) || m != std::string("\xC1\x04\x02", 3) || c.values["service.claimed"]) return;
  c.values["service.claimed"] = 1;
  out.push_back({93, plat::ByteWriter().U8(4).U8(2).U8(0).Take()});
  out.push_back({93, DailyReport(0x0100 | kStreakDay)});
}

const TScenarioRegistration kService({"service", Enter, Answer, nullptr});

}  // namespace
}  // namespace testserver
