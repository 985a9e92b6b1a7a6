// The shipyard over real TCP on the sample data (account "yard1"): the town's map event opens the shipyard
// menu; its rebuild line asks for the ships, the choice of 破浪 brings the dock with its backdrop and the
// stock; a stock part dragged onto a hull slot is fitted by the server, and the finish button ends the build:
// the notice says so, the town's ground comes back and the man walks again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_caption_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "testsupport/byte_text.h"

namespace {

constexpr uint16_t kYardMenuBody = 0xD6BA;   // "seaf01"
constexpr uint16_t kYardDockWater = 0x1A7F;  // "bsea001"
constexpr uint16_t kYardPart = 0xA145;       // "B001".."B003": a ship part's picture (its first frame)
constexpr uint16_t kYardEmptySlot = 0x4208;  // "Empty": an empty hull slot's dark square

class E2eYardTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  int CountYard(int left, int top, int w, int h, uint16_t colour) const {
    int n = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) n += FramePixel(x, y) == colour ? 1 : 0;
    return n;
  }
  bool SawYard(const std::string& hex) const {
    for (const std::string& m : Seen(0x9C))
      if (testkit::HexBytes(m) == hex) return true;
    return false;
  }
};

TEST_F(E2eYardTest, TheShipyardMenuLeadsIntoTheDockWhereAPartIsFittedAndTheBuildFinished) {
  ASSERT_TRUE(EnterGame("yard1"));
  // The menu's backdrop at (280, 45).
  const bool menuShown = RunUntil([&] { return CountYard(290, 60, 100, 60, kYardMenuBody) > 3000; }, 600);
  ASSERT_TRUE(menuShown) << std::hex << FramePixel(300, 100) << " " << FramePixel(400, 300);
  int rowX = 0, rowY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "改    造", rowX, rowY); }, 100)) << "the menu's row";
  Click(rowX + 8, rowY + 7);
  ASSERT_TRUE(RunUntil([&] { return SawYard("9C 09"); }));
  // The ship choice lists the ship by its name (blue); a click on the name chooses it.
  int shipX = 0, shipY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "破浪", 0x001F, shipX, shipY); }, 100));
  Click(shipX + 16, shipY + 7);
  ASSERT_TRUE(RunUntil([&] { return SawYard("9C 0A 01"); }));
  // The dock: the sea backdrop fills the top of the screen.
  ASSERT_TRUE(RunUntil([&] { return CountYard(300, 0, 400, 60, kYardDockWater) > 15000; }));
  // Stock column 1 holds part 1 (durability 28), its picture the lowest of the parts' on the screen (the stock
  // row runs along the dock's bottom); dropped on the hull's topmost empty slot (hull slot 1) it is fitted. The
  // empty slots show as dark squares; that one lies under the chat pane's lines over the dock's top-left, its
  // dark square showing between their letters.
  std::vector<e2e::NpcColourBox> parts;
  for (int frame = 0; frame < 3; ++frame)  // the part picture's three frames, each a shade of its own
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), static_cast<uint16_t>(kYardPart + frame * 0x0841), 1))
      if (b.right - b.left >= 30 && b.bottom - b.top >= 30) parts.push_back(b);
  ASSERT_FALSE(parts.empty()) << "the stock's part";
  const auto stock = std::max_element(parts.begin(), parts.end(),
                                      [](const e2e::NpcColourBox& a, const e2e::NpcColourBox& b) { return a.bottom < b.bottom; });
  int px = 0, py = 0;
  e2e::NpcFigureMiddle(*stock, px, py);
  e2e::NpcColourBox slot{0, 600, -1, -1};
  for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), kYardEmptySlot, 1))
    if (b.right - b.left >= 40 && b.bottom - b.top >= 40 && b.top < slot.top) slot = b;  // a slot, not a letter's ink
  ASSERT_GE(slot.right, 0) << "the topmost empty hull slot";
  int sx = 0, sy = 0;
  e2e::NpcFigureMiddle(slot, sx, sy);
  MoveTo(px, py);
  Mouse(plat::InputType::MouseDown, px, py);
  Ticks(2);
  MoveTo(sx, sy);
  Mouse(plat::InputType::MouseUp, sx, sy);
  ASSERT_TRUE(RunUntil([&] { return SawYard("9C 06 01 01 01 1C"); }));
  // The panel's finish button, by its word.
  Ticks(10);
  e2e::PictureCaption::Box finish;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "完成", finish)) << "the finish button";
  Click(finish.CentreX(), finish.CentreY());
  ASSERT_TRUE(RunUntil([&] { return SawYard("9C 07 01"); }));
  // The build is over: the notice names the ship once with its "号", and the dock's backdrop is gone.
  e2e::StripNoticeWatch notice("恭喜你建造「破浪」号，大功告成", e2e::kAnyStripColour);
  ASSERT_TRUE(RunUntil([&] { return notice.Seen(Frame()); }, 1500)) << "the finish notice";
  EXPECT_TRUE(RunUntil([&] { return CountYard(300, 0, 400, 60, kYardDockWater) < 100; }));
  // The town's ground is drawn again around the own man in the screen's middle (not a black field).
  int black = 0;
  for (int y = 150; y < 400; y += 5)
    for (int x = 150; x < 650; x += 5) black += FramePixel(x, y) == 0 ? 1 : 0;
  EXPECT_LT(black, 500) << "the ground is drawn after the dock";
  // A click on the ground beside him walks him: the walk goes to the server.
  const size_t walks = Seen(6).size();
  Click(400 + 120, 300 + 40);  // a place on the ground, no control
  EXPECT_TRUE(RunUntil([&] { return Seen(6).size() > walks; })) << "the man walks after the dock";
}

}  // namespace
