// Every sample item record wears a bag icon that exists: a 36 x 36 picture with a face (the characters of the
// item's name on the squares that were plain), and items of different names never share a square that names
// only one of them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "menu_pictures_check.h"
#include "sampledata.h"
#include "sampledata_itemicons.h"
#include "shared_sample_folder.h"

namespace {

sampledata::SamplePicture ItemIconsPicture(const sampletest::MenuPicture& p) {
  return sampledata::SamplePicture{p.width, p.height, p.pixels};
}

TEST(SampleItemIconsTest, EveryItemHasAnIconWithAFace) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  LoadItemTableFrom(root.Share());
  Tqe_MrgFile add("pic\\add.mrg", MrgMissing::Empty);
  std::map<uint16_t, std::set<std::string>> namesOfIcon;
  int items = 0;
  for (const ItemRecord& r : ItemTable) {
    if (r.Code == 0) continue;
    ++items;
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", r.BigPicture);
    const sampletest::MenuPicture p = sampletest::ReadMenuPicture(add, name);
    if (r.BigPicture == 0 || p.width != 36 || p.height != 36) {
      ADD_FAILURE() << "item " << r.Code << ": " << name << " is missing or not a 36 x 36 icon";
      continue;
    }
    EXPECT_GE(sampledata::ItemIconInk(ItemIconsPicture(p)), 30) << "item " << r.Code << ": " << name << " is blank";
    namesOfIcon[r.BigPicture].insert(r.Name);
  }
  EXPECT_GT(items, 100);
  // An icon shared by items of different names may not carry the word of only one of them.
  for (const auto& [icon, names] : namesOfIcon) {
    if (names.size() < 2) continue;
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", icon);
    const sampledata::SamplePicture p = ItemIconsPicture(sampletest::ReadMenuPicture(add, name));
    for (const std::string& itemName : names) {
      sampledata::SamplePicture named = p;
      sampledata::WriteItemIconWord(named, sampledata::ItemIconWord(itemName));
      EXPECT_NE(named.pixels, p.pixels) << name << " names only one of the items sharing it";
    }
  }
  ItemTable.fill({});
  BuildItemCodeIndex();
}

// The remains lie on the ground as their picture over the dead man's lying figure: it shows bones (a drawn
// shape with dark eye holes and outline) and lets the figure show round them, never a plain block that hides it.
TEST(SampleItemIconsTest, TheRemainsLieAsBonesThatLetTheirFigureShow) {
  sampletest::SharedShareRoot root;
  ASSERT_TRUE(root.Made()) << root.Error();
  Tqe_MrgFile add("pic\\add.mrg", MrgMissing::Empty);
  const sampletest::MenuPicture p = sampletest::ReadMenuPicture(add, "gd040");
  ASSERT_EQ(p.width, 36);
  ASSERT_EQ(p.height, 36);
  int clear = 0, bone = 0, dark = 0;
  for (const uint16_t c : p.pixels) {
    if (c == 0) ++clear;
    else if (c == sampledata::kGroundRemainsColour) ++bone;
    else ++dark;
  }
  EXPECT_GE(clear, 36 * 36 / 3) << "the figure under the remains shows round them";
  EXPECT_GE(bone, 36 * 36 / 4) << "the bones are drawn in their colour";
  EXPECT_GE(dark, 40) << "outline and eye holes";
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{35, 0}, std::pair{0, 15}, std::pair{35, 15}})
    EXPECT_EQ(p.At(x, y), 0) << "beside the skull at " << x << ", " << y;
  // The skull's middle (where the remains are found and pressed) is bone, its eyes dark.
  for (int y = 16; y <= 20; ++y)
    for (int x = 16; x <= 20; ++x) EXPECT_EQ(p.At(x, y), sampledata::kGroundRemainsColour) << x << ", " << y;
  EXPECT_NE(p.At(14, 11), sampledata::kGroundRemainsColour);
  EXPECT_NE(p.At(22, 11), sampledata::kGroundRemainsColour);
}

// The characters an icon shows come from the name: all of a short name, the first and the last of a long one.
TEST(SampleItemIconsTest, WordComesFromTheName) {
  const struct {
    const char* name;
    std::u32string word;
  } cases[] = {{"鸡腿", U"鸡腿"}, {"樵夫斧", U"樵斧"}, {"大金疮药", U"大药"}, {"斧", U"斧"}, {"", U"?"},
                 {"冠军奖品（五）", U"冠五"}, {"HP药", U"HP药"}};
  for (const auto& c : cases) EXPECT_EQ(sampledata::ItemIconWord(c.name), c.word) << c.name;
}

}  // namespace
