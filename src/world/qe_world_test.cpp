#include "world/qe_world.h"

#include <gtest/gtest.h>

namespace {

TEST(NpcManagerTest, FindsAnNpcByNumber) {
  Tqe_NPCManager npcs;
  npcs.NPCs.push_back({true, 1, 2, 77, "npc"});
  ASSERT_NE(npcs.FindNumber(77), nullptr);
  EXPECT_EQ(npcs.FindNumber(78), nullptr);
  Tqe_GdItemManager items;
  items.Items.push_back({5, 100, 0, 0});
  EXPECT_EQ(items.IndexOfId(5), 0);
  EXPECT_EQ(items.IndexOfId(6), -1);
}

}  // namespace
