// The sample data holds the records and icons of the item families' demo items, and the demo bag's message
// puts each of them into the role's bag.
#include <gtest/gtest.h>

#include <cstdio>

#include "foundation/qe_itemdb.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "sampledata.h"
#include "shared_sample_folder.h"
#include "app/qe_stage.h"
#include "testsupport/itemfamily_samples.h"

namespace {

TEST(SampleItemFamiliesTest, RecordsIconsAndTheDemoBag) {
  std::string error;
  const std::filesystem::path* folder = sampletest::SharedSampleFolder(error);
  ASSERT_TRUE(folder) << error;
  LoadItemTableFrom(*folder / "share");
  BuildItemCodeIndex();
  std::string add;
  ASSERT_TRUE(plat::ReadWholeFile(*folder / "share" / "pic" / "add.mrg", add));
  for (const auto& s : testkit::FamilySampleItems()) {
    const uint16_t index = ItemIndexOfCode(s.code);
    ASSERT_NE(index, 0) << s.code;
    EXPECT_EQ(ItemTable[index].Attr3, s.attr3);
    char name[16];
    std::snprintf(name, sizeof name, "bm%05d", s.icon);
    EXPECT_NE(add.find(name), std::string::npos) << name;
  }
  Tqe_Role role(1);
  qe_Role = &role;
  Tqe_StageCtrl stage;
  stage.HandleBagItemsAdded(testkit::FamilySampleBagBody());
  for (const auto& s : testkit::FamilySampleItems()) EXPECT_EQ(role.CountBagEntries(s.code), 1) << s.code;
  qe_Role = nullptr;
  qe_StageCtrl = nullptr;
  ItemTable.fill({});
  BuildItemCodeIndex();
}

}  // namespace
