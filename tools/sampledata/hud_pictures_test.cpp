// The sample data holds a picture for every name the control panel, the system buttons and menu, the talk
// window and the rebirth window look up, at the sizes they cut.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qe_file.h"
#include "platform/bytes.h"
#include "sample_pictures.h"
#include "sampledata.h"
#include "menu_pictures_check.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleHudPicturesTest, EveryHudPictureIsInTheMenuArchive) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  sampletest::ExpectMenuPictures({{"yu016", 136, 15}, {"yu017", 136, 15}, {"yu014", 136, 15},
                                 {"yu015", 136, 15}, {"yu020", 31, 18}, {"yu048", 136, 15},
                                 {"yu055", 136, 15}, {"yu041", 16, 16}, {"yu047", 16, 16},
                                 {"yu031", 44 * 9, 61}, {"yu035", 44 * 9, 65}, {"yu040", 44 * 9, 65},
                                 {"yu013", 48, 24}, {"sys001", 523, 458}, {"sys011", 420, 30},
                                 {"add040s", 420, 30}, {"tlk002", 591, 339}, {"arr202", 72, 20},
                                 {"bne001", 411, 368}, {"new005", 45, 15}, {"yu009", 0, 0},
                                 {"yu001", 0, 0}, {"yu026", 0, 0}, {"yu028", 0, 0},
                                 {"yu005", 252, 108}});
}

// A scroll bar draws only its thumb: the windows' pictures show its arrows' buttons and its groove at its
// place (the command window's, the selling stall master's bag bar and the deposit windows' bar on the plain
// bag's picture, 26 x 166 each).
TEST(SampleHudPicturesTest, ScrollBarsShowTheirRestingFaceOnTheirWindowsPicture) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  struct Bar {
    const char* picture;
    int x, y;
  };
  for (const Bar& b : {Bar{"frm001", 406, 173}, Bar{"home11", 285, 101}, Bar{"frm004", 280, 159}}) {
    const sampletest::MenuPicture p = sampletest::ReadMenuPicture(menu, b.picture);
    ASSERT_GE(p.width, b.x + 26) << b.picture;
    ASSERT_GE(p.height, b.y + 166) << b.picture;
    EXPECT_EQ(p.At(b.x + 4 + 2, b.y + 4 + 2), sampledata::kScrollFaceButtonColour) << b.picture << ": the up button";
    EXPECT_EQ(p.At(b.x + 4 + 9, b.y + 4 + 8), 0xFFFF) << b.picture << ": the up arrow's head";
    EXPECT_EQ(p.At(b.x + 4 + 2, b.y + 166 - 24 + 2), sampledata::kScrollFaceButtonColour) << b.picture << ": the down button";
    EXPECT_EQ(p.At(b.x + 4 + 9, b.y + 166 - 24 + 12), 0xFFFF) << b.picture << ": the down arrow's head";
    EXPECT_EQ(p.At(b.x + 12, b.y + 83), sampledata::kScrollFaceGrooveColour) << b.picture << ": the groove";
  }
}

}  // namespace
