// The HUD of the own character on the headless display, against the loopback test server over real TCP:
// the energy gauge as wide as the entry's values, widened by the server's attribute update; a typed chat
// line leaving as the whisper request and echoed; the rebirth window opened by the server and its request;
// the combination invitation answered on its question.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_hud_look.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"
#include "platform/display.h"
#include "platform/system.h"
#include "testserver.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_state.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kEnergy = 0x07E0 ^ 0x0011, kQi = 0xF81F, kYesColour = 0x2945, kNoColour = 0x5ACB;
constexpr uint16_t kHudBagColour = 0x6B4D, kHudRebirthColour = 0x9A6B;

std::string Solid(int w, int h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
  return testkit::PlainPicEntryBytes(w, h, px);
}

class E2eHudTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the chat pane is read off the frame
    testkit::MrgBuilder menu;
    menu.Add("log010s", Solid(591, 284, 0x8410));
    menu.Add("map006s", Solid(800, 600, 0x0000));
    menu.Add("yu016", Solid(136, 15, kEnergy));
    menu.Add("yu017", Solid(136, 15, kQi));
    e2e::AddFacedHudPictures(menu);  // the bag's close box by its cross
    menu.Add("frm004", Solid(523, 458, kHudBagColour));  // the bag window (150, 30)
    menu.Add("bne001", Solid(411, 368, kHudRebirthColour));  // the rebirth window (250, 50)
    // The rebirth window's OK button (two frames) and the question's yes and no buttons with the sample faces,
    // 确定 and 取消.
    menu.Add("Saf001", e2e::FacedPicture("Saf001", 112, 30, 0x4208));
    menu.Add("yes001", e2e::FacedPicture("yes001", 48 * 3, 20, kYesColour));
    menu.Add("yes002", e2e::FacedPicture("yes002", 48 * 3, 20, kNoColour));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  void Inject(plat::InputType type, int x, int y, plat::MouseButton button = plat::MouseButton::Left) {
    Mouse(type, x, y, button);
  }
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame());
    // The control panel: its energy gauge.
    ASSERT_TRUE(RunUntil([&] { return FramePixel(13, 505) == kEnergy; }));
  }
  // The bag window's body at a corner left free by its slots.
  bool BagShown() const { return FramePixel(150 + 3, 30 + 3) == kHudBagColour; }
  uint16_t Pixel(int x, int y) const { return FramePixel(x, y); }
  // A point of the control panel's chat line, right of its channel's name.
  void HudChatLine(int& x, int& y) {
    ASSERT_TRUE(RunUntil([&] { return e2e::HudChatLinePoint(Frame(), x, y); }, 50)) << "the chat line";
  }
  // A button by its word, once it shows; the pointer off the windows first.
  void HudPressWord(const std::string& word) {
    MoveTo(10, 440);
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return e2e::PictureCaption::Find(Frame(), word, box); }, 100)) << word;
    Click(box.CentreX(), box.CentreY());
  }

  plat::HeadlessDisplay& display_ = client_.display;
};


// The chat line's pace (two seconds on the game clock, 20 ms a tick) and a little more.
constexpr int kChatPaceTicks = 2100 / 20;

bool SawPrefixSuffix(const std::vector<std::string>& seen, const std::string& prefix, const std::string& suffix) {
  for (const auto& m : seen)
    if (m.size() >= prefix.size() + suffix.size() && m.compare(0, prefix.size(), prefix) == 0 &&
        m.compare(m.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  return false;
}

std::string HudLe32(uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                     static_cast<char>(v >> 24)};
}

// A click into the chat line, then a right click pastes the clipboard's text into it; Return sends it.
TEST_F(E2eHudTest, ARightClickPastesIntoTheChatLine) {
  EnterGame();
  Ticks(5);
  ASSERT_TRUE(plat::SetClipboardText("江湖见"));
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(HudChatLine(x, y));
  Click(x, y);  // the chat line takes the focus
  Inject(plat::InputType::MouseDown, x, y, plat::MouseButton::Right);
  Inject(plat::InputType::MouseUp, x, y, plat::MouseButton::Right);
  // A player waits the chat line's pace (two seconds after the panel opens) before the line goes out.
  Ticks(kChatPaceTicks);
  client_.InjectKey(plat::Key::Return);
  EXPECT_TRUE(RunUntil([&] { return SawPrefixSuffix(server_->Seen(), "\x04", std::string(1, '\0') + "江湖见"); }));
}

TEST_F(E2eHudTest, GaugesChatRebirthPartnerAndLeaving) {
  EnterGame();
  Ticks(5);
  // The energy gauge at (13, 503): 80 of 120 fill 90 of its 136 pixels.
  const int w = 136 * testkit::kSampleEnergy / testkit::kSampleEnergyMax;
  EXPECT_EQ(Pixel(13, 505), kEnergy);
  EXPECT_EQ(Pixel(13 + w - 1, 505), kEnergy);
  EXPECT_NE(Pixel(13 + w + 1, 505), kEnergy);
  // The server's attribute update widens it on the next frame.
  server_->Push(123, std::string("\x16\x01", 2) + HudLe32(110));
  EXPECT_TRUE(RunUntil([&] { return Pixel(13 + 136 * 110 / 120 - 1, 505) == kEnergy; }));

  // Ctrl+3 presses the bag's system button: the bag window opens.
  ASSERT_FALSE(BagShown());
  for (const plat::InputEvent& e : plat::KeyPressEvents(plat::Key::D3, plat::kCtrl)) display_.InjectEvent(e);
  ASSERT_TRUE(RunUntil([&] { return BagShown(); }));
  // Its close button, found by its cross, hides it again.
  int closeX = 0, closeY = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), closeX, closeY)) << "the bag's close box";
  Click(closeX, closeY);
  ASSERT_TRUE(RunUntil([&] { return !BagShown(); }));

  // A typed line and Enter: the whisper to the people around, echoed with the whisper tag. A click into the
  // chat line gives it the focus; the player waits the line's pace (two seconds after the panel opens).
  int chatX = 0, chatY = 0;
  ASSERT_NO_FATAL_FAILURE(HudChatLine(chatX, chatY));
  Click(chatX, chatY);
  Ticks(kChatPaceTicks);
  Type("hello");
  client_.InjectKey(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return SawPrefixSuffix(server_->Seen(), "\x04", std::string(1, '\0') + "hello"); }));
  EXPECT_TRUE(RunUntil([&] {
    int x = 0, y = 0;
    return e2e::ScreenText::FindInRows(Frame(), "Hero: hello", 0x07E0, 90, 400, x, y);
  }, 50)) << "the echoed line on the chat pane, in green";

  // The rebirth pill: the window at (250, 50); OK with the values sends request 141.
  server_->Push(176, std::string{1, 20, 21, 22, 23, 24, 25, 26});
  ASSERT_TRUE(RunUntil([&] { return Pixel(250 + 3, 50 + 3) == kHudRebirthColour; }));
  EXPECT_EQ(Pixel(250 + 410, 50 + 367), kHudRebirthColour);
  EXPECT_NE(Pixel(250 + 412, 50 + 3), kHudRebirthColour);
  ASSERT_NO_FATAL_FAILURE(HudPressWord("确定"));  // its OK button
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string{char(141), 20, 21, 22, 23, 24, 25, 26}); }));

  // The combination invitation (a new character allows invitations): the question shows with its yes and no
  // buttons, and yes answers the inviter.
  MoveTo(10, 440);
  e2e::PictureCaption::Box yes, no;
  const auto asked = [&] {
    return e2e::PictureCaption::Find(Frame(), "确定", yes) && e2e::PictureCaption::Find(Frame(), "取消", no);
  };
  ASSERT_FALSE(asked());
  server_->Push(179, std::string(1, '\x01') + HudLe32(4242));
  ASSERT_TRUE(RunUntil(asked)) << "the question";
  Click(yes.CentreX(), yes.CentreY());
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x90\x02", 2) + HudLe32(4242) + std::string(1, '\x01')); }));
  MoveTo(10, 440);
  EXPECT_TRUE(RunUntil([&] { return !asked(); }, 50)) << "the question closes";
  // (Leaving from the system menu by clicks is the sample town's case in e2e_leave_help_clock_test.cpp.)
}

}  // namespace
