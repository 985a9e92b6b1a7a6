// The ancient weapon attribute upgrade: the weapons listed by the map, the slots' checks and the request.
#include "features/life/Sov_WeapPowerAdd.h"

#include <gtest/gtest.h>

#include "map/qe_scenestate.h"
#include "martial/qe_martialrecords.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "ui/qe_itemgrid.h"

namespace {

class WeapPowerAddTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    scene.MapId = 9606;
    qe_SceneState = &scene;
    qe_MartialRecords = &records;
    records.WeaponAttributes[5] = {};
    records.WeaponAttributes[5].Amount = 77;
    records.WeaponAttributes[5].ItemCode = 11182;
    for (uint16_t code : {11180, 11182, 12183, 18124}) Put(1, role->listLength[0], code, 0, code == 11182 ? 77 : 1);
    Put(4, 0, 44086, 0, 1);
  }
  void TearDown() override {
    Tsov_WeapPowerAdd::Close();
    qe_SceneState = nullptr;
    qe_MartialRecords = nullptr;
    RoleFixture::TearDown();
  }
  Tqe_SceneState scene;
  Tqe_MartialRecords records;
  testkit::NoticeCapture capture;
};

TEST(WeapPowerAdd, WeaponsAreTiedToMapsByTheirPlaceInTheFamily) {
  EXPECT_EQ(AncientWeaponMap(11180), 9607);
  EXPECT_EQ(AncientWeaponMap(13107), 9606);
  EXPECT_EQ(AncientWeaponMap(18124), 9609);
  EXPECT_EQ(AncientWeaponMap(18125), 0);
}

TEST_F(WeapPowerAddTest, ListsTheMapsWeaponsAndSendsWeaponAndCrystal) {
  Tsov_WeapPowerAdd::Open();
  ASSERT_NE(qe_WeapPowerAdd, nullptr);
  Tsov_WeapPowerAdd& f = *qe_WeapPowerAdd;
  int listed = 0;
  for (const TVor_GridCell& c : f.ListGrid->Pages[0]) listed += c.ItemCode != 0;
  EXPECT_EQ(listed, 2);  // 11182 and 12183, position 2 of their families
  EXPECT_EQ(static_cast<uint16_t>(f.ListGrid->Pages[3][0].ItemCode), 44086);

  EXPECT_FALSE(f.AcceptCrystal(44087, 1, 0));
  EXPECT_EQ(capture.Notices.back().Text, "请放入属性水晶");
  EXPECT_FALSE(f.AcceptWeapon(12183, 1, 0));  // no attribute record: refused without a notice
  EXPECT_EQ(capture.Notices.size(), 1u);
  ASSERT_TRUE(f.AcceptWeapon(11182, 77, 0));
  ASSERT_TRUE(f.AcceptCrystal(44086, 1, 0));
  f.Confirm();
  EXPECT_EQ(qe_WeapPowerAdd, nullptr);
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.sent[0], std::string("1r\x4D\x00\x36\xAC", 6));
}

}  // namespace
