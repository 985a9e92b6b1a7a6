// The rented safe box over real TCP on the sample data (account "stall1"): the server's list of stored
// items shows in the list window, a click on a line opens the box-code dialog, the typed code takes one
// piece of that line's item out, and the server's answer lowers the line's count; the rent question answered
// yes pays the rent.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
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

}  // namespace
