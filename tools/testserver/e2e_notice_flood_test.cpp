// A server that floods the notice strip over real TCP on the headless display ("player1"): ten service
// notices a tick for 300 ticks, far more than the strip can show. Once the flood stops, a notice the server
// sends after it reaches the player's strip within the time the strip takes to pass what it keeps at most, not
// after the hours the whole flood would take; the warning log says how many notices made way, in a few lines.
#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"
#include "e2e_notice_look.h"
#include "e2e_text_probe.h"

namespace {

class E2eNoticeFloodTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share");
    StartClient(prog);
  }
  // The service result that shows its text on the notice strip.
  void PushNotice(const std::string& text) { server_->Push(26, std::string("\x64", 1) + text); }
  static int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(E2eNoticeFloodTest, TheNoticeAfterAFloodReachesTheStripSoon) {
  ASSERT_TRUE(EnterGame());
  constexpr int kTicks = 300, kPerTick = 10;
  for (int t = 0; t < kTicks; ++t) {
    for (int i = 0; i < kPerTick; ++i) PushNotice("f" + std::to_string(t * kPerTick + i));
    Tick();
  }
  PushNotice("the last word");
  // The strip keeps at most a few hundred of the flood's notices, each of 2 to 5 bytes passing in at most 11
  // ticks behind its six blanks: some 3,000 ticks. The whole flood would take over 30,000.
  EXPECT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "the last word"); }, 4000))
      << "the notice after the flood";
  const std::string warnings = WarningLogText();
  const int lines = CountOf(warnings, "waiting notices dropped");
  EXPECT_GE(lines, 1) << "the dropped notices are logged";
  EXPECT_LE(lines, kTicks * kPerTick / 64 + 1) << "one line per drop, not per notice";
}

}  // namespace
