#include <gtest/gtest.h>

#include "windows/charwin/qe_itemform.h"

#include "martial/qe_kf_rules.h"
#include "testsupport/itemuse_fixture.h"
#include "world/qe_players.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

class ChoiceTest : public itemtest::FamilyTest {
 protected:
  void Rows(std::vector<std::string> lines, std::vector<int32_t> values, std::vector<std::string> texts = {}) {
    list_.Reset();
    list_.Lines = std::move(lines);
    list_.RowValues = std::move(values);
    list_.RowTexts = std::move(texts);
  }
};

TEST_F(ChoiceTest, EquipmentRowHandlers) {
  struct Case {
    const char* what;
    uint16_t value;
    void (*handler)(TVor_Form&, int);
    int row;
    std::string notice, sent;
  } cases[] = {
      {"socket stone at the cap", 18, UseSocketStone, 1, "已达上限", ""},
      {"socket stone below it", 17, UseSocketStone, 1, "", "31 BF 88 92 E1 2E 11 00 05 | "},
      {"row past the list", 17, UseSocketStone, 2, "", ""},
      {"tool hole at the limit", 2 << 2, AddHoleByTool, 1, "已经到该物品最大上限无法使用", ""},
      {"tool hole below it", 1 << 2, AddHoleByTool, 1, "", "9E 51 E1 2E 04 00 05 | "},
      {"repair of a full piece", 0, RepairChosenEquip, 1, "此物品良率完整,无须修复", ""},
      {"stone removal without a stone", 0, KnockOutInlay, 1, "无法敲除，没有相对应的镶嵌石", ""},
  };
  Item(4, 12001, "青锋剑").GradeOrLimit = 2;
  ItemTable[4].FullDurability = 5;
  for (const Case& c : cases) {
    Clear();
    Rows({"青锋剑"}, {});
    list_.Context2 = 37512;
    list_.EquipRows[0] = {12001, c.value, 5};
    c.handler(list_, c.row);
    EXPECT_EQ(Last(), c.notice) << c.what;
    EXPECT_EQ(Sent(), c.sent) << c.what;
  }
}

TEST_F(ChoiceTest, ExploreOwlAndSearch) {
  ItemUsePending().UseItemCode = 45265;
  ItemUsePending().UseItemValue = 1;
  ItemUsePending().UseItemVariant = 2;
  OnExploreResourceChoose(3);
  EXPECT_EQ(Sent(), "A0 01 D1 B0 01 00 02 6F E8 | ") << "resource 59503";
  Clear();
  ItemUsePending().UseItemCode = 45204;
  OnExploreResourceChoose(3);
  EXPECT_TRUE(hooks_.sent.empty()) << "a tool outside the table sends nothing";

  OnOwlChoose(4);
  EXPECT_EQ(Last(), "你的枭又没有出去");
  EXPECT_TRUE(hooks_.sent.empty());
  OnOwlChoose(2);
  EXPECT_EQ(Sent(), "9E 33 02 | ");

  Clear();
  OnSeekPersonNameEntered(true, "nobody", 1);
  EXPECT_EQ(Last(), "此人目前不在线上");
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(ChoiceTest, MedicineAndSectStore) {
  Item(4, 28100, "金创药");
  role_->counters[0] = {28100, 3};
  Rows({"金创药      x 3"}, {28100});
  WithdrawOneMedicine(list_, 1);
  EXPECT_EQ(list_.Lines.at(0), "金创药      x 2");
  EXPECT_EQ(Sent(), "98 99 C4 6D 01 00 | ");
  Clear();
  Rows({}, {28100});  // a row value without its line: nothing is taken
  WithdrawOneMedicine(list_, 1);
  EXPECT_TRUE(list_.Lines.empty());
  EXPECT_TRUE(hooks_.sent.empty());
  Rows({"金创药      x 2"}, {28100});
  Clear();
  role_->counters[0] = {28100, 7};
  AskWithdrawMedicine(list_, 1);
  ASSERT_TRUE(input_.NumberHandler);
  input_.NumberHandler(true, 50);
  EXPECT_EQ(Sent(), "98 99 C4 6D 07 00 | ");
  EXPECT_TRUE(list_.Lines.empty());
  Clear();
  Rows({"金创药"}, {28100});
  AskWithdrawMedicine(list_, 1);
  Rows({"别的药"}, {28101});  // the list changed before the answer
  input_.NumberHandler(true, 2);
  EXPECT_TRUE(hooks_.sent.empty());
  AskWithdrawMedicine(list_, 1);
  EXPECT_TRUE(hooks_.sent.empty());

  struct Key {
    const char* text;
    bool ok;
  } keys[] = {{"28100@4@5", true}, {"28100@4", false}, {"x@1@2", false}, {"70000@1@1", false}, {"1@2@300", false},
              {"1@2@3@", false},   {"", false},        {"@@", false}};
  for (const Key& k : keys) {
    uint16_t code = 0, value = 0;
    uint8_t variant = 0;
    EXPECT_EQ(ParseSectKey(k.text, code, value, variant), k.ok) << k.text;
  }
  Rows({"金创药", "坏行"}, {2, 5}, {"28100@4@5", "bad"});
  WithdrawOneSectItem(list_, 2);
  EXPECT_TRUE(hooks_.sent.empty()) << "a bad key is ignored";
  WithdrawOneSectItem(list_, 1);
  EXPECT_EQ(Sent(), "A1 12 C4 6D 04 00 05 01 00 | ");
  EXPECT_EQ(list_.Lines.at(0).substr(20), "x 1");
}

TEST_F(ChoiceTest, GiftChoicesHoldTheCardOnlyUntilAnswered) {
  std::vector<int> choices;
  ChoiceHooks().cardTopUp = [&](const std::string&, const std::string&, int c) { choices.push_back(c); };
  CardHolder().Set("ABCDEFGHIJ", "pw");
  ChooseGift(list_, 123, 2);
  EXPECT_EQ(ask_.Prompt, "确定选择「福缘丹」");
  ask_.Confirm();
  EXPECT_EQ(choices, std::vector<int>{2});
  EXPECT_FALSE(CardHolder().Held);
  EXPECT_TRUE(CardHolder().Number.empty());
  ChooseGift(list_, 123, 2);
  ask_.Confirm();
  EXPECT_EQ(choices.size(), 1u) << "no card, nothing to send";
  CardHolder().Set("ABCDEFGHIJKL", "pw");
  ChooseGift(list_, 134, 1);
  EXPECT_EQ(ask_.Prompt, "确定选择「畅游30天」");
  ask_.Confirm();
  EXPECT_EQ(choices.back(), 255);
  EXPECT_EQ(GiftText(118, 5), "");
  EXPECT_EQ(GiftText(128, 7), "确定选择「乾坤丹X 2 + 根骨丹」");
  OnMonthFeeChoose(2);
  EXPECT_EQ(Sent(), "7F 02 03 | ");
}

TEST_F(ChoiceTest, PeopleListsBindTheirAnswers) {
  std::string line = std::string("张三") + std::string(36, ' ') + "     3" + "tail";
  Rows({line}, {1234}, {"0"});
  AskExpelVote(list_, 1);
  EXPECT_EQ(Last(), "此人已投过或无权投票");
  list_.RowTexts[0] = "1";
  AskExpelVote(list_, 1);
  ask_.Confirm();
  EXPECT_EQ(list_.Lines[0].substr(40), "     4tail");
  EXPECT_EQ(list_.RowTexts[0], "0");
  EXPECT_EQ(Sent(), "A1 23 D2 04 00 00 | ");

  Clear();
  Rows({"李四", "王五"}, {77, 88});
  AskPardon(list_, 2);
  EXPECT_EQ(ask_.Prompt, "确定要特赦王五");
  ask_.Confirm();
  EXPECT_EQ(Sent(), "A1 0F 58 00 00 00 | ");
  EXPECT_EQ(list_.Lines.size(), 1u);
  Clear();
  AskPardon(list_, 1);
  list_.RowValues[0] = 99;  // another list arrived
  ask_.Confirm();
  EXPECT_TRUE(hooks_.sent.empty());
}

TEST_F(ChoiceTest, MidwifeAndLearning) {
  role_->sex = 2;
  role_->pregnancyStart = 46000;
  role_->money = 499999;
  ChooseMidwifeService(1);
  EXPECT_EQ(Last(), "生育教养费用不足");
  role_->money = 500000;
  ChooseMidwifeService(1);
  EXPECT_EQ(Last(), "必须跟老公一起组队陪产");
  role_->sex = 1;
  ChooseMidwifeService(4);
  EXPECT_EQ(Last(), "别闹了！");
  EXPECT_TRUE(hooks_.sent.empty());

  men_->AddMan(500);  // a man of the map without a sect
  role_->MapId = 8119;
  OnLearnFromMasterClick(500);
  EXPECT_EQ(Last(), "必须在家里面或各城镇内景才能向师父学武消点");
  EXPECT_TRUE(hooks_.sent.empty());
  role_->MapId = 8118;
  OnLearnFromMasterClick(500);
  EXPECT_EQ(Sent(), "99 14 F4 01 00 00 | 99 06 F4 01 00 00 | ");
  EXPECT_EQ(LearnTargetId, 500u);
}

TEST_F(ChoiceTest, PrizeWeaponAndPetAnswers) {
  const auto choose = [this](int kind, int row) {
    ASSERT_TRUE(BindChoiceList(list_, kind));
    list_.OnChoose(row);
  };
  list_.Context = 0x0102;
  choose(6, 6);
  EXPECT_EQ(ask_.Prompt, "确定选择「回」？");
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 36 0C 02 01 | ") << "row 6 sends code 12";
  Clear();
  choose(6, 4);
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 36 04 02 01 | ");

  Clear();
  role_->EquipSlot(6).itemCode = 15903;
  role_->EquipSlot(6).amount = 77;
  // Weapon attribute record 1 holds the weapon (key 77) with burst (kind 11) in slot B.
  WeaponAttributeRecord& record = stage_->WeaponAttributes[1];
  record.Amount = 77;
  record.Kind2 = 11;
  record.Value2 = 9;
  choose(6, 5);
  ask_.Confirm();
  EXPECT_EQ(ask_.Prompt, "投第10点后将无法更换「爆」属性武功！");
  EXPECT_TRUE(calls_.empty());
  ask_.Confirm();
  EXPECT_EQ(calls_, std::vector<std::string>{"choice 0 7 258"});
  Clear();
  record.Value2 = 8;
  choose(6, 5);
  ask_.Confirm();
  EXPECT_EQ(calls_, std::vector<std::string>{"choice 0 7 258"}) << "level 8 opens the pairing list at once";

  Clear();
  role_->selectedPet = 1;  // a pet follows
  list_.Context = 4;
  role_->money = 499;
  choose(11, 2);
  ask_.Confirm();
  EXPECT_EQ(Last(), "银两不足,无法使用此功能");
  EXPECT_TRUE(hooks_.sent.empty());
  role_->money = 500;
  choose(11, 2);
  ask_.Confirm();
  EXPECT_EQ(Sent().substr(Sent().size() - 8), "97 13 | ") << Sent();

  Clear();
  ChoiceHooks().ownManListed = [] { return true; };
  choose(3, 2);
  ask_.Confirm();
  EXPECT_EQ(calls_, std::vector<std::string>{"choice 0 4 2"});
  EXPECT_TRUE(hooks_.sent.empty());
  EXPECT_EQ(list_.Context, 2);
  choose(4, 1);
  list_.Context = 9;  // changed after the question: the answer keeps what it asked with
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 32 02 | 31 34 01 | ");
}

TEST_F(ChoiceTest, HoleChoosersListTheirEntriesAndSend) {
  Item(4, 12001, "青锋剑").EquipSlot = 3;
  ItemTable[4].GradeOrLimit = 2;
  Item(5, 12002, "铁甲").EquipSlot = 3;
  Item(6, 37402, "打洞石");
  Item(7, 58513, "打洞器");
  ChoiceHooks().refineItemKind = [](uint16_t code, int* limit) {
    *limit = 1;
    return code == 12002 ? 4 : 0;
  };
  Put(1, 0, 12001, 1 << 2, 5);
  Put(1, 1, 12002, 0, 5);
  Put(3, 0, 37402);
  Put(3, 1, 58513);
  DispatchItemUse(3, 0);
  ASSERT_EQ(list_.Lines, std::vector<std::string>{"铁甲"});
  list_.OnChoose(1);
  EXPECT_EQ(Sent(), "31 B8 E2 2E 00 00 05 | ");
  Clear();
  list_.Close();
  DispatchItemUse(3, 1);
  ASSERT_EQ(list_.Lines, std::vector<std::string>{"青锋剑"});
  list_.OnChoose(1);
  EXPECT_EQ(Sent(), "9E 51 E1 2E 04 00 05 | ");
  list_.OnChoose(2);  // past the rows
  EXPECT_EQ(hooks_.sent.size(), 1u);
}

TEST_F(ChoiceTest, ChildShoppingList) {
  Item(4, 28100, "金创药").Weight = 2;
  const auto line = [](const char* name, int n) {
    char count[16];
    std::snprintf(count, sizeof count, "%10d", n);
    std::string head = name;
    head.resize(20, ' ');
    return head + count;
  };
  Rows({line("金创药", 0), line("馒头", 10)}, {28100, 34001});
  SetChildPurchaseCount(list_, 1, 51);
  EXPECT_EQ(Last(), "数量过多") << "capacity 50";
  Clear();
  SetChildPurchaseCount(list_, 1, 26);
  EXPECT_EQ(Last(), "空间或负重不足") << "26 pieces of weight 2 pass the capacity of 50";
  Clear();
  SetChildPurchaseCount(list_, 1, 5);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(list_.Lines[0], line("金创药", 5));
  // 300 rows of one piece each go out in two requests of 255 and 45 records.
  ChoiceHooks().childCityEntry = [](int, int& map, int& x, int& y) { return map = 7001, x = 1, y = 2, true; };
  list_.Reset();
  for (int i = 0; i < 300; ++i) {
    list_.Lines.push_back(line("馒头", 1));
    list_.RowValues.push_back(34001);
  }
  SendChildPurchases(list_);
  ASSERT_EQ(hooks_.sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(hooks_.sent[0][4]), 255);
  EXPECT_EQ(hooks_.sent[0].size(), 5u + 255 * 4);
  EXPECT_EQ(static_cast<uint8_t>(hooks_.sent[1][4]), 45);
  ClearChildPurchases(list_);
  EXPECT_EQ(list_.Lines[0], line("馒头", 0));
}

TEST_F(ChoiceTest, BookBindingCountsFragmentsAndManuals) {
  EXPECT_EQ(ManualBindingList().size(), 245u);
  EXPECT_EQ(CompendiumBindingList().size(), 243u);
  Item(4, 56001, "残章", 30);
  Item(5, 57001, "秘本", 30);
  Item(6, 48028, "订书器", 30);
  ChoiceHooks().compendiumManual = [](uint16_t) -> uint16_t { return 57001; };
  for (int i = 0; i < 19; ++i) Put(3, i, 56001);
  Put(3, 40, 48028);
  DispatchItemUse(3, 40);
  ASSERT_EQ(list_.Lines.size(), 2u);
  list_.OnChoose(1);  // manuals
  ASSERT_EQ(list_.Lines.size(), 245u);
  list_.OnChoose(1);
  EXPECT_EQ(Last(), "你身上要有20本以上的残章才能换秘本");
  Put(3, 19, 56001);
  list_.OnChoose(1);
  EXPECT_EQ(Sent(), "A3 13 01 A9 DE 00 00 | ");
  Clear();
  OnBookKindChoose(list_, 2);
  for (int i = 0; i < 4; ++i) Put(3, 20 + i, 57001);
  list_.OnChoose(3);
  EXPECT_EQ(Last(), "需要5本以上的[秘本],才可以制作!");
  Put(3, 24, 57001);
  list_.OnChoose(3);
  EXPECT_EQ(Sent(), "A3 13 02 67 E1 00 00 | ");
  list_.OnChoose(300);  // past the table
  EXPECT_EQ(hooks_.sent.size(), 1u);
}

TEST_F(ChoiceTest, NurseryAndMasterRows) {
  ChoiceHooks().childWithPlayer = [] { return true; };
  ChooseNurseryAction(list_, 2);
  EXPECT_EQ(Last(), "一次只能带一个");
  ChooseNurseryAction(list_, 3);
  EXPECT_EQ(Sent(), "A4 18 | ");
  Clear();
  ChooseChildSetting(2);  // no action of its own
  EXPECT_TRUE(hooks_.sent.empty());
  Rows({"小明", "小红"}, {5, 6}, {"1", "0"});
  TakeChildBack(list_, 1);
  EXPECT_EQ(list_.Lines[0], "小明已被接回");
  TakeChildBack(list_, 2);
  EXPECT_EQ(Sent(), "A4 07 06 00 | ");

  Clear();
  role_->SetSectId(3);
  men_->GetMan(men_->AddMan(500))->GetPlayer()->sectId = 4;  // a man of the map of sect 4
  OnTakeMasterClick(500);
  EXPECT_EQ(Last(), "只能拜同门派的人为师");
  OnTakeApprenticeClick(500, 12, false);
  EXPECT_EQ(Last(), "商人无法拜师");
  OnMasterNameEntered(true, "nobody");
  EXPECT_EQ(Last(), "此人目前不在线上");
  EXPECT_TRUE(hooks_.sent.empty());
  Rows({"徒弟甲"}, {321});
  OnApprenticeChoose(list_, 1, 1);
  EXPECT_EQ(Sent(), "99 09 41 01 00 00 | ");
}

TEST_F(ChoiceTest, SafeBoxShipAndAuthorisedPersons) {
  ChoiceHooks().safeBoxEntry = [](int i, std::string& name, int& amount) {
    name = "金创药";
    amount = 5;
    return i == 0;
  };
  Rows({"金创药"}, {28100});
  AskSafeBoxCount(list_, 1);
  EXPECT_EQ(input_.Prompt, "您将提领金创药  请输入数量 1..5");
  input_.NumberHandler(true, 6);
  EXPECT_EQ(Last(), "您没有那么多 金创药 请重新输入");
  EXPECT_TRUE(calls_.empty());
  input_.NumberHandler(true, 0);
  EXPECT_TRUE(calls_.empty()) << "0 leaves the list open";
  input_.NumberHandler(true, 5);
  EXPECT_EQ(calls_, std::vector<std::string>{"Tmef_ApplyStrongBox.Open 2"});
  EXPECT_EQ(SafeBoxStoreAmount, 5);
  Clear();
  OnPorterMethodChoose(2);
  EXPECT_EQ(Last(), "你没有保险箱");
  EXPECT_TRUE(calls_.empty());

  ChoiceHooks().authorisedPerson = [](int p) { return p == 3 ? std::string("张三") : std::string(); };
  OpenPlayerActions(list_, 3);
  list_.OnChoose(2);
  EXPECT_EQ(Sent(), "9E 49 D5 C5 C8 FD | ");
  Clear();
  ChooseShipMenu(list_, 1);
  EXPECT_EQ(Sent(), "9C 1B | ");
  EXPECT_EQ(list_.RowValues.back(), 156);
  ConfirmShipPurchase(list_);
  EXPECT_EQ(Last(), "船已售出");
}

TEST_F(ChoiceTest, UpgradeStoneListsByItsValue) {
  Item(4, 34362, "玄铁剑", 1);
  Item(5, 37160, "升级石");
  Put(1, 0, 34362, 0x0300);
  Put(1, 1, 34362, 0x00F0);
  Put(3, 0, 37160);
  DispatchItemUse(3, 0);
  ASSERT_EQ(list_.Lines, std::vector<std::string>{"玄铁剑"});
  EXPECT_EQ(list_.EquipRows[0].Value, 0x0300);
  // A hovered row shows its entry's tooltip without a price; lines without an entry show nothing.
  Tqe_ItemInfoForm tip;
  qe_ItemInfoForm = &tip;
  ASSERT_TRUE(list_.OnHover);
  list_.OnHover(1);
  EXPECT_FALSE(tip.Visible);
  list_.OnHover(0);
  EXPECT_TRUE(tip.Visible);
  EXPECT_EQ(tip.ItemCode, 34362);
  EXPECT_EQ(tip.Amount, 0x0300);
  EXPECT_EQ(tip.Price, -1);
  list_.OnHover(-1);
  list_.OnHover(500);
  EXPECT_EQ(tip.ItemCode, 34362);
  qe_ItemInfoForm = nullptr;
}

}  // namespace

