// The projectile manager: bearings and sectors, the throw-length table and the strength looked up in it,
// the slot banks and their marks, and the throw and hit events of kind 184.
#include <gtest/gtest.h>

#include <string>

#include "features/sea/Vor_AmmuManager.h"
#include "features/sea/qe_seageo.h"
#include "net/qe_netcommon.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "testsupport/byte_text.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

// One 124-byte record of "dat\snowlen.dat" from 31 three-character fields.
std::string SnowRecord(const std::array<std::string, 31>& fields) {
  std::string text;
  for (size_t j = 0; j < 31; ++j) text += fields[j] + (j < 30 ? "," : "");
  return std::string(1, static_cast<char>(text.size())) + text;
}

std::string AscendingSnowRecord(int first, int step) {
  std::array<std::string, 31> f;
  for (size_t j = 0; j < 31; ++j) {
    std::string v = std::to_string(first + step * static_cast<int>(j));
    f[j] = std::string(3 - std::min<size_t>(3, v.size()), ' ') + v;
  }
  return SnowRecord(f);
}

TEST(AmmuManagerTest, BearingsAndSectorsMeasureClockwiseFromUp) {
  struct Case {
    int32_t tx, ty, bearing, sector;
  };
  const Case cases[] = {{500, 900, 0, 0},   {500, 100, 0, 0},   {900, 500, 90, 3},  {100, 500, 270, 9},
                        {900, 100, 45, 1},  {900, 900, 135, 4}, {100, 900, 225, 7}, {100, 100, 315, 10}};
  for (const Case& c : cases) {
    const int dir = SeaDirectionOf(500, 500, c.tx, c.ty);
    EXPECT_EQ(AmmuBearing(dir, 500, 500, c.tx, c.ty), c.bearing) << c.tx << "," << c.ty;
    EXPECT_EQ(AmmuBearingSector(dir, 500, 500, c.tx, c.ty), c.sector) << c.tx << "," << c.ty;
  }
  struct Sector {
    int bearing, sector;
  };
  for (const Sector& s : {Sector{15, 0}, Sector{16, 1}, Sector{45, 1}, Sector{46, 2}, Sector{345, 11}, Sector{346, 0}, Sector{359, 0}})
    EXPECT_EQ(AmmuSectorOfBearing(s.bearing), s.sector) << s.bearing;
}

TEST(AmmuManagerTest, ShotLengthsReadFieldByFieldAndBrokenOnesAreRefused) {
  TThrowLengthTable t{};
  std::array<std::string, 31> f;
  f.fill("  7");
  f[1] = " 12";
  f[2] = "abc";
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  ParseShotLengths(AscendingSnowRecord(100, 10) + SnowRecord(f), t);
  EXPECT_EQ(t[0][0], 100);
  EXPECT_EQ(t[0][30], 400);
  EXPECT_EQ(t[1][1], 12);
  EXPECT_EQ(t[1][2], 0) << "a field that is no number reads 0";
  EXPECT_EQ(t[2][0], 0);
  EXPECT_EQ(log.Count("snowlen.dat"), 1);
  std::string many;
  for (int r = 0; r < 361; ++r) many += AscendingSnowRecord(r % 100, 1);
  ParseShotLengths(many, t);
  EXPECT_EQ(t[359][0], 59);
}

TEST(AmmuManagerTest, ThrowStrengthIsTheFirstColumnReachingTheDistance) {
  TVor_AmmuManager m;
  // Straight right from the thrower's hand (start moved 30 right, 25 up): bearing 90.
  for (auto& row : m.ThrowLengthTable) row.fill(0);
  for (size_t j = 0; j < 31; ++j) m.ThrowLengthTable[90][j] = static_cast<uint16_t>(100 + 10 * j);
  struct Case {
    int32_t distance;
    int strength;
  };
  for (const Case& c : {Case{50, 15}, Case{100, 15}, Case{109, 15}, Case{110, 16}, Case{399, 44}, Case{400, 45}, Case{900, 45}})
    EXPECT_EQ(m.ThrowStrength(0, 25, 30 + c.distance, 0), c.strength) << c.distance;
  // A row that does not ascend still gives a strength in 15..45.
  m.ThrowLengthTable[90] = {};
  m.ThrowLengthTable[90][0] = 50;
  m.ThrowLengthTable[90][5] = 400;
  m.ThrowLengthTable[90][30] = 300;
  EXPECT_EQ(m.ThrowStrength(0, 25, 30 + 200, 0), 19) << "the column before the first length past the distance";
}

TEST(AmmuManagerTest, BanksDropTheThousandAndFirstAndMarksFollowTheHighestSlot) {
  CurrentTimeMs = 5000;
  TVor_AmmuManager m;
  for (int i = 0; i < TVor_AmmuManager::kSlots; ++i) ASSERT_EQ(m.AddShot(i, 11, 30, 0, 0, 500, 500, 0, 0, 4, 0), i);
  EXPECT_EQ(m.AddShot(5000, 11, 30, 0, 0, 500, 500, 0, 0, 4, 0), -1);
  EXPECT_EQ(m.ShotMark, 1000);
  m.RemoveShot(998);
  EXPECT_EQ(m.ShotMark, 1000);
  m.RemoveShot(999);
  EXPECT_EQ(m.ShotMark, 998) << "one past the next used slot";
  for (int i = 0; i < TVor_AmmuManager::kSlots; ++i) ASSERT_GE(m.AddEffect(1, 11, 0, 0, 0, 0), 0);
  EXPECT_EQ(m.AddEffect(1, 11, 0, 0, 0, 0), -1);
  m.RemoveEffect(1);
  EXPECT_EQ(m.EffectMark, 0);
}

class AmmuEventTest : public testkit::RoleFixture {
 protected:
  void TearDown() override {
    FreeAmmuManager();
    RoleFixture::TearDown();
  }
};

TEST_F(AmmuEventTest, HitsSplashOrMarkAManAndThrowsFlyFromTheThrowersHand) {
  ASSERT_TRUE(HandleAmmuEvents(plat::ByteWriter().U8(161).U16(9).U16(30100).U16(30200).U32(0).Take()));
  ASSERT_NE(qe_AmmuManager, nullptr);
  const TVor_AmmuFire* splash = qe_AmmuManager->EffectSlot[0].get();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->Kind, 11);
  EXPECT_EQ(splash->X, 50);
  EXPECT_EQ(splash->Y, 150);
  Tqe_Man& own = *men.MyRole;
  own.X = 400;
  own.Y = 300;
  HandleAmmuEvents(plat::ByteWriter().U8(161).U16(10).U16(30400).U16(30300).U32(1001).Take());
  const TVor_AmmuFire* mark = qe_AmmuManager->EffectSlot[1].get();
  EXPECT_EQ(mark->Kind, 12);
  EXPECT_EQ(mark->AttachSlot, men.IndexOfId(1001));
  EXPECT_EQ(mark->AttachDx, 30);
  // A throw of the own man: one snowball leaves the bag and the shot starts at his hand.
  ItemRecord& snow = ItemTable[ItemCount + 1];
  snow.Code = 58107;
  snow.Kind = 30;
  snow.Name = "雪球";
  ++ItemCount;
  BuildItemCodeIndex();
  const int list = role->ListOfItem(58107);
  ASSERT_GT(list, 0);
  Put(list, 0, 58107, 0, 0, 200);
  Put(list, 1, 58107, 0, 0, 200);
  HandleAmmuEvents(plat::ByteWriter().U8(160).U32(1001).U16(77).U16(700).U16(260).Take());
  const TVor_Ammunition* shot = qe_AmmuManager->ShotSlot[0].get();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->Id, 77);
  EXPECT_EQ(shot->OwnerFlag, 1);
  EXPECT_EQ(shot->StartX, 400 - 5 + 30);
  EXPECT_EQ(shot->StartY, 300 - 40 - 25);
  EXPECT_EQ(role->Entry(list, 0).itemCode, 0);
  EXPECT_EQ(role->Entry(list, 1).Code(), 58107);
  // Unknown throwers and short bodies change nothing.
  HandleAmmuEvents(plat::ByteWriter().U8(160).U32(4444).U16(78).U16(1).U16(1).Take());
  EXPECT_THROW(HandleAmmuEvents(std::string("\xA0\x01", 2)), TNetRangeError);
  EXPECT_EQ(qe_AmmuManager->ShotMark, 1);
  EXPECT_FALSE(HandleAmmuEvents(std::string(1, '\x9F')));
}

}  // namespace
