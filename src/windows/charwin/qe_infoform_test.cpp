#include "windows/charwin/qe_infoform.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "world/qe_factions.h"
#include "role/qe_role.h"
#include "testsupport/kf_martial_fixture.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_button.h"

namespace {

class InfoFormTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    ui_ = std::make_unique<testkit::UiTestEnv>(false);
  }
  void TearDown() override {
    ui_.reset();
    MartialTest::TearDown();
  }
  std::unique_ptr<testkit::UiTestEnv> ui_;
};

TEST_F(InfoFormTest, PageArrowsSkipTheMissingAdvancedPages) {
  Tqe_InfoForm w;
  w.Show();
  EXPECT_EQ(w.AdvancedPages, 0);
  w.Page = 5;
  w.NextPage();
  EXPECT_EQ(w.Page, 8);
  w.PrevPage();
  EXPECT_EQ(w.Page, 5);
  role_->workSkills[0].key = 3;
  w.Refresh();
  EXPECT_EQ(w.AdvancedPages, 1);
  w.Page = 6;
  w.NextPage();
  EXPECT_EQ(w.Page, 8);
  w.PrevPage();
  EXPECT_EQ(w.Page, 6);
  w.Page = 9;
  w.NextPage();
  EXPECT_EQ(w.Page, 9);
  EXPECT_FALSE(w.RightArrow->Visible);
  w.Page = 0;
  w.PrevPage();
  EXPECT_EQ(w.Page, 0);
  EXPECT_FALSE(w.LeftArrow->Visible);
}

TEST_F(InfoFormTest, StateLinesPoisonsLastAndThePregnancyDate) {
  Tqe_InfoForm w;
  role_->status[1] = 1;
  role_->status[13] = 40;
  role_->status[14] = 2;
  plat::LocalDateTime t;
  t.year = 2008;
  t.month = 3;
  t.day = 5;
  t.hour = 14;
  t.minute = 7;
  role_->pregnancyStart = plat::ToOleDate(t);
  w.Refresh();
  EXPECT_EQ(w.StateList, (std::vector<int>{1, 14, 13, 103, 104}));
  EXPECT_EQ(w.StateLines[0], "醉");
  EXPECT_EQ(w.StateLines[1], "中了物品毒 2 单");
  EXPECT_EQ(w.StateLines[2], "中毒程度 40");
  EXPECT_EQ(w.StateLines[3], "怀孕中");
  EXPECT_EQ(w.StateText(104), "(2008/3/5,14:07,开始怀孕)");
  EXPECT_EQ(w.StateText(0), "");
  EXPECT_EQ(w.StateText(99), "");
}

TEST_F(InfoFormTest, SectLimitsAndPercentages) {
  role_->killingAura = 2000;
  EXPECT_TRUE(Tqe_InfoForm::IsOverSectLimit(10, 1));
  role_->killingAura = 1999;
  EXPECT_FALSE(Tqe_InfoForm::IsOverSectLimit(10, 1));
  role_->attribute69 = -1;
  EXPECT_TRUE(Tqe_InfoForm::IsOverSectLimit(19, 4));
  EXPECT_FALSE(Tqe_InfoForm::IsOverSectLimit(12, 4));
  role_->attribute69 = -300;
  EXPECT_TRUE(Tqe_InfoForm::IsOverSectLimit(12, 4));
  EXPECT_FALSE(Tqe_InfoForm::IsOverSectLimit(99, 4));
  EXPECT_EQ(Tqe_InfoForm::AdvancedPercent(6, 500), 50);
  EXPECT_EQ(Tqe_InfoForm::AdvancedPercent(0, 80), 50);
  EXPECT_EQ(Tqe_InfoForm::AdvancedPercent(-4, 80), 8000);  // divisor at least 1
}

TEST_F(InfoFormTest, FreshRoleOpensEverySheetWithoutFailure) {
  ResetRole(*role_);
  Tqe_InfoForm w;
  Tqe_InfoForm2 m;
  w.Show();
  m.SetVisible(true);
  m.Refresh();
  for (int p = 0; p <= 10; ++p) {
    w.Page = p;
    w.Update(*qe_MenuHandler);
    m.Update(*qe_MenuHandler);
  }
  EXPECT_EQ(w.StateLines[0], "无");
  m.Page = 3;
  m.NextPage();
  EXPECT_EQ(m.Page, 3);
}

}  // namespace

namespace {

TEST_F(InfoFormTest, RelationAndSkillPagesShowTheRoleAndItsSect) {
  Tqe_FactionManager sects;
  Tqe_FactionManager* const kept = qe_FactionManager;
  qe_FactionManager = &sects;
  sects.AddSectRecord(19);
  sects.Get(sects.IndexOfId(19))->name = "峨嵋派";
  Tqe_InfoForm w;
  auto text = [&w](int page, size_t i) { return w.PageLabels[static_cast<size_t>(page)][i].Text; };
  struct Case {
    uint16_t sect;
    const char *name, *skill;
  } cases[] = {{19, "峨嵋派", "慈悲"}, {0, "无", "无"}};
  for (const Case& c : cases) {
    role_->SetSectId(c.sect);
    w.Refresh();
    EXPECT_EQ(text(2, 5), c.name) << c.sect;
    EXPECT_EQ(text(2, 9), c.skill) << c.sect;
  }
  // An unknown sect keeps the texts of the last refresh.
  role_->SetSectId(19);
  w.Refresh();
  role_->SetSectId(77);
  w.Refresh();
  EXPECT_EQ(text(2, 5), "峨嵋派");
  // The light-foot level carries "+3" while the pet 52008 goes along.
  role_->arts[7].level = 12;
  w.Refresh();
  EXPECT_EQ(text(8, 2 + 7 * 3 + 1), "12");
  role_->selectedPet = 1;
  role_->pets[0].kind = 52008;
  w.Refresh();
  EXPECT_EQ(text(8, 2 + 7 * 3 + 1), "12+3");
  role_->lifeSkills[10].lifeLevel = 33;
  w.Refresh();
  EXPECT_EQ(text(5, 3 + 10 * 3), "厨师");
  EXPECT_EQ(text(5, 3 + 10 * 3 + 1), "33");
  qe_FactionManager = kept;
}

}  // namespace

namespace {

TEST_F(InfoFormTest, MerchantSheetWalksItsFourPages) {
  Tqe_InfoForm2 m;
  m.NextPage();
  EXPECT_EQ(m.Page, 0);  // no page beyond the first before a refresh
  role_->money = 4321;
  m.Refresh();
  for (int want : {1, 2, 3, 3}) {
    m.NextPage();
    EXPECT_EQ(m.Page, want);
  }
  const auto& page1 = m.PageLabels[1];
  ASSERT_GE(page1.size(), 6u);
  EXPECT_EQ(page1[4].Text, "金钱");
  EXPECT_EQ(page1[5].Text, "4321");
  m.PrevPage();
  EXPECT_EQ(m.Page, 2);
}

}  // namespace
