#include "features/charwin_more/qe_campbattle.h"

#include <array>
#include <random>

#include "net/qe_msgsend.h"
#include "platform/clock.h"

namespace {

uint32_t DefaultRandom(uint32_t bound) {
  static std::minstd_rand gen(static_cast<uint32_t>(CurrentTimeMs) | 1u);
  return bound == 0 ? 0 : static_cast<uint32_t>(gen() % bound);
}

struct Row {
  int side;
  int32_t first, last;
  int32_t battle, second;  // second: the other id of a random pair, 0 when none
};
constexpr std::array<Row, 10> kRows = {{{1, 60030, 60030, 18001, 0},
                                        {1, 60031, 60031, 18002, 0},
                                        {1, 60038, 60040, 18005, 18006},
                                        {1, 60041, 60043, 18008, 18009},
                                        {1, 60054, 60063, 18017, 0},
                                        {2, 60028, 60028, 18003, 0},
                                        {2, 60029, 60029, 18004, 0},
                                        {2, 60032, 60034, 18011, 18012},
                                        {2, 60035, 60037, 18014, 18015},
                                        {2, 60044, 60053, 18018, 0}}};

}  // namespace

uint32_t (*CampBattleRandom)(uint32_t bound) = &DefaultRandom;

int32_t CampBattleId(int side, int32_t npcCode, int pick) {
  for (const Row& r : kRows)
    if (r.side == side && npcCode >= r.first && npcCode <= r.last) return pick != 0 && r.second ? r.second : r.battle;
  return 0;
}

void StartCampBattle(int side, int32_t npcCode, int32_t value1, int32_t value2, int32_t kind) {
  uint32_t (*random)(uint32_t) = CampBattleRandom ? CampBattleRandom : &DefaultRandom;
  const int32_t battle = CampBattleId(side, npcCode, static_cast<int>(random(2)));
  if (battle == 0 || !qe_MsgSender) return;
  const auto code = static_cast<uint32_t>(npcCode);
  qe_MsgSender->SendFightRequest(static_cast<uint32_t>(battle),
                                 {3, static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code & 0xFF), 0, 0,
                                  static_cast<uint8_t>(kind)},
                                 static_cast<uint32_t>(value1), random(99999), 0, value2);
}
