#include <gtest/gtest.h>

#include "windows/charwin/qe_castrateinfo.h"
#include "windows/charwin/qe_facechange.h"
#include "windows/charwin/qe_giftchoice.h"
#include "windows/charwin/qe_inpowerform.h"
#include "windows/charwin/qe_repairbox.h"
#include "windows/account/qe_accountforms.h"
#include "testsupport/itemuse_fixture.h"

namespace {

class ItemWindowTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    Item(4, 12001, "青锋剑").Attr3 = 2201;
    ItemTable[4].FullDurability = 100;
    Item(5, 12005, "钢刀").Attr3 = 2201;
    ItemTable[5].FullDurability = 100;
    Item(6, 12009, "断刀").Attr3 = 2201;  // a maximum of 0
  }
  void TearDown() override {
    if (Sov_RepairBox) Sov_RepairBox->Close();
    FamilyTest::TearDown();
  }
  // Clicks display row i (1..10) of the open box.
  static void ClickRow(int i) { Sov_RepairBox->OnRowClick(200, 100 + 27 * (i - 1) + 5); }
};

TEST_F(ItemWindowTest, RepairBoxMarksWithinItsUsesAndSendsOneRequest) {
  Put(1, 0, 12001, 0, 40);
  Put(1, 1, 12005, 2, 7);
  Put(1, 2, 12001, 0, 100);  // full
  Put(2, 0, 12005, 0, 50);   // list 2 wants kind 2202
  Put(3, 0, 48031, 0, 3);
  DispatchItemUse(3, 0);
  ASSERT_NE(Sov_RepairBox, nullptr);
  EXPECT_EQ(menu_.ModalWindow, Sov_RepairBox);
  ASSERT_EQ(Sov_RepairBox->Entries.size(), 3u);
  EXPECT_EQ(Sov_RepairBox->Entries[0].quality, "40％");
  ClickRow(3);
  EXPECT_EQ(Last(), "此物品良率完整,无须修复");
  ClickRow(1);
  ClickRow(2);
  EXPECT_EQ(Sov_RepairBox->MarkedCount, 2);
  Sov_RepairBox->SendRepair();
  EXPECT_EQ(Sent(), "9B 1D 9F BB 00 00 03 E1 2E 00 00 28 E5 2E 02 00 07 | ");
  EXPECT_EQ(Sov_RepairBox, nullptr);
}

TEST_F(ItemWindowTest, RepairBoxPagesLimitsAndClosing) {
  for (int i = 0; i < 11; ++i) Put(1, i, 12001, 0, static_cast<uint8_t>(10 + i));
  Put(1, 11, 12009, 0, 0);
  OpenRepairBox(48031, 2);
  ASSERT_NE(Sov_RepairBox, nullptr);
  EXPECT_EQ(Sov_RepairBox->PageCount, 2);
  Sov_RepairBox->NextPage();
  EXPECT_EQ(Sov_RepairBox->Rows[1], 11);
  EXPECT_EQ(Sov_RepairBox->Rows[2], -1);
  EXPECT_EQ(Sov_RepairBox->Entries[11].quality, "0％");
  ClickRow(2);
  EXPECT_EQ(Last(), "此物品良率完整,无须修复") << "a maximum of 0 cannot be repaired";
  Sov_RepairBox->PrevPage();
  ClickRow(1);
  ClickRow(2);
  ClickRow(3);
  EXPECT_EQ(Last(), "修复数量已达上限");
  ClickRow(2);
  EXPECT_EQ(Sov_RepairBox->MarkedCount, 1) << "unmarking is always allowed";
  Sov_RepairBox->Close();
  EXPECT_TRUE(hooks_.sent.empty());
  OpenRepairBox(48031, 2);
  Sov_RepairBox->SendRepair();
  EXPECT_TRUE(hooks_.sent.empty()) << "nothing marked";
  EXPECT_EQ(Tsov_RepairBox::ConditionWord(100, 100).first, std::string("极佳"));
  EXPECT_EQ(Tsov_RepairBox::ConditionWord(10, 100).first, std::string("快坏了"));
  EXPECT_EQ(Tsov_RepairBox::ConditionWord(30, 100).first, std::string("不佳"));
}

TEST_F(ItemWindowTest, FaceChangeStepsAndRequests) {
  OpenFaceOffForm(1, 4, 1);
  Tzu_FaceOffForm& f = *Zu_FaceOffForm;
  EXPECT_EQ(menu_.ModalWindow, &f);
  EXPECT_FALSE(f.PrevHeadButton->Enabled);
  f.NextBody();
  EXPECT_EQ(f.Body, 6);
  f.PrevBody();
  EXPECT_EQ(f.Body, 4);
  f.Body = 130;
  f.NextBody();
  EXPECT_EQ(f.Body, 132);
  f.Open(132, 1, 1);
  EXPECT_FALSE(f.NextHeadButton->Enabled);
  f.Confirm();
  EXPECT_EQ(Sent().substr(0, 9), "91 01 84 ");
  EXPECT_EQ(Sent().substr(Sent().size() - 5), "01 | ");
  EXPECT_EQ(Zu_FaceOffForm, nullptr);

  Clear();
  role_->ThirdTurnDone = 1;
  OpenFaceOffForm(1, 22, 3);
  EXPECT_EQ(Zu_FaceOffForm->Body, 1);
  Zu_FaceOffForm->Body = 11;
  Zu_FaceOffForm->Confirm();
  EXPECT_EQ(Sent().substr(0, 9), "91 16 01 ") << "choice 11 is figure 22";
  EXPECT_EQ(Sent().substr(Sent().size() - 5), "01 | ") << "purpose 3 goes as 1";

  Clear();
  OpenFaceOffForm(1, 1, 0);
  Zu_FaceOffForm->Confirm();
  EXPECT_EQ(hooks_.sent.at(0).size(), 8u) << "purpose 0 adds no byte";
  OpenFaceOffForm(1, 1, 3);
  Zu_FaceOffForm->Cancel();
  EXPECT_EQ(role_->ThirdTurnDone, 0);

  int set = 0, style = 0, part = 0;
  EXPECT_TRUE(Tzu_FaceOffForm::FacePicture(130, false, set, style, part));
  EXPECT_EQ(part, 3);
  EXPECT_FALSE(Tzu_FaceOffForm::FacePicture(200, false, set, style, part)) << "outside the frame-part table";
}

TEST_F(ItemWindowTest, InnerPowerRatio) {
  role_->attribute175 = 70;
  OpenInpowerForm();
  ASSERT_NE(qe_InpowerForm, nullptr);
  Tqe_InpowerForm& w = *qe_InpowerForm;
  EXPECT_EQ(w.Choice, 70);
  EXPECT_EQ(Tqe_InpowerForm::OptionAt(20, 45 + 60), 7) << "left column, fourth row";
  w.OnOkClick();
  EXPECT_TRUE(hooks_.sent.empty());
  EXPECT_TRUE(Notices().empty());
  w.MouseDown(0, w.Left + 135, w.Top + 130);
  EXPECT_EQ(w.Choice, 100);
  w.OnOkClick();
  EXPECT_EQ(Sent(), "53 64 | ");
  EXPECT_EQ(Last(), "设定内力为十成功力");
  EXPECT_EQ(role_->attribute175, 100);
  menu_.RemoveWindow(qe_InpowerForm);
  delete qe_InpowerForm;
  qe_InpowerForm = nullptr;
}

TEST_F(ItemWindowTest, CastrationWarningPassesToThePasswordWindow) {
  role_->sex = 2;
  OpenCastrationNotice();
  EXPECT_EQ(Last(), "女生无法使用此功能");
  role_->sex = 1;
  role_->Castrated = 1;
  OpenCastrationNotice();
  EXPECT_EQ(Last(), "你已自宫过了");
  role_->Castrated = 0;
  OpenCastrationNotice();
  ASSERT_NE(Mef_CastrateInfo, nullptr);
  EXPECT_EQ(menu_.ModalWindow, Mef_CastrateInfo);
  Mef_CastrateInfo->Confirm();
  EXPECT_EQ(Mef_CastrateInfo, nullptr);
  ASSERT_NE(qe_DeleteRoleForm, nullptr);
  EXPECT_EQ(menu_.ModalWindow, qe_DeleteRoleForm);
  EXPECT_EQ(qe_DeleteRoleForm->Purpose, 4);
  menu_.SetModal(false, qe_DeleteRoleForm);
  menu_.RemoveWindow(qe_DeleteRoleForm);
  delete qe_DeleteRoleForm;
  qe_DeleteRoleForm = nullptr;
}

}  // namespace


namespace {

TEST_F(ItemWindowTest, GiftChoiceKeepsTheCardOnlyUntilAnswered) {
  std::vector<int> choices;
  ChoiceHooks().cardTopUp = [&](const std::string& number, const std::string&, int c) {
    EXPECT_EQ(number, "CARD000001");
    choices.push_back(c);
  };
  Tqe_ShoesOrDrug w;
  w.Open("CARD000001", "secret", 1);
  EXPECT_EQ(w.Choice, 1);
  w.MouseDown(0, w.Left + 40 + 8 * 10 + 5, w.Top + 40);  // beside option 1's text
  EXPECT_EQ(w.Choice, 1);
  w.MouseDown(0, w.Left + 45, w.Top + 62);
  EXPECT_EQ(w.Choice, 2);
  w.OnOkClick();
  EXPECT_EQ(choices, std::vector<int>{2});
  EXPECT_FALSE(CardHolder().Held);
  w.OnOkClick();
  EXPECT_EQ(choices.size(), 1u) << "answered once";
  menu_.SetModal(false, &w);
}

}  // namespace
