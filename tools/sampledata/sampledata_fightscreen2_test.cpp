// The sample number pictures load as the men's figures in their 15 x 15 cell column, and the panels of the
// command bar and the talk window are in the window archive.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_npcdb.h"
#include "sampledata.h"
#include "shared_sample_folder.h"
#include "testsupport/fight_archive_builder.h"
#include "world/qe_manpics.h"

namespace {

TEST(SampleFightScreenPanelsTest, NumberPicturesPanelsAndPortrait) {
  sampletest::SharedShareRoot root;  // the pictures are only read
  ASSERT_TRUE(root.Made()) << root.Error();
  TManPictures pictures;
  pictures.Load();
  for (int k = 1; k <= 14; ++k) {
    const Tqe_Mem8bit& p = pictures.FlashPictures[static_cast<size_t>(k)];
    ASSERT_TRUE(p.Loaded()) << k;
    if (k == 13) {  // "622", drawn whole for a miss: the word "Miss"
      EXPECT_EQ(p.Width(), testkit::kMissPictureWidth);
      EXPECT_EQ(p.Height(), testkit::kMissPictureHeight);
      EXPECT_NE(p.PixelAt(2, 2), 0);  // the M's left stroke
      continue;
    }
    EXPECT_EQ(p.Width(), 15);
    EXPECT_EQ(p.Height(), 180);
    EXPECT_NE(p.PixelAt(5, 2 + 2 * 2), 0) << k;  // the plus sign's bar
  }
  Tqe_MrgFile menu(qe_ShareRoot + "pic/menu.mrg", MrgMissing::Empty);
  for (const char* name : {"Table2", "Table4", "Table7", "Table8", "Table9", "Table10", "Table30s", "m9_004",
                           "KBut28", "cwugon29", "TalkWin1", "TalkWin2", "f1"})
    EXPECT_GE(menu.IndexOf(name), 0) << name;
}

}  // namespace
