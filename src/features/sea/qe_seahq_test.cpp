// The sea headquarters message: the layout text and its facilities, the beast's level and value, the notice.
#include <gtest/gtest.h>

#include <string>

#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_seahq.h"
#include "net/qe_netcommon.h"
#include "platform/bytes.h"
#include "testsupport/notice_capture.h"

namespace {

std::string HqLayout(int count, int records) {
  plat::ByteWriter w;
  w.U16(static_cast<uint16_t>(count));
  for (int i = 0; i < records; ++i) w.U8(i == 0 ? 20 : i == 1 ? 20 : 50).U16(i == 0 ? 5344 : i == 1 ? 4816 : 100).U16(200).U32(0);
  return w.Take();
}

class SeaHqTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSeaHeadquarters();
    qe_BoatManager = new TVor_BoatManager();
  }
  void TearDown() override {
    delete qe_BoatManager;
    qe_BoatManager = nullptr;
    ResetSeaHeadquarters();
  }
  std::vector<std::pair<std::string, int>> notices;
  testkit::NoticeCall sink{[this](const std::string& t, int c) { notices.emplace_back(t, c); }};
};

TEST_F(SeaHqTest, TheLayoutNumbersFacilitiesFindsTheGatesAndKeepsAThousand) {
  ASSERT_TRUE(HandleHeadquarters("\x01" + HqLayout(3, 3)));
  const TSeaHeadquarters& hq = SeaHeadquarters();
  ASSERT_EQ(hq.Facilities.size(), 3u);
  EXPECT_EQ(hq.Facilities[0].Gate, 1);
  EXPECT_EQ(hq.Facilities[1].Gate, 2);
  EXPECT_EQ(hq.Facilities[2].Gate, 0);
  EXPECT_EQ(hq.Facilities[2].Number, 3);
  EXPECT_TRUE(hq.Loaded);
  // A count of 0 is an empty layout: the map's facilities are gone.
  HandleHeadquarters("\x01" + HqLayout(0, 0));
  EXPECT_EQ(hq.LayoutText, HqLayout(0, 0));
  EXPECT_TRUE(hq.Facilities.empty());
  HandleHeadquarters("\x01" + HqLayout(1001, 1001));
  EXPECT_EQ(hq.Facilities.size(), 1000u);
  // A count beyond the records ends at the last whole record.
  HandleHeadquarters("\x01" + HqLayout(5, 2) + "\x32\x01");
  EXPECT_EQ(hq.Facilities.size(), 2u);
}

TEST_F(SeaHqTest, TheBeastNeedsNineBytesAndTheFeedingNoticeShowsItsValue) {
  EXPECT_THROW(HandleHeadquarters(std::string("\x04\x03", 2) + plat::ByteWriter().U32(1).U16(2).Take()), TNetRangeError);
  EXPECT_EQ(SeaHeadquarters().BeastValue, -1);
  EXPECT_TRUE(HandleHeadquarters("\x04" + plat::ByteWriter().U8(3).U32(1).U32(150).Take()));
  EXPECT_EQ(SeaHeadquarters().BeastLevel, 3);
  EXPECT_EQ(SeaHeadquarters().BeastValue, 150);
  EXPECT_TRUE(HandleHeadquarters("\x05" + plat::ByteWriter().U32(42).Take()));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], (std::pair<std::string, int>{"此次贡献喂养值:42", 2}));
  EXPECT_FALSE(HandleHeadquarters(std::string(1, '\x06')));
}

}  // namespace
