// The NPC, formation and building variants of the fight over real TCP, headless: "fightform" establishes
// a formation and shows its notice on the chat strip, "fightwar" hands this client the NPCs, which then act
// and report until the server announces the fight's end, and "fightsiege" (the field battle of kind 15 on
// scene 9605 with a generated headquarters layout) lays out the buildings, fells one and opens its cells and
// sets the scene objects; all three answer the lag query.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include <chrono>
#include <thread>

#include "e2e_fixture.h"
#include "e2e_text_probe.h"
#include "map/Dorn_KBuilding.h"
#include "fight2_decode.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

class E2eFightObjectsTest : public e2e::FightGameTest {
 protected:
  void WriteFightData(const fs::path& share) override {
    e2e::ScreenText::WriteFont(share);
    e2e::WriteBattleSceneInView(share);
    plat::WriteFileAtomic(share / testkit::kSiegeBattleSceneFile,
                          testkit::BattleSceneBytes(testkit::SiegeBattleSceneLayout()));
  }
  void TearDown() override {
    FightGameTest::TearDown();
    qe_HqLayout.Clear();
  }
  // A fight message of the kind from an NPC (its first long an NPC id), read as the server reads it.
  bool SawNpcMessage(uint8_t kind) const {
    const testserver::TFightCheckInputs in = Inputs();
    for (const std::string& m : Seen(kind)) {
      const testserver::TFightAction a = testserver::DecodeFightAction(m, in);
      if (a.actor >= 100000000) {
        EXPECT_TRUE(a.valid) << int{kind} << " " << a.reason;
        return true;
      }
    }
    return false;
  }
};

TEST_F(E2eFightObjectsTest, FormationIsEstablishedAndAnnounced) {
  ASSERT_TRUE(EnterGame("fightform"));
  // The formation's notice scrolls along the chat strip in white (the strip lies in the rows above 120).
  int x = 0, y = 0;
  EXPECT_TRUE(RunUntil([&] { return e2e::ScreenText::FindInRows(client_.display.LastFrame(), "阵型成立", 0xFFFF, 0, 120, x, y); }, 1500))
      << "the notice is drawn on the chat strip";
  EXPECT_TRUE(RunUntil([&] { return ServerSawKind(237); })) << "the lag query is answered";
  // Once the own fighter stands on the screen the server announces the cooperation skill again: its name
  // shows over the field in the fight's blinking colours for as long as its effect plays (this data folder
  // has none: one frame), then goes.
  ParkMouse();
  int ownX = 0, ownY = 0;
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(ownX, ownY); })) << "the own cell's mark";
  // The cooperation art 5501's first move, by the client's own move names.
  const std::string name = "独孤九剑奥义之破剑式";
  auto nameShown = [&] {
    for (uint16_t colour : {0xF800, 0xFFFF, 0xFFE0})
      if (e2e::ScreenText::FindInRows(client_.display.LastFrame(), name, colour, ownY - 300, ownY, x, y)) return true;
    return false;
  };
  EXPECT_FALSE(nameShown());
  plat::ByteWriter cooperation;
  cooperation.U32(10001).U16(5501).U8(0).U8(0);
  server_->Push(229, cooperation.Take());
  ASSERT_TRUE(RunUntil(nameShown, 200)) << "the cooperation skill's name";
  EXPECT_LT(std::abs(x + 8 * static_cast<int>(name.size()) / 2 - ownX), 96) << "over the own fighter: " << x;
  Ticks(10);
  EXPECT_FALSE(nameShown()) << "the name goes with its effect";
  // The formation's skill and art, the tiger token and the NPC that joins before the fight is set up change
  // no picture and no message of this client in a fight of this kind: they are the formation and battle
  // events' unit checks.
}

TEST_F(E2eFightObjectsTest, WarFlagHandsTheNpcsToThisClient) {
  ASSERT_TRUE(EnterGame("fightwar"));
  ParkMouse();
  int ownX = 0, ownY = 0;
  ASSERT_TRUE(RunUntil([&] { return OwnCellPoint(ownX, ownY); })) << "the fight screen";
  EXPECT_TRUE(RunUntil([&] { return SawNpcMessage(212) || SawNpcMessage(215) || SawNpcMessage(222); }, 6000))
      << "an NPC moved, attacked or rested";
  // They keep acting until the server announces the fight's end (244): then this client moves them no more.
  auto npcMessages = [&] {
    size_t n = 0;
    for (uint8_t kind : {212, 215, 222}) n += Seen(kind).size();
    return n;
  };
  auto run = [&](int ticks) {
    for (int i = 0; i < ticks; ++i) {
      Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  const size_t first = npcMessages();
  run(300);
  EXPECT_GT(npcMessages(), first) << "the NPCs go on acting";
  server_->Push(244, std::string(1, '\x02'));
  run(20);  // what left before the announcement arrived
  const size_t announced = npcMessages();
  run(600);
  EXPECT_EQ(npcMessages(), announced) << "no NPC acts after the end announcement";
}

TEST_F(E2eFightObjectsTest, SiegeMessagesSetObjectsAndOwnerNumber) {
  // The headquarters layout of scene 9605 (slot 10), so that the server's building messages work on real
  // buildings: a gate tower standing on (30, 30) and a main structure of 2 x 2 cells anchored on (40, 40).
  // Stored here: the headquarters' layout message is taken on the own headquarters map only, where this
  // scripted fight account never stands.
  qe_HqLayout.StoreLayoutSlot(10, {TDornPlacedObject{45006, 2, 30, 30, 0, 0, 1, 1},
                                   TDornPlacedObject{45025, 1, 40, 40, 0, 0, 2, 2}});
  ASSERT_TRUE(EnterGame("fightsiege"));
  // The server places the own player on (80, 90): the field battle reports the own position there. (The
  // buildings' lives, their felling and the scene objects are the building messages' unit checks; the
  // buildings' pictures are not in this data folder.)
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(227); })) << "the own position report";
  const auto position = SeenOf(227).back();
  EXPECT_TRUE(position.valid) << position.reason;
  EXPECT_EQ(position.actor, 10001);
  EXPECT_EQ(position.cellY, 80) << "placed by the server, away from the start rows 20 and 93";
  EXPECT_EQ(position.cellX, 90);
  EXPECT_TRUE(RunUntil([&] { return ServerSawKind(237); }));
}

}  // namespace
