#include "platform/end_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <vector>

#include "platform/display.h"

namespace plat {
namespace {

void (*CurrentHandler(int sig))(int) {
  struct sigaction now {};
  sigaction(sig, nullptr, &now);
  return now.sa_handler;
}

// A signal that ends the program comes once as an End event of the display's input, after what the window
// sent; the handlers there were before come back afterwards.
TEST(EndSignals, SigtermAndSigintBecomeOneEndEventEach) {
  const auto termBefore = CurrentHandler(SIGTERM);
  const auto intBefore = CurrentHandler(SIGINT);
  InstallEndSignals();
  HeadlessDisplay d;
  std::vector<InputEvent> out;
  d.PollEvents(out);
  EXPECT_TRUE(out.empty());
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    InputEvent key;
    key.type = InputType::KeyDown;
    key.key = Key::Space;
    d.InjectEvent(key);
    ASSERT_EQ(raise(sig), 0);  // the process goes on
    out.clear();
    d.PollEvents(out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, InputType::KeyDown);
    EXPECT_EQ(out[1].type, InputType::End);
    out.clear();
    d.PollEvents(out);
    EXPECT_TRUE(out.empty()) << "once";
    // The next run of the client (installed again) hears the next signal.
    RestoreEndSignals();
    InstallEndSignals();
  }
  RestoreEndSignals();
  EXPECT_EQ(CurrentHandler(SIGTERM), termBefore);
  EXPECT_EQ(CurrentHandler(SIGINT), intBefore);
  EXPECT_FALSE(TakeEndRequest());
}

// While the first signal's end is still under way, a second one ends the process as the signal does unhandled.
TEST(EndSignals, ASecondSignalEndsAtOnce) {
  EXPECT_EXIT(
      {
        InstallEndSignals();
        raise(SIGTERM);
        if (!TakeEndRequest()) _exit(3);
        raise(SIGTERM);
        _exit(4);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace plat
