// The world scenario over real TCP on the headless display: the entry sends the own character to a tile
// map, three men appear, the timed triggers walk, place and remove them and send chat lines, an emote and
// a nickname; the own man walks through the yard's gate into the scene map; a verdict ends the game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "foundation/qe_graph.h"
#include "platform/files.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"
#include "stage/qe_scene.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "e2e_screen_checks.h"
#include "testserver.h"
#include "testsupport/figure_builder.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_dialogs.h"
#include "world/qe_world.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kGrass = 0x0400, kInnFloor = 0x4208, kRobe = 0x001F, kInnDoor = 0xA145;

std::string SceneSolid(int w, int h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
  return testkit::PlainPicEntryBytes(w, h, px);
}

// The town: 40 x 30 tiles of grass, a wall on row 12 from column 15 to 25 with the gate open at column 20.
TTileMapFile Town() {
  TTileMapFile m;
  m.Columns = 40;
  m.Rows = 30;
  m.Ground.assign(40 * 30, 1);
  m.Blocked.assign(120 * 90, 0);
  for (int tc = 15; tc <= 25; ++tc) {
    if (tc == 20) continue;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) m.Blocked[static_cast<size_t>((36 + j) * 120 + tc * 3 + i)] = 1;
  }
  return m;
}

class E2eSceneTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    const fs::path share = dir_.Path() / "game" / "share";
    for (const char* folder : {"map", "dat", "role"}) fs::create_directories(share / folder);
    plat::WriteFileAtomic(share / "map" / "tiles.mrg", testkit::MrgBuilder().Add("g1", SceneSolid(48, 48, kGrass)).Build());
    plat::WriteFileAtomic(share / "map" / "1001.map", WriteTileMapFile(Town()));
    TSceneMapFile inn;
    inn.Width = 1000;
    inn.Height = 700;
    plat::WriteFileAtomic(share / "map" / "1101.scn", WriteSceneMapFile(inn));
    // The inn's floor with its door mat, a 20 x 20 square centred on the door at (500, 670).
    std::vector<uint16_t> floor(1000 * 700, kInnFloor);
    for (int y = 660; y < 680; ++y)
      for (int x = 490; x < 510; ++x) floor[static_cast<size_t>(y) * 1000 + x] = kInnDoor;
    plat::WriteFileAtomic(share / "map" / "scene.mrg",
                          testkit::MrgBuilder().Add("s1101", testkit::PlainPicEntryBytes(1000, 700, floor)).Build());
    plat::WriteFileAtomic(share / "dat" / "scene.tab", WriteSceneTableFile({{1001, 0, "town", 1, 0, 0, 0}, {1101, 1, "inn", 2, 0, 0, 0}}));
    // The standing and walking figure of body kind 1: a solid robe.
    testkit::FigureFileBuilder fig;
    fig.Colour(1, kRobe).Directions(8, [](int, int) { return testkit::FigureFrame::Solid(20, 50, 1, -10, -50); });
    plat::WriteFileAtomic(share / "role" / "boy01.mrg",
                          testkit::MrgBuilder().Add("role\\m10000.cp7", fig.Build()).Add("role\\m10000.cp1", fig.Build()).Build());
    StartClient(prog);
  }
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame("world1"));
    ASSERT_TRUE(RunUntil([&] { return qe_SceneCtrl && qe_SceneCtrl->MapId == 1001; }));
  }
  Tqe_Man* Man(int32_t id) {
    const int32_t s = qe_Mans ? qe_Mans->IndexOfId(id) : -1;
    return s >= 0 ? qe_Mans->GetMan(s) : nullptr;
  }
  bool Chatted(const std::string& part) const {
    for (const auto& l : qe_NoteForm->Lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // The player walks from his entry tile (10, 8) to the yard's gate (tile 20, 12) in two clicks: first to
  // (744, 408), 240 pixels east (the view follows him to the origin (344, 108)), then on the gate. The panels
  // are folded away first (Esc), so that the clicks reach the ground.
  void WalkIntoTheGate() {
    Key(plat::Key::Escape);
    Ticks(3);
    Click(744 - 104, 408 - 108);
    Ticks(150);  // 240 pixels at 128 a second
    Click(20 * 48 + 24 - 344, 12 * 48 + 24 - 108);
  }
  // The door mat of the inn, where the frame shows it.
  bool DoorMat(int& x, int& y) const {
    for (y = 0; y < 600; ++y)
      for (x = 0; x < 800; ++x)
        if (FramePixel(x, y) == kInnDoor) return true;
    return false;
  }
  std::string LastSeen(uint8_t kind) const {
    std::string last;
    for (const auto& m : server_->Seen())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) last = m;
    return last;
  }

};

TEST_F(E2eSceneTest, TownMenTriggersGateAndVerdict) {
  EnterGame();
  server_->Push(51, plat::ByteWriter().I32(5 * 8).U32(0).Take());  // noon: the light map leaves colours unchanged
  Tqe_Man& own = *qe_Mans->MyRole;
  // He stands on tile (10, 8): at (504, 408) in the 1920 x 1440 town the view's origin is (104, 108), so his
  // foot shows at the screen's middle (400, 300).
  ASSERT_TRUE(RunUntil([&] { return e2e::PixelFromFoot(Frame(), 400, 300, 60, 40) == kGrass; }));
  EXPECT_GT(e2e::FigurePixels(Frame(), 400, 300, kRobe), 200);
  // The men of the scenario and their triggers show in the chat pane and the bubbles, whose glyphs the text
  // probe does not read: what the client made of them is read off its state.
  ASSERT_TRUE(RunUntil([&] { return Man(20101) && Man(20102) && Man(20103); }));
  EXPECT_EQ(Man(20101)->GetName(), "阿福");

  // The timed triggers: a walk, chat lines (channel 7 as a bubble), an emote, a placing, a man leaving for
  // another map and the nickname change.
  ASSERT_TRUE(RunUntil([&] { return Man(20101)->TargetX == 14 * 48; }));
  ASSERT_TRUE(RunUntil([&] { return Chatted("<全>阿福: 大家好") && Chatted("今天天气真好"); }));
  EXPECT_EQ(Man(20102)->BubbleText, "今天天气真好");
  ASSERT_TRUE(RunUntil([&] { return Chatted("老王"); }));  // the emote's line names its actor
  ASSERT_TRUE(RunUntil([&] { return Man(20102)->X == 8 * 48; }));
  ASSERT_TRUE(RunUntil([&] { return Man(20103)->NowMap == 1002; }));
  ASSERT_TRUE(RunUntil([&] {
    return !qe_NoteForm->Notices.empty() && qe_NoteForm->Notices.back().Text == "外号更改为 飞天侠";
  }, 400));

  // A walk to the gate tile: the kind-6 request carries the own point and the gate, and the server sends
  // him into the inn.
  // Walking into the gate: the request towards the gate tile sends him into the inn (a scene map: its floor
  // picture fills the view).
  WalkIntoTheGate();
  ASSERT_TRUE(RunUntil([&] { return FramePixel(600, 150) == kInnFloor && FramePixel(200, 400) == kInnFloor; }, 600));
  EXPECT_EQ(LastSeen(6).substr(0, 9), std::string(1, '\x06') + plat::ByteWriter().U16(744).U16(408).U16(20 * 48 + 24).U16(12 * 48 + 24).Take());

  // The verdict of another login on the account ends the game with its message.
  server_->Push(5, plat::ByteWriter().U32(static_cast<uint32_t>(qe_StageCtrl->RoleId)).U8(10).Take());
  ASSERT_TRUE(RunUntil([&] { return qe_MessageForm && qe_MessageForm->Visible; }));
  EXPECT_EQ(qe_MessageForm->Caption, "帐号已有人使用，游戏即将结束");
}

// A click behind the wall, with the gate out of the window and the wall's west end in it: the own man walks
// round the end of the wall, one kind-6 request per straight run, and stands on the clicked point. The man
// walks by the clock, so the test lets real time pass.
TEST_F(E2eSceneTest, AClickBehindTheWallWalksRoundItsEnd) {
  EnterGame();
  Tqe_Man& own = *qe_Mans->MyRole;
  // The clicked point lies under the second message pane's corner: Esc folds the panels away first.
  Key(plat::Key::Escape);
  Ticks(3);
  const int32_t vx = 104, vy = 108;  // the view's origin while he stands on his entry tile (10, 8)
  const size_t before = server_->Seen().size();
  Click(840 - vx, 696 - vy);
  ASSERT_TRUE(RunUntil([&] { return own.Action == 0 && qe_Mans->PathStep < 1 && own.X == 840 && own.Y == 696; }, 8000));
  std::vector<std::string> walks;
  const auto seen = server_->Seen();
  for (size_t i = before; i < seen.size(); ++i)
    if (!seen[i].empty() && seen[i][0] == 6) walks.push_back(seen[i]);
  auto target = [](const std::string& m) { return m.substr(5, 4); };
  auto point = [](int x, int y) { return plat::ByteWriter().U16(x).U16(y).Take(); };
  ASSERT_EQ(walks.size(), 3u);
  // The first run goes to the free cell below the wall's west end, the second along the wall, the last to
  // the clicked point.
  EXPECT_EQ(walks[0].substr(0, 9), std::string(1, '\x06') + point(504, 408) + point(45 * 16 + 8, 39 * 16 + 8));
  EXPECT_EQ(target(walks[1]), point(48 * 16 + 8, 39 * 16 + 8));
  EXPECT_EQ(target(walks[2]), point(840, 696));
}

// The own man walks at the normal speed: 128 pixels in about a second of the game's clock.
TEST_F(E2eSceneTest, TheOwnManWalksAtTheNormalSpeed) {
  EnterGame();
  Tqe_Man& own = *qe_Mans->MyRole;
  Ticks(3);
  const int32_t vx = 104, vy = 108;  // the view's origin while he stands on his entry tile (10, 8)
  const int32_t tx = 504 + 128, ty = 408;
  Click(tx - vx, ty - vy);
  Ticks(60);  // 1.2 s
  EXPECT_EQ(own.Action, 0);
  EXPECT_EQ(own.X, tx);
  EXPECT_EQ(own.Y, ty);
}

// The inn has a way out: a walk into its door leads back to the town, north of the gate.
TEST_F(E2eSceneTest, TheInnDoorLeadsBackToTown) {
  EnterGame();
  server_->Push(51, plat::ByteWriter().I32(5 * 8).U32(0).Take());  // noon: the light map leaves colours unchanged
  WalkIntoTheGate();
  ASSERT_TRUE(RunUntil([&] { return FramePixel(600, 150) == kInnFloor && FramePixel(200, 400) == kInnFloor; }, 600));
  // The door lies below the view: he walks down first, and the view follows him.
  Click(400, 560);
  Ticks(200);  // he stands again
  int x = 0, y = 0;
  ASSERT_TRUE(DoorMat(x, y)) << "the inn's door mat";
  Click(x + 10, y + 10);
  // Back in the town north of the gate, on tile (20, 11): the view's origin (584, 252) puts his foot at the
  // screen's middle, on the grass.
  ASSERT_TRUE(RunUntil([&] { return e2e::PixelFromFoot(Frame(), 400, 300, 60, 40) == kGrass; }, 2000));
  EXPECT_GT(e2e::FigurePixels(Frame(), 400, 300, kRobe), 200);
  const std::string walk = LastSeen(6);
  ASSERT_GE(walk.size(), 9u);
  const int wx = static_cast<uint8_t>(walk[5]) | static_cast<uint8_t>(walk[6]) << 8;
  const int wy = static_cast<uint8_t>(walk[7]) | static_cast<uint8_t>(walk[8]) << 8;
  EXPECT_TRUE(wx >= 490 && wx < 510 && wy >= 660 && wy < 680) << "the walk onto the door mat: " << wx << ", " << wy;
}

}  // namespace
