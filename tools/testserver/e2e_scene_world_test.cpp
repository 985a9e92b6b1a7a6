// The world scenario's entry and the scene messages in the town over real TCP on the headless display: the
// kind-30 entry alone puts the own man on the town map (no own map change follows); the game time brings
// the NPC of its hour; the server's hunter messages set the town's hunter chasing the own man and take it
// away; the answer to a waiting map question continues its event; a firework show draws its sparks; the
// server's own map change to a generated tile map draws its ground and the own figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"
#include "map/Dorn_EventPack.h"
#include "map/Dorn_EventPackWriter.h"
#include "stage/qe_scene.h"
#include "map/Vor_Fire.h"
#include "map/qe_ground.h"
#include "map/qe_mapfile.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "e2e_screen_checks.h"
#include "testserver.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_log.h"
#include "testsupport/figure_builder.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/table_writer.h"
#include "world/qe_hunter.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npcmanager.h"
#include "world/qe_eventrequests.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kSpark = 0x07E0, kWorldGrass = 0x0400, kWorldRobe = 0x001F;

class E2eSceneWorldTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    const fs::path share = dir_.Path() / "game" / "share";
    fs::create_directories(share / "map");
    TMapEventFileSpec town;
    town.MapId = 1001;
    town.Objects = {{1, "更夫", 480, 480}, {2, "山贼", 960, 480}, {3, "算命先生", 600, 600}};
    // The watchman walks the streets in the double hour 9 only.
    town.Npcs = {{.Number = 1, .Code = 13009, .Name = "更夫", .Column = 10, .Row = 10, .StartHour = 9, .EndHour = 9},
                 {.Number = 3, .Code = 20001, .Name = "算命先生", .Column = 12, .Row = 12}};
    town.Hunters = {{.Number = 2, .Code = 20004, .Name = "山贼", .Column = 20, .Row = 10}};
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
    testkit::MrgBuilder menu;
    for (uint8_t kind = 1; kind <= 5; ++kind) menu.Add(TVor_Fire::PictureName(kind), e2e::SolidPicture(256, 16, kSpark));
    WriteArchive("pic/menu.mrg", menu);
    // A generated tile map 1002 of grass, and the standing figure of body kind 1: a solid robe.
    TTileMapFile field;
    field.Columns = field.Rows = 20;
    field.Ground.assign(20 * 20, 1);
    field.Blocked.assign(60 * 60, 0);
    plat::WriteFileAtomic(share / "map" / "1002.map", WriteTileMapFile(field));
    plat::WriteFileAtomic(share / "map" / "tiles.mrg",
                          testkit::MrgBuilder().Add("g1", e2e::SolidPicture(48, 48, kWorldGrass)).Build());
    fs::create_directories(share / "dat");
    plat::WriteFileAtomic(share / "dat" / "scene.tab",
                          WriteSceneTableFile({{1001, 0, "town", 1, 0, 0, 0}, {1002, 0, "field", 1, 0, 0, 0}}));
    fs::create_directories(share / "role");
    testkit::FigureFileBuilder fig;
    fig.Colour(1, kWorldRobe).Directions(8, [](int, int) { return testkit::FigureFrame::Solid(20, 50, 1, -10, -50); });
    plat::WriteFileAtomic(share / "role" / "boy01.mrg",
                          testkit::MrgBuilder().Add("role\\m10000.cp7", fig.Build()).Add("role\\m10000.cp1", fig.Build()).Build());
    StartClient(prog);
  }
  void EnterTown() {
    ASSERT_TRUE(GameTest::EnterGame("town1"));
    ASSERT_TRUE(RunUntil([] {
      return qe_SceneCtrl && qe_SceneCtrl->MapId == 1001 && qe_NPCManager && qe_NPCManager->UsedCount > 0 &&
             qe_HunterManager && qe_HunterManager->UsedCount > 0 && qe_Mans && qe_Mans->IndexOfId(20101) >= 0;
    }));
  }
  static std::string GameTime(int32_t doubleHour) { return plat::ByteWriter().I32(doubleHour * 8).U32(0).Take(); }
  // The own map changes the client ran: the lines of the event log.
  static int OwnMapChanges() {
    if (!qe_EventLog) return 0;
    std::string name = qe_EventLog->FileName();
    std::replace(name.begin(), name.end(), '\\', '/');
    std::string text;
    plat::ReadWholeFile(name, text);
    int n = 0;
    for (size_t at = text.find("own map change "); at != std::string::npos; at = text.find("own map change ", at + 1)) ++n;
    return n;
  }
};

TEST_F(E2eSceneWorldTest, TheEntryPlacesTheOwnManAndTheTownRespondsToTheSceneMessages) {
  EnterTown();
  // The entry alone put him there: no own map change ran.
  const Tqe_Man& own = *qe_Mans->MyRole;
  EXPECT_EQ(own.NowMap, 1001);
  EXPECT_EQ(own.X, 10 * 48 + 24);
  EXPECT_EQ(own.Y, 8 * 48 + 24);
  EXPECT_EQ(OwnMapChanges(), 0);

  // The game time: the watchman leaves after his hour and comes back with it.
  Tqe_NPC* watchman = qe_NPCManager->FindByNumber(1);
  ASSERT_NE(watchman, nullptr);
  server_->Push(51, GameTime(10));
  ASSERT_TRUE(RunUntil([&] { return qe_SceneCtrl->DoubleHour == 10; }));
  EXPECT_EQ(watchman->Shown, 0);
  server_->Push(51, GameTime(9));
  ASSERT_TRUE(RunUntil([&] { return qe_SceneCtrl->DoubleHour == 9; }));
  EXPECT_EQ(watchman->Shown, 1);

  // The hunter: held for the own man (162), then taken away (161 type 0).
  Tqe_Hunter* bandit = qe_HunterManager->GetHunter(0);
  ASSERT_NE(bandit, nullptr);
  server_->Push(162, plat::ByteWriter().U16(bandit->Id).Take());
  ASSERT_TRUE(RunUntil([&] { return bandit->State == 4; }));
  EXPECT_EQ(bandit->ChasedId, own.Id);
  server_->Push(161, plat::ByteWriter().U16(bandit->Id).U8(0).U32(0).Take());
  ASSERT_TRUE(RunUntil([&] { return bandit->State == 7; }));
  EXPECT_EQ(bandit->Shown, 0);

  // The fortune teller's question waits; the server's yes (129) runs the yes branch.
  ASSERT_NE(qe_EventPack, nullptr);
  RunEventRequests(qe_EventPack->StartEvent(10, nullptr));
  ASSERT_TRUE(RunUntil([] { return qe_EventPack->QuestionEvent >= 0 && qe_EventPack->Waiting == 1; }));
  const size_t reports = Seen(0x6F).size();
  server_->Push(129, std::string(1, '\x01'));
  EXPECT_TRUE(RunUntil([&] { return Seen(0x6F).size() == reports + 1; }));

  // A firework show: its sparks are on the frame.
  server_->Push(177, plat::ByteWriter().U8(1).I32(qe_MapCtrl->OriginX + 400).I32(qe_MapCtrl->OriginY + 300).U8(1).U8(1).Take());
  ASSERT_TRUE(RunUntil([] { return qe_MapCtrl->LiveFireworks() > 0; }));
  bool drawn = false;
  for (int i = 0; i < 40 && !drawn; ++i) {
    Tick();
    for (int y = 0; y < 600 && !drawn; y += 2)
      for (int x = 0; x < 800 && !drawn; x += 2) drawn = FramePixel(x, y) == kSpark;
  }
  EXPECT_TRUE(drawn);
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
