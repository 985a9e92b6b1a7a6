// The sample items that the service windows list (the mall, the login calendar, the item exchange and the
// card window) and the transport tickets and passes wear their icons: a framed square of the item's colour
// with a character of its name.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "menu_pictures_check.h"
#include "sampledata_service.h"
#include "sampledata_transport.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleGoodsIconsTest, EachItemHasItsIcon) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  LoadItemTableFrom(root.Share());
  BuildItemCodeIndex();
  std::vector<sampledata::TServiceGoodsIcon> items(std::begin(sampledata::kServiceGoodsIcons),
                                                   std::end(sampledata::kServiceGoodsIcons));
  for (uint16_t code : {38001, 38006, 38101, 38105}) {
    const bool ticket = code < 38100;
    items.push_back({code, ticket ? sampledata::kCartTicketIcon : sampledata::kCartPassIcon,
                     ticket ? sampledata::kCartTicketIconColour : sampledata::kCartPassIconColour, U'?'});
  }
  Tqe_MrgFile add("pic\\add.mrg", MrgMissing::Empty);
  for (const sampledata::TServiceGoodsIcon& g : items) {
    const uint16_t index = ItemIndexOfCode(g.code);
    EXPECT_NE(index, 0) << g.code;
    EXPECT_EQ(ItemTable[index].BigPicture, g.icon) << g.code;
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", g.icon);
    const sampletest::MenuPicture p = sampletest::ReadMenuPicture(add, name);
    if (p.width != 36 || p.height != 36) {
      ADD_FAILURE() << name << " is not a 36 x 36 icon";
      continue;
    }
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
