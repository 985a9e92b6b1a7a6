// Every sample item record wears a bag icon that exists: a 36 x 36 picture with a face (the characters of the
// item's name on the squares that were plain), and items of different names never share a square that names
// only one of them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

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
