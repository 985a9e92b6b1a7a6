// The sample data holds the growth windows' pictures at the sizes the windows place them, and the
// headquarters necklaces, stones and holy-beast feed among the items.
#include <gtest/gtest.h>

#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "platform/bytes.h"
#include "sampledata.h"
#include "menu_pictures_check.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleGrowthPicturesTest, WindowPicturesAndItemsAreThere) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  sampletest::ExpectMenuPictures({{"psn001", 483, 363}, {"famark24", 140, 30}, {"advskl01", 140, 30},
                                 {"market01", 522, 397}, {"lote01", 172, 30}, {"gstove1", 240, 38},
                                 {"gstove2", 229, 26}, {"lottery2", 33, 11}});
  std::string error;
  const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_NE(folder, nullptr) << error;
  LoadItemTableFrom(*folder / "share");
  BuildItemCodeIndex();
  int necklaces = 0, stones = 0, feed = 0;
  for (uint16_t code = 24034; code <= 24038; ++code)
    if (const uint16_t i = ItemIndexOfCode(code); i != 0 && ItemTable[i].Kind == 10) ++necklaces;
  for (uint16_t code = 44037; code <= 44041; ++code)
    if (const uint16_t i = ItemIndexOfCode(code); i != 0 && ItemTable[i].Kind == 34) ++stones;
  for (uint16_t code : {44101, 44102, 44104})
    if (const uint16_t i = ItemIndexOfCode(code); i != 0 && ItemTable[i].Attr1 >= 8001 && ItemTable[i].Attr1 <= 8004) ++feed;
  ItemTable.fill({});
  BuildItemCodeIndex();
  EXPECT_EQ(necklaces, 5);
  EXPECT_EQ(stones, 5);
  EXPECT_EQ(feed, 3);
}

}  // namespace
