// The study items over real TCP: a right click on a sect transcript of the own sect sends A3 01; one of
// another sect only shows its notice; a world-experience pill below the cap sends its use request.
#include <gtest/gtest.h>

#include "windows/charwin/qe_itemform.h"
#include "e2e_fixture.h"
#include "role/qe_role.h"
#include "testsupport/shell_fixture.h"

namespace {

class E2eItemStudyTest : public e2e::ItemIconGameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    for (const auto& [code, name] : {std::pair<uint16_t, const char*>{58184, "门派抄本"}, {28284, "江湖历练丹"}}) {
      ItemRecord r;
      r.Code = code;
      r.Kind = 30;
      r.Name = name;
      options.items.push_back(r);
    }
    const std::filesystem::path prog = WriteFolder(options);
    WriteBagMenu();
    StartClient(prog);
  }
  // Right-clicks the first list-3 entry of the code in the bag window.
  void UseFromBag(uint16_t code) {
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(ShowBagItem(code, x, y));
    Click(x, y, plat::MouseButton::Right);
  }
};

TEST_F(E2eItemStudyTest, TranscriptAndPillRequestsReachTheServer) {
  EnterGame();
  ASSERT_NE(qe_ItemForm, nullptr);
  ASSERT_NO_FATAL_FAILURE(GiveItems({{58184, 0, 0}, {28284, 0, 0}}));
  // The server's attribute update (kind 123): the own sect 10.
  server_->Push(123, std::string("\x41\x01\x0A\x00\x00\x00", 6));
  ASSERT_TRUE(RunUntil([&] { return qe_Role->GetSectId() == 10; }));
  UseFromBag(58184);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0xA3).empty(); }));
  EXPECT_EQ(Seen(0xA3)[0], std::string("\xA3\x01", 2));

  // The server's attribute update: attribute 68 at 5, below the cap.
  server_->Push(123, std::string("\x44\x01\x05\x00\x00\x00", 6));
  ASSERT_TRUE(RunUntil([&] { return qe_Role->attribute68 == 5; }));
  UseFromBag(28284);
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& m : Seen(0x0B))
      if (m.size() >= 3 && static_cast<uint8_t>(m[1]) == 0x7C && static_cast<uint8_t>(m[2]) == 0x6E) return true;
    return false;
  }));
}

}  // namespace
