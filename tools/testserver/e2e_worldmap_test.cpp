// The world map over real TCP: Ctrl+M opens it and asks the server for the group's positions, the own mark
// blinks at its world point, the reply puts the member marks on the window on every other frame, and the next
// key only closes it.
#include <gtest/gtest.h>

#include "windows/hud/Dorn_WorldMap.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_manmanager.h"
#include "platform/display.h"
#include "stage/qe_scene.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "testserver.h"

namespace {

constexpr uint16_t kWorldMapColour = 0x0410, kOwnColour = 0xF81F, kMemberColour = 0xFFE0;

class WorldMapGameTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("Map031", e2e::SolidPicture(800, 600, kWorldMapColour));
    menu.Add("inf005", e2e::SolidPicture(24, 12, kOwnColour));
    menu.Add("inf006", e2e::SolidPicture(24, 12, kMemberColour));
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
  EXPECT_EQ(FramePixel(400, 10), kWorldMapColour);
  ASSERT_TRUE(own.has_value());
  const int ox = own->x - qe_DornMapForm->ScrollX() + 6, oy = own->y - qe_DornMapForm->ScrollY() + 6;
  ASSERT_TRUE(ox >= 0 && ox < 800 && oy >= 0 && oy < 600) << ox << "," << oy;
  int seen = 0;
  for (int i = 0; i < 2; ++i, Tick()) seen += FramePixel(ox, oy) == kOwnColour ? 1 : 0;
  EXPECT_EQ(seen, 1) << "the mark shows on every other frame";

  std::string body;
  for (int i = 0; i < 10; ++i) body += std::string{static_cast<char>(0xA9), 0x06, 0, 0, 0, 0};
  server_->Push(149, body + "xy");
  ASSERT_TRUE(RunUntil([] { return qe_DornMapForm->MemberCount == 10; }));
  // The members (all on map 1705, area 17) blink at their world point, on every other frame.
  const auto member = worldmap::MemberMarkPoint(1705, 0, 0);
  ASSERT_TRUE(member.has_value());
  const int mx = member->x - qe_DornMapForm->ScrollX() + 6, my = member->y - qe_DornMapForm->ScrollY() + 6;
  ASSERT_TRUE(mx >= 0 && mx < 800 && my >= 0 && my < 600) << mx << "," << my;
  int memberSeen = 0;
  for (int i = 0; i < 2; ++i, Tick()) memberSeen += FramePixel(mx, my) == kMemberColour ? 1 : 0;
  EXPECT_EQ(memberSeen, 1) << "the member marks show on every other frame";

  const size_t sent = Seen('z').size();
  KeyWith(plat::Key::Space, 0);
  Ticks(3);
  EXPECT_FALSE(qe_DornMapForm->Visible) << "any key closes the map";
  EXPECT_EQ(Seen('z').size(), sent);
}

}  // namespace
