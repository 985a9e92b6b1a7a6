// The shared set-up of the martial-arts tests: a test session (the core session and the records the floors
// below the app keep; no handler registered), the own character, the command bar, the
// control panel, the chat window (to read the notices), the own man and an empty skill database installed
// as the global one; item 3000 ("乌金铁锭") and item 3002 (a long name) in the item table. Header-only: it
// uses the game layer, which the test kit library itself does not link.
#pragma once

#include <new>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "testsupport/test_session.h"
#include "world/qe_world.h"

namespace kftest {

class MartialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage_ = std::make_unique<testkit::TTestSession>();
    role_ = std::make_unique<Tqe_Role>(77);
    qe_Role = role_.get();
    role_->sex = 1;
    role_->skillCount = Tqe_Role::kSkills;  // every skill slot counts
    qe_CommandForm = &command_;
    qe_ControlForm = &control_;
    qe_NoteForm = &note_;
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
  void TearDown() override {
    ItemTable[1] = savedItems_[0];
    ItemTable[2] = savedItems_[1];
    ItemTable[3] = savedItems_[2];
    ItemCount = savedCount_;
    BuildItemCodeIndex();
    KFManager = nullptr;
    qe_ManManager = nullptr;
    qe_NoteForm = nullptr;
    qe_ControlForm = nullptr;
    qe_CommandForm = nullptr;
    qe_Role = nullptr;
    stage_.reset();
  }
  std::vector<std::string> Notices() const {
    std::vector<std::string> out;
    for (const auto& n : note_.Notices) out.push_back(n.Text);
    return out;
  }
  void ClearNotices() { note_.Notices.clear(); }
  // Starts the role over in place (the fixture's reference to it stays valid).
  static void ResetRole(Tqe_Role& r) {
    r.~Tqe_Role();
    new (&r) Tqe_Role(77);
    qe_Role = &r;
    r.sex = 1;
    r.skillCount = Tqe_Role::kSkills;
  }

  std::unique_ptr<testkit::TTestSession> stage_;
  std::unique_ptr<Tqe_Role> role_;
  std::unique_ptr<Tqe_ManManager> men_;
  Tqe_CommandForm command_;
  Tqe_ControlForm control_;
  Tqe_NoteForm note_;
  ZQW_KFManager kf_;
  std::vector<ItemRecord> savedItems_;
  uint16_t savedCount_ = 0;
};

}  // namespace kftest
