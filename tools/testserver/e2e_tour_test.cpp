// The acceptance tour: the client built by the game's wiring runs headless on fresh sample data against the
// loopback test server over real TCP, and a player walks through the game with the mouse and the keyboard
// only. Every step is judged by what the screen shows or by what the server received.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e_sample_fixture.h"
#include "platform/surface.h"
#include "platform/system.h"
#include "sampledata.h"

namespace {

constexpr int kTourSystemButtonX = 778;
constexpr int kTourBagButtonY = 150, kTourSystemMenuButtonY = 276;
constexpr int kTourFirstButtonX = 761, kTourFirstButtonY = 8;  // a pixel of the first system button

class E2eTourTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override {
    // The player's terminal speaks UTF-8 (no Chinese locale): typed Chinese reaches the game as GBK.
    if (const char* lang = std::getenv("LANG")) oldLang_ = lang;
    setenv("LANG", "C.UTF-8", 1);
    e2e::SampleGameTest::SetUp();
  }
  void TearDown() override {
    e2e::SampleGameTest::TearDown();
    if (oldLang_.empty()) unsetenv("LANG");
    else setenv("LANG", oldLang_.c_str(), 1);
  }
  // QE_TOUR_SHOTS=<folder> keeps a frame of each step for a look.
  void Shot(const std::string& name) {
    if (const char* dir = std::getenv("QE_TOUR_SHOTS"))
      client_.display.SaveLastFramePng(std::filesystem::path(dir) / (name + ".png"));
  }
  static uint16_t FirstButtonColour() { return plat::Rgb565(90, 70, 50); }
  bool HudShown() const { return FramePixel(kTourFirstButtonX, kTourFirstButtonY) == FirstButtonColour(); }
  // Text typed on a UTF-8 keyboard: the platform hands the game the GBK bytes of what was typed.
  void TypeUtf8(const std::string& utf8) { Type(plat::Utf8ToGbk(utf8)); }
  bool ServerSawBytes(uint8_t kind, const std::string& bytes) const {
    for (const std::string& m : Seen(kind))
      if (m.find(bytes) != std::string::npos) return true;
    return false;
  }
  bool ServerSawAnyWith(const std::string& bytes) const {
    for (const std::string& m : server_->Seen())
      if (m.find(bytes) != std::string::npos) return true;
    return false;
  }

  std::string oldLang_;
};

TEST_F(E2eTourTest, APlayerWalksThroughTheGame) {
  // ---- log in: the town with its HUD
  LogIn("hero1");
  ASSERT_TRUE(RunUntil([&] { return HudShown(); }, 5000)) << "the town's HUD";
  Wait(100);
  Shot("01-town");
  {
    int lit = 0;
    for (int y = 100; y < 440; y += 40)
      for (int x = 200; x < 700; x += 50) lit += FramePixel(x, y) != 0;
    EXPECT_GE(lit, 80) << "the town's ground is drawn";
  }

  // ---- the bag by its system button
  const uint16_t bagBack = FramePixel(200, 300);
  Click(kTourSystemButtonX, kTourBagButtonY);
  Wait(20);
  Shot("02-bag");
  {
    // The window's body, and the first two items' icons in their slots (150 + 81 + 40 n, 30 + 163).
    const uint16_t body = FramePixel(200, 300);
    EXPECT_NE(body, bagBack) << "the bag is drawn";
    const uint16_t first = FramePixel(150 + 81 + 18, 30 + 163 + 18), second = FramePixel(150 + 121 + 18, 30 + 163 + 18);
    EXPECT_NE(first, body) << "the first item's icon";
    EXPECT_NE(second, body) << "the second item's icon";
    EXPECT_NE(first, second) << "two different icons";
  }

  // ---- the world map by Ctrl+M: the own mark on the town
  Click(kTourSystemButtonX, kTourBagButtonY);  // the bag closes
  Wait(10);
  const size_t asked = Seen('z').size();
  CtrlKey(plat::Key::M);
  ASSERT_TRUE(RunUntil([&] { return Seen('z').size() > asked; })) << "the world map asks for the group";
  Wait(4);
  Shot("03-worldmap");
  {
    const sampledata::TownRect town = sampledata::TownOnWorldMap();
    const uint16_t street = plat::Rgb565(170, 150, 110);
    EXPECT_EQ(FramePixel(town.left + 30, town.top + 45), street) << "the town on the world map";
    int marked = 0;
    for (int i = 0; i < 2; ++i) {
      Tick();
      for (int y = town.top; y < town.bottom; ++y)
        for (int x = town.left; x < town.right; ++x) marked += FramePixel(x, y) == 0xF800;
    }
    EXPECT_GT(marked, 0) << "the own mark blinks on the town";
  }
  Key(plat::Key::Space);  // any key closes the map
  Wait(10);

  // ---- the settings from the system menu
  Click(kTourSystemButtonX, kTourSystemMenuButtonY);
  Wait(20);
  Shot("04-sysmenu");
  const uint16_t beforeSettings = FramePixel(300, 100);
  Click(150 + 282 + 70, 30 + 103 + 57 * 3 + 15);
  Wait(30);
  Shot("05-settings");
  const uint16_t settingsBody = FramePixel(300, 100);
  EXPECT_NE(settingsBody, beforeSettings) << "the settings window";
  EXPECT_EQ(FramePixel(560, 440), settingsBody) << "the settings window";
  Click(481, 417);  // its cancel button
  EXPECT_TRUE(RunUntil([&] { return FramePixel(300, 100) != settingsBody; }, 200)) << "cancel closes the settings";

  // ---- chat in two channels, typed in Chinese
  Click(400, 590);
  TypeUtf8("大家好");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawAnyWith(plat::Utf8ToGbk("大家好")); })) << "the first channel's line";
  Shot("06-chat1");
  EXPECT_TRUE(ServerSawBytes(4, plat::Utf8ToGbk("大家好"))) << "the nearby channel's message (kind 4)";
  Wait(150);  // the chat pace
  // The channel list by its button at the chat line: the pop-up stands wholly on the screen, above the
  // chat line (160, 412, 90 x 170); its first entry is the all channel.
  const uint16_t lineBefore = FramePixel(205, 590);
  Click(172, 589);
  Wait(5);
  Shot("065-channels");
  {
    const uint16_t body = FramePixel(205, 440);
    EXPECT_EQ(FramePixel(205, 560), body) << "the pop-up's body down to its bottom";
    EXPECT_NE(FramePixel(205, 400), body) << "its top edge on the screen";
    EXPECT_EQ(FramePixel(205, 590), lineBefore) << "the chat line stays visible below it";
  }
  Click(160 + 12 + 10, 412 + 14 + 5);
  Wait(5);
  Click(400, 590);
  TypeUtf8("今天练武");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawAnyWith(plat::Utf8ToGbk("今天练武")); })) << "the second channel's line";
  Shot("07-chat2");
  EXPECT_FALSE(ServerSawBytes(4, plat::Utf8ToGbk("今天练武"))) << "the all channel's request is not the nearby one";


  // ---- leaving the game: the login window
  Click(kTourSystemButtonX, kTourSystemMenuButtonY);
  Wait(20);
  Click(150 + 282 + 70, 30 + 103 + 57 * 4 + 15);
  Wait(30);
  Click(300 + 8 + 30 + 24, 200 + 8 + 89 + 10);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x05')); })) << "the leave-game request";
  ASSERT_TRUE(RunUntil([&] { return FramePixel(105 + 40, 170 + 70) == plat::Rgb565(70, 60, 90); }))
      << "the login window";
  Shot("99-login");
}

}  // namespace
