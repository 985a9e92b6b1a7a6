// What a click reaches, played as a person plays at a table: the card table's result window takes both clicks of
// a person's quick double click on its buttons. 结束 leaves the table on the first press; the second press, which
// the real window makes a double click, lands where the table stood and must reach nothing of the town under it:
// the man does not walk there (no walk request, his coordinate unchanged) and the NPC standing there does not
// talk. 再来 deals again, and its second click opens nothing of the town either. The chat line's pace between two
// lines is told on the notice strip, and a click on a chat row's words lying over the sea sails the boat there.
#include <gtest/gtest.h>

#include <string>

#include "e2e_caption_probe.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_sea_look.h"
#include "e2e_text_probe.h"
#include "windows/hud/qe_hud.h"

namespace {

class E2eClickReachTableTest : public e2e::SampleLobbyTest {
 protected:
  void SetUp() override {
    SampleLobbyTest::SetUp();
    PlayAtPersonsPace();
  }
  // The card table opened and started from the town, its deal passed: the first robot wins and the result window
  // shows with its two buttons.
  void ReachTheResultWindow() {
    ASSERT_TRUE(EnterGame("cards1"));
    Wait(20);
    ASSERT_TRUE(RunUntil([&] { return CoordinateShown(); }, 100)) << "the man's coordinate on the HUD";
    ASSERT_NO_FATAL_FAILURE(OpenGameLobby("步步高升", '\x06'));
    ASSERT_NO_FATAL_FAILURE(OpenFirstLobbyTable());
    ASSERT_NO_FATAL_FAILURE(ChooseLobbyStake("一张牌 2000"));
    Type("10");
    Key(plat::Key::Return);
    ASSERT_TRUE(RunUntil([&] {
      for (const auto& m : Seen(0x98))
        if (m.substr(0, 4) == std::string("\x98\x19\x06\x01", 4)) return true;
      return false;
    }, 50)) << "the table opened";
    Wait(20);
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("开始"));
    ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBD\x01\x02", 4)); }, 600)) << "the dealing's end";
    ASSERT_NO_FATAL_FAILURE(ClickCaptionShown("过"));
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "再来", box); }, 200)) << "the result window";
    ASSERT_TRUE(ParkPointerAway());
    Wait(5);
    walks_ = Seen(6).size();
  }
  // The own man's coordinate as the HUD's coordinate box shows it where he entered.
  bool CoordinateShown() const {
    int x = 0, y = 0;
    return e2e::ScreenText::FindAnyColour(Frame(), "504,  408", x, y);
  }
  // Nothing of the town moved: no walk request went out and no NPC talks.
  void ExpectTownUntouched(const char* what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 60; ++i) {
      Tick();
      ASSERT_FALSE(e2e::NpcTalkShown(Frame())) << "an NPC of the town talks";
    }
    EXPECT_EQ(Seen(6).size(), walks_) << "the man walked";
  }
  size_t walks_ = 0;
};

TEST_F(E2eClickReachTableTest, ADoubleClickOnTheResultWindowsEndLeavesTheTableAndWalksNoOne) {
  ASSERT_NO_FATAL_FAILURE(ReachTheResultWindow());
  e2e::PictureCaption::Box end;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "结束", end));
  DoubleClick(end.CentreX(), end.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBF\x01\x01", 4)); }, 50)) << "the leave";
  e2e::PictureCaption::Box box;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "系统", box); }, 100)) << "the town's HUD";
  ASSERT_NO_FATAL_FAILURE(ExpectTownUntouched("结束 double-clicked"));
  EXPECT_TRUE(CoordinateShown()) << "the man stands where he stood";
}

TEST_F(E2eClickReachTableTest, ADoubleClickOnTheResultWindowsAgainOpensNothingOfTheTown) {
  ASSERT_NO_FATAL_FAILURE(ReachTheResultWindow());
  e2e::PictureCaption::Box again;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "再来", again));
  DoubleClick(again.CentreX(), again.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x98\xBF\x01\x02", 4)); }, 50)) << "play again";
  ASSERT_NO_FATAL_FAILURE(ExpectTownUntouched("再来 double-clicked"));
}

// The chat line's pace, typed as a person types: a line sent 1.75 s after the one before does not go (two lines
// must be 2 s apart), and the notice strip says why while the line stays in the chat line; Return once the pause
// has passed sends it.
class E2eChatPaceTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override {
    StartOnSampleData(&e2e::ScreenText::Font());
    PlayAtPersonsPace();
  }
  bool LineWentOut(const std::string& text) const {
    for (const std::string& m : server_->Seen())
      if (m.size() > text.size() && m[0] == '\x04' && m.compare(m.size() - text.size(), text.size(), text) == 0) return true;
    return false;
  }
};

TEST_F(E2eChatPaceTest, ALineTooSoonAfterTheLastStaysAndTheStripSaysWhy) {
  ASSERT_TRUE(EnterGame("hero1"));
  Wait(150);  // the first line may go 2 s after the entry
  Type("hello");
  const int64_t sent = client_.clock.monotonic;
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return LineWentOut("hello"); }, 50)) << "the first line";
  Type("world");
  ASSERT_TRUE(RunUntil([&] { return client_.clock.monotonic - sent >= 1750; }, 200));
  e2e::StripNoticeWatch pace(Tqe_ControlForm::kChatPaceNotice, e2e::kAnyStripColour);
  KeyPress(plat::Key::Return);
  // (the notices before it on the strip pass first)
  EXPECT_TRUE(RunUntil([&] { return pace.Seen(Frame()); }, 1500)) << "the notice strip tells why the line waits";
  EXPECT_FALSE(LineWentOut("world")) << "the line went out too soon";
  int x = 0, y = 0;
  EXPECT_TRUE(e2e::ScreenText::FindAnyColourIn(Frame(), "world", 160, 570, 560, 600, x, y)) << "the line stays in the chat line";
  Key(plat::Key::Return);
  EXPECT_TRUE(RunUntil([&] { return LineWentOut("world"); }, 50)) << "Return after the pause sends it";
}

// The chat pane's rows lie over the water's upper left at sea; their words are no control, so a click on them
// sails the own boat there as a click on the water does.
class E2eChatRowsAtSeaTest : public e2e::SeaLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override {
    StartOnSampleData(&e2e::ScreenText::Font());
    PlayAtPersonsPace();
  }
};

TEST_F(E2eChatRowsAtSeaTest, AClickOnAChatRowsWordsSailsTheBoat) {
  ASSERT_NO_FATAL_FAILURE(EnterAtSea());
  int x = 0, y = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::ScreenText::FindAnyColour(Frame(), "大家好", x, y); }, 500)) << "a chat row";
  Click(x + e2e::ScreenText::Width("大家好") / 2, y + 7);
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x9C))
      if (m.size() == 9 && m[1] == 16) return true;
    return false;
  }, 100)) << "the boat's sailing order";
}

}  // namespace
