// The sample fight over real TCP, headless: once the own gauge fills, the command bar opens by itself
// (nobody asks for it but the fight's own step).
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e_fixture.h"
#include "fight/RV_Fight.h"
#include "platform/files.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

class E2eFightWireTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("log010s", e2e::SolidPicture(591, 284, 0x8410));
    WriteArchive("pic/menu.mrg", menu);
    fs::create_directories(dir_.Path() / "game" / "share" / "FightDat");
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / testkit::kSampleBattleSceneFile,
                          testkit::BattleSceneBytes());
    StartClient(prog);
  }
};

TEST_F(E2eFightWireTest, TheCommandBarOpensWhenTheOwnGaugeFills) {
  ASSERT_TRUE(EnterGame("fight7"));
  ASSERT_TRUE(RunUntil([&] { return ActiveFight && ActiveFight->SetUpDone; }));
  TRV_Fight& f = *ActiveFight;
  EXPECT_EQ(f.PanelOpen, 0);
  ASSERT_TRUE(RunUntil([&] { return f.PanelOpen == 1; }));
  EXPECT_GE(f.Players[0].Gauge, 43);
  EXPECT_EQ(f.PanelStage, 1);
  EXPECT_EQ(f.PanelRequest, 0);
}

}  // namespace
