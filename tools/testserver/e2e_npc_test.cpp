// NPCs, hunters and map events over real TCP on the headless display: the entry puts the own man on sample
// map 1000 whose NPCs and hunter are placed and listed for drawing at their places; a click on the innkeeper
// runs his event (speech bubble, talk text in the talk window); the gate keeper's door event asks for the
// scene change with kind 93 and the server's kind 8 loads map 1001; the command bar's attack and a click on
// the smith send the fight request; the hunter asks to chase the own man (0x82), reports him lost (0x83) when
// he runs off, and starts its event fight when it catches him.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "foundation/qe_graph.h"
#include "foundation/qe_sprite.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "map/Dorn_EventPack.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "app/qe_stage.h"
#include "e2e_fixture.h"
#include "testserver.h"
#include "testsupport/font_builder.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/npc_sample_maps.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_inputhooks.h"
#include "world/qe_hunter.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npcmanager.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kNpcCommandBar = 0x3186;

class E2eNpcTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    const fs::path share = dir_.Path() / "game" / "share";
    // The command bar, its tabs and the attack's icon (the first of the second page), pressed as a player does.
    testkit::MrgBuilder menu;
    menu.Add("log010s", e2e::SolidPicture(591, 284, 0x8410));
    menu.Add("frm001", e2e::SolidPicture(523, 458, kNpcCommandBar));
    for (const char* tab : {"tab006", "tab005", "tab007", "tab008", "tab021", "tab009"}) {
      menu.Add(tab, e2e::SolidPicture(56, 20, 0x4208));
      menu.Add(std::string(tab) + "s", e2e::SolidPicture(56, 20, 0x4208));
    }
    menu.Add("btn015", e2e::SolidPicture(36, 36, 0x8410));
    WriteArchive("pic/menu.mrg", menu);
    testkit::FontBuilder().MarkAllLeftColumns().WriteTo(share, false);
    std::vector<NpcRecord> npcs(2);
    npcs[1].Id = 1001;
    npcs[1].Name = "村长";
    WriteSampleNpcs(std::move(npcs));
    fs::create_directories(share / "map");
    plat::WriteFileAtomic(share / "map" / "1000.evt", WriteMapEventFile(testkit::SampleMap1000()));
    plat::WriteFileAtomic(share / "map" / "1000.map", testkit::SampleMap1000Ground());
    plat::WriteFileAtomic(share / "map" / "1001.evt", WriteMapEventFile(testkit::SampleMap1001()));
    // The ferry's map has ground of the same size, so that the view follows the man there.
    plat::WriteFileAtomic(share / "map" / "1001.map", testkit::SampleMap1000Ground());
    StartClient(prog);
  }
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame("npcquiet1"));
    ASSERT_TRUE(RunUntil([&] {
      return qe_SceneCtrl && qe_SceneCtrl->MapId == 1000 && qe_NPCManager && qe_NPCManager->UsedCount > 0;
    }));
  }
  size_t CountSeen(uint8_t kind) const { return Seen(kind).size(); }
  std::string LastSeen(uint8_t kind) const {
    const auto seen = Seen(kind);
    return seen.empty() ? std::string() : seen.back();
  }
  Tqe_NPC* Npc(int32_t number) { return qe_NPCManager ? qe_NPCManager->FindByNumber(number) : nullptr; }
  // A click on the NPC's figure on the screen.
  void Click(Tqe_NPC* npc) {
    Ticks(2);
    ClickNpcFigure(npc);
  }
  Tqe_Man* Own() { return qe_Mans ? qe_Mans->MyRole : nullptr; }
};

TEST_F(E2eNpcTest, NpcsEventsDoorsFightsAndHunters) {
  EnterGame();
  // ---- map 1000: three NPCs and the hunter at their places, in the frame's draw list.
  ASSERT_EQ(qe_NPCManager->UsedCount, 3);
  ASSERT_EQ(qe_HunterManager->UsedCount, 1);
  Tqe_NPC* inn = Npc(1);
  ASSERT_NE(inn, nullptr);
  EXPECT_EQ(inn->X, 480);
  EXPECT_EQ(inn->Y, 480);
  EXPECT_EQ(inn->Name, "客栈老板");
  EXPECT_EQ(inn->Figure(), 9001);
  Tqe_Hunter* bandit = qe_HunterManager->GetHunter(0);
  EXPECT_EQ(bandit->X, 1440);
  EXPECT_EQ(bandit->Name, "山贼");
  qe_MapCtrl->ClearDrawList();
  qe_NPCManager->AddToDrawList(0, 100);
  qe_HunterManager->AddToDrawList(1000, 100);
  int npcsListed = 0, huntersListed = 0;
  for (int i = 0; i < qe_MapCtrl->DrawCount; ++i) {
    const TDrawEntry& e = qe_MapCtrl->DrawList[static_cast<size_t>(i)];
    if (e.Kind == TDrawKind::Npc) {
      const auto* n = static_cast<const Tqe_NPC*>(e.Object);
      EXPECT_EQ(e.X, n->X);
      EXPECT_EQ(e.Y, n->Y);
      ++npcsListed;
    }
    if (e.Kind == TDrawKind::Hunter) {
      EXPECT_EQ(e.X, bandit->X);
      ++huntersListed;
    }
  }
  EXPECT_EQ(npcsListed, 3);
  EXPECT_EQ(huntersListed, 1);
  // The innkeeper's generated figure (32 x 64, drawn at three-quarter size on a tile map) at his place.
  ASSERT_NE(mainrole, nullptr);
  Tqe_PlainPic pic(800, 600);
  for (int i = 0; i < qe_MapCtrl->DrawCount; ++i) {
    if (qe_MapCtrl->DrawList[static_cast<size_t>(i)].Object == inn) {
      EXPECT_TRUE(DrawNpcOrHunterEntry(qe_MapCtrl->DrawList[static_cast<size_t>(i)], 0, 100, pic));
    }
  }
  int inked = 0, elsewhere = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const bool ink = pic.Pixels()[y * 800 + x] != 0;
      // The sprite store anchors the figure above its foot point (480, 380 on the screen).
      const bool near = x >= 480 - 24 && x < 480 + 24 && y >= 380 - 130 && y <= 380;
      (near ? inked : elsewhere) += ink;
    }
  EXPECT_GT(inked, 200);
  EXPECT_EQ(elsewhere, 0);

  // ---- a click on the innkeeper: the event report, the speech bubble, the talk text.
  Click(inn);
  ASSERT_TRUE(RunUntil([&] { return qe_TalkForm && qe_TalkForm->Question == "小店有上好的酒菜，客官要住店还是打尖？"; }, 50));
  EXPECT_EQ(inn->BubbleText, "客官里边请！");
  EXPECT_TRUE(RunUntil([&] { return CountSeen(0x6B) == 1; }, 20));
  CloseEventTalk();  // the talk window's close releases the effect

  // ---- the command bar's attack (Ctrl+4, its second page, the first icon), then a click on the smith: the
  // fight request with his map word.
  const auto barShown = [&] { return FramePixel(150 + 300, 30 + 40) == kNpcCommandBar; };
  KeyEvent(plat::InputType::KeyDown, plat::Key::D4, plat::kCtrl);
  KeyEvent(plat::InputType::KeyUp, plat::Key::D4, plat::kCtrl);
  ASSERT_TRUE(RunUntil(barShown, 20)) << "the command bar";
  GameTest::Click(150 + 33 + 50 * 2 + 28, 30 + 153 + 10);
  Ticks(1);
  GameTest::Click(150 + 85 + 18, 30 + 177 + 18);
  ASSERT_TRUE(RunUntil([&] { return !barShown(); }, 20)) << "the bar closes as the command runs";
  Ticks(1);
  Click(Npc(4));
  ASSERT_TRUE(RunUntil([&] { return CountSeen(0x30) == 1; }, 50));
  const std::string fight = LastSeen(0x30);
  ASSERT_EQ(fight.size(), 28u);
  EXPECT_EQ(fight.substr(0, 11), std::string("\x30\x00\x00\x00\x00\x01\x00\x00\x01\x00\x01", 11));
  EXPECT_EQ(fight.substr(11, 4), std::string("\xE8\x03\x00\x00", 4));
  EXPECT_EQ(fight.substr(19, 4), std::string("\x04\x00\x00\x00", 4));
  EXPECT_EQ(static_cast<uint8_t>(fight[27]), Tqe_MsgSender::CheckByte(fight.substr(0, 27)));

  // ---- the hunter notices the own man, asks to chase him, loses him, and catches him later.
  Own()->PlaceAt(1300, 480, 6);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(0x82) == 1; }));
  EXPECT_EQ(LastSeen(0x82), std::string("\x82\x00\x00", 3));
  ASSERT_TRUE(RunUntil([&] { return bandit->State == 4; }, 100));
  Own()->PlaceAt(2400, 480, 6);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(0x83) >= 1; }, 100));
  EXPECT_EQ(LastSeen(0x83), std::string("\x83\x00\x00", 3));
  ASSERT_TRUE(RunUntil([&] { return bandit->State == 0 && bandit->X == bandit->HomeX; }, 100));
  Own()->PlaceAt(1300, 480, 6);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(0x30) == 2; }));
  EXPECT_EQ(bandit->State, 5);
  const std::string hunterFight = LastSeen(0x30);
  ASSERT_EQ(hunterFight.size(), 28u);
  EXPECT_EQ(hunterFight[10], 3);  // fight kind 3, the current hunter (id 0) as the opponent
  EXPECT_EQ(hunterFight.substr(21, 2), std::string("\xF5\x01", 2));  // the event's fight code 501
  qe_EventPack->ClearWait();

  // ---- the gate keeper's door: kind 93 to map 1001, the server's kind 8 loads it.
  Own()->PlaceAt(640, 480, 6);
  Click(Npc(2));
  ASSERT_TRUE(RunUntil([&] { return qe_SceneCtrl->MapId == 1001; }, 100));
  const std::string change = LastSeen(0x5D);
  ASSERT_GE(change.size(), 8u);
  EXPECT_EQ(change.substr(0, 7), std::string("\x5D\xE9\x03\xE0\x01\xE0\x01", 7));
  ASSERT_EQ(qe_NPCManager->UsedCount, 1);
  EXPECT_EQ(Npc(1)->Name, "渡船老翁");
  EXPECT_EQ(qe_HunterManager->UsedCount, 0);
  EXPECT_EQ(Own()->GetX(), 480);
}

// The hunter that catches the own man starts its fight: his catch's fight request is answered with the
// server's fight start.
TEST_F(E2eNpcTest, TheHuntersCatchStartsItsFight) {
  std::vector<std::string> lines;
  server_->log = [&](const std::string& line) { lines.push_back(line); };
  ASSERT_TRUE(GameTest::EnterGame("npc1"));
  ASSERT_TRUE(RunUntil([&] { return qe_SceneCtrl->MapId == 1000 && qe_HunterManager->UsedCount == 1; }));
  Own()->PlaceAt(1300, 480, 6);
  ASSERT_TRUE(RunUntil([&] { return CountSeen(0x30) == 1; }));
  EXPECT_EQ(LastSeen(0x30)[10], 3);  // the hunter's fight
  ASSERT_TRUE(RunUntil([&] {
    for (const std::string& l : lines)
      if (l.find("answered kind 209") != std::string::npos) return true;
    return false;
  }, 50));
}

// The ferryman speaks his line in the talk window under his own name, and ferries the man only once the
// talk is closed.
TEST_F(E2eNpcTest, TheFerrymanSpeaksBeforeTheCrossing) {
  EnterGame();
  server_->Push(8, plat::ByteWriter().U16(1001).U16(480).U16(480).U8(4).Take());
  ASSERT_TRUE(RunUntil([&] { return qe_SceneCtrl->MapId == 1001 && Npc(1) != nullptr; }, 100));
  Click(Npc(1));
  ASSERT_TRUE(RunUntil([&] { return qe_TalkForm && qe_TalkForm->Visible; }, 50));
  EXPECT_EQ(qe_TalkForm->speakerName, "渡船老翁");
  EXPECT_FALSE(qe_TalkForm->PlayerSpeaks());
  EXPECT_EQ(qe_TalkForm->pages[0], "坐稳了，回城喽！");
  Ticks(50);
  EXPECT_EQ(qe_SceneCtrl->MapId, 1001);
  qe_TalkForm->NextPage();  // the arrow on the last page closes the talk
  ASSERT_TRUE(RunUntil([&] { return qe_SceneCtrl->MapId == 1000; }, 100));
}

// The frame itself lists the NPCs and the hunter in view and draws them: the innkeeper's figure is in the work
// picture at his place, and gone once he is hidden.
TEST_F(E2eNpcTest, NpcsAndTheHunterAreDrawnInTheFrame) {
  EnterGame();
  Tqe_NPC* inn = Npc(1);
  ASSERT_NE(inn, nullptr);
  Ticks(3);
  int npcs = 0, hunters = 0;
  for (int i = 0; i < qe_MapCtrl->DrawCount; ++i) {
    const TDrawEntry& e = qe_MapCtrl->DrawList[static_cast<size_t>(i)];
    npcs += e.Kind == TDrawKind::Npc;
    hunters += e.Kind == TDrawKind::Hunter;
  }
  EXPECT_GT(npcs, 0);
  EXPECT_EQ(hunters, qe_HunterManager->GetHunter(0)->X - qe_MapCtrl->OriginX < 845 ? 1 : 0);
  const int32_t sx = inn->X - qe_MapCtrl->OriginX, sy = inn->Y - qe_MapCtrl->OriginY;
  ASSERT_TRUE(sx >= 24 && sx < 776 && sy >= 130 && sy < 600);
  auto figure = [&] {
    std::vector<uint16_t> px;
    for (int y = sy - 130; y < sy; ++y)
      for (int x = sx - 24; x < sx + 24; ++x) px.push_back(qe_ScreenPic.PixelAt(x, y));
    return px;
  };
  const std::vector<uint16_t> shown = figure();
  inn->Shown = 0;
  Ticks(2);
  const std::vector<uint16_t> hidden = figure();
  int differ = 0;
  for (size_t i = 0; i < shown.size(); ++i) differ += shown[i] != hidden[i];
  EXPECT_GT(differ, 200);
}

// With name plates off, the NPC the mouse rests on shows his name above his head in the presented frame, and
// the plate goes once the mouse leaves him.
TEST_F(E2eNpcTest, TheHoveredNpcShowsHisNamePlate) {
  EnterGame();
  Tqe_NPC* inn = Npc(1);
  ASSERT_NE(inn, nullptr);
  Ticks(3);
  const int32_t sx = inn->X - qe_MapCtrl->OriginX, sy = inn->Y - qe_MapCtrl->OriginY;
  ASSERT_TRUE(sx >= 40 && sx < 760 && sy >= 130 && sy < 600) << sx << ", " << sy;
  // The first glyph of the name row, left of the figure: its marked left column is the name's colour.
  auto nameInk = [&] {
    int n = 0;
    for (int y = sy - 82; y < sy - 66; ++y)
      for (int x = sx - 40; x < sx - 26; ++x) n += FramePixel(x, y) == 0xFFE0;
    return n;
  };
  MoveTo(sx + 300 < 790 ? sx + 300 : sx - 300, sy - 84);
  Ticks(3);
  EXPECT_EQ(nameInk(), 0);
  MoveTo(sx, sy - 84);
  Ticks(3);
  EXPECT_GT(nameInk(), 4);
  MoveTo(sx + 300 < 790 ? sx + 300 : sx - 300, sy - 84);
  Ticks(3);
  EXPECT_EQ(nameInk(), 0);
}

}  // namespace
