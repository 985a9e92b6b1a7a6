// The pet life-skill window: errand prices, the choices of each mode with their refusals, and the errand
// request each mode sends (or does not send) before the window closes.
#include "features/companions/qe_petlifeskill.h"

#include <gtest/gtest.h>

#include <string>

#include "features/companions/qe_petwindow_fixture.h"
#include "ui/qe_editor.h"

namespace pet_life_skill_test {

using pet_window_test::B;
using pet_window_test::L;
using pet_window_test::W;

class PetLifeSkillTest : public pet_window_test::PetWindowFixture {
 protected:
  void SetUp() override {
    SetUpPet(60, 60, 100);  // carries 20
    // Goods: the long sword (price 55, trade class 1) and the short sword (price 15, class 2); the armour
    // has no trade class and is neither offered nor sellable.
    for (uint16_t i = 1; i <= ItemCount; ++i) {
      ItemRecord& r = ItemTable[i];
      if (r.Code == 11001) r.Price = 55, r.Restriction = 1, r.Weight = 3;
      if (r.Code == 11002) r.Price = 15, r.Restriction = 2, r.Weight = 2;
      if (r.Code == 12001) r.Price = 45, r.Weight = 4;
    }
  }
  // The window opened for the pet's errand at index `errand` (sell 0, buy 1, ... find 5), the skill learned.
  Tsov_PetLifeSkillForm& OpenFor(int errand) {
    Pet().SkillExp[static_cast<size_t>(errand)] = 100;
    Pet().Errands[static_cast<size_t>(errand)] = 1;
    OpenPetLifeSkillForm();
    return *qe_PetLifeSkillForm;
  }
};

TEST(PetLifeSkillPrices, BuyAndSalePricesRoundHalvesToEven) {
  struct Case {
    int32_t price, buy, sale;
  } cases[] = {{10, 11, 7}, {5, 6, 4}, {15, 16, 10}, {55, 60, 38}, {45, 50, 32}, {0, 0, 0}, {2000000000, 2147483647, 1400000000}};
  for (const Case& c : cases) {
    EXPECT_EQ(Tsov_PetLifeSkillForm::BuyPrice(c.price), c.buy) << c.price;
    EXPECT_EQ(Tsov_PetLifeSkillForm::SalePrice(c.price), c.sale) << c.price;
  }
  EXPECT_TRUE(Tsov_PetLifeSkillForm::IsErrandGood(11001));
  EXPECT_TRUE(Tsov_PetLifeSkillForm::IsErrandGood(55048));
  EXPECT_FALSE(Tsov_PetLifeSkillForm::IsErrandGood(54011));
  EXPECT_FALSE(Tsov_PetLifeSkillForm::IsErrandGood(16013));
}

TEST_F(PetLifeSkillTest, BuyingChoosesGoodsWithinMoneyAndLoadAndSendsThemWithAmountZero) {
  Tsov_PetLifeSkillForm& f = OpenFor(1);
  EXPECT_EQ(f.Mode, 0);
  ASSERT_EQ(f.Goods[0][0].Code, 11001);
  EXPECT_EQ(f.Goods[0][1].Code, 11002);
  EXPECT_EQ(f.Goods[0][2].Code, 0);  // the armour has no trade class
  EXPECT_EQ(f.MoneyLeft, 100);
  f.CellPressed(0, 0, 0);  // 60
  EXPECT_EQ(f.MoneyLeft, 40);
  EXPECT_EQ(f.MoneySum, 60);
  EXPECT_EQ(f.Chosen[0][0].Code, 11001);
  f.CellPressed(0, 0, 0);  // 60 more: too dear
  EXPECT_EQ(LastNotice(), "宠物身上无足够的金额");
  f.CellPressed(0, 1, 0);  // 16 each: two fit the money, then the load (3 + 2 + 2 ... of 20) still fits
  f.CellPressed(0, 1, 0);
  EXPECT_EQ(f.MoneyLeft, 8);
  EXPECT_EQ(f.ChosenCount, 3);
  EXPECT_EQ(f.PetLoad, 7);
  // A chosen good goes back with its price.
  f.CellPressed(1, 2, 0);
  EXPECT_EQ(f.MoneyLeft, 24);
  EXPECT_EQ(f.ChosenCount, 2);
  f.Send();
  EXPECT_EQ(LastSent(), B({0x97, 0x1E, 0x02}) + W(11001) + W(0) + B({100}) + W(11002) + W(0) + B({100}));
  EXPECT_EQ(LastNotice(), "Q宝帮忙购买物品中....");
  EXPECT_EQ(qe_PetLifeSkillForm, nullptr);
  EXPECT_EQ(Pet().Errands[1], 1);
  EXPECT_EQ(PetAwayStartTime(), CurrentTimeMs);
}

TEST_F(PetLifeSkillTest, BuyingRefusesAtZeroMoneyOverTheLoadAndAnEmptyReturn) {
  Tsov_PetLifeSkillForm& f = OpenFor(1);
  f.MoneySum = 0;
  f.Chosen[0][0] = f.Goods[0][0];
  f.ChosenCount = 1;
  f.CellPressed(1, 0, 0);
  EXPECT_EQ(LastNotice(), "您未点选欲购买物");
  EXPECT_EQ(f.Chosen[0][0].Code, 11001);
  f.PetLoad = 18;
  f.CellPressed(0, 0, 0);  // weight 3 over 20
  EXPECT_EQ(LastNotice(), "欲购买物已超过宠物负重");
  f.MoneyLeft = 0;
  f.Goods[0][0].Price = 0;
  f.CellPressed(0, 0, 0);
  EXPECT_EQ(LastNotice(), "宠物身上无足够的金额");
  // Nothing chosen that the server could take: the window closes without a request or a notice, the
  // errand mark stays as it was.
  f.Chosen[0][0] = {};
  const size_t sent = hooks.sent.size();
  const size_t notices = capture.Notices.size();
  f.Send();
  EXPECT_EQ(hooks.sent.size(), sent);
  EXPECT_EQ(capture.Notices.size(), notices);
  EXPECT_EQ(qe_PetLifeSkillForm, nullptr);
  EXPECT_EQ(Pet().Errands[1], 1);
}

TEST_F(PetLifeSkillTest, SellingMovesSellableItemsUnderTheMoneyCap) {
  PetBag().Add(12001, 1, 9);
  PetBag().Add(11002, 2, 7);
  Tsov_PetLifeSkillForm& f = OpenFor(0);
  EXPECT_EQ(f.Mode, 1);
  EXPECT_EQ(f.PetItemCount, 2);
  EXPECT_EQ(f.PetLoad, 6);
  f.CellPressed(0, 0, 0);
  EXPECT_EQ(LastNotice(), "此物品不能贩卖");
  EXPECT_EQ(f.PetItems[0][0].Code, 12001);
  role->pets[0].money = 999990;
  f.MoneyLeft = 999990;
  f.CellPressed(0, 1, 0);  // sells at 10: exactly 1,000,000
  EXPECT_EQ(f.MoneySum, 10);
  EXPECT_EQ(f.Chosen[0][0].Code, 11002);
  EXPECT_EQ(f.PetItems[0][1].Code, 0);
  EXPECT_EQ(f.PetItemCount, 1);
  // Back and forth: one more unit over the cap is refused.
  f.CellPressed(1, 0, 0);
  EXPECT_EQ(f.MoneySum, 0);
  EXPECT_EQ(f.PetItems[0][1].Code, 11002);
  f.MoneyLeft = 999991;
  f.CellPressed(0, 1, 0);
  EXPECT_EQ(LastNotice(), "宠物金额上限已满,请先提领出宠物身上金额");
  f.MoneyLeft = 999990;
  f.CellPressed(0, 1, 0);
  f.Send();
  EXPECT_EQ(LastSent(), B({0x97, 0x1E, 0x01}) + W(11002) + W(2) + B({7}));
  EXPECT_EQ(Pet().Errands[0], 1);
}

TEST_F(PetLifeSkillTest, DeliveringAndFindingNeedAnOnlineFriend) {
  PetBag().Add(12001, 1, 9);
  Tqe_Player* friendPlayer = players.GetPlayer(players.AddPlayer(4660));
  ASSERT_NE(friendPlayer, nullptr);
  friendPlayer->SetName("阿福");
  Tsov_PetLifeSkillForm& f = OpenFor(4);
  EXPECT_EQ(f.Mode, 4);
  EXPECT_TRUE(f.FriendButton->Visible);
  f.NameEditor->SetText("不在线");
  f.Send();
  EXPECT_EQ(LastNotice(), "名称输入错误，或此人不在线上，请重新输入！");
  EXPECT_TRUE(f.NameEditor->RawText.empty());
  f.NameEditor->SetText("阿福");
  f.Send();
  EXPECT_EQ(LastNotice(), "你没点选物品");
  ASSERT_EQ(qe_PetLifeSkillForm, &f);
  f.CellPressed(0, 0, 0);
  f.Send();
  EXPECT_EQ(LastSent(), B({0x97, 0x1E, 0x05}) + L(4660) + W(12001) + W(1) + B({9}));
  EXPECT_EQ(LastNotice(), "Q宝帮忙送东西中....");
  EXPECT_EQ(qe_PetLifeSkillForm, nullptr);

  Tsov_PetLifeSkillForm& g = OpenFor(5);
  EXPECT_EQ(g.Mode, 4);  // the deliver mark is still set: the first mark wins
  g.NextMode();
  EXPECT_EQ(g.Mode, 5);
  g.NameEditor->SetText("阿福");
  g.Send();
  EXPECT_EQ(LastSent(), B({0x97, 0x1E, 0x06}) + L(4660));
}

TEST_F(PetLifeSkillTest, ModesWrapAndClosingClearsTheErrandMarks) {
  Tsov_PetLifeSkillForm& f = OpenFor(0);
  EXPECT_EQ(f.Mode, 1);
  f.PreviousMode();
  EXPECT_EQ(f.Mode, 0);
  EXPECT_EQ(f.Learned[0], 0);  // buying not learned: nothing offered
  EXPECT_EQ(f.Goods[0][0].Code, 0);
  f.PreviousMode();
  EXPECT_EQ(f.Mode, 5);
  f.NextMode();
  EXPECT_EQ(f.Mode, 0);
  f.Close();
  EXPECT_EQ(qe_PetLifeSkillForm, nullptr);
  for (uint8_t flag : Pet().Errands) EXPECT_EQ(flag, 0);
}

}  // namespace pet_life_skill_test
