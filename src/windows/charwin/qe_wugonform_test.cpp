#include "windows/charwin/qe_wugonform.h"

#include <gtest/gtest.h>

#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "testsupport/kf_martial_fixture.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"

namespace {

class WugonFormTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    ui_ = std::make_unique<testkit::UiTestEnv>(false);
    qe_MsgSender = &sender_;
    RoleHooks().fightExists = [this] { return fight_; };
    RoleHooks().fightKind = [this] { return fightKind_; };
  }
  void TearDown() override {
    RoleHooks().fightExists = nullptr;
    RoleHooks().fightKind = nullptr;
    qe_MsgSender = nullptr;
    ui_.reset();
    MartialTest::TearDown();
  }
  // Arts of the given categories (1-based category bytes), learned at level 10 + i.
  void Learn(std::vector<std::pair<uint16_t, uint8_t>> arts) {
    std::vector<SkillAttributeRecord> records;
    std::vector<SkillNameRecord> names;
    for (size_t i = 0; i < arts.size(); ++i) {
      SkillAttributeRecord r;
      r.ArtId = arts[i].first;
      r.BasicKinds = {arts[i].second, 0, 0};
      records.push_back(r);
      names.push_back({static_cast<int32_t>(arts[i].first), "art" + std::to_string(arts[i].first)});
      role_->skills[i].skillId = arts[i].first;
      role_->skills[i].level = static_cast<uint16_t>(10 + i);
    }
    kf_.SetAttributes(records);
    kf_.SetSkillNames(names);
  }
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    for (const auto& m : hooks_.sent) out.push_back(testkit::FakeSendHooks::Hex(m));
    hooks_.sent.clear();
    return out;
  }

  std::unique_ptr<testkit::UiTestEnv> ui_;
  testkit::FakeSendHooks hooks_;
  Tqe_MsgSender sender_;
  bool fight_ = false;
  int fightKind_ = 0;
};

TEST_F(WugonFormTest, NoArtsShowsOnlyTheBackgroundAndCloseButton) {
  ui_->pictures.Add("frm002", 523, 458, 0x1234);
  ui_->pictures.Add("frm002s", 523, 458, 0x1234);
  Tqe_WugonForm w;
  w.Show();
  EXPECT_EQ(w.CategoryCount, 0);
  EXPECT_GE(w.Picture, 0);
  for (auto* b : w.CategoryButtons) EXPECT_FALSE(b->Visible);
  for (auto* r : w.RowLabels) EXPECT_FALSE(r->Visible);
  EXPECT_TRUE(w.CloseButton->Visible);
  w.OnSkillRowClick(0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(WugonFormTest, MarkedSabreRowTakesTheArtOutAndAnotherRowMovesTheMark) {
  Learn({{1001, 1}, {1002, 1}, {1003, 3}});
  role_->status[31] = 1002;  // slot 0 (刀法) holds art 1002
  Tqe_WugonForm w;
  w.Refresh();
  ASSERT_EQ(w.CategoryCount, 2);
  EXPECT_EQ(w.SelectedCategoryNumber(), 0);
  EXPECT_EQ(w.SelectedRow[0], 2);
  EXPECT_TRUE(w.RowLabels[1]->Selected);
  EXPECT_EQ(w.RowLabels[0]->Caption, "art1001 10级");
  w.OnSkillRowClick(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"61 00 00 00 "});
  EXPECT_FALSE(w.RowLabels[1]->Selected);
  w.OnSkillRowClick(0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"61 00 E9 03 "});
  EXPECT_TRUE(w.RowLabels[0]->Selected);
  // Self-created art practice and the sect contest refuse and send nothing.
  fight_ = true;
  fightKind_ = 9;
  w.OnSkillRowClick(1);
  fightKind_ = 10;
  qe_Role->SetSectId(19);  // a sect that keeps to its own arts: art 1002 is another sect's
  w.OnSkillRowClick(1);
  EXPECT_EQ(Notices(), (std::vector<std::string>{"自创武功时不能换武功", "门派竞技不可用此武功"}));
  EXPECT_TRUE(Sent().empty());
  qe_Role->SetSectId(10);  // the art's own sect uses it
  w.OnSkillRowClick(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"61 00 EA 03 "});
}

TEST_F(WugonFormTest, TwelveCategoriesScrollTheColumn) {
  std::vector<std::pair<uint16_t, uint8_t>> arts;
  for (uint8_t c = 1; c <= 12; ++c) arts.push_back({static_cast<uint16_t>(1000 + c), c});
  Learn(arts);
  Tqe_WugonForm w;
  w.Refresh();
  EXPECT_EQ(w.CategoryCount, 12);
  EXPECT_FALSE(w.ColumnUp->Visible);
  EXPECT_TRUE(w.ColumnDown->Visible);
  w.ScrollCategoriesDown();
  w.ScrollCategoriesDown();
  EXPECT_FALSE(w.ColumnDown->Visible);
  EXPECT_TRUE(w.ColumnUp->Visible);
  w.ScrollCategoriesDown();  // at the end: stays
  EXPECT_EQ(w.CategoryOffset, 2);
  w.SelectCategoryButton(9);
  EXPECT_EQ(w.SelectedCategory, 11);
  EXPECT_FALSE(w.NextButton->Visible);
  EXPECT_TRUE(w.PrevButton->Visible);
}

// The shown category's button stays pressed long after the click, and the press moves with the page.
TEST_F(WugonFormTest, TheShownCategorysButtonStaysPressed) {
  Learn({{1001, 1}, {1002, 2}, {1003, 3}});
  Tqe_MenuHandler menu;
  Tqe_WugonForm w;
  w.Visible = 1;
  w.Refresh();
  w.CategoryButtons[1]->MouseDown(0, 0, 0);
  for (int tick = 0; tick < 50; ++tick) {
    CurrentTimeMs += 20;
    w.Update(menu);
  }
  EXPECT_EQ(w.CategoryButtons[1]->State, 1);
  EXPECT_EQ(w.CategoryButtons[0]->State, 0);
  w.NextCategory();
  CurrentTimeMs += 1000;
  w.Update(menu);
  EXPECT_EQ(w.CategoryButtons[2]->State, 1);
  EXPECT_EQ(w.CategoryButtons[1]->State, 0);
}

TEST_F(WugonFormTest, UltimateSlotsAndSixRowsScroll) {
  EXPECT_EQ(Tqe_WugonForm::GetUltimateSlot(5500), 11);
  EXPECT_EQ(Tqe_WugonForm::GetUltimateSlot(5522), 1);
  EXPECT_EQ(Tqe_WugonForm::GetUltimateSlot(5506), 255);
  EXPECT_EQ(Tqe_WugonForm::GetUltimateSlot(1), 255);
  std::vector<std::pair<uint16_t, uint8_t>> arts;
  for (int i = 0; i < 6; ++i) arts.push_back({static_cast<uint16_t>(2000 + i), 3});
  Learn(arts);
  Tqe_WugonForm w;
  w.Refresh();
  EXPECT_FALSE(w.RowsUp->Visible);
  EXPECT_TRUE(w.RowsDown->Visible);
  w.ScrollSkillsDown();
  EXPECT_TRUE(w.RowsUp->Visible);
  EXPECT_FALSE(w.RowsDown->Visible);
  EXPECT_EQ(w.RowLabels[4]->Caption, "art2005 15级");
}

}  // namespace
