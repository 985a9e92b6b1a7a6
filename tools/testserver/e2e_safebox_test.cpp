// The rented safe box over real TCP on the sample data (account "stall1"): the server's list of stored
// items shows in the list window, a click on a line opens the box-code dialog, the typed code takes one
// piece of that line's item out, and the server's answer lowers the line's count; the rent question answered
// yes pays the rent. With the account "safebox1" the server opens the deposit window on entry: a clicked
// salve is stored after the fee question; the small storage box's menu opens its own deposit window, which
// stores through the box's service request.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "sampledata_stall.h"
#include "features/stall/Tmef_ApplyStrongBox.h"
#include "role/qe_role.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "windows/charwin/qe_vorform.h"

namespace {

std::string SafeLe16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// A stored entry: item code, amount, variant, count.
std::string SafeEntry(uint16_t code, uint16_t amount, uint8_t variant, uint16_t count) {
  return SafeLe16(code) + SafeLe16(amount) + std::string(1, static_cast<char>(variant)) + SafeLe16(count);
}

constexpr uint16_t kSalve = 16013, kSword = 11001;
constexpr uint16_t kDepositPanel = 0x5AEB;  // the "frm004" picture below the deposit windows' grid

class E2eSafeBoxTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(true); }
};

TEST_F(E2eSafeBoxTest, AChosenLineIsTakenOutWithTheCodeAndItsCountDrops) {
  ASSERT_TRUE(EnterGame("stall1"));
  ASSERT_TRUE(RunUntil([] { return qe_Role && qe_Role->energyMax != 0; }));
  // Two swords stored empty (no line), five salves.
  server_->Push(185, std::string(1, '\x24') + SafeEntry(kSword, 1, 0, 0) + SafeEntry(kSalve, 1, 100, 5));
  ASSERT_TRUE(RunUntil([] { return Vor_Form && Vor_Form->Visible && Vor_Form->Lines.size() == 1; }));
  const plat::Rect row = Vor_Form->RowRect(0);
  ASSERT_TRUE(RunUntil([&] { return AnyPixel(row.left, row.top, row.right - row.left, row.bottom - row.top, 0xFFFF); }));
  Click((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  ASSERT_TRUE(RunUntil([] { return qe_ApplyStrongBox && qe_ApplyStrongBox->Visible; }));
  Type("abc");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x99); }));
  EXPECT_EQ(Seen(0x99)[0], std::string("\x99\x26\x03" "abc", 6) + SafeLe16(kSalve) + SafeLe16(1) + std::string("\x64\x01", 2));
  const int salves = qe_Role->CountBagEntries(kSalve);
  server_->Push(185, std::string(1, '\x26') + SafeEntry(kSalve, 1, 100, 1));
  ASSERT_TRUE(RunUntil([&] { return qe_Role->CountBagEntries(kSalve) == salves + 1; }));
  EXPECT_EQ(Vor_Form->Lines[0].substr(24), "x 4");
}

// The rent falling due asks the shared yes/no question; yes pays it.
TEST_F(E2eSafeBoxTest, TheRentQuestionAnsweredYesPays) {
  ASSERT_TRUE(EnterGame("stall1"));
  ASSERT_TRUE(RunUntil([] { return qe_Role && qe_Role->energyMax != 0; }));
  server_->Push(185, std::string(1, '\x27') + SafeLe16(0) + SafeLe16(0));
  ASSERT_TRUE(RunUntil([] { return qe_OKCancelForm && qe_OKCancelForm->Visible; }));
  const plat::Rect ok = qe_OKCancelForm->OkButton->ScreenRect();
  Click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x99); }));
  EXPECT_EQ(Seen(0x99)[0], std::string("\x99\x28\x01", 3));
}

// ---- the deposit windows (150, 30): the tabs at x 76 + 50 per tab, y 139; the 5 x 4 icons from (79, 162) every
//      40 pixels; the close button at (440, 65)
constexpr int kDepositLeft = 150, kDepositTop = 30;
constexpr uint16_t kSalveIcon = 0xF81F;  // the sample salve's icon colour
// A point of the question right of the icons (the pointer resting on an icon shows the item's tooltip).
constexpr int kOffTheIcons = 470;

class E2eDepositTest : public E2eSafeBoxTest {
 protected:
  // Shows the tab holding a salve of amount 1 (the ones the server gave) and gives the centre of its icon; the
  // bag is read only to aim the pointer.
  void AimAtGivenSalve(int& x, int& y) {
    int tab = 0, index = -1;
    for (int t = 1; t <= 4 && index < 0; ++t)
      for (int i = 0; i < qe_Role->listLength[static_cast<size_t>(t - 1)] && index < 0; ++i)
        if (qe_Role->Entry(t, i).Code() == kSalve && qe_Role->Entry(t, i).amount == 1) tab = t, index = i;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 20);
    Click(kDepositLeft + 76 + 50 * (tab - 1) + 28, kDepositTop + 139 + 10);
    x = kDepositLeft + 79 + 40 * (index % 5) + 18;
    y = kDepositTop + 162 + 40 * (index / 5) + 18;
    ASSERT_TRUE(RunUntil([&] { return FramePixel(x, y) == kSalveIcon; }));
  }
  static std::vector<std::string> DepotStores(const std::vector<std::string>& seen) {
    std::vector<std::string> out;
    for (const std::string& m : seen)
      if (m.size() > 1 && static_cast<uint8_t>(m[1]) == 0x79) out.push_back(m);
    return out;
  }
};

TEST_F(E2eDepositTest, AClickedSalveIsStoredAfterTheFeeQuestion) {
  ASSERT_TRUE(EnterGame("safebox1"));
  ASSERT_TRUE(RunUntil([] { return qe_Role && qe_Role->CountBagEntries(kSalve) >= 3; }));
  // The server's 185/40 put the window up: its picture below the grid, the salve in the grid.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kDepositLeft + 300, kDepositTop + 380) == kDepositPanel; }));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(AimAtGivenSalve(x, y));
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x99); }));
  EXPECT_EQ(Seen(0x99)[0], std::string("\x99\x27", 2) + SafeLe16(kSalve) + SafeLe16(1) + std::string(1, '\x64'));
  // The server's fee (10) comes back as the question.
  MoveTo(kOffTheIcons, kQuestionTop + 15);
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  const int salves = qe_Role->CountBagEntries(kSalve);
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x99).size() >= 2; }));
  EXPECT_EQ(Seen(0x99)[1], std::string("\x99\x25", 2) + SafeLe16(kSalve) + SafeLe16(1) + std::string("\x64\x01", 2));
  // The server books it: the piece leaves the bag and the safe box's list shows it.
  EXPECT_TRUE(RunUntil([&] { return qe_Role->CountBagEntries(kSalve) == salves - 1; }));
  ASSERT_TRUE(RunUntil([] { return Vor_Form && Vor_Form->Visible && Vor_Form->Lines.size() == 1; }));
  const plat::Rect row = Vor_Form->RowRect(0);
  EXPECT_TRUE(RunUntil([&] { return AnyPixel(row.left, row.top, row.right - row.left, row.bottom - row.top, 0xFFFF); }));
}

TEST_F(E2eDepositTest, TheStorageBoxsDepositWindowStoresThroughItsService) {
  ASSERT_TRUE(EnterGame("safebox1"));
  ASSERT_TRUE(RunUntil([] { return qe_Role && qe_Role->CountBagEntries(sampledata::kStorageBoxItem) > 0; }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kDepositLeft + 300, kDepositTop + 380) == kDepositPanel; }));
  // The safe box's window is closed by its close button first.
  Click(kDepositLeft + 440 + 8, kDepositTop + 65 + 8);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kDepositLeft + 300, kDepositTop + 380) != kDepositPanel; }));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(sampledata::kStorageBoxItem, x, y));
  Click(x, y, plat::MouseButton::Right);
  // The box's menu: "1.领取", "2.存入", "3.离开"; the second opens the box's deposit window.
  ASSERT_TRUE(RunUntil([] { return Vor_Form && Vor_Form->Visible && Vor_Form->Lines.size() == 3; }));
  const plat::Rect row = Vor_Form->RowRect(1);
  Click((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kDepositLeft + 300, kDepositTop + 380) == kDepositPanel; }));
  ASSERT_NO_FATAL_FAILURE(AimAtGivenSalve(x, y));
  const int salves = qe_Role->CountBagEntries(kSalve);
  Click(x, y);
  MoveTo(kOffTheIcons, kQuestionTop + 15);
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return !DepotStores(Seen(0x31)).empty(); }));
  EXPECT_EQ(DepotStores(Seen(0x31))[0],
            std::string("\x31\x79\x00", 3) + SafeLe16(kSalve) + SafeLe16(1) + std::string(1, '\x64') + SafeLe16(1));
  EXPECT_TRUE(Seen(0x99).empty()) << "no fee for the storage box";
  // The server's booking (169/179) takes the piece out of the bag.
  EXPECT_TRUE(RunUntil([&] { return qe_Role->CountBagEntries(kSalve) == salves - 1; }));
}

// The porter hired by the command bar's "雇用脚夫(仆人)" (page 2, row 3, column 0): its first way ("1.存放钱庄")
// opens the deposit window for the porter; closed with no item set, the hire fails and the server is told.
TEST_F(E2eDepositTest, APorterWindowClosedWithNothingSetCancelsTheHire) {
  ASSERT_TRUE(EnterGame("safebox1"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kDepositLeft + 300, kDepositTop + 380) == kDepositPanel; }));
  Click(kDepositLeft + 440 + 8, kDepositTop + 65 + 8);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kDepositLeft + 300, kDepositTop + 380) != kDepositPanel; }));
  ASSERT_NO_FATAL_FAILURE(PressSampleCommand(2, 0, 3));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x9E); })) << "the porter's hire request";
  EXPECT_EQ(Seen(0x9E)[0], std::string("\x9E\x25", 2));
  ASSERT_TRUE(RunUntil([] { return Vor_Form && Vor_Form->Visible && Vor_Form->Lines.size() == 2; }));
  const plat::Rect row = Vor_Form->RowRect(0);
  Click((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kDepositLeft + 300, kDepositTop + 380) == kDepositPanel; }));
  Click(kDepositLeft + 440 + 8, kDepositTop + 65 + 8);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9E).size() >= 2; }));
  EXPECT_EQ(Seen(0x9E)[1], std::string("\x9E\x26", 2));
  EXPECT_TRUE(RunUntil([&] { return FramePixel(kDepositLeft + 300, kDepositTop + 380) != kDepositPanel; }));
}

}  // namespace
