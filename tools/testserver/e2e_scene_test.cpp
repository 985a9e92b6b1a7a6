// The world scenario over real TCP on the headless display: the entry sends the own character to a tile
// map, three men appear, the timed triggers walk, place and remove them and send chat lines, an emote and
// a nickname; the own man walks through the yard's gate into the scene map; a verdict ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"
#include "e2e_fixture.h"
#include "e2e_screen_checks.h"
#include "e2e_notice_look.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"
#include "testserver.h"
#include "testsupport/figure_builder.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kGrass = 0x0400, kInnFloor = 0x4208, kRobe = 0x001F, kInnDoor = 0xA145, kSceneMessageBox = 0x6B4D;
// The chat rows' colours of channels 1 and 7 (the emote's lines) in the default settings.
constexpr uint16_t kSceneChannel1 = 0x07FE, kSceneChannel7 = 0x07E0;
// Two marked tiles of the town's ground, by which the player reads where the view stands: (17, 14) under the
// point behind the wall, (13, 8) under the point 128 pixels east of the entry tile; and the gate's paving in the
// wall's gap (20, 12), by which he finds the gate.
constexpr uint16_t kWallMark = 0xC618, kEastMark = 0x8C71, kGatePaving = 0x8A22;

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
  m.Ground[14 * 40 + 17] = 2;
  m.Ground[8 * 40 + 13] = 3;
  m.Ground[12 * 40 + 20] = 4;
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
    ASSERT_TRUE(e2e::ScreenText::WriteFont(share));  // chat rows, bubbles and the verdict's message are read
    plat::WriteFileAtomic(share / "map" / "tiles.mrg", testkit::MrgBuilder()
                                                           .Add("g1", SceneSolid(48, 48, kGrass))
                                                           .Add("g2", SceneSolid(48, 48, kWallMark))
                                                           .Add("g3", SceneSolid(48, 48, kEastMark))
                                                           .Add("g4", SceneSolid(48, 48, kGatePaving))
                                                           .Build());
    WriteArchive("pic/menu.mrg", testkit::MrgBuilder().Add("add004", SceneSolid(196, 144, kSceneMessageBox)));
    plat::WriteFileAtomic(share / "map" / "1001.map", WriteTileMapFile(Town()));
    TSceneMapFile inn;
    inn.Width = 1000;
    inn.Height = 700;
    plat::WriteFileAtomic(share / "map" / "1101.scn", WriteSceneMapFile(inn));
    // The inn's floor with its door mat, a 20 x 20 square centred on the door in the top wall at (600, 15).
    std::vector<uint16_t> floor(1000 * 700, kInnFloor);
    for (int y = 5; y < 25; ++y)
      for (int x = 590; x < 610; ++x) floor[static_cast<size_t>(y) * 1000 + x] = kInnDoor;
    plat::WriteFileAtomic(share / "map" / "scene.mrg",
                          testkit::MrgBuilder().Add("s1101", testkit::PlainPicEntryBytes(1000, 700, floor)).Build());
    plat::WriteFileAtomic(share / "dat" / "scene.tab", WriteSceneTableFile({{1001, 0, "town", 1, 0, 0, 0}, {1101, 1, "inn", 2, 0, 0, 0}}));
    // The standing and walking figure of the men: a solid robe.
    testkit::FigureFileBuilder fig;
    fig.Colour(1, kRobe).Directions(8, [](int, int) { return testkit::FigureFrame::Solid(20, 50, 1, -10, -50); });
    // The town's neighbours wear body kinds 2, 6 and 128: the same figure in these archives.
    for (const auto& [archive, stem] : {std::pair<const char*, const char*>{"boy01.mrg", "m1"}, {"boy02.mrg", "m2"},
                                        {"boy06.mrg", "m6"}, {"girl.mrg", "g1"}}) {
      const std::string entry = std::string("role\\") + stem + "0000.cp";
      plat::WriteFileAtomic(share / "role" / archive,
                            testkit::MrgBuilder().Add(entry + "7", fig.Build()).Add(entry + "1", fig.Build()).Build());
    }
    StartClient(prog);
  }
  // Enters at noon (the light map leaves colours unchanged) and waits for the town: he stands on tile (10, 8),
  // at (504, 408) in the 1920 x 1440 town the view's origin is (104, 108), so his foot shows at the screen's
  // middle (400, 300) on the grass.
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame("world1"));
    server_->Push(51, plat::ByteWriter().I32(5 * 8).U32(0).Take());
    ASSERT_TRUE(RunUntil([&] { return OwnFigureAtMiddle(); }));
  }
  bool OwnFigureAtMiddle() const {
    return e2e::PixelFromFoot(Frame(), 400, 300, 60, 40) == kGrass && e2e::FigurePixels(Frame(), 400, 300, kRobe) > 200;
  }
  // A man's robe stands on his map point (x, y) while the view's origin is the entry's.
  bool ManAt(int x, int y) const { return e2e::FigurePixels(Frame(), x - 104, y - 108, kRobe) > 200; }
  // The marked tile shows with its top left corner at the screen point: the box of its colour around there
  // is the tile's 48 x 48 (a figure standing on it hides part of it, never a whole edge).
  bool MarkAt(uint16_t mark, int x, int y) const {
    int left = 800, top = 600, right = -1, bottom = -1;
    for (int py = std::max(y - 60, 0); py < std::min(y + 108, 600); ++py)
      for (int px = std::max(x - 60, 0); px < std::min(x + 108, 800); ++px)
        if (FramePixel(px, py) == mark) {
          left = std::min(left, px);
          top = std::min(top, py);
          right = std::max(right, px);
          bottom = std::max(bottom, py);
        }
    return left == x && top == y && right == x + 47 && bottom == y + 47;
  }
  // The middle of the marked tile where its colour shows, from its top-left corner and its width (a tile is
  // square; the screen's edge may cut its bottom off). False when it shows nowhere.
  bool MarkMiddle(uint16_t mark, int& x, int& y) const {
    int left = 800, top = 600, right = -1;
    for (int py = 0; py < 600; ++py)
      for (int px = 0; px < 800; ++px)
        if (FramePixel(px, py) == mark) {
          left = std::min(left, px);
          top = std::min(top, py);
          right = std::max(right, px);
        }
    if (right < 0) return false;
    x = (left + right + 1) / 2;
    y = top + (right + 1 - left) / 2;
    return true;
  }
  // Whether the chat pane (rows 90..400) shows the text in the colour, at the start of a row or inside it.
  bool ChatShows(std::string_view text, uint16_t colour) const {
    int x = 0, y = 0;
    return e2e::ScreenText::FindInRows(Frame(), text, colour, 90, 400, x, y);
  }
  // The player walks from his entry tile (10, 8) to the yard's gate (tile 20, 12) in two clicks: first to
  // (744, 408), 240 pixels east (the view follows him to the origin (344, 108)), then on the gate's paving in
  // the middle of its tile. The panels are folded away first (Esc), so that the clicks reach the ground.
  void WalkIntoTheGate() {
    Key(plat::Key::Escape);
    Ticks(3);
    int ex = 0, ey = 0;  // a place on the ground east of him: a plain part of it there
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 744 - 104, 408 - 108, ex, ey, 8)) << "open ground east of the man";
    Click(ex, ey);
    Ticks(150);  // 240 pixels at 128 a second
    int x = 0, y = 0;
    ASSERT_TRUE(MarkMiddle(kGatePaving, x, y)) << "the gate's paving";
    Click(x, y);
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
  // The three men of the scenario stand at their places: 阿福 (576, 408), 小翠 (432, 480), 老王 (624, 528).
  ASSERT_TRUE(RunUntil([&] { return ManAt(576, 408) && ManAt(432, 480) && ManAt(624, 528); }));

  // The timed triggers, watched frame by frame as they come: 阿福 walks to (672, 432), chat lines (his named
  // one, channel 7's also as a bubble over 小翠), an emote whose line names its actor, 小翠 placed at
  // (384, 432), 老王 leaving for another map, and the nickname's notice scrolling along the strip above the
  // chat pane (whole while it passes).
  bool walked = false, named = false, channel7 = false, bubble = false, emote = false, placed = false, left = false,
       nickname = false;
  int frames = 0;
  RunUntil([&] {
    const plat::Surface& f = Frame();
    int x = 0, y = 0;
    walked = walked || (ManAt(672, 432) && !ManAt(576, 408));
    named = named || ChatShows("<全>阿福: 大家好", kSceneChannel1);
    channel7 = channel7 || ChatShows("今天天气真好", kSceneChannel7);
    bubble = bubble || e2e::ScreenText::Shown(f, "今天天气真好", 0xFFFF);
    emote = emote || ChatShows("老王", kSceneChannel7);
    placed = placed || (ManAt(384, 432) && !ManAt(432, 480));
    left = left || !ManAt(624, 528);
    // The notice crawls a glyph a tenth of a second: a look every fifth frame sees it whole.
    nickname = nickname || (++frames % 5 == 0 && e2e::ScreenText::FindInRows(f, "外号更改为 飞天侠", 0xFFFF, 0, 120, x, y));
    return walked && named && channel7 && bubble && emote && placed && left && nickname;
  }, 1500);
  EXPECT_TRUE(walked);
  EXPECT_TRUE(named);
  EXPECT_FALSE(ChatShows("<全>小翠: 大家好", kSceneChannel1)) << "a line nobody said";
  EXPECT_TRUE(channel7);
  EXPECT_TRUE(bubble);
  EXPECT_TRUE(emote);
  EXPECT_TRUE(placed);
  EXPECT_TRUE(left);
  ASSERT_TRUE(nickname);

  // A walk to the gate tile: the kind-6 request carries the own point and the gate, and the server sends
  // him into the inn.
  // Walking into the gate: the request towards the gate tile sends him into the inn (a scene map: its floor
  // picture fills the view).
  ASSERT_NO_FATAL_FAILURE(WalkIntoTheGate());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(600, 150) == kInnFloor && FramePixel(200, 400) == kInnFloor; }, 600));
  EXPECT_EQ(LastSeen(6).substr(0, 9), std::string(1, '\x06') + plat::ByteWriter().U16(744).U16(408).U16(20 * 48 + 24).U16(12 * 48 + 24).Take());

  // The verdict of another login on the account ends the game with its message.
  server_->Push(5, plat::ByteWriter().U32(testserver::TLoginScenario().OwnId).U8(10).Take());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 4, 200 + 140) == kSceneMessageBox; }));
  EXPECT_TRUE(DialogSays("帐号已有人使用，游戏即将结束"));
}

// A click behind the wall, with the gate out of the window and the wall's west end in it: the own man walks
// round the end of the wall, one kind-6 request per straight run, and stands on the clicked point. The man
// walks by the clock, so the test lets real time pass.
TEST_F(E2eSceneTest, AClickBehindTheWallWalksRoundItsEnd) {
  EnterGame();
  // The clicked point, the middle of the marked tile behind the wall, lies under the second message pane's
  // corner: Esc folds the panels away first.
  Key(plat::Key::Escape);
  Ticks(3);
  const size_t before = server_->Seen().size();
  int mx = 0, my = 0;
  ASSERT_TRUE(MarkMiddle(kWallMark, mx, my)) << "the marked tile behind the wall";
  Click(mx, my);
  // He stands on the clicked point when the view's origin is (440, 396): the marked tile (17, 14) under it
  // shows at (816 - 440, 672 - 396), his figure at the screen's middle; he stays there.
  ASSERT_TRUE(RunUntil([&] { return MarkAt(kWallMark, 816 - 440, 672 - 396) && OwnFigureAtMiddle(); }, 8000));
  Ticks(20);
  EXPECT_TRUE(MarkAt(kWallMark, 816 - 440, 672 - 396));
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
  Ticks(3);
  const int32_t vx = 104, vy = 108;  // the view's origin while he stands on his entry tile (10, 8)
  const int32_t tx = 504 + 128, ty = 408;
  Click(tx - vx, ty - vy);  // a place on the ground east of him
  Ticks(60);  // 1.2 s
  // shows at (624 - 232, 384 - 108), and he stays there.
  EXPECT_TRUE(MarkAt(kEastMark, 13 * 48 - (tx - 400), 8 * 48 - (ty - 300)));
  EXPECT_TRUE(OwnFigureAtMiddle());
  Ticks(20);
  EXPECT_TRUE(MarkAt(kEastMark, 13 * 48 - (tx - 400), 8 * 48 - (ty - 300)));
}

// The inn has a way out: a walk into its door leads back to the town, north of the gate.
TEST_F(E2eSceneTest, TheInnDoorLeadsBackToTown) {
  EnterGame();
  ASSERT_NO_FATAL_FAILURE(WalkIntoTheGate());
  ASSERT_TRUE(RunUntil([&] { return FramePixel(600, 150) == kInnFloor && FramePixel(200, 400) == kInnFloor; }, 600));
  // The door lies in the top wall, in view from where he enters.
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
  EXPECT_TRUE(wx >= 590 && wx < 610 && wy >= 5 && wy < 25) << "the walk onto the door mat: " << wx << ", " << wy;
}

}  // namespace
