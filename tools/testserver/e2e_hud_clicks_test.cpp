// The control panel's buttons as a person clicks them, in-process on the sample data: two clicks in quick
// succession on a toggle or a stepper (which the real window pairs into a double click) act twice, as on any
// desktop button; the panel's toggles are kept by every way of leaving the program.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <ostream>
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

// The control panel's toggles, each clicked as a player finds it: the round button at the gauges' top left folds
// them into one compact row (the button then stands at the row's top left, by the screen's foot), the up arrow
// at the shortcut rows' top folds the rows away (the arrow then stands at the foot too), and 收 under the system
// buttons slides their column up out of view (收 then stands at the screen's top). The program ended by SIGTERM
// or by the close box and its OK, and started again, shows the panel as the player left it.
enum class TLeave { Sigterm, CloseBox };
void PrintTo(TLeave way, std::ostream* os) { *os << (way == TLeave::Sigterm ? "SIGTERM" : "the close box"); }

class E2ePanelTogglesKeptTest : public E2eHudClicksTest, public ::testing::WithParamInterface<TLeave> {
 protected:
  // A round button's face: a disc of one ink 13 pixels across (its middle row and column whole, its corners
  // not ink) inside the rectangle; its middle.
  bool RoundButtonIn(int left, int top, int right, int bottom, int& x, int& y) const {
    for (int cy = top + 7; cy < bottom - 7; ++cy)
      for (int cx = left + 7; cx < right - 7; ++cx) {
        const uint16_t ink = FramePixel(cx, cy);
        bool disc = FramePixel(cx - 7, cy) != ink && FramePixel(cx + 7, cy) != ink &&
                    FramePixel(cx, cy - 7) != ink && FramePixel(cx, cy + 7) != ink;
        for (int k = -6; k <= 6 && disc; ++k) disc = FramePixel(cx + k, cy) == ink && FramePixel(cx, cy + k) == ink;
        for (int sx : {-6, 6})
          for (int sy : {-6, 6}) disc = disc && FramePixel(cx + sx, cy + sy) != ink;
        if (disc) {
          x = cx, y = cy;
          return true;
        }
      }
    return false;
  }
  // The gauges' round button, in the panel's left part.
  bool GaugesButton(int& x, int& y) const { return RoundButtonIn(0, 380, 160, 600, x, y); }
  // The shortcut rows' arrow: the highest up arrow over the panel's middle part (right of the gauges, left of the
  // tag page buttons).
  bool RowsButton(int& x, int& y) const {
    const auto arrows = e2e::UpArrowIconsIn(Frame(), 160, 440, 520, 600);
    if (arrows.empty()) return false;
    x = arrows.front().first, y = arrows.front().second;
    return true;
  }
  bool SystemButtonsShown() const {
    PictureCaption::Box box;
    return PictureCaption::Find(Frame(), "系统", box);
  }
  bool SlideButton(PictureCaption::Box& box) const { return PictureCaption::Find(Frame(), "收", box); }

  void Leave(TLeave way) {
    if (way == TLeave::Sigterm) {
      ASSERT_EQ(raise(SIGTERM), 0);
    } else {
      plat::InputEvent close;
      close.type = plat::InputType::Quit;
      client_.display.InjectEvent(close);
      ASSERT_TRUE(AnswerQuestion(kSampleQuestion, true, 50)) << "the close box's question, its OK";
    }
    ASSERT_TRUE(RunUntil([&] { return client_.form->Closed; }, 100)) << "the program ends";
    client_.Stop();
    server_.reset();
    client_.Prepare();
    StartClient(std::filesystem::current_path());
  }
};

TEST_P(E2ePanelTogglesKeptTest, ThePanelsTogglesOutliveLeaving) {
  ASSERT_NO_FATAL_FAILURE(EnterTown());
  int gx = 0, gy = 0, rx = 0, ry = 0;
  PictureCaption::Box slide;
  MoveTo(400, 300);
  ASSERT_TRUE(RunUntil([&] { return GaugesButton(gx, gy); }, 20)) << "the gauges' round button";
  ASSERT_TRUE(RowsButton(rx, ry)) << "the shortcut rows' arrow";
  ASSERT_TRUE(SlideButton(slide) && SystemButtonsShown()) << "the system buttons and 收";
  // Each toggle clicked: its button goes where the folded panel puts it.
  Click(gx, gy);
  MoveTo(400, 300);
  int foldedGx = 0, foldedGy = 0;
  ASSERT_TRUE(RunUntil([&] { return GaugesButton(foldedGx, foldedGy) && foldedGy > gy + 50; }, 20)) << "the gauges folded";
  Click(rx, ry);
  MoveTo(400, 300);
  int foldedRx = 0, foldedRy = 0;
  ASSERT_TRUE(RunUntil([&] { return RowsButton(foldedRx, foldedRy) && foldedRy > ry + 50; }, 20)) << "the rows folded";
  Click(slide.CentreX(), slide.CentreY());
  MoveTo(400, 300);
  PictureCaption::Box slid;
  ASSERT_TRUE(RunUntil([&] { return !SystemButtonsShown() && SlideButton(slid) && slid.y < slide.y - 200; }, 100))
      << "the system buttons slid away";
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(Leave(GetParam()));
  ASSERT_TRUE(EnterGame("tour1"));
  Wait(20);
  MoveTo(400, 300);
  int x = 0, y = 0;
  EXPECT_TRUE(RunUntil([&] { return GaugesButton(x, y) && y == foldedGy; }, 50))
      << "the gauges stay folded: their button at y " << foldedGy << ", found at " << y;
  EXPECT_TRUE(RunUntil([&] { return RowsButton(x, y) && y == foldedRy; }, 50))
      << "the rows stay folded: their arrow at y " << foldedRy << ", found at " << y;
  PictureCaption::Box again;
  EXPECT_TRUE(RunUntil([&] { return !SystemButtonsShown() && SlideButton(again) && again.y == slid.y; }, 100))
      << "the system buttons stay away: 收 at y " << slid.y << ", found at " << again.y;
}

INSTANTIATE_TEST_SUITE_P(Ways, E2ePanelTogglesKeptTest, ::testing::Values(TLeave::Sigterm, TLeave::CloseBox),
                         [](const ::testing::TestParamInfo<TLeave>& info) {
                           return info.param == TLeave::Sigterm ? std::string("Sigterm") : std::string("CloseBox");
                         });

}  // namespace
