// The sample data holds the growth windows' pictures at the sizes the windows place them, and the
// headquarters necklaces, stones and holy-beast feed among the items, each kind with its icon.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "platform/bytes.h"
#include "sampledata.h"
#include "sampledata_growth_a.h"
#include "menu_pictures_check.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleGrowthPicturesTest, WindowPicturesAndItemsAreThere) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  sampletest::ExpectMenuPictures({{"psn001", 383, 483}, {"famark24", 140, 30}, {"advskl01", 140, 30},
                                 {"market01", 522, 397}, {"lote01", 172, 30}, {"gstove1", 240, 38},
                                 {"gstove2", 229, 26}, {"lottery2", 33, 11}});
  std::string error;
  const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_NE(folder, nullptr) << error;
  LoadItemTableFrom(*folder / "share");
  BuildItemCodeIndex();
  int necklaces = 0, stones = 0, feed = 0;
  const auto icon = [](uint16_t i) { return ItemTable[i].BigPicture; };
  for (uint16_t code = 24034; code <= 24038; ++code)
    if (const uint16_t i = ItemIndexOfCode(code); i != 0 && ItemTable[i].Kind == 10 && icon(i) == sampledata::kGrowthNecklaceIcon)
      ++necklaces;
  for (uint16_t code = 44037; code <= 44041; ++code)
    if (const uint16_t i = ItemIndexOfCode(code); i != 0 && ItemTable[i].Kind == 34 && icon(i) == sampledata::kGrowthStoneIcon)
      ++stones;
  for (uint16_t code : {44101, 44102, 44104})
    if (const uint16_t i = ItemIndexOfCode(code);
        i != 0 && ItemTable[i].Attr1 >= 8001 && ItemTable[i].Attr1 <= 8004 && icon(i) == sampledata::kGrowthFeedIcon)
      ++feed;
  ItemTable.fill({});
  BuildItemCodeIndex();
  EXPECT_EQ(necklaces, 5);
  EXPECT_EQ(stones, 5);
  EXPECT_EQ(feed, 3);
  // Each kind's icon in its colour.
  Tqe_MrgFile add("pic\\add.mrg", MrgMissing::Empty);
  for (const auto& [number, colour] : {std::pair{sampledata::kGrowthNecklaceIcon, sampledata::kGrowthNecklaceIconColour},
                                      std::pair{sampledata::kGrowthStoneIcon, sampledata::kGrowthStoneIconColour},
                                      std::pair{sampledata::kGrowthFeedIcon, sampledata::kGrowthFeedIconColour}}) {
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", number);
    const sampletest::MenuPicture p = sampletest::ReadMenuPicture(add, name);
    ASSERT_EQ(p.width, 36) << name;
    EXPECT_EQ(p.At(18, 18), colour) << name;
  }
}

}  // namespace
