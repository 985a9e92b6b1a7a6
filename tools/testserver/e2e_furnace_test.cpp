// The alchemy furnace and bullet loading over real TCP on the sample data, for the account "furn1" (tools
// branch at level 30, the furnace, three herbs, three bullets and a short gun in the bag): the furnace item
// shows the instructions, whose button opens the furnace; its recipe list's first level, two pieces typed,
// sends the composition of that level's recipe, and a click on the map interrupts it. A bullet lists the gun;
// its loading window's right click loads one bullet into the gun as listed.
#include <gtest/gtest.h>

#include <string>

#include "e2e_sample_fixture.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "windows/charwin/qe_vorform.h"

namespace {

class E2eFurnaceTest : public e2e::SampleGameTest {
 protected:
  void WaitForBag() {
    ASSERT_TRUE(RunUntil([] { return qe_Role && qe_Role->CountBagEntries(58256) == 1 && qe_Role->CountBagEntries(58214) == 3; }));
  }
  // Uses a bag item of list 3 by a right click on its slot.
  void UseBagItem(uint16_t code) {
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(ShowBagItem(code, x, y));
    Click(x, y, plat::MouseButton::Right);
  }
  // Chooses line `line` (0-based) of the shared list once it shows; its place is looked up only to aim.
  void ChooseListLine(int line) {
    ASSERT_TRUE(RunUntil([] { return Vor_Form && Vor_Form->IsOpen; }));
    const plat::Rect r = Vor_Form->RowRect(line);
    Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
};

TEST_F(E2eFurnaceTest, TheFurnaceComposesTheChosenLevelAndAClickInterruptsIt) {
  LogIn("furn1");
  ASSERT_NO_FATAL_FAILURE(WaitForBag());
  ASSERT_NO_FATAL_FAILURE(UseBagItem(58256));
  Ticks(5);
  Click(240 + 126 + 10, 30 + 392 + 10);  // the instructions' button
  Ticks(5);
  Click(280 + 82 + 30, 120 + 292 + 20);  // the furnace's recipe button
  ASSERT_NO_FATAL_FAILURE(ChooseListLine(0));
  ASSERT_TRUE(TypeIntoTextInput(kSampleTextInput, "2")) << "how many pieces";
  const int recipe = SampleRecipeOf(61538);
  ASSERT_GT(recipe, 0);
  const std::string compose = std::string("\xA0\x1D", 2) + static_cast<char>(recipe & 0xFF) + static_cast<char>(recipe >> 8);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(compose); })) << "the first piece";
  Ticks(10);
  Click(100, 150);  // anywhere on the map while the working cursor shows
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA0\x1F", 2)); })) << "the interrupt";
}

TEST_F(E2eFurnaceTest, ABulletListsTheGunAndARightClickLoadsIt) {
  LogIn("furn1");
  ASSERT_NO_FATAL_FAILURE(WaitForBag());
  ASSERT_NO_FATAL_FAILURE(UseBagItem(58214));
  ASSERT_NO_FATAL_FAILURE(ChooseListLine(0));
  Ticks(30);  // a right click counts half a second after the window opened
  Click(160 + 35 + 4 + 18, 30 + 202 + 4 + 18, plat::MouseButton::Right);  // the first bullet of the bag grid
  // Gun 14901 (0x3A35), amount word 0x1408 (two in it, five loaded in its life), variant 100.
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA3\x07\x35\x3A\x08\x14\x64", 7)); }));
  // The server's answer takes the bullet from the bag.
  ASSERT_TRUE(RunUntil([] { return qe_Role->CountBagEntries(58214) == 2; }));
}

}  // namespace
