// The lantern riddles and the treasure boxes in the sample game, for the accounts beginning "lucky" (the
// demo's "lucky1"):
//   - On entry the own character stands on map 2808 below the first lanterns; the server hangs the lanterns
//     (181/17) and gives lanterns 1..20 the riddles 1..20 of the riddle bank (181/19).
//   - A click on lantern n (94 0F n) is answered with that lantern's riddle (181/22: n, the right answer's
//     masked position: the lanterns 4, 8, ... put it first, 1, 5, ... second, and so on); the right answer
//     (94 10 n a) with the guess's result (181/24 1) and the solved lantern (181/23: n, the own id, prize
//     16013), a wrong one with the result 0 (the lantern stays open), a give-up (a = 0) with nothing.
//   - Accounts beginning "luckybox" also get the treasure box ring (activity 115: 18 prizes); an open request
//     (31 A3) is answered with the third prize (activity 116), and the collect (31 9C, also sent when the ring
//     window closes) with the box ranking (activity 120; the ring window, modal while it is up, would hide it).
#include <string>
#include <vector>

#include "features/lottery/qe_lanterns.h"
#include "features/lottery/qe_quizbank.h"
#include "platform/bytes.h"
#include "testserver.h"
#include "testsupport/treasure_prizes.h"

namespace testserver {
namespace scenario_lucky {

constexpr uint16_t kLuckyPrize = 16013;

bool LuckyAccount(const GameClient& c) { return c.account.rfind("lucky", 0) == 0; }
bool BoxAccount(const GameClient& c) { return c.account.rfind("luckybox", 0) == 0; }

std::string Sub(uint8_t sub, const std::string& rest = {}) { return std::string(1, static_cast<char>(sub)) + rest; }

std::string BoxPrize(int i) { return plat::ByteWriter().U8(0).U16(testkit::TreasurePrizeCode(i)).U8(static_cast<uint8_t>(1 + i % 3)).Take(); }

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!LuckyAccount(c)) return;
  out.push_back({8, plat::ByteWriter().U16(TVor_GuessLightHandler::kMap).U16(400).U16(850).U8(0).Take()});
  out.push_back({181, Sub(17)});
  plat::ByteWriter riddles;
  for (uint16_t n = 1; n <= 20; ++n) riddles.U16(n);
  out.push_back({181, Sub(19, riddles.Take())});
  if (!BoxAccount(c)) return;
  std::string prizes;
  for (int i = 0; i < 18; ++i) prizes += BoxPrize(i);
  out.push_back({50, Sub(115, prizes)});
}

// The box ranking: three players and the own count of opened boxes.
Reply BoxRanking(GameClient& c) {
  plat::ByteWriter ranking;
  ranking.U16(static_cast<uint16_t>(c.values["lucky.opened"]));
  for (int i = 0; i < 3; ++i) ranking.U32(0).U32(0).I32(30 - 10 * i).ShortString("Player" + std::to_string(i + 1), 16).ShortString("Loopback", 12);
  return {50, Sub(120, ranking.Take())};
}

// Where the right answer of lantern n stands among the four the riddle window shows (1..4).
int RightPosition(uint8_t lantern) { return 1 + lantern % 4; }

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!LuckyAccount(c) || m.size() < 2) return;
  const uint8_t kind = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  if (kind == 0x94 && sub == 0x0F && m.size() >= 3) {
    const auto lantern = static_cast<uint8_t>(m[2]);
    const auto code = static_cast<uint8_t>(MaskQuizPosition(RightPosition(lantern), QuizMaskSum(static_cast<int32_t>(c.ownId)), lantern));
    out.push_back({181, Sub(22, std::string{m[2], static_cast<char>(code)})});
  } else if (kind == 0x94 && sub == 0x10 && m.size() >= 4) {
    const auto lantern = static_cast<uint8_t>(m[2]), answer = static_cast<uint8_t>(m[3]);
    if (answer == 0) return;  // given up (or the time ran out): the lantern stays as it was
    const bool right = answer == RightPosition(lantern);
    out.push_back({181, Sub(24, std::string(1, right ? '\x01' : '\x00'))});
    if (right) out.push_back({181, Sub(23, plat::ByteWriter().U8(lantern).U32(c.ownId).U16(kLuckyPrize).Take())});
  } else if (kind == 0x31 && sub == 0xA3 && BoxAccount(c)) {
    ++c.values["lucky.opened"];
    out.push_back({50, Sub(116, BoxPrize(2))});
  } else if (kind == 0x31 && sub == 0x9C && BoxAccount(c)) {
    // The ring window is done (the prize collected or the window closed): the ranking shows in its place.
    out.push_back(BoxRanking(c));
  }
}

const TScenarioRegistration kLucky({"lucky", Enter, Answer, nullptr});

}  // namespace scenario_lucky
}  // namespace testserver
