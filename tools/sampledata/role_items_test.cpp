// The sample data holds the sample character's items, one or more of every bag list, with their icons.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "foundation/qe_itemdb.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "sampledata.h"
#include "testsupport/role_state.h"
#include "shared_sample_folder.h"

namespace {

TEST(SampleRoleItemsTest, EveryBagListHasAnItemWithItsIcon) {
  std::string error;
  const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_NE(folder, nullptr) << error;
  const std::filesystem::path& root = *folder;
  LoadItemTableFrom(root / "share");
  BuildItemCodeIndex();
  std::string add;
  ASSERT_TRUE(plat::ReadWholeFile(root / "share" / "pic" / "add.mrg", add));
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
