// The first money button of the main screen over real TCP on the headless display: a click on it opens the
// game-point mall full screen, which asks the server for the points ("1w").
#include <gtest/gtest.h>

#include <string>

#include "e2e_fixture.h"

namespace {

constexpr uint16_t kMallColour = 0x3186, kMoneyButtonColour = 0x07E0;

class E2eHooksATest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("BixF001", e2e::SolidPicture(800, 600, kMallColour));
    for (const char* b : {"Btn211", "Btn212"}) menu.Add(b, e2e::SolidPicture(132, 44, kMoneyButtonColour));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  bool MallShown() const { return FramePixel(795, 595) == kMallColour; }
};

TEST_F(E2eHooksATest, TheFirstMoneyButtonOpensTheMall) {
  ASSERT_TRUE(EnterGame());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(660 + 22, 5 + 22) == kMoneyButtonColour; })) << "the money button";
  EXPECT_FALSE(MallShown());
  EXPECT_FALSE(ServerSaw("1w"));
  Click(660 + 22, 5 + 22);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw("1w"); })) << "the mall asks for the points";
  ASSERT_TRUE(RunUntil([&] { return MallShown(); })) << "the mall full screen";
}

}  // namespace
