// A left click on the ground walks the own man through the window manager's router and the shell's input
// hooks, and the step goes to the server as a walk request.
#include <gtest/gtest.h>

#include <memory>

#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "app/qe_shellhooks.h"
#include "app/qe_stage.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_cursor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_route.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

namespace {

class WorldSendHooks : public testkit::FakeSendHooks {
 public:
  int32_t OwnManX() override { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetX() : 0; }
  int32_t OwnManY() override { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetY() : 0; }
};

TEST(ShellHooksWalkTest, ARouterClickOnTheGroundWalksTheOwnMan) {
  testkit::UiTestEnv env;
  CreateCursor();
  env.Advance(100000);
  WorldSendHooks sendHooks;
  auto stage = std::make_unique<Tqe_StageCtrl>();
  stage->Stage = 3;
  qe_MsgSender = new Tqe_MsgSender();
  qe_MsgSender->ResetWalkTarget();
  TDorn_Draw ground;
  ground.SetSize(200, 200);
  qe_DornDraw = &ground;
  {
    Tqe_SceneCtrl scene(10001, "Hero");
    qe_SceneCtrl = &scene;
    scene.SceneKind = 0;
    scene.SetupWorld();
    qe_MapCtrl->SetMapSize(3200, 3200);
    Tqe_Man& own = *qe_Mans->MyRole;
    own.PlaceAt(1000, 1000, 4);
    qe_MapCtrl->CenterViewOn(1000, 1000);
    InstallShellInputHooks(true);
    EXPECT_EQ(InputHooks().OwnX(), 1000);
    EXPECT_EQ(InputHooks().CameraX(), 600);
    EXPECT_EQ(InputHooks().SceneKind(), 0);
    ASSERT_EQ(InputHooks().Men().size(), 1u);

    env.HoverAt(500, 301);
    Tqe_MenuRouter::MouseDown(0, 0, 500, 301);
    Tqe_MenuRouter::MouseUp(0, 0, 500, 301);
    EXPECT_EQ(own.Action, 1);
    EXPECT_EQ(own.TargetX, 1101);  // 1100 + 1001 is odd: x moves on by one
    EXPECT_EQ(own.TargetY, 1001);
    ASSERT_FALSE(sendHooks.sent.empty());
    const std::string& m = sendHooks.sent.back();
    ASSERT_GE(m.size(), 9u);
    EXPECT_EQ(m[0], 6);
    EXPECT_EQ(static_cast<uint8_t>(m[5]) | static_cast<uint8_t>(m[6]) << 8, 1101);

    // The scene's frame step moves him and the camera follows.
    for (int i = 0; i < 100; ++i) {
      env.Advance(20);
      scene.FrameStep();
    }
    EXPECT_EQ(own.X, 1101);
    EXPECT_EQ(qe_MapCtrl->OriginX, 1101 - 400);

    // In leap mode the ground click asks for the leap instead of walking, and ends the mode.
    qe_Mans->LeapArmed = 1;
    qe_Mans->LeapRadius = 16;
    env.HoverAt(450, 330);
    Tqe_MenuRouter::MouseDown(0, 0, 450, 330);
    Tqe_MenuRouter::MouseUp(0, 0, 450, 330);
    EXPECT_EQ(qe_Mans->LeapArmed, 0);
    EXPECT_EQ(own.Action, 0);
    EXPECT_EQ(sendHooks.sent.back(), std::string("\x9F\x07\x4D\x04\xE9\x03\x7F\x04\x07\x04", 10));
    InputHooks().StopWalking();
    EXPECT_EQ(own.Action, 0);
    InstallShellInputHooks(false);
    scene.FreeWorld();
    qe_SceneCtrl = nullptr;
  }
  qe_DornDraw = nullptr;
  stage.reset();
  DestroyCursor();
}

}  // namespace
