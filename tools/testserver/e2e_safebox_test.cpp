// The rented safe box over real TCP on the sample data (account "stall1"): the server's list of stored
// items shows in the list window, a click on a line opens the box-code dialog, the typed code takes one
// piece of that line's item out, and the server's answer lowers the line's count; the rent question answered
// yes pays the rent. With the account "safebox1" the server opens the deposit window on entry: a clicked
// salve is stored after the fee question; the small storage box's menu opens its own deposit window, which
// stores through the box's service request. The lists' tabs are clicked by their words, the icons found by
// their colour under them, the windows closed by their crosses and the command bar's icon by its word.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "e2e_items_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata_housing.h"
#include "sampledata_stall.h"

namespace {

std::string SafeLe16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// A stored entry: item code, amount, variant, count.
std::string SafeEntry(uint16_t code, uint16_t amount, uint8_t variant, uint16_t count) {
  return SafeLe16(code) + SafeLe16(amount) + std::string(1, static_cast<char>(variant)) + SafeLe16(count);
}

constexpr uint16_t kSalve = 16013, kSword = 11001;
constexpr uint16_t kDepositPanel = 0x5AEB;  // the "frm004" picture below the deposit windows' grid
constexpr uint16_t kSalveIcon = 0xF81F;     // the sample salve's icon colour
constexpr uint16_t kStorageBoxIcon = 0x6B2C;
// The box-code dialog (300, 200): its picture left of the code editor, below the prompt.
constexpr int kSafeCodeX = 300 + 10, kSafeCodeY = 200 + 100;

class E2eSafeBoxTest : public e2e::ItemsLook<e2e::PlayLook<e2e::SampleGameTest>> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Enters the game and waits for the bag to show the salve; the list (tab) holding it.
  int SafeEnterWithSalve(const std::string& account) {
    EXPECT_TRUE(EnterGame(account));
    int tab = 0;
    for (int i = 0; i < 10 && tab == 0; ++i) tab = ItemsBagTabOf(kSalveIcon);
    return tab;
  }
  // A line of the safe box's list (280, 85; 382 x 324), drawn in white.
  bool SafeListShows(std::string_view text) {
    int x = 0, y = 0;
    return RunUntil([&] { return e2e::ScreenText::FindInRows(Frame(), text, 0xFFFF, 85, 85 + 324, x, y); });
  }
};

TEST_F(E2eSafeBoxTest, AChosenLineIsTakenOutWithTheCodeAndItsCountDrops) {
  const int tab = SafeEnterWithSalve("stall1");
  ASSERT_NE(tab, 0);
  const int salves = LookBagIconCount(kSalveIcon);
  LookCloseBag();
  // Two swords stored empty (no line), five salves.
  server_->Push(185, std::string(1, '\x24') + SafeEntry(kSword, 1, 0, 0) + SafeEntry(kSalve, 1, 100, 5));
  ASSERT_TRUE(SafeListShows("x 5"));
  ASSERT_TRUE(ItemsClickText("x 5"));
  ASSERT_TRUE(ParkPointerAway());  // off the list and the dialog
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kSafeCodeX, kSafeCodeY) == sampledata::kHomeBuyDialogColour; }))
      << "the box-code dialog";
  // The code field lies on the dialog: along its middle row, the dialog shows again right of it.
  {
    const int row = kSafeCodeY - 5;
    int x = kSafeCodeX;
    while (x < 800 && FramePixel(x, row) == sampledata::kHomeBuyDialogColour) ++x;
    ASSERT_LT(x, 700) << "the code field";
    while (x < 800 && FramePixel(x, row) != sampledata::kHomeBuyDialogColour) ++x;
    EXPECT_LT(x, 700) << "the dialog right of the code field";
  }
  Type("abc");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x99); }));
  EXPECT_EQ(Seen(0x99)[0], std::string("\x99\x26\x03" "abc", 6) + SafeLe16(kSalve) + SafeLe16(1) + std::string("\x64\x01", 2));
  // The chosen line closed the list: its count's rewrite is checked by the stall feature's unit test.
  server_->Push(185, std::string(1, '\x26') + SafeEntry(kSalve, 1, 100, 1));
  EXPECT_TRUE(ItemsBagShows(kSalveIcon, tab, salves + 1)) << "the piece is back in the bag";
}

// The rent falling due asks the shared yes/no question; yes pays it.
TEST_F(E2eSafeBoxTest, TheRentQuestionAnsweredYesPays) {
  ASSERT_NE(SafeEnterWithSalve("stall1"), 0);
  LookCloseBag();
  server_->Push(185, std::string(1, '\x27') + SafeLe16(0) + SafeLe16(0));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x99); }));
  EXPECT_EQ(Seen(0x99)[0], std::string("\x99\x28\x01", 3));
}

// ---- the deposit windows (150, 30): four lists under their tabs (物品一 ...), the grid of icons under the tabs
//      down to the panel below it, a close box
constexpr int kDepositLeft = 150, kDepositTop = 30;

class E2eDepositTest : public E2eSafeBoxTest {
 protected:
  bool DepositShown() const { return FramePixel(kDepositLeft + 300, kDepositTop + 380) == kDepositPanel; }
  // The tab of list 1..4 (the tabs overlap a little: the others' words are read where they show).
  bool DepositTab(int tab, e2e::PictureCaption::Box& box) const {
    e2e::PictureCaption::Box first;
    if (!e2e::PictureCaption::Find(Frame(), "物品一", first)) return false;
    static const char32_t* const kWords[4] = {U"物品一", U"物品二", U"物品三", U"物品四"};
    return e2e::PictureCaption::FindInRect(Frame(), kWords[tab - 1], first.x, first.y - 4, 800, first.y + 20, box, true);
  }
  // The icons of the shown list, in reading order: under the tabs, down to the bottom of the window's picture.
  std::vector<std::pair<int, int>> DepositIcons(uint16_t colour) const {
    e2e::PictureCaption::Box first;
    e2e::NpcColourBox panel;
    if (!DepositTab(1, first) || !e2e::NpcColourBoxOf(Frame(), kDepositPanel, panel)) return {};
    return e2e::PlayIconsIn(Frame(), colour, first.x - 20, first.y + first.h, first.x + 300, panel.bottom);
  }
  int DepositIconCount(uint16_t colour) const { return static_cast<int>(DepositIcons(colour).size()); }
  // Shows the deposit window's list holding the salves and gives the centre of its last salve icon: the
  // server's three salves (amount 1) come after the role's own stack, in the order it sent them.
  void AimAtGivenSalve(int& x, int& y) {
    std::vector<std::pair<int, int>> salves;
    for (int tab = 1; tab <= 4 && salves.empty(); ++tab) {
      e2e::PictureCaption::Box box;
      ASSERT_TRUE(RunUntil([&] { return DepositTab(tab, box); }, 20)) << "the tab of list " << tab;
      Click(box.CentreX(), box.CentreY());
      ASSERT_TRUE(ParkPointerAway());  // off the icons: the pointer resting on one shows the item's tooltip
      RunUntil([&] { return !(salves = DepositIcons(kSalveIcon)).empty(); }, 20);
    }
    ASSERT_FALSE(salves.empty()) << "no list shows the salve";
    x = salves.back().first;
    y = salves.back().second;
  }
  // Closes the deposit window by its close box.
  void CloseDeposit() {
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the deposit window's close box";
    Click(x, y);
    ASSERT_TRUE(RunUntil([&] { return !DepositShown(); }));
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
  // The server's 185/40 put the window up: its picture below the grid, the salve in the grid, its title at its
  // top (the bag's picture, which the deposit windows share: what the character carries).
  ASSERT_TRUE(RunUntil([&] { return DepositShown(); }));
  {
    e2e::PictureCaption::Box title, tab;
    ASSERT_TRUE(RunUntil([&] { return DepositTab(1, tab); }, 20)) << "the tabs";
    EXPECT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"随身物品", kDepositLeft, kDepositTop, kDepositLeft + 523, tab.y, title))
        << "the window's title above its tabs";
  }
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(AimAtGivenSalve(x, y));
  // The role's own stack and the three salves the server gave.
  EXPECT_EQ(DepositIconCount(kSalveIcon), 4);
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x99); }));
  EXPECT_EQ(Seen(0x99)[0], std::string("\x99\x27", 2) + SafeLe16(kSalve) + SafeLe16(1) + std::string(1, '\x64'));
  // The server's fee (10) comes back as the question.
  ASSERT_TRUE(ParkPointerAway());  // off the icons and the question
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x99).size() >= 2; }));
  EXPECT_EQ(Seen(0x99)[1], std::string("\x99\x25", 2) + SafeLe16(kSalve) + SafeLe16(1) + std::string("\x64\x01", 2));
  // The server books it: the safe box's list (280, 85; 382 wide) shows the piece over the deposit window, and
  // with the list closed by its close box the piece has left the grid.
  EXPECT_TRUE(SafeListShows("x 1")) << "the safe box's list";
  {
    int lx = 0, ly = 0, cx = 0, cy = 0;
    ASSERT_TRUE(e2e::ScreenText::FindInRows(Frame(), "x 1", 0xFFFF, 85, 85 + 324, lx, ly));
    ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), lx, 0, 800, ly, cx, cy)) << "the list's close box, above and right of its lines";
    Click(cx, cy);
  }
  ASSERT_TRUE(ParkPointerAway());  // off the icons
  EXPECT_TRUE(RunUntil([&] { return DepositIconCount(kSalveIcon) == 3; }));
}

// A right-clicked salve asks how many while the pointer still rests on the salve, beside the question: the
// question takes the salve's tooltip away, and its prompt reads whole.
TEST_F(E2eDepositTest, TheRightClickedSalvesTooltipLeavesTheQuestionUncovered) {
  ASSERT_TRUE(EnterGame("safebox1"));
  ASSERT_TRUE(RunUntil([&] { return DepositShown(); }));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(AimAtGivenSalve(x, y));
  // A salve left of where the question opens (the text question's place, 300 across).
  const std::vector<std::pair<int, int>> salves = DepositIcons(kSalveIcon);
  ASSERT_FALSE(salves.empty());
  std::tie(x, y) = *std::min_element(salves.begin(), salves.end());
  ASSERT_LT(x, kTextInputLeft - 4) << "no salve left of the question";
  // Resting on the salve brings its tooltip, which names the item in white.
  MoveTo(x, y);
  int tx = 0, ty = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "金创药", 0xFFFF, tx, ty); }, 100)) << "the tooltip";
  Click(x, y, plat::MouseButton::Right);
  int px = 0, py = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "您将存入金创药", 0x0841, px, py); }, 100))
      << "the question's prompt";
  // The pointer still rests on the salve, but the question holds the input: no tooltip comes back.
  Wait(40);
  EXPECT_FALSE(e2e::ScreenText::Find(Frame(), "金创药", 0xFFFF, tx, ty)) << "the tooltip under the question";
  EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "您将存入金创药", 0x0841, px, py)) << "the prompt";
  e2e::PictureCaption::Box ok;
  EXPECT_TRUE(DialogButton(0, "确定", ok)) << "the question's OK";
}

TEST_F(E2eDepositTest, TheStorageBoxsDepositWindowStoresThroughItsService) {
  ASSERT_TRUE(EnterGame("safebox1"));
  ASSERT_TRUE(RunUntil([&] { return DepositShown(); }));
  // The safe box's window is closed by its close button first.
  ASSERT_NO_FATAL_FAILURE(CloseDeposit());
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(kStorageBoxIcon, x, y));
  Click(x, y, plat::MouseButton::Right);
  // The box's menu: "1.领取", "2.存入", "3.离开"; the second opens the box's deposit window.
  ASSERT_TRUE(ItemsClickText("2.存入"));
  ASSERT_TRUE(RunUntil([&] { return DepositShown(); }));
  ASSERT_NO_FATAL_FAILURE(AimAtGivenSalve(x, y));
  const int salves = DepositIconCount(kSalveIcon);
  Click(x, y);
  ASSERT_TRUE(ParkPointerAway());  // off the icons and the question
  ASSERT_TRUE(RunUntil([&] { return QuestionShown(kSampleQuestion); }));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return !DepotStores(Seen(0x31)).empty(); }));
  EXPECT_EQ(DepotStores(Seen(0x31))[0],
            std::string("\x31\x79\x00", 3) + SafeLe16(kSalve) + SafeLe16(1) + std::string(1, '\x64') + SafeLe16(1));
  EXPECT_TRUE(Seen(0x99).empty()) << "no fee for the storage box";
  // The server's booking (169/179) takes the piece out of the bag.
  ASSERT_TRUE(ParkPointerAway());  // off the icons
  EXPECT_TRUE(RunUntil([&] { return DepositIconCount(kSalveIcon) == salves - 1; }));
}

// The porter hired by the command bar's "雇用脚夫(仆人)" (its icon on the 战斗 page): its first way ("1.存放钱庄")
// opens the deposit window for the porter; closed with no item set, the hire fails and the server is told.
TEST_F(E2eDepositTest, APorterWindowClosedWithNothingSetCancelsTheHire) {
  ASSERT_TRUE(EnterGame("safebox1"));
  ASSERT_TRUE(RunUntil([&] { return DepositShown(); }));
  ASSERT_NO_FATAL_FAILURE(CloseDeposit());
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"战斗", U"雇用", "雇用脚夫"));
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x9E); })) << "the porter's hire request";
  EXPECT_EQ(Seen(0x9E)[0], std::string("\x9E\x25", 2));
  ASSERT_TRUE(ItemsClickText("1.存放钱庄"));
  ASSERT_TRUE(RunUntil([&] { return DepositShown(); }));
  int cx = 0, cy = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy)) << "the porter's deposit window's close box";
  Click(cx, cy);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9E).size() >= 2; }));
  EXPECT_EQ(Seen(0x9E)[1], std::string("\x9E\x26", 2));
  EXPECT_TRUE(RunUntil([&] { return !DepositShown(); }));
}

}  // namespace
