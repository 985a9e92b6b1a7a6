// The set-up of the item-family and choice tests: the martial fixture's role, men and notices, a request
// capture, the shared dialogs, the list window, a window manager, the fight hooks and the item-use hooks
// recorded as text ("choice 0 11 7@12", "TVor_Bonus.Open 5"). Header-only (it uses the game layer).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "windows/charwin/qe_castrateinfo.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_facechange.h"
#include "windows/charwin/qe_itemuse.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_repairbox.h"
#include "windows/charwin/qe_vorform.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "testsupport/kf_martial_fixture.h"
#include "testsupport/sender_fakes.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "world/qe_group.h"

namespace itemtest {

class FamilyTest : public kftest::MartialTest {
 protected:
  void SetUp() override {
    MartialTest::SetUp();
    qe_MsgSender = &sender_;
    qe_MenuHandler = &menu_;
    qe_OKCancelForm = &ask_;
    qe_TextInputForm = &input_;
    Vor_Form = &list_;
    plat::SetClockForTests(&clock_);
    ItemUsePending() = {};
    // Hooks another test installed do not reach these tests.
    ItemUseHooks() = {};
    ChoiceHooks() = {};
    RoleHooks().fightExists = [this] { return fight_; };
    RoleHooks().fightKind = [] { return 0; };
    RoleHooks().skillName = [](int art) { return art == 3001 ? std::string("剑法") : std::string(); };
    TItemUseHooks& h = ItemUseHooks();
    h.fillChoiceForm = [this](int f, int k, const std::string& t) { Call("choice " + Num(f) + " " + Num(k) + " " + t); };
    h.fillListForm = [this](int f, int k, const std::string& t) { Call("list " + Num(f) + " " + Num(k) + " " + t); };
    h.openWindow = [this](const std::string& c, const std::vector<int>& args) {
      std::string s = c;
      for (int a : args) s += " " + Num(a);
      Call(s);
    };
    saved_ = {ItemTable.begin() + 4, ItemTable.begin() + 16};
  }
  void TearDown() override {
    // The windows a use opened leave with the test (the window manager frees them).
    if (Sov_RepairBox) Sov_RepairBox->Close();
    if (Zu_FaceOffForm) Zu_FaceOffForm->Close();
    if (Mef_CastrateInfo) Mef_CastrateInfo->Close();
    std::copy(saved_.begin(), saved_.end(), ItemTable.begin() + 4);
    ItemUseHooks() = {};
    ChoiceHooks() = {};
    if (groups_) {
      groups_->OwnGroup = nullptr;
      groups_.reset();
      qe_GroupManager = keptGroups_;
    }
    RoleHooks().fightExists = nullptr;
    RoleHooks().fightKind = nullptr;
    RoleHooks().skillName = nullptr;
    plat::SetClockForTests(nullptr);
    CardHolder().Wipe();
    Vor_Form = nullptr;
    qe_TextInputForm = nullptr;
    qe_OKCancelForm = nullptr;
    qe_MenuHandler = nullptr;
    qe_MsgSender = nullptr;
    MartialTest::TearDown();
  }
  static std::string Num(int v) { return std::to_string(v); }
  void Call(const std::string& s) { calls_.push_back(s); }
  // Item n (4..15) of the table.
  static ItemRecord& Item(int n, uint16_t code, const std::string& name, uint8_t kind = 30) {
    ItemTable[n] = {};
    ItemTable[n].Code = code;
    ItemTable[n].Name = name;
    ItemTable[n].Kind = kind;
    ItemTable[n].Weight = 1;
    ItemCount = std::max<uint16_t>(ItemCount, static_cast<uint16_t>(n));
    BuildItemCodeIndex();
    return ItemTable[n];
  }
  void Put(int list, int index, uint16_t code, int16_t amount = 0, uint8_t variant = 0, uint8_t state = 0) {
    Tqe_BagEntry& e = role_->Entry(list, index);
    e = {static_cast<int16_t>(code), amount, variant, 1, state, 0};
    auto& len = role_->listLength[static_cast<size_t>(list - 1)];
    len = std::max(len, index + 1);
  }
  std::string Sent() const { return hooks_.SentHex(); }
  void Clear() {
    hooks_.sent.clear();
    calls_.clear();
    ClearNotices();
  }
  std::string Last() const { return Notices().empty() ? std::string() : Notices().back(); }
  // The own walking group exists (the own man is in a team) or not.
  void SetTeam(bool team) {
    if (!groups_) {
      keptGroups_ = qe_GroupManager;
      groups_ = std::make_unique<Tqe_GroupManager>();
    }
    qe_GroupManager = groups_.get();
    groups_->OwnGroup = team ? &ownGroup_ : nullptr;
  }

  testkit::FakeSendHooks hooks_;
  Tqe_MsgSender sender_;
  Tqe_MenuHandler menu_;
  Tqe_OKCancelForm ask_;
  Tqe_TextInputForm input_;
  TVor_Form list_;
  plat::FakeClock clock_;
  bool fight_ = false;
  Tqe_Group ownGroup_{77, "own"};
  std::unique_ptr<Tqe_GroupManager> groups_;
  Tqe_GroupManager* keptGroups_ = nullptr;
  std::vector<std::string> calls_;
  std::vector<ItemRecord> saved_;
};

}  // namespace itemtest
