// A small world for the world floor's tests of the NPCs and the hunters, built from the world floor and
// below: the own man (id 1000) on a map, the map controller, the scene state of a scene kind, the NPC and
// hunter managers, an event pack, the path finders, a request sender whose requests are captured, and NPC
// hooks that answer the flags a test sets and, as the game's notice sink, record the notices. The map
// events' effects are not in it: the stage's testsupport/npc_world_fixture.h puts a scene controller with
// them in the scene state's place.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/qe_notice.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "map/Dorn_EventPack.h"
#include "map/qe_ground.h"
#include "map/qe_worldrandom.h"
#include "map/qe_scenestate.h"
#include "testsupport/sender_fakes.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "world/qe_hunter.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npchooks.h"
#include "world/qe_npcmanager.h"
#include "world/qe_pathfind.h"

namespace testkit {

class WorldNpcHooks : public TNpcHooks, public Tqe_NoticeSink {
 public:
  std::vector<std::string> notices;
  std::vector<int32_t> craftOpened;
  int32_t cartId = 0;
  bool eventFlag = false;
  int32_t items = 0;
  void AddNotice(const std::string& text, int) override { notices.push_back(text); }
  void AddChatLine(const std::string&, uint8_t, bool, int32_t) override {}
  int32_t CartId() override { return cartId; }
  bool RoleEventFlag() override { return eventFlag; }
  bool HoldsItem(int32_t) override { return items > 0; }
  void OpenCraftChooser(int32_t code) override { craftOpened.push_back(code); }
};

template <class Scene>
class BasicNpcWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 500000;
    SeedWorldRandom(7);
    qe_Mans = &men;
    qe_MapCtrl = &mapCtrl;
    qe_SceneState = &scene;
    qe_NPCManager = &npcs;
    qe_HunterManager = &hunters;
    qe_EventPack = &pack;
    qe_DornObjArray = &objects;
    qe_MsgSender = &sender;
    savedCursor = qe_Cursor;  // a cursor another test left stays owned by the global
    qe_Cursor = &cursor;
    qe_MenuHandler = &menu;
    CreatePathFinders();
    SetNpcHooks(&hooks);
    SetNoticeSink(&hooks);
    scene.SceneKind = 0;
    SetMap(1000);
    own = men.GetMan(men.AddMan(1000));
    men.MyRole = own;
    own->NowMap = 1000;
    own->PlaceAt(2000, 2000, 4);
    sendHooks.ownId = 1000;
    sendHooks.ownMap = 1000;
  }
  void TearDown() override {
    SetNpcHooks(nullptr);
    DropNoticeSink(&hooks);
    FreePathFinders();
    npcs.Clear();
    hunters.Clear();
    qe_Mans = nullptr;
    qe_MapCtrl = nullptr;
    qe_SceneState = nullptr;
    qe_NPCManager = nullptr;
    qe_HunterManager = nullptr;
    qe_EventPack = nullptr;
    qe_DornObjArray = nullptr;
    qe_MsgSender = nullptr;
    qe_Cursor = savedCursor;
    qe_MenuHandler = nullptr;
    qe_DornDraw = nullptr;
    qe_SceneHandle = nullptr;
  }
  void SetMap(int32_t map) {
    scene.MapId = map;
    if (own) own->NowMap = static_cast<uint16_t>(map);
    sendHooks.ownMap = static_cast<uint16_t>(map);
  }
  // An NPC placed by hand at (x, y), shown.
  Tqe_NPC& AddNpc(int32_t number, int32_t code, int32_t x, int32_t y) {
    const int32_t slot = npcs.AddNpc(number, code, {});
    EXPECT_GE(slot, 0);
    Tqe_NPC& n = *npcs.GetNpc(slot);
    n.X = n.HomeX = n.WalkStartX = n.TargetX = x;
    n.Y = n.HomeY = n.WalkStartY = n.TargetY = y;
    n.Name = "npc";
    return n;
  }
  std::vector<std::string> Sent(uint8_t kind) const {
    std::vector<std::string> out;
    for (const auto& m : sendHooks.sent)
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) out.push_back(m);
    return out;
  }

  FakeSendHooks sendHooks;
  Tqe_MsgSender sender;
  Tqe_ManManager men;
  Tqe_MapCtrl mapCtrl;
  Scene scene;
  Tqe_NPCManager npcs;
  Tqe_HunterManager hunters;
  TDorn_EventPack pack;
  TDorn_objArray objects;
  Tqe_Cursor cursor;
  Tqe_Cursor* savedCursor = nullptr;
  Tqe_MenuHandler menu;
  WorldNpcHooks hooks;
  Tqe_Man* own = nullptr;
};

using NpcWorldFloorTest = BasicNpcWorldTest<Tqe_SceneState>;

}  // namespace testkit
