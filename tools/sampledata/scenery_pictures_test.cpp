// The scenery a newcomer meets in fresh sample data reads as what it is, through the client's own picture and
// figure loaders: the lumber trees stand on a trunk under a shaded crown, the campfires show logs under
// flickering flames, a grill's spit crosses over the fire and leaves it in view, the horses stand on four legs
// with their head to the side they face and their tail to the other, the sea mines bob, and the pirate ship
// flies a flag over its sails; the ores are rough lumps that glint, the fish leap with an eye and a forked tail,
// the seeds are a tied bag beside a sprouting seed and the sandcastles rise tower by tower on their heap.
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

// Near white, as a glint or the white of an eye.
bool White(uint16_t c) { return c != 0 && Red(c) >= 240 && Green(c) >= 240 && Blue(c) >= 240; }
bool Dark(uint16_t c) { return c != 0 && Red(c) < 48 && Green(c) < 48 && Blue(c) < 48; }
// The drawn width of row y between columns left and right (rightmost drawn - leftmost drawn + 1; 0 for none).
int DrawnWidth(const Tqe_Mem8bit& pic, int y, int left, int right) {
  int first = -1, last = -1;
  for (int x = left; x < right; ++x)
    if (pic.PixelAt(x, y) != 0) {
      if (first < 0) first = x;
      last = x;
    }
  return first < 0 ? 0 : last - first + 1;
}

TEST(SampleSceneryPictures, OresAreRoughLumpsWithGlintsThatSparkle) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  for (const char* name : {"sun", "moon", "star"}) {
    SCOPED_TRACE(name);
    Tqe_Mem8bit ore;
    ASSERT_TRUE(LoadScenery("pic\\ItemNpc1.mrg", name, ore));
    ASSERT_EQ(ore.Width(), 96);
    ASSERT_EQ(ore.Height(), 5 * 48);
    std::vector<std::set<std::pair<int, int>>> glints(5);
    for (int k = 0; k < 5; ++k) {
      std::set<uint16_t> tones;
      int drawn = 0, lowest = -1;
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 96; ++x) {
          const uint16_t c = ore.PixelAt(x, k * 48 + y);
          if (c == 0) continue;
          ++drawn;
          lowest = y;
          if (White(c)) glints[k].insert({x, y});
          else tones.insert(c);
        }
      // A lump lying on the ground across most of the frame, in lit, plain and shaded faces.
      EXPECT_GT(drawn, 2000) << "frame " << k;
      EXPECT_GE(lowest, 42) << "resting on the ground in frame " << k;
      EXPECT_GE(tones.size(), 4u) << "faces in several shades in frame " << k;
      // Glints on the rock: bright points with drawn rock either side of them.
      EXPECT_GE(glints[k].size(), 8u) << "glints in frame " << k;
      for (const auto& [x, y] : glints[k])
        EXPECT_TRUE(ore.PixelAt(x - 4, k * 48 + y) != 0 && ore.PixelAt(x + 4, k * 48 + y) != 0)
            << "a glint off the rock at " << x << "," << y << " in frame " << k;
    }
    for (int k = 1; k < 5; ++k) EXPECT_NE(glints[k], glints[k - 1]) << "the glints move in frame " << k;
  }
}

TEST(SampleSceneryPictures, FishLeapWithAnEyeAndAForkedTail) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  for (const char* name : {"yfish", "rfish", "bfish"}) {
    SCOPED_TRACE(name);
    Tqe_Mem8bit fish;
    ASSERT_TRUE(LoadScenery("pic\\ItemNpc1.mrg", name, fish));
    ASSERT_EQ(fish.Width(), 48);
    ASSERT_EQ(fish.Height(), 5 * 96);
    std::vector<std::vector<uint16_t>> frames;
    for (int k = 0; k < 5; ++k) {
      const int top = k * 96;
      // The head up: an eye, a dark pupil beside white, in the upper third.
      bool eye = false;
      for (int y = 4; y < 32 && !eye; ++y)
        for (int x = 3; x < 45 && !eye; ++x) {
          if (!Dark(fish.PixelAt(x, top + y))) continue;
          for (int d = 1; d <= 3 && !eye; ++d)
            eye = White(fish.PixelAt(x - d, top + y)) || White(fish.PixelAt(x + d, top + y)) ||
                  White(fish.PixelAt(x, top + y - d)) || White(fish.PixelAt(x, top + y + d));
        }
      EXPECT_TRUE(eye) << "an eye in frame " << k;
      // The tail: below a narrow root it spreads wider than the root, into two points.
      int root = 48, spread = 0;
      for (int y = 64; y < 78; ++y) root = std::min(root, DrawnWidth(fish, top + y, 0, 48));
      for (int y = 80; y < 96; ++y) spread = std::max(spread, DrawnWidth(fish, top + y, 0, 48));
      EXPECT_GT(root, 0) << "the tail's root in frame " << k;
      EXPECT_GT(spread, 2 * root) << "the tail spreads below its root in frame " << k;
      bool forked = false;
      for (int y = 84; y < 96 && !forked; ++y) {
        int runs = 0;
        bool in = false;
        for (int x = 0; x < 48; ++x) {
          const bool drawn = fish.PixelAt(x, top + y) != 0;
          runs += drawn && !in;
          in = drawn;
        }
        forked = runs >= 2;
      }
      EXPECT_TRUE(forked) << "the tail forked in frame " << k;
      std::vector<uint16_t> frame;
      for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 48; ++x) frame.push_back(fish.PixelAt(x, top + y));
      frames.push_back(frame);
    }
    for (int k = 1; k < 5; ++k) EXPECT_NE(frames[k], frames[k - 1]) << "the tail beats in frame " << k;
  }
}

TEST(SampleSceneryPictures, SeedsAreATiedBagBesideASproutingSeed) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  for (const char* name : {"rSeed", "ySeed", "bSeed"}) {
    SCOPED_TRACE(name);
    Tqe_Mem8bit seed;
    ASSERT_TRUE(LoadScenery("pic\\ItemNpc2.mrg", name, seed));
    ASSERT_EQ(seed.Width(), 50);
    ASSERT_EQ(seed.Height(), 30);
    // The bag at the left: its open mouth and its round body both wider than the neck the cord ties.
    int mouth = 0, neck = 50, body = 0;
    for (int y = 2; y < 8; ++y) mouth = std::max(mouth, DrawnWidth(seed, y, 0, 31));
    for (int y = 11; y < 14; ++y) neck = std::min(neck, DrawnWidth(seed, y, 0, 31));
    for (int y = 15; y < 25; ++y) body = std::max(body, DrawnWidth(seed, y, 0, 31));
    EXPECT_GT(neck, 0) << "the neck";
    EXPECT_GE(mouth, neck + 6) << "the mouth open over the tied neck";
    EXPECT_GE(body, neck + 12) << "the body round under the neck";
    // The sprout: green leaves in the upper half.
    int leaves = 0;
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 50; ++x) {
        const uint16_t c = seed.PixelAt(x, y);
        leaves += c != 0 && Green(c) > Red(c) + 40 && Green(c) > Blue(c) + 40;
      }
    EXPECT_GE(leaves, 20) << "the sprout's leaves";
  }
}

// The merlons along the top of a picture: the dips of its outline (the highest drawn point of each column)
// at least 4 rows below drawn columns within 6 on both sides.
int Merlons(const Tqe_Mem8bit& pic) {
  std::vector<int> top(static_cast<size_t>(pic.Width()), pic.Height());
  for (int x = 0; x < pic.Width(); ++x)
    for (int y = 0; y < pic.Height(); ++y)
      if (pic.PixelAt(x, y) != 0) {
        top[static_cast<size_t>(x)] = y;
        break;
      }
  const auto at = [&](int x) { return x < 0 || x >= pic.Width() ? pic.Height() : top[static_cast<size_t>(x)]; };
  int dips = 0;
  bool in = false;
  for (int x = 0; x < pic.Width(); ++x) {
    bool left = false, right = false;
    for (int d = 1; d <= 6; ++d) {
      left = left || at(x - d) + 4 <= at(x);
      right = right || at(x + d) + 4 <= at(x);
    }
    const bool dip = at(x) < pic.Height() && left && right;
    dips += dip && !in;
    in = dip;
  }
  return dips;
}

TEST(SampleSceneryPictures, SandcastlesRiseTowerByTowerOnTheirHeap) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  for (int look = 1; look <= 3; ++look) {
    int firstTop = 0, firstMerlons = 0;
    for (int stage = 1; stage <= 6; ++stage) {
      const std::string name = "ksand" + std::to_string(look) + std::to_string(stage);
      SCOPED_TRACE(name);
      Tqe_Mem8bit castle;
      ASSERT_TRUE(LoadScenery("pic\\ItemNpc2.mrg", name, castle));
      ASSERT_EQ(castle.Width(), 150);
      ASSERT_EQ(castle.Height(), 150);
      // On its heap at the bottom, across most of the picture.
      EXPECT_GT(DrawnWidth(castle, 135, 0, 150), 120) << "the heap";
      int highest = 150;
      for (int y = 0; y < 150 && highest == 150; ++y)
        if (DrawnWidth(castle, y, 0, 150) > 0) highest = y;
      // Towers topped with merlons, more and higher as it is built.
      const int merlons = Merlons(castle);
      EXPECT_GE(merlons, 2) << "a tower's merlons";
      if (stage == 1) {
        firstTop = highest;
        firstMerlons = merlons;
      } else if (stage >= 5) {
        EXPECT_LT(highest, firstTop - 30) << "taller than the first stage";
        EXPECT_GT(merlons, firstMerlons + 4) << "more towers than the first stage";
      }
    }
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
