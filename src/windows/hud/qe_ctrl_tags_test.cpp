// The item slots of the shortcut bar on the role's pages (qe_ctrl_tags.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/qe_gameset.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "testsupport/role_fixture.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/ui_fakes.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

class ShortcutBarSlotTest : public testkit::RoleFixture {};

TEST_F(ShortcutBarSlotTest, BarSlotDoubleClickCountsTheItemAndTakesItOffThePages) {
  Put(3, 0, 16013);  // the salve, medicine, lies in the third list
  Put(3, 1, 16013);
  role->PutOnShortcut(3, 0);
  ASSERT_EQ(role->shortcutSlots[0].itemCode, 16013);
  Tqe_ShortCutImage slot(nullptr);
  slot.Tag = 0;
  Tqe_ShortCutImage::PlaceItemCode = 0;
  role->MapId = 6457;  // no counting there
  slot.DblClick();
  EXPECT_EQ(Tqe_ShortCutImage::PlaceItemCode, 0);
  role->MapId = 1001;
  ShortcutHooks().sharkRaceShown = [] { return true; };  // nor while the shark-race table is up
  slot.DblClick();
  EXPECT_EQ(Tqe_ShortCutImage::PlaceItemCode, 0);
  ResetShortcutHooks();
  slot.DblClick();
  EXPECT_EQ(Tqe_ShortCutImage::PlaceItemCode, 16013);
  EXPECT_EQ(Tqe_ShortCutImage::PlaceMaxAmount, role->CountRoleItems(16013));
  Tqe_ShortCutImage::OnPlaceAmountEntered(false, 5);
  EXPECT_EQ(role->shortcutSlots[0].itemCode, 16013);
  Tqe_ShortCutImage::OnPlaceAmountEntered(true, 9);
  EXPECT_EQ(role->shortcutSlots[0].itemCode, 0);
}

// A slot holding a code above 32767 (the firework, 37012, kept when its text is not given) draws that item's
// icon and drags it.
TEST_F(ShortcutBarSlotTest, ASlotWithACodeAbove32767DrawsAndDragsThatItem) {
  testkit::UiTestEnv env(false);
  Put(1, 0, 58264);
  role->PutOnShortcut(1, 0);
  ASSERT_EQ(role->shortcutSlots[0].Code(), 58264);
  Tqe_ShortCutImage slot(nullptr);
  slot.Tag = 0;
  slot.Paint();
  ASSERT_EQ(env.items.icons.size(), 1u);
  EXPECT_EQ(env.items.icons[0].code, 58264);
  slot.MouseDown(0, 0, 0);
  ASSERT_FALSE(env.items.workSurfaceCodes.empty());
  EXPECT_EQ(env.items.workSurfaceCodes.back(), 58264);
  slot.Dragging = 0;
}

}  // namespace
