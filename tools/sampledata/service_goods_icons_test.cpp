// The sample town's goods that the service windows list (the mall, the login calendar, the item exchange and
// the card window) wear their icons: a framed square of the item's colour with a character of its name.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "menu_pictures_check.h"
#include "sampledata_service.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleServiceGoodsTest, EachGoodsItemHasItsIcon) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  std::string error;
  const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_NE(folder, nullptr) << error;
  LoadItemTableFrom(*folder / "share");
  BuildItemCodeIndex();
  Tqe_MrgFile add("pic\\add.mrg", MrgMissing::Empty);
  for (const sampledata::TServiceGoodsIcon& g : sampledata::kServiceGoodsIcons) {
    const uint16_t index = ItemIndexOfCode(g.code);
    ASSERT_NE(index, 0) << g.code;
    EXPECT_EQ(ItemTable[index].BigPicture, g.icon) << g.code;
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", g.icon);
    const sampletest::MenuPicture p = sampletest::ReadMenuPicture(add, name);
    ASSERT_EQ(p.width, 36) << name;
    EXPECT_EQ(p.At(4, 4), g.colour) << name;
    int ink = 0;  // the white strokes of its character inside the frame
    for (int y = 4; y < 32; ++y)
      for (int x = 4; x < 32; ++x) ink += p.At(x, y) == 0xFFFF ? 1 : 0;
    EXPECT_GT(ink, 20) << name;
  }
  ItemTable.fill({});
  BuildItemCodeIndex();
}

}  // namespace
