// The sample data holds the later lists' pictures at the sizes the lists place them, and its tip file reads
// as three tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu_pictures_check.h"
#include "platform/files.h"
#include "sampledata.h"
#include "shared_sample_folder.h"
#include "windows/charwin/qe_cmdlists.h"

namespace {

TEST(SampleCharWinMorePicturesTest, ListPicturesAndTipsAreThere) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  sampletest::ExpectMenuPictures({{"amuse21", 353, 217}, {"child02", 290, 340}, {"lote02", 263, 312},
                                  {"maze", 464, 325}, {"get003", 411, 368}, {"cwugon1", 274, 184},
                                  {"Venda1", 120, 100}, {"Venda10", 120, 100}});
  std::string error, bytes;
  const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_NE(folder, nullptr) << error;
  ASSERT_TRUE(plat::ReadWholeFile(*folder / "diziv" / "dat" / "tip.dat", bytes));
  const std::vector<TipRecord> tips = ReadTipRecords(bytes);
  ASSERT_EQ(tips.size(), 3u);
  EXPECT_EQ(TipLine(tips[1]).substr(0, 6), "2.背包");
  EXPECT_FALSE(tips[2].Text.empty());
}

}  // namespace
