#include "features/charwin_more/qe_sceneservices.h"

#include <gtest/gtest.h>

#include "testsupport/itemuse_fixture.h"

namespace {

class SceneServiceTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    list_.SetBounds(0, 0, 10, 10);
  }
  void TearDown() override {
    list_.Close();
    FamilyTest::TearDown();
  }
};

TEST_F(SceneServiceTest, RowsSendTheirRequests) {
  struct Case {
    void (*open)(TVor_Form&);
    void (*click)(TVor_Form&, int);
    int row;
    const char* sent;
  };
  const Case cases[] = {
      {OpenChoosePillList, ChoosePillClick, 2, "31 AF 01 02 | "},
      {OpenChoosePillList, ChoosePillClick, 6, ""},
      {OpenTokenEffectList, TokenEffectClick, 1, "31 BD 01 | "},
      {OpenTokenEffectList, TokenEffectClick, 3, ""},
      {nullptr, PlayTimeQueryClick, 1, "31 85 | "},
      {nullptr, PlayTimeQueryClick, 2, "31 B5 | "},
      {nullptr, PlayTimeQueryClick, 3, ""},
      {nullptr, RoleDeletionClick, 4, "31 C3 | "},
      {nullptr, RoleDeletionClick, 3, ""},
  };
  for (const Case& c : cases) {
    Clear();
    list_.Close();
    if (c.open) c.open(list_);
    c.click(list_, c.row);
    EXPECT_EQ(Sent(), c.sent) << "row " << c.row;
  }
}

TEST_F(SceneServiceTest, ConvertingSkipsThePillHeld) {
  Item(4, 37311, "土丹");
  Put(Tqe_Role::ListOfKind(30), 0, 37311);
  OpenConvertPillList(list_);
  EXPECT_EQ(list_.Context, 3);
  EXPECT_EQ(list_.Lines.size(), 4u);
  ConvertPillClick(list_, 3);
  EXPECT_EQ(Sent(), "31 AF 07 04 | ");
  Clear();
  ConvertPillClick(list_, 2);
  EXPECT_EQ(Sent(), "31 AF 07 02 | ");
  Clear();
  list_.Context = 4;  // row 3 would stand for the pill held
  ConvertPillClick(list_, 2);
  EXPECT_EQ(Sent(), "31 AF 07 02 | ");
  list_.Context = 2;
  ConvertPillClick(list_, 2);
  EXPECT_EQ(Sent(), "31 AF 07 02 | ") << "pill 3 is held: nothing more is sent";
}

TEST_F(SceneServiceTest, HeavenCraftRowsOpenTheChooserOrTheInlay) {
  OpenTianqinWeaponList(list_);
  EXPECT_EQ(list_.Lines, (std::vector<std::string>{"制作天勤武器", "强化天勤武器"}));
  TianqinWeaponClick(list_, 1);
  TianqinWeaponClick(list_, 2);
  TianqinWeaponClick(list_, 3);
  EXPECT_EQ(calls_, (std::vector<std::string>{"TDorn_ComChooseForm2.Open 201", "TBix_Inlay.Close", "TBix_Inlay.Show 2"}));
}

}  // namespace
