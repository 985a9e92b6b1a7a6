// The alchemy furnace and bullet loading over real TCP on the sample data, for the account "furn1" (tools
// branch at level 30, the furnace, three herbs, three bullets and a short gun in the bag): the furnace item
// shows the instructions, whose button opens the furnace; its recipe list's first level, two pieces typed,
// sends the composition of that level's recipe, and a click on the map interrupts it. A bullet lists the gun;
// its loading window's right click loads one bullet into the gun as listed, and the bullet leaves the bag.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "e2e_contrast_look.h"
#include "e2e_items_look.h"
#include "e2e_large_text_probe.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_caption_probe.h"
#include "e2e_sample_fixture.h"
#include "sampledata_furnace.h"

namespace {

using sampledata::kBulletIconColour;
using sampledata::kFurnaceIconColour;

class E2eFurnaceTest : public e2e::ItemsLook<e2e::SampleGameTest> {
 protected:
  // The sample font's glyphs are blank: the texts are read with the probe font.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Logs in and finds the list the furnace lies in; the server's items are all there once it shows.
  void FurnLogIn() {
    LogIn("furn1");
    for (int i = 0; i < 10 && furnTab_ == 0; ++i) furnTab_ = ItemsBagTabOf(kFurnaceIconColour);
    ASSERT_GT(furnTab_, 0) << "the furnace in the bag";
    ASSERT_TRUE(ItemsBagShows(kBulletIconColour, furnTab_, 3)) << "the three bullets";
  }
  // Uses a bag item by a right click on its icon.
  void UseBagIcon(uint16_t colour) {
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(colour, x, y, furnTab_));
    Click(x, y, plat::MouseButton::Right);
  }
  int furnTab_ = 0;
};

TEST_F(E2eFurnaceTest, TheFurnaceComposesTheChosenLevelAndAClickInterruptsIt) {
  ASSERT_NO_FATAL_FAILURE(FurnLogIn());
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kFurnaceIconColour));
  Ticks(5);
  // The instructions' title and lines (blue) read on what lies under them.
  {
    MoveTo(10, 300);
    int tx = 0, ty = 0, ix = 0, iy = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::LargeScreenText::Find(Frame(), "炼金炉使用说明", 0x001F, tx, ty); }, 50))
        << "the instructions' title";
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "1.想要学习炼金术", 0x001F, ix, iy)) << "the first instruction";
    for (const auto& [x, y, w, h] : {std::tuple{tx, ty, 168, 24}, std::tuple{ix, iy, 128, 15}}) {
      bool found = false;
      const uint16_t ground = e2e::LookGroundUnder(Frame(), 0x001F, x - 1, y - 1, x + w + 1, y + h + 1, &found);
      ASSERT_TRUE(found);
      EXPECT_GE(e2e::LookContrast(0x001F, ground), 4.5) << "blue on 0x" << std::hex << ground << " at " << std::dec << x
                                                        << "," << y;
    }
  }
  // The instructions' 确定, then the furnace's 配方 button, by their words.
  for (const char* word : {"确定", "配方"}) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), word, box); }, 50)) << word;
    Click(box.CentreX(), box.CentreY());
    MoveTo(10, 300);  // the pointer off the buttons
    Ticks(5);
  }
  // The six levels stand on rows of their own, well apart, so that a click picks the one it is on.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::LookTextShown(Frame(), "第一级虚拟宝物", x1, y1); }, 50)) << "the recipe list";
  ASSERT_TRUE(e2e::LookTextShown(Frame(), "第二级虚拟宝物", x2, y2));
  EXPECT_GE(y2 - y1, 24) << "the second level's row under the first";
  // The list's title (炼金术 and the branch, dark ink) stands whole above the first row, clear of it.
  int tx = 0, ty = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "炼金术", 0x0841, tx, ty)) << "the list's title";
  EXPECT_GE(y1 - ty, 16) << "the title clear of the first row";
  ASSERT_TRUE(ItemsClickText("第一级虚拟宝物")) << "the recipe list";
  // The question names what it composes as the list named the line chosen.
  ASSERT_TRUE(WaitForTextInput(kSampleTextInput)) << "how many pieces";
  EXPECT_TRUE(RunUntil([&] {
    for (int most = 1; most <= 9; ++most)
      if (DialogSays("目前身上有" + std::to_string(most) + "份原料可以合成「第一级虚拟宝物」，你要系统自动帮你合成吗？")) return true;
    return false;
  }, 20)) << "the question's product";
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "2")) << "how many pieces";
  const int recipe = SampleRecipeOf(61538);
  ASSERT_GT(recipe, 0);
  const std::string compose = std::string("\xA0\x1D", 2) + static_cast<char>(recipe & 0xFF) + static_cast<char>(recipe >> 8);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(compose); })) << "the first piece";
  Ticks(10);
  // On the open ground right of the man while the working cursor shows.
  int gx = 0, gy = 0;
  ASSERT_TRUE(e2e::PlayOpenGroundIn(Frame(), 700, 300, 480, 0, 800, 600, gx, gy)) << "open ground right of the man";
  Click(gx, gy);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA0\x1F", 2)); })) << "the interrupt";
}

TEST_F(E2eFurnaceTest, ABulletListsTheGunAndARightClickLoadsIt) {
  ASSERT_NO_FATAL_FAILURE(FurnLogIn());
  ASSERT_NO_FATAL_FAILURE(UseBagIcon(kBulletIconColour));
  ASSERT_TRUE(ItemsClickText("1.短火枪")) << "the gun list";
  Ticks(30);  // a right click counts half a second after the window opened
  // The first bullet of the bag grid, by its icon: the bag's bullets stand in a row left of the gun's loaded
  // ones.
  std::vector<e2e::NpcColourBox> bullets = e2e::NpcFigureBoxesOf(Frame(), kBulletIconColour, 1);
  std::erase_if(bullets, [](const e2e::NpcColourBox& b) { return b.right - b.left < 24 || b.bottom - b.top < 24; });
  ASSERT_FALSE(bullets.empty()) << "the bullets in the loading window";
  // The close box stands clear of the frame's corner piece beside it: none of the piece within 4 pixels of the
  // box, though it shows near.
  {
    int cx = 0, cy = 0;
    ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy)) << "the loading window's close box";
    EXPECT_TRUE(AnyPixel(cx - 40, cy - 40, 80, 80, sampledata::kCornerPieceColour)) << "the corner piece near the box";
    EXPECT_FALSE(AnyPixel(cx - 12, cy - 12, 24, 24, sampledata::kCornerPieceColour)) << "the corner piece on the box";
  }
  int bx = 0, by = 0;
  e2e::NpcFigureMiddle(bullets.front(), bx, by);
  Click(bx, by, plat::MouseButton::Right);
  // Gun 14901 (0x3A35), amount word 0x1408 (two in it, five loaded in its life), variant 100.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA3\x07\x35\x3A\x08\x14\x64", 7)); }));
  // The answer is told on the strip beside the loading window, too narrow for it: read whole there, every glyph
  // standing still in view for a reader's time.
  e2e::StripReadingWatch loaded("装弹成功 目前剩余弹发3 已装过弹发6", e2e::kStripWhite);
  EXPECT_TRUE(RunUntil([&] { return loaded.Seen(Frame()); }, 1500)) << "the load told; not read: " << loaded.Unread();
  // The server's answer takes the bullet from the bag: the loading window closed by its cross (Esc would fold
  // the control panel and its system buttons away), the bag shows it.
  int cx = 0, cy = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy)) << "the loading window's close box";
  Click(cx, cy);
  EXPECT_TRUE(ItemsBagShows(kBulletIconColour, furnTab_, 2)) << "two bullets left";
}

}  // namespace
