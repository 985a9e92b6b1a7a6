// The shared fixture of the end-to-end tests: the client runs in-process on the headless display against
// the loopback test server over real TCP, in a fresh folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "windows/charwin/qe_itemform.h"
#include "fight/RV_Click.h"
#include "fight/RV_Fight.h"
#include "fight2_decode.h"
#include "foundation/qe_itempic.h"
#include "net/qe_comm.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "app/qe_stage.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_uiservices.h"

namespace e2e {

// A one-colour picture entry, so that a frame shows which picture is drawn where.
inline std::string SolidPicture(int w, int h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
  return testkit::PlainPicEntryBytes(w, h, px);
}

class GameTest : public ::testing::Test {
 protected:
  // Prepares the client, moves into the test's folder and writes the shell fixture; answers the program folder.
  std::filesystem::path WriteFolder(const testkit::ShellFixtureOptions& options = {}) {
    client_.Prepare();
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    return testkit::WriteShellFixture(dir_.Path() / "game", options);
  }
  // Writes an archive of the data folder ("pic/menu.mrg").
  void WriteArchive(const std::string& name, const testkit::MrgBuilder& archive) {
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / name, archive.Build());
  }
  // Starts the test server (the login scenario answers; the script adds its rules) and the client with the
  // launcher's switches pointed at it.
  void StartClient(const std::filesystem::path& prog, testserver::Script script = {}) {
    server_ = std::make_unique<testserver::TTestServer>(std::move(script));
    server_->EnableLoginScenario(true);
    ASSERT_TRUE(server_->Listen(0));
    auto params = testkit::LauncherParams();
    for (size_t i = 0; i + 1 < params.size(); ++i)
      if (params[i] == "-gwsport") params[i + 1] = std::to_string(server_->Port());
    client_.Start(prog, params);
  }
  void TearDown() override {
    client_.Stop();
    server_.reset();
    if (!oldCwd_.empty()) std::filesystem::current_path(oldCwd_);
  }

  // One tick of the program's loop with the server stepping beside it.
  void Tick() {
    server_->Step();
    client_.Step();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // Ticks until the condition holds (real time passes for the sockets); false after `steps` ticks (2,500: about
  // 5 s).
  bool RunUntil(const std::function<bool()>& done, int steps = 2500) {
    for (int i = 0; i < steps; ++i) {
      if (done()) return true;
      Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  void Key(plat::Key k) {
    client_.InjectKey(k);
    Ticks(2);
  }
  // One key event with its modifier bits (plat::kCtrl ...) and no tick, so that a chord's events arrive
  // before the next tick.
  void KeyEvent(plat::InputType type, plat::Key k, uint8_t shift = 0) {
    plat::InputEvent e;
    e.type = type;
    e.key = k;
    e.shift = shift;
    client_.display.InjectEvent(e);
  }
  void Type(const std::string& text) {
    for (char c : text) {
      plat::InputEvent e;
      e.type = plat::InputType::Char;
      e.ch = static_cast<uint8_t>(c);
      client_.display.InjectEvent(e);
    }
    Ticks(2);
  }
  void Mouse(plat::InputType type, int x, int y, plat::MouseButton button = plat::MouseButton::Left) {
    plat::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    client_.display.InjectEvent(e);
  }
  void MoveTo(int x, int y) {
    Mouse(plat::InputType::MouseMove, x, y);
    Ticks(2);
  }
  void Click(int x, int y, plat::MouseButton button = plat::MouseButton::Left) {
    MoveTo(x, y);
    Mouse(plat::InputType::MouseDown, x, y, button);
    Mouse(plat::InputType::MouseUp, x, y, button);
    Ticks(2);
  }

  // ---- the bag window as a player meets it: its system button (at 756, 122) opens it where it stands, at
  // (150, 30) in its normal layout; the tab buttons lie in a row above the 5-by-4 grid of item slots.
  static constexpr int kBagLeft = 150, kBagTop = 30;
  // The bag's tab and close-button pictures (buttons are hit on their pictures' pixels): two frames each.
  static void AddBagPictures(testkit::MrgBuilder& menu) {
    for (const char* name : {"tab001", "tab002", "tab003", "tab004", "tab001s", "tab002s", "tab003s", "tab004s"})
      menu.Add(name, SolidPicture(112, 20, 0x4208));
    menu.Add("cls002", SolidPicture(32, 16, 0x4208));
  }
  // A menu archive of the bag's pictures only (written after WriteFolder, before StartClient).
  void WriteBagMenu() {
    testkit::MrgBuilder menu;
    AddBagPictures(menu);
    WriteArchive("pic/menu.mrg", menu);
  }
  // Presses the bag's system button (it only ever opens the bag).
  void OpenBag() { Click(756 + 22, 122 + 30); }
  // Clicks the bag's tab 1..4.
  void ClickBagTab(int tab) { Click(kBagLeft + 28 + 50 * tab + 28, kBagTop + 139 + 10); }
  // The screen centre of item slot n (0..19) and of equipment slot 1..9 in the normal layout.
  static void BagSlotCentre(int n, int& x, int& y) {
    x = kBagLeft + 81 + 40 * (n % 5) + 18;
    y = kBagTop + 163 + 40 * (n / 5) + 18;
  }
  static void EquipSlotCentre(int slot, int& x, int& y) {
    static const int places[10][2] = {{0, 0},     {322, 129}, {371, 132}, {379, 220}, {325, 249},
                                      {0, 0},     {327, 188}, {399, 177}, {398, 260}, {392, 300}};
    x = kBagLeft + places[slot][0] + 18;
    y = kBagTop + places[slot][1] + 18;
  }
  // The server hands items to the bag (kind 36: a 9-byte head, then code, amount and durability of each), and
  // the test waits until the bag holds them.
  void GiveItems(const std::vector<testkit::TRoleItem>& items) {
    std::string body(9, '\0');
    for (const auto& i : items) {
      body += std::string{static_cast<char>(i.code & 0xFF), static_cast<char>(i.code >> 8),
                          static_cast<char>(i.amount & 0xFF), static_cast<char>((i.amount >> 8) & 0xFF),
                          static_cast<char>(i.durability)};
    }
    const int before = qe_Role ? qe_Role->bagTotal : 0;
    server_->Push(36, body);
    ASSERT_TRUE(RunUntil([&] { return qe_Role && qe_Role->bagTotal >= before + static_cast<int>(items.size()); }));
  }
  // Opens the bag by its system button, clicks tab `tab` and finds the item's slot among the first twenty of
  // that list: (x, y) is its centre. The slot is looked up in the bag list only to aim the pointer.
  void ShowBagItem(uint16_t code, int& x, int& y, int tab = 3) {
    OpenBag();
    ClickBagTab(tab);
    ASSERT_NE(qe_Role, nullptr);
    int index = -1;
    for (int i = 0; i < qe_Role->listLength[static_cast<size_t>(tab - 1)] && index < 0; ++i)
      if (qe_Role->Entry(tab, i).Code() == code) index = i;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 20);
    BagSlotCentre(index, x, y);
  }

  uint16_t FramePixel(int x, int y) const { return client_.display.LastFrame().GetPixel(x, y); }
  // The client messages of one kind the server received, in order.
  std::vector<std::string> Seen(uint8_t kind) const {
    std::vector<std::string> out;
    for (const auto& m : server_->Seen())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) out.push_back(m);
    return out;
  }
  bool ServerSawKind(uint8_t kind) const { return !Seen(kind).empty(); }
  bool ServerSaw(const std::string& message) const {
    for (const auto& m : server_->Seen())
      if (m == message) return true;
    return false;
  }

  // Leaves the opening picture and logs in with the account; the login scenario answers.
  void LogIn(const std::string& account = "player1", const std::string& password = "goodpw1") {
    Ticks(3);
    Key(plat::Key::Space);
    Type(account);
    Key(plat::Key::Return);
    Type(password);
    Key(plat::Key::Return);
  }
  // Logs in and waits for the game stage.
  bool EnterGame(const std::string& account = "player1") {
    LogIn(account);
    return RunUntil([] { return qe_StageCtrl && qe_StageCtrl->Stage == 3; });
  }

  testkit::TempDir dir_;
  testkit::HeadlessClient client_;
  std::unique_ptr<testserver::TTestServer> server_;
  std::filesystem::path oldCwd_;
};

// A game whose tests look at item icons: the game stage's own item picture store draws them on the frame.
class ItemIconGameTest : public GameTest {
 protected:
  // Logs in and waits for the role's enter state.
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame());
    ASSERT_TRUE(RunUntil([&] { return qe_Role && qe_Role->energyMax != 0; }));
  }
};

// A game whose data folder holds the sample battle scene, with the fight music silenced (a test may set its
// own player before StartFightClient).
class FightGameTest : public GameTest {
 protected:
  void StartFightClient(void (*music)(std::string_view) = [](std::string_view) {}) {
    const std::filesystem::path prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("log010s", SolidPicture(591, 284, 0x8410));
    WriteArchive("pic/menu.mrg", menu);
    std::filesystem::create_directories(dir_.Path() / "game" / "share" / "FightDat");
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / testkit::kSampleBattleSceneFile,
                          testkit::BattleSceneBytes());
    WriteFightData(dir_.Path() / "game" / "share");
    oldMusic_ = qe_FightMusicPlayer;
    qe_FightMusicPlayer = music;
    StartClient(prog);
  }
  void SetUp() override { StartFightClient(); }
  // A test's further data files (scenes, fonts) under the data folder, written before the client starts.
  virtual void WriteFightData(const std::filesystem::path& share) {}
  void TearDown() override {
    GameTest::TearDown();
    qe_FightMusicPlayer = oldMusic_;
  }
  // Marks the cell (y, x) as a move target and presses the button on it, as a click on a marked cell does
  // (the release is the caller's).
  void PressMoveCell(TRV_Fight& f, int y, int x) {
    f.Cell(y, x).MoveMark = 1;
    f.CursorCellY = static_cast<uint8_t>(y);
    f.CursorCellX = static_cast<uint8_t>(x);
    f.MouseHeld = 1;
    f.ClickButton = 0;
    ActOnCursorCell(f);
  }
  // What the server needs to read the own fight messages' checks.
  testserver::TFightCheckInputs Inputs() const {
    testserver::TFightCheckInputs in;
    in.checkValue = qe_Commute->Keys.checkValue;
    in.selector1 = qe_Commute->Selector1;
    in.selector2 = qe_Commute->Selector2;
    in.derivationCount = qe_Commute->CheckDerivationCount;
    in.ownId = 10001;
    in.randomCursor = ActiveFight ? ActiveFight->RandomCursor : 0;
    return in;
  }
  // The server's reading of every fight message of a kind seen so far.
  std::vector<testserver::TFightAction> SeenOf(uint8_t kind) const {
    std::vector<testserver::TFightAction> out;
    for (const std::string& m : server_->Seen())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) out.push_back(testserver::DecodeFightAction(m, Inputs()));
    return out;
  }

  void (*oldMusic_)(std::string_view) = nullptr;
};

}  // namespace e2e
