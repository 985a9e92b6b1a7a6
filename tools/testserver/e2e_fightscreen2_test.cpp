// The fight screen's panels and overlays over real TCP, headless: in the "fight" account's battle the
// names stand over both combatants, a full gauge opens the command bar at the buttons' places, Ctrl+W
// chooses the move, and Ctrl+F1 with an art in the hot-key table reaches the server as the art choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_fightscreen_fixture.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Overlays.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Screen.h"
#include "fight/RV_Use.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

class E2eFightPanelsTest : public e2e::FightScreenGameTest {
 protected:
  void KeyWith(plat::Key k, uint8_t shift) {
    KeyEvent(plat::InputType::KeyDown, k, shift);
    Ticks(2);
  }
  void KeyUp(plat::Key k) {
    KeyEvent(plat::InputType::KeyUp, k);
    Ticks(2);
  }
};

TEST_F(E2eFightPanelsTest, NamesCommandBarAndHotKeys) {
  ASSERT_TRUE(EnterGame("fight2"));
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone && ActiveFight->NpcCount > 0; }));
  TRV_Fight& f = *ActiveFight;
  Marks().clear();
  Ticks(2);
  // Names over both combatants, centred on their anchors.
  const Human& npc = f.MergedCombatants[f.PlayerCount];
  const TOverlayAnchor a = OverlayAnchor(f, npc);
  EXPECT_TRUE(Saw('t', "山狼", a.X - 16, a.Y - 131)) << a.X << "," << a.Y;

  // The own gauge fills at the server's speed: the command bar opens with its move button at its place.
  ASSERT_TRUE(RunUntil([&] { return BarShown(); })) << "the command bar";

  // Ctrl+W chooses the move.
  KeyWith(plat::Key::Control, plat::kCtrl);
  KeyWith(plat::Key::W, plat::kCtrl);
  EXPECT_EQ(f.PendingCommand, 1);
  KeyUp(plat::Key::Control);

  // Ctrl+F1 with an art in the hot-key table reaches the server as the art choice (kind 97, row, art); the
  // row is that of the weapon in hand.
  static int row;
  row = WeaponHotKeyRow(OwnFightWeaponWord());
  qe_FightScreenHooks.WugonHotKey = [](int r, int column) { return r == row && column == 0 ? 1107 : 0; };
  KeyWith(plat::Key::F1, plat::kCtrl);
  const std::string choice = std::string(1, '\x61') + static_cast<char>(row) + std::string("\x53\x04", 2);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(choice); }));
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
  ASSERT_TRUE(RunUntil([&] { return Saw('t', "山狼:", 220, 500); })) << (ActiveFight ? int(ActiveFight->FightKind) : -1);
  EXPECT_TRUE(Saw('p', "TalkWin1", 0, 460));
}

}  // namespace
