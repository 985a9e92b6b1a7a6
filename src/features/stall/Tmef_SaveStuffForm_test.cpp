// The safe box's and the depot's deposit windows: the store groups, the fee message (short, long and stray
// bodies), the questions and the requests they lead to, the porter's three slots and its hire, the refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/stall/Tmef_SaveStuffForm.h"
#include "features/stall/qe_stall.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_itemusehooks.h"
#include "testsupport/role_fixture.h"
#include "testsupport/short_body.h"
#include "testsupport/temp_dir.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dialogs.h"
#include "windows/charwin/qe_vorform.h"

namespace save_stuff_test {

std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string W(uint16_t v) { return B({v & 0xFF, v >> 8}); }
std::string L(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return W(static_cast<uint16_t>(u & 0xFFFF)) + W(static_cast<uint16_t>(u >> 16));
}

constexpr uint16_t kSalve = 16013, kSword = 11001, kBelt = 40943, kQuest = 30010, kLocked = 30011;

TEST(StoreGroupsRule, NPiecesSpreadOverTheGatheredSlots) {
  const std::vector<TStoreGroup> slots = {{1, 1, 10, 5}, {1, 1, 20, 5}, {1, 1, 30, 5}};
  const struct {
    std::vector<TStoreGroup> gathered;
    int n, max;
    std::vector<int> counts;
  } cases[] = {
      {slots, 7, 255, {5, 2}},
      {slots, 15, 255, {5, 5, 5}},
      {slots, 20, 255, {5, 5, 5}},  // no more than was gathered
      {slots, 0, 255, {}},
      {{{1, 1, 10, 0}, {1, 1, 20, 4}}, 3, 255, {3}},  // an empty slot sends nothing
      {{{1, 1, 10, 300}}, 300, 255, {255, 45}},       // a one-byte count never wraps
  };
  for (const auto& c : cases) {
    std::vector<int> counts;
    for (const TStoreGroup& g : StoreGroups(c.gathered, c.n, c.max)) counts.push_back(g.Count);
    EXPECT_EQ(counts, c.counts) << c.n;
  }
  EXPECT_EQ(SafeBoxStoreBody({{0x3E8D, 2, 7, 5}}), W(0x3E8D) + W(2) + B({7, 5}));
  EXPECT_EQ(DepotStoreBody({{0x3E8D, 2, 7, 300}}), W(0x3E8D) + W(2) + B({7}) + W(300));
}

class SaveStuffTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    uint16_t n = static_cast<uint16_t>(ItemCount + 1);
    const auto add = [&](uint16_t code, const char* name, uint8_t restriction) {
      ItemRecord& r = ItemTable[n++];
      r.Code = code;
      r.Kind = 30;
      r.Name = name;
      r.Restriction = restriction;
    };
    add(kBelt, "霹雳腰包", 0);
    add(kQuest, "任务物", 4);
    add(kLocked, "封存物", 10);
    ItemCount = n - 1;
    BuildItemCodeIndex();
    ClearDispatchHandlers();
    RegisterStallFeature();
    qe_OKCancelForm = &ask;
    qe_TextInputForm = &input;
    qe_HighLevelSkill = &skill;
    role->money = 100000;
  }
  void TearDown() override {
    DropStallWindows();
    ItemUseHooks() = {};
    qe_OKCancelForm = nullptr;
    qe_TextInputForm = nullptr;
    qe_HighLevelSkill = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Family185(uint8_t sub, const std::string& rest) {
    const TFamily185Handler* h = Family185Handler(sub);
    ASSERT_NE(h, nullptr) << int(sub);
    (*h)(sub, rest);
  }
  static TBagGridImage* Icon(TBagGridForm* form, int column, int row) {
    for (Tqe_GrBasic* c : form->Children.Items()) {
      auto* icon = dynamic_cast<TBagGridImage*>(c);
      if (icon && icon->Kind == 0 && icon->Column == column && icon->Row == row) return icon;
    }
    return nullptr;
  }
  // Presses the bag icon showing entry `index` of the first tab.
  bool Press(TBagGridForm* form, int index, bool right) {
    return form->IconPressed(Icon(form, index % 5, index / 5), right);
  }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  std::string FeeQuery(uint16_t code, uint16_t amount, uint8_t variant) {
    return B({0x99, 0x27}) + W(code) + W(amount) + B({variant});
  }

  Tqe_OKCancelForm ask;
  Tqe_TextInputForm input;
  Tmef_HighLevelSkill skill;
};

// 185/40 opens the safe box's window; a left click asks the fee of that piece and the fee message asks for one
// piece with its fee; yes stores it, and too little money frees the window instead.
TEST_F(SaveStuffTest, ALeftClickStoresOnePieceAfterTheFeeQuestion) {
  const struct {
    uint32_t money;
    bool stored;
  } cases[] = {{300, true}, {299, false}};
  for (const auto& c : cases) {
    Put(1, 0, kSalve, 0, 2, 50);
    role->money = c.money;
    Family185(40, "");
    ASSERT_NE(qe_SaveStuffForm, nullptr);
    EXPECT_TRUE(qe_SaveStuffForm->Visible);
    EXPECT_FALSE(Press(qe_SaveStuffForm, 0, false)) << "a left click lets the icon's drag start";
    ASSERT_EQ(Sent(0x99).size(), 1u);
    EXPECT_EQ(Sent(0x99)[0], FeeQuery(kSalve, 2, 50));
    Family185(37, W(kSalve) + L(300) + B({0, 0}));  // the two last bytes are not read
    EXPECT_EQ(ask.Prompt, "金创药 此物品储存的费用共要300元请问您愿意储存吗");
    EXPECT_EQ(ask.IntValue, 1);
    ask.Confirm();
    EXPECT_EQ(Sent(0x99).size(), c.stored ? 2u : 1u) << c.money;
    if (c.stored) {
      EXPECT_EQ(Sent(0x99)[1], B({0x99, 0x25}) + W(kSalve) + W(2) + B({50, 1}));
    }
    EXPECT_EQ(qe_SaveStuffForm != nullptr, c.stored);
    EXPECT_EQ(Noticed("您的钱不够喔"), !c.stored);
    EXPECT_TRUE(Sent(0x9E).empty()) << "no porter to cancel";
    DropStallWindows();
    hooks.sent.clear();
    notices.clear();
  }
}

// A right click gathers every piece of the item on the tab by variant, asks the fee of the lowest variant and
// then how many; too many is refused, a valid count asks the total fee and stores the slots in order.
TEST_F(SaveStuffTest, ARightClickGathersAsksACountAndStoresBySlots) {
  Put(1, 0, kSalve, 0, 1, 50);
  Put(1, 1, kSword, 0, 1, 10);
  Put(1, 2, kSalve, 0, 1, 30);
  Put(1, 3, kSalve, 0, 1, 50);
  OpenSaveStuffForm(0);
  EXPECT_TRUE(Press(qe_SaveStuffForm, 3, true));
  ASSERT_EQ(Sent(0x99).size(), 1u);
  EXPECT_EQ(Sent(0x99)[0], FeeQuery(kSalve, 1, 30));
  Family185(37, W(kSalve) + L(10));
  EXPECT_EQ(input.Prompt, "您将存入金创药  请输入数量 1..3");
  input.NumberHandler(true, 4);
  EXPECT_TRUE(Noticed("您没有那么多 金创药 请重新输入"));
  EXPECT_EQ(Sent(0x99).size(), 1u);
  input.NumberHandler(true, 3);
  EXPECT_EQ(ask.Prompt, "金创药 此物品储存的费用共要30元请问您愿意储存吗");
  ask.Confirm();
  ASSERT_EQ(Sent(0x99).size(), 2u);
  EXPECT_EQ(Sent(0x99)[1], B({0x99, 0x25}) + W(kSalve) + W(1) + B({50, 2}) + W(kSalve) + W(1) + B({30, 1}));
  // No to a question frees the window.
  Press(qe_SaveStuffForm, 0, false);
  Family185(37, W(kSalve) + L(10));
  ask.Cancel();
  EXPECT_EQ(qe_SaveStuffForm, nullptr);
}

// The fee message needs its code and fee, an open window and the item asked about; anything else is dropped
// with a warning line.
TEST_F(SaveStuffTest, AFeeMessageThatDoesNotFitIsDropped) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder warnings(dir.Path());
  Put(1, 0, kSalve, 0, 1, 50);
  Family185(37, W(kSalve) + L(10));  // no window
  OpenSaveStuffForm(0);
  Press(qe_SaveStuffForm, 0, false);
  // Bodies that end inside the fee are short; a fee for another item or a negative one is dropped.
  for (const std::string& body : {W(kSalve) + B({10, 0, 0}), std::string(), W(kSalve)})
    EXPECT_TRUE(testkit::ShortBody([&] { Family185(37, body); })) << body.size();
  for (const std::string& body : {W(kSword) + L(10), W(kSalve) + L(-1)}) Family185(37, body);
  EXPECT_FALSE(ask.Waiting());
  EXPECT_EQ(warnings.Count("family 185 sub-code 37"), 3);
  Family185(37, W(kSalve) + L(10) + std::string(40, '\x7F'));  // a long tail is not read
  EXPECT_TRUE(ask.Waiting());
}

TEST_F(SaveStuffTest, RefusedItemsAskNothing) {
  const struct {
    uint16_t code;
    bool beltFilled;
    const char* notice;
  } cases[] = {{kQuest, false, "此物品不可储存"},
               {kLocked, false, "此物品不可储存"},
               {kBelt, true, "请先卸下霹雳腰包上的东西"}};
  for (const auto& c : cases) {
    Put(1, 0, c.code);
    role->beltSlots[0].itemCode = c.beltFilled ? static_cast<int16_t>(kSalve) : 0;
    OpenSaveStuffForm(0);
    OpenSovSaveStuffForm(1);
    for (TBagGridForm* w : {static_cast<TBagGridForm*>(qe_SaveStuffForm), static_cast<TBagGridForm*>(qe_SovSaveStuffForm)})
      for (bool right : {false, true}) {
        notices.clear();
        Press(w, 0, right);
        EXPECT_TRUE(Noticed(c.notice)) << c.code;
      }
    EXPECT_TRUE(Sent(0x99).empty()) << c.code;
    EXPECT_FALSE(ask.Waiting());
    DropStallWindows();
  }
  role->beltSlots[0].itemCode = 0;
}

// The porter: a left click hands the item kind to the porter at the gathered total rounded down to fifties,
// yes hires him and sends what is already due; a fourth kind is refused; the destination picks the request.
TEST_F(SaveStuffTest, ThePorterTakesUpToThreeKindsAndCarriesFifties) {
  for (int i = 0; i < 120; ++i) Put(1, i, kSalve, 0, 1, 50);
  const struct {
    uint8_t destination;
    std::string sent;
  } cases[] = {{2, B({0x99, 0x25}) + W(kSalve) + W(1) + B({50, 100})}, {1, ""}};
  for (const auto& c : cases) {
    skill.PorterGoods = {};
    skill.PorterTime = 0;
    skill.PorterDestination = c.destination;
    OpenSaveStuffForm(1);
    ASSERT_TRUE(qe_SaveStuffForm->PorterMode());
    EXPECT_TRUE(Press(qe_SaveStuffForm, 0, true)) << "a right click does nothing for the porter";
    EXPECT_TRUE(Sent(0x99).empty());
    Press(qe_SaveStuffForm, 0, false);
    Family185(37, W(kSalve) + L(5));
    EXPECT_EQ(ask.Prompt, "金创药请问您愿意储存吗");
    EXPECT_EQ(ask.IntValue, 100);
    CurrentTimeMs = 777;
    ask.Confirm();
    EXPECT_EQ(skill.PorterTime, 777u);
    EXPECT_EQ(skill.PorterGoods[0].Code, kSalve);
    EXPECT_TRUE(Noticed("脚夫正在帮你存放东西"));
    if (c.destination == 2) {
      ASSERT_EQ(Sent(0x99).size(), 2u);
      EXPECT_EQ(Sent(0x99)[1], c.sent);
    } else {
      ASSERT_EQ(Sent(0x22).size(), 1u);
      EXPECT_EQ(Sent(0x22)[0].substr(0, 9), B({0x22, 0}) + W(kSalve) + W(1) + B({50}) + W(100));
    }
    skill.PorterGoods[1].Code = kSword;
    skill.PorterGoods[2].Code = kSword;
    hooks.sent.clear();
    Press(qe_SaveStuffForm, 0, false);
    EXPECT_TRUE(Noticed("脚夫要送物品已超过上限3个物品"));
    EXPECT_TRUE(Sent(0x99).empty());
    qe_SaveStuffForm->Close();
    EXPECT_TRUE(Noticed("脚夫运送物品设定完成 雇用成功"));
    EXPECT_TRUE(Sent(0x9E).empty());
    hooks.sent.clear();
    notices.clear();
  }
}

// A porter window closed with no item set, or a hire the money does not cover, dismisses the porter and tells
// the server.
TEST_F(SaveStuffTest, AFailedHireCancelsThePorter) {
  Put(1, 0, kSalve, 0, 1, 50);
  skill.PorterDestination = 2;
  OpenSaveStuffForm(1);
  qe_SaveStuffForm->Close();
  EXPECT_EQ(qe_SaveStuffForm, nullptr);
  EXPECT_EQ(Sent(0x9E), std::vector<std::string>{B({0x9E, 0x26})});
  EXPECT_TRUE(Noticed("脚夫运送物品尚未设定完成 雇用失败"));
  EXPECT_EQ(skill.PorterDestination, 0);
  // The fee is covered but not the thousand the porter keeps in hand.
  hooks.sent.clear();
  skill.PorterDestination = 2;
  role->money = 1000;
  OpenSaveStuffForm(1);
  Press(qe_SaveStuffForm, 0, false);
  Family185(37, W(kSalve) + L(1));
  ask.Confirm();
  EXPECT_EQ(Sent(0x9E), std::vector<std::string>{B({0x9E, 0x26})});
  EXPECT_EQ(skill.PorterTime, 0u);
  EXPECT_EQ(skill.PorterGoods[0].Code, 0);
  EXPECT_EQ(Sent(0x99).size(), 1u) << "only the fee query";
}

// The depot's window, opened by its service list: a left click asks at once and stores one piece; a right
// click asks a count and stores it over the gathered slots with two-byte counts; too many names nothing.
TEST_F(SaveStuffTest, TheDepotWindowStoresThroughItsServiceRequest) {
  InstallStallHooks();
  Put(1, 0, kSalve, 0, 3, 50);
  Put(1, 1, kSalve, 0, 3, 60);
  Put(1, 2, kSalve, 0, 3, 60);
  ItemUseHooks().openWindow("Tsov_SaveStuffForm.Open", {2});
  ASSERT_NE(qe_SovSaveStuffForm, nullptr);
  Press(qe_SovSaveStuffForm, 0, false);
  EXPECT_EQ(ask.Prompt, "金创药请问您愿意储存吗");
  ask.Confirm();
  Press(qe_SovSaveStuffForm, 2, true);
  EXPECT_EQ(input.Prompt, "您将存入金创药  请输入数量 1..3");
  input.NumberHandler(true, 4);
  EXPECT_TRUE(Noticed("您没有那么多  请重新输入"));
  input.NumberHandler(true, 2);
  EXPECT_EQ(ask.Prompt, "金创药 请问您愿意储存吗");
  EXPECT_EQ(ask.IntValue, 2);
  ask.Confirm();
  EXPECT_EQ(Sent(0x31), (std::vector<std::string>{B({0x31, 0x79, 2}) + W(kSalve) + W(3) + B({50}) + W(1),
                                                  B({0x31, 0x79, 2}) + W(kSalve) + W(3) + B({50}) + W(1) + W(kSalve) +
                                                      W(3) + B({60}) + W(1)}));
  EXPECT_TRUE(Sent(0x99).empty());
  qe_SovSaveStuffForm->Close();
  EXPECT_EQ(qe_SovSaveStuffForm, nullptr);
  EXPECT_TRUE(Sent(0x9E).empty());
}

// The porter's choice lists its two ways; the safe box's way needs a rented box, the bank's opens the window.
TEST_F(SaveStuffTest, ThePorterChoiceOffersTheBankAndTheSafeBox) {
  InstallStallHooks();
  TVor_Form list;
  Vor_Form = &list;
  OpenPorterChoice();
  EXPECT_EQ(list.Lines, (std::vector<std::string>{"1.存放钱庄", "2.存放保险箱"}));
  EXPECT_EQ(list.Title, "请选择要存放的方式");
  list.OnChoose(2);
  EXPECT_EQ(qe_SaveStuffForm, nullptr) << "no rented box";
  list.OnChoose(1);
  ASSERT_NE(qe_SaveStuffForm, nullptr);
  EXPECT_EQ(qe_SaveStuffForm->PorterFlag, 1);
  list.Close();
  Vor_Form = nullptr;
}

}  // namespace save_stuff_test
