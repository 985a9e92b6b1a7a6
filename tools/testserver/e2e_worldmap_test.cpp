// The world map over real TCP: Ctrl+M opens it and asks the server for the group's positions, the own mark
// blinks at its world point, the reply puts the member marks on the window on every other frame, and the next
// key only closes it.
#include <gtest/gtest.h>

#include "platform/display.h"
#include "e2e_fixture.h"
#include "e2e_sample_fixture.h"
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

namespace {

// On the sample data, as a player looks for himself on the world map: the town he stands in is drawn on it
// (its walls and red roofs), and on every other frame the own mark (a red dot in a white ring) blinks inside
// it.
class WorldMapSampleTest : public e2e::SampleGameTest {};

TEST_F(WorldMapSampleTest, TheOwnMarkBlinksOnTheTownTheManStandsIn) {
  ASSERT_TRUE(EnterGame("hero1"));
  Wait(50);
  CtrlKey(plat::Key::M);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw("z"); }));
  Ticks(2);
  // The town: the box its roofs fill.
  const uint16_t roof = Rgb(180, 50, 40);
  int left = 800, top = 600, right = -1, bottom = -1;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (FramePixel(x, y) == roof) left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
  ASSERT_GE(right, 0) << "the town on the world map";
  const auto markIn = [&](int l, int t, int r, int b) {
    int n = 0;
    for (int y = std::max(t, 0); y <= b; ++y)
      for (int x = std::max(l, 0); x <= r; ++x) n += FramePixel(x, y) == 0xF800;
    return n;
  };
  int shown = 0;
  for (int i = 0; i < 2; ++i, Tick()) {
    if (markIn(0, 0, 799, 599) == 0) continue;
    ++shown;
    EXPECT_GE(markIn(left, top, right, bottom), 20) << "the mark's red dot on the town";
    EXPECT_EQ(markIn(left, top, right, bottom), markIn(0, 0, 799, 599)) << "nowhere else";
  }
  EXPECT_EQ(shown, 1) << "the mark shows on every other frame";
}

}  // namespace
