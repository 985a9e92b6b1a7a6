// The light-foot leap: the range table and the leap request of a ground click.
#include "martial/qe_manleap.h"

#include <gtest/gtest.h>

#include "map/qe_ground.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "testsupport/sender_fakes.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

class ManLeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 100000;
    qe_PlayerManager = &players_;
    qe_Mans = &men_;
    men_.MyRole = men_.GetMan(men_.AddMan(7));
    men_.MyRole->SetName("Me");
  }
  void TearDown() override {
    qe_Mans = nullptr;
    qe_PlayerManager = nullptr;
    qe_DornDraw = nullptr;
    delete qe_MsgSender;
    qe_MsgSender = nullptr;
  }

  Tqe_PlayerManager players_;
  Tqe_ManManager men_;
};

TEST_F(ManLeapTest, LeapRangeTableAndTheLeapRequest) {
  struct Case {
    int type, level, range;
  } cases[] = {{3, 100, 8}, {0, 30, 0}, {0, 31, 2}, {1, 191, 10}, {2, 1, 2}, {4, 600, 20},
               {5, 99, 13}, {5, 100, 15}, {6, 100, 0}, {3, 0, 0},   {3, 601, 0}};
  for (const auto& c : cases) EXPECT_EQ(LeapRangeOf(c.type, c.level), c.range) << c.type << " " << c.level;

  testkit::FakeSendHooks hooks;
  qe_MsgSender = new Tqe_MsgSender();
  TDorn_Draw ground;
  ground.SetSize(60, 60);
  ground.SetCellBlocked({5, 20}, true);
  qe_DornDraw = &ground;
  Tqe_Man& own = *men_.MyRole;
  own.X = 20 * 16 + 8;
  own.Y = 20 * 16 + 8;
  // Type 3 at level 100 gives range 8, radius 16: a click 16 cells away is sent, 17 is not.
  men_.LeapRadius = 2 * LeapRangeOf(3, 100);
  ASSERT_EQ(men_.LeapRadius, 16);
  men_.LeapArmed = 1;
  LeapTo(men_, 36 * 16 + 3, 20 * 16 + 4);
  EXPECT_EQ(men_.LeapArmed, 0);
  ASSERT_EQ(hooks.sent.size(), 1u);
  plat::ByteWriter w;
  w.U8(0x9F).U8(7).U16(own.X).U16(own.Y).U16(36 * 16 + 3).U16(20 * 16 + 4);
  EXPECT_EQ(hooks.sent[0], w.Take());
  EXPECT_EQ(men_.LeapRadius, 0);
  men_.LeapRadius = 16;
  LeapTo(men_, 37 * 16, 20 * 16);
  EXPECT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(men_.LeapRadius, 0);  // cleared after a click beyond the range
  men_.LeapRadius = 16;
  LeapTo(men_, 5 * 16, 20 * 16);  // blocked: nothing, the radius stays
  LeapTo(men_, own.X, own.Y);     // the own cell
  EXPECT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(men_.LeapRadius, 16);
}

}  // namespace
