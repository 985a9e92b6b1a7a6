// The training dummies, the virtual goods tabs and the crystal lists of the special-item choices.
#include <gtest/gtest.h>

#include "features/charwin_more/qe_charwin_more.h"
#include "features/charwin_more/qe_rarechoices.h"
#include "map/qe_scenestate.h"
#include "martial/qe_kf_rules.h"
#include "testsupport/itemuse_fixture.h"
#include "ui/qe_editor.h"

namespace {

class MoreChoiceTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    RegisterCharwinMoreFeature();
    list_.SetBounds(0, 0, 10, 10);
    if (!qe_SceneState) {
      scene_ = std::make_unique<Tqe_SceneState>();
      qe_SceneState = scene_.get();
    }
    TrainingDummyRandom = [] { return 4242u; };
  }
  void TearDown() override {
    list_.Close();
    TrainingDummyRandom = nullptr;
    if (scene_) {
      qe_SceneState = nullptr;
      scene_.reset();
    }
    RegisterCharwinMoreFeature();
    FamilyTest::TearDown();
  }
  void Fill(int kind, const std::string& data) {
    list_.Close();
    ASSERT_TRUE(FillCharwinChoiceForm(0, kind, data));
  }
  static std::string Goods(uint16_t code, int pack, uint16_t points, uint16_t remaining) {
    return std::string{static_cast<char>(code & 0xFF), static_cast<char>(code >> 8), static_cast<char>(pack),
                       static_cast<char>(points & 0xFF), static_cast<char>(points >> 8),
                       static_cast<char>(remaining & 0xFF), static_cast<char>(remaining >> 8)};
  }
  std::unique_ptr<Tqe_SceneState> scene_;
};

TEST_F(MoreChoiceTest, TrainingDummyUsesTheItemAndAsksForTheDummysFight) {
  Fill(2, "7");
  ASSERT_TRUE(list_.IsOpen);
  ASSERT_EQ(list_.Lines.size(), 6u);
  EXPECT_EQ(list_.Lines[5], "六级练功木偶  (适合实战1亿5千万玩家)");
  list_.OnChoose(3);
  EXPECT_EQ(ask_.Prompt, "确定选择「三级练功木偶」");
  ask_.Cancel();
  EXPECT_EQ(Sent(), "");
  list_.OnChoose(3);
  ask_.Confirm();
  const std::string sent = Sent();
  EXPECT_NE(sent.find("| 30 "), std::string::npos) << sent << ": the dummy item's use, then the fight request";
  EXPECT_EQ(qe_SceneState->NextFight.Target, 12023u + 100000000u) << "the dummy NPC of level 3";
  EXPECT_EQ(qe_SceneState->NextFight.ValueB, 4242u);
  EXPECT_EQ(list_.Context, 0) << "the bag row is spent";

  Clear();
  Fill(2, "x");  // no bag row: the answer does nothing
  list_.OnChoose(1);
  ask_.Confirm();
  EXPECT_EQ(Sent(), "");
}

TEST_F(MoreChoiceTest, VirtualGoodsFillByTabAndBuyAfterTheRoomChecks) {
  Item(4, 11001, "短剑", 3);
  Item(5, 20001, "布衣", 12);
  Item(6, 41051, "铁矿", 34).FullDurability = 9;
  const std::string data = Goods(11001, 1, 50, 7) + Goods(20001, 2, 300, 12) + Goods(41051, 5, 8, 100) + "\x01\x02";
  Fill(13, data);
  ASSERT_TRUE(list_.IsOpen);
  EXPECT_EQ(list_.SelectedTab, 1) << "the first tab is shown first";
  ASSERT_EQ(list_.Lines.size(), 1u);
  EXPECT_EQ(list_.Lines[0], "1.短剑" + std::string(14, ' ') + "    50点/1个" + std::string(12, ' ') + "7");
  FillVirtualGoodsTab(list_, 2);
  ASSERT_EQ(list_.Lines.size(), 1u);
  EXPECT_EQ(list_.Lines[0], "1.布衣" + std::string(14, ' ') + "   300点/2个" + std::string(10, ' ') + "12");
  FillVirtualGoodsTab(list_, 4);
  ASSERT_EQ(list_.RowValues3.size(), 1u);
  EXPECT_EQ(list_.RowValues3[0], 9);
  FillVirtualGoodsTab(list_, 3);
  EXPECT_TRUE(list_.Lines.empty());

  FillVirtualGoodsTab(list_, 4);
  role_->strength = 0;
  role_->constitution = 0;
  list_.OnChoose(1);
  EXPECT_EQ(Last(), "空间或负重不足");
  EXPECT_EQ(ask_.Prompt, "");
  role_->strength = 100;
  list_.OnChoose(1);
  EXPECT_EQ(ask_.Prompt, "确定购买「铁矿」？");
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 3E 5B A0 | ");
}

TEST_F(MoreChoiceTest, HammerListsHitOrPairTheChosenCrystals) {
  Item(4, 44076, "红水晶", 34);
  Item(5, 44080, "蓝水晶", 34);
  Put(4, 0, 44080);
  Put(4, 1, 44076);
  Put(4, 2, 44080);
  Fill(27, "12");
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[0], "蓝水晶" + std::string(12, ' ') + "   X2");
  list_.OnChoose(2);
  EXPECT_EQ(ask_.Prompt, "确定选择「红水晶」？");
  ask_.Confirm();
  EXPECT_EQ(Sent().substr(Sent().size() - 14), "31 7D 2C AC | ");

  Clear();
  Fill(28, "12");
  list_.OnChoose(1);
  ask_.Confirm();
  ASSERT_TRUE(list_.IsOpen);
  ASSERT_EQ(list_.Lines.size(), 11u) << "the second crystal is any of the eleven";
  EXPECT_EQ(Sent(), "") << "the pair is sent once both are chosen";
  list_.OnChoose(1);
  ask_.Confirm();
  EXPECT_EQ(Sent().substr(Sent().size() - 20), "31 7E 30 AC 2C AC | ");

  Clear();
  list_.Close();
  EXPECT_TRUE(FillCharwinChoiceForm(0, 29, "4407"));
  EXPECT_FALSE(list_.IsOpen) << "a malformed pair opens nothing";
}

TEST_F(MoreChoiceTest, WeaponAttributesShowTheLevelsOfTheEquippedWeaponsRecord) {
  role_->EquipSlot(6).itemCode = 15901;
  role_->EquipSlot(6).amount = 0x0203;
  WeaponAttributeRecord& record = stage_->WeaponAttributes[3];
  record.Amount = 0x0203;
  record.Kind1 = 2;
  record.Value1 = 4;
  record.Kind2 = 13;
  record.Value2 = 9;
  Fill(6, "515");
  ASSERT_TRUE(list_.IsOpen);
  ASSERT_EQ(list_.Lines.size(), 11u);
  EXPECT_EQ(list_.Lines[0], " 1.视(战斗中才有效)");
  EXPECT_EQ(list_.Lines[1], " 2.隐(战斗中才有效)  +4");
  EXPECT_EQ(list_.Lines[6], " 7.吸(非战斗中无效)  +9");
  EXPECT_EQ(list_.Lines[10], "11.反(战斗中才有效)");
  list_.OnChoose(9);
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 36 0F 03 02 | ") << "attack (15) for the weapon serial 515";
  Clear();
  list_.Close();
  EXPECT_TRUE(FillCharwinChoiceForm(0, 6, "x"));
  EXPECT_FALSE(list_.IsOpen) << "no serial opens nothing";
}

TEST_F(MoreChoiceTest, MaterialAmountsTakeThreeDigitsWhileAsked) {
  Item(4, 41051, "铁矿", 30);
  Put(3, 0, 41051);
  Fill(21, "");
  list_.OnChoose(1);
  EXPECT_EQ(input_.Editor->MaxLength, 3);
  input_.Cancel();
  EXPECT_EQ(input_.Editor->MaxLength, 16);
  EXPECT_EQ(Last(), "请输入正确数字");
}

}  // namespace
