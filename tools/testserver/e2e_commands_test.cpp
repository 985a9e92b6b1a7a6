// The command bar and the shortcut item slots on the headless display, against the loopback test server over
// real TCP: a pill on the first item slot used with Alt+1 leaves as the item-use request and the server's
// answer empties the slot; an emote command clicked on empty ground leaves as the emote request.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_fixture.h"
#include "hud/qe_hud.h"
#include "platform/input.h"
#include "role/qe_role.h"
#include "testsupport/shell_fixture.h"
#include "ui/qe_cursor.h"

namespace {

class E2eCommandsTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(2);
    options.items[1].Name = "烈日丹";
    options.items[1].Code = 34001;
    options.items[1].Kind = 18;  // a consumable
    StartClient(WriteFolder(options));
    ASSERT_TRUE(EnterGame("hero36"));
    ASSERT_TRUE(RunUntil([] { return qe_Role && qe_Role->energyMax != 0 && qe_ControlForm && qe_CommandForm; }));
  }
  void AltKey(plat::Key k) {
    plat::InputEvent e;
    e.type = plat::InputType::KeyDown;
    e.key = k;
    e.shift = plat::kAlt;
    client_.display.InjectEvent(e);
    e.type = plat::InputType::KeyUp;
    client_.display.InjectEvent(e);
    Ticks(2);
  }
};

TEST_F(E2eCommandsTest, PillOnTheFirstSlotIsUsedWithAlt1) {
  // The pill goes onto the first item slot as a drop from the bag would put it.
  bool placed = false;
  for (auto& list : qe_Role->bag)
    for (auto& e : list)
      if (!placed && e.Code() == 34001) {
        e.state = 20;
        Tqe_ShortcutSlot& s = qe_Role->shortcutSlots[0];
        s.itemCode = e.itemCode;
        s.amount = e.amount;
        s.durability = e.durability;
        s.present = 1;
        placed = true;
      }
  ASSERT_TRUE(placed);
  AltKey(plat::Key::D1);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x0B); }));
  EXPECT_EQ(qe_Role->shortcutSlots[0].itemCode, 0);
}

TEST_F(E2eCommandsTest, EmoteOnEmptyGround) {
  qe_CommandForm->RunCommand(4005);
  ASSERT_EQ(qe_Cursor->Kind, 7);
  Click(20, 20);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x11); }));
  const std::string m = Seen(0x11).front();
  ASSERT_GE(m.size(), 6u);
  EXPECT_EQ(m.substr(0, 6), std::string("\x11\x00\x00\x00\x00\x05", 6));
}

}  // namespace
