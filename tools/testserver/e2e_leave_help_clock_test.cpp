// What a player meets in the town of the sample data, headless over real TCP, by clicks and keys only:
// leaving the game from the system menu brings the login window back, and a new login over a new connection
// enters the game again; Esc on a help page closes the page and leaves the HUD alone; Esc twice puts the
// control panel back as it was, the clock box included.
#include <gtest/gtest.h>

#include <string>

#include "e2e_caption_probe.h"
#include "e2e_sample_fixture.h"
#include "platform/surface.h"

namespace {

// A pixel of the first system button's picture (the martial-arts button at the top right).
constexpr int kFirstButtonX = 761, kFirstButtonY = 8;

class E2eShellTrapsTest : public e2e::SampleGameTest {
 protected:
  // Logs in with a town account and waits until the HUD's first system button is drawn.
  void EnterTown(const std::string& account) {
    LogIn(account);
    ASSERT_TRUE(RunUntil([&] { return FramePixel(kFirstButtonX, kFirstButtonY) == FirstButtonColour(); }, 5000))
        << "the town's HUD";
  }
  // The first frame of the martial-arts button "yu031" (the sample picture's body colour).
  static uint16_t FirstButtonColour() { return plat::Rgb565(90, 70, 50); }
  size_t LoginRequests() const { return Seen(1).size(); }
};

TEST_F(E2eShellTrapsTest, LeavingTheGameReturnsToTheLoginWindowAndLogsInAnew) {
  EnterTown("tour1");
  ASSERT_EQ(LoginRequests(), 1u);
  // The system menu, its leave button, and yes on the question.
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("系统"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("离开游戏"));
  ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true, 50)) << "yes on the question";
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x05')); })) << "the leave-game request";
  // The login window: its body inside the frame.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(105 + 40, 170 + 70) == plat::Rgb565(70, 60, 90); }))
      << "the login window is back";
  Wait(20);
  EXPECT_EQ(FramePixel(105 + 40, 170 + 70), plat::Rgb565(70, 60, 90)) << "and stays";
  // A new login over a new connection enters the town again.
  Type("tour2");
  Key(plat::Key::Return);
  Type("goodpw1");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return LoginRequests() == 2; })) << "a second login request";
  ASSERT_TRUE(RunUntil([&] { return FramePixel(kFirstButtonX, kFirstButtonY) == FirstButtonColour(); }, 5000))
      << "the town's HUD again";
}

TEST_F(E2eShellTrapsTest, EscOnAHelpPageClosesThePageOnly) {
  EnterTown("tour1");
  Wait(60);
  // The system menu, then its information pages button: the help window's topic list.
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("系统"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("游戏说明"));
  Wait(40);
  const int listX = 290 + 20, listY = 180 + 150;  // inside the topic list, beside the topics
  const uint16_t paper = plat::Rgb565(214, 196, 160);
  ASSERT_EQ(FramePixel(listX, listY), paper) << "the help window's topic list";
  // OK: the first topic's page covers the screen.
  ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("确定"));
  Wait(10);
  ASSERT_NE(FramePixel(listX, listY), paper) << "the page covers the window";
  ASSERT_NE(FramePixel(kFirstButtonX, kFirstButtonY), FirstButtonColour()) << "and the HUD";
  // Esc: the page closes; the topic list and the system buttons are there as before.
  Key(plat::Key::Escape);
  Wait(40);
  EXPECT_EQ(FramePixel(listX, listY), paper) << "back on the topic list";
  EXPECT_EQ(FramePixel(kFirstButtonX, kFirstButtonY), FirstButtonColour()) << "the system buttons stay";
  // Esc once more closes the help window; the HUD stays.
  Key(plat::Key::Escape);
  Wait(40);
  EXPECT_NE(FramePixel(listX, listY), paper) << "the help window is closed";
  EXPECT_EQ(FramePixel(kFirstButtonX, kFirstButtonY), FirstButtonColour()) << "the system buttons stay";
}

TEST_F(E2eShellTrapsTest, EscTwicePutsTheClockBoxBack) {
  EnterTown("tour1");
  Wait(20);
  // The clock box "yu008" (its right end, where the time stands) above the second message pane in the first
  // view; alone at the bottom right in the second.
  const uint16_t clock = plat::Rgb565(70, 60, 50);
  const int x = 720, y = 590;
  ASSERT_NE(FramePixel(x, y), clock);
  Key(plat::Key::Escape);
  Wait(20);
  ASSERT_EQ(FramePixel(x, y), clock) << "one Esc: the clock box at the bottom right";
  Key(plat::Key::Escape);
  Wait(20);
  EXPECT_NE(FramePixel(x, y), clock) << "two Esc: the panel as it was";
  EXPECT_EQ(FramePixel(kFirstButtonX, kFirstButtonY), FirstButtonColour()) << "with the system buttons";
}

}  // namespace
