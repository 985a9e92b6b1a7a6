// The set-up of the tests of the fight's skill effect slots and their callers: the skill effect tests'
// set-up (martial/SOV_effect_fixture.h), and every effect player freed when the test ends. Header-only.
#pragma once

#include "martial/SOV_effect_fixture.h"
#include "martial/ZQW_KF_Unit.h"

namespace kftest {

class EffectTest : public EffectArchiveTest {
 protected:
  void TearDown() override {
    kf_.FreeAllEffects();
    EffectArchiveTest::TearDown();
  }
};

}  // namespace kftest
