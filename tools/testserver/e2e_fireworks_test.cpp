// The scene's server messages over real TCP on the headless display: a firework show and a text firework
// at their places, the intimidation's notice, the end of a scene change, the answer to a waiting map event,
// the game time and the fight start.
#include <gtest/gtest.h>

#include <string>

#include "platform/bytes.h"
#include "map/Dorn_EventPack.h"
#include "map/Vor_Fire.h"
#include "stage/qe_scene.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "world/qe_mapctrl.h"

namespace {

class E2eFireworksTest : public e2e::GameTest {
 protected:
  void SetUp() override { StartClient(WriteFolder()); }
  bool Noticed(const std::string& text) const {
    if (!qe_NoteForm) return false;
    for (const auto& n : qe_NoteForm->Notices)
      if (n.Text == text) return true;
    return false;
  }
};

std::string Placed(uint8_t sub, int32_t x, int32_t y, uint8_t a, uint8_t b) {
  return plat::ByteWriter().U8(sub).I32(x).I32(y).U8(a).U8(b).Take();
}

TEST_F(E2eFireworksTest, SceneMessagesReachTheWorld) {
  ASSERT_TRUE(EnterGame("fire1"));
  ASSERT_TRUE(RunUntil([] { return qe_SceneCtrl && qe_SceneCtrl->MapId == 1001 && qe_MapCtrl; }));
  server_->Push(177, std::string(1, '\x04'));
  ASSERT_TRUE(RunUntil([] { return qe_MapCtrl->ShowOn && qe_MapCtrl->LiveFireworks() > 0; }));
  const auto& first = *qe_MapCtrl->Fireworks[0].Particles[0];
  EXPECT_EQ(first.LaunchX, qe_MapCtrl->OriginX + 100);

  server_->Push(177, Placed(2, 600, 500, 3, 0) + "恭喜");
  ASSERT_TRUE(RunUntil([] { return qe_TextFires.InUse != 0; }));
  EXPECT_EQ(qe_TextFires.Fires[0]->OriginX(), 600);

  server_->Push(127, plat::ByteWriter().U8(1).U16(10).U16(10).U16(16013).U16(1).U8(0).Take());
  EXPECT_TRUE(RunUntil([&] { return Noticed("威吓成功"); }));

  qe_SceneCtrl->SceneChangePending = true;
  server_->Push(49, "");
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x72')); }));

  ASSERT_NE(qe_EventPack, nullptr);
  qe_EventPack->Waiting = 1;
  auto answers = [&] {
    size_t n = 0;
    for (const auto& m : Seen(0x24)) n += m == std::string("\x24\x05\x01", 3);
    return n;
  };
  const size_t before = answers();  // the end of the scene change sent one already
  server_->Push(125, plat::ByteWriter().U32(3).Take());
  EXPECT_TRUE(RunUntil([&] { return answers() == before + 2; })) << "nothing else waits: sent twice";
  EXPECT_EQ(qe_EventPack->Waiting, 0);

  server_->Push(51, plat::ByteWriter().I32(96 + 40).U32(0).Take());
  ASSERT_TRUE(RunUntil([] { return qe_SceneCtrl->GameTimeBase == 136; }));
  EXPECT_EQ(qe_SceneCtrl->DoubleHour, 5);

  server_->Push(209, plat::ByteWriter().U16(1).U32(0).U8(1).U8(0).U8(0).U8(1).U8(0).U8(0).I32(4200).U32(0).U16(0).U16(0).Take());
  EXPECT_TRUE(RunUntil([] { return qe_SceneCtrl->SceneKind == Tqe_SceneCtrl::kFight; }));
}

}  // namespace
