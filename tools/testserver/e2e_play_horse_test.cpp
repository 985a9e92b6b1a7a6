// The demo account "horse1" played as a newcomer plays it, every control found by what the screen shows: the
// stable (two horses) opens on entry and its 确定 collects the shown horse; the mercenary window's 确定 and
// the question's yes collect a mercenary; the jail keeper's list names two prisoners, a click on 小鱼 and yes
// rescue him (each release time reads whole on its name's row); the little ghost's window then shows its figure
// in its portrait and its values as the server sent them (HP 280/300, experience 150) behind the jail list,
// which its close box shuts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_scroll_look.h"
#include "e2e_text_probe.h"
#include "sampledata_companions.h"
#include "sampledata_stall.h"

namespace {

class E2ePlayHorseTest : public e2e::SampleGameTest {
 protected:
  // The text probe's font: the windows' texts are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Waits for a caption and clicks its middle.
  bool ClickCaption(const std::string& caption, int steps = 300) {
    e2e::PictureCaption::Box box;
    MoveTo(400, 4);  // the pointer off the windows' buttons
    if (!RunUntil([&] { return e2e::PlayCaptionShown(Frame(), caption, box); }, steps)) return false;
    Click(box.CentreX(), box.CentreY());
    Wait(30);  // a pause before the next click, as a player makes
    return true;
  }
  bool SentWith(const std::string& start) const {
    for (const std::string& m : Seen(static_cast<uint8_t>(start[0])))
      if (m.rfind(start, 0) == 0) return true;
    return false;
  }
  bool PlainShown(const std::string& text, uint16_t colour, int& x, int& y) const {
    return e2e::ScreenText::Find(Frame(), text, colour, x, y);
  }
  // A text of the ghost's window: outlined in the dark ink, which is its own outline.
  bool DarkShown(const std::string& text, int& x, int& y) const {
    return e2e::PlainTextIn(Frame(), text, 0x0841, 0, 0, 800, 600, x, y);
  }
};

TEST_F(E2ePlayHorseTest, StableMercenaryJailAndTheGhostsValues) {
  ASSERT_TRUE(EnterGame("horse1"));
  // The stable's first page: the white horse walks in its preview, named for its colour (照夜白) on the row
  // of 马匹姓名, not with a black horse's name.
  {
    MoveTo(400, 4);
    int lx = 0, ly = 0, nx = 0, ny = 0;
    const auto outlined = [&](const std::string& text, uint16_t colour, int left, int top, int right, int bottom,
                              int& x, int& y) {
      return e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::OutlinedLook(text), colour, left, top, right,
                                          bottom, x, y);
    };
    ASSERT_TRUE(RunUntil([&] { return outlined("马匹姓名", 0xFFE0, 0, 0, 800, 600, lx, ly); }, 300)) << "the stable";
    EXPECT_TRUE(outlined("照夜白", 0xFFFF, lx + 60, ly - 2, lx + 300, ly + 3, nx, ny)) << "the white horse's name";
    EXPECT_FALSE(outlined("乌骓", 0xFFFF, lx + 60, ly - 2, lx + 300, ly + 3, nx, ny))
        << "a black horse's name on the white one";
  }
  // The stable: 确定 collects the shown horse.
  ASSERT_TRUE(ClickCaption("确定")) << "the stable's collect button";
  ASSERT_TRUE(RunUntil([&] { return SentWith("\x9F\x06"); })) << "the horse collected";
  // The mercenaries: 确定, then yes.
  ASSERT_TRUE(ClickCaption("确定")) << "the mercenary window's collect button";
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return SentWith("\x97\x04"); })) << "the mercenary collected";
  // The jail keeper's list: the names in white under the heading 玩家姓名; a click on 小鱼 asks, yes rescues him.
  MoveTo(400, 4);
  int hx = 0, hy = 0, x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return PlainShown("玩家姓名", 0xFFE0, hx, hy); })) << "the jail list";
  const auto named = [&](const std::string& name) {
    return e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::Look(name), 0xFFFF, hx - 60, hy + 10, hx + 200,
                                        hy + 200, x, y);
  };
  ASSERT_TRUE(RunUntil([&] { return named("小鱼"); }, 20)) << "the prisoner's name";
  // The release times under 出狱时间, each whole on its name's row.
  int tx = 0, ty = 0;
  ASSERT_TRUE(PlainShown("出狱时间", 0xFFE0, tx, ty));
  for (const auto& [name, release] : {std::pair<std::string, std::string>{"阿兰", "12月30日亥时7刻"},
                                      std::pair<std::string, std::string>{"小鱼", "12月29日亥时7刻"}}) {
    ASSERT_TRUE(named(name)) << name;
    const int rowY = y;
    int rx = 0, ry = 0;
    EXPECT_TRUE(e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::Look(release), 0xFFFF, tx - 60, rowY, 800,
                                             rowY + 1, rx, ry))
        << name << "'s release time on one row";
  }
  ASSERT_TRUE(named("小鱼"));
  // The pointer resting on his row (between its texts) lights the row as one: name and release time in yellow on the list's own
  // ground, with no red boxes behind the two texts.
  {
    const int rowX = x, rowY = y;
    MoveTo(rowX + 90, rowY + 7);  // between the two texts, so the pointer covers neither
    Wait(10);
    int lx = 0, ly = 0;
    EXPECT_TRUE(e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::Look("小鱼"), 0xFFE0, rowX - 2, rowY - 2,
                                             rowX + 40, rowY + 3, lx, ly))
        << "the name lit";
    EXPECT_TRUE(e2e::ScreenText::FindShapeIn(Frame(), e2e::ScreenText::Look("12月29日亥时7刻"), 0xFFE0, tx - 60,
                                             rowY - 2, 800, rowY + 3, lx, ly))
        << "the release time lit with it";
    int red = 0;
    for (int py = rowY - 2; py < rowY + 18; ++py)
      for (int px = rowX - 4; px < rowX + 260; ++px) red += FramePixel(px, py) == 0xF800;
    EXPECT_EQ(red, 0) << "boxes behind the row's texts";
    MoveTo(400, 4);
    Wait(5);
  }
  ASSERT_TRUE(named("小鱼"));
  Click(x + 8, y + 7);
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return SentWith("\x8B\x02"); })) << "the rescue";
  // The jail list comes again with 阿兰 alone and stands over the ghost's window: its close box, above the
  // heading and to its right, shuts it.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8B\x01\x00\x00", 4)); }));
  MoveTo(400, 4);
  Wait(20);
  ASSERT_TRUE(named("阿兰")) << "the list again";
  EXPECT_FALSE(named("小鱼")) << "the rescued prisoner left the list";
  ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), hx, hy - 80, hx + 420, hy, x, y)) << "the jail list's close box";
  Click(x, y);
  Wait(20);
  // The values follow their captions in the window's dark ink, which is its own outline.
  int px = 0, py = 0, ex = 0, ey = 0;
  ASSERT_TRUE(RunUntil([&] { return DarkShown("HP:", px, py); }, 50)) << "the ghost's window";
  EXPECT_TRUE(e2e::ScreenText::At(Frame(), "HP:280/300", px, py, 0x0841)) << "HP 280 of 300";
  ASSERT_TRUE(DarkShown("经验值:", ex, ey));
  EXPECT_TRUE(e2e::ScreenText::At(Frame(), "经验值:150", ex, ey, 0x0841)) << "experience 150";
  EXPECT_FALSE(e2e::ScreenText::At(Frame(), "经验值:1500", ex, ey, 0x0841)) << "nothing after the 150";
  EXPECT_TRUE(DarkShown("小灵", x, y)) << "the ghost's name, readable on its plate";
  // Its figure floats in the portrait frame: the ghost's pale body inside the frame's dark field.
  int fl = 800, ft = 600, fr = -1, fb = -1;
  for (int py = 0; py < 600; ++py)
    for (int px = 0; px < 800; ++px)
      if (FramePixel(px, py) == sampledata::kGhostPortraitColour)
        fl = std::min(fl, px), ft = std::min(ft, py), fr = std::max(fr, px), fb = std::max(fb, py);
  ASSERT_GT(fr - fl, 60) << "the portrait frame";
  int ghost = 0;
  for (int py = ft; py <= fb; ++py)
    for (int px = fl; px <= fr; ++px) ghost += FramePixel(px, py) == sampledata::kGhostFigureColour;
  EXPECT_GT(ghost, 200) << "the ghost's figure in its portrait";
  // Hunger 12 of 24: its bar, right of the caption, shows 12 of its 24 marked cells (half of its 167 pixels).
  ASSERT_TRUE(DarkShown("饥饿度:", x, y)) << "the hunger caption";
  int barLeft = 800, barRight = -1, cells = 0;
  for (int bx = x; bx < x + 300; ++bx)
    if (FramePixel(bx, y + 8) == sampledata::kGhostHungerColour) {
      barLeft = std::min(barLeft, bx), barRight = std::max(barRight, bx);
      cells += FramePixel(bx - 1, y + 8) != sampledata::kGhostHungerColour;
    }
  EXPECT_NEAR(barRight - barLeft + 1, 84, 4) << "the hunger bar";
  EXPECT_EQ(cells, 12) << "the hunger's cells";
  // Under the hunger bar the food grid's bar shows its face: one whole up arrow and one whole down arrow, each
  // button no wider than its picture (17), round the groove its thumb runs in.
  MoveTo(790, 590);
  Wait(3);
  const std::vector<e2e::ScrollBarFace> bars = e2e::ScrollBarFacesIn(Frame(), x, y + 20, fl, y + 260, 17);
  EXPECT_EQ(bars.size(), 1u) << "the food grid's bar with its arrows and groove";
}

}  // namespace
