#include <gtest/gtest.h>

#include "windows/charwin/qe_facechange.h"
#include "windows/charwin/qe_itemuse.h"
#include "windows/hud/qe_hud.h"
#include "role/Mef_HighLevelSkill.h"
#include "net/qe_comm.h"
#include "testsupport/itemuse_fixture.h"
#include "ui/qe_scroll.h"

namespace {

class MoreChoiceTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    qe_HighLevelSkill = &skill_;
  }
  void TearDown() override {
    qe_HighLevelSkill = nullptr;
    FamilyTest::TearDown();
  }
  Tmef_HighLevelSkill skill_;
};

TEST_F(MoreChoiceTest, MasterServicesCheckTheirConditions) {
  role_->apprentices[0] = 321;
  ChoiceHooks().apprenticeName = [](int i) { return i == 0 ? std::string("徒弟甲") : std::string(); };
  role_->SetSectId(3);
  role_->fame = 1999;
  ChooseMasterService(list_, 6);
  EXPECT_EQ(Last(), "名声低于2000不能开除徒弟");
  EXPECT_FALSE(list_.IsOpen);
  role_->SetSectId(0);
  ChooseMasterService(list_, 6);
  ASSERT_TRUE(list_.IsOpen) << "without a sect the expulsion list opens";
  EXPECT_EQ(list_.Title, "徒弟名单");
  EXPECT_EQ(list_.Lines, std::vector<std::string>{"徒弟甲"});
  list_.OnChoose(1);
  EXPECT_EQ(Sent(), "99 09 41 01 00 00 | ");

  Clear();
  ChooseMasterService(list_, 4);
  EXPECT_EQ(Last(), "你没有门派 无法使用此指令");
  role_->apprentices[0] = 0;
  ChooseMasterService(list_, 7);
  EXPECT_TRUE(list_.Lines.empty());
  EXPECT_FALSE(list_.HoverHighlight) << "the query list has no handler and no highlight";
  ChooseMasterService(list_, 3);
  EXPECT_EQ(Last(), "你已经达到师父的条件 但你还没有设定武功传授");
  ChoiceHooks().teachingSet = [] { return true; };
  ChooseMasterService(list_, 3);
  EXPECT_EQ(Last(), "请先打开师徒关系开关");
  EXPECT_TRUE(hooks_.sent.empty());

  ChoiceHooks().teachingList = [] {
    return std::vector<std::pair<uint16_t, std::string>>{{8015, "基本内功"}, {8016, "独孤九剑"}};
  };
  ChooseMasterService(list_, 2);
  EXPECT_EQ(Sent().substr(0, 6), "99 14 ");
  EXPECT_EQ(list_.Lines, (std::vector<std::string>{"基本内功", "独孤九剑"}));
  OnTeachConditionChoose(1);
  EXPECT_EQ(Last(), "基本武功学习条件比照系统设定");
  OnTeachConditionChoose(2);
  OnTeachConditionChoose(3);  // past the list
  EXPECT_EQ(calls_, std::vector<std::string>{"Tmef_LearnRestriction.Open 8016"});
}

TEST_F(MoreChoiceTest, GunRestoreRenameAndInlayMenu) {
  int bullets = 0;
  ChoiceHooks().gunBullets = [&bullets](int row) { return row == 1 ? bullets : -1; };
  OnGunChoose(1);
  EXPECT_EQ(Last(), "你身上没有子弹可装填, 这把枪也没有子弹可取出");
  bullets = 3;
  OnGunChoose(1);
  OnGunChoose(2);
  EXPECT_EQ(calls_, std::vector<std::string>{"Tmef_GunBulletLoaded.Open 1"});

  Clear();
  skill_.RestoreEntries = {{0x1111, 0x2222, 0x3333, 0x44}};
  OnRestoreItemChoose(2);
  EXPECT_TRUE(hooks_.sent.empty());
  OnRestoreItemChoose(1);
  EXPECT_EQ(Sent(), "A0 08 11 11 22 22 44 33 33 | ");
  EXPECT_EQ(skill_.ChosenRestore, 0);

  OnRenameChoose(1);
  EXPECT_EQ(input_.Prompt, "请输入新的外号");
  input_.Prompt.clear();
  Tqe_Commute comm;
  Tqe_Commute* const keptComm = qe_Commute;
  qe_Commute = &comm;
  comm.UseAlternateServer = true;
  OnRenameChoose(2);
  EXPECT_TRUE(input_.Prompt.empty()) << "renaming only on the primary connection";
  comm.UseAlternateServer = false;
  qe_Commute = keptComm;
  OnRenameChoose(2);
  EXPECT_EQ(input_.Prompt, "确定选择「更改名称」(确认后,将扣除游戏点数100点)");

  Clear();
  OnInlayMenuChoose(3);
  OnInlayMenuChoose(2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"TBix_Inlay.Close", "TBix_Inlay.Show 4"}));
}

TEST_F(MoreChoiceTest, LogisticsCountsAskBeforeStoring) {
  Item(4, 40200, "木材");
  Item(5, 40201, "禁运品").Restriction = 12;
  skill_.DepositTable[0] = {40200, 5, "木材"};
  skill_.DepositTable[1] = {40201, 5, "禁运品"};
  AskLogisticsDeposit(list_, 2);
  EXPECT_EQ(Last(), "此物品不能放入物流中心");
  AskLogisticsDeposit(list_, 101);
  AskLogisticsDeposit(list_, 1);
  EXPECT_EQ(input_.Prompt, "您将存入木材  请输入数量 1..5");
  input_.NumberHandler(true, 6);
  EXPECT_EQ(Last(), "您没有那么多 木材 请重新输入");
  EXPECT_FALSE(ask_.Waiting());
  AskLogisticsDeposit(list_, 1);
  input_.NumberHandler(true, 3);
  ASSERT_TRUE(ask_.Waiting());
  EXPECT_EQ(ask_.Prompt, "木材请问您愿意储存吗");
  ask_.Confirm();
  EXPECT_EQ(calls_, std::vector<std::string>{"Tmef_HighLevelSkill.DepositCount 1 3"});

  Clear();
  AskLogisticsDeposit(list_, 1);
  input_.NumberHandler(true, 3);
  skill_.DepositTable[0].Count = 2;  // the store changed while the question was open
  ask_.Confirm();
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(list_.HoverHighlight);
}

TEST_F(MoreChoiceTest, HolePanelAndOnlineMarks) {
  Item(4, 12001, "青锋剑").GradeOrLimit = 3;
  list_.Reset();
  list_.Lines = {"青锋剑", "青锋剑"};
  list_.EquipRows[0] = {12001, 0x000C, 5};
  list_.EquipRows[1] = {12001, 0x0004, 5};
  EXPECT_EQ(HolePanelTexts(list_, 0, false), std::vector<std::string>{"已经到该物品最大上限无法使用"});
  EXPECT_EQ(HolePanelTexts(list_, 1, false),
            (std::vector<std::string>{"目前该装备打洞数: 1", "该装备洞数上限: 3"}));
  EXPECT_TRUE(HolePanelTexts(list_, 2, false).empty());
  EXPECT_EQ(HolePanelTexts(list_, 1, true), std::vector<std::string>{"已经到该物品最大上限无法使用"})
      << "no special items: no sockets may be made";

  list_.RowValues = {2};
  EXPECT_FALSE(MarkOnlineMember(list_, 0));
  EXPECT_TRUE(MarkOnlineMember(list_, 1));
  list_.Open(1);
  CloseAutoLoginWarning(list_);
  EXPECT_FALSE(list_.IsOpen);
}

TEST_F(MoreChoiceTest, FaceSlidersFollowTheChoice) {
  OpenFaceOffForm(1, 4, 1);
  Tzu_FaceOffForm& f = *Zu_FaceOffForm;
  ASSERT_NE(f.HeadThumb, nullptr);
  EXPECT_EQ(f.HeadThumb->Left, 87);
  f.NextBody();
  EXPECT_EQ(f.Body, 6);
  EXPECT_EQ(f.BodyThumb->Left, f.BodySlider);
  f.BodyThumb->MoveTo(f.BodyThumb->MaxPos + 40);
  EXPECT_EQ(f.BodyThumb->Left, 299) << "the thumb stays on its travel";
  EXPECT_EQ(f.Body, f.BodyMax);
  EXPECT_FALSE(f.NextBodyButton->Enabled);
  f.HeadThumb->MoveTo(0);
  EXPECT_EQ(f.Head, 1);
  f.Close();
}

TEST_F(MoreChoiceTest, InstalledHooksReachTheirTargets) {
  for (auto& e : role_->skills) e.skillId = 3001;
  EXPECT_EQ(itemuse::ArtRefusal("ArtSlotsFull", 0), "身上武功已满,不能习得");
  role_->skills[1].skillId = 0;
  EXPECT_EQ(itemuse::ArtRefusal("ArtSlotsFull", 0), "");
  EXPECT_EQ(itemuse::ArtRefusal("Unknown", 0), "");
  stage_->OnlineTimeUnits = 216000;
  EXPECT_EQ(itemuse::ManualGrantLevel(33612), 200);
  stage_->OnlineTimeUnits = 215999;
  EXPECT_EQ(itemuse::ManualGrantLevel(33612), 0);
  stage_->WeaponAttributes[3] = {};
  stage_->WeaponAttributes[3].Amount = 77;
  stage_->WeaponAttributes[3].ItemCode = 11180;
  uint16_t code = 0, amount = 0;
  EXPECT_TRUE(itemuse::AncientWeapon(3, code, amount));
  EXPECT_EQ(code, 11180);
  EXPECT_EQ(amount, 77);
  EXPECT_FALSE(itemuse::AncientWeapon(4, code, amount)) << "an empty record";
  EXPECT_FALSE(itemuse::AncientWeapon(41, code, amount));
  EXPECT_EQ(choices::TeamSize(), 0);
  role_->OwlOut = 1;
  EXPECT_FALSE(choices::OwlHome());
  choices::SetOwlDestination(3);
  EXPECT_EQ(skill_.OwlDestination, 3);
  role_->status[9] = 31;
  EXPECT_TRUE(choices::InComa());
  role_->status[9] = 0;
  EXPECT_FALSE(choices::PetState().follows);
  role_->selectedPet = 2;
  role_->pets[1].money = 5;
  EXPECT_TRUE(choices::PetState().follows);
  EXPECT_TRUE(choices::PetState().carries);
}

}  // namespace

namespace {

// The rename item asks for the new name, handing its code back; the command bar's answer sends a printable
// name and refuses another.
TEST_F(MoreChoiceTest, RenameItemAsksForTheNewName) {
  EXPECT_FALSE(CheckItemUseLimits(37750, 1, 0));
  EXPECT_EQ(input_.Prompt, "确定选择「更改名称」");
  ASSERT_TRUE(input_.TextHandler);
  Tqe_CommandForm bar;
  qe_CommandForm = &bar;
  input_.TextHandler(false, "阿飞");
  EXPECT_EQ(Sent(), "");
  input_.TextHandler(true, "\x01\x02");
  EXPECT_EQ(Sent(), "");
  input_.TextHandler(true, "阿飞");
  EXPECT_EQ(Sent(), "31 3B 76 93 B0 A2 B7 C9 | ");
  qe_CommandForm = nullptr;
}

}  // namespace
