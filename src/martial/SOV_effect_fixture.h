// The shared set-up of the skill effect tests: the martial floor's fixture, a data root with the effect
// archives and picture archives the test writes, a fake clock stepping 20 ms, a recording sound sink, an
// 800 x 600 scene picture and an effect picture cache of 8 MiB. Header-only (it uses the game layer). The
// fight's effect slots are not in it: testsupport/kf_effect_slots_fixture.h adds them for the floors above.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "martial/SOV_CooperateLight.h"
#include "martial/SOV_EffectPic.h"
#include "martial/SOV_PureShow.h"
#include "martial/SOV_SkillEffect.h"
#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "core/qe_gameset.h"
#include "testsupport/data_root.h"
#include "testsupport/kf_fake_fight.h"
#include "testsupport/kf_martial_floor_fixture.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/skill_effect_writer.h"
#include "testsupport/table_writer.h"

namespace kftest {

// A w x h paletted picture of one colour (palette index 1; index 0 is black).
inline std::string SolidPicture(int w, int h, uint16_t colour) {
  const std::vector<uint16_t> palette = {0x0000, colour};
  const std::vector<uint8_t> indices(static_cast<size_t>(w) * static_cast<size_t>(h), 1);
  return testkit::Mem8bitEntryBytes(w, h, palette, indices);
}

// A strip of `frames` square frames of side s, frame n in colour n + 1 (so a pixel tells the frame drawn).
inline std::string FrameStrip(int s, int frames) {
  std::vector<uint16_t> palette = {0};
  for (int n = 0; n < frames; ++n) palette.push_back(static_cast<uint16_t>(n + 1));
  std::vector<uint8_t> indices;
  for (int n = 0; n < frames; ++n)
    for (int i = 0; i < s * s; ++i) indices.push_back(static_cast<uint8_t>(n + 1));
  return testkit::Mem8bitEntryBytes(s, s * frames, palette, indices);
}

class EffectArchiveTest : public MartialFloorTest {
 protected:
  void SetUp() override {
    MartialFloorTest::SetUp();
    plat::SetClockForTests(&clock_);
    ResetSkillEffectServices();
    qe_SkillEffectServices.PlaySound = [this](std::string_view n) { sounds_.emplace_back(n); };
    screenWasLoaded_ = qe_ScreenPic.Loaded();
    qe_ScreenPic.SetSize(800, 600);
    cache_.SetBudget(8 * 1024 * 1024);
    qe_CachePictures = &cache_;
  }
  bool screenWasLoaded_ = false;
  void TearDown() override {
    for (auto& a : KFEffectArchives) a.reset();
    for (auto& a : KFPictureArchives) a.reset();
    TSOV_PureShow::Release();
    FreeCooperateLight();
    PureShowTable = {};
    qe_PureShowCombatant = nullptr;
    qe_CachePictures = nullptr;
    if (!screenWasLoaded_) qe_ScreenPic.FreePixels();  // the scene picture as the test found it
    ResetSkillEffectServices();
    fight_.reset();
    if (qe_GameSet == &gameSet_) qe_GameSet = keptGameSet_;
    plat::SetClockForTests(nullptr);
    MartialFloorTest::TearDown();
  }

  // Writes the archives staged so far and opens all nineteen (missing ones empty).
  void OpenArchives() {
    for (auto& [name, b] : effects_) b.WriteTo(root_.Path() / "dat" / name);
    for (auto& [name, b] : pictures_) b.WriteTo(root_.Path() / "pic" / name);
    for (int i = 0; i < ZQW_KFManager::kEffectArchives; ++i) {
      const std::string f = i == 0 ? "KKF.dat" : "KKF" + std::to_string(i + 1) + ".dat";
      KFEffectArchives[static_cast<size_t>(i)] = std::make_unique<Tqe_MrgFile>("dat\\" + f, MrgMissing::Empty);
    }
    for (int i = 0; i < ZQW_KFManager::kPictureArchives; ++i) {
      const std::string n = i == 0 ? "" : std::to_string(i + 1);
      KFPictureArchives[static_cast<size_t>(i)] =
          std::make_unique<Tqe_MrgFile>("pic\\KongFu" + n + ".mrg", MrgMissing::Empty);
    }
  }
  // Stages a definition in "dat\KKF<n>.dat" (n = 1 for "dat\KKF.dat").
  void AddEffect(int archive, const std::string& name, const testkit::SkillEffectEntry& e) {
    effects_[archive == 1 ? "KKF.dat" : "KKF" + std::to_string(archive) + ".dat"].Add(name, e.Bytes());
  }
  void AddPicture(const std::string& archive, const std::string& name, const std::string& bytes) {
    pictures_[archive].Add(name, bytes);
  }
  // One call every 20 ms.
  void Tick(int ms = 20) { clock_.Advance(ms); }
  // The own character's level of one art.
  void SetLevel(int32_t artId, int32_t level) {
    role_->skills[0].skillId = static_cast<uint16_t>(artId);
    role_->skills[0].level = static_cast<uint16_t>(level);
  }
  // The full-effects switch of the game settings (option 71).
  void SetFullEffects(bool on) {
    if (qe_GameSet != &gameSet_) keptGameSet_ = qe_GameSet;
    qe_GameSet = &gameSet_;
    gameSet_.Options[71] = on ? 1 : 0;
  }
  // A fight, with the level of the player's current fight action; or none.
  void SetFight(bool on, int32_t level) {
    fight_.reset();
    if (!on) return;
    fight_ = std::make_unique<testkit::FakeKFFight>();
    fight_->Player(0)->ActionLevel = static_cast<uint16_t>(level);
  }

  testkit::DataRootDir root_{true};
  plat::FakeClock clock_;
  Tqe_CachePictures cache_;
  std::vector<std::string> sounds_;
  Tqe_GameSet gameSet_;
  Tqe_GameSet* keptGameSet_ = nullptr;
  std::unique_ptr<testkit::FakeKFFight> fight_;
  std::map<std::string, testkit::MrgBuilder> effects_, pictures_;
};

}  // namespace kftest
