// The pet trade's goods side: the goods cells and their scroll rows, the buyer's right click asking to take
// an offered item back, the owner's side refused the buyer's buttons, and the item selection that picks the
// goods (bag marks, the 24-cell offer request, giving back, full selection, tabs keeping their rows).
#include "features/companions/qe_itemselect.h"
#include "features/companions/qe_pettrade.h"

#include <gtest/gtest.h>

#include <string>

#include "features/companions/qe_petbagpane.h"
#include "features/companions/qe_petstore.h"
#include "features/companions/qe_petwindow_fixture.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_itemusehooks.h"
#include "ui/qe_scroll.h"

namespace pet_trade_test {

using pet_window_test::B;
using pet_window_test::W;

std::string Entry(uint16_t code, uint16_t amount, uint8_t variant) { return W(code) + W(amount) + B({variant, 1}); }

class PetTradeGoodsTest : public pet_window_test::PetWindowFixture {
 protected:
  void SetUp() override {
    SetUpPet(30, 30, 0);
    role->money = 5000;
  }
  Tzu_PetTradeForm& Buyer() {
    Tzu_PetTradeForm& form = PetTradeForm();
    form.Open(2);
    return form;
  }
};

TEST_F(PetTradeGoodsTest, GoodsRowsCellsAndTheRightClickTakeOut) {
  Put(3, 0, 16013, 0, 5, 50);
  Put(1, 0, 11001, 0, 1, 60);
  Put(1, 1, 11002, 0, 1, 70);
  Tzu_PetTradeForm& form = Buyer();
  // Three goods offered: 3 div 2 + 5 + 1 rows, the top row goes to 1 and the thumb to the track's end.
  form.AddOfferEntry(16013, 5, 50);
  form.AddOfferEntry(11001, 1, 60);
  form.AddOfferEntry(11002, 1, 70);
  form.AddOfferEntry(52003, 0, 9);  // the pet: its own list, never a goods cell
  EXPECT_EQ(form.RowCount, 7);
  EXPECT_EQ(role->CountBagEntries(16013), 0);
  form.ScrollGoods(1);
  form.ScrollGoods(1);
  EXPECT_EQ(form.TopRow, 1);
  EXPECT_EQ(form.GoodsThumb->Top, 289);
  form.ScrollGoods(-1);
  EXPECT_EQ(form.GoodsThumb->Top, 136);
  // Cells read slot (top row + row) x 2 + column.
  ASSERT_NE(form.ItemOfCell(0, 1, 0), nullptr);
  EXPECT_EQ(form.ItemOfCell(0, 1, 0)->Code, 11001);
  EXPECT_EQ(form.ItemOfCell(0, 1, 1), nullptr);
  // A right click on a cell asks for that item; on the empty cell after the last entry and further down
  // nothing goes out.
  hooks.sent.clear();
  form.CellRightPressed(0, 0, 1);
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.sent[0], B({0x97, 0x17, 0x02}) + Entry(11002, 1, 70));
  form.CellRightPressed(0, 1, 1);
  form.CellRightPressed(0, 0, 4);
  EXPECT_EQ(hooks.sent.size(), 1u);
  // The server's take-out gives the item back; after the buyer's confirm the cells no longer answer.
  form.RemoveOfferEntry(11002, 1, 70);
  EXPECT_EQ(role->CountBagEntries(11002), 1);
  EXPECT_EQ(form.RowCount, 6);
  form.Confirm();
  hooks.sent.clear();
  form.CellRightPressed(0, 0, 0);
  EXPECT_TRUE(hooks.sent.empty());
}

TEST_F(PetTradeGoodsTest, TheOwnerSideIsRefusedTheBuyersButtonsAndPagesFollowTheirThumb) {
  Tzu_PetTradeForm& form = PetTradeForm();
  form.Open(1);
  form.ChooseGoods();
  EXPECT_EQ(LastNotice(), "拥有Q宝的交易方,无法使用此按钮!");
  EXPECT_EQ(form.ItemSelect, nullptr);
  form.AddOfferEntry(16013, 1, 50);
  hooks.sent.clear();
  form.CellRightPressed(0, 0, 0);
  EXPECT_TRUE(hooks.sent.empty());
  // Pages 1..3 along 97..262.
  form.TurnPage(1);
  EXPECT_EQ(form.PageThumb->Left, 97 + 165 / 2);
  form.TurnPage(5);
  EXPECT_EQ(form.Page, 3);
  EXPECT_EQ(form.PageThumb->Left, 262);
  form.PageThumb->MoveTo(97);
  EXPECT_EQ(form.Page, 1);
}

TEST_F(PetTradeGoodsTest, TheSelectionMarksBagEntriesAndConfirmSendsAll24Cells) {
  const int list = Tqe_Role::ListOfItem(11001);
  Put(list, 0, 11002, 0, 1, 50);
  Put(list, 1, 11001, 0, 1, 60);
  Tzu_PetTradeForm& form = Buyer();
  form.ChooseGoods();
  ASSERT_NE(form.ItemSelect, nullptr);
  Tzu_ItemSelectForm& select = *form.ItemSelect;
  EXPECT_TRUE(select.Visible);
  select.Bag.SelectTab(list);
  select.CellPressed(0, 1, 0);  // the long sword
  EXPECT_EQ(role->Entry(list, 1).State(), 21);
  EXPECT_EQ(select.ItemOfCell(0, 1, 0)->Code, 0);  // no longer shown in the bag grid
  select.CellPressed(0, 1, 0);  // pressing the now empty cell adds nothing
  EXPECT_EQ(select.Selection[0][1].Code, 0);
  hooks.sent.clear();
  select.Confirm();
  ASSERT_EQ(hooks.sent.size(), 1u);
  const std::string& m = hooks.sent[0];
  ASSERT_EQ(m.size(), 147u);
  EXPECT_EQ(m.substr(0, 3), B({0x97, 0x17, 0x01}));
  EXPECT_EQ(m.substr(3, 6), Entry(11001, 1, 60));
  for (size_t i = 1; i < 24; ++i) EXPECT_EQ(m.substr(3 + 6 * i, 6), Entry(0, 0, 0)) << i;
  // The goods stay in the bag, unmarked, until the server confirms them.
  EXPECT_EQ(role->Entry(list, 1).State(), 0);
  EXPECT_EQ(role->CountBagEntries(11001), 1);
}

TEST_F(PetTradeGoodsTest, GivingBackCancellingAndAFullSelection) {
  const int list = Tqe_Role::ListOfItem(16013);
  for (int i = 0; i < 26; ++i) Put(list, i, 16013, 0, static_cast<int16_t>(i + 1), 50);
  Tzu_PetTradeForm& form = Buyer();
  form.ChooseGoods();
  Tzu_ItemSelectForm& select = *form.ItemSelect;
  for (int i = 0; i < 24; ++i) EXPECT_TRUE(select.AddBagEntry(list, i)) << i;
  // A 25th item has no room: its entry stays unmarked.
  EXPECT_FALSE(select.AddBagEntry(list, 24));
  EXPECT_EQ(role->Entry(list, 24).State(), 0);
  // The cell of row 5, column 3 gives back exactly its item (the 24th, amount 24).
  select.CellPressed(1, 3, 5);
  EXPECT_EQ(role->Entry(list, 23).State(), 0);
  EXPECT_EQ(role->Entry(list, 22).State(), 21);
  EXPECT_EQ(select.Selection[5][3].Code, 0);
  // Cancel lifts every mark.
  select.Cancel();
  for (int i = 0; i < 26; ++i) EXPECT_EQ(role->Entry(list, i).State(), 0) << i;
  // Open starts empty again.
  select.Open();
  EXPECT_EQ(select.Selection[0][0].Code, 0);
}

TEST_F(PetTradeGoodsTest, RefusalsAndTabsKeepingTheirRows) {
  ItemRecord untradable{};
  untradable.Code = 37001;
  untradable.Restriction = 4;
  ItemTable[ItemCount + 1] = untradable;
  ItemRecord cheap{};
  cheap.Code = 37002;
  cheap.Price = -1;
  ItemTable[ItemCount + 2] = cheap;
  ItemCount += 2;
  BuildItemCodeIndex();
  Put(4, 0, 37001);
  Put(4, 1, 37002);
  for (int i = 0; i < 21; ++i) Put(3, i, 16013, 0, 1, 50);
  Tzu_PetTradeForm& form = Buyer();
  form.ChooseGoods();
  Tzu_ItemSelectForm& select = *form.ItemSelect;
  EXPECT_FALSE(select.AddBagEntry(4, 0));
  EXPECT_EQ(LastNotice(), "此物品不可拍卖");
  capture.Notices.clear();
  EXPECT_FALSE(select.AddBagEntry(4, 1));
  EXPECT_TRUE(capture.Notices.empty());
  EXPECT_EQ(role->Entry(4, 1).State(), 0);
  // 21 entries allow top rows 0..4; an empty list only 0. Each tab keeps its row.
  EXPECT_EQ(select.Bag.BagMaxRow[2], 4);
  EXPECT_EQ(select.Bag.BagMaxRow[0], 0);
  select.Bag.SelectTab(3);
  select.Bag.BagBar->SetPosition(3);
  select.Bag.BagBar->OnChange();
  select.Bag.SelectTab(4);
  EXPECT_EQ(select.Bag.BagBar->Position, 0);
  select.Bag.SelectTab(3);
  EXPECT_EQ(select.Bag.BagBar->Position, 3);
  EXPECT_EQ(select.Bag.IndexOfCell(2, 1), 22);
}

TEST_F(PetTradeGoodsTest, TheShopsGoodsThumbFollowsTheArrowsAndPicksTheTopRow) {
  ItemUseHooks().openWindow("Tzu_PetStoreForm.Open", {});
  ASSERT_NE(qe_PetStoreForm, nullptr);
  Tzu_PetStoreForm& shop = *qe_PetStoreForm;
  ASSERT_NE(shop.GoodsThumb, nullptr);
  shop.ScrollGoods(1);
  EXPECT_EQ(shop.GoodsThumb->Top, 205);
  shop.ScrollGoods(1);
  shop.ScrollGoods(1);
  EXPECT_EQ(shop.TopRow, 2);
  EXPECT_EQ(shop.GoodsThumb->Top, 255);
  shop.GoodsThumb->MoveTo(160);
  EXPECT_EQ(shop.TopRow, 0);
  // Reopening starts at the top.
  shop.ScrollGoods(1);
  shop.Open();
  EXPECT_EQ(shop.TopRow, 0);
  EXPECT_EQ(shop.GoodsThumb->Top, 155);
}

TEST(PetThumb, PlaceAndPositionMapOntoEachOther) {
  struct Case {
    int place, from, to, span, position;
  } cases[] = {{155, 155, 255, 2, 0}, {205, 155, 255, 2, 1}, {255, 155, 255, 2, 2}, {254, 155, 255, 2, 1},
               {150, 155, 255, 2, 0}, {136, 136, 289, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(PetThumbPosition(c.place, c.from, c.to, c.span), c.position) << c.place;
  EXPECT_EQ(PetThumbPlace(1, 155, 255, 2), 205);
  EXPECT_EQ(PetThumbPlace(0, 97, 262, 0), 97);
}

}  // namespace pet_trade_test
