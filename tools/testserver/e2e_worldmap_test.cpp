// The world map over real TCP: Ctrl+M opens it and asks the server for the group's positions, the reply puts
// the member records on the window, and the next key only closes it.
#include <gtest/gtest.h>

#include "hud/Dorn_WorldMap.h"
#include "hud/qe_hud.h"
#include "world/qe_manmanager.h"
#include "platform/display.h"
#include "scene/qe_scene.h"
#include "shell/qe_stage.h"
#include "e2e_fixture.h"
#include "testserver.h"

namespace {

constexpr uint16_t kMapColour = 0x0410, kOwnColour = 0xF81F;

class WorldMapGameTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("Map031", e2e::SolidPicture(800, 600, kMapColour));
    menu.Add("inf005", e2e::SolidPicture(24, 12, kOwnColour));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  void KeyWith(plat::Key k, uint8_t shift) {
    plat::InputEvent e;
    e.type = plat::InputType::KeyDown;
    e.key = k;
    e.shift = shift;
    client_.display.InjectEvent(e);
    Ticks(2);
    e.type = plat::InputType::KeyUp;
    client_.display.InjectEvent(e);
    Ticks(2);
  }
};

TEST_F(WorldMapGameTest, CtrlMOpensTheMapAndAsksForTheGroup) {
  ASSERT_TRUE(EnterGame("hero1"));
  ASSERT_TRUE(RunUntil([] { return qe_SceneCtrl && qe_SceneCtrl->MapId != 0; }));
  ASSERT_NE(qe_DornMapForm, nullptr);
  EXPECT_FALSE(qe_DornMapForm->Visible);
  KeyWith(plat::Key::M, plat::kCtrl);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw("z"); }));
  EXPECT_TRUE(qe_DornMapForm->Visible);
  // The map picture covers the screen; the own mark blinks at the world point of the own position.
  const auto own = worldmap::OwnMarkPoint(qe_SceneCtrl->SceneKind, static_cast<uint16_t>(qe_SceneCtrl->MapId),
                                          qe_Mans->MyRole->GetX(), qe_Mans->MyRole->GetY());
  Tick();
  EXPECT_EQ(FramePixel(400, 10), kMapColour);
  ASSERT_TRUE(own.has_value());
  if (own && own->x >= 0 && own->y >= 0 && own->x + 12 <= 800 && own->y + 12 <= 400) {
    int seen = 0;
    for (int i = 0; i < 2; ++i, Tick()) seen += FramePixel(own->x + 6, own->y + 6) == kOwnColour ? 1 : 0;
    EXPECT_EQ(seen, 1) << "the mark shows on every other frame";
  }

  std::string body;
  for (int i = 0; i < 10; ++i) body += std::string{static_cast<char>(0xA9), 0x06, 0, 0, 0, 0};
  server_->Push(149, body + "xy");
  ASSERT_TRUE(RunUntil([] { return qe_DornMapForm->MemberCount == 10; }));

  const size_t sent = Seen('z').size();
  KeyWith(plat::Key::Space, 0);
  Ticks(3);
  EXPECT_FALSE(qe_DornMapForm->Visible) << "any key closes the map";
  EXPECT_EQ(Seen('z').size(), sent);
}

}  // namespace
