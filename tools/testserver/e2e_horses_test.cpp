// The horse, mercenary and jail windows over real TCP on the sample data: the account "horse1" enters with
// the stable open (two horses); its collect button sends the shown horse's slot; the server's mercenary list
// opens the mercenary window, whose OK and the question's yes collect the first one; the jail list that
// follows asks on a click on its second name (小鱼) and sends that prisoner's rescue; the little ghost's values that the
// server sends then open the ghost window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e_play_look.h"
#include "e2e_caption_probe.h"
#include "e2e_contrast_look.h"
#include "e2e_faced_picture.h"
#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "sampledata_stall.h"

namespace {

class E2eHorseTest : public e2e::SampleGameTest {
 protected:
  // The text probe's font: the ghost window's values are read off the frame.
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  // Yes on the shared question once it shows.
  // The window's collect button by its word.
  void PressCollect() {
    MoveTo(10, 300);  // the pointer off the button: its word whole
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "确定", box); }, 50)) << "the collect button";
    Click(box.CentreX(), box.CentreY());
  }
  void AnswerYes() {
    ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true));
  }
};

TEST_F(E2eHorseTest, StableMercenaryAndJailWindowsAnswerThePlayersClicks) {
  LogIn("horse1");
  // The stable (120, 50) opens on entry; the second page, then collect.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(120 + 30, 50 + 60) == sampledata::kBidListColour; })) << "the stable";
  // The next page's arrow, pointing right, above the window's 取消.
  e2e::PictureCaption::Box cancel;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "取消", cancel); }, 50)) << "the stable's cancel";
  int x = 0, y = 0;
  ASSERT_TRUE(e2e::RightArrowHeadIn(Frame(), cancel.x, cancel.y - 80, 800, cancel.y, x, y)) << "the next page's arrow";
  Click(x, y);
  Ticks(15);
  ASSERT_NO_FATAL_FAILURE(PressCollect());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x9F\x06\x02", 3)); })) << "the second horse collected";

  // The mercenaries to collect: the window at the same place; OK asks, yes collects page 1.
  Ticks(20);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(120 + 30, 50 + 60) == sampledata::kBidListColour; })) << "the mercenaries";
  ASSERT_NO_FATAL_FAILURE(PressCollect());
  AnswerYes();
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x97\x04\x01", 3)); })) << "the first mercenary collected";

  // The jail list (290, 85): a click on the second row asks; yes rescues prisoner 7002 (0x1B5A).
  Ticks(20);
  // The second name, 小鱼, in white.
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::Find(Frame(), "小鱼", 0xFFFF, x, y); }, 50))
      << "the jail list's second name";
  {
    // Each prisoner's release time ends clear of the list's scroll thumb (its light brown body) on its right.
    int tx = 0, ty = 0;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "12月30日亥时7刻", 0xFFFF, tx, ty)) << "the first release time";
    int thumbLeft = 800;
    for (int py = ty - 40; py < ty + 60; ++py)
      for (int px = tx; px < std::min(800, tx + 300); ++px)
        if (FramePixel(px, py) == Rgb(150, 110, 60)) thumbLeft = std::min(thumbLeft, px);
    ASSERT_LT(thumbLeft, 800) << "the scroll thumb";
    EXPECT_GE(thumbLeft - (tx + e2e::ScreenText::Width("12月30日亥时7刻")), 6) << "the time runs into the scroll bar";
  }
  Click(x + 18, y + 7);
  AnswerYes();
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8B\x02\x00\x00\x5A\x1B\x00\x00", 8)); })) << "the rescue";
  // The server grants it and the client asks for the list again; the little ghost's values open its window.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8B\x01\x00\x00", 4)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 10, 50 + 300) == sampledata::kStallStockColour; })) << "the ghost";
  // The jail list came again after the rescue and stands over the ghost's window: its close box shuts it.
  // Its close box lies above the names, to their right.
  int closeX = 0, closeY = 0;
  ASSERT_TRUE(e2e::PlayCloseBoxIn(Frame(), x - 40, y - 120, x + 400, y, closeX, closeY)) << "the jail list's close box";
  Click(closeX, closeY);
  Wait(20);
  // The ghost's hunger as the server sent it: the bar half full (12 of 24: 84 of its 167 pixels).
  int barLeft = 800, barRight = -1;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x)
      if (FramePixel(x, y) == sampledata::kGhostHungerColour) barLeft = std::min(barLeft, x), barRight = std::max(barRight, x);
  EXPECT_NEAR(barRight - barLeft + 1, 84, 2) << "the hunger bar";
  // Its marks count the hunger: 12 of the bar's 24 cells show.
  {
    int cells = 0;
    const int midY = [&] {
      for (int y = 0; y < 600; ++y)
        if (FramePixel(barLeft, y) == sampledata::kGhostHungerColour) return y + 8;
      return 0;
    }();
    for (int x = barLeft; x <= barRight; ++x)
      cells += FramePixel(x, midY) == sampledata::kGhostHungerColour && FramePixel(x - 1, midY) != sampledata::kGhostHungerColour;
    EXPECT_EQ(cells, 12) << "the hunger's marks";
  }
  // The growth of 200 brought the grown stage's special attack: its dark words read on the ground under them.
  int ax = 0, ay = 0;
  // Plain, as a label writes: outlined, the dark ink spreads over the glyphs' gaps.
  ASSERT_TRUE(e2e::PlainTextIn(Frame(), "特殊攻击:小鬼噬人", 0x0841, 0, 0, 800, 600, ax, ay)) << "the special attack";
  bool found = false;
  const uint16_t ground = e2e::LookGroundUnder(Frame(), 0x0841, ax - 1, ay - 1,
                                               ax + e2e::ScreenText::Width("特殊攻击:小鬼噬人") + 2, ay + 17, &found);
  ASSERT_TRUE(found);
  EXPECT_GE(e2e::LookContrast(0x0841, ground), 4.5) << "on 0x" << std::hex << ground;
}

// The stable opens on entry; its cancel button closes it.
TEST_F(E2eHorseTest, TheStablesCancelButtonClosesIt) {
  LogIn("horse1");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(120 + 30, 50 + 60) == sampledata::kBidListColour; })) << "the stable";
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return e2e::PlayCaptionIn(Frame(), "取消", 120, 50, 120 + 599, 50 + 422, box); }, 50))
      << "the stable's cancel button";
  Click(box.CentreX(), box.CentreY());
  EXPECT_TRUE(RunUntil([&] { return FramePixel(120 + 30, 50 + 60) != sampledata::kBidListColour; }, 100))
      << "the stable closes";
  EXPECT_FALSE(ServerSawKind(0x9F)) << "nothing collected";
}

}  // namespace
