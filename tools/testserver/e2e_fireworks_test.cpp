// The scene's server messages over real TCP on the headless display, seen and played as a player does: the game
// time's light, the intimidation's notice, the answer to a waiting map event, the end of a scene change, a
// firework show and a text firework at their places, and the fight start. The own man enters the town map 1001 at
// (504, 408) (the view's origin (104, 108)), where the test's map puts the ferryman (576, 480) and a clerk in the
// inn keeper's figure (672, 480) whose event waits for the server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/files.h"
#include "e2e_fixture.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_stall_look.h"
#include "e2e_text_probe.h"
#include "testserver.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/npc_sample_maps.h"

namespace fs = std::filesystem;

namespace {

// The firework pictures of kinds 1..5, sixteen 16 x 16 frames in a row, each kind in a colour of its own.
constexpr uint16_t kFireKindColours[5] = {0x8010, 0x8210, 0x8410, 0x8610, 0x8810};
const char* const kFirePictures[5] = {"fre012", "fre013", "fre015", "fre014", "fre011"};
constexpr int kFireOriginX = 504 - 400, kFireOriginY = 408 - 300;
// The sample figures: the clerk wears the inn keeper's (9001), the ferryman his own (9005); map 1000 shows the
// inn keeper, the smith and the gate keeper (9001..9003).
constexpr int kFireClerk = 9001, kFireFerryman = 9005, kFireInn1000 = 9001;

class E2eFireworksTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    const fs::path share = dir_.Path() / "game" / "share";
    testkit::MrgBuilder menu;
    for (int k = 0; k < 5; ++k) menu.Add(kFirePictures[k], e2e::SolidPicture(256, 16, kFireKindColours[k]));
    e2e::AddNpcTalkPictures(menu);
    WriteArchive("pic/menu.mrg", menu);
    e2e::ScreenText::WriteFont(share);
    WriteSampleNpcs(std::vector<NpcRecord>(2));
    fs::create_directories(share / "map");
    TMapEventFileSpec town = testkit::SampleMap1001();
    town.Objects.push_back({2, "客栈老板", 672, 480});
    town.Npcs.push_back({.Number = 2, .Code = 20001, .Name = "客栈老板", .Column = 14, .Row = 10, .Direction = 4});
    TDorn_Event waits;
    waits.Id = 11;
    waits.Object = 2;
    waits.WaitServer = 1;
    town.Events.push_back(waits);
    plat::WriteFileAtomic(share / "map" / "1001.evt", WriteMapEventFile(town));
    plat::WriteFileAtomic(share / "map" / "1001.map", testkit::SampleMap1000Ground());
    plat::WriteFileAtomic(share / "map" / "1000.evt", WriteMapEventFile(testkit::SampleMap1000()));
    plat::WriteFileAtomic(share / "map" / "1000.map", testkit::SampleMap1000Ground());
    StartClient(prog);
  }
  bool FigureShown(int figure) const { return e2e::NpcColourShown(Frame(), NpcFigureColour(figure)); }
};

std::string Placed(uint8_t sub, int32_t x, int32_t y, uint8_t a, uint8_t b) {
  return plat::ByteWriter().U8(sub).I32(x).I32(y).U8(a).U8(b).Take();
}

TEST_F(E2eFireworksTest, SceneMessagesReachTheWorld) {
  ASSERT_TRUE(EnterGame("fire1"));
  // ---- the game time: 136 quarters is the noon's double hour (5), whose light shows the figures in their own
  // colours; the entry's hour did not.
  ASSERT_TRUE(EchoBack());
  Ticks(3);
  EXPECT_FALSE(FigureShown(kFireFerryman));
  server_->Push(51, plat::ByteWriter().I32(96 + 40).U32(0).Take());
  ASSERT_TRUE(RunUntil([&] { return FigureShown(kFireFerryman) && FigureShown(kFireClerk); }, 50));
  int footX = 0, footY = 0;
  ASSERT_TRUE(e2e::NpcFigureFootOf(Frame(), NpcFigureColour(kFireFerryman), footX, footY));
  EXPECT_EQ(footX, 576 - kFireOriginX);
  EXPECT_EQ(footY, 480 - kFireOriginY);

  // ---- the intimidation's notice on the notice strip.
  server_->Push(127, plat::ByteWriter().U8(1).U16(10).U16(10).U16(16013).U16(1).U8(0).Take());
  EXPECT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "威吓成功", e2e::kAnyStripColour); }, 1500));

  // ---- the clerk's event waits for the server: a second click a second later reports nothing; the answer (no
  // effects) ends the wait, and as nothing else waits 24 05 01 goes out twice; the next click reports again.
  ClickFigureOfColour(NpcFigureColour(kFireClerk));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x6B).size() == 1; }, 50));
  Ticks(50);
  ClickFigureOfColour(NpcFigureColour(kFireClerk));
  Ticks(50);
  EXPECT_EQ(Seen(0x6B).size(), 1u) << "the event still waits";
  auto answers = [&] {
    size_t n = 0;
    for (const auto& m : Seen(0x24)) n += m == std::string("\x24\x05\x01", 3);
    return n;
  };
  const size_t before = answers();
  server_->Push(125, plat::ByteWriter().U32(3).Take());
  EXPECT_TRUE(RunUntil([&] { return answers() == before + 2; }, 100)) << "nothing else waits: sent twice";
  ClickFigureOfColour(NpcFigureColour(kFireClerk));
  EXPECT_TRUE(RunUntil([&] { return Seen(0x6B).size() == 2; }, 50)) << "the wait is over";
  server_->Push(125, plat::ByteWriter().U32(3).Take());
  ASSERT_TRUE(RunUntil([&] { return answers() == before + 4; }, 100));

  // ---- the end of a scene change: the ferryman asks, the player's 坐船过河 has him talk, and the talk closed by
  // its arrow asks for the crossing (kind 93);
  // the server's kind 8 puts the man on map 1000 at (624, 480) and its kind 49 ends the change: the client
  // confirms with 0x72.
  ClickFigureOfColour(NpcFigureColour(kFireFerryman));
  int answerX = 0, answerY = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcTalkShown(Frame()) && e2e::NpcTalkAnswerAt(Frame(), "坐船过河", answerX, answerY); }, 50));
  GameTest::Click(answerX, answerY);
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcTalkShown(Frame()) && e2e::NpcTalkArrowShown(Frame()); }, 50));
  int arrowX = 0, arrowY = 0;
  ASSERT_TRUE(e2e::NpcTalkArrowHead(Frame(), arrowX, arrowY)) << "the talk window's page arrow, by its head";
  GameTest::Click(arrowX, arrowY);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x5D); }, 50));
  ASSERT_TRUE(RunUntil([&] { return FigureShown(kFireInn1000); }, 100));
  EXPECT_FALSE(ServerSawKind(0x72));
  server_->Push(49, "");
  EXPECT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x72')); }));

  // ---- the firework show launches its first firework (kind 5, "fre011") at the view's (100, 100), 20 px
  // lower than it rises; the text firework flies from its point (600, 500) out to its letters 185 px left of and
  // 260 px above it. The view's origin on map 1000 is (224, 180).
  const e2e::LookView view{624, 480, 60 * 48, 40 * 48};
  EXPECT_FALSE(e2e::NpcColourShown(Frame(), kFireKindColours[4]));
  server_->Push(177, std::string(1, '\x04'));
  e2e::NpcColourBox first;
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), kFireKindColours[4], first); }, 50));
  EXPECT_NEAR((first.left + first.right) / 2, 100, 24);
  EXPECT_NEAR((first.top + first.bottom) / 2, 100 - 20, 24);

  server_->Push(177, Placed(2, 600, 500, 3, 0) + "恭喜");
  constexpr uint16_t kGreen = 0x07E0;  // colour 3
  const int launchX = view.Sx(600), launchY = view.Sy(500);
  e2e::NpcColourBox dots;
  ASSERT_TRUE(RunUntil([&] {
    return e2e::NpcColourBoxOf(Frame(), kGreen, dots, launchX - 40, launchY - 40, launchX + 40, launchY + 40);
  }, 20)) << "leaving its point";
  // The launch's burst scatters sparks of every colour about the point; they burn out in 1.5 s, while the
  // letters hold their places.
  Ticks(80);
  const int left = view.Sx(600 - 185), top = view.Sy(500 - 260);
  ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kGreen, dots, left - 30, top - 30, left + 100, top + 60));
  EXPECT_GE(dots.left, left);
  EXPECT_GE(dots.top, top);
  EXPECT_LT(dots.right, left + 60);
  EXPECT_LT(dots.bottom, top + 26);
  EXPECT_FALSE(e2e::NpcColourBoxOf(Frame(), kGreen, dots, launchX - 20, launchY - 20, launchX + 20, launchY + 20));

  // ---- the fight start replaces the world: its figures leave the screen.
  ASSERT_TRUE(FigureShown(kFireInn1000) || FigureShown(9002) || FigureShown(9003));
  server_->Push(209, plat::ByteWriter().U16(1).U32(0).U8(1).U8(0).U8(0).U8(1).U8(0).U8(0).I32(4200).U32(0).U16(0).U16(0).Take());
  EXPECT_TRUE(RunUntil([&] { return !FigureShown(kFireInn1000) && !FigureShown(9002) && !FigureShown(9003); }));
}

}  // namespace
