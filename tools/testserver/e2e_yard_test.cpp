// The shipyard over real TCP on the sample data (account "yard1"): the town's map event opens the shipyard
// menu; its rebuild line asks for the ships, the choice of 破浪 brings the dock with its backdrop and the
// stock; a stock part dragged onto a hull slot is fitted by the server and dragged on to the bin thrown away,
// a builder's workbench opens the part-making window whose make button starts a sail there, another's hires a
// man standing by for a salary, and the finish button ends the build: the notice says so, the town's ground comes
// back and the man walks again. Its new-ship line opens the window of the ship classes and their needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "testsupport/byte_text.h"

namespace {

constexpr uint16_t kYardMenuBody = 0xD6BA;   // "seaf01"
constexpr uint16_t kYardDockWater = 0x1A7F;  // "bsea001"
constexpr uint16_t kYardPart = 0xA145;       // "B001".."B003": a ship part's picture (its first frame)
constexpr uint16_t kYardSlotBody = 0x4208, kYardSlotRim = 0xC618;  // "Empty": an enabled hull slot without a part

class E2eYardTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  int CountYard(int left, int top, int w, int h, uint16_t colour) const {
    int n = 0;
    for (int y = top; y < top + h; ++y)
      for (int x = left; x < left + w; ++x) n += FramePixel(x, y) == colour ? 1 : 0;
    return n;
  }
  // The middle of the uppermost empty hull slot: an empty slot's frame is a rim of one colour (two pixels wide)
  // round a body of another, both of the sample "Empty" picture; its size is where the rim's top and left runs end.
  bool YardUppermostEmptySlot(int& x, int& y) const {
    for (int py = 1; py + 2 < 600; ++py)
      for (int px = 1; px + 2 < 800; ++px) {
        if (FramePixel(px, py) != kYardSlotRim || FramePixel(px - 1, py) == kYardSlotRim ||
            FramePixel(px, py - 1) == kYardSlotRim || FramePixel(px + 2, py + 2) != kYardSlotBody)
          continue;
        int w = 0, h = 0;
        while (px + w < 800 && FramePixel(px + w, py) == kYardSlotRim) ++w;
        while (py + h < 600 && FramePixel(px, py + h) == kYardSlotRim) ++h;
        if (w < 20 || h < 20) continue;
        x = px + w / 2;
        y = py + h / 2;
        return true;
      }
    return false;
  }
  bool SawYard(const std::string& hex) const { return SawYardLike(hex, ""); }
  // A request that begins and ends with these bytes (the own man's id between them).
  bool SawYardLike(const std::string& head, const std::string& tail) const {
    for (const std::string& m : Seen(0x9C)) {
      const std::string hex = testkit::HexBytes(m);
      if (hex.size() >= head.size() + tail.size() && hex.rfind(head, 0) == 0 &&
          hex.compare(hex.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    }
    return false;
  }
  // A part's picture (its strip's three shades) with its middle near (x, y).
  bool YardPartNear(int x, int y) const {
    for (int frame = 0; frame < 3; ++frame)
      for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), static_cast<uint16_t>(kYardPart + frame * 0x0841), 1)) {
        int mx = 0, my = 0;
        e2e::NpcFigureMiddle(b, mx, my);
        if (b.right - b.left >= 30 && std::abs(mx - x) < 12 && std::abs(my - y) < 12) return true;
      }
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
  // row runs along the dock's bottom); dropped on hull slot 1, the bow's slot, it is fitted. The chat pane's rows
  // stand over the dock's top-left, where that slot lies: Delete clears them, once a click on the open water has
  // taken the keys from the building panel's chat line. The hull's empty slots all look alike (an empty frame);
  // the bow's is the uppermost of them as drawn.
  int wx = 0, wy = 0;
  ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 400, 200, wx, wy)) << "the dock's open water";
  Click(wx, wy);
  Key(plat::Key::Delete);
  Ticks(3);
  // Esc folds away the side buttons and the message pane, which lie over the builders' workbenches and the bin.
  Key(plat::Key::Escape);
  Ticks(3);
  // The ship's class stands in dark blue on the dock's light plate, not on a box of its own.
  int classX = 0, classY = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "虎级战船", 0x0015, classX, classY)) << "the ship's class";
  EXPECT_GT(CountYard(classX - 6, classY, 4, 14, 0xEEF7), 40) << "the plate beside the class name";
  std::vector<e2e::NpcColourBox> parts;
  for (int frame = 0; frame < 3; ++frame)  // the part picture's three frames, each a shade of its own
    for (const e2e::NpcColourBox& b : e2e::NpcFigureBoxesOf(Frame(), static_cast<uint16_t>(kYardPart + frame * 0x0841), 1))
      if (b.right - b.left >= 30 && b.bottom - b.top >= 30) parts.push_back(b);
  ASSERT_FALSE(parts.empty()) << "the stock's part";
  const auto stock = std::max_element(parts.begin(), parts.end(),
                                      [](const e2e::NpcColourBox& a, const e2e::NpcColourBox& b) { return a.bottom < b.bottom; });
  int px = 0, py = 0;
  e2e::NpcFigureMiddle(*stock, px, py);
  int sx = 0, sy = 0;
  ASSERT_TRUE(YardUppermostEmptySlot(sx, sy)) << "the hull's empty slots";
  MoveTo(px, py);
  Mouse(plat::InputType::MouseDown, px, py);
  Ticks(2);
  MoveTo(sx, sy);
  Mouse(plat::InputType::MouseUp, sx, sy);
  ASSERT_TRUE(RunUntil([&] { return SawYard("9C 06 01 01 01 1C"); }));
  // The server fits it: the part shows in the slot, and the stock's column shows the next part there, the
  // rudder (舵 on its picture), no longer the sail. Dragged from the slot onto the bin (found
  // by the word on its label), the sail is thrown away and the notice names it.
  ASSERT_TRUE(RunUntil([&] { return YardPartNear(sx, sy); })) << "the fitted part";
  {
    e2e::PictureCaption::Box word;
    const auto inStock = [&](const std::u32string& w) {
      return e2e::PictureCaption::FindInRect(Frame(), w, stock->left - 4, stock->top - 4, stock->right + 5, stock->bottom + 5, word);
    };
    EXPECT_TRUE(RunUntil([&] { return inStock(U"舵"); }, 20)) << "the rudder in the stock's column";
    EXPECT_FALSE(inStock(U"帆")) << "the fitted sail still in the stock";
  }
  e2e::PictureCaption::Box bin;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "丢弃", bin)) << "the bin";
  MoveTo(sx, sy);
  Mouse(plat::InputType::MouseDown, sx, sy);
  Ticks(2);
  MoveTo(bin.CentreX(), bin.CentreY());
  Ticks(2);
  Mouse(plat::InputType::MouseUp, bin.CentreX(), bin.CentreY());
  ASSERT_TRUE(RunUntil([&] { return SawYard("9C 05 01 01 01 1C"); })) << "the part thrown away";
  e2e::StripNoticeWatch thrown("船长已成功丢弃船帆", e2e::kAnyStripColour);
  EXPECT_TRUE(RunUntil([&] { return thrown.Seen(Frame()); }, 3000)) << "the notice of the part thrown away";
  EXPECT_TRUE(RunUntil([&] { return !YardPartNear(sx, sy); })) << "the slot is empty again";
  // A builder's workbench (by its word 工匠) opens the part-making window: the sail chosen from its list and
  // 制造 start it at that bench, with the bamboo of the bag.
  e2e::PictureCaption::Box bench;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "工匠", bench)) << "a builder's workbench";
  Click(bench.CentreX(), bench.CentreY() + 16);
  int sailX = 0, sailY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "船帆", 0xFFE0, sailX, sailY); }, 100)) << "the list of parts";
  Click(sailX + 8, sailY + 7);
  Ticks(3);
  e2e::PictureCaption::Box make;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "制造", make)) << "the make button";
  Click(make.CentreX(), make.CentreY());
  ASSERT_TRUE(RunUntil([&] { return SawYardLike("9C 02", "01 01 00 00 00 00"); })) << "the sail ordered";
  // The bench shows the sail at work where its word was.
  EXPECT_TRUE(RunUntil([&] {
    e2e::PictureCaption::Box still;
    return !e2e::PictureCaption::FindInRect(Frame(), U"工匠", bench.x - 2, bench.y - 2, bench.x + bench.w + 2, bench.y + bench.h + 2, still);
  })) << "the bench at work";
  // Another bench, the sail again, and 雇用: the name dialog asks who is to make it, its drop-down (the arrow
  // beside the name box, above the dialog's 确定) lists the men standing by. 阿福 picked and confirmed, the salary
  // question names him; 500 offered, the hire goes to the server with his id, the ship, the part and the salary.
  e2e::PictureCaption::Box bench2;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "工匠", bench2); }, 100)) << "a free workbench";
  Click(bench2.CentreX(), bench2.CentreY() + 16);
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "船帆", 0xFFE0, sailX, sailY); }, 100)) << "the list again";
  Click(sailX + 8, sailY + 7);
  Ticks(3);
  ClickCaptionShown("雇用");
  int askX = 0, askY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "请选择要帮你做", askX, askY); }, 100))
      << "the name dialog";
  e2e::PictureCaption::Box nameOk;
  ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"确定", askX - 60, askY, askX + 260, askY + 260, nameOk))
      << "the name dialog's OK";
  const auto drops = e2e::DownArrowIconsIn(Frame(), nameOk.x - 40, nameOk.y - 80, nameOk.x + 200, nameOk.y);
  ASSERT_FALSE(drops.empty()) << "the name dialog's drop-down";
  Click(drops.front().first, drops.front().second);
  int fuX = 0, fuY = 0;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::ScreenText::FindAnyColourIn(Frame(), "阿福", askX - 20, drops.front().second + 8, 800, 600, fuX, fuY);
  }, 50)) << "the men standing by";
  // The list drops from the name box over the dialog's buttons, with its own scroll groove beside the names;
  // the pick closes it, and 确定 shows again where it was.
  {
    e2e::NpcColourBox groove;
    EXPECT_TRUE(e2e::NpcColourBoxOf(Frame(), plat::Rgb565(70, 56, 40), groove, fuX, fuY - 30, fuX + 200, fuY + 200))
        << "the list's scroll groove";
  }
  Click(fuX + 8, fuY + 7);
  Ticks(3);
  MoveTo(10, 590);
  e2e::PictureCaption::Box okAgain;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::PictureCaption::FindInRect(Frame(), U"确定", nameOk.x - 4, nameOk.y - 4, nameOk.x + nameOk.w + 4,
                                           nameOk.y + nameOk.h + 4, okAgain);
  }, 20)) << "the dialog's 确定 uncovered after the pick";
  Click(nameOk.CentreX(), nameOk.CentreY());
  EXPECT_TRUE(RunUntil([&] { return DialogSays("请输入你愿意付给阿福多少薪水？"); }, 100)) << "the salary question";
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "500", true)) << "the salary";
  EXPECT_TRUE(RunUntil([&] { return SawYard("9C 02 85 4E 00 00 01 01 F4 01 00 00"); })) << "the hire of 阿福 (20101) for 500";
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
  // The panel that Esc folded in the dock stays folded (its four gauges only); Esc unfolds it again, with its
  // status icons.
  e2e::PictureCaption::Box food;
  EXPECT_FALSE(e2e::PictureCaption::Find(Frame(), "食", food)) << "the panel folded";
  Key(plat::Key::Escape);
  EXPECT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "食", food); }, 50)) << "Esc unfolds the panel";
}

// The menu's new-ship row opens the new-ship window: the pointer on a class shows what it takes (the materials by
// their names), and a click on it names what the player lacks; nothing is ordered.
TEST_F(E2eYardTest, TheNewShipWindowShowsAClasssNeedsAndNamesWhatIsLacking) {
  ASSERT_TRUE(EnterGame("yard1"));
  int rowX = 0, rowY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "造 新 船", rowX, rowY); }, 600)) << "the menu's row";
  Click(rowX + 8, rowY + 7);
  int boatX = 0, boatY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "小艇", 0x0015, boatX, boatY); }, 100)) << "the classes";
  MoveTo(boatX + 8, boatY + 7);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "【所需材料与技能等级】", 0x07E0, x, y); }, 50)) << "the needs";
  EXPECT_TRUE(e2e::ScreenText::Find(Frame(), "竹材 10", 0xFFFF, x, y)) << "the material by its name";
  Click(boatX + 8, boatY + 7);
  e2e::StripNoticeWatch lacking("竹材数量不够", e2e::kAnyStripColour);
  EXPECT_TRUE(RunUntil([&] { return lacking.Seen(Frame()); }, 600)) << "what is lacking";
  EXPECT_FALSE(SawYardLike("9C 01", "")) << "no ship ordered";
}

}  // namespace
