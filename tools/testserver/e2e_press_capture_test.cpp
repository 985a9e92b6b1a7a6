// A press belongs to the control it went to, played with the real window's order of events (the pointer's moves,
// the press in one frame and its release in the next): the money button 月卡 moves only on a drag begun on it.
// After a scene game played with presses and held presses ("mgb8", played twice) and after a board table left
// with its question's 取消, 月卡 stays beside 商城 wherever the pointer goes and a click on the town opens
// nothing (the top-up window is known by its MyCard button); a drag begun on 月卡 moves it to a free place, where it
// stands again at the next start, a drop over 指令 puts it back, and a saved place off the screen or over another
// control is not taken at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_large_text_probe.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "sampledata_minigames_b.h"

namespace fs = std::filesystem;

namespace {

// A press as the window sends it: the pointer moves there, the press comes in one frame and its release in the
// next.
template <class Test>
void PressAndRelease(Test& t, int x, int y) {
  t.MoveTo(x, y);
  t.Mouse(plat::InputType::MouseDown, x, y);
  t.Tick();
  t.Mouse(plat::InputType::MouseUp, x, y);
  t.Ticks(2);
}

// The money buttons as the screen shows them, found by their captions.
struct MoneyButtons {
  e2e::PictureCaption::Box mall, card;
  bool shown = false;
  // 月卡 stands right beside 商城, on the same row.
  bool Beside() const { return shown && card.y == mall.y && card.x > mall.x && card.x - mall.x < 60; }
};

template <class Base>
class PressCaptureLook : public Base {
 public:
  using Base::Frame;
  using Base::Mouse;
  using Base::MoveTo;
  using Base::Tick;
  using Base::Ticks;

 protected:
  MoneyButtons Money() const {
    MoneyButtons m;
    m.shown = e2e::PictureCaption::Find(Frame(), "商城", m.mall) && e2e::PictureCaption::Find(Frame(), "月卡", m.card);
    return m;
  }
  // The top-up window, by its MyCard button's face.
  bool TopUpShown() const {
    e2e::PictureCaption::Box box;
    return e2e::PictureCaption::Find(Frame(), "MyCard", box);
  }
  // The pointer goes over the screen in a person's strokes, a few frames at each point: 月卡 stays where it
  // stood, beside 商城, and nothing opens over the town (the top-up window).
  void ExpectMonthCardStaysWhilePointerMoves(const char* when) {
    SCOPED_TRACE(when);
    MoneyButtons before;
    ASSERT_TRUE(this->RunUntil([&] { return (before = Money()).shown; }, 200)) << "the money buttons";
    EXPECT_TRUE(before.Beside()) << "月卡 at " << before.card.x << "," << before.card.y << ", 商城 at " << before.mall.x
                                 << "," << before.mall.y;
    static constexpr int kPoints[][2] = {{400, 300}, {600, 200}, {700, 120}, {770, 150}, {200, 250}, {500, 350}};
    for (const auto& [x, y] : kPoints) {
      MoveTo(x, y);
      Ticks(3);
      const MoneyButtons now = Money();
      ASSERT_TRUE(now.shown) << "the money buttons with the pointer at " << x << "," << y;
      EXPECT_EQ(now.card.x, before.card.x) << "月卡 followed the pointer to " << x << "," << y;
      EXPECT_EQ(now.card.y, before.card.y) << "月卡 followed the pointer to " << x << "," << y;
    }
    // A click on a plain spot of the town drops nothing there and opens nothing.
    int px = 0, py = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 500, 300, px, py)) << "a plain spot of the town";
    PressAndRelease(*this, px, py);
    Ticks(10);
    const MoneyButtons after = Money();
    EXPECT_TRUE(after.shown && after.card.x == before.card.x && after.card.y == before.card.y) << "月卡 after a click";
    EXPECT_FALSE(TopUpShown()) << "the top-up window opened";
  }
};

class E2ePressCaptureTest : public PressCaptureLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
  bool LossShown() const {
    int x = 0, y = 0;
    for (bool outlined : {true, false})
      if (e2e::LargeScreenText::FindIn(Frame(), "闯 关 失 败", 0xFFE0, 200, 150, 600, 350, x, y, outlined)) return true;
    return false;
  }
  size_t Starts() const {
    size_t n = 0;
    for (const std::string& m : server_->Seen()) n += m == std::string("\x24\x05\x02", 3);
    return n;
  }
  size_t Ends() const {
    size_t n = 0;
    for (const std::string& m : server_->Seen()) n += m == std::string("\x24\x05\x01", 3);
    return n;
  }
  void Drag(int fromX, int fromY, int toX, int toY);
  // The program ended as the player ends it and started again on the same folders.
  void Restart() {
    client_.Stop();
    server_.reset();
    client_.Prepare();
    StartClient(fs::current_path());
  }
  // The fire-toad game played as a player plays it before he walks into the fire: clicks on the cave, a press
  // held over a few frames while the pointer moves (he squats), then the left arrow; the loss stands 3 s and
  // the game ends.
  void PlayFireToadToItsLoss() {
    ASSERT_TRUE(RunUntil([&] {
      e2e::NpcColourBox coat;
      return e2e::NpcColourBoxOf(Frame(), sampledata::kToadManCoat, coat, 80, 10, 720, 490);
    }, 100)) << "the player's figure";
    for (const auto& [x, y] : {std::pair{400, 200}, std::pair{600, 300}, std::pair{300, 150}}) PressAndRelease(*this, x, y);
    MoveTo(450, 250);
    Mouse(plat::InputType::MouseDown, 450, 250);
    Tick();
    for (int x = 460; x <= 520; x += 20) {
      Mouse(plat::InputType::MouseMove, x, 260);
      Tick();
    }
    Mouse(plat::InputType::MouseUp, 520, 260);
    Ticks(2);
    const size_t ends = Ends();
    KeyEvent(plat::InputType::KeyDown, plat::Key::Left);
    Tick();
    KeyEvent(plat::InputType::KeyUp, plat::Key::Left);
    Ticks(2);
    ASSERT_TRUE(RunUntil([&] { return LossShown(); }, 150)) << "burnt: the loss";
    ASSERT_TRUE(RunUntil([&] { return Ends() > ends; }, 300)) << "the game's end";
  }
};

TEST_F(E2ePressCaptureTest, AfterEachSceneGameTheMonthCardStaysBesideTheMall) {
  ASSERT_TRUE(EnterGame("mgb8"));
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("game " + std::to_string(round));
    ASSERT_TRUE(RunUntil([&] { return Starts() == static_cast<size_t>(round); }, 300)) << "the game offered";
    ASSERT_NO_FATAL_FAILURE(PlayFireToadToItsLoss());
    ASSERT_NO_FATAL_FAILURE(ExpectMonthCardStaysWhilePointerMoves("after the game"));
    ClockForward(8000);  // the game is offered again 8 s after its end
  }
}

// A drag as a person makes it: the press on the control in one frame, the pointer's moves over the next frames,
// the release at the end.
void E2ePressCaptureTest::Drag(int fromX, int fromY, int toX, int toY) {
  MoveTo(fromX, fromY);
  Mouse(plat::InputType::MouseDown, fromX, fromY);
  Tick();
  for (int i = 1; i <= 5; ++i) {
    Mouse(plat::InputType::MouseMove, fromX + (toX - fromX) * i / 5, fromY + (toY - fromY) * i / 5);
    Tick();
  }
  Mouse(plat::InputType::MouseUp, toX, toY);
  Ticks(3);
}

// 月卡 dragged by a press on it goes where it is dropped when that place is free; dropped over 指令 it goes back,
// and 指令 stays in view; a click on it opens the top-up window; after a restart it stands where it was dropped. A
// layout saved by an earlier run with 商城 off
// the screen and 月卡 over 指令 is not taken at the next start: both stand at their first places again.
TEST_F(E2ePressCaptureTest, MonthCardMovesOnlyByADragOnItToAFreePlaceAndABadSavedPlaceIsPutBack) {
  ASSERT_TRUE(EnterGame());
  MoneyButtons first;
  ASSERT_TRUE(RunUntil([&] { return (first = Money()).shown; }, 200)) << "the money buttons";
  ASSERT_TRUE(first.Beside());
  int px = 0, py = 0;
  ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 450, 250, px, py)) << "a plain spot of the town";
  Drag(first.card.CentreX(), first.card.CentreY(), px, py);
  MoneyButtons moved;
  ASSERT_TRUE(RunUntil([&] { return (moved = Money()).shown; }, 10)) << "the money buttons";
  EXPECT_NEAR(moved.card.CentreX(), px, 3) << "月卡 where it was dropped";
  EXPECT_NEAR(moved.card.CentreY(), py, 12) << "月卡 where it was dropped";
  EXPECT_EQ(moved.mall.x, first.mall.x) << "商城 stays";

  e2e::PictureCaption::Box command;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "指令", command)) << "the command button";
  Drag(moved.card.CentreX(), moved.card.CentreY(), command.CentreX(), command.CentreY());
  ParkPointerAway();
  Ticks(3);
  MoneyButtons back = Money();
  EXPECT_TRUE(back.shown && back.card.x == moved.card.x && back.card.y == moved.card.y) << "月卡 back where it stood";
  EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), "指令", command)) << "指令 in view";

  PressAndRelease(*this, back.card.CentreX(), back.card.CentreY());
  EXPECT_TRUE(RunUntil([&] { return TopUpShown(); }, 50)) << "a click on 月卡 opens the top-up window";

  // The next start (the program ended and started again in its "diziv" folder) shows 月卡 where it was dropped.
  Restart();
  ASSERT_TRUE(EnterGame());
  MoneyButtons again;
  ASSERT_TRUE(RunUntil([&] { return (again = Money()).shown; }, 200)) << "the money buttons after the restart";
  EXPECT_EQ(again.card.x, moved.card.x) << "月卡 where it was dropped before the restart";
  EXPECT_EQ(again.card.y, moved.card.y) << "月卡 where it was dropped before the restart";
  EXPECT_EQ(again.mall.x, first.mall.x) << "商城 at its own place";

  // The layout file the drops wrote (in the data folder, beside the program's folder), rewritten as a damaged
  // earlier run would have left it.
  std::vector<fs::path> layouts;
  for (const fs::path& folder : {fs::current_path() / "prlfile", fs::current_path().parent_path() / "share" / "prlfile"})
    if (fs::is_directory(folder))
      for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind("MoneyBtn", 0) == 0) layouts.push_back(e.path());
  ASSERT_EQ(layouts.size(), 1u) << "the money buttons' layout file";
  ASSERT_TRUE(plat::WriteFileAtomic(layouts[0], plat::ByteWriter().I32(-20).I32(300).I32(command.x).I32(command.y).Take()));
  Restart();
  ASSERT_TRUE(EnterGame());
  MoneyButtons restarted;
  ASSERT_TRUE(RunUntil([&] { return (restarted = Money()).shown; }, 200)) << "the money buttons after the restart";
  EXPECT_EQ(restarted.mall.x, first.mall.x);
  EXPECT_EQ(restarted.mall.y, first.mall.y);
  EXPECT_EQ(restarted.card.x, first.card.x);
  EXPECT_EQ(restarted.card.y, first.card.y);
  EXPECT_TRUE(e2e::PictureCaption::Find(Frame(), "指令", command)) << "指令 in view";
}

// A board table left by its end question's 取消: 月卡 stays beside 商城 as the pointer moves on in the town.
class E2ePressCaptureTableTest : public PressCaptureLook<e2e::SampleLobbyTest> {};

TEST_F(E2ePressCaptureTableTest, AGobangTableLeftByCancelLeavesTheMonthCardBesideTheMall) {
  ASSERT_TRUE(EnterGame("board1"));
  Wait(20);
  ASSERT_NO_FATAL_FAILURE(OpenGameLobby("五子棋", '\x04'));
  ASSERT_NO_FATAL_FAILURE(OpenAndStartTable('\x04'));
  const auto press = [&](const char* caption) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), caption, box); }, 150)) << caption;
    PressAndRelease(*this, box.CentreX(), box.CentreY());
  };
  ASSERT_NO_FATAL_FAILURE(press("认输"));
  ASSERT_NO_FATAL_FAILURE(press("确定"));
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "你输了！", x, y); }, 250)) << "the loss";
  ASSERT_NO_FATAL_FAILURE(press("取消"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\x16\x05\x00", 4)); }, 50)) << "out of the table";
  ASSERT_NO_FATAL_FAILURE(ExpectMonthCardStaysWhilePointerMoves("after the table"));
}

}  // namespace
