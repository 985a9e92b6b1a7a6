// The first money button of the main screen (商城) over real TCP on the headless display: a click on it opens the
// game-point mall full screen, which asks the server for the points ("1w").
#include <gtest/gtest.h>

#include <string>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"

namespace {

constexpr uint16_t kMallColour = 0x3186, kMoneyButtonColour = 0x07E0;

class E2eHooksATest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("BixF001", e2e::SolidPicture(800, 600, kMallColour));
    // The money buttons with the sample faces: 商城 and 月卡.
    for (const char* b : {"Btn211", "Btn212"}) menu.Add(b, e2e::FacedPicture(b, 132, 44, kMoneyButtonColour));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  bool MallShown() const { return FramePixel(795, 595) == kMallColour; }
};

TEST_F(E2eHooksATest, TheFirstMoneyButtonOpensTheMall) {
  ASSERT_TRUE(EnterGame());
  e2e::PictureCaption::Box mall;
  ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), "商城", mall); })) << "the money button";
  EXPECT_FALSE(MallShown());
  EXPECT_FALSE(ServerSaw("1w"));
  Click(mall.CentreX(), mall.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw("1w"); })) << "the mall asks for the points";
  ASSERT_TRUE(RunUntil([&] { return MallShown(); })) << "the mall full screen";
}

}  // namespace
