// The control panel's buttons as a person clicks them, in-process on the sample data: two clicks in quick
// succession on a toggle or a stepper (which the real window pairs into a double click) act twice, as on any
// desktop button.
#include <gtest/gtest.h>

#include <string>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"

namespace {

using e2e::PictureCaption;
using e2e::ScreenText;

class E2eHudClicksTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&ScreenText::Font()); }

  void EnterTown(const std::string& account = "tour1") {
    LogIn(account);
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::Find(Frame(), "系统", box); }, 5000)) << "the town's HUD";
    PlayAtPersonsPace();
    Wait(20);
  }
  // The chat-view button 聊, once the pointer has left it: above the message pane's top while the pane shows, at
  // the screen's foot while not.
  bool ChatViewButtonSettles(PictureCaption::Box& box, int ticks = 20) {
    MoveTo(400, 300);
    return RunUntil([&] { return PictureCaption::Find(Frame(), "聊", box); }, ticks);
  }
  // The channel button's caption at the chat line's left, in the bottom band.
  bool ChannelShown(const std::string& name, int& x, int& y) const {
    return ScreenText::FindAnyColourIn(Frame(), name, 0, 560, 400, 600, x, y);
  }
  // The command tags' page number, left of their row, and the row's down button (the first down arrow right of
  // the row).
  bool TagPageShown(const std::string& page) const {
    int x = 0, y = 0;
    return ScreenText::FindAnyColourIn(Frame(), page, 160, 490, 200, 530, x, y);
  }
  bool TagPageDownButton(int& x, int& y) const {
    const auto arrows = e2e::DownArrowIconsIn(Frame(), 500, 470, 560, 560);
    if (arrows.empty()) return false;
    x = arrows.front().first, y = arrows.front().second;
    return true;
  }
};

// Two quick clicks, from 120 ms apart (a quick hand) to 480 ms (a slow one, still a double click for the window).
constexpr int kApart[] = {6, 10, 15, 24};

// 聊 steps through three views: the pane shown, hidden, hidden (the next view), shown again. From the first hidden
// view, two quick clicks on the button (at the screen's foot, where it stays through both hidden views) step on to
// the pane shown again, the button back above it.
TEST_F(E2eHudClicksTest, TwoQuickClicksOnTheChatViewButtonStepTwoViews) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  PictureCaption::Box shown;
  ASSERT_TRUE(ChatViewButtonSettles(shown)) << "聊 above the message pane";
  for (int apart : kApart) {
    SCOPED_TRACE(std::to_string(apart * 20) + " ms apart");
    // From the pane shown (clicked on to it after a case that went wrong), one click hides it.
    PictureCaption::Box at;
    for (int i = 0; i < 3 && ChatViewButtonSettles(at) && at.y != shown.y; ++i) Click(at.CentreX(), at.CentreY());
    ASSERT_TRUE(ChatViewButtonSettles(at) && at.y == shown.y) << "the pane shown";
    Click(at.CentreX(), at.CentreY());
    PictureCaption::Box hidden;
    ASSERT_TRUE(RunUntil([&] { return ChatViewButtonSettles(hidden, 1) && hidden.y > shown.y + 30; }, 20))
        << "the pane hidden, 聊 at the screen's foot";
    Wait(20);
    DoubleClick(hidden.CentreX(), hidden.CentreY(), apart);
    PictureCaption::Box after;
    EXPECT_TRUE(RunUntil([&] { return ChatViewButtonSettles(after, 1) && after.y == shown.y; }, 20))
        << "the pane shown again: 聊 at y " << shown.y << ", found at " << after.y;
    Wait(20);
  }
}

// The channel button steps to the next channel at each click: two quick clicks step two channels on.
TEST_F(E2eHudClicksTest, TwoQuickClicksOnTheChannelButtonStepTwoChannels) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  const char* const channels[] = {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈", "队伍交谈", "好友交谈"};
  for (int apart : kApart) {
    SCOPED_TRACE(std::to_string(apart * 20) + " ms apart");
    int x = 0, y = 0, at = 0;
    while (at < 7 && !ChannelShown(channels[at], x, y)) ++at;
    ASSERT_LT(at, 7) << "the channel button";
    DoubleClick(x + ScreenText::Width(channels[at]) / 2, y + 7, apart);
    at = (at + 2) % 7;
    MoveTo(400, 300);
    EXPECT_TRUE(RunUntil([&] { return ChannelShown(channels[at], x, y); }, 20)) << "two channels on: " << channels[at];
    Wait(20);
  }
}

// The command tags' down button turns a page at each click: two quick clicks turn two pages.
TEST_F(E2eHudClicksTest, TwoQuickClicksOnTheTagPageButtonTurnTwoPages) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  for (int apart : {6, 15}) {
    SCOPED_TRACE(std::to_string(apart * 20) + " ms apart");
    MoveTo(400, 300);
    int page = 1;
    while (page < 6 && !TagPageShown(std::to_string(page))) ++page;
    ASSERT_LT(page, 6) << "the tags' page number";
    int x = 0, y = 0;
    ASSERT_TRUE(TagPageDownButton(x, y)) << "the tags' down button";
    DoubleClick(x, y, apart);
    page += 2;
    MoveTo(400, 300);
    EXPECT_TRUE(RunUntil([&] { return TagPageShown(std::to_string(page)); }, 20)) << "page " << page;
    Wait(20);
  }
}

}  // namespace
