// The sample data holds the sample character's items, one or more of every bag list, with their icons.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "foundation/qe_itemdb.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "sampledata.h"
#include "testsupport/role_state.h"
#include "testsupport/temp_dir.h"

namespace {

TEST(SampleRoleItemsTest, EveryBagListHasAnItemWithItsIcon) {
  testkit::TempDir dir;
  std::string error;
  ASSERT_TRUE(sampledata::MakeDataFolder(dir.Path(), error)) << error;
  LoadItemTableFrom(dir.Path() / "share");
  BuildItemCodeIndex();
  std::string add;
  ASSERT_TRUE(plat::ReadWholeFile(dir.Path() / "share" / "pic" / "add.mrg", add));
  std::set<int> lists;
  for (const auto& s : testkit::RoleSampleItems()) {
    const uint16_t index = ItemIndexOfCode(s.code);
    ASSERT_NE(index, 0) << s.code;
    EXPECT_EQ(ItemTable[index].BigPicture, s.icon);
    EXPECT_EQ(ItemTable[index].EquipSlot, s.equipSlot);
    lists.insert(Tqe_Role::ListOfKind(ItemTable[index].Kind));
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", s.icon);
    EXPECT_NE(add.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(lists, (std::set<int>{1, 2, 3, 4, 5}));
  ItemTable.fill({});
  BuildItemCodeIndex();
}

}  // namespace
