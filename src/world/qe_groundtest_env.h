// A small world for the tests of the ground items, remains, followers, groups and the world messages: the
// man manager with the own man, the map controller, a scene controller of a chosen kind with an open tile
// and scene map, a real request sender whose requests are captured, the notices, and a recording
// implementation of the ground hooks.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/byte_text.h"
#include "foundation/qe_hover.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "world/qe_players.h"
#include "map/qe_ground.h"
#include "map/qe_scenestate.h"
#include "testsupport/sender_fakes.h"
#include "ui/qe_cursor.h"
#include "ui/qe_uiservices.h"
#include "world/qe_escort.h"
#include "world/qe_groundhooks.h"
#include "world/qe_mount.h"
#include "world/qe_world.h"

namespace groundtest {

class RecordingGroundHooks : public TGroundHooks {
 public:
  std::vector<std::string> calls;
  int32_t load = 0, capacity = 1000;
  int wearGrade = -1;
  int mercenary = 0;
  int mountKind = 0;
  int32_t mountProgress = 0;
  bool stallKept = false;
  int month = 0, day = 0;
  std::vector<std::pair<uint16_t, int>> defence;
  std::string itemList;

  static std::string Key(const char* op, int a, int b, int c, int d) {
    return std::string(op) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
           std::to_string(d);
  }
  void AddArrivingItem(uint16_t code, uint16_t amount, uint8_t variant) override {
    calls.push_back(Key("arrive", code, amount, variant, 0));
  }
  void RemoveItemInState3(uint16_t code, uint16_t amount, bool pending, uint8_t variant) override {
    calls.push_back(Key("withdraw", code, amount, variant, pending));
  }
  void FinishDrop(uint16_t code, uint16_t amount, bool confirmed, uint8_t variant) override {
    calls.push_back(Key("drop", code, amount, variant, confirmed));
  }
  int32_t GetCurrentLoad() override { return load; }
  int32_t GetMaxLoad() override { return capacity; }
  void ClearBag() override { calls.push_back("clearbag"); }
  void ReadItemList(const std::string& body) override { itemList = body; }
  void ReleaseWornItem(int slot) override { calls.push_back(Key("release", slot, 0, 0, 0)); }
  void ClearEquipment(int code) override { calls.push_back(Key("clearequip", code, 0, 0, 0)); }
  int GetItemWearGrade(int32_t) override { return wearGrade; }
  int MountKind() override { return mountKind; }
  int32_t MountProgress() override { return mountProgress; }
  int SelectedMercenary() override { return mercenary; }
  void OpenMercenaryWindow(const TMercenary& m, bool fight) override {
    calls.push_back(Key("mercwin", m.Code, fight, 0, 0));
  }
  void SetStallViewed(int32_t owner, uint8_t slot) override { calls.push_back(Key("stall", owner, slot, 0, 0)); }
  bool StallGoodsKept() override { return stallKept; }
  void AdjustElementDefence(uint16_t code, int delta) override { defence.emplace_back(code, delta); }
  struct TParty {
    int32_t slot, leader;
    std::string name;
  };
  std::vector<std::pair<uint16_t, TParty>> parties;
  bool PartyOf(uint16_t id, int32_t& slot, int32_t& leader, std::string& name) override {
    for (const auto& [pid, p] : parties)
      if (pid == id) {
        slot = p.slot;
        leader = p.leader;
        name = p.name;
        return true;
      }
    return false;
  }
  void GameDate(int& m, int& d) override {
    m = month;
    d = day;
  }
};

class WorldFixture : public ::testing::Test {
 protected:
  static constexpr int32_t kOwnId = 10001;

  void SetUp() override {
    CurrentTimeMs = 3000000;
    qe_MsgSender = new Tqe_MsgSender();
    qe_SceneState = &scene_;
    scene_.SceneKind = 0;
    scene_.MapId = 100;
    qe_PlayerManager = &players_;
    qe_Mans = &men_;
    qe_MapCtrl = &map_;
    qe_DornDraw = &ground_;
    qe_SceneHandle = &sceneMap_;
    ground_.SetSize(200, 200);
    sceneMap_.SetSize(200, 200);
    map_.SetMapSize(3200, 3200);
    qe_GdItemManager = &items_;
    qe_BodyManager = &bodies_;
    qe_GroupManager = &groups_;
    savedCursor_ = qe_Cursor;  // a cursor another test left stays owned by the global
    qe_Cursor = &cursor_;
    SetGroundHooks(&hooks_);
    UiHooks().addNotice = [this](const std::string& t, int) { notices_.push_back(t); };
    men_.MyRole = men_.GetMan(men_.AddMan(kOwnId));
    Own().PlaceAt(400, 400, 4);
  }
  Tqe_Cursor* savedCursor_ = nullptr;
  void TearDown() override {
    groups_.Clear();
    men_.ClearMen();
    SetGroundHooks(nullptr);
    UiHooks().addNotice = nullptr;
    qe_Cursor = savedCursor_;
    qe_GdItemManager = nullptr;
    qe_BodyManager = nullptr;
    qe_GroupManager = nullptr;
    qe_SceneState = nullptr;
    qe_PlayerManager = nullptr;
    qe_Mans = nullptr;
    qe_MapCtrl = nullptr;
    qe_DornDraw = nullptr;
    qe_SceneHandle = nullptr;
    qe_HoverTarget = nullptr;
    delete qe_MsgSender;
    qe_MsgSender = nullptr;
  }
  Tqe_Man& Own() { return *men_.MyRole; }
  Tqe_Man* Add(int32_t id, int32_t x, int32_t y) {
    Tqe_Man* m = men_.GetMan(men_.AddMan(id));
    m->PlaceAt(x, y, 4);
    return m;
  }
  // The captured requests as hex ("0F 01 00 ..."), oldest first; taking them empties the capture.
  std::vector<std::string> TakeSent() {
    std::vector<std::string> out;
    for (const std::string& m : send_.sent) {
      out.push_back(testkit::HexBytes(m));
    }
    send_.sent.clear();
    return out;
  }

  testkit::FakeSendHooks send_;
  RecordingGroundHooks hooks_;
  std::vector<std::string> notices_;
  Tqe_SceneState scene_;
  Tqe_PlayerManager players_;
  Tqe_ManManager men_;
  Tqe_MapCtrl map_;
  TDorn_Draw ground_;
  ZQW_SceneHandle sceneMap_;
  Tqe_GdItemManager items_;
  Tqe_BodyManager bodies_;
  Tqe_GroupManager groups_;
  Tqe_Cursor cursor_;
};

}  // namespace groundtest
