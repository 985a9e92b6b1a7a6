// The sea-zone siege over real TCP on the sample data (account "seazone1"): aboard his boat on the
// headquarters' sea map the defender sees the battery fort on the land above him and the small mine on the
// water down to his right,
// drawn with the world; a click on the fort sends the request to enter it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "e2e_sample_fixture.h"
#include "testsupport/byte_text.h"

namespace {

// The equipment is drawn through colour table 3 (no red, some green and blue), the mines through table 1
// (red alone); the scene's light scales the channels but keeps them apart from the map's colours.
bool ZoneFortInk(uint16_t c) { return (c >> 11) == 0 && (c & 0x07E0) != 0 && (c & 0x1F) != 0; }
bool ZoneMineInk(uint16_t c) { return (c >> 11) != 0 && (c & 0x07FF) == 0 && c != 0xF800; }

class E2eSeaZoneTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(); }
  int CountZone(int left, int top, int w, int h, const std::function<bool(uint16_t)>& ink) const {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(top + h, 600); ++y)
      for (int x = std::max(left, 0); x < std::min(left + w, 800); ++x) n += ink(FramePixel(x, y)) ? 1 : 0;
    return n;
  }
  // The fort's figure: the middle of the box its ink fills (on the ink).
  bool ZoneFortMiddle(int& x, int& y) const {
    int left = 800, top = 600, right = -1, bottom = -1;
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px < 800; ++px)
        if (ZoneFortInk(FramePixel(px, py))) {
          left = std::min(left, px);
          top = std::min(top, py);
          right = std::max(right, px);
          bottom = std::max(bottom, py);
        }
    x = (left + right) / 2;
    y = (top + bottom) / 2;
    return right >= 0 && ZoneFortInk(FramePixel(x, y));
  }
};

TEST_F(E2eSeaZoneTest, TheFortAndTheMineAreDrawnInTheSeaSceneAndAFortClickAsksToEnterIt) {
  ASSERT_TRUE(EnterGame("seazone1"));
  // The fort's figure stands on the coast above the own boat (the view's middle).
  ASSERT_TRUE(RunUntil([&] { return CountZone(230, 0, 240, 170, ZoneFortInk) > 30000; }, 600));
  EXPECT_LT(CountZone(0, 200, 800, 400, ZoneFortInk), 100) << "nothing else is drawn so, the boat's water clear";
  // The defender sees the mine (the sample's mine figure has one frame of the eight the entry steps through).
  EXPECT_TRUE(RunUntil([&] { return CountZone(0, 0, 800, 600, ZoneMineInk) > 1000; }, 300));
  int fx = 0, fy = 0;
  ASSERT_TRUE(ZoneFortMiddle(fx, fy)) << "the fort";
  Click(fx, fy);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9E).empty(); }, 200));
  const std::string sent = testkit::HexBytes(Seen(0x9E).back());
  EXPECT_EQ(sent.substr(0, 5), "9E 43");
  EXPECT_EQ(sent.substr(sent.size() - 5), "01 00") << sent;
}

}  // namespace
