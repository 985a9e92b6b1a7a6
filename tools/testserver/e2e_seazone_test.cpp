// The sea-zone siege over real TCP on the sample data (account "seazone1"): aboard his boat on the
// headquarters' sea map the defender sees the battery fort on the land above him, its name "碉堡" on a board
// over its gate, and the small mine on the water down to his right, drawn with the world. A click on the fort
// (also one that comes with the pointer's arrival) asks to enter it; the server refuses: the fort's hit
// points jump over it, a snowball of the own man flies at it and the refusal comes on the notice strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "testsupport/byte_text.h"

namespace {

// The equipment is drawn through colour table 3 (no red, some green and blue), the mines through table 1
// (red alone); the scene's light scales the channels but keeps them apart from the map's colours.
bool ZoneFortInk(uint16_t c) { return (c >> 11) == 0 && (c & 0x07E0) != 0 && (c & 0x1F) != 0; }
bool ZoneMineInk(uint16_t c) { return (c >> 11) != 0 && (c & 0x07FF) == 0 && c != 0xF800; }

class E2eSeaZoneTest : public e2e::SampleGameTest {
 protected:
  // The probe's font: the notice strip and the hit number's digits are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  int CountZone(int left, int top, int w, int h, const std::function<bool(uint16_t)>& ink) const {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(top + h, 600); ++y)
      for (int x = std::max(left, 0); x < std::min(left + w, 800); ++x) n += ink(FramePixel(x, y)) ? 1 : 0;
    return n;
  }
};

TEST_F(E2eSeaZoneTest, TheNamedFortIsClickedAndTheRefusalShowsItsHitPointsASnowballAndANotice) {
  ASSERT_TRUE(EnterGame("seazone1"));
  Noon();  // the picture in its own colours
  // The fort, by the name on its board, stands on the coast above the own boat (the view's middle).
  e2e::PictureCaption::Box name;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "碉堡", name); }, 600)) << "the fort's name";
  EXPECT_LT(name.y, 250);
  EXPECT_GT(CountZone(name.x - 80, name.y, 200, 120, ZoneFortInk), 10000) << "the fort's walls round its board";
  EXPECT_LT(CountZone(0, 200, 800, 400, ZoneFortInk), 100) << "nothing else is drawn so, the boat's water clear";
  // The defender sees the mine, on every frame as it bobs through its eight.
  ASSERT_TRUE(RunUntil([&] { return CountZone(0, 0, 800, 600, ZoneMineInk) > 1000; }, 300)) << "the mine";
  for (int i = 0; i < 40; ++i) {
    Tick();
    ASSERT_GT(CountZone(0, 0, 800, 600, ZoneMineInk), 1000) << "the mine on frame " << i;
  }
  const auto red = [](uint16_t c) { return c == 0xF800; };
  const auto snow = [](uint16_t c) { return c == 0xFFFF; };  // the sample snowball, white
  // Over the fort and between it and the boat (above its sail and name), right of the chat rows.
  const int left = name.x - 60, top = 0, width = 220, height = 220;
  EXPECT_EQ(CountZone(left, top, width, height, red), 0);
  EXPECT_EQ(CountZone(left, top, width, height, snow), 0);
  // Its gate, under the board, clicked as the pointer arrives from the water (the move and the press come in
  // one frame, as a quick hand sends them).
  MoveTo(600, 400);
  Mouse(plat::InputType::MouseMove, name.CentreX(), name.y + 60);
  Mouse(plat::InputType::MouseDown, name.CentreX(), name.y + 60);
  Mouse(plat::InputType::MouseUp, name.CentreX(), name.y + 60);
  Ticks(2);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9E).empty(); }, 200));
  const std::string sent = testkit::HexBytes(Seen(0x9E).back());
  EXPECT_EQ(sent.substr(0, 5), "9E 43");
  EXPECT_EQ(sent.substr(sent.size() - 5), "01 00") << sent;
  // The answer: the hit points' digits jump in red over the fort, the own man's snowball flies at it.
  bool digits = false, ball = false;
  ASSERT_TRUE(RunUntil([&] {
    digits = digits || CountZone(left, top, width, height, red) > 20;
    ball = ball || CountZone(left, top, width, height, snow) > 20;
    return digits && ball;
  }, 100)) << "digits " << digits << ", snowball " << ball;
  // The refusal comes on the notice strip after the notices before it.
  ASSERT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "距离太远或碉堡空间已满无法进入", e2e::kAnyStripColour); }, 1500));
}

}  // namespace
