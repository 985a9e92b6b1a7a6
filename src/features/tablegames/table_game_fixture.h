// The table games' test fixture: the NPC world with the own figure seated at table 7, and everything the
// games install (the mini-game, its registry, handlers and windows) gone again after each test.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/qe_dispatch.h"
#include "features/minigames/qe_minigames.h"
#include "stage/qe_scene_hosting.h"
#include "testsupport/npc_world_fixture.h"
#include "ui/qe_windowregistry.h"

class TableGameTest : public testkit::NpcWorldTest {
 protected:
  // Table 7 with its seats (character ids in the server's seat order) and its move time.
  static void SeatAtTable(std::vector<int32_t> seats, int32_t moveSeconds) {
    qe_SceneHosting.TableSeats = std::move(seats);
    qe_SceneHosting.TableNumber = 7;
    qe_SceneHosting.MoveSeconds = moveSeconds;
  }
  void TearDown() override {
    DropMiniGame();
    qe_SceneHosting.TableSeats.clear();
    qe_SceneHosting.TableNumber = 0;
    qe_SceneHosting.MoveSeconds = 0;
    MiniGameRegistry().Clear();
    UninstallMiniGames();
    ClearDispatchHandlers();
    ClearRegisteredWindows();
    NpcWorldTest::TearDown();
  }
};
