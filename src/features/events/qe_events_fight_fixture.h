// The events message's fight tests share this fixture: the events feature registered with its fight services,
// players 77 ("阿飞") and 78 ("小李") known, the events message handed over as the dispatcher does, and a
// running fight made on demand; also the byte helpers of their message bodies.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <new>
#include <string>

#include "core/qe_dispatch.h"
#include "features/events/qe_event_battle.h"
#include "features/events/qe_events.h"
#include "fight/RV_Fight.h"
#include "platform/bytes.h"
#include "testsupport/role_fixture.h"
#include "testsupport/test_session.h"
#include "world/qe_man.h"
#include "world/qe_players.h"

namespace events_test {

inline std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }
inline std::string Long(int32_t v) { return plat::ByteWriter().I32(v).Take(); }
inline std::string Word(uint16_t v) { return plat::ByteWriter().U16(v).Take(); }

class EventsFightTest : public testkit::RoleFixture {
 protected:
  void SetUp() override {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterEventsFeature();
    InstallEventBattleServices(true);
    players.Ensure(77)->SetName("阿飞");
    players.Ensure(78)->SetName("小李");
  }
  void TearDown() override {
    EndFight();
    InstallEventBattleServices(false);
    FreeEventsWindows();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  void Events(uint8_t sub, const std::string& data = {}) {
    DispatchMessage(session_, 169, std::string(1, static_cast<char>(sub)) + data);
  }
  // The running fight of a kind, with the own man and players 77 and 78 in use in player records 0..2.
  TRV_Fight& NewFight(uint8_t kind) {
    block_ = ::operator new(sizeof(TRV_Fight), std::align_val_t(alignof(TRV_Fight)));
    TRV_Fight* f = TRV_Fight::Create(block_);
    ActiveFight = f;
    f->FightKind = kind;
    f->PlayerCount = 3;
    const int32_t ids[] = {men.MyRole->Id, 77, 78};
    for (int i = 0; i < 3; ++i) {
      f->Players[i].InUse = 1;
      f->Players[i].Id = ids[i];
    }
    return *f;
  }
  void EndFight() {
    if (!block_) return;
    TRV_Fight::Destroy(ActiveFight);
    ActiveFight = nullptr;
    ::operator delete(block_, std::align_val_t(alignof(TRV_Fight)));
    block_ = nullptr;
  }

  testkit::TTestSession session_;
  void* block_ = nullptr;
};

}  // namespace events_test
