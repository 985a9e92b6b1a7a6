#include "world/qe_world.h"

#include <gtest/gtest.h>

namespace {

TEST(NpcManagerTest, FindsAnNpcByNumber) {
  Tqe_NPCManager npcs;
  ASSERT_EQ(npcs.AddNpc(77, 20001, "npc"), 0);
  ASSERT_NE(npcs.FindNumber(77), nullptr);
  EXPECT_EQ(npcs.FindNumber(78), nullptr);
  Tqe_GdItemManager items;
  items.Items.push_back({5, 100, 0, 0});
  EXPECT_EQ(items.IndexOfId(5), 0);
  EXPECT_EQ(items.IndexOfId(6), -1);
}

}  // namespace
