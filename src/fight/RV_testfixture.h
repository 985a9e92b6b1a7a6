// Test fixture of the fight engine's tests: a fake clock, the fight screen, the own man and character, a
// connection with null sockets (up), and a fight entered with a given kind and map size.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "fight/RV_Setup.h"
#include "net/qe_comm.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "role/qe_role.h"
#include "testsupport/data_root.h"
#include "testsupport/temp_dir.h"
#include "world/qe_world.h"

class FightTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOwnId = 10001;

  FightTest() {
    plat::SetClockForTests(&clock);
    rv = std::make_unique<TRV>();
    RV = rv.get();
    // Each test's own program folder (the layout files of the command buttons are written there), a fresh
    // one per test so that parallel shards of the program never share it.
    dataDir = dataFolder_.Path();
    RV->BasePath = dataDir.string();
    men = std::make_unique<Tqe_ManManager>();
    men->MyRole = men->GetMan(men->AddMan(kOwnId));
    men->OwnMan().SetName("Hero");
    qe_ManManager = men.get();
    role = std::make_unique<Tqe_Role>(kOwnId, "Hero");
    qe_Role = role.get();
    comm = std::make_unique<Tqe_Commute>(plat::MakeNullClientSocket(), plat::MakeNullClientSocket());
    comm->Connected = true;
    qe_Commute = comm.get();
    qe_FightServices = TFightServices{};
    SeedRandInt(7);
  }
  ~FightTest() override {
    if (RV) RV->LeaveFight();
    RV = nullptr;
    rv.reset();
    qe_Commute = nullptr;
    qe_Role = nullptr;
    qe_ManManager = nullptr;
    qe_FightServices = TFightServices{};
    plat::SetClockForTests(nullptr);
  }

  // Enters a fight and gives it a map (its grid extent and cell pixels).
  TRV_Fight& Enter(uint8_t kind = 1, int32_t width = 1600, int32_t height = 960) {
    RV->FightKind = kind;
    RV->EnterFight();
    TRV_Fight& f = *ActiveFight;
    f.FightKind = kind;
    f.MapPixelWidth = width;
    f.MapPixelHeight = height;
    LayOutCellPixels(f);
    return f;
  }

  // A fight where the own combatant may act: every cell in the field.
  TRV_Fight& Ready(uint8_t kind = 1) {
    TRV_Fight& f = Enter(kind);
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) f.StartZones[y][x] = StartZoneCell{1, 0, 0, 1};
    Human& own = f.Players[0];
    own.InUse = 1;
    own.Id = kOwnId;
    own.AtRest = 1;
    own.Side = 1;
    own.CellY = 20;
    own.CellX = 20;
    own.MoveRange = 4;
    own.Life = 100;
    return f;
  }

  // An empty data root of the test's own for the archives and tables the fight looks up (rather than the
  // working folder, which parallel test programs share), and the program folder.
  testkit::DataRootDir shareRoot_;
  testkit::TempDir dataFolder_;
  std::filesystem::path dataDir;
  plat::FakeClock clock;
  std::unique_ptr<TRV> rv;
  std::unique_ptr<Tqe_ManManager> men;
  std::unique_ptr<Tqe_Role> role;
  std::unique_ptr<Tqe_Commute> comm;
};
