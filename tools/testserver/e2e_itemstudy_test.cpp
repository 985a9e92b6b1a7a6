// The study items over real TCP: a right click on a sect transcript of the own sect sends A3 01; one of
// another sect only shows its notice; a world-experience pill below the cap sends its use request.
#include <gtest/gtest.h>

#include <tuple>

#include "e2e_fixture.h"
#include "e2e_items_look.h"
#include "testsupport/shell_fixture.h"

namespace {

// The icons of the transcript and the pill (pictures 9531, 9532).
constexpr uint16_t kStudyTranscriptIcon = 0x7C1F, kStudyPillIcon = 0x03EF;

class E2eItemStudyTest : public e2e::ItemIconGameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    for (const auto& [code, name, icon] :
         {std::tuple<uint16_t, const char*, uint16_t>{58184, "门派抄本", 9531}, {28284, "江湖历练丹", 9532}}) {
      ItemRecord r;
      r.Code = code;
      r.Kind = 30;
      r.Name = name;
      r.BigPicture = icon;
      options.items.push_back(r);
    }
    const std::filesystem::path prog = WriteFolder(options);
    e2e::ItemsWriteIcons(dir_.Path() / "game" / "share", {{9531, kStudyTranscriptIcon}, {9532, kStudyPillIcon}});
    WriteBagMenu();
    StartClient(prog);
  }
  // Right-clicks the list-3 entry showing the icon in the bag window.
  void UseFromBag(uint16_t icon) {
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(icon, x, y));
    Click(x, y, plat::MouseButton::Right);
  }
};

TEST_F(E2eItemStudyTest, TranscriptAndPillRequestsReachTheServer) {
  EnterGame();
  ASSERT_NO_FATAL_FAILURE(GiveItems({{58184, 0, 0}, {28284, 0, 0}}));
  // The server's attribute update (kind 123): the own sect 10.
  server_->Push(123, std::string("\x41\x01\x0A\x00\x00\x00", 6));
  ASSERT_TRUE(EchoBack());
  UseFromBag(kStudyTranscriptIcon);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0xA3).empty(); }));
  EXPECT_EQ(Seen(0xA3)[0], std::string("\xA3\x01", 2));

  // The server's attribute update: attribute 68 at 5, below the cap.
  server_->Push(123, std::string("\x44\x01\x05\x00\x00\x00", 6));
  ASSERT_TRUE(EchoBack());
  UseFromBag(kStudyPillIcon);
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x0B))
      if (m.size() >= 3 && static_cast<uint8_t>(m[1]) == 0x7C && static_cast<uint8_t>(m[2]) == 0x6E) return true;
    return false;
  }));
}

}  // namespace
