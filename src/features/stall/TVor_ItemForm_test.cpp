// The multi-purpose item window: the donation values, the base totals of kind 180 sub-code 4, laying items
// on the put-on slots and taking them back in each mode, the OK and right-button requests and their refusals.
#include "features/stall/TVor_ItemForm.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/stall/qe_stall.h"
#include "features/trade/ZQW_Bank.h"
#include "role/qe_itemusehooks.h"
#include "testsupport/role_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_dialogs.h"

namespace itemform_test {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
std::string Word(uint16_t v) { return Bytes({v & 0xFF, v >> 8}); }
std::string Long(uint32_t v) { return Word(static_cast<uint16_t>(v)) + Word(static_cast<uint16_t>(v >> 16)); }

constexpr uint16_t kCharcoal = 44168, kWood = 44151, kBound = 44155, kHerb = 40805, kHerb2 = 44213;
constexpr uint16_t kBlade = 11501, kPoison = 43101, kOil = 46101, kHiddenCard = 47040, kGem = 59201;

class ItemFormTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    uint16_t n = static_cast<uint16_t>(ItemCount + 1);
    const auto add = [&](uint16_t code, const char* name, uint8_t subKind, uint16_t need, uint8_t restriction) {
      ItemRecord& r = ItemTable[n++];
      r.Code = code;
      r.Kind = 30;
      r.Name = name;
      r.SubKind = subKind;
      r.NeedValue = need;
      r.Restriction = restriction;
    };
    add(kCharcoal, "炭", 0, 0, 0);
    add(kWood, "木", 0, 0, 0);
    add(kBound, "绑木", 0, 0, 9);
    add(kHerb, "草药", 0, 0, 0);
    add(kHerb2, "药材", 0, 0, 0);
    add(kBlade, "毒刃", 1, 0, 0);
    add(kPoison, "毒药", 0, 10, 0);
    add(kOil, "毒油", 0, 10, 0);
    add(kGem, "宝石", 0, 0, 0);
    ItemCount = n - 1;
    BuildItemCodeIndex();
    ClearDispatchHandlers();
    RegisterStallFeature();
    qe_TextInputForm = &input;
  }
  void TearDown() override {
    DropStallWindows();
    qe_TextInputForm = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  TVor_ItemForm* Open(uint8_t mode) {
    OpenVorItemForm(mode);
    return qe_VorItemForm;
  }
  // The first entry of the current page with this code that the grid shows.
  TVor_PageEntry* Shown(uint16_t code) {
    TVor_ItemForm* w = qe_VorItemForm;
    for (TVor_PageEntry& e : w->Pages[static_cast<size_t>(w->CurrentPage - 1)])
      if (e.Code == code && w->Drawable(w->CurrentPage, e)) return &e;
    return nullptr;
  }
  bool Noticed(const std::string& text) const {
    for (const auto& n : notices)
      if (n.first == text) return true;
    return false;
  }
  testkit::TTestSession session;
  testkit::TempDir dir;
  Tqe_TextInputForm input;
};

TEST(ItemFormDonation, EachCodeGivesItsMaterialAndValue) {
  const struct {
    uint16_t code;
    int material, value;
  } cases[] = {{44151, 0, 60}, {44156, 0, 1},   {44001, 1, 60},  {44007, 1, 1},  {44008, 2, 60}, {44015, 2, 200},
               {44021, 2, 4},  {44157, 3, 10},  {44161, 3, 300}, {44168, 3, 300}, {44022, -1, 0}, {44162, -1, 0}};
  for (const auto& c : cases) {
    const TDonation d = DonationOf(c.code);
    EXPECT_EQ(d.Material, c.material) << c.code;
    EXPECT_EQ(d.Value, c.value) << c.code;
  }
  for (uint16_t code : {44001, 44021, 44151, 44161, 44168}) EXPECT_TRUE(InDonationList(code)) << code;
  for (uint16_t code : {44000, 44022, 44150, 44162, 44167}) EXPECT_FALSE(InDonationList(code)) << code;
}

TEST_F(ItemFormTest, TheBaseTotalsOpenTheDonationWindowAndAShortOneKeepsTheRest) {
  Put(4, 0, kCharcoal);
  DispatchMessage(session, 180, Bytes({4}) + Long(10) + Long(20) + Long(0xFFFFFFFF) + Long(40));
  ASSERT_NE(qe_VorItemForm, nullptr);
  EXPECT_EQ(qe_VorItemForm->Mode, 1);
  EXPECT_EQ(qe_VorItemForm->CurrentPage, 4);
  EXPECT_EQ(qe_VorItemForm->BaseTotals[2], 0xFFFFFFFFLL);
  testkit::WarningLogInFolder log(dir.Path());
  DispatchMessage(session, 180, Bytes({4}) + Long(11) + Word(7));
  EXPECT_EQ(qe_VorItemForm->BaseTotals[0], 11);
  EXPECT_EQ(qe_VorItemForm->BaseTotals[1], 20);
  EXPECT_EQ(log.Count("kind 180 sub-code 4: fewer than four base totals"), 1);
}

TEST_F(ItemFormTest, DonationSlotsAddAndTakeBackTheValueAndOkSendsThemOnce) {
  Put(4, 0, kCharcoal, 0, 1, 3);
  Put(4, 1, kGem);
  Put(4, 2, kBound);
  TVor_ItemForm* w = Open(1);
  ASSERT_NE(w, nullptr);
  w->Confirm();  // nothing laid: nothing sent
  EXPECT_TRUE(Sent(0x93).empty());
  w->PlaceEntry(Shown(kGem));
  EXPECT_TRUE(Noticed("此物品不能捐"));
  notices.clear();
  w->PlaceEntry(Shown(kBound));  // transfer type 9
  EXPECT_TRUE(Noticed("此物品不能捐"));
  w->PlaceEntry(Shown(kCharcoal));
  EXPECT_EQ(w->DonatedTotals[3], 300);
  EXPECT_EQ(Shown(kCharcoal), nullptr);
  w->TakeBack(w->Slots[0]);
  EXPECT_EQ(w->DonatedTotals[3], 0);
  ASSERT_NE(Shown(kCharcoal), nullptr);
  w->PlaceEntry(Shown(kCharcoal));
  w->Confirm();  // within a second of the window's making
  EXPECT_TRUE(Sent(0x93).empty());
  CurrentTimeMs += 1000;
  w->Confirm();
  ASSERT_EQ(Sent(0x93).size(), 1u);
  EXPECT_EQ(Sent(0x93)[0], Bytes({0x93, 2}) + Word(kCharcoal) + Word(1) + Bytes({3}));
  EXPECT_FALSE(w->Slots[0]->Filled);
  EXPECT_EQ(Shown(kCharcoal), nullptr);  // handed over, not back in the grid
  EXPECT_EQ(w->DonatedTotals[3], 300);
}

TEST_F(ItemFormTest, ADropOnAFilledSlotSwapsAndFillsThatSlot) {
  Put(4, 0, kWood);
  Put(4, 1, kCharcoal);
  TVor_ItemForm* w = Open(1);
  w->PlaceEntry(Shown(kWood));
  ASSERT_TRUE(w->DropOnSlot(w->Slots[0], 4));
  w->PlaceEntry(Shown(kCharcoal));
  EXPECT_EQ(w->Slots[0]->Code, kCharcoal);
  EXPECT_FALSE(w->Slots[1]->Filled);
  EXPECT_NE(Shown(kWood), nullptr);
  EXPECT_EQ(w->DonatedTotals[0], 0);
  EXPECT_EQ(w->PickedRow, 255);
}

TEST_F(ItemFormTest, TheDonationNumberIsCheckedAndCountsWhatChanged) {
  Put(4, 0, kWood);
  Put(4, 1, kWood);
  TVor_ItemForm* w = Open(1);
  w->RightClick(*Shown(kWood));
  input.NumberHandler(true, 300);
  EXPECT_TRUE(Noticed("数量过多"));
  EXPECT_TRUE(Sent(0x93).empty());
  w->RightClick(*Shown(kWood));
  input.NumberHandler(true, 5);
  ASSERT_EQ(Sent(0x93).size(), 1u);
  EXPECT_EQ(Sent(0x93)[0], Bytes({0x93, 14}) + Word(kWood) + Word(1) + Bytes({50, 2}));
  EXPECT_EQ(w->DonatedTotals[0], 120);
  EXPECT_EQ(Shown(kWood), nullptr);
}

TEST_F(ItemFormTest, PoisonPairsOnlyPartnerPagesAndOkSendsBothAndCloses) {
  role->arts[8].level = 20;
  Put(1, 0, kBlade);
  Put(3, 0, kPoison);
  Put(3, 1, kOil);
  TVor_ItemForm* w = Open(2);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Pages[0].size(), 1u);
  ASSERT_EQ(w->Pages[1].size(), 1u);
  ASSERT_EQ(w->Pages[3].size(), 1u);
  w->PlaceEntry(Shown(kBlade));
  EXPECT_EQ(w->Slots[0]->FromPage, 1);
  w->SelectPage(4);
  EXPECT_FALSE(w->DropOnSlot(w->Slots[1], 4));
  w->PlaceEntry(Shown(kPoison));
  EXPECT_FALSE(w->Slots[1]->Filled);
  CurrentTimeMs += 1000;
  w->Confirm();
  EXPECT_TRUE(Sent(0x98).empty());
  w->SelectPage(2);
  EXPECT_TRUE(w->DropOnSlot(w->Slots[1], 2));
  w->PlaceEntry(Shown(kOil));
  w->Confirm();
  ASSERT_EQ(Sent(0x98).size(), 1u);
  EXPECT_EQ(Sent(0x98)[0], Bytes({0x98, 2}) + Word(kBlade) + Word(1) + Bytes({50}) + Word(kOil) + Word(1) + Bytes({50}));
  EXPECT_EQ(qe_VorItemForm, nullptr);
}

TEST_F(ItemFormTest, TheMedicineBoxCountsSlotsPerCodeAndAsksForItsContentFirst) {
  Put(3, 0, kHerb);
  Put(3, 1, kHerb);
  Put(3, 2, kGem);
  Put(4, 0, kHerb);
  Put(4, 1, kHerb2);
  InstallStallHooks();
  ItemUseHooks().openWindow("TVor_ItemForm.Open", {3});
  TVor_ItemForm* w = qe_VorItemForm;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Pages[3].size(), 4u);  // the gem is no medicine
  for (int i = 0; i < 4; ++i) w->PlaceEntry(&w->Pages[3][static_cast<size_t>(i)]);
  CurrentTimeMs += 1000;
  w->Confirm();
  ASSERT_EQ(Sent(0x98).size(), 2u);
  EXPECT_EQ(Sent(0x98)[0], Bytes({0x98, 151}));
  EXPECT_EQ(Sent(0x98)[1], Bytes({0x98, 152}) + Word(kHerb) + Word(3) + Word(kHerb2) + Word(1));
  role->medicineBoxKnown = 1;
  Put(4, 2, kHerb2);
  CloseVorItemForm();
  w = Open(3);
  w->RightClick(*Shown(kHerb2));
  EXPECT_NE(input.Prompt.find("(1..2)"), std::string::npos);
  input.NumberHandler(true, 256);
  EXPECT_TRUE(Noticed("数量过多"));
  w->RightClick(*Shown(kHerb2));
  input.NumberHandler(true, 1);
  ASSERT_EQ(Sent(0x98).size(), 3u);
  EXPECT_EQ(Sent(0x98)[2], Bytes({0x98, 152}) + Word(kHerb2) + Bytes({1}));
}

TEST_F(ItemFormTest, SectDepositClipsTheNumberAndLaysNothing) {
  Put(2, 0, kGem, 0, 1, 7);
  Put(2, 1, kGem, 0, 1, 7);
  Put(3, 0, 45020);  // never storable
  TVor_ItemForm* w = Open(4);
  w->SelectPage(2);
  w->PlaceEntry(Shown(kGem));
  EXPECT_TRUE(Noticed("按右键可输入数量"));
  w->RightClick(*Shown(kGem));
  input.NumberHandler(true, 300);
  ASSERT_EQ(Sent(0xA1).size(), 1u);
  EXPECT_EQ(Sent(0xA1)[0], Bytes({0xA1, 17}) + Word(kGem) + Word(1) + Bytes({7}) + Word(2));
  w->SelectPage(3);
  TVor_PageEntry e{45020, 1, 50, 0, 1};
  w->RightClick(e);
  EXPECT_TRUE(Noticed("此物品不可储存"));
  EXPECT_EQ(Sent(0xA1).size(), 1u);
}

TEST_F(ItemFormTest, PagesHideLockedAndCardEntriesAndScrollToTheLastRow) {
  for (int i = 0; i < 11; ++i) Put(3, i, kGem);
  Put(3, 11, kHiddenCard);
  Put(3, 12, kGem, 0x80);
  Put(3, 13, kGem, 5);  // in another use: not available
  TVor_ItemForm* w = Open(4);
  EXPECT_EQ(w->ScrollMaximum[2], 2);  // 14 entries, 3 rows
  const auto& page = w->Pages[2];
  EXPECT_FALSE(w->Drawable(3, page[11]));
  EXPECT_TRUE(w->Drawable(3, page[12]));
  EXPECT_EQ(page[13].PageState, TVor_PageEntry::kUnavailable);
  EXPECT_FALSE(w->Drawable(3, page[13]));
  EXPECT_EQ(w->ScrollMaximum[0], 0);
}

TEST_F(ItemFormTest, TheCabinetsStoringTakesTheBankHandlesItemOutOfTheBag) {
  Put(3, 0, kGem, 0, 1, 50);
  DispatchMessage(session, 180, Bytes({11}));  // no bank handle: nothing
  EXPECT_TRUE(notices.empty());
  ZQW_BankHandle bank;
  bank.FeeQuery = {kGem, 1, 50};
  qe_BankHandle = &bank;
  DispatchMessage(session, 180, Bytes({11}));
  DispatchMessage(session, 180, Bytes({12}));
  qe_BankHandle = nullptr;
  EXPECT_TRUE(Noticed("您已经成功存入宝石"));
  EXPECT_TRUE(Noticed("您已经成功提出"));
  EXPECT_EQ(role->CountBagEntries(kGem), 0);
}

}  // namespace itemform_test
