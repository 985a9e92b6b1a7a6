#include "role/qe_ctrl_pages.h"

#include <gtest/gtest.h>

#include "core/qe_gameset.h"
#include "role/qe_role.h"

namespace {

TEST(ShortcutPages, HomeAndEndFindTheUsedPages) {
  Tqe_GameSet set;
  Tqe_GameSet* saved = qe_GameSet;
  qe_GameSet = &set;
  Tqe_Role role(1, "Hero");
  qe_Role = &role;
  EXPECT_EQ(FindUsedShortcutPage(1), 1);
  EXPECT_EQ(FindUsedShortcutPage(2), 1);
  set.ItemShortcutPages[6][0][0] = 0x11;   // page 7
  set.ItemShortcutPages[11][3][1] = 0x2E;  // page 12
  set.ItemShortcutPage = 1;
  HomeShortcutPage();
  EXPECT_EQ(set.ItemShortcutPage, 7);
  set.ItemShortcutPage = 50;
  EndShortcutPage();
  EXPECT_EQ(set.ItemShortcutPage, 12);
  EndShortcutPage();
  EXPECT_EQ(set.ItemShortcutPage, 50);
  qe_Role = nullptr;
  qe_GameSet = saved;
}

}  // namespace
