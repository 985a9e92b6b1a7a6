#include "features/charwin_more/qe_otheractions.h"

#include <gtest/gtest.h>

#include "testsupport/itemuse_fixture.h"
#include "ui/qe_editor.h"

namespace {

bool holds = false, ghost = false;

class OtherActionTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    list_.SetBounds(0, 0, 10, 10);
    OwnOrganisationHoldsHeadquarters = [] { return holds; };
    OwnBoatIsGhostBoat = [] { return ghost; };
  }
  void TearDown() override {
    list_.Close();
    OwnOrganisationHoldsHeadquarters = nullptr;
    OwnBoatIsGhostBoat = nullptr;
    FamilyTest::TearDown();
  }
};

TEST_F(OtherActionTest, HeadquartersWarSides) {
  struct Case {
    bool holds, ghost;
    int row;
    const char* notice;
    const char* sent;
  };
  const Case cases[] = {{true, false, 1, "总坛组织人员 无法加入攻方", ""},
                        {false, true, 1, "幽灵快艇不能参战", ""},
                        {false, false, 1, "", "9E 47 02 | "},
                        {true, true, 2, "", "9E 47 01 | "},
                        {false, false, 3, "", ""}};
  for (const Case& c : cases) {
    Clear();
    holds = c.holds;
    ghost = c.ghost;
    OpenHeadquartersWarList(list_);
    ASSERT_EQ(list_.Lines.size(), 3u);
    list_.OnChoose(c.row);
    EXPECT_EQ(Last(), c.notice) << c.row;
    EXPECT_EQ(Sent(), c.sent) << c.row;
  }
}

TEST_F(OtherActionTest, SectMergingRefusesTheOwnSectAndAnswersInvitations) {
  role_->ownId = 77;
  OpenSectMergeList(list_, {{"自家", 77}, {"别家", 0x01020304}});
  list_.OnChoose(1);
  EXPECT_EQ(Last(), "别闹了！");
  EXPECT_EQ(Sent(), "");
  list_.OnChoose(2);
  EXPECT_EQ(Sent(), "9E 3A 04 03 02 01 | ");
  list_.OnChoose(3);
  EXPECT_EQ(Sent(), "9E 3A 04 03 02 01 | ") << "a row past the list";
  Clear();
  SectMergeAnswered(true);
  SectMergeAnswered(false);
  EXPECT_EQ(Sent(), "9E 3B 01 | 9E 3B 02 | ");
}

TEST_F(OtherActionTest, ItemRemovalKeepsOneAndChecksTheAmount) {
  input_.Editor->Visible = true;
  OpenItemRemovalList(list_, {{30001, "金刀", 1}, {30002, "银剑", 5}});
  list_.OnChoose(1);
  EXPECT_EQ(Last(), "身上物品数量不可小于1");
  list_.OnChoose(2);
  EXPECT_EQ(input_.Prompt, "确定选择「银剑」？    请输入数量 1..4");
  EXPECT_EQ(input_.Editor->MaxLength, 3);
  struct Case {
    const char* typed;
    const char* notice;
    const char* sent;
  };
  const Case cases[] = {{"5", "请输入正确数量", ""}, {"0", "请输入正确数量", ""}, {"4", "", "31 5D 32 75 04 00 | "}};
  for (const Case& c : cases) {
    Clear();
    list_.OnChoose(2);
    input_.Editor->RawText = c.typed;
    input_.Confirm();
    EXPECT_EQ(input_.Editor->MaxLength, 16);
    EXPECT_EQ(Last(), c.notice) << c.typed;
    EXPECT_EQ(Sent(), c.sent) << c.typed;
  }
  Clear();
  list_.OnChoose(2);
  input_.Cancel();
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(Last(), "") << "a cancelled amount says nothing";
}

}  // namespace
