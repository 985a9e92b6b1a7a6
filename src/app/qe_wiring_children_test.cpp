#include "app/qe_wiring_children.h"

#include <gtest/gtest.h>

#include "map/qe_scenestate.h"
#include "windows/charwin/qe_choices.h"

namespace {

// The child's purchases go from the city of the map where the first of them was sent; later ones keep it.
TEST(ChildrenWiringTest, TheCityNumberIsTakenFromTheCurrentMapOnce) {
  Tqe_SceneState scene;
  Tqe_SceneState* kept = qe_SceneState;
  qe_SceneState = &scene;
  InstallChildrenServices(true);
  ASSERT_TRUE(ChoiceHooks().sceneCity);
  scene.MapId = 1001;
  EXPECT_EQ(ChoiceHooks().sceneCity(), 1001);
  scene.MapId = 9804;
  EXPECT_EQ(ChoiceHooks().sceneCity(), 1001);
  InstallChildrenServices(false);
  qe_SceneState = kept;
}

}  // namespace
