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
#include "windows/hud/qe_ctrl_shortcut.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

class ShortcutBarSlotTest : public testkit::RoleFixture {};

TEST_F(ShortcutBarSlotTest, BarSlotDoubleClickCountsTheItemAndTakesItOffThePages) {
  Put(1, 0, 16013);
  Put(1, 1, 16013);
  role->PutOnShortcut(1, 0);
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

}  // namespace
