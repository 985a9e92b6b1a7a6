// The shark menu's item grid over real TCP on the sample data ("tblshark"): the six shark items the server
// hands to the bag fill two rows of the grid; the down arrow shows the second row, a right click there uses
// its first item (0x9F 0x1C with that item), and the thumb dragged back to its top shows the first row again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_faced_picture.h"
#include "e2e_hud_look.h"
#include "e2e_npc_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_scroll_look.h"
#include "platform/bytes.h"
#include "sampledata_shark.h"

namespace {

class E2eSharkMenuItemsTest : public e2e::SampleGameTest {
 protected:
  // The menu at (133, 90); the centre of item cell 1 (75, 226; its icon 3 px in) and of the thumb (248, 240 +).
  static constexpr int kCellX = 133 + 75 + 3 + 18, kCellY = 90 + 226 + 3 + 18;
  bool MenuShown() const { return FramePixel(133 + 10, 90 + 200) == sampledata::kSharkMenuColour; }
  bool CellShows(int item) const { return FramePixel(kCellX, kCellY) == sampledata::SharkItemColour(item); }
};

TEST_F(E2eSharkMenuItemsTest, TheItemRowsScrollByArrowAndThumbAndTheShownItemIsUsed) {
  ASSERT_TRUE(EnterGame("tblshark"));
  ASSERT_TRUE(RunUntil([&] { return MenuShown(); })) << "the shark menu opens on entry";
  std::vector<testkit::TRoleItem> items;
  for (int i = 0; i < 6; ++i) items.push_back({static_cast<uint16_t>(sampledata::kSharkItemFirst + i), 1, 0});
  ASSERT_NO_FATAL_FAILURE(GiveItems(items));
  // The keeper's menu again (the town's event 8147): it lists what the bag holds now.
  server_->Push(125, plat::ByteWriter().U32(0).U16(8147).Take());
  ASSERT_TRUE(RunUntil([&] { return CellShows(0); })) << "the first item in the first cell";

  // The rows' down arrow, by its head (the lower of the two arrows beside the rows).
  const std::vector<std::pair<int, int>> arrows = e2e::DownArrowIconsIn(Frame(), 0, 0, 800, 600);
  ASSERT_FALSE(arrows.empty()) << "the down arrow";
  Click(arrows.front().first, arrows.front().second);
  ASSERT_TRUE(RunUntil([&] { return CellShows(4); })) << "the second row";
  // The shown item by its icon.
  int ix = 0, iy = 0;
  ASSERT_TRUE(e2e::HudIconCentre(Frame(), sampledata::SharkItemColour(4), ix, iy)) << "the second row's first item";
  Click(ix, iy, plat::MouseButton::Right);
  // The item's code, then its amount and variant words as the bag holds them.
  const std::string use = plat::ByteWriter().U8(0x9F).U8(0x1C).U16(sampledata::kSharkItemFirst + 4).Take();
  const auto used = [&] {
    for (const std::string& m : Seen(0x9F))
      if (m.size() == 7 && m.compare(0, 4, use) == 0) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(used)) << "the shown item is used";

  // The thumb at the foot of its travel (308) is dragged up to its top (240).
  const int thumbX = 133 + 248 + 12;
  Mouse(plat::InputType::MouseMove, thumbX, 90 + 308 + 10);
  Ticks(2);
  Mouse(plat::InputType::MouseDown, thumbX, 90 + 308 + 10);
  Ticks(2);
  for (int y = 308; y >= 230; y -= 13) {
    Mouse(plat::InputType::MouseMove, thumbX, 90 + y + 10);
    Ticks(1);
  }
  Mouse(plat::InputType::MouseUp, thumbX, 90 + 230 + 10);
  ASSERT_TRUE(RunUntil([&] { return CellShows(0); })) << "the first row again";
}

// The menu as it opens: right of the item grid's cells (under the shark's name) the rows' bar reads whole, its
// up and down arrows round the groove its thumb runs in, down their middle.
TEST_F(E2eSharkMenuItemsTest, TheItemRowsBarShowsItsArrowsRoundItsGroove) {
  ASSERT_TRUE(EnterGame("tblshark"));
  e2e::NpcColourBox body;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::NpcColourBoxOf(Frame(), sampledata::kSharkMenuColour, body) && body.right - body.left > 400;
  })) << "the shark menu opens on entry";
  MoveTo(790, 590);
  Wait(3);
  const std::vector<e2e::ScrollBarFace> bars =
      e2e::ScrollBarFacesIn(Frame(), body.left, body.top, body.right, body.bottom, 20);
  ASSERT_EQ(bars.size(), 1u) << "the item rows' bar with its arrows and groove";
  EXPECT_TRUE(e2e::GrooveUnderArrows(Frame(), bars[0])) << "the groove under the bar's arrows";
}

}  // namespace
