#include "stage/qe_scene.h"

#include <gtest/gtest.h>

#include "role/qe_role.h"
#include "core/qe_gameset.h"
#include "world/qe_world.h"

namespace {

TEST(SceneCtrlTest, WorldIsMadeOnceAndFreedByFreeWorldOrTheController) {
  {
    Tqe_SceneCtrl scene(42, "Hero");
    scene.SetupWorld();
    ASSERT_NE(qe_ManManager, nullptr);
    Tqe_ManManager* men = qe_ManManager;
    scene.SetupWorld();  // a second set-up keeps the world
    EXPECT_EQ(qe_ManManager, men);
    EXPECT_EQ(qe_ManManager->OwnMan().GetName(), "Hero");
    ASSERT_NE(qe_Role, nullptr);
    EXPECT_EQ(qe_Role->CharacterId, 42);
    scene.ChangeMap(1305);
    EXPECT_EQ(qe_ManManager->OwnMan().NowMap, 1305);
    EXPECT_EQ(qe_Role->MapId, 1305);
    scene.FreeWorld();
    EXPECT_EQ(qe_ManManager, nullptr);
    EXPECT_EQ(qe_NPCManager, nullptr);
    EXPECT_EQ(qe_GdItemManager, nullptr);
    EXPECT_EQ(qe_MapCtrl, nullptr);
    EXPECT_EQ(qe_Role, nullptr);
    scene.SetupWorld();
  }
  EXPECT_EQ(qe_ManManager, nullptr);  // the controller's end frees its world
  EXPECT_EQ(qe_Role, nullptr);
}

TEST(SceneCtrlTest, MusicKindComesFromTheSettingsWithinOneToFour) {
  Tqe_SceneCtrl scene;
  Tqe_GameSet* saved = qe_GameSet;
  qe_GameSet = nullptr;
  EXPECT_EQ(scene.GetMusicKind(), 1);
  Tqe_GameSet set;
  qe_GameSet = &set;
  for (auto [kind, expected] : {std::pair{1, 1}, {3, 3}, {4, 4}, {0, 1}, {5, 1}}) {
    set.MusicKind = kind;
    EXPECT_EQ(scene.GetMusicKind(), expected) << kind;
  }
  qe_GameSet = saved;
}

TEST(SceneCtrlTest, PopEffectDropsTheFirstEffectAndTheWaitingFlag) {
  Tqe_SceneCtrl scene;
  scene.PopEffect();  // empty queue
  scene.Effects.push_back({1, 10});
  scene.Effects.push_back({2, 20});
  scene.Waiting = true;
  scene.PopEffect();
  ASSERT_EQ(scene.Effects.size(), 1u);
  EXPECT_EQ(scene.Effects.front().Effect, 2);
  EXPECT_FALSE(scene.Waiting);
}

}  // namespace
