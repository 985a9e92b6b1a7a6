// The assist panel's fight hot keys over real TCP, headless ("assisthk" may use the panel): F12 opens the
// panel, Ctrl+Tab steps to its tab-less page "热键一", a click on the defend box and Alt+D record the
// combination there. Outside a fight the combination sends nothing; in the fight the server then starts,
// Alt+D carries out the defend command, which the server receives as the own stance message. With the life
// row of page 1 switched on and a threshold above the character's life, the fight uses the listed 31011.
#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"
#include "foundation/qe_itemdb.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "testsupport/table_writer.h"

namespace {

constexpr int kHkPanelLeft = (800 - 572) / 2, kHkPanelTop = (600 - 482) / 2;
// The defend box (Edit21, the fifth box of the page): 120 x 16 at (150, 148) in the panel.
constexpr int kHkBoxLeft = kHkPanelLeft + 150, kHkBoxTop = kHkPanelTop + 56 + 20 + 18 * 4;

std::string HkFightStart() {
  plat::ByteWriter w;
  w.U16(1).U32(0).U8(1).U8(0).U8(0).U8(1).U8(0).U8(0);
  w.U32(static_cast<uint32_t>(testkit::kSampleBattleSceneId)).U32(0).U16(0).U16(0);
  return w.Take();
}

std::string HkCombatants() {
  plat::ByteWriter w;
  w.U16(2);
  w.U32(10001).U8(1).U8(0).U8(0).U8(0).U32(1000).U16(0).U8(0).U8(0).U32(0);
  w.U32(100000517).U8(2).U8(0).U8(0).U8(0).U32(500).U16(0).U8(0).U8(0).U32(0);
  return w.Take();
}

class E2eAssistHotKeyTest : public e2e::FightGameTest {
 protected:
  // The item data know the life list's first item (31011, a list-3 item).
  void WriteFightData(const std::filesystem::path& share) override {
    std::vector<ItemRecord> items(3);
    items[1].Code = 11001;
    items[1].Name = "木剑";
    items[2].Code = 31011;
    items[2].Kind = 30;
    items[2].Name = "大还丹";
    plat::WriteFileAtomic(share / "dat" / "Item3.dat", testkit::ItemFileBytes(items));
    ASSERT_TRUE(e2e::ScreenText::WriteFont(share));  // the panel's labels are read off the frame
  }
  // The first point left of (x, y) on its row that shows `colour` after one that does not (skipping what
  // shows it at (x, y) itself); false when none.
  bool HkColourLeftOf(int x, int y, uint16_t colour, int& found) const {
    while (x > 0 && FramePixel(x, y) == colour) --x;
    while (x > 0 && FramePixel(x, y) != colour) --x;
    found = x;
    return x > 0;
  }
  // A label's place in the panel's black ink, once it shows.
  void HkLabel(const std::string& label, int& x, int& y) {
    MoveTo(10, 590);
    ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), label, 0x0841, x, y); }, 50)) << label;
  }
  // A click on the panel where it holds no control: the plain square of the panel's own colour (the colour
  // just left of a label on it) nearest to the lower right part of what shows that colour.
  void HkClickPanelBackground(int labelX, int labelY) {
    const uint16_t back = FramePixel(labelX - 3, labelY + 8);
    e2e::NpcColourBox panel;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), back, panel)) << "the panel";
    int x = 0, y = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), (panel.left + 3 * panel.right) / 4, (panel.top + 3 * panel.bottom) / 4, x, y))
        << "a plain place on the panel";
    ASSERT_EQ(FramePixel(x, y), back) << "the plain place shows the panel's colour";
    Click(x, y);
  }
  void PushFight() {
    server_->Push(209, HkFightStart());
    server_->Push(220, HkCombatants());
    server_->Push(198, std::string());
    server_->Push(213, plat::ByteWriter().U16(2).U32(10001).U8(20).U8(4).U32(100000517).U8(30).U8(3).Take());
  }
  // A row of pixels of one colour along the top edge of the defend box.
  bool BoxEdge(uint16_t colour) const {
    for (int x = kHkBoxLeft; x < kHkBoxLeft + 120; ++x)
      if (FramePixel(x, kHkBoxTop) == colour) return true;
    return false;
  }
  bool PanelUp() const { return FramePixel(kHkPanelLeft + 300, kHkPanelTop + 10) == 0x001F; }
  // F12 opens the panel, four steps from "自动加药" (Ctrl+Tab) reach "热键一", whose boxes show in their grey
  // frames, and a click puts the focus into the defend box: the box right of its label "防御热键" on the
  // label's row (its grey frame, then inside). The label's place and the box's left edge come back.
  // "assisthk" enters the game, focuses the defend box and records Alt+D there.
  void HkRecordAltDForDefence(int& lx, int& ly, int& bx) {
    ASSERT_TRUE(EnterGame("assisthk"));
    Ticks(5);
    ASSERT_NO_FATAL_FAILURE(HkFocusDefendBox(lx, ly, bx));
    AltD();
  }
  void HkFocusDefendBox(int& lx, int& ly, int& bx) {
    Key(plat::Key::F12);
    ASSERT_TRUE(RunUntil([&] { return PanelUp(); }, 50));
    for (int i = 0; i < 4; ++i) CtrlKey(plat::Key::Tab);
    ASSERT_TRUE(RunUntil([&] { return BoxEdge(0x4208); }, 20));
    ASSERT_NO_FATAL_FAILURE(HkLabel("防御热键", lx, ly));
    bx = lx + e2e::ScreenText::Width("防御热键");
    while (bx < 800 && FramePixel(bx, ly + 8) != 0x4208) ++bx;
    ASSERT_LT(bx, 800) << "the defend box";
    Click(bx + 30, ly + 8);
    ASSERT_TRUE(RunUntil([&] { return BoxEdge(0x001F); }, 20)) << "the box holds the focus";
  }
  void AltD() {
    KeyEvent(plat::InputType::KeyDown, plat::Key::Menu, plat::kAlt);
    KeyPress(plat::Key::D, plat::kAlt);
    KeyEvent(plat::InputType::KeyUp, plat::Key::Menu);
    Ticks(2);
  }
};

TEST_F(E2eAssistHotKeyTest, RecordedCombinationDefendsInTheFight) {
  int lx = 0, ly = 0, bx = 0;
  ASSERT_NO_FATAL_FAILURE(HkRecordAltDForDefence(lx, ly, bx));
  // The panel's background takes the focus (a plain place of its grey, no control), F12 hides the panel;
  // Alt+D outside a fight sends nothing.
  ASSERT_NO_FATAL_FAILURE(HkClickPanelBackground(lx, ly));
  Key(plat::Key::F12);
  ASSERT_TRUE(RunUntil([&] { return !PanelUp(); }, 50));
  AltD();
  Ticks(10);
  EXPECT_FALSE(ServerSawKind(222));

  PushFight();
  ASSERT_TRUE(RunUntil([&] { return BarShown(); }));
  EXPECT_FALSE(ServerSawKind(222));
  AltD();
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(222); }, 200)) << "the defend stance";
  const auto stance = SeenOf(222).back();
  EXPECT_TRUE(stance.valid) << stance.reason;
  EXPECT_EQ(stance.actor, 10001);
}

// F12 while the defend box still holds the focus: the panel hides (the key is not recorded in the box), F12
// shows it again on the same page and the box still reads its combination "Alt + D".
TEST_F(E2eAssistHotKeyTest, F12InTheFocusedBoxHidesThePanelAndKeepsTheCombination) {
  int lx = 0, ly = 0, bx = 0;
  ASSERT_NO_FATAL_FAILURE(HkRecordAltDForDefence(lx, ly, bx));
  const auto recorded = [&] {
    int x = 0, y = 0;
    return e2e::ScreenText::FindInRows(Frame(), "Alt + D", 0x0841, ly - 4, ly + 20, x, y) && x >= bx;
  };
  MoveTo(10, 590);  // the pointer off the box
  ASSERT_TRUE(RunUntil(recorded, 20)) << "the combination in the box";
  Ticks(15);  // a player's pause before the next key
  Key(plat::Key::F12);
  EXPECT_TRUE(RunUntil([&] { return !PanelUp(); }, 50)) << "F12 hides the panel";
  Ticks(15);
  Key(plat::Key::F12);
  ASSERT_TRUE(RunUntil([&] { return PanelUp(); }, 50)) << "F12 shows it again";
  MoveTo(10, 590);
  EXPECT_TRUE(RunUntil(recorded, 20)) << "the box keeps Alt + D";
}

// Page 1's life row: its check box on and 900 typed as the threshold (the sample character has 400 life);
// the fight the server then starts uses one of the two 31011 the server gave.
TEST_F(E2eAssistHotKeyTest, LowLifeInTheFightUsesTheListedItem) {
  ASSERT_TRUE(EnterGame("assistlow"));
  Ticks(5);
  GiveItems({{31011, 1, 0}, {31011, 1, 0}});
  Key(plat::Key::F12);
  ASSERT_TRUE(RunUntil([&] { return PanelUp(); }, 50));
  // The life row shows the list's item by name (大还丹) in its white list box; its check box is the white box
  // left of the list box, its threshold the white box left of the row's "使用".
  int nx = 0, ny = 0;
  ASSERT_NO_FATAL_FAILURE(HkLabel("大还丹", nx, ny));
  int cx = 0;
  ASSERT_TRUE(HkColourLeftOf(nx, ny + 8, 0xFFFF, cx)) << "the row's check box";
  Click(cx - 2, ny + 8);
  int ux = 0, uy = 0;
  ASSERT_TRUE(e2e::ScreenText::FindInRows(Frame(), "使用", 0x0841, ny - 2, ny + 18, ux, uy)) << "the row's 使用";
  int ex = 0;
  ASSERT_TRUE(HkColourLeftOf(ux, uy + 8, 0xFFFF, ex)) << "the row's threshold box";
  Click(ex - 10, uy + 8);
  Type("900");
  Ticks(2);
  // The panel's plain background, no control: its colour beside the page's first label.
  int lx = 0, ly = 0;
  ASSERT_NO_FATAL_FAILURE(HkLabel("设定侦测速度", lx, ly));
  ASSERT_NO_FATAL_FAILURE(HkClickPanelBackground(lx, ly));
  Key(plat::Key::F12);
  ASSERT_TRUE(RunUntil([&] { return !PanelUp(); }, 50));
  const std::string use("\x0B\x23\x79", 3);  // an item use of 31011
  auto used = [&] {
    for (const std::string& m : server_->Seen())
      if (m.compare(0, 3, use) == 0) return true;
    return false;
  };
  Ticks(20);
  EXPECT_FALSE(used()) << "no use outside a fight";
  PushFight();
  EXPECT_TRUE(RunUntil(used, 300));
}

}  // namespace
