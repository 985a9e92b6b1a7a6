// The work zones over real TCP on the headless display: on the woodland map 9123 the player uses the axe
// from the bag, points at a tree of trees zone 41 (the cursor turns to the suiting one) and clicks it: the
// server receives the gathering start with the tool kind and the zone, and while he keeps working the repeated
// request 8,000 ms later; the server's gather result names the wood on the notice strip and puts it in the bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "e2e_items_look.h"
#include "e2e_notice_look.h"
#include "e2e_sample_fixture.h"
#include "e2e_stall_look.h"
#include "e2e_warhq_look.h"
#include "map/qe_mapfile.h"
#include "net/qe_msgsend.h"
#include "platform/files.h"
#include "sampledata_workzone.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"

namespace fs = std::filesystem;

namespace e2e_workzone {

constexpr uint16_t kAxe = 45010, kWood = 59301, kTreeColour = 0x07E0;

std::string WzLe16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string WzLe32(uint32_t v) { return WzLe16(static_cast<int>(v & 0xFFFF)) + WzLe16(static_cast<int>(v >> 16)); }

// The axe's and the wood's icons (pictures 9561, 9562).
constexpr uint16_t kAxeIcon = 0x7C1F, kWoodIcon = 0x03EF;

ItemRecord WzItem(uint16_t code, uint8_t kind, const char* name) {
  ItemRecord r;
  r.BigPicture = code == kAxe ? 9561 : code == kWood ? 9562 : 0;
  r.Code = code;
  r.Kind = kind;
  r.Name = name;
  r.FullDurability = 100;
  r.Weight = 1;
  return r;
}

std::string Woodland() {
  TTileMapFile m;
  m.Columns = 30;
  m.Rows = 24;
  m.Ground.assign(30 * 24, 1);
  m.Layers[1] = {{3545, 8, 10}};  // the tree picture "o3545" (64 x 96) on tile (8, 10)
  m.Blocked.assign(30 * 3 * 24 * 3, 0);
  return WriteTileMapFile(m);
}

class E2eWorkZoneTest : public e2e::ItemIconGameTest {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items = {ItemRecord{}, WzItem(kAxe, 21, "樵夫斧"), WzItem(kWood, 30, "日杨木")};
    const fs::path prog = WriteFolder(options);
    fs::create_directories(dir_.Path() / "game" / "share" / "map");
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / "map" / "9123.map", Woodland());
    testkit::MrgBuilder tiles;
    tiles.Add("g1", e2e::SolidPicture(48, 48, 0x2104));
    tiles.Add("o3545", e2e::SolidPicture(64, 96, kTreeColour));
    WriteArchive("map/tiles.mrg", tiles);
    WriteBagMenu();
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // the notices are read
    e2e::ItemsWriteIcons(dir_.Path() / "game" / "share", {{9561, kAxeIcon}, {9562, kWoodIcon}});
    // Every gathering request is answered with one piece of wood (woodcutting skill 1 at level 2).
    testserver::Script script;
    script.onKind[0x5A] = {{100, WzLe16(kWood) + std::string{1, 1, 2} + WzLe32(40)}};
    StartClient(prog, script);
    EnterGame();
  }
};

TEST_F(E2eWorkZoneTest, ClickingATreeWithTheAxeSendsTheGatheringRequests) {
  server_->Push(8, WzLe16(9123) + WzLe16(600) + WzLe16(560) + std::string(1, '\x04'));
  Noon();  // the tree in its own colour
  // The woodland (30 x 24 cells of 48 px) with the own man at (600, 560): the tree on the screen, found by its
  // colour; the pointer aims at its middle.
  int tx = 0, ty = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourCentre(Frame(), kTreeColour, tx, ty); })) << "the tree";
  const auto treeShown = [&] { return FramePixel(tx - 25, ty + 40) == kTreeColour; };
  Ticks(5);
  ASSERT_TRUE(e2e::WorldColourCentre(Frame(), kTreeColour, tx, ty)) << "the tree stands still";
  GiveItems({{kAxe, 1, 100}});
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(kAxeIcon, x, y));
  Click(x, y, plat::MouseButton::Right);
  MoveTo(tx, ty);
  Ticks(3);
  EXPECT_TRUE(treeShown()) << "beside the pointer";
  Click(tx, ty);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x5A).empty(); }));
  const std::string start = Seen(0x5A).front();
  ASSERT_EQ(start.size(), 14u);
  // sub-code 1, tool kind 1 (axe), zone 41, the axe, amount 1, its wear 100
  EXPECT_EQ(start.substr(5, 8), (std::string{1, 1, 41} + WzLe16(kAxe) + WzLe16(1) + std::string(1, 100)));
  EXPECT_EQ(static_cast<uint8_t>(start[13]), Tqe_MsgSender::CheckByte(start.substr(0, 13)));
  // The wood arrives with its notice.
  ASSERT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "得到 日杨木", e2e::kAnyStripColour); }));
  // Working on: 8,001 ms of the clock later the repeated request leaves.
  MoveTo(tx, ty);
  client_.clock.Advance(8001);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x5A).size() >= 2; }, 50));
  const std::string repeat = Seen(0x5A)[1];
  ASSERT_EQ(repeat.size(), 14u);
  EXPECT_EQ(repeat.substr(5, 3), std::string({2, 1, 41}));
  // The wood lies in the bag: the pointer resting on its slot shows its name.
  int x2 = 0, y2 = 0;
  // Its slot's middle shows the amount's digits: the icon is found by a patch of its colour. While the work
  // pointer shows, a press outside the control panel's buttons and the chat window only ends the work (no
  // work object lies under the pointer there, so the axe suits nothing): the first press of the bag's
  // button does not open the bag; the second does.
  ASSERT_NO_FATAL_FAILURE(PressWord("物品"));
  ASSERT_TRUE(ShowBagList(3)) << "the bag's third list";
  ASSERT_TRUE(ParkPointerAway());  // off the slots, whose tooltips cover the grid
  ASSERT_TRUE(RunUntil([&] { return e2e::IconPatchAt(Frame(), kWoodIcon, x2, y2); }, 200)) << "the wood in the bag";
  MoveTo(x2, y2);
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::Shown(Frame(), "日杨木", 0xFFFF); })) << "the wood's tooltip";
}

}  // namespace e2e_workzone

// ---- the sample data, as the account guide's work1 row plays it

namespace e2e_workzone {

class E2eWorkSampleTest : public e2e::ItemsLook<e2e::SampleGameTest> {
 protected:
  void SetUp() override { StartOnSampleData(&e2e::ScreenText::Font()); }
};

// The axe and the pick of the work1 account show in the bag by their icons.
TEST_F(E2eWorkSampleTest, TheAxeAndThePickShowInTheBag) {
  ASSERT_TRUE(EnterGame("work1"));
  const int tab = ItemsBagTabOf(sampledata::kWorkAxe.colour);
  ASSERT_NE(tab, 0) << "the axe in the bag";
  EXPECT_GT(LookBagIconCount(sampledata::kWorkPick.colour), 0) << "the pick beside it";
}

// The axe used from the bag (right click) and a click on a tree of the grove: the gathering request goes out
// and the server's wood shows on the notice strip. (While the work pointer shows, any other press ends the
// work, so the bag stays open.)
// The work1 row as a player plays it: the axe from the bag, the pointer lights up (a yellow glow round the
// blade) over a tree and not over the grass; a click there starts the work ("砍树...") and the wood arrives;
// then the pick from the bag does the same on the rock, which stands clear of the chat rows.
TEST_F(E2eWorkSampleTest, TheAxeAndThePickLightUpOverTheirWorkAndBringWoodAndOre) {
  ASSERT_TRUE(EnterGame("work1"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));  // noon: the colours as they are
  const uint16_t glow = Rgb(255, 230, 60);
  const auto glowAt = [&](int x, int y) { return AnyPixel(x - 8, y - 18, 30, 32, glow); };
  const int tab = ItemsBagTabOf(sampledata::kWorkAxe.colour);
  ASSERT_NE(tab, 0) << "the axe in the bag";
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(sampledata::kWorkAxe.colour, x, y, tab));
  Click(x, y, plat::MouseButton::Right);
  const uint16_t trunk = Rgb(110, 75, 35);
  int tx = 0, ty = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourCentre(Frame(), trunk, tx, ty); })) << "the grove";
  // Over open grass the axe is only held; over the tree it lights up.
  int gx = 0, gy = 0;
  ASSERT_TRUE(e2e::PlayOpenGround(Frame(), tx + 200, ty + 100, gx, gy)) << "open grass";
  MoveTo(gx, gy);
  Ticks(5);
  EXPECT_FALSE(glowAt(gx, gy)) << "no glow over the grass";
  MoveTo(tx, ty - 30);
  EXPECT_TRUE(RunUntil([&] { return glowAt(tx, ty - 30); }, 50)) << "the axe lights up over the tree";
  Click(tx, ty - 30);
  e2e::StripNoticeWatch chop("砍树...", e2e::kAnyStripColour);
  EXPECT_TRUE(RunUntil([&] { return chop.Seen(Frame()); }, 500)) << "the work starts";
  EXPECT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "得到 日杨木", e2e::kAnyStripColour); }, 500))
      << "the wood";
  // The first press of the bag's button ends the work, the second opens the bag: the pick.
  ASSERT_TRUE(PressWordShown("物品"));
  ASSERT_TRUE(RunUntil([&] { return Seen(0x5A).size() >= 2; }, 100)) << "the work ends";
  ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(sampledata::kWorkPick.colour, x, y, tab));
  Click(x, y, plat::MouseButton::Right);
  // The rock (grey) clear of the chat rows at the screen's top left.
  const uint16_t rock = Rgb(140, 140, 150);
  int rl = 0, rt = 0, rr = 0, rb = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourBoxIn(Frame(), rock, 0, 0, 800, 480, rl, rt, rr, rb); }, 100)) << "the rock";
  EXPECT_GE(rl, 280) << "the rock stands right of the chat rows";
  const int rx = (rl + rr) / 2, ry = (rt + rb) / 2;
  MoveTo(rx, ry);
  EXPECT_TRUE(RunUntil([&] { return glowAt(rx, ry); }, 50)) << "the pick lights up over the rock";
  const size_t before = Seen(0x5A).size();
  Click(rx, ry);
  e2e::StripNoticeWatch dig("挖矿...", e2e::kAnyStripColour);
  EXPECT_TRUE(RunUntil([&] { return dig.Seen(Frame()); }, 500)) << "the mining starts";
  ASSERT_TRUE(RunUntil([&] { return Seen(0x5A).size() > before; }, 100)) << "the mining request";
  EXPECT_EQ(Seen(0x5A).back().substr(5, 3), std::string({1, 3, 60})) << "start, the pick's kind, ore zone 60";
  EXPECT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "得到 铁矿", e2e::kAnyStripColour); }, 500))
      << "the ore";
}

TEST_F(E2eWorkSampleTest, TheAxeFromTheBagCutsATreeAndTheWoodArrives) {
  ASSERT_TRUE(EnterGame("work1"));
  server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));  // noon: the colours as they are
  const int tab = ItemsBagTabOf(sampledata::kWorkAxe.colour);
  ASSERT_NE(tab, 0) << "the axe in the bag";
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagIconOfColour(sampledata::kWorkAxe.colour, x, y, tab));
  Click(x, y, plat::MouseButton::Right);
  // A tree of the grove: its trunk's colour, the crown above it.
  const uint16_t trunk = Rgb(110, 75, 35);
  int tx = 0, ty = 0;
  ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourCentre(Frame(), trunk, tx, ty); })) << "the grove";
  MoveTo(tx, ty - 30);
  Ticks(3);
  Click(tx, ty - 30);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x5A).empty(); }, 500)) << "the gathering request";
  EXPECT_EQ(Seen(0x5A).front().substr(5, 3), std::string({1, 1, 41})) << "start, the axe's kind, trees zone 41";
  EXPECT_TRUE(RunUntil([&] { return e2e::NoticeOnStrip(Frame(), "得到 日杨木", e2e::kAnyStripColour); }))
      << "the wood's notice";
}

}  // namespace e2e_workzone
