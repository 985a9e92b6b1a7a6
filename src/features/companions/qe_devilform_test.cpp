// The little ghost: its stages by growth, the hunger bar and notices, naming and the values of sub-codes 50
// and 51.
#include "features/companions/qe_devilform.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/companions/qe_companions.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "ui/qe_scroll.h"
#include "ui/qe_vorscroll.h"

namespace {

std::string GhostBytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

class GhostTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    // The first stage's food, so that the bag finds its list.
    ItemRecord& food = ItemTable[++ItemCount];
    food.Code = 46012;
    food.Kind = 30;
    food.Name = "鬼食";
    BuildItemCodeIndex();
    ClearDispatchHandlers();
    RegisterCompanionsFeature();
  }
  void TearDown() override {
    FreeCompanionsWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Ghost(const std::string& body) { DispatchMessage(session, 183, body); }
  std::string LastNotice() const { return capture.Notices.empty() ? std::string() : capture.Notices.back().Text; }
  testkit::TTestSession session;
  testkit::NoticeCapture capture;
};

TEST_F(GhostTest, GrowthStagesAndTheHungerBar) {
  struct Stage {
    uint16_t growth;
    uint8_t stage;
  } stages[] = {{143, 0}, {144, 1}, {431, 1}, {432, 2}, {606, 2}};
  for (const Stage& s : stages) {
    Ghost(GhostBytes({50, 1, s.growth & 0xFF, s.growth >> 8}));
    ASSERT_NE(qe_DevilForm, nullptr);
    EXPECT_EQ(qe_DevilForm->Stage, s.stage) << s.growth;
  }
  EXPECT_EQ(qe_DevilForm->FoodCode(), 46010);
  struct Bar {
    uint8_t hunger;
    int width;
  } bars[] = {{12, 84}, {24, 167}, {200, 167}, {1, 7}};
  for (const Bar& b : bars) {
    Ghost(GhostBytes({50, 3, b.hunger}));
    EXPECT_EQ(qe_DevilForm->HungerWidth(), b.width) << int(b.hunger);
  }
  Ghost(std::string(1, 51) + "Kiki");
  capture.Notices.clear();
  Ghost(GhostBytes({50, 3, 7}));
  EXPECT_TRUE(capture.Notices.empty());
  Ghost(GhostBytes({50, 3, 6}));
  EXPECT_EQ(LastNotice(), "Kiki说：我饿扁了，快给我东西吃");
  Ghost(GhostBytes({50, 3, 0}));
  EXPECT_EQ(LastNotice(), "饥饿度已达零，小鬼死亡");
  EXPECT_EQ(Sent(0x97).back(), GhostBytes({0x97, 0x29}));
  EXPECT_EQ(qe_DevilForm, nullptr);
}

TEST_F(GhostTest, NamingChecksTheLengthAndCancelFreesAnUnnamedGhost) {
  TB_DevilForm::EnsureCreated().OnNameEntered(true, "abcdefghijk");
  EXPECT_EQ(LastNotice(), "文字长度超出限制");
  EXPECT_EQ(qe_DevilForm, nullptr);
  TB_DevilForm::EnsureCreated().OnNameEntered(true, "五个中文字");
  ASSERT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(Sent(0x97)[0], std::string("\x97\x28", 2) + "五个中文字");
  Ghost(std::string(1, 51) + "五个中文字");
  EXPECT_EQ(LastNotice(), "设定小鬼名字成功");
  qe_DevilForm->OnNameEntered(false, "");
  ASSERT_NE(qe_DevilForm, nullptr);  // a named ghost stays when the rename is cancelled
  qe_DevilForm->OnNameEntered(true, "Bo");
  EXPECT_EQ(Sent(0x97).back(), std::string("\x97\x2A", 2) + "Bo");
  Ghost(GhostBytes({50, 2, 0, 0}));  // a cut value changes nothing
  Ghost(GhostBytes({50, 6, 100, 0, 0, 0}));
  EXPECT_EQ(qe_DevilForm->MaxHp, 100);
}

}  // namespace

namespace {

TEST_F(GhostTest, TheFoodBarScrollsTheRowsOfTheStagesFood) {
  for (int i = 0; i < 27; ++i) Put(3, i, 46012, 0, static_cast<int16_t>(i + 1), 1);
  TB_DevilForm& form = TB_DevilForm::EnsureCreated();
  form.FillFoodGrid();
  ASSERT_NE(form.FoodBar, nullptr);
  EXPECT_EQ(form.Foods.size(), 27u);
  EXPECT_EQ(form.FoodBar->LineCount, 6);  // 27 foods in rows of 5
  EXPECT_EQ(form.FoodBar->Thumb->Top, 133);
  EXPECT_EQ(form.FoodBar->Thumb->MaxPos, 225);
  form.FoodBar->LineDown();
  form.FoodBar->LineDown();
  form.FoodBar->LineDown();
  EXPECT_EQ(form.FoodBar->TopLine, 2);  // 6 rows, 4 shown
  // Feeding the last rows' foods brings the count down to 4 rows: the bar goes back to the top.
  for (int i = 0; i < 7; ++i) form.Feed(static_cast<int>(form.Foods.size()) - 1);
  EXPECT_EQ(form.FoodBar->LineCount, 4);
  EXPECT_EQ(form.FoodBar->TopLine, 0);
  EXPECT_EQ(form.TopRow, 0);
}

TEST_F(GhostTest, FeedingAFoodNoLongerInTheBagSendsNothing) {
  Put(3, 0, 46012, 0, 1, 1);
  Put(3, 1, 46012, 0, 2, 1);
  TB_DevilForm& form = TB_DevilForm::EnsureCreated();
  form.FillFoodGrid();
  ASSERT_EQ(form.Foods.size(), 2u);
  qe_Role->RemoveBagItem(46012, 2, 0, 1);  // the second food leaves the bag another way
  form.Feed(1);
  EXPECT_TRUE(Sent(0x97).empty());
  EXPECT_EQ(form.Foods.size(), 2u);
  form.Feed(0);
  ASSERT_EQ(Sent(0x97).size(), 1u);
  EXPECT_EQ(Sent(0x97)[0], GhostBytes({0x97, 0x2B, 0xBC, 0xB3, 1, 0, 1}));
  EXPECT_EQ(form.Foods.size(), 1u);
}

}  // namespace
