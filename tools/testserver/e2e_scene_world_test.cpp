// The world scenario's entry and the scene messages in the town over real TCP on the headless display: the
// kind-30 entry alone puts the own man on the town map (no own map change follows); the game time brings
// the NPC of its hour; the server's hunter messages set the town's hunter chasing the own man and take it
// away; a click on the fortune teller asks his question, and the server's answer continues its event; a
// firework show draws its sparks; the server's own map change to a generated tile map draws its ground and
// the own figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"
#include "map/Dorn_EventPack.h"
#include "map/Dorn_EventPackWriter.h"
#include "map/Vor_Fire.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"
#include "e2e_fixture.h"
#include "e2e_screen_checks.h"
#include "e2e_warhq_look.h"
#include "testserver.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/npc_sample_maps.h"
#include "testsupport/table_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kSpark = 0x07E0, kWorldGrass = 0x0400, kWorldRobe = 0x001F, kWorldTownGround = 0x0210;
// The town (40 x 30 tiles, 1920 x 1440): standing on his entry tile (10, 8) at (504, 408) the own man's foot
// shows at the screen's middle, the view's origin is (104, 108).
constexpr int kWorldOriginX = 104, kWorldOriginY = 108;

class E2eSceneWorldTest : public e2e::GameTest {
 protected:
  // The figures' colours: the watchman wears the second sample figure, the fortune teller the first, the
  // bandit the fourth.
  static constexpr uint16_t kWatchman = NpcFigureColour(9002), kTeller = NpcFigureColour(9001),
                            kBandit = NpcFigureColour(9004);

  void SetUp() override {
    const fs::path prog = WriteFolder();
    const fs::path share = dir_.Path() / "game" / "share";
    fs::create_directories(share / "map");
    fs::create_directories(share / "dat");
    WriteSampleNpcs({NpcRecord{}, testkit::SampleNpcRecord(13009, "更夫", 9002, 0)});
    TMapEventFileSpec town;
    town.MapId = 1001;
    town.Objects = {{1, "更夫", 480, 480}, {2, "山贼", 720, 480}, {3, "算命先生", 600, 600}};
    // The watchman walks the streets in the double hour 6 only (a daylight hour: the figures show their own
    // colours).
    town.Npcs = {{.Number = 1, .Code = 13009, .Name = "更夫", .Column = 10, .Row = 10, .StartHour = 6, .EndHour = 6},
                 {.Number = 3, .Code = 20001, .Name = "算命先生", .Column = 12, .Row = 12}};
    town.Hunters = {{.Number = 2, .Code = 20004, .Name = "山贼", .Column = 15, .Row = 10}};
    // The fortune teller's question; its yes branch reports an effect to the server.
    town.Effects = {{.Id = 1, .Kind = 2, .Command = 100, .Params = {101, 102, 0}}, {.Id = 2, .Kind = 7}};
    TDorn_Event ask, yes;
    ask.Id = 10;
    ask.Object = 3;
    ask.Yes = 11;
    ask.Effects = {1};
    yes.Id = 11;
    yes.Effects = {2};
    town.Events = {ask, yes};
    town.Texts1 = {{100, "要算一卦吗？"}, {101, "好"}, {102, "不了"}};
    plat::WriteFileAtomic(share / "map" / "1001.evt", WriteMapEventFile(town));
    TTileMapFile townGround;
    townGround.Columns = 40;
    townGround.Rows = 30;
    townGround.Ground.assign(40 * 30, 2);
    townGround.Blocked.assign(120 * 90, 0);
    plat::WriteFileAtomic(share / "map" / "1001.map", WriteTileMapFile(townGround));
    testkit::MrgBuilder menu;
    for (uint8_t kind = 1; kind <= 5; ++kind) menu.Add(TVor_Fire::PictureName(kind), e2e::SolidPicture(256, 16, kSpark));
    WriteArchive("pic/menu.mrg", menu);
    // A generated tile map 1002 of grass, and the standing figure of body kind 1: a solid robe.
    TTileMapFile field;
    field.Columns = field.Rows = 20;
    field.Ground.assign(20 * 20, 1);
    field.Blocked.assign(60 * 60, 0);
    plat::WriteFileAtomic(share / "map" / "1002.map", WriteTileMapFile(field));
    plat::WriteFileAtomic(share / "map" / "tiles.mrg", testkit::MrgBuilder()
                                                           .Add("g1", e2e::SolidPicture(48, 48, kWorldGrass))
                                                           .Add("g2", e2e::SolidPicture(48, 48, kWorldTownGround))
                                                           .Build());
    plat::WriteFileAtomic(share / "dat" / "scene.tab",
                          WriteSceneTableFile({{1001, 0, "town", 1, 0, 0, 0}, {1002, 0, "field", 1, 0, 0, 0}}));
    fs::create_directories(share / "role");
    testkit::FigureFileBuilder fig;
    fig.Colour(1, kWorldRobe).Directions(8, [](int, int) { return testkit::FigureFrame::Solid(20, 50, 1, -10, -50); });
    // The town's neighbours wear body kinds 2, 6 and 128: the same figure in these archives.
    for (const auto& [archive, stem] : {std::pair<const char*, const char*>{"boy01.mrg", "m1"}, {"boy02.mrg", "m2"},
                                        {"boy06.mrg", "m6"}, {"girl.mrg", "g1"}}) {
      const std::string entry = std::string("role\\") + stem + "0000.cp";
      plat::WriteFileAtomic(share / "role" / archive,
                            testkit::MrgBuilder().Add(entry + "7", fig.Build()).Add(entry + "1", fig.Build()).Build());
    }
    StartClient(prog);
  }
  // Enters as "town1" at noon and waits for the town as the player sees it: his figure at the screen's middle
  // on the town's ground, the fortune teller, the bandit and the neighbour 阿福 (at (576, 408)) beside him.
  void EnterTown() {
    ASSERT_TRUE(GameTest::EnterGame("town1"));
    server_->Push(51, GameTime(5));
    ASSERT_TRUE(RunUntil([&] {
      return e2e::PixelFromFoot(Frame(), 400, 300, 60, 40) == kWorldTownGround &&
             e2e::FigurePixels(Frame(), 400, 300, kWorldRobe) > 200 &&
             e2e::FigurePixels(Frame(), 576 - kWorldOriginX, 408 - kWorldOriginY, kWorldRobe) > 200 &&
             e2e::WorldColourIn(Frame(), 0, 0, 800, 600, kTeller) && e2e::WorldColourIn(Frame(), 0, 0, 800, 600, kBandit);
    }));
  }
  static std::string GameTime(int32_t doubleHour) { return plat::ByteWriter().I32(doubleHour * 8).U32(0).Take(); }
  // The own map changes the client ran: the lines of the event logs in its log folder ("log/Log_<time>.log").
  static int OwnMapChanges() {
    std::error_code ec;
    std::string text;
    for (const auto& e : fs::directory_iterator(fs::current_path(ec) / "log", ec)) {
      if (e.path().filename().string().rfind("Log_", 0) != 0) continue;
      std::string part;
      plat::ReadWholeFile(e.path().string(), part);
      text += part;
    }
    int n = 0;
    for (size_t at = text.find("own map change "); at != std::string::npos; at = text.find("own map change ", at + 1)) ++n;
    return n;
  }
  // Where the figure of the colour stands on the frame (the middle of its box); false when nowhere.
  bool SceneWorldFigureAt(uint16_t colour, int& x, int& y) const { return e2e::WorldColourCentre(Frame(), colour, x, y); }
};

TEST_F(E2eSceneWorldTest, TheEntryPlacesTheOwnManAndTheTownRespondsToTheSceneMessages) {
  EnterTown();
  // The entry alone put him there: no own map change ran.
  EXPECT_EQ(OwnMapChanges(), 0);

  // The game time: the watchman walks in his hour, leaves after it and comes back with it.
  int x = 0, y = 0;
  server_->Push(51, GameTime(6));
  ASSERT_TRUE(RunUntil([&] { return SceneWorldFigureAt(kWatchman, x, y); }));
  server_->Push(51, GameTime(7));
  ASSERT_TRUE(RunUntil([&] { return !SceneWorldFigureAt(kWatchman, x, y); }));
  Ticks(10);
  EXPECT_FALSE(SceneWorldFigureAt(kWatchman, x, y));
  server_->Push(51, GameTime(6));
  ASSERT_TRUE(RunUntil([&] { return SceneWorldFigureAt(kWatchman, x, y); }));
  server_->Push(51, GameTime(5));

  // The hunter (the map's first, id 0): held for the own man (162) it walks towards him, then the server
  // takes it away (161 type 0).
  int bx = 0, by = 0;
  ASSERT_TRUE(SceneWorldFigureAt(kBandit, bx, by));
  const auto distance = [](int px, int py) { return std::abs(px - 400) + std::abs(py - 270); };
  const int start = distance(bx, by);
  server_->Push(162, plat::ByteWriter().U16(0).Take());
  ASSERT_TRUE(RunUntil([&] { return SceneWorldFigureAt(kBandit, bx, by) && distance(bx, by) < start - 48; }));
  server_->Push(161, plat::ByteWriter().U16(0).U8(0).U32(0).Take());
  ASSERT_TRUE(RunUntil([&] { return !SceneWorldFigureAt(kBandit, bx, by); }));
  Ticks(10);
  EXPECT_FALSE(SceneWorldFigureAt(kBandit, bx, by)) << "the bandit stays away";

  // A click on the fortune teller starts his question (its report goes to the server) and the event waits;
  // the server's yes (129) runs the yes branch, which reports its effect.
  const size_t asked = Seen(0x6B).size(), reports = Seen(0x6F).size();
  ClickFigureOfColour(kTeller);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x6B).size() > asked; }));
  Ticks(20);
  EXPECT_EQ(Seen(0x6F).size(), reports) << "the question waits for its answer";
  server_->Push(129, std::string(1, '\x01'));
  EXPECT_TRUE(RunUntil([&] { return Seen(0x6F).size() == reports + 1; }));

  // A firework show at the screen's middle: its sparks are on the frame.
  server_->Push(177, plat::ByteWriter().U8(1).I32(kWorldOriginX + 400).I32(kWorldOriginY + 300).U8(1).U8(1).Take());
  EXPECT_TRUE(RunUntil([&] { return e2e::WorldColourIn(Frame(), 0, 0, 800, 600, kSpark); }, 200));
}

// The server's own map change (kind 8) to a generated tile map: the ground and the own figure at their pixels.
TEST_F(E2eSceneWorldTest, AnOwnMapChangeDrawsTheNewGroundAndTheOwnFigure) {
  ASSERT_TRUE(GameTest::EnterGame("town1"));
  Ticks(10);
  EXPECT_EQ(OwnMapChanges(), 0);
  server_->Push(8, plat::ByteWriter().U16(1002).U16(5 * 48 + 24).U16(6 * 48 + 24).U8(4).Take());
  server_->Push(51, GameTime(5));  // noon: the light map leaves colours unchanged
  // The field is 960 x 960: standing at (264, 312) the view's origin is (0, 12), his foot at (264, 300).
  constexpr int kFootX = 5 * 48 + 24, kFootY = 6 * 48 + 24 - 12;
  ASSERT_TRUE(RunUntil([&] { return e2e::PixelFromFoot(Frame(), kFootX, kFootY, 60, 40) == kWorldGrass; }));
  EXPECT_EQ(OwnMapChanges(), 1);
  EXPECT_GT(e2e::FigurePixels(Frame(), kFootX, kFootY, kWorldRobe), 200);
  EXPECT_EQ(e2e::FigurePixels(Frame(), kFootX + 120, kFootY, kWorldRobe), 0) << "his figure alone, at his place";
}

}  // namespace
