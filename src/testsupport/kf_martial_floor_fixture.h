// The set-up of the martial floor's tests, built from the martial floor and below only: the martial records
// (as the stage controller keeps them), a connection (not connected), the own character, the command bar's
// and the control panel's state, a notice sink keeping the notices, the own man and an empty skill database
// installed as the global one; item 3000 ("乌金铁锭") and item 3002 (a long name) in the item table.
// Header-only: it uses the game layer, which the test kit library itself does not link.
#pragma once

#include <new>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/qe_itemdb.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_martialrecords.h"
#include "net/qe_comm.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "testsupport/notice_capture.h"
#include "world/qe_manmanager.h"

namespace kftest {

// What every martial fixture sets up: the own character, the own man, an empty skill database installed as
// the global one, and the two items of the item table the tests name. The fixtures call these from their
// own SetUp and TearDown.
class MartialWorldTest : public ::testing::Test {
 protected:
  void SetUpWorld() {
    role_ = std::make_unique<Tqe_Role>(77);
    qe_Role = role_.get();
    role_->sex = 1;
    role_->skillCount = Tqe_Role::kSkills;  // every skill slot counts
    men_ = std::make_unique<Tqe_ManManager>();
    men_->MyRole = men_->GetMan(men_->AddMan(77));
    qe_ManManager = men_.get();
    KFManager = &kf_;
    savedItems_ = {ItemTable[1], ItemTable[2], ItemTable[3]};
    savedCount_ = ItemCount;
    ItemTable[1].Code = 3000;
    ItemTable[1].Name = "乌金铁锭";
    ItemTable[2].Code = 3002;
    ItemTable[2].Name = std::string(34, 'a') + std::string(40, '\xB0');  // 34 bytes, then 20 two-byte characters
    ItemTable[3].Code = 28206;  // a manual's substitute, kept in bag list 3
    ItemTable[3].Kind = 18;
    ItemCount = 3;
    BuildItemCodeIndex();
  }
  void TearDownWorld() {
    ItemTable[1] = savedItems_[0];
    ItemTable[2] = savedItems_[1];
    ItemTable[3] = savedItems_[2];
    ItemCount = savedCount_;
    BuildItemCodeIndex();
    KFManager = nullptr;
    qe_ManManager = nullptr;
    qe_Role = nullptr;
  }
  // Starts the role over in place (the fixture's reference to it stays valid).
  static void ResetRole(Tqe_Role& r) {
    r.~Tqe_Role();
    new (&r) Tqe_Role(77);
    qe_Role = &r;
    r.sex = 1;
    r.skillCount = Tqe_Role::kSkills;
  }

  std::unique_ptr<Tqe_Role> role_;
  std::unique_ptr<Tqe_ManManager> men_;
  ZQW_KFManager kf_;
  std::vector<ItemRecord> savedItems_;
  uint16_t savedCount_ = 0;
};

class MartialFloorTest : public MartialWorldTest {
 protected:
  void SetUp() override {
    records_ = std::make_unique<Tqe_MartialRecords>();
    qe_MartialRecords = records_.get();
    keptCommute_ = qe_Commute;
    if (!qe_Commute) {
      commute_ = std::make_unique<Tqe_Commute>();
      qe_Commute = commute_.get();
    }
    SetUpWorld();
  }
  void TearDown() override {
    TearDownWorld();
    qe_Commute = keptCommute_;
    commute_.reset();
    if (qe_MartialRecords == records_.get()) qe_MartialRecords = nullptr;
    records_.reset();
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : notices_.Notices) out.push_back(n.Text);
    return out;
  }
  void ClearNotices() { notices_.Notices.clear(); }

  std::unique_ptr<Tqe_MartialRecords> records_;
  std::unique_ptr<Tqe_Commute> commute_;
  Tqe_Commute* keptCommute_ = nullptr;
  Tqe_CommandBarState command_;
  Tqe_ControlPanelState control_;
  testkit::NoticeCapture notices_;
};

}  // namespace kftest
