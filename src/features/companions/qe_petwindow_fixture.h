// The pet windows' test fixture: the companions feature registered, the own man with a selected pet of kind
// 52003 ("小宝") of the given strength and stamina (the load it carries is their sum / 6) and money, request
// byte helpers and the last notice.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/qe_dispatch.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_pet.h"
#include "testsupport/notice_capture.h"
#include "testsupport/role_fixture.h"
#include "world/qe_man.h"

namespace pet_window_test {

inline std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}
inline std::string W(uint16_t v) { return B({v & 0xFF, v >> 8}); }
inline std::string L(uint32_t v) { return W(static_cast<uint16_t>(v & 0xFFFF)) + W(static_cast<uint16_t>(v >> 16)); }

class PetWindowFixture : public testkit::RoleFixture {
 protected:
  void SetUpPet(uint8_t strength, uint8_t stamina, int32_t money) {
    RoleFixture::SetUp();
    ClearDispatchHandlers();
    RegisterCompanionsFeature();
    role->pets[0].inUse = 1;
    role->pets[0].kind = 52003;
    role->pets[0].name = "小宝";
    role->pets[0].strength = strength;
    role->pets[0].stamina = stamina;
    role->pets[0].money = money;
    role->selectedPet = 1;
    AttachPetToMan(*men.MyRole, 52003, "小宝");
  }
  void TearDown() override {
    FreeCompanionsWindows();
    if (men.MyRole) ReleaseManPet(*men.MyRole);
    PetBag().Clear();
    ClearDispatchHandlers();
    RoleFixture::TearDown();
  }
  Tzu_Pet& Pet() { return *men.MyRole->Pet; }
  std::string LastNotice() const { return capture.Notices.empty() ? std::string() : capture.Notices.back().Text; }
  std::string LastSent() const { return hooks.sent.empty() ? std::string() : hooks.sent.back(); }

  testkit::NoticeCapture capture;
};

}  // namespace pet_window_test
