#include "world/qe_world.h"

#include <gtest/gtest.h>

namespace {

TEST(NpcManagerTest, FindsAnNpcByNumber) {
  Tqe_NPCManager npcs;
  ASSERT_EQ(npcs.AddNpc(77, 20001, "npc"), 0);
  ASSERT_NE(npcs.FindNumber(77), nullptr);
  EXPECT_EQ(npcs.FindNumber(78), nullptr);
  Tqe_GdItemManager items;
  const int32_t slot = items.AddItem(100, 1, 0, 0, 0);
  EXPECT_EQ(items.IndexOf(items.GetItem(slot)), 0);
  EXPECT_EQ(items.IndexOf(&npcs), -1);
}

}  // namespace
