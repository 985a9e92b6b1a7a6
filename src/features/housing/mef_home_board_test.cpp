// The game choice board: its openers, the line-to-mode rule, scrolling and the line rectangles.
#include "features/housing/mef_home_board.h"

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/qe_housing.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_hosting.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"

namespace {

class HomeBoardTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterHousingFeature();
    qe_SceneCtrl = &scene;
  }
  void TearDown() override {
    FreeHousingWindows();
    DropMiniGame();  // the game's end clears the board's flag with the rest of the scene's game hosting
    qe_SceneCtrl = nullptr;
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  // 188/43: result and money.
  void Board(uint8_t result, uint32_t money) {
    std::string body{'\x2B', static_cast<char>(result)};
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>(money >> (8 * i)));
    DispatchMessage(session, 188, body);
  }
  testkit::TTestSession session;
  Tqe_SceneCtrl scene;
};

TEST_F(HomeBoardTest, LinesGiveTheirModes) {
  const int cases[][2] = {{1, 1}, {9, 9}, {10, 11}, {15, 16}, {16, 18}, {30, 32}};
  for (const auto& c : cases) EXPECT_EQ(Tmef_Game_BoardForm::ModeOfLine(c[0]), c[1]) << c[0];
}

TEST_F(HomeBoardTest, MoneyShortShowsTheNoticeAndOpensNothing) {
  Board(2, 77);
  EXPECT_EQ(role->money, 77u);
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back().first, "钱不够,不能使用");
  EXPECT_EQ(qe_HomeGameBoard, nullptr);
  EXPECT_EQ(qe_SceneHosting.BoardGameFlag, 0);
}

TEST_F(HomeBoardTest, OpenedBoardScrollsAndAChosenLineStartsItsGame) {
  Board(1, 500);
  EXPECT_EQ(role->money, 500u);
  ASSERT_NE(qe_HomeGameBoard, nullptr);
  Tmef_Game_BoardForm& b = *qe_HomeGameBoard;
  EXPECT_EQ(b.LineCount, 30);
  EXPECT_EQ(b.VisibleCount, 12);
  EXPECT_EQ(qe_SceneHosting.BoardGameFlag, 1);
  Board(1, 500);  // a second opening lists the games once
  EXPECT_EQ(b.LineCount, 30);

  for (int i = 0; i < 25; ++i) b.LineDown();
  EXPECT_EQ(b.FirstVisible, 18);
  EXPECT_EQ(b.Thumb->Top, Tmef_Game_BoardForm::kThumbBottom);
  b.LineUp();
  EXPECT_EQ(b.FirstVisible, 17);
  b.Thumb->Top = Tmef_Game_BoardForm::kThumbTop;
  b.ThumbMoved();
  EXPECT_EQ(b.FirstVisible, 0);

  // " 9. 绝情谷刺字" is 14 bytes: its rectangle ends 168 pixels from the window's left edge.
  const int y = b.Top + 88 + 20 * 8 + 5;
  b.MouseDown(0, b.Left + 169, y);
  EXPECT_EQ(qe_HomeGameBoard, &b);  // right of the rectangle: nothing chosen
  b.MouseDown(0, b.Left + 40, y);
  EXPECT_EQ(scene.SceneMode, 9);
  EXPECT_EQ(qe_HomeGameBoard, nullptr);
}

// The map event's opener: the board shows and the event ends at once; the close button, with no game
// chosen, gives the next game its result again.
TEST_F(HomeBoardTest, MapEventOpensTheBoardAndItsCloseButtonClearsTheFlag) {
  scene.QueueEffect(TDorn_Effect{.Id = 3, .Kind = 209}, 1, 0, nullptr, 0);
  scene.StepEventsAndFigures();
  ASSERT_NE(qe_HomeGameBoard, nullptr);
  EXPECT_TRUE(scene.Effects.empty());
  EXPECT_EQ(qe_SceneHosting.BoardGameFlag, 1);
  qe_HomeGameBoard->CloseButton->OnClick();
  EXPECT_EQ(qe_HomeGameBoard, nullptr);
  EXPECT_EQ(qe_SceneHosting.BoardGameFlag, 0);
}

}  // namespace
