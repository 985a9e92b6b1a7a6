// The sample data holds a picture for every name the mail windows read, at the sizes they cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/qe_file.h"
#include "menu_pictures_check.h"
#include "platform/surface.h"
#include "shared_sample_folder.h"

namespace {

// The compose window's receiver and title boxes are named left of them, in dark ink on the paper, where the
// read window's heading (64 x 52 at (27, 30)) covers the names again.
TEST(SampleSocialPicturesTest, ComposeWindowNamesItsFields) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  const uint16_t ink = plat::Rgb565(70, 40, 20);
  for (const char* name : {"bok006", "bok006s"}) {
    const sampletest::MenuPicture p = sampletest::ReadMenuPicture(menu, name);
    ASSERT_EQ(p.width, 274) << name;
    const struct {
      std::u32string word;
      int top;
    } fields[] = {{U"收件人", 32}, {U"标题", 64}};
    for (const auto& field : fields) {
      int left = p.width, right = 0, count = 0;
      for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
          if (p.At(x, y) == ink && y >= field.top && y < field.top + 16) {
            left = std::min(left, x);
            right = std::max(right, x + 1);
            ++count;
          }
      EXPECT_GE(count, 20 * static_cast<int>(field.word.size())) << name;  // strokes, not a stray dot
      EXPECT_LE(right, 86) << name << ": the name runs into its box";
      EXPECT_GE(left, 27) << name << ": the read window's heading leaves the name uncovered";
    }
  }
}

TEST(SampleSocialPicturesTest, EveryMailPictureIsInTheMenuArchive) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  sampletest::ExpectMenuPictures({{"bok006", 274, 315}, {"bok006s", 274, 315}, {"bok015", 400, 345},
                                  {"bok015s", 400, 345}, {"bok008", 64, 52}, {"bok001", 96, 20},
                                  {"bok002s", 96, 20}, {"bok007", 96, 20}, {"bok009s", 96, 20},
                                  {"bok010", 96, 20}, {"bok011s", 96, 20}, {"rea001", 96, 20},
                                  {"bok003", 24, 12}, {"bok004", 24, 12}, {"bok005", 24, 12}, {"rea002", 240, 10},
                                  {"add010", 0, 0}, {"cls002", 0, 0}, {"scr003", 0, 0}});
}

TEST(SampleSocialPicturesTest, EveryChatSettingPictureIsInTheMenuArchive) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  sampletest::ExpectMenuPictures({{"clr001", 577, 412}, {"clr002", 194, 30}, {"clr003", 194, 30}, {"crt005", 2, 14},
                                  {"ivt002", 205, 142}, {"ivt003", 96, 20}, {"ivt004s", 96, 20}, {"ivt005", 34, 20},
                                  {"ivt006", 106, 200}, {"add005", 0, 0}, {"add011", 0, 0}, {"yes001", 0, 0},
                                  {"mag002", 739, 370}, {"mag002s", 739, 370}, {"Buy002", 0, 0}, {"Buy003", 0, 0},
                                  {"mag008", 352, 255}, {"lvr001", 613, 237}, {"lvr001s", 613, 237},
                                  {"lvr002s", 180, 25}, {"lvr003", 180, 25}, {"lvr006", 32, 20}, {"lvr007", 452, 95},
                                  {"add001", 0, 0}, {"add007", 0, 0}, {"crt007", 0, 0}});
}

TEST(SampleSocialPicturesTest, EveryWeddingAndLanternPictureIsInTheMenuArchive) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  sampletest::ExpectMenuPictures({{"mag001", 567, 448}, {"mag001s", 567, 448}, {"mag011", 504, 261},
                                  {"mag011s", 504, 261}, {"mef001", 140, 199}, {"ash002", 0, 0},
                                  {"tnd001", 640, 300}, {"tnd001s", 640, 300}, {"tnd001s1", 120, 20},
                                  {"tnd004", 32, 18}, {"tnd005", 86, 107}, {"tnd006", 474, 107},
                                  {"lvr008", 24, 12}, {"lvr009", 24, 12}, {"tab001", 0, 0}, {"tab004s", 0, 0},
                                  {"scr001", 0, 0}, {"scr002", 0, 0}});
}

}  // namespace
