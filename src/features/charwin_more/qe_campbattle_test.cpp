#include "features/charwin_more/qe_campbattle.h"

#include <gtest/gtest.h>

#include "net/qe_msgsend.h"
#include "testsupport/sender_fakes.h"

namespace {

uint32_t gPick = 0;
uint32_t FixedRandom(uint32_t bound) { return bound == 2 ? gPick : 4242; }

TEST(CampBattleTest, TroopNpcsStartTheirBattleOnlyOnTheirSide) {
  struct Case {
    int side;
    int32_t code;
    uint32_t pick;
    int32_t battle;
  };
  const Case cases[] = {{2, 60032, 0, 18011}, {2, 60032, 1, 18012}, {1, 60032, 0, 0},     {0, 60030, 0, 0},
                        {1, 60030, 1, 18001}, {1, 60063, 0, 18017}, {2, 60053, 1, 18018}, {2, 60054, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(CampBattleId(c.side, c.code, static_cast<int>(c.pick)), c.battle);

  testkit::FakeSendHooks hooks;
  Tqe_MsgSender sender;
  qe_MsgSender = &sender;
  CampBattleRandom = &FixedRandom;
  gPick = 1;
  StartCampBattle(1, 60032, 120, 340, 5);
  EXPECT_TRUE(hooks.sent.empty()) << "side 1 has no row for 60032";
  StartCampBattle(2, 60032, 120, 340, 5);
  ASSERT_EQ(hooks.sent.size(), 1u);
  // 30, battle 18012, set-up 03 EA 80 00 00 05, value A 120, value B 4242, word A 0, word B 340.
  EXPECT_EQ(hooks.SentHex().substr(0, 3 * 23),
            "30 5C 46 00 00 03 EA 80 00 00 05 78 00 00 00 92 10 00 00 00 00 54 01 ");
  qe_MsgSender = nullptr;
  CampBattleRandom = nullptr;
}

}  // namespace
