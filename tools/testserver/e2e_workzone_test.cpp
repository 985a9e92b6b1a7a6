// The work zones over real TCP on the headless display: on the woodland map 9123 the player uses the axe
// from the bag, points at a tree of trees zone 41 (the cursor turns to the suiting one) and clicks it: the
// server receives the gathering start with the tool kind and the zone, and while he keeps working the repeated
// request 8,000 ms later; the server's gather result names the wood on the notice strip and puts it in the bag.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "map/qe_mapfile.h"
#include "net/qe_msgsend.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "windows/chat/qe_noteform.h"
#include "world/qe_mapctrl.h"

namespace fs = std::filesystem;

namespace e2e_workzone {

constexpr uint16_t kAxe = 45010, kWood = 59301, kTreeColour = 0x07E0;
// The tree picture "o3545" (64 x 96) stands on tile (8, 10): map pixels 384..447 x 432..527.
constexpr int kTreeLeft = 8 * 48, kTreeTop = 11 * 48 - 96;

std::string WzLe16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string WzLe32(uint32_t v) { return WzLe16(static_cast<int>(v & 0xFFFF)) + WzLe16(static_cast<int>(v >> 16)); }

ItemRecord WzItem(uint16_t code, uint8_t kind, const char* name) {
  ItemRecord r;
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
  m.Layers[1] = {{3545, 8, 10}};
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
    // Every gathering request is answered with one piece of wood (woodcutting skill 1 at level 2).
    testserver::Script script;
    script.onKind[0x5A] = {{100, WzLe16(kWood) + std::string{1, 1, 2} + WzLe32(40)}};
    StartClient(prog, script);
    EnterGame();
  }
};

TEST_F(E2eWorkZoneTest, ClickingATreeWithTheAxeSendsTheGatheringRequests) {
  server_->Push(8, WzLe16(9123) + WzLe16(600) + WzLe16(560) + std::string(1, '\x04'));
  ASSERT_TRUE(RunUntil([&] { return qe_Role->MapId == 9123 && qe_MapCtrl != nullptr; }));
  Ticks(5);
  GiveItems({{kAxe, 1, 100}});
  int x = 0, y = 0;
  ASSERT_NO_FATAL_FAILURE(ShowBagItem(kAxe, x, y));
  Click(x, y, plat::MouseButton::Right);
  // The tree on the screen (the camera's origin only aims the pointer); the picture is drawn there.
  const int tx = kTreeLeft + 32 - qe_MapCtrl->OriginX, ty = kTreeTop + 48 - qe_MapCtrl->OriginY;
  MoveTo(tx, ty);
  Ticks(3);
  // The tree is drawn there (beside the pointer; the scene's light may dim it: only its colour's channel shows).
  const uint16_t tree = FramePixel(tx - 25, ty + 40);
  EXPECT_TRUE(tree != 0 && (tree & ~kTreeColour) == 0) << std::hex << tree;
  Click(tx, ty);
  ASSERT_TRUE(RunUntil([&] { return !Seen(0x5A).empty(); }));
  const std::string start = Seen(0x5A).front();
  ASSERT_EQ(start.size(), 14u);
  // sub-code 1, tool kind 1 (axe), zone 41, the axe, amount 1, its wear 100
  EXPECT_EQ(start.substr(5, 8), (std::string{1, 1, 41} + WzLe16(kAxe) + WzLe16(1) + std::string(1, 100)));
  EXPECT_EQ(static_cast<uint8_t>(start[13]), Tqe_MsgSender::CheckByte(start.substr(0, 13)));
  // The wood arrives with its notice.
  ASSERT_TRUE(RunUntil([&] {
    return std::any_of(qe_NoteForm->Notices.begin(), qe_NoteForm->Notices.end(),
                       [](const auto& n) { return n.Text == "得到 日杨木"; });
  }));
  EXPECT_EQ(qe_Role->CountBagEntries(kWood), 1);
  // Working on: 8,001 ms of the clock later the repeated request leaves.
  MoveTo(tx, ty);
  client_.clock.Advance(8001);
  ASSERT_TRUE(RunUntil([&] { return Seen(0x5A).size() >= 2; }, 50));
  const std::string repeat = Seen(0x5A)[1];
  ASSERT_EQ(repeat.size(), 14u);
  EXPECT_EQ(repeat.substr(5, 3), std::string({2, 1, 41}));
}

}  // namespace e2e_workzone
