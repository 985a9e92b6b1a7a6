#include "foundation/qe_consts.h"

#include <gtest/gtest.h>

namespace {

TEST(ConstTables, SchoolsBandsAndSlots) {
  EXPECT_EQ(SchoolIndexOfId(0), 0);
  EXPECT_EQ(SchoolIndexOfId(101), 17);
  EXPECT_EQ(SchoolIndexOfId(20), 0);
  EXPECT_EQ(SchoolNameOfId(20), "");
  EXPECT_EQ(SchoolNameOfId(10), "少林派");
  std::string name;
  SchoolNameOfId(27, name);
  EXPECT_EQ(name, "大理段氏");
  for (auto [n, band] : {std::pair{100, 1}, {101, 2}, {400, 4}, {401, 0}, {-5, 0}, {0, 0}, {1, 1}})
    EXPECT_EQ(ServerBand(n), band) << n;
  EXPECT_FALSE(IsEquipSlotNumber(0));
  EXPECT_TRUE(IsEquipSlotNumber(9));
  EXPECT_FALSE(IsEquipSlotNumber(10));
  EXPECT_EQ(ItemCodeOfValue(65537), 1);
  EXPECT_EQ(ItemCodeOfValue(-1), 65535);
}

TEST(ConstTables, Manuals) {
  EXPECT_EQ(ManualOfBook(57857), 0);
  EXPECT_EQ(ManualOfBook(57861), 0);
  EXPECT_EQ(ManualOfBook(57891), 57227);
  EXPECT_EQ(ManualOfBook(57892), 57228);
  EXPECT_EQ(ManualOfBook(33553), 57237);
  EXPECT_EQ(ManualOfBook(33813), 57280);
  EXPECT_EQ(ManualOfBook(57900), 57236);
  int pairs = 0, unexchangeable = 0;
  for (int c = 0; c < 65536; ++c) {
    pairs += ManualOfBook(static_cast<uint16_t>(c)) != 0;
    unexchangeable += IsUnexchangeableManual(static_cast<uint16_t>(c));
  }
  EXPECT_EQ(pairs, 242);
  EXPECT_EQ(unexchangeable, 27);
}

TEST(ConstTables, ContestBannedRows) {
  FillContestBannedRows();
  EXPECT_EQ(ContestBannedRows[3].count, 3);
  EXPECT_EQ(ContestBannedRows[3].codes, (std::vector<int32_t>{24070, 24122, 24127}));
  EXPECT_EQ(ContestBannedRows[15].codes, (std::vector<int32_t>{24128, 24129}));
  EXPECT_EQ(ContestBannedRows[16].count, 0);
  int total = 0;
  for (const auto& r : ContestBannedRows) total += r.count;
  EXPECT_EQ(total, 33);
}

}  // namespace
