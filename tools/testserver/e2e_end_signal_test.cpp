// The client ended from outside (SIGTERM from a desktop's log-out, `kill` or a service manager; SIGINT from
// Ctrl+C), in-process on the sample data: no question, the leave message goes out as after the question's yes,
// the connection closes and the character's settings are saved; the window's close box still asks first.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "e2e_caption_probe.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"

namespace {

using e2e::PictureCaption;
using e2e::ScreenText;

class E2eEndSignalTest : public e2e::SampleGameTest {
 protected:
  void SetUp() override { StartOnSampleData(&ScreenText::Font()); }

  void EnterTown(const std::string& account) {
    LogIn(account);
    PictureCaption::Box box;
    ASSERT_TRUE(RunUntil([&] { return PictureCaption::Find(Frame(), "系统", box); }, 5000)) << "the town's HUD";
  }
  bool LeaveQuestionShown() const {
    int x = 0, y = 0;
    return ScreenText::FindAnyColour(Frame(), "确定要离开游戏", x, y);
  }
  // The character settings files (share/prlfile/*.prl) written since `since`.
  int SettingsWrittenSince(std::filesystem::file_time_type since) const {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path() / "share" / "prlfile", ec))
      if (e.path().extension() == ".prl" && e.last_write_time(ec) >= since) ++n;
    return n;
  }
  // The connection's close as the server sees it: no client connected.
  bool ServerSawClose() {
    server_->Step();
    return server_->Game() == nullptr;
  }
};

TEST_F(E2eEndSignalTest, SigtermInTheGameEndsWithoutAskingEvenWhileTheCloseBoxAsks) {
  ASSERT_NO_FATAL_FAILURE(EnterTown("tour1"));
  // The window's close box asks.
  plat::InputEvent close;
  close.type = plat::InputType::Quit;
  client_.display.InjectEvent(close);
  ASSERT_TRUE(RunUntil([&] { return LeaveQuestionShown(); }, 50)) << "the close box's question";
  EXPECT_FALSE(client_.form->Closed);
  EXPECT_FALSE(ServerSaw(std::string(1, '\x05')));
  // The system ends the program meanwhile: no answer is waited for.
  const auto before = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
  ASSERT_EQ(raise(SIGTERM), 0);
  EXPECT_TRUE(RunUntil([&] { return client_.form->Closed; }, 5)) << "the program ends";
  EXPECT_TRUE(ServerSawClose()) << "the connection closed";
  EXPECT_TRUE(ServerSaw(std::string(1, '\x05'))) << "the leave message before it";
  client_.Stop();  // the program's shutdown after its loop
  EXPECT_EQ(SettingsWrittenSince(before), 1) << "the character's settings saved";
}

TEST_F(E2eEndSignalTest, SigintOnTheOpeningPictureEndsTheProgram) {
  Ticks(3);
  ASSERT_EQ(raise(SIGINT), 0);
  EXPECT_TRUE(RunUntil([&] { return client_.form->Closed; }, 5));
}

}  // namespace
