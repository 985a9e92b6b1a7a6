// The character windows' command-bar lists over real TCP on the sample data: the server tells the player he
// was killed (a kind-20 notice of type 2); the death-notice command (8010) shows its menu at (302, 228), and
// a click on "被杀公告" shows the kept notice in the notice list at (150, 120).
#include <gtest/gtest.h>

#include <string>

#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "sampledata.h"

namespace {

// Texts are read off the frame in the text probe's font.
class E2eCharwinListsTest : public e2e::PlayLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

TEST_F(E2eCharwinListsTest, DeathNoticeCommandListsTheNoticeTheServerSent) {
  ASSERT_TRUE(EnterGame());
  server_->Push(20, std::string("\x02") + "Peer将你杀死");
  // The menu "add004" (196 x 144) at (302, 228), probed below its two rows; the list "ash005" at (150, 120).
  constexpr int kMenuX = 302 + 20, kMenuY = 228 + 130, kListX = 150 + 250, kListY = 120 + 380;
  const uint16_t menuBody = sampledata::kMessageBoxColour, listBody = Rgb(220, 210, 180);
  ASSERT_NE(FramePixel(kListX, kListY), listBody);
  // The death-notice icon on the system page: its face's second line tells it from the other 查询 icons.
  ASSERT_NO_FATAL_FAILURE(PlayPressCommand(U"系统", U"死亡", "查询死亡公告", true));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kMenuX, kMenuY) == menuBody; }));
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("被杀公告", 10, 590));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kListX, kListY) == listBody; }));
  EXPECT_NE(FramePixel(kMenuX, kMenuY), menuBody) << "the menu closed";
  // The notice list shows the one line the server's notice left, its time and then the notice, in blue.
  int x = 0, y = 0, again = 0, againY = 0;
  ASSERT_TRUE(e2e::ScreenText::FindInRows(Frame(), ":Peer将你杀死", 0x001F, 120, 120 + 400, x, y));
  EXPECT_GT(x, 150 + 15) << "after the time";
  EXPECT_FALSE(e2e::ScreenText::FindInRows(Frame(), ":Peer将你杀死", 0x001F, y + 1, 120 + 400, again, againY))
      << "a second line";
}

}  // namespace
