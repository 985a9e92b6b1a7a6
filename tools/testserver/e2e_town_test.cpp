// The town of the sample data as a player meets it, headless over real TCP, by clicks and keys on what the
// screen shows: clicks on the HUD's clock box and on an open window's empty space stay with them and never walk
// the man, while a click on the open ground, or on a chat row's words lying over it, does; Alt+F4 asks as the system menu's leave
// does and its yes sends the leave message before the program ends.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"

namespace {

using e2e::PictureCaption;
using e2e::ScreenText;

class E2eTownTest : public e2e::SampleGameTest {
 protected:
  // The sample data with the text probe's font, so that the texts the client draws can be read.
  void SetUp() override { StartOnSampleData(&ScreenText::Font()); }

  // Logs in with a town account and waits for the HUD: its system button "系统".
  void EnterTown(const std::string& account) {
    LogIn(account);
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return CaptionShown("系统", box); }, 5000)) << "the town's HUD";
  }
  // Where a caption shows, drawn into a picture or by the client: its box.
  bool CaptionShown(const std::string& caption, PictureCaption::Box& box) const {
    if (PictureCaption::Find(Frame(), caption, box)) return true;
    if (!ScreenText::FindAnyColour(Frame(), caption, box.x, box.y)) return false;
    box.w = ScreenText::Width(caption);
    box.h = 15;
    return true;
  }
  // Clicks the middle of a caption, once it shows.
  void ClickCaption(const std::string& caption) {
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return CaptionShown(caption, box); }, 200)) << "the caption " << caption;
    Click(box.CentreX(), box.CentreY());
  }
  // Where a text the client draws shows (any colour): its middle; false when it does not show.
  bool TextMiddle(const std::string& text, int& x, int& y) const {
    if (!ScreenText::FindAnyColour(Frame(), text, x, y)) return false;
    x += ScreenText::Width(text) / 2;
    y += 7;
    return true;
  }
  // The local time as the HUD's clock shows it.
  static std::string ClockText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", local.tm_hour, local.tm_min);
    return text;
  }
  size_t Walks() const { return Seen(6).size(); }
};

TEST_F(E2eTownTest, ClicksOnTheClockChatRowsAndWindowsStayThereAndTheGroundWalks) {
  ASSERT_NO_FATAL_FAILURE(EnterTown("tour1"));
  Wait(50);
  int x = 0, y = 0;
  // The clock box: a click on its time.
  ASSERT_TRUE(RunUntil([&] { return TextMiddle(ClockText(), x, y); }, 100)) << "the clock";
  Click(x, y);
  Wait(30);
  EXPECT_EQ(Walks(), 0u) << "a click on the clock box walks the man";
  // A chat row the town's people said: its words lie over the field and are no control, so a click on them walks
  // the man there as a click on the ground does.
  ASSERT_TRUE(RunUntil([&] { return TextMiddle("大家好", x, y); }, 500)) << "a chat row";
  Click(x, y);
  EXPECT_TRUE(RunUntil([&] { return Walks() > 0; }, 50)) << "a click on a chat row's words walks the man";
  Wait(100);  // he walks there
  const size_t walks = Walks();
  // The system menu, and a click between two of its buttons.
  ASSERT_NO_FATAL_FAILURE(ClickCaption("系统"));
  PictureCaption::Box first, second;
  ASSERT_TRUE(RunUntil([&] {
    return CaptionShown("上线时间", first) && CaptionShown("游戏说明", second);
  }, 50)) << "the system menu";
  Click(first.CentreX(), (first.CentreY() + second.CentreY()) / 2);
  Wait(30);
  EXPECT_EQ(Walks(), walks) << "a click on the menu's empty space does not walk the man";
  // Closed again by its system button: a click on open ground (grass with no figure, item or window on it),
  // right of the man in the middle of the view, walks him (a man may stroll under the pointer meanwhile, so the
  // ground is looked for again before each try).
  ASSERT_NO_FATAL_FAILURE(ClickCaption("系统"));
  Wait(10);
  bool walked = false;
  for (int row : {380, 350, 320}) {
    MoveTo(10, 590);
    ASSERT_TRUE(e2e::PlayOpenGround(Frame(), 710, row, x, y)) << "open ground right of the man";
    Click(x, y);
    if ((walked = RunUntil([&] { return Walks() > walks; }, 50))) break;
  }
  EXPECT_TRUE(walked) << "a click on the ground walks the man";
}

TEST_F(E2eTownTest, AltF4AsksAndLeavesAsTheSystemMenuDoes) {
  ASSERT_NO_FATAL_FAILURE(EnterTown("tour1"));
  KeyPress(plat::Key::F4, plat::kAlt);
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return TextMiddle("确定要离开游戏", x, y); }, 50)) << "the leave question";
  EXPECT_FALSE(client_.form->Closed) << "the program waits for the answer";
  EXPECT_FALSE(ServerSaw(std::string(1, '\x05')));
  ASSERT_NO_FATAL_FAILURE(ClickCaption("确定"));
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x05')); }, 100)) << "the leave message";
  EXPECT_TRUE(client_.form->Closed) << "and the program ends";
}

}  // namespace
