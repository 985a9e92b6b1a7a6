// The login calendar's day rules, list and claim checks, the exchange recipes file, its checks and requests,
// and the command-bar registrations.
#include "features/service/qe_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "features/martial_study/TVor_StudyWugon.h"
#include "features/service/Bix_NormalForm.h"
#include "features/service/Bix_PassForm.h"
#include "features/service/Bix_store.h"
#include "features/service/Card_System.h"
#include "features/service/Day_Login.h"
#include "features/service/Item_Exchange.h"
#include "features/service/Vor_Treasure.h"
#include "core/qe_dispatch.h"
#include "foundation/CommonOperator.h"
#include "testsupport/test_session.h"
#include "platform/bytes.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_bix.h"
#include "ui/qe_cursor.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_vorscroll.h"
#include "ui/qe_button.h"
#include "ui/qe_windowregistry.h"
#include "windows/charwin/qe_infoform.h"
#include "world/qe_man.h"

namespace {

class ServiceTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearRegisteredWindows();
    RegisterServiceFeature();
    role->strength = 20;  // a load of 100
  }
  void TearDown() override {
    DropServiceWindows();
    ClearRegisteredWindows();
    delete DayLoginItemTBManager;
    DayLoginItemTBManager = nullptr;
    RoleFixture::TearDown();
  }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  void Days(int count, uint16_t code = 16013, uint16_t amount = 1) {
    DayLoginItemTBManager = new TDayLoginItemTBManager();
    for (int d = 1; d <= count; ++d) {
      DayLoginItemRecord r;
      r.Key = d;
      r.Rewards[0] = {code, amount};
      DayLoginItemTBManager->Records.push_back(r);
    }
    plat::ByteWriter w;
    w.I32(count);
    for (const auto& r : DayLoginItemTBManager->Records) r.ToBytes(w);
    ASSERT_TRUE(DayLoginItemTBManager->LoadFromBytes(w.Take(), "days"));
  }
  // n entries of a filler that weighs one each, in list 3 after its first ten places.
  void Fill(int n) {
    for (int i = 0; i < n; ++i) Put(3, 10 + i, 58137);
  }
};

TEST(DayLoginRule, TheShownStepFollowsTheStoredDate) {
  struct Case {
    uint16_t word;
    int32_t stored, today, maxDay;
    int day, claimed;
  } cases[] = {
      {0x0105, 100, 100, 7, 5, 1},  // today as stored
      {0x0105, 99, 100, 7, 6, 0},   // yesterday claimed: the next day
      {0x0107, 99, 100, 7, 1, 0},   // past the table's last day: back to 1
      {0x0005, 99, 100, 7, 1, 0},   // yesterday not claimed: the series starts again
      {0x0105, 98, 100, 7, 1, 0},   // two days ago
      {0x0105, 101, 100, 7, 1, 0},  // in the future
  };
  for (const Case& c : cases) {
    const TDayLoginStep s = DayLoginShownStep(c.word, c.stored, c.today, c.maxDay);
    EXPECT_EQ(s.Day, c.day) << c.word << " " << c.stored;
    EXPECT_EQ(s.Claimed, c.claimed) << c.word << " " << c.stored;
  }
  EXPECT_EQ(DayLoginFirstListed(30, 20), 15);
  EXPECT_EQ(DayLoginFirstListed(30, 3), 3);
  EXPECT_EQ(DayLoginFirstListed(7, 5), -8);  // every day of a short table
}

TEST_F(ServiceTest, TheClaimSendsOnlyWhenTheRewardFits) {
  Days(7, 16013, 10);
  TDay_Login::Open();
  ASSERT_NE(qe_DayLogin, nullptr);
  role->DayLoginWord = 0x0001;
  role->DayLoginValue = static_cast<uint16_t>(DayLoginToday());
  qe_DayLogin->Claim();
  ASSERT_EQ(Sent(0xC1).size(), 1u);
  EXPECT_EQ(Sent(0xC1)[0], std::string("\xC1\x04\x02", 3));
  // A load reaching the maximum exactly is refused: 90 + 10 = 100.
  Fill(90);
  qe_DayLogin->Claim();
  EXPECT_EQ(Sent(0xC1).size(), 1u);
  EXPECT_TRUE(Noticed("领取失败，请确认空间负重。"));
  notices.clear();
  role->DayLoginWord = 0x0101;
  qe_DayLogin->Claim();
  EXPECT_TRUE(Noticed("今日奖励已经领取!"));
  // A second opening keeps the one window.
  TDay_Login* first = qe_DayLogin;
  EXPECT_TRUE(OpenRegisteredWindow(TCommandWindow::DayLogin, 0));
  EXPECT_EQ(qe_DayLogin, first);
}

std::string Recipe(uint16_t id, uint8_t tab, uint16_t product, uint8_t productCount, uint16_t material, uint8_t count,
                   uint32_t money, uint8_t conditionKind = 0, uint32_t conditionValue = 0) {
  plat::ByteWriter w;
  w.U16(id).U8(tab);
  for (int k = 0; k < 5; ++k) w.U8(k == 0 ? conditionKind : 0).U32(k == 0 ? conditionValue : 0);
  w.U16(product).U8(productCount);
  for (int k = 0; k < 4; ++k) w.U16(k == 0 ? material : 0).U8(k == 0 ? count : 0);
  w.U32(money);
  return w.Take();
}

std::string File(const std::vector<std::string>& records, uint16_t count) {
  std::string s = plat::ByteWriter().U16(0).U16(count).Take();
  for (const auto& r : records) s += r;
  return s;
}

TEST(ExchangeFile, WholeRecordsOnly) {
  const std::string r = Recipe(7, 1, 16013, 1, 11001, 2, 100);
  ASSERT_EQ(r.size(), ExchangeRecipeRecord::kSize);
  EXPECT_TRUE(ReadExchangeRecipes(File({}, 0)).empty());
  testkit::TempDir dir;
  testkit::WarningLogInFolder warnings(dir.Path());
  const auto two = ReadExchangeRecipes(File({r, r.substr(0, 20)}, 3));
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].Id, 7);
  EXPECT_EQ(two[0].Materials[0].Code, 11001);
  EXPECT_EQ(two[0].Materials[0].Count, 2);
  EXPECT_EQ(two[0].Money, 100u);
  EXPECT_EQ(warnings.Count("Exchange.dat is short"), 1);
  EXPECT_TRUE(ReadExchangeRecipes("\x01").empty());
}

TEST_F(ServiceTest, TheExchangeCheckCountsMaterialsMoneyLoadAndBag) {
  role->strength = 200;  // a load of 1,000
  role->money = 1000;
  Put(3, 0, 58264, 0, 1, 100);
  Fill(298);  // 299 entries with the material
  ExchangeRecipeRecord r;
  r.Id = 9;
  r.Materials[0] = {58264, 1};
  r.Product = 58119;
  r.ProductCount = 2;
  r.Money = 100;
  EXPECT_EQ(CheckExchange(r, 1), 0);  // 299 - 1 + 2 = 300
  r.ProductCount = 3;
  EXPECT_EQ(CheckExchange(r, 1), 2);
  r.ProductCount = 1;
  EXPECT_EQ(CheckExchange(r, 2), 1);  // two of the material needed
  r.Money = 1001;
  EXPECT_EQ(CheckExchange(r, 1), 1);
}

TEST_F(ServiceTest, AnExchangeOfThreeQueuesThreeRequestsAndLeavesTheSuccessToTheServer) {
  role->strength = 200;
  role->money = 1000;
  for (int i = 0; i < 3; ++i) Put(3, i, 58264, 0, 1, 100);
  TItem_Exchange::Open();
  ASSERT_NE(qe_ItemExchange, nullptr);
  ExchangeRecipeRecord r;
  r.Id = 0x1234;
  r.Materials[0] = {58264, 1};
  r.Product = 58119;
  r.ProductCount = 1;
  qe_ItemExchange->Exchange(r, 3);
  const auto sent = Sent(0x96);
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& m : sent) EXPECT_EQ(m, std::string("\x96\x0F\x34\x12", 4));
  EXPECT_TRUE(notices.empty());
  qe_ItemExchange->Exchange(r, 4);  // four needed, three held
  EXPECT_EQ(Sent(0x96).size(), 3u);
  EXPECT_TRUE(Noticed("条件不符，无法兑换"));
}

TEST_F(ServiceTest, ConditionsAndTheFilterDecideTheShownRows) {
  role->money = 50;
  role->fame = 10;
  Put(3, 0, 58264, 0, 1, 100);
  TItem_Exchange::Open();
  TItem_Exchange& w = *qe_ItemExchange;
  w.Recipes.clear();
  for (const auto& bytes : {Recipe(1, 1, 58119, 1, 58264, 1, 10), Recipe(2, 1, 58119, 1, 58264, 2, 10),
                            Recipe(3, 1, 58119, 1, 58264, 1, 10, 3, 11), Recipe(4, 2, 58119, 1, 58264, 1, 10)}) {
    auto one = ReadExchangeRecipes(File({bytes}, 1));
    w.Recipes.push_back(one.at(0));
  }
  w.FilterRecipes();
  EXPECT_EQ(w.Shown.size(), 3u);  // tab 1
  EXPECT_TRUE(w.ExchangeButtons[0]->Visible);
  EXPECT_FALSE(w.ExchangeButtons[1]->Visible);  // two of the material needed
  EXPECT_FALSE(w.ExchangeButtons[2]->Visible);  // fame 11 needed
  w.AutoFilter = true;
  w.FilterRecipes();
  ASSERT_EQ(w.Shown.size(), 1u);
  EXPECT_EQ(w.Shown[0]->Id, 1);
  // Clicking the second tab shows its one recipe.
  w.AutoFilter = false;
  w.MouseDown(0, w.Left + 130 + 5, w.Top + 50);
  EXPECT_EQ(w.Tab, 2);
  ASSERT_EQ(w.Shown.size(), 1u);
  EXPECT_EQ(w.Shown[0]->Id, 4);
}

TEST(MallBulletin, LinesSplitIntoEntriesAndBodyLines) {
  const std::string body100(100, 'x');
  const auto one = ReadMallBulletin("head\r\n公告项目\r\n1\tNews\t" + body100 + "\r\n\r\n\t\tmore\r\n2\tSecond\r\n");
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].Title, "News");
  ASSERT_EQ(one[0].Lines.size(), 4u);
  EXPECT_EQ(one[0].Lines[0].size(), 38u);
  EXPECT_EQ(one[0].Lines[1].size(), 38u);
  EXPECT_EQ(one[0].Lines[2].size(), 24u);
  EXPECT_EQ(one[0].Lines[3], "more");
  EXPECT_TRUE(one[1].Lines.empty());
  // A cut never splits a double-byte character; a second list start overwrites from the first entry.
  const std::string wide = std::string(37, 'a') + "公告";
  const auto cut = ReadMallBulletin("公告项目\n1\tA\t" + wide + "\n");
  ASSERT_EQ(cut.size(), 1u);
  ASSERT_EQ(cut[0].Lines.size(), 2u);
  EXPECT_EQ(cut[0].Lines[0], std::string(37, 'a'));
  EXPECT_EQ(cut[0].Lines[1], "公告");
  const auto two = ReadMallBulletin("公告项目\n1\tA\t" + wide + "\n1\tB\n公告项目\n1\tC\n");
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].Title, "C");
  EXPECT_EQ(two[0].Lines.size(), 0u);
  EXPECT_EQ(two[1].Title, "B");
  EXPECT_TRUE(ReadMallBulletin("1\tNo list start\tbody\n").empty());
}

TEST(MallCheckout, PairsPerCodeInOrderOfFirstAppearance) {
  std::vector<TMallCartEntry> cart;
  for (uint16_t code : {7, 7, 7, 9, 7, 7}) cart.push_back({code, 0, 0, 1});
  EXPECT_EQ(MallPurchasePairs(cart), std::string("\x07\x00\x05\x00\x09\x00\x01\x00", 8));
  for (const auto& e : cart) EXPECT_EQ(e.Code, 0);
}

class MallTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    MallBrackets.clear();
    for (int b = 0; b < 3; ++b) {
      TBix_Bracket bracket;
      bracket.Name = "B" + std::to_string(b);
      bracket.Series.push_back(TBix_Series{"S", {MallGoods{58264, 10}, MallGoods{58119, 20}}});
      MallBrackets.push_back(bracket);
    }
    TBix_store::OpenFromCatalogue();
    ASSERT_NE(qe_BixStore, nullptr);
  }
  void TearDown() override {
    MallBrackets.clear();
    MallBulletins.clear();
    ServiceTest::TearDown();
  }
};

TEST_F(MallTest, TheCartTakesFiftyPiecesWithinPointsAndLoad) {
  TBix_store& m = *qe_BixStore;
  EXPECT_EQ(Sent(0x31).size(), 1u);  // the activity request "1w"
  EXPECT_TRUE(m.LaidOut);
  m.SelectBracket(1);
  m.AskAmount(0);
  m.AddToCart(1);
  EXPECT_TRUE(Noticed("游戏点数不足"));
  EXPECT_TRUE(m.Cart.empty());
  role->Points = 10000;
  m.AddToCart(48);
  ASSERT_EQ(m.Cart.size(), 48u);
  m.AddToCart(3);
  EXPECT_TRUE(Noticed("超出商城可购买上限！"));
  m.AddToCart(2);
  EXPECT_EQ(m.Cart.size(), 50u);
  EXPECT_EQ(m.CartPoints, 500);
  m.RemoveFromCart(1);
  EXPECT_EQ(m.CartPoints, 490);
  m.ClearCart();
  m.AddToCart(101);  // a load of 100 holds 100 pieces of weight one at most
  EXPECT_TRUE(m.Cart.empty());
}

TEST_F(MallTest, CheckoutSendsOnePurchaseAndClosesTheMall) {
  TBix_store& m = *qe_BixStore;
  role->Points = 10000;
  m.SelectBracket(2);
  for (int slot : {0, 0, 0, 1, 0, 0}) {
    m.AskAmount(slot);
    m.AddToCart(1);
  }
  m.Checkout();
  const auto sent = Sent(0x9F);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], std::string("\x9F\x33\x98\xE3\x05\x00\x07\xE3\x01\x00", 10));
  EXPECT_FALSE(m.Visible);
}

TEST_F(MallTest, TheFeaturedGoodsComeFromTheServer) {
  testkit::TTestSession session;
  ClearDispatchHandlers();
  RegisterServiceFeature();
  DispatchMessage(session, 172, std::string{52, 1, 0, 2, 0, 3, 0});
  EXPECT_EQ(MallFeaturedItems, (std::array<uint16_t, 3>{1, 2, 3}));
  DispatchMessage(session, 172, std::string{52, 9, 0});  // short: dropped
  EXPECT_EQ(MallFeaturedItems, (std::array<uint16_t, 3>{1, 2, 3}));
  MallFeaturedItems = {};
  ClearDispatchHandlers();
}

TEST_F(MallTest, ABracketTabBeyondTheCatalogueKeepsTheCurrentTab) {
  TBix_store& m = *qe_BixStore;
  m.SelectBracket(2);
  m.SelectBracket(4);
  EXPECT_EQ(m.Bracket, 2);
  EXPECT_TRUE(m.BracketTabs[2]->Selected);
  EXPECT_FALSE(m.BracketTabs[4]->Selected);
}

TEST_F(MallTest, OnlySlotsHoldingAGoodOfferTheBuyButton) {
  TBix_store& m = *qe_BixStore;
  m.SelectBracket(1);  // two goods in its one series
  for (size_t l = 0; l < m.AddButtons.size(); ++l)
    EXPECT_EQ(m.AddButtons[l]->Visible != 0, l < 2) << "slot " << l;
  m.SelectBracket(0);
  for (size_t l = 0; l < m.AddButtons.size(); ++l) EXPECT_FALSE(m.AddButtons[l]->Visible) << "bulletin, slot " << l;
}

TEST_F(ServiceTest, AMallOpenedBeforeTheCatalogueShowsNoBuyButton) {
  MallBrackets.clear();
  TBix_store::OpenMall();  // the money button's road: no catalogue has come
  ASSERT_NE(qe_BixStore, nullptr);
  TBix_store& m = *qe_BixStore;
  m.SetVisible(true);  // as the window manager shows it, children and all
  m.Refresh();
  for (int tab : {1, 2, 0})
    m.SelectBracket(tab);
  for (size_t l = 0; l < m.AddButtons.size(); ++l) EXPECT_FALSE(m.AddButtons[l]->Visible) << "slot " << l;
}

std::string Slot(const std::string& text, size_t size) {
  std::string s(size, '\0');
  s[0] = static_cast<char>(text.size());
  s.replace(1, text.size(), text);
  return s;
}

std::string CardSetBytes(const std::string& id, const std::string& name, const std::vector<std::string>& cards,
                         const std::string& reward1 = "0") {
  std::string r = Slot(id, 6) + Slot(name, 21);
  for (size_t k = 0; k < 14; ++k) r += Slot(k < cards.size() ? cards[k] : "0", 11);
  r += Slot(reward1, 11) + Slot("2", 11) + Slot("0", 11) + Slot("x", 11) + Slot("500", 11) + std::string(10, '\0');
  r += Slot("描述", 161);
  return r;
}

TEST(CardFiles, NumbersFromTextAndTheLoadEndsOutOfRange) {
  const std::string one = CardSetBytes("1", "青龙", {"16101", "16102"}, "58264");
  ASSERT_EQ(one.size(), CardSetRecord::kSize);
  testkit::TempDir dir;
  testkit::WarningLogInFolder warnings(dir.Path());
  const std::string bad = CardSetBytes("2", "白虎", {"70000"});
  const auto sets = ReadCardSets(plat::ByteWriter().U16(0).U16(3).Take() + one + bad + one);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].Id, 1);
  EXPECT_EQ(sets[0].Name, "青龙");
  EXPECT_EQ(sets[0].Cards[1], 16102);
  EXPECT_EQ(sets[0].Reward1, 58264);
  EXPECT_EQ(sets[0].Count1, 2);
  EXPECT_EQ(sets[0].Count2, 0);  // not a number
  EXPECT_EQ(sets[0].Amount, 500);
  EXPECT_EQ(sets[0].Description, "描述");
  EXPECT_EQ(warnings.Count("Kvcard1.dat"), 1);
  const auto bonuses = ReadCardBonuses(plat::ByteWriter().U16(0).U16(2).U16(0).U16(10).U8(6).U16(5).U8(7).U16(3).Take() +
                                       plat::ByteWriter().U16(0).U16(100).U8(13).U16(9).U8(0).U16(0).Take());
  ASSERT_EQ(bonuses.size(), 2u);
  EXPECT_EQ(CardBonusLine(bonuses[0]), "完成 10套　臂力+5_胆识+3");
  EXPECT_EQ(CardBonusLine(bonuses[1]), "完成100套　名声+9");
}

class CardTest : public ServiceTest {
 protected:
  void SetUp() override {
    ServiceTest::SetUp();
    TCardFlagHooks::cardFlag = [this](int n) { return cardFlags.count(n) != 0; };
    TCardFlagHooks::rewardFlag = [this](int n) { return rewardFlags.count(n) != 0; };
    qe_OKCancelForm = new Tqe_OKCancelForm();
    TCard_System::Open();
    ASSERT_NE(qe_CardSystem, nullptr);
    for (const auto& bytes : {CardSetBytes("1", "青龙", {"58264", "58119", "58264"}), CardSetBytes("2", "白虎", {"58137"}),
                              CardSetBytes("3", "空", {})})
      qe_CardSystem->Sets.push_back(ReadCardSets(plat::ByteWriter().U16(0).U16(1).Take() + bytes).at(0));
    qe_CardSystem->FillSetList();
  }
  void TearDown() override {
    TCardFlagHooks::cardFlag = nullptr;
    TCardFlagHooks::rewardFlag = nullptr;
    DropServiceWindows();
    delete qe_OKCancelForm;
    qe_OKCancelForm = nullptr;
    ServiceTest::TearDown();
  }
  std::set<int> cardFlags, rewardFlags;
};

TEST_F(CardTest, InsertAsksForTheLaterSlotAndClaimNeedsEveryCard) {
  TCard_System& w = *qe_CardSystem;
  EXPECT_EQ(w.CompletedSets(), 1);  // the set without cards
  TCard_ItemImage card(&w);
  card.BagCard = true;
  card.Code = 58264;
  w.InsertCard(&card);
  ASSERT_TRUE(qe_OKCancelForm->Waiting());
  EXPECT_EQ(qe_OKCancelForm->IntValue, 3);  // the later of the two slots
  qe_OKCancelForm->Confirm();
  ASSERT_EQ(Sent(0x0C).size(), 1u);
  EXPECT_EQ(Sent(0x0C)[0], std::string("\x0C\x05\x01\x00\x03", 5));
  cardFlags = {3};
  w.InsertCard(&card);
  EXPECT_TRUE(Noticed("学点令已经存在于青龙中"));
  card.Code = 58137;
  w.InsertCard(&card);
  EXPECT_TRUE(Noticed("警告函不属于青龙"));
  w.ClaimReward();
  EXPECT_TRUE(Noticed("套卡尚未搜集完成"));
  cardFlags = {1, 2, 3};
  EXPECT_EQ(w.SetLineText(0), "青龙");
  w.ClaimReward();
  ASSERT_EQ(Sent(0x0C).size(), 2u);
  EXPECT_EQ(Sent(0x0C)[1], std::string("\x0C\x04\x01\x00", 4));
  rewardFlags = {1};
  w.ClaimReward();
  EXPECT_TRUE(Noticed("奖励已经领过了"));
}

TEST_F(CardTest, SearchAndTheCardGrid) {
  TCard_System& w = *qe_CardSystem;
  w.Search("警告函");
  ASSERT_EQ(w.LinePositions.size(), 1u);
  EXPECT_EQ(w.LinePositions[0], 1);
  w.Search("无此卡");
  EXPECT_TRUE(Noticed("找不到需要无此卡的套组"));
  EXPECT_EQ(w.LinePositions.size(), 3u);
  // Seven cards in bag list 3: four lines of the card bar; sorted, the highest code leads.
  ItemTable[1].Code = 16101;
  ItemTable[2].Code = 16105;
  ItemTable[1].Kind = ItemTable[2].Kind = 30;
  BuildItemCodeIndex();
  for (int i = 0; i < 7; ++i) Put(3, i, i < 6 ? 16101 : 16105);
  w.RefreshCards();
  EXPECT_EQ(w.CardBar->LineCount, 4);
  w.SortCards();
  w.RefreshCards();
  EXPECT_EQ(w.CardImages[0]->Code, 16105);
  EXPECT_TRUE(w.CardImages[0]->Visible);
  EXPECT_EQ(w.CardImages[0]->X, 370);
}

TEST_F(ServiceTest, ThreeRefusedTriesCloseThePromptAndCancelAnswersEmpty) {
  std::vector<std::tuple<bool, bool, std::string>> calls;
  TBix_PassForm& f = TBix_PassForm::Instance();
  f.Ask("问", "AB", [&](bool ok, bool last, const std::string& a) {
    calls.emplace_back(ok, last, a);
    return false;
  }, 1, 3);
  f.Editor->SetText("xy");
  f.Submit();
  f.Submit();
  EXPECT_EQ(qe_BixPassForm, &f);
  f.Submit();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], std::make_tuple(true, false, std::string("xy")));
  EXPECT_EQ(calls[2], std::make_tuple(true, true, std::string("xy")));
  EXPECT_EQ(qe_BixPassForm, nullptr);  // the last try closes it
  calls.clear();
  TBix_PassForm& g = TBix_PassForm::Instance();
  g.Ask("问", "", [&](bool ok, bool last, const std::string& a) {
    calls.emplace_back(ok, last, a);
    return false;
  }, 1, 3);
  g.Cancel();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_tuple(false, true, std::string()));
  EXPECT_EQ(qe_BixPassForm, &g);  // kept for the next question
}

TEST_F(ServiceTest, AZeroGetsItsSlashAndAWideCodeFillsFourCells) {
  TBix_PassForm::Random().seed(7);
  TBix_PassForm& f = TBix_PassForm::Instance();
  f.Ask("问", "0", nullptr, 1, 3);
  EXPECT_EQ(f.Cells[0].Slot, 1);
  EXPECT_EQ(f.Cells[1].Slot, 0);
  int ink = 0;
  for (uint16_t p : f.Cells[0].Pixels) ink += p != 0;
  EXPECT_EQ(ink, 16);  // the slash alone: the test has no font
  // Rows 8..15 hold two pixels each, at k and k - 1 moved right by the row's wave.
  for (int row = 8; row <= 15; ++row) {
    const int k = static_cast<int>(std::nearbyint(14 - (row - 8) * 0.625)) + f.RowShifts[static_cast<size_t>(row)];
    EXPECT_NE(f.Cells[0].Pixels[static_cast<size_t>(row * 24 + k)], 0) << row;
  }
  f.Ask("问", "天地玄黄", nullptr, 1, 3);
  for (const auto& c : f.Cells) EXPECT_NE(c.Slot, 0);
  EXPECT_EQ(TBix_PassForm::GlyphIndexOf('A', 'B'), 65500);
  EXPECT_EQ(TBix_PassForm::GlyphIndexOf(0xA4, 0x40), 0);
  EXPECT_EQ(TBix_PassForm::GlyphIndexOf(0xA1, 0xA1), 13094 + 0xA1 - 0x62);
}

TEST_F(ServiceTest, ThePassCodeQuestionSendsTheMatchingAnswer) {
  testkit::TTestSession session;
  ClearDispatchHandlers();
  RegisterServiceFeature();
  DispatchMessage(session, 189, std::string{64, 1, 7, 3});  // row 3, column 7
  ASSERT_NE(qe_BixPassForm, nullptr);
  EXPECT_EQ(qe_BixPassForm->Prompt, "请输入通关密码");
  const std::string code = StudyPassCode(3, 7);
  ASSERT_EQ(code.size(), 4u);
  qe_BixPassForm->Editor->SetText("zzzz");
  qe_BixPassForm->Submit();
  EXPECT_TRUE(Noticed("密码输入错误,请注意大小写..."));
  qe_BixPassForm->Editor->SetText(code);
  qe_BixPassForm->Submit();
  ASSERT_EQ(Sent(0x31).size(), 1u);
  EXPECT_EQ(Sent(0x31)[0], std::string("\x31\xAB\x02", 3) + code);
  EXPECT_EQ(qe_BixPassForm, nullptr);
  DispatchMessage(session, 189, std::string{64, 1, 0, 3});  // column 0: dropped
  EXPECT_EQ(qe_BixPassForm, nullptr);
  ClearDispatchHandlers();
}

// The prompt takes the cursor out of target picking; a refused code, by the server or on the last try, ends
// the study window it guarded.
TEST_F(ServiceTest, ARefusedPassCodeClosesTheStudyWindow) {
  testkit::TTestSession session;
  ClearDispatchHandlers();
  RegisterServiceFeature();
  Tqe_Cursor cursor;
  cursor.SetTargetMode(true);
  qe_Cursor = &cursor;
  const auto study = [] {
    qe_StudyWugon = new TVor_StudyWugon();
    return qe_StudyWugon;
  };
  study();
  cursor.SetTargetMode(false);
  DispatchMessage(session, 189, std::string{64, 2, 1});
  EXPECT_NE(qe_StudyWugon, nullptr) << "accepted";
  EXPECT_EQ(cursor.TargetMode, 0) << "no study under way";
  qe_StudyWugon->TimedStudyStart = 1;
  DispatchMessage(session, 189, std::string{64, 2, 1});
  EXPECT_EQ(cursor.TargetMode, 1) << "the timed study picks its target again";
  qe_StudyWugon->TimedStudyStart = 0;
  DispatchMessage(session, 189, std::string{64, 2, 2});
  EXPECT_TRUE(Noticed("密码错误"));
  EXPECT_EQ(qe_StudyWugon, nullptr);
  study();
  DispatchMessage(session, 189, std::string{64, 1, 7, 3});
  EXPECT_EQ(cursor.TargetMode, 0);
  ASSERT_NE(qe_BixPassForm, nullptr);
  for (int i = 0; i < 2; ++i) {
    qe_BixPassForm->Editor->SetText("zzzz");
    qe_BixPassForm->Submit();
  }
  EXPECT_NE(qe_StudyWugon, nullptr) << "a try is left";
  qe_BixPassForm->Editor->SetText("zzzz");
  qe_BixPassForm->Submit();
  EXPECT_EQ(qe_StudyWugon, nullptr);
  EXPECT_TRUE(Sent(0x18).empty()) << "the study window is dropped, not closed through its request";
  qe_Cursor = nullptr;
  ClearDispatchHandlers();
}

TEST_F(ServiceTest, PassCodeAndStudyAnswersCutShortAreDroppedWithAWarningLine) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  testkit::TTestSession session;
  ClearDispatchHandlers();
  RegisterServiceFeature();
  qe_StudyWugon = new TVor_StudyWugon();
  struct {
    std::string body;
    const char* what;
  } const cases[] = {
      {std::string{64}, "no pass-code step"},
      {std::string{64, 2}, "the answer without its result (read as a refusal before)"},
      {std::string{64, 1, 7}, "half a pass-code index"},
      {std::string{61}, "the off-line study answer without its byte"},
      {std::string{66, 1, 0}, "a quiz question without its doubled flag"},
  };
  int lines = 0;
  for (const auto& c : cases) {
    DispatchMessage(session, 189, c.body);
    EXPECT_EQ(log.Count("is short"), ++lines) << c.what;
  }
  EXPECT_NE(qe_StudyWugon, nullptr) << "no refusal closed the study window";
  EXPECT_FALSE(Noticed("密码错误"));
  EXPECT_EQ(qe_BixPassForm, nullptr);
  delete qe_StudyWugon;
  ClearDispatchHandlers();
}

TEST_F(ServiceTest, TheTreasurePromptAsksToDigOnlyWithinTwoHundredPixels) {
  testkit::TTestSession session;
  ClearDispatchHandlers();
  RegisterServiceFeature();
  men.MyRole->NowMap = 9806;
  struct Case {
    int x, y, map;
    bool dig;
  } cases[] = {{1200, 700, 9806, true}, {1201, 500, 9806, false}, {1000, 500, 9805, false}};
  for (const Case& c : cases) {
    men.MyRole->X = c.x;
    men.MyRole->Y = c.y;
    DispatchMessage(session, 184, std::string{11} + plat::ByteWriter().U16(static_cast<uint16_t>(c.map)).U16(1000).U16(500).Take());
    ASSERT_NE(qe_VorTreasure, nullptr);
    EXPECT_EQ(qe_VorTreasure->DigFlag, c.dig ? 1 : 0) << c.x;
    const std::string place = "宝藏深藏于「第" + std::to_string(c.map - 9800) + "海域」，座标：(1000_500) ";
    EXPECT_EQ(qe_VorTreasure->Text, c.dig ? place + "，你现在要挖宝吗？" : place);
    qe_VorTreasure->OnConfirm();
    DropServiceWindows();
  }
  ASSERT_EQ(Sent(0x98).size(), 1u);  // only the prompt at the spot asks the server to dig
  DispatchMessage(session, 184, std::string{11, 1, 2});
  EXPECT_EQ(qe_VorTreasure, nullptr);  // a short location is dropped
  ClearDispatchHandlers();
}

TEST_F(ServiceTest, TheQuizBarCountsDownFiveSecondsAndCloses) {
  testkit::TTestSession session;
  ClearDispatchHandlers();
  RegisterServiceFeature();
  DispatchMessage(session, 189, std::string{66, 12, 0, 1} + "问题");
  ASSERT_NE(qe_BixNormalForm, nullptr);
  TBix_NormalForm& bar = *qe_BixNormalForm;
  EXPECT_EQ(bar.Body.Text, "Q:问题");
  EXPECT_EQ(bar.Header.Text, "第12题");
  EXPECT_TRUE(bar.DoubleMark.Shown);
  EXPECT_EQ(bar.Reward.Text, "名声:40 江湖历练:40");
  EXPECT_EQ(bar.Countdown.Text, "倒数5");
  bar.Visible = 1;
  Tqe_MenuHandler manager;
  for (int s = 4; s >= 1; --s) {
    CurrentTimeMs += 1001;
    bar.Update(manager);
    EXPECT_EQ(bar.Countdown.Text, "倒数" + std::to_string(s));
  }
  CurrentTimeMs += 1001;
  bar.Update(manager);
  EXPECT_EQ(qe_BixNormalForm, nullptr);
  EXPECT_TRUE(QuizRewardLine(31).empty());
  DispatchMessage(session, 189, std::string{66, 1});
  EXPECT_EQ(qe_BixNormalForm, nullptr);  // too short: dropped
  ClearDispatchHandlers();
}

// The inner-elixir page (mode 3): its lines and picture from the figures, training and storing capped by
// what is left to the maximum, a non-number answer sending nothing, and the gather and release buttons
// closing the form whether or not they send.
TEST_F(ServiceTest, TheElixirPageTrainsAndStoresUpToTheLimits) {
  Tqe_TextInputForm input;
  qe_TextInputForm = &input;
  Tqe_InfoForm::Sources().knowledgePoints = [] { return 100; };
  role->studyPoints = 100;
  TBix_NormalForm& form = TBix_NormalForm::OpenNew(3);
  form.ShowQuestion({});
  form.FillElixirPage({2, 995, 41, 4999990, 0, 0});
  ASSERT_EQ(form.PageLines.size(), 4u);
  EXPECT_EQ(form.PageLines[0].Text, "内丹属性:木");
  EXPECT_EQ(form.PageLines[1].Text, "内丹等级:9级95%");
  EXPECT_EQ(form.PageLines[2].Text, "内丹效果:增加攻击威力41%");
  EXPECT_EQ(form.PageLines[3].Text, "内丹值:4999990");
  EXPECT_EQ(form.PageLines[3].Y, form.Top + 145);
  ASSERT_EQ(form.Items.size(), 1u);
  EXPECT_EQ(form.Items[0]->Picture, 37310);
  struct Case {
    int tag, answer;
    std::string sent;
  };
  for (const Case& c : {Case{1, 20, std::string("\x31\xAF\x03\x05\x00", 5)}, Case{2, 50, std::string("\x31\xAF\x04\x0A\x00", 5)},
                        Case{1, -1, ""}, Case{2, 101, ""}}) {
    hooks.sent.clear();
    input.Prompt.clear();
    form.ButtonClick(c.tag);
    EXPECT_EQ(input.Prompt, c.tag == 1 ? "请输入要修炼的学识点数" : "请输入要转换的学点数");
    input.NumberHandler(true, c.answer);
    const auto sent = Sent(0x31);
    EXPECT_EQ(sent.empty() ? std::string() : sent.back(), c.sent) << c.tag << " " << c.answer;
  }
  EXPECT_TRUE(Noticed("学点不足")) << "more than the study points";
  form.FillElixirPage({0, 1000, 0, 5000000, 0, 0});
  EXPECT_EQ(form.PageLines[0].Text, "内丹属性:无");
  EXPECT_EQ(form.Items[0]->Picture, 0);
  input.Prompt.clear();
  form.ButtonClick(1);
  form.ButtonClick(2);
  EXPECT_TRUE(input.Prompt.empty());
  EXPECT_TRUE(Noticed("等级已达上限"));
  EXPECT_TRUE(Noticed("内丹值已满"));
  hooks.sent.clear();
  form.ButtonClick(4);  // released already: nothing to release, the form closes all the same
  EXPECT_TRUE(Sent(0x31).empty());
  EXPECT_EQ(qe_BixNormalForm, nullptr);
  TBix_NormalForm::OpenNew(3).ButtonClick(3);
  ASSERT_EQ(Sent(0x31).size(), 1u);
  EXPECT_EQ(Sent(0x31)[0], std::string("\x31\xAF\x05", 3));
  EXPECT_EQ(qe_BixNormalForm, nullptr);
  Tqe_InfoForm::Sources().knowledgePoints = nullptr;
  qe_TextInputForm = nullptr;
}

// The strengthening page (mode 4): the bonus of the level, the bead checks in their order and the bead sent.
TEST_F(ServiceTest, TheStrengtheningPageAsksForABeadItHolds) {
  Tqe_OKCancelForm ask;
  qe_OKCancelForm = &ask;
  TBix_NormalForm& form = TBix_NormalForm::OpenNew(4);
  EXPECT_EQ(form.Buttons.size(), 6u);
  form.FillStrengthenPage({5, 100, 11, 7, 0, 9});
  ASSERT_EQ(form.PageLines.size(), 6u);
  EXPECT_EQ(form.PageLines[3].Text, "增加攻130");
  EXPECT_EQ(form.PageLines[3].X, form.Left + 236);
  EXPECT_EQ(form.PageLines[5].Text, "(+12%)");
  EXPECT_EQ(form.PageLines[5].Y, form.PageLines[2].Y);
  EXPECT_EQ(ElixirStrengtheningBonus(0), (std::pair<std::string, std::string>{"0", ""}));
  EXPECT_EQ(ElixirStrengtheningBonus(12), (std::pair<std::string, std::string>{"250", "(+18%)"}));
  form.ButtonClick(5);
  EXPECT_TRUE(Noticed("无足够定性珠"));
  ItemRecord& bead = ItemTable[++ItemCount];
  bead.Code = 37534;
  bead.Kind = 30;
  BuildItemCodeIndex();
  Put(Tqe_Role::ListOfItem(37534), 0, 37534);
  form.ButtonClick(5);
  EXPECT_EQ(ask.Prompt, "是否要用定性珠强化");
  ask.Confirm();
  ASSERT_EQ(Sent(0x31).size(), 1u);
  EXPECT_EQ(Sent(0x31)[0], std::string("\x31\xAF\x08\x9E\x92", 5));
  notices.clear();
  form.FillStrengthenPage({5, 100, 11, 7, 1, 9});
  form.ButtonClick(5);
  EXPECT_TRUE(Noticed("卸劲状态下才可强化"));
  form.FillStrengthenPage({5, 100, 11, 7, 0, 12});
  form.ButtonClick(6);
  EXPECT_TRUE(Noticed("已达最大上限"));
  qe_OKCancelForm = nullptr;
}

// The podium statue's set: eight items in image order; a set outside 1..3 changes nothing.
TEST_F(ServiceTest, TheSuitSetFillsTheEightImages) {
  TBix_NormalForm& form = TBix_NormalForm::OpenNew(2);
  ASSERT_EQ(form.Items.size(), 8u);
  form.ShowItemSet(2);
  EXPECT_EQ(form.Items[0]->Picture, 34744);
  EXPECT_EQ(form.Items[7]->Picture, 34804);
  form.ShowItemSet(4);
  EXPECT_EQ(form.Items[0]->Picture, 34744);
}

}  // namespace
