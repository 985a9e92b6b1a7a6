#include "martial/SOV_effect_fixture.h"

namespace kftest {
namespace {

class LightTest : public EffectArchiveTest {
 protected:
  void SetUp() override {
    EffectArchiveTest::SetUp();
    AddPicture("KongFu6.mrg", "383", FrameStrip(180, 17));
    AddPicture("KongFu7.mrg", "399", FrameStrip(80, 8));
    OpenArchives();
  }
  // Draws the global light until it is gone (at most `limit` draws); the frames seen at (x, y).
  std::vector<int> Run(int limit) {
    std::vector<int> frames;
    for (int i = 0; i < limit && CooperateLight; ++i) {
      qe_ScreenPic.Pixels()[CooperateLight->Y * 800 + CooperateLight->X] = 0;
      const int32_t x = CooperateLight->X, y = CooperateLight->Y;
      DrawCooperateLight();
      const int f = qe_ScreenPic.PixelAt(x, y) - 1;
      if (frames.empty() || frames.back() != f) frames.push_back(f);
      Tick();
    }
    return frames;
  }
};

std::vector<int> Count(int n) {
  std::vector<int> v;
  for (int i = 0; i < n; ++i) v.push_back(i);
  return v;
}

TEST_F(LightTest, KindZeroDrawsSeventeenFramesThenReleasesItself) {
  EnsureCooperateLight().Start(0);
  CooperateLight->X = 100;
  CooperateLight->Y = 50;
  EXPECT_EQ(Run(200), Count(17));
  EXPECT_EQ(CooperateLight, nullptr);
  DrawCooperateLight();  // the deferred release
}

TEST_F(LightTest, KindOneEndsAfterEightFrames) {
  EnsureCooperateLight().Start(1);
  CooperateLight->X = 10;
  CooperateLight->Y = 10;
  EXPECT_EQ(Run(200), Count(8));
  EXPECT_EQ(CooperateLight, nullptr);
}

TEST_F(LightTest, RestartKeepsTheFrameAndSwitchesKind) {
  TSOV_CooperateLight& light = EnsureCooperateLight();
  light.Start(0);
  light.X = 300;
  light.Y = 300;
  for (int i = 0; i < 12; ++i) {
    DrawCooperateLight();
    Tick();
  }
  EXPECT_EQ(light.Frame, 3);  // a step every 60 ms at a 20 ms tick
  light.Start(1);
  EXPECT_EQ(light.Frame, 3);
  EXPECT_EQ(Run(200), (std::vector<int>{3, 4, 5, 6, 7}));
  // Beyond the end frame of the new kind the run ends at once.
  TSOV_CooperateLight& again = EnsureCooperateLight();
  again.Start(0);
  again.Frame = 12;
  again.Start(1);
  again.X = again.Y = 5;
  DrawCooperateLight();
  EXPECT_EQ(CooperateLight, nullptr);
}

TEST_F(LightTest, InactiveLightNeitherDrawsNorAdvancesAndKindTwoIsKindZero) {
  TSOV_CooperateLight& light = EnsureCooperateLight();
  for (int i = 0; i < 10; ++i) {
    DrawCooperateLight();
    Tick(60);
  }
  EXPECT_EQ(light.Frame, 0);
  light.Start(2);
  EXPECT_EQ(light.Kind, 0);
  EXPECT_EQ(light.Picture->Width(), 180);
}

// ---- ability show

class ShowTest : public EffectArchiveTest {
 protected:
  void SetUp() override {
    EffectArchiveTest::SetUp();
    AddPicture("KongFu2.mrg", "048", FrameStrip(150, 17));
    OpenArchives();
    PureShow = new TSOV_PureShow();
    qe_PureShowCombatant = [this](int32_t k, TPureShowCodes& c) {
      if (k < 0 || k > 1) return false;
      c = {&ids_[k], &a_[k], &b_[k], &c_[k]};
      return true;
    };
  }
  int32_t ids_[2] = {5001, 5002};
  uint8_t a_[2] = {}, b_[2] = {}, c_[2] = {};
};

TEST_F(ShowTest, AbilityRunsSeventeenFramesWithChangingColoursThenClearsItsCodes) {
  a_[0] = 31;
  b_[0] = 18;
  std::vector<uint16_t> colours;
  int draws = 0;
  while (a_[0] != 0 && draws < 200) {
    PureShow->Draw(2, 300, 0, 300);
    if (!PureShow->LastText.empty()) {
      EXPECT_EQ(PureShow->LastText, "铁布衫");
      if (colours.empty() || colours.back() != PureShow->LastColour) colours.push_back(PureShow->LastColour);
    }
    ++draws;
    Tick();
  }
  EXPECT_EQ(a_[0], 0);
  EXPECT_EQ(b_[0], 0);
  ASSERT_GE(colours.size(), 4u);
  EXPECT_EQ(std::vector<uint16_t>(colours.begin(), colours.begin() + 4),
            (std::vector<uint16_t>{0xF800, 0x0000, 0xFFFF, 0xFFE0}));
  EXPECT_FALSE(TSOV_PureShow::HasEntry(5001));  // the entry is free again
  // Picture "048" was added at (x - 75, y - 120).
  EXPECT_NE(qe_ScreenPic.PixelAt(225, 180), 0);
}

TEST_F(ShowTest, CodesThatStartNoShow) {
  a_[0] = 20;  // named, but outside the codes that start a show
  PureShow->Draw(2, 300, 0, 300);
  EXPECT_TRUE(PureShow->LastText.empty());
  EXPECT_FALSE(TSOV_PureShow::HasEntry(5001));
  EXPECT_EQ(TSOV_PureShow::GetAbilityName(20), "双手互搏");
  EXPECT_EQ(TSOV_PureShow::GetAbilityName(0), "");
}

TEST_F(ShowTest, InnerArtShowsWithoutPictureExceptCodeFortyThree) {
  c_[0] = 73;
  PureShow->Draw(3, 300, 0, 300);
  EXPECT_EQ(PureShow->LastText, "真.九阴真经");
  EXPECT_EQ(PureShow->LastColour, 0xA800);
  EXPECT_EQ(qe_ScreenPic.PixelAt(225, 180), 0);
  c_[1] = 43;
  PureShow->Draw(3, 300, 1, 300);
  EXPECT_EQ(PureShow->LastText, "逆行经脉");
  EXPECT_NE(qe_ScreenPic.PixelAt(225, 180), 0);
  // The end of the run clears C and B.
  b_[0] = 9;
  for (int i = 0; i < 200 && c_[0] != 0; ++i) {
    PureShow->Draw(3, 300, 0, 300);
    Tick();
  }
  EXPECT_EQ(c_[0], 0);
  EXPECT_EQ(b_[0], 0);
}

TEST_F(ShowTest, OneEntryPerCombatantAndAFullTableShowsNothing) {
  a_[0] = 17;
  PureShow->Draw(2, 300, 0, 300);
  PureShow->Draw(2, 300, 0, 300);
  int used = 0;
  for (const PureShowEntry& e : PureShowTable) used += e.CombatantId != 0 ? 1 : 0;
  EXPECT_EQ(used, 1);
  for (PureShowEntry& e : PureShowTable)
    if (e.CombatantId == 0) e.CombatantId = 1;
  a_[1] = 17;
  PureShow->Draw(2, 300, 1, 300);
  EXPECT_TRUE(PureShow->LastText.empty());
  TSOV_PureShow::Release();
  EXPECT_EQ(PureShow, nullptr);
}

}  // namespace
}  // namespace kftest
