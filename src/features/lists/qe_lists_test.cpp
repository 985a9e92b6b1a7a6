// The list fillers: the frame rules shared by every list, the kind-191 lists, the server lists and the
// top-up menu's card data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>

#include "core/qe_dispatch.h"
#include "core/qe_fieldfmt.h"
#include "core/qe_gameset.h"
#include "features/events/qe_event_collect.h"
#include "features/lists/qe_lists.h"
#include "testsupport/itemuse_fixture.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/warning_log_capture.h"
#include "ui/qe_button.h"
#include "ui/qe_smallwidgets.h"
#include "windows/charwin/qe_choices.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_rolerecords.h"
#include "role/qe_role.h"
#include "world/qe_players.h"

namespace {

std::string W16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string W32(uint32_t v) { return W16(static_cast<uint16_t>(v)) + W16(static_cast<uint16_t>(v >> 16)); }
std::string Short(const std::string& s, size_t field) {
  std::string out(1, static_cast<char>(s.size()));
  out += s;
  out.resize(field + 1, '\0');
  return out;
}

class ListsTest : public itemtest::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    ClearDispatchHandlers();
    RegisterListsFeature();
    players_ = std::make_unique<Tqe_PlayerManager>();
    keptPlayers_ = qe_PlayerManager;
    qe_PlayerManager = players_.get();
  }
  void TearDown() override {
    CloseListWindow();
    qe_PlayerManager = keptPlayers_;
    players_.reset();
    ClearDispatchHandlers();
    FamilyTest::TearDown();
  }
  void Online(int32_t id, const std::string& name) {
    const int32_t i = players_->AddPlayer(id);
    players_->GetPlayer(i)->SetName(name);
  }
  void Dispatch(uint8_t sub, const std::string& rest) {
    DispatchMessage(session_, 191, std::string(1, static_cast<char>(sub)) + rest);
  }
  std::unique_ptr<Tqe_PlayerManager> players_;
  Tqe_PlayerManager* keptPlayers_ = nullptr;
  testkit::TTestSession session_;
};

TEST(FieldFormat, PadsByteWise) {
  EXPECT_EQ(FieldLeft("ab", 4), "ab  ");
  EXPECT_EQ(FieldRight("ab", 4), "  ab");
  EXPECT_EQ(FieldLeft("abcdef", 4), "abcdef");
  EXPECT_EQ(FieldDigits(50, 5), "00050");
  EXPECT_EQ(FieldDigits(-7, 3), "-007");
  TFeatureRandom a, b;
  a.Seed(7);
  b.Seed(7);
  for (int i = 0; i < 20; ++i) {
    const int v = a.Between(1, 10);
    EXPECT_EQ(v, b.Between(1, 10));
    EXPECT_TRUE(v >= 1 && v <= 10);
  }
}

// Another list while the window is open starts from a reset window; the same list appends its lines.
TEST_F(ListsTest, AnotherListClosesTheShownOneAndTheSameListAppends) {
  FillListForm(115, 0, Short("甲", 2).substr(0, 3) + W32(5));
  ASSERT_TRUE(list_.IsOpen);
  ASSERT_EQ(list_.Lines.size(), 1u);
  FillListForm(115, 0, std::string("\x02", 1) + "AB" + W32(6));
  EXPECT_EQ(list_.Lines.size(), 2u) << "the same list appends";
  FillListForm(144, 0, std::string("\x02", 1) + "CD");
  ASSERT_TRUE(list_.IsOpen);
  ASSERT_EQ(list_.Lines.size(), 1u) << "another list starts afresh";
  EXPECT_EQ(list_.Title, "观看新手导师名单");
  EXPECT_EQ(list_.Footnote, "") << "the captions of the bounty list are gone";
  FillChoiceForm(0, 30, "");
  EXPECT_TRUE(list_.IsOpen) << "a kind no filler has opens nothing and leaves the shown list";
  FillChoiceForm(1, 19, W16(100) + "\x02\x00");
  EXPECT_EQ(list_.Title, "观看新手导师名单") << "a non-zero flag does nothing";
}

TEST_F(ListsTest, ThePrizeBoardHandsEighteenShuffledPrizesToTheActivityMessage) {
  std::vector<std::string> bodies;
  RegisterMessageHandler(50, [&](Tqe_Session&, uint8_t, const std::string& body) { bodies.push_back(body); });
  static constexpr uint16_t kPrizes[10] = {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511};
  std::set<std::string> boards;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    FeatureRandom().Seed(seed);
    FillChoiceForm(0, 44, std::string());
    ASSERT_EQ(bodies.size(), seed);
    const std::string& b = bodies.back();
    ASSERT_EQ(b.size(), 1u + 18 * 4);
    EXPECT_EQ(static_cast<uint8_t>(b[0]), 0x73);
    std::set<uint16_t> seen;
    for (size_t i = 0; i < 18; ++i) {
      const char* e = b.data() + 1 + 4 * i;
      EXPECT_EQ(e[0], 1);
      EXPECT_EQ(e[3], 1);
      const uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(e[1]) | static_cast<uint8_t>(e[2]) << 8);
      EXPECT_NE(std::find(std::begin(kPrizes), std::end(kPrizes), code), std::end(kPrizes)) << code;
      seen.insert(code);
    }
    EXPECT_EQ(seen.size(), 10u) << "every prize at least once";
    boards.insert(b);
  }
  EXPECT_GT(boards.size(), 1u) << "the board is shuffled";
  EXPECT_FALSE(Vor_Form->IsOpen) << "the board opens no list";
}

TEST_F(ListsTest, BountyLinesPadTheNameAndRightAlignTheAmountAsUnsigned) {
  FillListForm(115, 0, std::string("\x04", 1) + "abcd" + W32(1234567) + std::string("\x01", 1) + "x" + W32(4000000000u));
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[0], "abcd" + std::string(12, ' ') + "  " + "  1234567");
  EXPECT_EQ(list_.Lines[1], "x" + std::string(15, ' ') + "  " + "4000000000");
  EXPECT_FALSE(list_.HoverHighlight);
}

TEST_F(ListsTest, OnlyOnlineGmsWithIdsFrom100To300AreListed) {
  Online(99, "low");
  Online(100, "gm1");
  Online(300, "gm3");
  Online(301, "high");
  std::string body;
  for (const char* n : {"low", "gm1", "nobody", "gm3", "high"}) body += std::string(1, static_cast<char>(std::strlen(n))) + n;
  FillListForm(121, 0, body);
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[0], "gm1");
  EXPECT_EQ(list_.Lines[1], "gm3");
}

// A listed name finds its player as the player list's own look-up does: ASCII letters without regard to
// case, a double-byte character (whose trail byte may look like a letter) exactly, and of two players of one
// name the one in the lower slot.
TEST_F(ListsTest, GmNamesFindTheirPlayersAsThePlayerListDoes) {
  Online(150, "GmBig");
  Online(160, "\x81" "a" "x");
  Online(50, "twin");
  Online(200, "twin");
  Online(210, "Twin2");
  Online(220, "\xB0\xA1");
  const std::vector<std::string> names = {"gmbig", "GMBIG", "\x81" "a" "x", "\x81" "A" "x", "\x81" "a" "X",
                                          "twin", "TWIN2", "twin2 ", "\xB0\xA1", "\xB0\xC1", ""};
  std::string body;
  std::vector<std::string> expected;
  for (const std::string& n : names) {
    body += std::string(1, static_cast<char>(n.size())) + n;
    const int32_t i = players_->IndexOfName(n);
    const int32_t id = i >= 0 ? players_->GetPlayer(i)->id : 0;
    if (!n.empty() && id >= 100 && id <= 300) expected.push_back(n);
  }
  FillListForm(121, 0, body);
  EXPECT_EQ(list_.Lines, expected);
  EXPECT_EQ(expected, (std::vector<std::string>{"gmbig", "GMBIG", "\x81" "a" "x", "\x81" "a" "X", "TWIN2", "\xB0\xA1"}));
}

TEST_F(ListsTest, SectStoreSortsByTheWholeKeyAndTakesOnePiece) {
  Item(4, 50, "铁剑");
  Item(5, 100, "布衣");
  // (100, 0, 1, 5) and (50, 0, 1, 2): item 50 comes first.
  const std::string e1 = W16(100) + W16(0) + "\x01" + W16(5), e2 = W16(50) + W16(0) + "\x01" + W16(2);
  Dispatch(17, W16(2) + e1 + e2);
  ASSERT_TRUE(list_.IsOpen);
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[0], "铁剑" + std::string(16, ' ') + "X 2");
  EXPECT_EQ(list_.RowTexts[0], "50@0@1");
  EXPECT_EQ(list_.RowValues[0], 2);
  EXPECT_FALSE(list_.OnChoose) << "not the sect's leader: the list is for viewing";
  // A count larger than the entries reads what is there; a body ending after the sub-code is dropped.
  CloseListWindow();
  Dispatch(17, W16(9) + e1);
  EXPECT_EQ(list_.Lines.size(), 1u);
  CloseListWindow();
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  Dispatch(17, "");
  EXPECT_FALSE(list_.IsOpen);
  EXPECT_EQ(log.Count("is short"), 1) << log.Text();
}

// Entries cut inside a fixed field were read as zeros (a line with a blank name or a zero amount); now the
// list is dropped with the dispatcher's warning line and no window opens.
TEST_F(ListsTest, ListsEndingInsideAnEntryAreDroppedWithAWarningLine) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  struct {
    uint8_t sub;
    std::string rest;
    const char* what;
  } const cases[] = {
      {8, W16(1) + Short("甲", 16) + Short("掌门", 8), "personnel without the formal flag"},
      {8, W16(1) + Short("甲", 16).substr(0, 9), "personnel cut inside the name"},
      {24, W16(1) + W32(7) + Short("乙", 16) + "\x01", "a pardon without its minutes"},
      {43, W16(3) + W16(0) + W32(7) + Short("丙", 16) + "\x02", "a warning entry without its votes"},
      {63, std::string(12, '\x01'), "the pregnancy dates cut inside the second"},
  };
  int lines = 0;
  for (const auto& c : cases) {
    CloseListWindow();
    Dispatch(c.sub, c.rest);
    EXPECT_FALSE(list_.IsOpen) << c.what;
    EXPECT_EQ(log.Count("is short"), ++lines) << c.what;
  }
}

TEST_F(ListsTest, PunishmentTextsJoinTheSetBitsAndOkSendsTheConfirmation) {
  const std::string a = W32(7) + Short("张三", 16) + "\x03";
  const std::string b = W32(8) + Short("李四", 16) + std::string(1, '\0');
  Dispatch(49, W16(2) + a + b);
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[0], "张三" + std::string(14, ' ') + "PK 值,同门相残");
  EXPECT_EQ(list_.Lines[1], "李四" + std::string(14, ' '));
  ASSERT_TRUE(list_.OkButton->Visible);
  list_.OkButton->OnClick();
  EXPECT_FALSE(list_.IsOpen);
  EXPECT_EQ(Sent().substr(0, 5), "A1 05") << Sent();
}

TEST_F(ListsTest, PersonnelMarksTraineesAndKnowsWhoIsOnline) {
  Online(500, "online");
  Dispatch(8, W16(2) + Short("online", 16) + Short("长老", 8) + "\x01" + Short("away", 16) + Short("弟子", 8) + std::string(1, '\0'));
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[1], "away" + std::string(14, ' ') + "弟子(“)");
  ASSERT_EQ(list_.RowValues.size(), 1u);
  EXPECT_EQ(list_.RowValues[0], 1) << "only line 1's member is online";
}

TEST_F(ListsTest, BlacklistVotesOnceAndTheSecondVoteIsRefused) {
  Dispatch(43, W16(12) + W16(0) + W32(77) + Short("坏人", 16) + "\x02" + W16(3) + "\x01");
  ASSERT_EQ(list_.Lines.size(), 1u);
  EXPECT_EQ(list_.Lines[0].substr(40), "     3/12");
  list_.OnChoose(1);
  ask_.Confirm();
  EXPECT_EQ(Sent().substr(0, 5), "A1 23") << Sent();
  EXPECT_EQ(list_.Lines[0].substr(40), "     4/12");
  list_.OnChoose(1);
  EXPECT_EQ(Last(), "此人已投过或无权投票");
}

TEST_F(ListsTest, GuardianChoiceHidesTheCloseBoxAndSendsTheLine) {
  Dispatch(64, "");
  ASSERT_EQ(list_.Lines.size(), 3u);
  EXPECT_FALSE(list_.CloseButton->Visible);
  list_.OnChoose(2);
  EXPECT_EQ(Sent().substr(0, 8), "A4 04 02");
}

TEST_F(ListsTest, PregnancyDatesOutsideTheCalendarEndTheMessage) {
  const double start = 45000.5, due = 45280.25;  // 2023
  std::string body(16, '\0');
  std::memcpy(body.data(), &start, 8);
  std::memcpy(body.data() + 8, &due, 8);
  Dispatch(63, body);
  ASSERT_EQ(list_.Lines.size(), 5u);
  EXPECT_EQ(list_.Lines[1].substr(0, 4), "2023");
  CloseListWindow();
  const double bad = 1e300;
  std::memcpy(body.data() + 8, &bad, 8);
  Dispatch(63, body);
  EXPECT_FALSE(list_.IsOpen);
}

TEST_F(ListsTest, TopUpCardDataGoesToTheHolderAndNeverIntoTheList) {
  FillListForm(255, 134, "GD00001234@#@pa@#@ss");
  ASSERT_TRUE(list_.IsOpen);
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[0], "1.『畅游30天』");
  EXPECT_TRUE(list_.RowTexts.empty());
  EXPECT_TRUE(CardHolder().Held);
  EXPECT_EQ(CardHolder().Number, "GD00001234");
  EXPECT_EQ(CardHolder().Password, "pa@#@ss") << "only the first separator cuts";
  FillListForm(255, 121, "");
  EXPECT_FALSE(CardHolder().Held) << "another list wipes the card";
}

TEST_F(ListsTest, ItemRecordsShowAnOpenLimitAsN) {
  Item(4, 37000, "宝盒");
  FillChoiceForm(0, 19, W16(37000) + "\x02" + std::string(1, '\0') + "\x01\x02");
  ASSERT_EQ(list_.Lines.size(), 1u) << "a trailing part shorter than a record is ignored";
  EXPECT_EQ(list_.Lines[0], "  宝盒" + std::string(22, ' ') + "2/N");
  CloseListWindow();
  FillChoiceForm(0, 20, std::string("AAAAAAAAAAAAAAAABBB"));
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[1], "BBB");
}

// The true-martial list: its title in the big font, the seven values over their maxima.
TEST_F(ListsTest, TrueMartialListNamesItselfAndShowsEachValueOverItsMaximum) {
  const auto kept = EventCollection().trueMartial;
  EventCollection().trueMartial = {120, 0, 0, 0, 0, 0, 300};
  FillChoiceForm(0, 45, "");
  EventCollection().trueMartial = kept;
  EXPECT_EQ(list_.Title, "真武系统");
  EXPECT_TRUE(list_.BigTitle);
  ASSERT_EQ(list_.Lines.size(), 7u);
  EXPECT_EQ(list_.Lines[0], "    破甲霹雳式          120/800");
  EXPECT_EQ(list_.Lines[6], "    傲天属性诀          300/250");
}

// The child shop lists the settings' shop items (bulk codes of type 1 or 2) with an amount column of 0;
// its OK button sends nothing while every amount is 0 and closes.
TEST_F(ListsTest, TheChildShopListsTheSettingsShopItems) {
  Tqe_GameSet settings;
  Tqe_GameSet* kept = qe_GameSet;
  qe_GameSet = &settings;
  Item(4, 11001, "短剑").Restriction = 1;
  Item(5, 11002, "长剑").Restriction = 3;  // not sold
  Item(6, 11009, "木剑").Restriction = 2;  // not a shop code
  Item(7, 12001, "布甲").Restriction = 2;
  ItemTable[7].FullDurability = 60;
  FillListForm(255, 111, "");
  qe_GameSet = kept;
  ASSERT_TRUE(list_.IsOpen);
  EXPECT_EQ(list_.Title, "购买物品");
  EXPECT_EQ(list_.Lines, (std::vector<std::string>{"短剑" + std::string(16, ' ') + std::string(9, ' ') + "0",
                                                   "布甲" + std::string(16, ' ') + std::string(9, ' ') + "0"}));
  EXPECT_EQ(list_.RowValues, (std::vector<int32_t>{11001, 12001}));
  EXPECT_EQ(list_.RowTexts[1], "12001@0@60");
  EXPECT_FALSE(list_.CloseOnChoose);
  ASSERT_NE(list_.OkButton, nullptr);
  ASSERT_NE(list_.CancelButton, nullptr);
  EXPECT_TRUE(list_.OkButton->Visible);
  EXPECT_TRUE(list_.CancelButton->Visible);
  hooks_.sent.clear();
  list_.OkButton->OnClick();
  EXPECT_TRUE(hooks_.sent.empty());
  EXPECT_FALSE(list_.IsOpen);
}

TEST_F(ListsTest, ChildListReadsThreeFieldsAChild) {
  FillListForm(255, 117, std::string("xyz") + "0@#@12@#@小宝@#@1@#@13@#@二宝");
  ASSERT_EQ(list_.Lines.size(), 2u);
  EXPECT_EQ(list_.Lines[1], "二宝");
  EXPECT_EQ(list_.RowValues[1], 13);
  EXPECT_EQ(list_.RowTexts[1], "1");
}

// The burst arts of an attribute weapon of class 12 (item 18120): art 2708 goes with that class.
TEST_F(ListsTest, BurstArtsListTheArtsOfTheEquippedWeaponsClass) {
  Tqe_MartialRecords records;
  Tqe_MartialRecords* kept = qe_MartialRecords;
  qe_MartialRecords = &records;
  role_->EquipSlot(6).amount = 321;
  role_->skills[0].skillId = 3001;  // not in the art table
  role_->skills[1].skillId = 2708;
  role_->skills[1].level = 1;
  FillChoiceForm(0, 23, "321");
  EXPECT_TRUE(list_.IsOpen);
  EXPECT_TRUE(list_.Lines.empty()) << "no attribute record of the weapon: no class, no art";
  CloseListWindow();
  records.WeaponAttributes[3].Amount = 321;
  records.WeaponAttributes[3].ItemCode = 18120;
  FillChoiceForm(0, 23, "321");
  ASSERT_EQ(list_.Lines.size(), 1u);
  EXPECT_EQ(list_.Lines[0].substr(0, 2), "1.");
  EXPECT_EQ(list_.RowValues[0], 2708);
  EXPECT_EQ(list_.Context, 321);
  qe_MartialRecords = kept;
}

// The burst arts of a cultivated weapon: the class byte of its record (1 or 2) picks the arts, byte 1 standing
// for class 12; the choice sets 『爆』 and binds the art to the weapon.
TEST_F(ListsTest, CultivatedWeaponBurstArtsFollowTheRecordsClassByte) {
  Tqe_RoleRecords records;
  Tqe_RoleRecords* kept = qe_RoleRecords;
  qe_RoleRecords = &records;
  role_->EquipSlot(6).amount = 0x0141;
  role_->skills[0].skillId = 3001;
  role_->skills[1].skillId = 2708;
  role_->skills[1].level = 1;
  struct Case {
    size_t record;
    uint16_t serial;
    uint8_t classByte;
    size_t lines;
  };
  const Case cases[] = {
      {1, 0x0141, 1, 1},  // class 12: art 2708
      {2, 0x0141, 1, 1},
      {2, 0x0141, 4, 0},  // class 3
      {1, 0x0142, 1, 0},  // another weapon's record
      {3, 0x0141, 1, 0},  // only records 1 and 2 count
  };
  for (const Case& c : cases) {
    records.CustomWeaponRecords = {};
    records.CustomWeaponRecords[c.record].Id = c.serial;
    records.CustomWeaponRecords[c.record].NameNumber = c.classByte;
    FillChoiceForm(0, 7, "321");
    EXPECT_TRUE(list_.IsOpen) << c.record;
    EXPECT_EQ(list_.Title, "请设定『爆』搭配的武功");
    EXPECT_EQ(list_.Subtitle, "  投第10点后将无法更换属性武功！");
    EXPECT_EQ(list_.Lines.size(), c.lines) << "record " << c.record << " class byte " << int(c.classByte);
    CloseListWindow();
  }
  records.CustomWeaponRecords = {};
  records.CustomWeaponRecords[1].Id = 0x0141;
  records.CustomWeaponRecords[1].NameNumber = 1;
  FillChoiceForm(0, 7, "321");
  ASSERT_EQ(list_.Lines.size(), 1u);
  list_.OnChoose(1);
  ask_.Confirm();
  EXPECT_EQ(Sent(), "31 36 0B 41 01 | 31 38 94 0A 41 01 | ") << "the serial handed in with the list, 321";
  qe_RoleRecords = kept;
}

}  // namespace
