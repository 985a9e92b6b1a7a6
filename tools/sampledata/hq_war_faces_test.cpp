// The headquarters pieces and the war battle's effect strips in fresh sample data, read through the client's
// own picture loader: the cabinets and the walls show what they are (more than their ground colour, the
// cabinet's middle between its doors in the cabinet colour, the wall's bricks in the placed kinds' colour),
// the editing view's cell marks differ in shape, and every frame of the level-up and one-shot strips has ink of its own, each unlike the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "sampledata_hq.h"
#include "sampledata_warmode.h"
#include "shared_sample_folder.h"

namespace {

// A picture of an archive, left empty (with a failure) when it is missing.
void HqWarPicture(const std::string& archive, const std::string& entry, Tqe_Mem8bit& picture) {
  Tqe_MrgFile mrg(archive, MrgMissing::Empty);
  const int32_t index = mrg.IndexOf(entry);
  if (index < 0) {
    ADD_FAILURE() << entry << " is not in " << archive;
    return;
  }
  mrg.Seek(index, 0);
  picture.LoadFromMrg(mrg, index);
}

// The colours (other than the key) that show in the rectangle, counted by pixel.
std::vector<uint16_t> HqWarCell(const Tqe_Mem8bit& p, int left, int top, int width, int height) {
  std::vector<uint16_t> cell;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) cell.push_back(p.PixelAt(x, y));
  return cell;
}

int HqWarInk(const std::vector<uint16_t>& cell, uint16_t colour = 0) {
  int n = 0;
  for (uint16_t c : cell) n += colour == 0 ? c != 0 : c == colour;
  return n;
}

TEST(SampleHqWarFacesTest, CabinetsAndWallsShowWhatTheyAre) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  // The unlocked cabinet of the war map (kind 74) and a locked one (72): a cornice, doors and handles round a
  // middle of the cabinet colour, and the two unlike each other (the locked one reads 有锁柜子).
  Tqe_Mem8bit unlocked, locked;
  HqWarPicture("pic\\KComMrg4.Mrg", "t05074", unlocked);
  HqWarPicture("pic\\KComMrg4.Mrg", "t05072", locked);
  ASSERT_EQ(unlocked.Width(), 96);
  ASSERT_EQ(unlocked.Height(), 80);
  const std::vector<uint16_t> cabinet = HqWarCell(unlocked, 0, 0, 96, 80);
  EXPECT_GT(HqWarInk(cabinet, sampledata::kHqCabinetColour), 96 * 80 / 4) << "the cabinet's body";
  EXPECT_GT(HqWarInk(cabinet) - HqWarInk(cabinet, sampledata::kHqCabinetColour), 96 * 80 / 4)
      << "the cabinet's cornice, doors and handles";
  EXPECT_EQ(unlocked.PixelAt(48, 44), sampledata::kHqCabinetColour) << "between the doors, above its foot";
  EXPECT_NE(cabinet, HqWarCell(locked, 0, 0, 96, 80)) << "the locked cabinet looks like the unlocked one";
  // The war-map wall (kind 98) and the grounds' wall pieces: merlons (clear gaps between them on the top
  // rows) over bricks with mortar.
  const struct {
    const char* entry;
    int height;
    uint16_t colour;
  } walls[] = {{"t05098", 80, sampledata::kHqObjectColour}, {"t00001", 48, sampledata::kHqWallColour}};
  for (const auto& w : walls) {
    Tqe_Mem8bit wall;
    HqWarPicture("pic\\KComMrg.Mrg", w.entry, wall);
    ASSERT_EQ(wall.Height(), w.height) << w.entry;
    const std::vector<uint16_t> face = HqWarCell(wall, 0, 0, 96, w.height);
    EXPECT_GT(HqWarInk(face, w.colour), 96 * w.height / 2) << w.entry << ": its stones";
    EXPECT_LT(HqWarInk(face), 96 * w.height) << w.entry << ": no gaps between the merlons";
    EXPECT_EQ(wall.PixelAt(22, 4), 0) << w.entry << ": a gap between two merlons";
    EXPECT_NE(wall.PixelAt(12, 4), 0) << w.entry << ": a merlon";
    int mortar = 0;
    for (uint16_t c : face) mortar += c != 0 && c != w.colour;
    EXPECT_GT(mortar, 96 * 3) << w.entry << ": the rims and mortar between the bricks";
  }
}

TEST(SampleHqWarFacesTest, TheCellMarksDifferInShape) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  // The blocked cell, the delete cursor and the move cursor: each band has ink, and no two have it in the same
  // places (a player tells the delete cursor from the move cursor by its cross, not only by its colour).
  Tqe_Mem8bit marks;
  HqWarPicture("pic\\KComMrg.Mrg", "Mark12", marks);
  ASSERT_EQ(marks.Height(), 132);
  std::vector<std::vector<bool>> shapes;
  for (int band = 1; band <= 3; ++band) {
    std::vector<bool> shape;
    for (uint16_t c : HqWarCell(marks, 0, 33 * band, 96, 33)) shape.push_back(c != 0);
    EXPECT_GT(std::count(shape.begin(), shape.end(), true), 150) << "band " << band;
    for (const std::vector<bool>& other : shapes) EXPECT_NE(shape, other) << "band " << band;
    shapes.push_back(shape);
  }
}

TEST(SampleHqWarFacesTest, WarLevelUpAndOneShotStripsAnimate) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  const struct {
    const char* entry;
    int width, height;
    uint16_t colour;
  } strips[] = {{"twelve_9", sampledata::kWarLevelUpWidth, sampledata::kWarLevelUpHeight, sampledata::kWarLevelUpColour},
                {"twelve_8", sampledata::kWarBlastWidth, sampledata::kWarBlastHeight, sampledata::kWarBlastColour}};
  for (const auto& s : strips) {
    Tqe_Mem8bit strip;
    HqWarPicture("pic\\twelve2.mrg", s.entry, strip);
    ASSERT_EQ(strip.Width(), s.width * sampledata::kWarEffectFrames) << s.entry;
    ASSERT_EQ(strip.Height(), s.height) << s.entry;
    std::vector<uint16_t> previous;
    for (int k = 0; k < sampledata::kWarEffectFrames; ++k) {
      const std::vector<uint16_t> frame = HqWarCell(strip, s.width * k, 0, s.width, s.height);
      EXPECT_GT(HqWarInk(frame, s.colour), 200) << s.entry << " frame " << k;
      EXPECT_LT(HqWarInk(frame), s.width * s.height / 2) << s.entry << " frame " << k << " hides the battle";
      EXPECT_NE(frame, previous) << s.entry << " frame " << k << " repeats the one before";
      previous = frame;
    }
  }
}

}  // namespace
