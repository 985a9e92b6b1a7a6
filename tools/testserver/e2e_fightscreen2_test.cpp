// The fight screen's panels and overlays over real TCP, headless, read off the frame: in the "fight"
// account's battle the wolf's name stands over its life bar, a full gauge opens the command bar at the
// buttons' places, Ctrl+W marks the cells of the move, and Ctrl+F1 with an art in the hot-key table reaches the server as the art choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e_fightscreen_fixture.h"
#include "fight/RV_Screen.h"
#include "platform/bytes.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

class E2eFightPanelsTest : public e2e::FightScreenGameTest {
 protected:
  void TearDown() override {
    FightScreenGameTest::TearDown();
    qe_FightScreenHooks = TFightScreenHooks{};
  }
  // The key goes down (with its character, as the window sends it) and stays held until KeyUp.
  void KeyWith(plat::Key k, uint8_t shift) {
    std::vector<plat::InputEvent> events = plat::KeyPressEvents(k, shift);
    events.pop_back();
    for (const plat::InputEvent& e : events) client_.display.InjectEvent(e);
    Ticks(2);
  }
  void KeyUp(plat::Key k) {
    KeyEvent(plat::InputType::KeyUp, k);
    Ticks(2);
  }
};

TEST_F(E2eFightPanelsTest, NamesCommandBarAndHotKeys) {
  ASSERT_TRUE(EnterGame("fight2"));
  ParkMouse();  // off the screen's scrolling edges
  // The wolf's name in its side's colour over its figure, above its life bar.
  int nx = 0, ny = 0;
  ASSERT_TRUE(RunUntil([&] { return TextShown("山狼", 0xFC00, nx, ny); })) << "the wolf's name";
  bool barBelow = false;
  for (int y = ny + 1; y < ny + 40 && y < 600; ++y)
    for (int x = std::max(0, nx - 30); x < nx + 60 && x < 800; ++x) barBelow = barBelow || MarkShown(x, y, 8);
  EXPECT_TRUE(barBelow) << "its life bar below the name";

  // The own gauge fills at the server's speed: the command bar opens with its move button at its place.
  ASSERT_TRUE(RunUntil([&] { return BarShown(); })) << "the command bar";

  // The server places the combatants in view and gives the own one its speed and move range (4); Ctrl+W
  // chooses the move: the cells in reach around the own cell show the move mark.
  int ox = 0, oy = 0;
  ASSERT_TRUE(PlaceInView(ox, oy)) << "both combatants in view";
  plat::ByteWriter speeds;
  speeds.U16(1).U32(10001).U8(20).U8(4);
  server_->Push(213, speeds.Take());
  KeyWith(plat::Key::Control, plat::kCtrl);
  KeyWith(plat::Key::W, plat::kCtrl);
  KeyUp(plat::Key::Control);
  ParkMouse();
  EXPECT_TRUE(RunUntil([&] {
    int cx = 0, cy = 0;
    if (!OwnCellPoint(ox, oy)) return false;
    for (const auto& [dy, dx] : {std::pair{0, 1}, {1, 0}, {0, -1}, {-1, 0}}) {
      CellFrom(ox, oy, dy, dx, cx, cy);
      if (CellShows(cx, cy, 4)) return true;
    }
    return false;
  }, 500)) << "the move marks";

  // Ctrl+F1 with an art in the hot-key table reaches the server as the art choice (kind 97, row, art); the
  // row is that of the weapon in hand. Kept as a stand-in: no window of this client fills the hot-key table
  // yet (its slot waits for the martial-arts window), so the case answers the table's first column with art
  // 1107 for whatever row the fight asks for, and the server must see that row.
  static int askedRow;
  askedRow = -1;
  qe_FightScreenHooks.WugonHotKey = [](int r, int column) {
    if (column != 0) return 0;
    askedRow = r;
    return 1107;
  };
  KeyWith(plat::Key::F1, plat::kCtrl);
  ASSERT_TRUE(RunUntil([&] { return askedRow >= 0 && ServerSaw(std::string(1, '\x61') + static_cast<char>(askedRow) +
                                                               std::string("\x53\x04", 2)); }))
      << "the art choice of row " << askedRow;
}

TEST_F(E2eFightPanelsTest, ScriptedBattleShowsItsTalkWindow) {
  // The scripted battle 19001: the sample scene, one wolf, and a talk line the wolf speaks.
  const fs::path share = dir_.Path() / "game" / "share";
  auto archive = [&](const char* name, const std::string& entry) {
    testkit::MrgBuilder b;
    b.Add("19001", entry);
    b.WriteTo(share / "rol" / name);
  };
  plat::ByteWriter sce;
  sce.U8(2).Bytes(std::string("42")).Bytes(std::string(8, '\0')).U8(0);
  archive("Sce.mrg", sce.Str());
  plat::ByteWriter rol;
  rol.U8(24).U8(24).U16(517).U8(2).U8(0).U8(0).U8(0);
  rol.U8(0).U8(0).U16(0).U8(0).U8(0).U8(0).U8(0);
  archive("Rol.mrg", rol.Str());
  plat::ByteWriter tlk;
  tlk.U16(517).I32(1).U16(0);
  archive("Tlk.mrg", tlk.Str());
  archive("Beh.mrg", std::string(64, '\0'));
  archive("Lim.mrg", std::string(52, '\0'));
  ASSERT_TRUE(EnterGame("player7"));
  plat::ByteWriter start;
  start.U16(2).U32(0).U8(1).U8(0).U8(0).U8(3).U8(0).U8(0).U32(19001).U32(0).U16(0).U16(0);
  server_->Push(209, start.Take());
  plat::ByteWriter list;
  list.U16(1);
  list.U32(10001).U8(1).U8(0).U8(0).U8(0).U32(1000).U16(0).U8(0).U8(0).U32(0);
  server_->Push(220, list.Take());
  server_->Push(198, std::string());
  ASSERT_TRUE(RunUntil([&] { return TextAt("山狼:", 220, 500, 0xFFE0); })) << "the wolf's line in the talk window";
  // The talk window's picture under it.
  EXPECT_EQ(FramePixel(4, 464), kTalkWindowColour);
}

}  // namespace
