// The sample data holds the pictures of the martial-art point, auto-practice and guardian-god windows, and
// the picture-sequence pop-up finds its background and every frame of both sequences.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_jpeg.h"
#include "windows/hud/B_JPG_Animation.h"
#include "platform/clock.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleGrowthPicturesTest, WindowPicturesAndPictureSequence) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  {
    Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
    for (const char* name : {"add011", "scr004", "scr005", "scr007", "scr008", "cls002", "log011", "log011s",
                             "ash005", "famark24", "m9_005", "m9_006", "m9_007", "m9_008", "m9_009", "m9_010",
                             "m9_011", "m9_012", "m9_013", "m9_014", "m9_015", "m9_022", "Life07", "saf001",
                             "lottery2", "lottery3"})
      EXPECT_GE(menu.IndexOf(name), 0) << name;
  }
  {
    Tqe_MrgFile frames("pic\\smlanti.mrg", MrgMissing::Empty);
    for (uint8_t s = 0; s <= 1; ++s)
      for (bool simplified : {false, true})
        for (const std::string& name : TB_JPGAnim::FrameNames(s, simplified))
          EXPECT_GE(frames.IndexOf(name), 0) << name;
    TIJL_JpgToBmp jpeg;
    ASSERT_TRUE(jpeg.OpenEntry(frames.IndexOf("G20235"), frames));
    EXPECT_EQ(jpeg.ImageWidth(), 240);
    EXPECT_EQ(jpeg.ImageHeight(), 180);
  }
  TB_JPGAnim anim(0);
  EXPECT_TRUE(anim.Background.Loaded());
  EXPECT_EQ(anim.Background.Width(), 254);
  EXPECT_EQ(anim.Background.PixelAt(0, 0), 0) << "the keyed corner";
  for (int32_t index : anim.Frames) EXPECT_GE(index, 0);
  EXPECT_NE(anim.FramePicture.PixelAt(120, 170), 0) << "frame 1 decoded";
}

}  // namespace
