#include "fight/RV_Panel.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "platform/clock.h"
#include "map/qe_scenestate.h"
#include "testsupport/font_renderer.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"

namespace {

class FightPanelTest : public ::testing::Test {
 protected:
  FightPanelTest() {
    plat::SetClockForTests(&clock);
    savedHandle = RV_Handle;
    savedMenu = RV_Menu;
    savedScene = qe_SceneState;
    savedMenuHandler = qe_MenuHandler;
    handle = std::make_unique<TRV_Handle>();
    menu = std::make_unique<TRV_Menu>();
    RV_Handle = handle.get();
    RV_Menu = menu.get();
    scene.MapId = 2000;
    qe_SceneState = &scene;
    qe_MenuHandler = &menuHandler;
  }
  ~FightPanelTest() override {
    RV_Handle = savedHandle;
    RV_Menu = savedMenu;
    qe_SceneState = savedScene;
    qe_MenuHandler = savedMenuHandler;
    plat::SetClockForTests(nullptr);
  }
  TRV_Handle* savedHandle;
  TRV_Menu* savedMenu;
  Tqe_SceneState* savedScene;
  Tqe_MenuHandler* savedMenuHandler;
  plat::FakeClock clock;
  Tqe_SceneState scene;
  Tqe_MenuHandler menuHandler;
  std::unique_ptr<TRV_Handle> handle;
  std::unique_ptr<TRV_Menu> menu;
};

TEST_F(FightPanelTest, HandleStoresFoldedKeysAndDropsUnmovedMoves) {
  struct Case {
    uint16_t key, stored;
  } cases[] = {{103, 55}, {96, 48}, {105, 57}, {106, 106}, {65, 65}};
  for (const Case& c : cases) {
    handle->KeyDown(c.key);
    EXPECT_EQ(handle->LastKey, c.stored) << c.key;
  }
  TRV_ListBox& options = menu->TalkPanel.Options;
  options.Show();
  handle->MouseMove(options.ScreenX + 10, options.ScreenY + 1);
  EXPECT_EQ(options.HoverIndex, 0) << "the move is stored before the panel sees it";
  options.HoverIndex = 7;
  handle->MouseMove(options.ScreenX + 10, options.ScreenY + 1);
  EXPECT_EQ(options.HoverIndex, 7) << "same position: dropped";
}

TEST_F(FightPanelTest, FitItemsCutsAndPadsWithoutSplittingACharacter) {
  TRV_ListBox list;
  list.SetBounds(0, 0, 0, 0, 48, 40);  // 5 bytes a line
  list.Items = {"abcde", "abcdefg", "ab", "ab我们", "abcd我"};
  list.FitItems();
  const char* want[] = {"abcde", "abcde", "ab   ", "ab我 ", "abcd "};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list.Items[i], want[i]) << i;
  EXPECT_EQ(menu->TalkPanel.Options.Items[1].size(), 41u);
}

TEST_F(FightPanelTest, ListHitsExcludeBordersAndBandBoundaries) {
  TRV_ListBox list;
  list.SetBounds(100, 200, 0, 0, 160, 100);
  list.LineHeight = 18;
  list.Items = {"a", "b", "c"};
  list.Show();
  struct Case {
    int x, y;
    bool hit;
    int index;
  } cases[] = {{100, 210, false, -1}, {150, 200, false, -1}, {150, 205, true, 0},
               {150, 213, false, -1}, {150, 214, true, 1},   {260, 214, false, -1}};
  for (const Case& c : cases) {
    list.ClickedIndex = 5;
    handle->PointerX = c.x;
    handle->PointerY = c.y;
    EXPECT_EQ(list.Click(), c.hit) << c.x << "," << c.y;
    const bool over = c.x > 100 && c.x < 260 && c.y > 200 && c.y < 300;
    EXPECT_EQ(list.ClickedIndex, over ? c.index : 5) << c.x << "," << c.y;
  }
}

TEST_F(FightPanelTest, TalkOpensForOneNpcOnOneMapAndHidesAfterAChoice) {
  TTalk& talk = menu->TalkPanel;
  scene.MapId = 2001;
  talk.Show(46004);
  EXPECT_EQ(talk.Visible, 0);
  scene.MapId = 2000;
  talk.Show(46005);
  EXPECT_EQ(talk.Visible, 0);
  talk.Show(46004);
  EXPECT_EQ(talk.Visible, 1);
  EXPECT_EQ(menuHandler.Modal, 1);
  EXPECT_EQ(menu->InputCaptured, 1);
  EXPECT_EQ(talk.TalkText.size(), 79u);
  const TRV_ListBox& options = talk.Options;
  handle->MouseDown(options.ScreenX + 300, options.ScreenY + 100, 0);  // beside the lines
  EXPECT_EQ(talk.Closing, 0);
  handle->MouseDown(options.ScreenX + 10, options.ScreenY + 18 + 4, 0);
  EXPECT_EQ(talk.Closing, 1);
  EXPECT_EQ(options.ClickedIndex, 1);
  clock.Advance(150);
  menu->Draw();
  EXPECT_EQ(talk.Visible, 1) << "drawn until more than 150 ms have passed";
  clock.Advance(1);
  menu->Draw();
  EXPECT_EQ(talk.Visible, 0);
  EXPECT_EQ(menuHandler.Modal, 0);
  EXPECT_EQ(menu->InputCaptured, 0);
}

// The panel drawn onto the back surface: its background picture at (100, 100) and the hovered option in red.
TEST(FightTalkDrawTest, BackgroundAtItsPlaceAndTheHoveredOptionInRed) {
  testkit::TempDir dir;
  const std::string savedRoot = qe_ShareRoot;
  const int32_t savedWork = qe_PictureWorkSize;
  qe_ShareRoot = dir.Path().string() + "/";
  qe_PictureWorkSize = 1000000;
  std::filesystem::create_directories(dir.Path() / "pic");
  testkit::MrgBuilder()
      .Add("tlk002", testkit::PlainPicEntryBytes(593, 377, std::vector<uint16_t>(593 * 377, 0x0F0F)))
      .WriteTo(dir.Path() / "pic" / "menu.mrg");
  {
    auto store = std::make_unique<Tqe_CachePicDB>(qe_ShareRoot + "pic\\menu.mrg");
    store->SurfaceBudget = 1 << 20;
    Tqe_CachePicDB* savedStore = qe_CachePicDB;
    qe_CachePicDB = store.get();
    testkit::UiTestEnv env(false);
    testkit::TestFontRenderer chinese;
    Tqe_Chinese* savedChinese = qe_Chinese;
    qe_Chinese = chinese.get();
    Tqe_SceneState scene;
    scene.MapId = 2000;
    Tqe_SceneState* savedScene = qe_SceneState;
    qe_SceneState = &scene;
    TRV_Handle handle;
    TRV_Menu menu;
    TRV_Handle* savedHandle = RV_Handle;
    TRV_Menu* savedMenu = RV_Menu;
    RV_Handle = &handle;
    RV_Menu = &menu;

    menu.TalkPanel.Show(46004);
    const TRV_ListBox& options = menu.TalkPanel.Options;
    handle.MouseMove(options.ScreenX + 10, options.ScreenY + 18 + 4);  // over the second line
    ASSERT_EQ(options.HoverIndex, 1);
    menu.Draw();
    EXPECT_EQ(env.back.GetPixel(100, 100), 0x0F0F);
    EXPECT_EQ(env.back.GetPixel(100 + 592, 100 + 376), 0x0F0F);
    EXPECT_NE(env.back.GetPixel(99, 99), 0x0F0F);
    auto inkIn = [&](int top, uint16_t colour) {
      int n = 0;
      for (int y = top; y < top + 18; ++y)
        for (int x = options.ScreenX; x < options.ScreenX + options.Width; ++x) n += env.back.GetPixel(x, y) == colour;
      return n;
    };
    EXPECT_GT(inkIn(options.ScreenY + 18, 0xF800), 0);
    EXPECT_EQ(inkIn(options.ScreenY, 0xF800), 0);
    EXPECT_GT(inkIn(options.ScreenY, 0xFFFF), 0);

    RV_Handle = savedHandle;
    RV_Menu = savedMenu;
    qe_SceneState = savedScene;
    qe_Chinese = savedChinese;
    qe_CachePicDB = savedStore;
  }
  qe_ShareRoot = savedRoot;
  qe_PictureWorkSize = savedWork;
}

}  // namespace
