// The world map over real TCP: Ctrl+M opens it and asks the server for the group's positions, the own mark
// blinks at its world point, the reply puts the member marks on the window on every other frame, and the next
// key only closes it.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "e2e_fixture.h"
#include "e2e_warhq_look.h"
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
    KeyPress(k, shift);
    Ticks(4);
  }
};

TEST_F(WorldMapGameTest, CtrlMOpensTheMapAndAsksForTheGroup) {
  ASSERT_TRUE(EnterGame("hero1"));
  Ticks(10);
  EXPECT_NE(FramePixel(400, 10), kWorldMapColour);
  KeyWith(plat::Key::M, plat::kCtrl);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw("z"); }));
  // The map picture covers the screen; the own mark blinks on it, shown on every other frame.
  Tick();
  EXPECT_EQ(FramePixel(400, 10), kWorldMapColour);
  EXPECT_EQ(FramePixel(10, 590), kWorldMapColour);
  int seen = 0;
  for (int i = 0; i < 2; ++i, Tick()) seen += e2e::WorldColourIn(Frame(), 0, 0, 800, 600, kOwnColour) ? 1 : 0;
  EXPECT_EQ(seen, 1) << "the mark shows on every other frame";
  EXPECT_FALSE(e2e::WorldColourIn(Frame(), 0, 0, 800, 600, kMemberColour)) << "no member marks before the reply";

  std::string body;
  for (int i = 0; i < 10; ++i) body += std::string{static_cast<char>(0xA9), 0x06, 0, 0, 0, 0};
  server_->Push(149, body + "xy");
  // The members (all on map 1705, area 17) blink at their one world point, on every other frame.
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourIn(Frame(), 0, 0, 800, 600, kMemberColour); }));
  int memberSeen = 0;
  for (int i = 0; i < 2; ++i, Tick()) memberSeen += e2e::WorldColourIn(Frame(), 0, 0, 800, 600, kMemberColour) ? 1 : 0;
  EXPECT_EQ(memberSeen, 1) << "the member marks show on every other frame";

  const size_t sent = Seen('z').size();
  KeyWith(plat::Key::Space, 0);
  Ticks(3);
  EXPECT_NE(FramePixel(400, 10), kWorldMapColour) << "any key closes the map";
  EXPECT_NE(FramePixel(10, 590), kWorldMapColour);
  EXPECT_EQ(Seen('z').size(), sent);
}

}  // namespace
