// The large battles' field as a player sees it on the sample data: the field battle ("fightsiege") stands the
// own man, in the field battle's man figure, on grass and earth rather than a bare floor, and in the
// headquarters war ("hqfwar") the own side's emblem shows as a banner on the own man's chest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "e2e_fight_look.h"

namespace {

// The floor the fight paints where no scene picture lies.
constexpr uint16_t kFieldSceneBareFloor = 0x4A69;
// The own man's robe in the headquarters war (he wears his own figure there).
constexpr uint16_t kFieldSceneHqRobe = 0x39F4;

int FieldSceneRed(uint16_t c) { return (c >> 11) << 3; }
int FieldSceneGreen(uint16_t c) { return ((c >> 5) & 63) << 2; }
int FieldSceneBlue(uint16_t c) { return (c & 31) << 3; }

using E2eFieldSceneTest = e2e::SampleFightTest;

TEST_F(E2eFieldSceneTest, FieldBattleOwnManStandsOnGrass) {
  ASSERT_TRUE(EnterGame("fightsiege"));
  RestPointer();
  e2e::NpcColourBox own;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), sampledata::kSampleFieldBattleBody, own); }, 300))
      << "the own man in view";
  Ticks(20);
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kSampleFieldBattleBody, own));
  // A man, not a block: his face shows above his robe.
  e2e::NpcColourBox face;
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), sampledata::kSampleFieldBattleSkin, face, own.left - 8, own.top - 24,
                                  own.right + 8, own.bottom))
      << "the own man's face";
  EXPECT_LT(face.top, own.top) << "the face above the robe";
  // The field round him (above the command bar's reach, beside and below him): ground in view, no bare floor.
  const plat::Surface& frame = Frame();
  int bare = 0, green = 0, seen = 0;
  const int cx = (own.left + own.right) / 2, cy = (own.top + own.bottom) / 2;
  for (int dy = -60; dy <= 100; dy += 10)
    for (int dx = -240; dx <= 240; dx += 12) {
      const int x = cx + dx, y = cy + dy;
      if (std::abs(dx) < 80 || x < 0 || x >= 800 || y < 180 || y >= 450) continue;
      const uint16_t c = frame.GetPixel(x, y);
      ++seen;
      bare += c == kFieldSceneBareFloor;
      green += FieldSceneGreen(c) > FieldSceneRed(c) + 20 && FieldSceneGreen(c) > FieldSceneBlue(c) + 20;
    }
  ASSERT_GT(seen, 100);
  EXPECT_EQ(bare, 0) << "bare floor beside the own man";
  EXPECT_GT(green, seen / 2) << "grass round the own man";
}

TEST_F(E2eFieldSceneTest, HeadquartersWarBannerWavesOverTheOwnMan) {
  ASSERT_TRUE(EnterGame("hqfwar"));
  RestPointer();
  e2e::NpcColourBox own;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), kFieldSceneHqRobe, own); }, 300)) << "the own man";
  Ticks(20);
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kFieldSceneHqRobe, own));
  // The emblem is added as light on his chest, a badge as wide as a man: its ink brightens what lies under it
  // (the robe, the ground beside him) to a yellow white. It shows as a banner with its cut mark, not as a block,
  // below his head and above his knees (his name stands higher, over his head).
  const plat::Surface& frame = Frame();
  const int head = (own.bottom - own.top) / 3;
  int ink = 0, left = 800, right = -1, top = 600, bottom = -1;
  for (int y = std::max(own.top - head, 0); y <= own.bottom; ++y)
    for (int x = std::max(own.left - 30, 0); x < std::min(own.right + 30, 800); ++x) {
      const uint16_t c = frame.GetPixel(x, y);
      if (FieldSceneRed(c) < 200 || FieldSceneGreen(c) < 200) continue;
      ++ink;
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  ASSERT_GT(ink, 200) << "the banner on the own man";
  EXPECT_LE(right - left, 36) << "one banner";
  EXPECT_LT(ink, (right - left + 1) * (bottom - top + 1) * 9 / 10) << "a banner with its cut mark, not a block";
  EXPECT_GE(top, own.top) << "below his head";
  EXPECT_LT(bottom, own.bottom) << "above his knees";
  EXPECT_LE(std::abs((left + right) / 2 - (own.left + own.right) / 2), 4) << "on him";
}

}  // namespace
