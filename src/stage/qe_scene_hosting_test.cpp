#include "stage/qe_scene_hosting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/qe_scene.h"

namespace {

class RecordingGame : public TSceneGame {
 public:
  std::vector<std::string> calls;
  void Step() override { calls.push_back("step"); }
  void Frame() override { calls.push_back("frame"); }
  void MouseDown(int button, uint8_t, int x, int y) override {
    calls.push_back("down " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
  }
  void KeyDown(uint16_t& key, uint8_t) override { calls.push_back("key " + std::to_string(key)); }
};

TEST(SceneHostingTest, GamesKeepTheirOwnSavedKindAndGetTheRoutedInput) {
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  scene.SceneKind = Tqe_SceneCtrl::kSceneMap;
  RecordingGame mini, dice;
  HostDiceTable(&dice, 1);
  EXPECT_EQ(scene.SceneKind, 4);
  EXPECT_EQ(scene.DiceMode, 1);
  HostMiniGame(&mini, 17);  // nested in the table
  EXPECT_EQ(scene.SceneKind, Tqe_SceneCtrl::kMiniGame);
  EXPECT_EQ(scene.SceneMode, 17);
  scene.FrameStep();
  uint16_t key = 32;
  MiniGameKeyDown(key, 0);
  Mode4MouseDown(1, 0, 5, 6);
  EXPECT_EQ(mini.calls, (std::vector<std::string>{"step", "key 32"}));
  EXPECT_EQ(dice.calls, (std::vector<std::string>{"down 1 5,6"}));
  EndMiniGame();
  EXPECT_EQ(scene.SceneKind, 4);
  EndDiceTable();
  EXPECT_EQ(scene.SceneKind, Tqe_SceneCtrl::kSceneMap);
  MiniGameFrame();  // none runs: nothing
  EXPECT_EQ(mini.calls.size(), 2u);
  qe_SceneCtrl = nullptr;
}

TEST(SceneHostingTest, PromptAnswersAndPlaceNames) {
  struct Case {
    std::string text;
    bool fight, ok;
  } cases[] = {{"12-34", false, true}, {"12-34", true, false}, {"12", false, false},
               {"12-34-5", false, false}, {"-1-3", false, false}, {"1-70000", false, false}, {"a-b", false, false}};
  for (const Case& c : cases) {
    qe_PendingNumbers = {0, 0};
    EXPECT_EQ(ReadTwoNumbersCallback(c.text, c.fight), c.ok) << c.text;
    EXPECT_EQ(qe_PendingNumbers[0], c.ok ? 12 : 0) << c.text;
  }
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  EXPECT_FALSE(SceneJumpAnswer("1001-100"));
  EXPECT_FALSE(scene.SceneChangePending);
  EXPECT_TRUE(SceneJumpAnswer("1001-100-200"));
  EXPECT_TRUE(scene.SceneChangePending);
  qe_SceneCtrl = nullptr;
  EXPECT_STREQ(PlaceNameTables::City(0), "汴京");
  EXPECT_STREQ(PlaceNameTables::Village(15), "望乡村");
  EXPECT_STREQ(PlaceNameTables::City(34), "");
  EXPECT_STREQ(PlaceNameTables::Village(-1), "");
}

}  // namespace
