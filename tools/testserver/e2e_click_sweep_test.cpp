// The click sweep: every window and game that the test server opens on entry for an account, pressed as a person
// presses it, leaves the town under it untouched. Each of the window's controls (found by its caption) and its
// empty parts between them, and each part of a game's screen while the game runs, gets a person's quick pair of
// clicks (press and release each in frames of their own, the second press 300 ms after the first, which the real
// window makes a double click); a control may act on its click and close its window, and the second click then
// lands where the window stood. After each pair the own man has not walked (no walk request reached the server)
// and no NPC of the town talks.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"

namespace {

// An account and what it opens on entry: a window with these controls (their captions, pressed in this order
// while they show), or a game whose screen covers the field (none).
struct SweepCase {
  const char* account;
  std::vector<const char*> controls;
};

void PrintTo(const SweepCase& c, std::ostream* os) { *os << c.account; }

class E2eClickSweepTest : public e2e::SampleGameTest, public ::testing::WithParamInterface<SweepCase> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }

  // A control's caption: on its picture, or written in the small or the medium font.
  bool CaptionShown(const char* caption, e2e::PictureCaption::Box& box) const {
    if (e2e::PlayCaptionShown(Frame(), caption, box)) return true;
    if (!e2e::ScreenText::FindMediumAnyColour(Frame(), caption, box.x, box.y)) return false;
    box.w = 2 * e2e::ScreenText::Width(caption), box.h = 20;
    return true;
  }
  // A scene game runs from the client's report of its start to the report of its end.
  bool GameRuns() const {
    bool runs = false;
    for (const std::string& m : server_->Seen()) {
      if (m == std::string("\x24\x05\x02", 3)) runs = true;
      if (m == std::string("\x24\x05\x01", 3)) runs = false;
    }
    return runs;
  }
  // A person's quick pair of clicks at (x, y), then a look at the town for a second: no walk, no NPC talking.
  void PressTwiceAndLook(int x, int y, const std::string& what) {
    SCOPED_TRACE(what + " at " + std::to_string(x) + "," + std::to_string(y));
    DoubleClick(x, y);
    for (int i = 0; i < 50; ++i) {
      Tick();
      ASSERT_FALSE(e2e::NpcTalkShown(Frame())) << "an NPC of the town talks";
    }
    ASSERT_EQ(Seen(6).size(), walks_) << "the own man walked";
  }
  size_t walks_ = 0;
};

TEST_P(E2eClickSweepTest, PressesOnWhatOpensOnEntryLeaveTheTownUntouched) {
  const SweepCase& c = GetParam();
  ASSERT_TRUE(EnterGame(c.account));
  PlayAtPersonsPace();
  walks_ = Seen(6).size();
  if (c.controls.empty()) {
    // A game: a grid of presses over its screen while it runs.
    ASSERT_TRUE(RunUntil([&] { return GameRuns(); })) << "the game";
    Wait(10);
    int presses = 0;
    for (int y : {60, 180, 300, 420})
      for (int x : {130, 260, 400, 540, 670}) {
        if (!GameRuns()) break;
        ASSERT_NO_FATAL_FAILURE(PressTwiceAndLook(x, y, "the game's screen"));
        ++presses;
      }
    EXPECT_GT(presses, 3) << "the game ran through a few presses";
    return;
  }
  // A window: first the empty parts between its controls (the middle of each two that show together), then each
  // control that shows.
  e2e::PictureCaption::Box first;
  ASSERT_TRUE(RunUntil([&] { return CaptionShown(c.controls.front(), first); }, 700)) << "the window's " << c.controls.front();
  Wait(20);
  std::vector<std::pair<int, int>> between;
  std::vector<e2e::PictureCaption::Box> shown;
  for (const char* caption : c.controls) {
    e2e::PictureCaption::Box box;
    if (CaptionShown(caption, box)) shown.push_back(box);
  }
  for (size_t i = 0; i + 1 < shown.size(); ++i)
    between.push_back({(shown[i].CentreX() + shown[i + 1].CentreX()) / 2, (shown[i].CentreY() + shown[i + 1].CentreY()) / 2});
  for (const auto& [x, y] : between) ASSERT_NO_FATAL_FAILURE(PressTwiceAndLook(x, y, "the window's empty part"));
  int pressed = 0;
  for (const char* caption : c.controls) {
    ASSERT_TRUE(ParkPointerAway());
    e2e::PictureCaption::Box box;
    if (!RunUntil([&] { return CaptionShown(caption, box); }, 50)) continue;
    ASSERT_NO_FATAL_FAILURE(PressTwiceAndLook(box.CentreX(), box.CentreY(), caption));
    ++pressed;
  }
  EXPECT_GT(pressed, 0);
}

// The accounts whose entry opens a window (its buttons as ACCOUNTS.md names them) or a scene game.
INSTANTIATE_TEST_SUITE_P(
    Windows, E2eClickSweepTest,
    ::testing::Values(SweepCase{"horse1", {"确定", "取消"}}, SweepCase{"service1", {"领取奖励"}},
                      SweepCase{"slot1", {"确定"}}, SweepCase{"homerent1", {"确定", "取消"}},
                      SweepCase{"inlay1", {"确定"}}, SweepCase{"contest1", {"确定"}},
                      SweepCase{"yard1", {"造 新 船"}}, SweepCase{"trade1", {"买入", "确定"}}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.account); });

INSTANTIATE_TEST_SUITE_P(
    Games, E2eClickSweepTest,
    ::testing::Values(SweepCase{"mga1", {}}, SweepCase{"mga2", {}}, SweepCase{"mga3", {}}, SweepCase{"mga4", {}},
                      SweepCase{"mga5", {}}, SweepCase{"mga6", {}}, SweepCase{"mga7", {}}, SweepCase{"mga8", {}},
                      SweepCase{"mgb1", {}}, SweepCase{"mgb2", {}}, SweepCase{"mgb3", {}}, SweepCase{"mgb4", {}},
                      SweepCase{"mgb5", {}}, SweepCase{"mgb6", {}}, SweepCase{"mgb7", {}}, SweepCase{"mgb8", {}}),
    [](const ::testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.account); });

}  // namespace
