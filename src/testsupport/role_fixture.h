// The role test fixture shared by the role's tests and the shortcut bar's: a role with a small item table, a
// sender that captures, settings with pages, an own man and a player list, and the notices it posted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/qe_gameset.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "testsupport/notice_capture.h"
#include "testsupport/sender_fakes.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace testkit {

// A role with a small item table, a sender that captures, settings with pages, an own man and a player list.
class RoleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ItemTable.fill({});
    uint16_t n = 1;
    auto add = [&](uint16_t code, uint8_t kind, const char* name, uint8_t slot = 0, uint8_t full = 100, uint8_t weight = 1) {
      ItemRecord& r = ItemTable[n++];
      r.Code = code;
      r.Kind = kind;
      r.Name = name;
      r.EquipSlot = slot;
      r.FullDurability = full;
      r.Weight = weight;
      return &r;
    };
    add(11001, 1, "长剑", 6);
    add(11002, 1, "短剑", 6);
    add(12001, 10, "布甲", 3);
    add(16013, 18, "金创药");
    add(58264, 30, "学点令");
    add(40331, 30, "背囊");
    add(37387, 30, "包袱");
    add(58137, 30, "警告函");
    add(58119, 30, "警告信");
    add(20001, 21, "锄头");
    add(47010, 21, "包裹");
    add(52008, 40, "宠物牌");
    add(45010, 21, "鱼竿");
    add(45003, 21, "铁锤");
    add(45408, 21, "金锄");
    add(47040, 21, "镖货");
    add(43002, 21, "佣兵令");
    add(11180, 1, "上古剑", 6);
    add(26098, 26, "启用之物");
    gearWithArt = add(11003, 1, "重剑", 6);
    gearWithArt->NeedCode = 31;
    gearWithArt->NeedValue = 40;
    ItemCount = n - 1;
    BuildItemCodeIndex();
    CurrentTimeMs = 100000;
    qe_MsgSender = &sender;
    qe_GameSet = &settings;
    qe_ManManager = &men;
    qe_PlayerManager = &players;
    men.MyRole = men.GetMan(men.AddMan(1001));
    RoleHooks() = {};
    role = std::make_unique<Tqe_Role>(1001, "Hero");
    qe_Role = role.get();
  }
  void TearDown() override {
    role.reset();
    qe_Role = nullptr;
    qe_MsgSender = nullptr;
    qe_GameSet = nullptr;
    qe_ManManager = nullptr;
    qe_PlayerManager = nullptr;
    RoleHooks() = {};
    Tqe_Role::Links() = {};
    ItemTable.fill({});
    BuildItemCodeIndex();
  }
  std::vector<std::string> Sent(uint8_t kind) const {
    std::vector<std::string> out;
    for (const auto& m : hooks.sent)
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) out.push_back(m);
    return out;
  }
  void Put(int list, int index, uint16_t code, uint8_t state = 0, int16_t amount = 1, uint8_t durability = 50) {
    Tqe_BagEntry& e = role->Entry(list, index);
    e = {static_cast<int16_t>(code), amount, durability, 1, state, 0};
    role->listLength[static_cast<size_t>(list - 1)] = std::max(role->listLength[static_cast<size_t>(list - 1)], index + 1);
    ++role->listCount[static_cast<size_t>(list - 1)];
    ++role->bagTotal;
  }

  testkit::FakeSendHooks hooks;
  Tqe_MsgSender sender;
  Tqe_GameSet settings;
  Tqe_PlayerManager players;
  Tqe_ManManager men;
  std::unique_ptr<Tqe_Role> role;
  std::vector<std::pair<std::string, int>> notices;
  testkit::NoticeCall noticeSink{[this](const std::string& t, int c) { notices.emplace_back(t, c); }};
  ItemRecord* gearWithArt = nullptr;
};

}  // namespace testkit
