// The scenery a newcomer meets in fresh sample data reads as what it is, through the client's own picture and
// figure loaders: the lumber trees stand on a trunk under a shaded crown, the campfires show logs under
// flickering flames, a grill's spit crosses over the fire and leaves it in view, the horses stand on four legs
// with their head to the side they face and their tail to the other, the sea mines bob, and the pirate ship
// flies a flag over its sails.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "sample_client.h"
#include "sampledata_sea.h"
#include "shared_sample_folder.h"

namespace {

bool LoadScenery(const std::string& archive, const std::string& entry, Tqe_Mem8bit& picture) {
  Tqe_MrgFile mrg(archive, MrgMissing::Empty);
  const int32_t index = mrg.IndexOf(entry);
  if (index < 0) return false;
  mrg.Seek(index, 0);
  picture.LoadFromMrg(mrg, index);
  return picture.Width() > 0;
}

int Red(uint16_t c) { return (c >> 11) << 3; }
int Green(uint16_t c) { return ((c >> 5) & 63) << 2; }
int Blue(uint16_t c) { return (c & 31) << 3; }
// Wood and bark: brown, red over green over blue, not bright.
bool Brown(uint16_t c) { return c != 0 && Red(c) > Green(c) + 20 && Green(c) > Blue(c) && Red(c) < 170; }
// A flame: bright red with some green (orange to yellow).
bool Flame(uint16_t c) { return Red(c) >= 240 && Green(c) >= 100; }

TEST(SampleSceneryPictures, LumberTreesStandOnATrunkUnderAShadedCrown) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  for (const char* name : {"rTree1", "rTree2", "yTree1", "yTree2", "bTree1", "bTree2"}) {
    SCOPED_TRACE(name);
    Tqe_Mem8bit tree;
    ASSERT_TRUE(LoadScenery("pic\\ItemNpc1.mrg", name, tree));
    ASSERT_EQ(tree.Width(), 192);
    ASSERT_EQ(tree.Height(), 235);
    // The trunk: bark down the middle of the lowest rows, bare ground either side of it.
    for (int y = 190; y < 230; y += 8) EXPECT_TRUE(Brown(tree.PixelAt(96, y))) << "bark at row " << y;
    EXPECT_EQ(tree.PixelAt(40, 225), 0) << "ground left of the trunk";
    EXPECT_EQ(tree.PixelAt(152, 225), 0) << "ground right of the trunk";
    // The crown: leaves in more than two shades (lit, shaded, the edge), none of them the trunk's colours.
    std::set<uint16_t> bark, shades;
    for (int y = 190; y < 235; ++y)
      for (int x = 0; x < 192; ++x) bark.insert(tree.PixelAt(x, y));
    int leaves = 0;
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 192; ++x) {
        const uint16_t c = tree.PixelAt(x, y);
        if (bark.count(c)) continue;
        shades.insert(c);
        ++leaves;
      }
    EXPECT_GT(leaves, 12000) << "a full crown";
    EXPECT_GE(shades.size(), 3u) << "a crown shaded, not one flat colour";
  }
}

TEST(SampleSceneryPictures, CampfiresShowLogsUnderFlamesThatFlicker) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  for (const auto& [name, height] : {std::pair{"bfire", 96}, std::pair{"mfire", 48}, std::pair{"sfire", 48}}) {
    SCOPED_TRACE(name);
    Tqe_Mem8bit fire;
    ASSERT_TRUE(LoadScenery("pic\\ItemNpc1.mrg", name, fire));
    ASSERT_EQ(fire.Width(), 4 * 96);
    ASSERT_EQ(fire.Height(), height);
    std::vector<std::vector<uint16_t>> frames;
    for (int k = 0; k < 4; ++k) {
      int logs = 0, flames = 0, flamesOverLogs = 0;
      std::vector<uint16_t> frame;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < 96; ++x) {
          const uint16_t c = fire.PixelAt(k * 96 + x, y);
          frame.push_back(c);
          logs += y >= height - 20 && Brown(c);
          flames += Flame(c);
          flamesOverLogs += y < height - 20 && Flame(c);
        }
      EXPECT_GT(logs, 300) << "the logs of frame " << k;
      EXPECT_GT(flamesOverLogs, 100) << "the flames over them in frame " << k;
      EXPECT_GT(flames, flamesOverLogs) << "the flames reach down between the logs in frame " << k;
      frames.push_back(frame);
    }
    for (int k = 1; k < 4; ++k) EXPECT_NE(frames[k], frames[k - 1]) << "frame " << k << " flickers";
  }
}

TEST(SampleSceneryPictures, AGrillsSpitCrossesOverTheFireAndLeavesItInView) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  // The grill is drawn 20 left of the fire's picture and 30 above it: the fire's 96 x 96 lies at (20, 30).
  std::vector<uint16_t> empty;
  for (const char* name : {"gempty", "gother", "gfish", "gchick", "gpig"}) {
    SCOPED_TRACE(name);
    Tqe_Mem8bit grill;
    ASSERT_TRUE(LoadScenery("pic\\ItemNpc1.mrg", name, grill));
    ASSERT_EQ(grill.Width(), 6 * 144);
    ASSERT_EQ(grill.Height(), 144);
    // A spit: one row drawn all across the fire and beyond either side of it.
    bool spit = false;
    for (int y = 0; y < 80 && !spit; ++y) {
      bool whole = true;
      for (int x = 12; x < 124 && whole; ++x) whole = grill.PixelAt(x, y) != 0;
      spit = whole;
    }
    EXPECT_TRUE(spit) << "the spit across the fire";
    // Under the spit the fire shows: most of the fire's lower half is left see-through.
    int open = 0;
    for (int y = 78; y < 126; ++y)
      for (int x = 36; x < 100; ++x) open += grill.PixelAt(x, y) == 0;
    EXPECT_GT(open, 64 * 48 * 3 / 4) << "the fire in view under the spit";
    std::vector<uint16_t> middle;
    for (int y = 10; y < 70; ++y)
      for (int x = 30; x < 110; ++x) middle.push_back(grill.PixelAt(x, y));
    if (empty.empty()) empty = middle;
    else EXPECT_NE(middle, empty) << "food on the spit";
  }
}

using SampleFigureLooksTest = SampleDataClientTest;

// A figure drawn whole into an empty picture of 240 x 240.
void DrawnFigure(Tqe_PlainPic& pic, int32_t figure, int action, int direction, int frame) {
  mainrole->DrawFigure(120, 200, nullptr, figure, action, direction, frame, pic, 0, 0, true, false, 0, 0);
}

struct Ink {
  int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
  int topX = 0;  // the column of the highest drawn pixel
};
Ink InkOf(const Tqe_PlainPic& pic) {
  Ink ink;
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) {
      if (pic.Pixels()[static_cast<size_t>(y) * pic.Width() + x] == 0) continue;
      if (y < ink.top) ink.top = y, ink.topX = x;
      ink.bottom = std::max(ink.bottom, y);
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
  return ink;
}

// The runs of drawn pixels along a row.
int RunsOnRow(const Tqe_PlainPic& pic, int y) {
  int runs = 0;
  bool in = false;
  for (int x = 0; x < pic.Width(); ++x) {
    const bool drawn = pic.Pixels()[static_cast<size_t>(y) * pic.Width() + x] != 0;
    runs += drawn && !in;
    in = drawn;
  }
  return runs;
}

TEST_F(SampleFigureLooksTest, HorsesStandOnFourLegsWithTheHeadWhereTheyFaceAndTheTailBehind) {
  StartOnSampleData(3);
  ASSERT_NE(mainrole, nullptr);
  for (int32_t figure : {20581, 20582, 20586, 20587})
    for (const auto& [direction, facing] : {std::pair{2, -1}, std::pair{6, 1}, std::pair{3, -1}, std::pair{5, 1}}) {
      SCOPED_TRACE(testing::Message() << figure << " direction " << direction);
      Tqe_PlainPic standing(240, 240);
      DrawnFigure(standing, figure, 2, direction, 0);
      const Ink ink = InkOf(standing);
      ASSERT_GE(ink.bottom, 0) << "drawn";
      // Four legs under the body, apart from each other a little above the hooves.
      EXPECT_GE(RunsOnRow(standing, ink.bottom - 6), 4) << "four legs";
      // The head is the highest point, toward the side it faces; the tail hangs at the other end.
      const int middle = (ink.left + ink.right) / 2;
      EXPECT_GT((ink.topX - middle) * facing, 10) << "the head where it faces";
      const int tailX = facing > 0 ? ink.left + 1 : ink.right - 1;
      int tailRows = 0;
      for (int y = ink.top; y <= ink.bottom; ++y) tailRows += standing.Pixels()[static_cast<size_t>(y) * 240 + tailX] != 0;
      EXPECT_GT(tailRows, 6) << "the tail behind";
      // Walking, the legs move from frame to frame.
      Tqe_PlainPic a(240, 240), b(240, 240);
      DrawnFigure(a, figure, 1, direction, 0);
      DrawnFigure(b, figure, 1, direction, 2);
      EXPECT_FALSE(std::equal(a.Pixels(), a.Pixels() + 240 * 240, b.Pixels())) << "the legs step";
    }
}

TEST_F(SampleFigureLooksTest, SeaMinesBobOnTheWater) {
  StartOnSampleData(3);
  ASSERT_NE(mainrole, nullptr);
  // Each mine rises and sinks through its frames: its highest point moves.
  for (int32_t figure : {41193, 41194}) {
    std::set<int> tops;
    for (int frame = 0; frame < 8; ++frame) {
      Tqe_PlainPic mine(240, 240);
      DrawnFigure(mine, figure, 1, 0, frame);
      tops.insert(InkOf(mine).top);
    }
    EXPECT_GE(tops.size(), 3u) << figure << " bobs";
  }
}

TEST_F(SampleFigureLooksTest, ThePirateShipFliesItsFlagOverItsSails) {
  StartOnSampleData(3);
  ASSERT_NE(mainrole, nullptr);
  // The pirate ship: its hull of the pirates' wood, wider than anything over it, and the flag's white bones
  // on black at the top, above the dark sails.
  for (int direction : {0, 2, 6}) {
    SCOPED_TRACE(testing::Message() << "direction " << direction);
    Tqe_PlainPic ship(240, 240);
    DrawnFigure(ship, sampledata::kSeaPirateFigure, 2, direction, 0);
    const Ink ink = InkOf(ship);
    ASSERT_GE(ink.bottom, 0);
    int hull = 0, bones = 0, sails = 0;
    for (int y = ink.top; y <= ink.bottom; ++y)
      for (int x = ink.left; x <= ink.right; ++x) {
        const uint16_t c = ship.Pixels()[static_cast<size_t>(y) * 240 + x];
        hull += c == sampledata::kSeaPirateHullColour;
        bones += y < ink.top + 16 && c != 0 && Red(c) > 200 && Green(c) > 200 && Blue(c) > 200;
        sails += y >= ink.top + 16 && c != 0 && Red(c) < 64 && Green(c) < 64 && Blue(c) < 64;
      }
    EXPECT_GT(hull, 1500) << "the hull";
    EXPECT_GT(bones, 12) << "the skull and bones";
    EXPECT_GT(sails, 1500) << "the black sails";
  }
}

}  // namespace
