// The sea-zone siege over real TCP on the sample data (account "seazone1"): aboard his boat on the
// headquarters' sea map the defender sees the battery fort on the coast and the small mine on the water,
// drawn with the world; a click on the fort sends the request to enter it.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "sampledata_sea.h"
#include "testsupport/byte_text.h"

namespace {

class E2eSeaZoneTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(); }
  int CountZone(int left, int top, int w, int h, uint16_t colour) const {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(top + h, 600); ++y)
      for (int x = std::max(left, 0); x < std::min(left + w, 800); ++x) n += FramePixel(x, y) == colour ? 1 : 0;
    return n;
  }
};

TEST_F(E2eSeaZoneTest, TheFortAndTheMineAreDrawnInTheSeaSceneAndAFortClickAsksToEnterIt) {
  ASSERT_TRUE(EnterGame("seazone1"));
  // The fort's figure (200 x 180) stands 100 right of and 150 below the own man, who is in the view's middle.
  ASSERT_TRUE(RunUntil([&] { return CountZone(0, 0, 800, 600, sampledata::kSeaHqBatteryColour) > 5000; }, 600));
  EXPECT_GT(CountZone(0, 0, 800, 600, sampledata::kSeaHqMineColour), 200) << "the defender sees the mine";
  // Find the fort's pixels and click on one of them.
  int fx = -1, fy = -1;
  for (int y = 300; y < 600 && fx < 0; ++y)
    for (int x = 300; x < 800; ++x)
      if (FramePixel(x, y) == sampledata::kSeaHqBatteryColour) {
        fx = x + 20;
        fy = y + 20;
        break;
      }
  ASSERT_GE(fx, 0);
  MoveTo(fx, fy);
  Ticks(2);
  Click(fx, fy);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9E).empty(); }, 200));
  const std::string sent = testkit::HexBytes(Seen(0x9E).back());
  EXPECT_EQ(sent.substr(0, 5), "9E 43");
  EXPECT_EQ(sent.substr(sent.size() - 5), "01 00") << sent;
}

}  // namespace
