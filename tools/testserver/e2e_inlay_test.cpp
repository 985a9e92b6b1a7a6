// The referrer question, the registration code window and the offline-study answer over real TCP on the
// headless display (account "inlay1", whose entry the server answers with the referrer question): the
// player clears the prefilled edition letters, types a referrer account and confirms; the server receives
// 8A 10 <u32> and answers with a registration code that the bonus window shows at (300, 10).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"

namespace {

constexpr uint16_t kBonusColour = 0x3A6B;

class E2eInlayTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const auto prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("add004", e2e::SolidPicture(196, 144, kBonusColour));
    menu.Add("cls002", e2e::FacedPicture("cls002", 32, 16, 0x4208));  // its cross, as on the sample data
    WriteArchive("pic/menu.mrg", menu);
    e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share");
    StartClient(prog);
  }
};

TEST_F(E2eInlayTest, AReferrerAccountIsSentAndTheRegistrationCodeShows) {
  ASSERT_TRUE(EnterGame("inlay1"));
  Ticks(10);  // the question arrives
  for (int i = 0; i < 4; ++i) Key(plat::Key::Back);
  Type("TD00000123");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x10\x7B\x00\x00\x00", 6)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 4, 10 + 140) == kBonusColour; })) << "the code window at (300, 10)";
  // Code and pass phrase in red, each right of its caption and clear of it, wholly on the window.
  for (const auto& [caption, value] : {std::pair<std::string, std::string>{"报到代码：", "RC12345678"},
                                       std::pair<std::string, std::string>{"通关密语：", "QX7F-DEMO1"}}) {
    int lx = 0, ly = 0, vx = 0, vy = 0;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), caption, 0x001F, lx, ly)) << caption;
    ASSERT_TRUE(e2e::ScreenText::Find(Frame(), value, 0xF800, vx, vy)) << value;
    EXPECT_EQ(vy, ly) << value << " on its caption's line";
    EXPECT_GE(vx, lx + e2e::ScreenText::Width(caption)) << value << " clear of its caption";
    const int right = vx + e2e::ScreenText::Width(value);
    EXPECT_EQ(FramePixel(right + 2, vy + 2), kBonusColour) << value << " ends on the window";
  }
  int cx = 0, cy = 0;
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), cx, cy)) << "its close box, by its cross";
  Click(cx, cy);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 4, 10 + 140) != kBonusColour; }));
}

TEST_F(E2eInlayTest, TheOfflineStudyAnswerIsNoticed) {
  ASSERT_TRUE(EnterGame("inlay2"));
  server_->Push(189, std::string{61, 2});
  ASSERT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "离线练功设定失败"); }));
}

}  // namespace
