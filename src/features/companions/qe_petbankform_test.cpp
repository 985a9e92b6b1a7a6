// The pet bank: items move between the bag and the pet at once and reach the server as take and put lists
// on Confirm (pairs of the same code cancel out), Cancel moves them back; the pet's load and the backpack
// rules; the money dialog's caps.
#include "features/companions/qe_petbankform.h"
#include "features/companions/qe_petstore.h"
#include "role/qe_itemusehooks.h"

#include <gtest/gtest.h>

#include <string>

#include "features/companions/qe_petwindow_fixture.h"
#include "ui/qe_editor.h"

namespace pet_bank_test {

using pet_window_test::B;
using pet_window_test::L;
using pet_window_test::W;

class PetBankTest : public pet_window_test::PetWindowFixture {
 protected:
  void SetUp() override {
    SetUpPet(30, 30, 999990);  // carries 10
    role->money = 500;
    Put(3, 0, 16013, 0, 1, 50);  // weight 1
    Put(3, 1, 11001, 0, 1, 60);
    Put(3, 2, 11002, 0, 1, 70);
  }
  Tsov_PetBankForm& Bank() {
    EXPECT_TRUE(OpenPetBankForm());
    qe_PetBankForm->SelectTab(3);
    return *qe_PetBankForm;
  }
};

TEST_F(PetBankTest, ConfirmSendsTakeThenPutListsWithoutThePairsAndCancelMovesBack) {
  PetBag().Add(12001, 1, 9);
  Tsov_PetBankForm& bank = Bank();
  EXPECT_EQ(bank.PetItemCount, 1);
  bank.CellPressed(0, 0, 0);  // the salve into the pet
  bank.CellPressed(0, 1, 0);  // the long sword
  bank.CellPressed(0, 2, 0);  // the short sword
  EXPECT_EQ(bank.PetItemCount, 4);
  EXPECT_EQ(role->CountBagEntries(16013), 0);
  EXPECT_EQ(bank.Grid[0][1].Item.Code, 16013);
  // The short sword comes back before Confirm: neither entry is sent. The armour leaves the pet.
  bank.CellPressed(1, 3, 0);
  bank.CellPressed(1, 0, 0);
  EXPECT_EQ(role->CountBagEntries(12001), 1);
  hooks.sent.clear();
  bank.Confirm();
  ASSERT_EQ(hooks.sent.size(), 2u);
  EXPECT_EQ(hooks.sent[0], B({0x97, 0x1D}) + W(12001) + W(1) + B({9}));
  EXPECT_EQ(hooks.sent[1], B({0x97, 0x1C}) + W(16013) + W(1) + B({50}) + W(11001) + W(1) + B({60}));
  EXPECT_EQ(qe_PetBankForm, nullptr);
  EXPECT_EQ(qe_PetBankGrid, nullptr);
  // The server's result takes the pending list.
  EXPECT_EQ(sender.PendingPetPut().size(), 1u);

  // A put undone by Cancel: the short sword is back in the bag.
  Tsov_PetBankForm& again = Bank();
  int index = 0;
  while (index < role->listLength[2] && role->Entry(3, index).Code() != 11002) ++index;
  ASSERT_LT(index, role->listLength[2]);
  again.PutIntoPet(3, index);
  EXPECT_EQ(role->CountBagEntries(11002), 0);
  again.Cancel();
  EXPECT_EQ(role->CountBagEntries(11002), 1);
  EXPECT_EQ(qe_PetBankForm, nullptr);
}

TEST_F(PetBankTest, LoadLimitsBackpackAndSicknessRefuse) {
  Tsov_PetBankForm& bank = Bank();
  bank.PetLoad = 9;  // of 10: a weight-1 item still fits
  bank.CellPressed(0, 0, 0);  // the salve
  EXPECT_EQ(bank.PetLoad, 10);
  EXPECT_EQ(role->CountBagEntries(16013), 0);
  bank.CellPressed(0, 1, 0);  // the long sword
  EXPECT_EQ(LastNotice(), "宠物无足够负重！");
  bank.PetLoad = 0;
  role->pets[0].health = 1;
  bank.CellPressed(0, 1, 0);
  EXPECT_EQ(LastNotice(), "宠物生病了无法帮你背负物品！");
  role->pets[0].health = 0;
  bank.PetItemCount = 100;
  const size_t notices = capture.Notices.size();
  bank.CellPressed(0, 1, 0);
  EXPECT_EQ(capture.Notices.size(), notices);  // silently
  EXPECT_EQ(bank.PetItemCount, 100) << "the sword stays in the bag";
  bank.Cancel();

  // The backpack goes in only while the pet carries nothing; it comes out only as the pet's only item.
  Put(3, 3, 58205, 0, 1, 0);
  PetBag().Add(12001, 1, 9);
  Tsov_PetBankForm& b2 = Bank();
  b2.PutIntoPet(3, 3);
  EXPECT_EQ(LastNotice(), "放入宠物背包失败,请先清空宠物身上其他物品");
  PetBag().Clear();
  b2.Cancel();
  PetBag().Add(58205, 1, 0);
  PetBag().Add(12001, 1, 9);
  Tsov_PetBankForm& b3 = Bank();
  b3.TakeFromPet(0, 0);
  EXPECT_EQ(LastNotice(), "取下宠物背包失败,请先清空宠物身上其他物品");
  EXPECT_EQ(qe_PetBankForm, nullptr);  // the refusal cancels the bank
}

TEST_F(PetBankTest, MoneyDialogCapsTheDepositAndTheWithdrawal) {
  Bank();
  role->money = 100;
  struct Case {
    uint8_t withdraw;
    const char* typed;
    const char* notice;  // nullptr: sent
  } cases[] = {{0, "11", "宠物金额上限已满"}, {0, "", "请输入正确数字"}, {1, "999991", "宠物身上无那么多金额！"},
               {1, "5999901", "玩家金额上限已满"}, {0, "10", nullptr}, {1, "999990", nullptr}};
  for (const Case& c : cases) {
    auto* dialog = new Tsov_InputEditForm();
    qe_PetMoneyForm = dialog;
    qe_PetBankForm->Withdraw = c.withdraw;
    dialog->Editor->SetText(c.typed);
    hooks.sent.clear();
    dialog->Submit();
    if (c.notice) {
      EXPECT_EQ(LastNotice(), c.notice) << c.typed;
      EXPECT_TRUE(hooks.sent.empty()) << c.typed;
      FreePetBankWindows();
      ASSERT_TRUE(OpenPetBankForm());
    } else {
      ASSERT_EQ(hooks.sent.size(), 1u) << c.typed;
      EXPECT_EQ(hooks.sent[0], B({0x97, c.withdraw ? 0x20 : 0x1F}) + L(static_cast<uint32_t>(std::stoul(c.typed))));
      EXPECT_EQ(qe_PetMoneyForm, nullptr);
    }
  }
  EXPECT_TRUE(Tsov_InputEditForm::IsDigits(""));
  EXPECT_FALSE(Tsov_InputEditForm::IsDigits("1a"));
}

}  // namespace pet_bank_test

namespace pet_store_test {

class PetStoreTest : public pet_bank_test::PetBankTest {};

TEST_F(PetStoreTest, TheItemUseCallOpensTheShopWhoseCellBuysItsKind) {
  ItemUseHooks().openWindow("Tzu_PetStoreForm.Open", {});
  ASSERT_NE(qe_PetStoreForm, nullptr);
  Tzu_PetStoreForm& shop = *qe_PetStoreForm;
  EXPECT_EQ(qe_PetStore->Count(), 14);
  EXPECT_EQ(shop.RowCount, 6);
  struct Case {
    int column, row, number;
  } cases[] = {{1, 2, 17}, {4, 0, 6}, {3, 0, 4}, {0, 1, 7}, {4, 1, 14}};
  for (const Case& c : cases) {
    shop.Open();
    shop.CellPressed(0, c.column, c.row);
    hooks.sent.clear();
    shop.Buy();
    ASSERT_EQ(hooks.sent.size(), 1u);
    EXPECT_EQ(hooks.sent[0], pet_window_test::B({0x97, 0x07, 0x01, c.number})) << c.column << "," << c.row;
  }
  // The cell of the 12th kind shows kind 52017; a cell past the goods selects nothing to draw.
  shop.Open();
  shop.CellPressed(0, 1, 2);
  EXPECT_EQ(shop.FigurePicture, PetPictureOfKind(52017));
  shop.CellPressed(0, 4, 3);
  EXPECT_EQ(shop.FigurePicture, 0);
  EXPECT_EQ(shop.Price, 0u);
  // Buy without a selection sends nothing.
  shop.ClearSelection();
  hooks.sent.clear();
  shop.Buy();
  EXPECT_TRUE(hooks.sent.empty());
}

}  // namespace pet_store_test
