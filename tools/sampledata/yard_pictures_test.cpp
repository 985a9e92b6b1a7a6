// The shipyard's window pictures in fresh sample data: the new-ship window's backdrop covers the whole window,
// and the building panel's hover and selection marks are frames that leave the part under them in sight.
#include <gtest/gtest.h>

#include "menu_pictures_check.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleYardPicturesTest, TheNewShipBackdropFillsItsWindowAndThePanelsMarksAreFrames) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  sampletest::ExpectMenuPictures({{"seaf09", 489, 331}, {"seaf22", 60, 60}, {"seaf23", 60, 60}});
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  for (const char* mark : {"seaf22", "seaf23"}) {
    const sampletest::MenuPicture p = sampletest::ReadMenuPicture(menu, mark);
    ASSERT_EQ(p.width, 60) << mark;
    // A slot's part is drawn at 5, 5 of its 60-pixel place, 52 pixels wide: the mark's middle is see-through
    // over all of it but its rim, and the mark's own edge is drawn.
    for (int y = 8; y < 52; ++y)
      for (int x = 8; x < 52; ++x) ASSERT_EQ(p.At(x, y), 0) << mark << " at " << x << "," << y;
    for (int i = 0; i < 60; ++i) {
      EXPECT_NE(p.At(i, 0), 0) << mark;
      EXPECT_NE(p.At(0, i), 0) << mark;
      EXPECT_NE(p.At(59, i), 0) << mark;
      EXPECT_NE(p.At(i, 59), 0) << mark;
    }
  }
}

}  // namespace
