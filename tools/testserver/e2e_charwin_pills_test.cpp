// The bag's pills and the maze map over real TCP: a right click on the sun pill sends its pill-slot request
// with the entry (9E 50), on the defence pill its pill word request (9E 4A), a second sun pill while the
// first one's slot works is refused without a request, and a click on the maze map item opens the map.
#include <gtest/gtest.h>

#include <filesystem>

#include "windows/charwin/qe_effectmanager.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "role/qe_role.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"
#include "ui/SOV_Menu.h"
#include "ui/qe_menu.h"

namespace fs = std::filesystem;

namespace {

class E2eCharWinPillsTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    for (const ItemRecord& r : testkit::RoleSampleItemRecords()) options.items.push_back(r);
    const struct {
      uint16_t code;
      uint8_t kind;
      const char* name;
    } items[] = {{28250, 21, "烈阳乾坤丹"}, {28216, 21, "烈日丹"}, {41004, 30, "迷宫地图"}};
    for (const auto& i : items) {
      ItemRecord r;
      r.Code = i.code;
      r.Kind = i.kind;
      r.Name = i.name;
      options.items.push_back(r);
    }
    const fs::path prog = WriteFolder(options);
    saved_ = qe_ShortcutEffects;
    qe_ShortcutEffects = {};
    WriteBagMenu();
    StartClient(prog);
  }
  void TearDown() override {
    qe_ShortcutEffects = saved_;
    e2e::GameTest::TearDown();
  }
  // Puts the item into the bag and clicks its slot of tab 3 with the button.
  void ClickItem(uint16_t code, plat::MouseButton button) {
    ASSERT_NO_FATAL_FAILURE(GiveItems({{code, 1, 0}}));
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(ShowBagItem(code, x, y));
    Mouse(plat::InputType::MouseMove, x, y, plat::MouseButton::Left);
    Ticks(1);
    Mouse(plat::InputType::MouseDown, x, y, button);
    Mouse(plat::InputType::MouseUp, x, y, button);
    Ticks(2);
  }
  Tqe_ShortcutEffects saved_;
};

TEST_F(E2eCharWinPillsTest, PillsSendTheirRequestsAndAWorkingSlotRefusesOverTcp) {
  EnterGame();
  ClickItem(28250, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x9E).empty(); }));
  const std::string pill = Seen(0x9E).back();
  ASSERT_EQ(pill.size(), 9u);
  EXPECT_EQ(pill.substr(0, 4), std::string("\x9E\x50\x09\x01", 4));
  EXPECT_EQ(static_cast<uint8_t>(pill[4]) | static_cast<uint8_t>(pill[5]) << 8, 28250);
  // The server starts the pill (home message, sub-code 95: pill slot 9 works): a second one is refused and
  // sends nothing.
  server_->Push(188, std::string("\x5F\x09\x01", 3));
  Ticks(10);
  const size_t before = Seen(0x9E).size();
  ClickItem(28250, plat::MouseButton::Right);
  Ticks(5);
  EXPECT_EQ(Seen(0x9E).size(), before);
  ClickItem(28216, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x9E).size() > before; }));
  EXPECT_EQ(Seen(0x9E).back(), std::string("\x9E\x4A\x01\x01", 4));
}

TEST_F(E2eCharWinPillsTest, TheMazeMapItemOpensTheMapOverTcp) {
  EnterGame();
  ClickItem(41004, plat::MouseButton::Left);
  ASSERT_TRUE(RunUntil([&] { return qe_SovShowMap != nullptr && qe_MenuHandler->ShowMapOpen != 0; }));
  EXPECT_TRUE(qe_SovShowMap->Visible);
}

TEST_F(E2eCharWinPillsTest, TheDemoCharacterEntersWithStarterArtsAndARunningEffectOverTcp) {
  ASSERT_TRUE(GameTest::EnterGame("hero77"));
  ASSERT_NE(EffectManager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return EffectManager->FindById(1) != nullptr; }));
  const int64_t left = EffectManager->FindById(1)->GetRemainingMs();
  EXPECT_GT(left, 0);
  EXPECT_LE(left, 600000);
  bool art = false;
  for (const auto& s : qe_Role->skills) art = art || (s.skillId == 1002 && s.level == 10);
  EXPECT_TRUE(art);
}

}  // namespace
