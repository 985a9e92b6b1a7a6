// The miscellaneous feature and extension messages over real TCP on the headless display (account "ext1"):
// the entry's messages show their notices, and the own figure takes the transformed look.
#include <gtest/gtest.h>

#include "e2e_notice_look.h"
#include "e2e_fixture.h"
#include "e2e_play_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"
#include "sampledata.h"

namespace {

class E2eExtTest : public e2e::GameTest {};

TEST_F(E2eExtTest, EntryMessagesShowTheirNotices) {
  const auto prog = WriteFolder();
  e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share");
  StartClient(prog);
  ASSERT_TRUE(EnterGame("ext1"));
  // The notices scroll along the chat strip one after another, each whole on it for a while.
  for (const char* text : {"抹施毒成功", "自宫成功", "离线练功设定成功", "钱庄已上锁"})
    EXPECT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), text); }, 1500)) << text;
}

class E2eExtSampleTest : public e2e::SampleGameTest {};

// On the sample data the own man, transformed on entry, shows at his place in the transformed look's robe.
TEST_F(E2eExtSampleTest, TheTransformedOwnManShowsInHisNewLook) {
  ASSERT_TRUE(EnterGame("ext1"));
  Noon();
  int x = 0, y = 0;
  EXPECT_TRUE(RunUntil([&] {
    return e2e::PlayOwnFigure(Frame(), x, y) && FramePixel(x, y) == sampledata::kTransformedRobeColour;
  }, 200)) << "the own man's figure in the transformed robe in the view's middle";
}

}  // namespace
