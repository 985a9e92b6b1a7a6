#include "core/qe_rankunion.h"

#include <gtest/gtest.h>

#include "platform/bytes.h"

namespace {

TEST(RankUnionTest, ReadsTheUnionAndPlacesOrRemovesTheStatue) {
  std::vector<std::pair<uint16_t, uint16_t>> placed;  // (code, removed)
  Tqe_RankUnion::PlaceStatue = [&](uint16_t code, int slot, uint16_t removed) {
    EXPECT_EQ(slot, 37);
    placed.push_back({code, removed});
  };
  Tqe_RankUnion::FindOrgName = [](int32_t id, std::string& name) {
    name = "青龙会";
    return id == 7;
  };
  Tqe_RankUnion u;
  plat::ByteWriter w;
  w.I32(7).I32(3).U8(2).Text16("一二三四五六七八九十一二三四五六七八");
  u.Read(w.Str());
  EXPECT_EQ(u.Id, 7);
  EXPECT_EQ(u.Rank, 3);
  EXPECT_EQ(u.Name.size(), 16u);
  EXPECT_EQ(u.OrgName, "青龙会");
  EXPECT_EQ(u.StatueCode, 41390);

  plat::ByteWriter none;
  none.I32(0);
  u.Read(none.Str());
  EXPECT_EQ(u.Rank, 0);
  EXPECT_TRUE(u.Name.empty());
  EXPECT_EQ(u.StatueCode, 0);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[1], (std::pair<uint16_t, uint16_t>{0, 41390}));
  Tqe_RankUnion::PlaceStatue = nullptr;
  Tqe_RankUnion::FindOrgName = nullptr;
}

TEST(RankUnionTest, AShortBodyIsDroppedAndTheUnionKeepsWhatItHeld) {
  Tqe_RankUnion u;
  plat::ByteWriter w;
  w.I32(7).I32(3).U8(0).Text16("盟主");
  u.Read(w.Str());
  ASSERT_EQ(u.Name, "盟主");
  for (size_t cut : {1u, 5u, 9u, 11u}) {
    u.Read(w.Str().substr(0, cut));
    EXPECT_EQ(u.Id, 7) << cut;
    EXPECT_EQ(u.Rank, 3) << cut;
    EXPECT_EQ(u.Name, "盟主") << cut;
  }
}

}  // namespace
