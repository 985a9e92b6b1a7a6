// The HUD of the own character on the headless display, against the loopback test server over real TCP:
// the energy gauge as wide as the entry's values, widened by the server's attribute update; a typed chat
// line leaving as the whisper request and echoed; the rebirth window opened by the server and its request;
// the combination invitation answered on its question.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "windows/charwin/qe_itemform.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/system.h"
#include "windows/growth/ZQWTransmigration.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kEnergy = 0x07E0 ^ 0x0011, kQi = 0xF81F, kYesColour = 0x2945, kNoColour = 0x5ACB;

std::string Solid(int w, int h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
  return testkit::PlainPicEntryBytes(w, h, px);
}

class E2eHudTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("log010s", Solid(591, 284, 0x8410));
    menu.Add("map006s", Solid(800, 600, 0x0000));
    menu.Add("yu016", Solid(136, 15, kEnergy));
    menu.Add("yu017", Solid(136, 15, kQi));
    AddBagPictures(menu);
    menu.Add("Saf001", Solid(112, 30, 0x4208));  // the rebirth window's OK button, two frames
    menu.Add("yes001", Solid(48 * 3, 20, kYesColour));  // the question's yes and no buttons (hit on their pixels)
    menu.Add("yes002", Solid(48 * 3, 20, kNoColour));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  void Inject(plat::InputType type, int x, int y, plat::MouseButton button = plat::MouseButton::Left) {
    Mouse(type, x, y, button);
  }
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame());
    ASSERT_NE(qe_NoteForm, nullptr);
    ASSERT_NE(qe_ControlForm, nullptr);
  }
  uint16_t Pixel(int x, int y) const { return FramePixel(x, y); }

  plat::HeadlessDisplay& display_ = client_.display;
};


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
  const plat::Rect line = qe_ControlForm->ChatEditor->ScreenRect();
  const int x = line.left + 8, y = (line.top + line.bottom) / 2;
  Click(x, y);  // the chat line takes the focus
  Inject(plat::InputType::MouseDown, x, y, plat::MouseButton::Right);
  Inject(plat::InputType::MouseUp, x, y, plat::MouseButton::Right);
  // A player waits the chat line's pace (two seconds after the panel opens) before the line goes out.
  const auto paced = std::chrono::steady_clock::now() + std::chrono::milliseconds(2100);
  RunUntil([&] { return std::chrono::steady_clock::now() > paced; });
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
  ASSERT_TRUE(RunUntil([&] { return qe_Role->energy == 110; }));
  Ticks(2);
  EXPECT_EQ(Pixel(13 + 136 * 110 / 120 - 1, 505), kEnergy);

  // Ctrl+3 presses the bag's system button: the bag window opens.
  ASSERT_NE(qe_ItemForm, nullptr);
  ASSERT_FALSE(qe_ItemForm->Visible);
  {
    plat::InputEvent e;
    e.type = plat::InputType::KeyDown;
    e.key = plat::Key::D3;
    e.shift = plat::kCtrl;
    display_.InjectEvent(e);
    e.type = plat::InputType::KeyUp;
    display_.InjectEvent(e);
  }
  ASSERT_TRUE(RunUntil([&] { return qe_ItemForm->Visible != 0; }));
  // Its close button (at 432, 70 in the window) hides it again.
  Click(kBagLeft + 432 + 8, kBagTop + 70 + 8);
  ASSERT_TRUE(RunUntil([&] { return qe_ItemForm->Visible == 0; }));

  // A typed line and Enter: the whisper to the people around, echoed with the whisper tag. A click into the
  // chat line gives it the focus; the player waits the line's pace (two seconds after the panel opens).
  const plat::Rect line = qe_ControlForm->ChatEditor->ScreenRect();
  Click(line.left + 8, (line.top + line.bottom) / 2);
  const auto paced = std::chrono::steady_clock::now() + std::chrono::milliseconds(2100);
  RunUntil([&] { return std::chrono::steady_clock::now() > paced; });
  Type("hello");
  client_.InjectKey(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return SawPrefixSuffix(server_->Seen(), "\x04", std::string(1, '\0') + "hello"); }));
  ASSERT_FALSE(qe_NoteForm->Lines.empty());
  bool echoed = false;
  for (const auto& line : qe_NoteForm->Lines) echoed = echoed || line.find("Hero: hello") != std::string::npos;
  EXPECT_TRUE(echoed);

  // The rebirth pill: the window at (250, 50); OK with the values sends request 141.
  server_->Push(176, std::string{1, 20, 21, 22, 23, 24, 25, 26});
  ASSERT_TRUE(RunUntil([&] { return qe_Transmigration != nullptr; }));
  EXPECT_EQ(qe_Transmigration->Left, 250);
  EXPECT_EQ(qe_Transmigration->Top, 50);
  Click(250 + 88 + 28, 50 + 347 + 15);  // its OK button
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string{char(141), 20, 21, 22, 23, 24, 25, 26}); }));

  // The combination invitation (a new character allows invitations): the question shows with its yes and no
  // buttons, and yes answers the inviter.
  const int yesX = 300 + 8 + 30 + 24, yesY = 200 + 8 + 89 + 10;
  ASSERT_NE(Pixel(yesX, yesY), kYesColour);
  server_->Push(179, std::string(1, '\x01') + HudLe32(4242));
  ASSERT_TRUE(RunUntil([&] { return Pixel(yesX, yesY) == kYesColour && Pixel(300 + 8 + 112 + 24, yesY) == kNoColour; }))
      << "the question";
  Click(yesX, yesY);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x90\x02", 2) + HudLe32(4242) + std::string(1, '\x01')); }));
  EXPECT_TRUE(RunUntil([&] { return Pixel(yesX, yesY) != kYesColour; }, 50)) << "the question closes";
  // (Leaving from the system menu by clicks is the sample town's case in e2e_leave_help_clock_test.cpp.)
}

}  // namespace
