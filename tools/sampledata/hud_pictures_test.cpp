// The sample data holds a picture for every name the control panel, the system buttons and menu, the talk
// window and the rebirth window look up, at the sizes they cut.
#include <gtest/gtest.h>

#include <string>
#include <utility>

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
// place (the command window's, the selling stall master's bag bar, the deposit windows' bar on the plain
// bag's picture, the player trade's bag bar, the house cabinet's and book case's bars, the wedding gift
// window's, 26 x 166 each).
TEST(SampleHudPicturesTest, ScrollBarsShowTheirRestingFaceOnTheirWindowsPicture) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  struct Bar {
    const char* picture;
    int x, y, h = 166;
  };
  // The pet errand window's two grid bars are 237 high.
  for (const Bar& b : {Bar{"frm001", 406, 173}, Bar{"home11", 285, 101}, Bar{"frm004", 280, 159},
                       Bar{"pad027", 195, 101, 237}, Bar{"pad027", 400, 101, 237}, Bar{"frm005", 257, 130},
                       Bar{"frm005s", 257, 130}, Bar{"home15", 284, 120}, Bar{"home15", 540, 120}, Bar{"home14", 411, 98},
                       Bar{"mag001", 271, 180}, Bar{"mag001s", 271, 180}}) {
    const sampletest::MenuPicture p = sampletest::ReadMenuPicture(menu, b.picture);
    ASSERT_GE(p.width, b.x + 26) << b.picture;
    ASSERT_GE(p.height, b.y + b.h) << b.picture;
    EXPECT_EQ(p.At(b.x + 4 + 2, b.y + 4 + 2), sampledata::kScrollFaceButtonColour) << b.picture << ": the up button";
    EXPECT_EQ(p.At(b.x + 4 + 9, b.y + 4 + 8), 0xFFFF) << b.picture << ": the up arrow's head";
    EXPECT_EQ(p.At(b.x + 4 + 2, b.y + b.h - 24 + 2), sampledata::kScrollFaceButtonColour) << b.picture << ": the down button";
    EXPECT_EQ(p.At(b.x + 4 + 9, b.y + b.h - 24 + 12), 0xFFFF) << b.picture << ": the down arrow's head";
    EXPECT_EQ(p.At(b.x + 12, b.y + b.h / 2), sampledata::kScrollFaceGrooveColour) << b.picture << ": the groove";
  }
}

// The bar frame that the barbecue, the gun loading window and the child's storing pages lay under their bars
// (27 x 170) shows a bar's resting face where all the buttons laid over it cover it (x 5 to 21): the up
// button from 6 to 24 under the barbecue's pressed arrow and the child pages' buttons, the down button from
// 149 to 164 under both of the child pages' down buttons, and the groove between them.
TEST(SampleHudPicturesTest, TheBarFrameShowsABarsRestingFaceUnderTheButtonsLaidOverIt) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  const sampletest::MenuPicture p = sampletest::ReadMenuPicture(menu, "itmscrl");
  ASSERT_EQ(p.width, 27);
  ASSERT_EQ(p.height, 170);
  EXPECT_EQ(p.At(7, 8), sampledata::kScrollFaceButtonColour) << "the up button";
  EXPECT_EQ(p.At(13, 15), 0xFFFF) << "the up arrow's head";
  EXPECT_EQ(p.At(7, 151), sampledata::kScrollFaceButtonColour) << "the down button";
  EXPECT_EQ(p.At(13, 156), 0xFFFF) << "the down arrow's head";
  for (const auto& [x, y] : {std::pair{4, 15}, std::pair{22, 15}, std::pair{13, 5}, std::pair{13, 25},
                             std::pair{4, 156}, std::pair{22, 156}, std::pair{13, 148}, std::pair{13, 165}})
    EXPECT_NE(p.At(x, y), sampledata::kScrollFaceButtonColour) << "no button at " << x << "," << y;
  for (int y : {30, 84, 140}) EXPECT_EQ(p.At(14, y), sampledata::kScrollFaceGrooveColour) << "the groove at y " << y;
}

// The pet status and house attribute windows (one picture) scroll their list and turn their pages with thumbs
// that run between arrow buttons of their own, and so do the NPC shop's lists: the pictures show the grooves
// between those buttons.
TEST(SampleHudPicturesTest, ThumbsBetweenTheirOwnArrowButtonsRunInGrooves) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_MrgFile menu("pic\\menu.mrg", MrgMissing::Empty);
  const sampletest::MenuPicture p = sampletest::ReadMenuPicture(menu, "pad001");
  ASSERT_GE(p.width, 490);
  ASSERT_GE(p.height, 345);
  for (int y : {250, 285, 318}) EXPECT_EQ(p.At(230, y), sampledata::kScrollFaceGrooveColour) << "the list's groove at y " << y;
  for (int x : {295, 380, 460}) EXPECT_EQ(p.At(x, 331), sampledata::kScrollFaceGrooveColour) << "the pages' groove at x " << x;
  // The NPC shop's two lists, the same way (their arrow buttons at x 277 and 525, y 129 and 268).
  for (const char* name : {"buy001", "buy001s"}) {
    const sampletest::MenuPicture shop = sampletest::ReadMenuPicture(menu, name);
    ASSERT_GE(shop.width, 545) << name;
    for (int x : {286, 534})
      for (int y : {152, 208, 265}) EXPECT_EQ(shop.At(x, y), sampledata::kScrollFaceGrooveColour) << name << " at " << x << "," << y;
  }
}

}  // namespace
