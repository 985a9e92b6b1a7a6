#include "world/qe_manextras.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"
#include "world/qe_players.h"

namespace {

class ManExtrasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CurrentTimeMs = 50000;
    qe_PlayerManager = &players_;
    qe_Mans = &men_;
    men_.MyRole = men_.GetMan(men_.AddMan(7));
    man_ = men_.GetMan(men_.AddMan(20));
  }
  void TearDown() override {
    qe_Mans = nullptr;
    qe_PlayerManager = nullptr;
  }
  Tqe_PlayerManager players_;
  Tqe_ManManager men_;
  Tqe_Man* man_ = nullptr;
};

TEST(HawkSignTest, TheShownTextSkipsEmptyPlacesAndWrapsToTheFirst) {
  TManExtras e;
  e.HawkTexts = {"A", "", "", "B", ""};
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) {
    shown.push_back(e.HawkIndex);
    e.HawkIndex = NextHawkIndex(e);
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 3, 0, 3}));
  e.HawkTexts = {"", "", "", "", ""};
  e.HawkIndex = 2;
  EXPECT_EQ(NextHawkIndex(e), 2);  // nothing to show: the index stays
  e.HawkTexts = {"", "", "C", "", ""};
  e.HawkIndex = 4;
  EXPECT_EQ(NextHawkIndex(e), 2);
}

TEST_F(ManExtrasTest, TheEffectSequenceRunsItsThreeStagesAndEndsAtItsFiftiethStep) {
  TManExtras& e = man_->Extras;
  e.EffectFlag = 1;
  for (auto& pic : e.EffectPictures) pic = std::make_unique<Tqe_Mem8bit>();
  int steps = 0, secondFrom = 0, thirdFrom = 0;
  while (e.EffectFlag && steps < 100) {
    CurrentTimeMs += 201;
    DrawManEffectSequence(*man_, 0, 0);
    ++steps;
    if (!secondFrom && e.EffectCounters[1] > 0) secondFrom = steps;
    if (!thirdFrom && e.EffectCounters[2] > 0) thirdFrom = steps;
  }
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(secondFrom, 5);
  EXPECT_EQ(thirdFrom, 26);
  EXPECT_EQ(e.EffectCounters, (std::array<uint8_t, 3>{}));
  for (const auto& pic : e.EffectPictures) EXPECT_FALSE(pic);
  // No step within 200 ms.
  e.EffectFlag = 1;
  DrawManEffectSequence(*man_, 0, 0);
  CurrentTimeMs += 200;
  DrawManEffectSequence(*man_, 0, 0);
  EXPECT_EQ(e.EffectCounters[0], 0);
}

TEST_F(ManExtrasTest, GlowAndRankAuraCountersStepEveryEightyMillisecondsOnlyWhileTheyApply) {
  TManExtras& e = man_->Extras;
  TickManLookAnimations(*man_);
  EXPECT_EQ(e.GlowCounters[0], 0);  // neither glowing gear nor a rank aura
  man_->StateSlots[2].Code = 12847;  // the last code of the third glowing list
  ASSERT_TRUE(ManWearsGlowEquipment(*man_));
  for (int i = 0; i < 11; ++i) {
    CurrentTimeMs += 81;
    TickManLookAnimations(*man_);
  }
  EXPECT_EQ(e.GlowCounters, (std::array<uint8_t, 2>{0, 11}));  // the first wrapped on reaching 11
  CurrentTimeMs += 80;
  TickManLookAnimations(*man_);
  EXPECT_EQ(e.GlowCounters[1], 11);  // 80 ms is not more than 80
  EXPECT_EQ(e.AuraCounters[0], 0);
  for (uint8_t rank : {3, 11}) {
    man_->GetPlayer()->rankByte = rank;
    EXPECT_FALSE(ManHasRankAura(*man_)) << int(rank);
  }
  man_->GetPlayer()->rankByte = 7;
  for (int i = 0; i < 28; ++i) {
    CurrentTimeMs += 81;
    TickManLookAnimations(*man_);
  }
  // Ends 15, 17, 18, 14, 28, 17, 16: after 28 steps each counter is 28 mod its end.
  EXPECT_EQ(e.AuraCounters, (std::array<uint8_t, 7>{13, 11, 10, 0, 0, 11, 12}));
}

TEST_F(ManExtrasTest, TheMarkedListsAnswerByIdAndRank) {
  players_.TitleHolderIds = {11, 0, 13};
  players_.RankedPlayerIds = {21, 22, 23};
  players_.CompanionFormIds = {31, 32, 33, 34};
  players_.SecondLightIds = {41};
  players_.FurtherMarkedIds = {42};
  EXPECT_TRUE(IsInMarkedListA(13));
  EXPECT_FALSE(IsInMarkedListA(0));  // an empty place holds nobody
  EXPECT_TRUE(IsInMarkedListB(22));
  EXPECT_FALSE(IsInMarkedListB(11));
  EXPECT_EQ(MarkedListCRank(33), 3);
  EXPECT_EQ(MarkedListCRank(99), 0);
  EXPECT_TRUE(IsInMarkedListD(41));
  EXPECT_TRUE(IsInMarkedListD(42));
  players_.SecondLightIds.clear();
  players_.FurtherMarkedIds.clear();
  EXPECT_FALSE(IsInMarkedListD(41));
  man_->Id = 21;
  EXPECT_TRUE(IsManInMarkedListB(*man_));
}

TEST_F(ManExtrasTest, TimedIconsTakeTheFirstFreeOrSameSlot) {
  EXPECT_TRUE(ShowManFlash(*man_, 5, 10000));
  EXPECT_TRUE(ShowManFlash(*man_, 6, 10000));
  EXPECT_TRUE(ShowManFlash(*man_, 5, 20000));  // the slot that shows 5 again
  EXPECT_TRUE(ShowManFlash(*man_, 8, 10000));
  EXPECT_FALSE(ShowManFlash(*man_, 9, 10000));  // all three show others
  EXPECT_EQ(FindManFlashSlot(*man_, 6), 2);
  EXPECT_EQ(FindManFlashSlot(*man_, 8), 3);
  EXPECT_EQ(FindManFlashSlot(*man_, 99), 3);
  EXPECT_TRUE(StopManFlash(*man_, 6));
  EXPECT_FALSE(StopManFlash(*man_, 6));
  EXPECT_TRUE(ShowManFlash(*man_, 9, 10000));
  EXPECT_EQ(FindManFlashSlot(*man_, 9), 2);
}

TEST_F(ManExtrasTest, TheStatusIconIsTheSharedFrameOfItsStrip) {
  men_.Pictures = std::make_unique<TManPictures>();
  // Strip 2: four 32 x 32 frames side by side, frame n filled with colour 100 + n.
  std::vector<uint16_t> px(128 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 128; ++x) px[static_cast<size_t>(y * 128 + x)] = static_cast<uint16_t>(100 + x / 32);
  men_.Pictures->GodPictures[2].Borrow(px.data(), 128, 32);
  men_.FrameF = 3;
  std::fill_n(qe_ScreenPic.Pixels(), 800 * 600, uint16_t{0});
  man_->X = 400;
  man_->Y = 300;
  DrawManStatusIcon(*man_, 0, 0, 2);
  const auto at = [](int x, int y) { return qe_ScreenPic.Pixels()[y * 800 + x]; };
  EXPECT_EQ(at(387, 155), 103);  // (x - 13, y - 145)
  EXPECT_EQ(at(418, 186), 103);
  EXPECT_EQ(at(386, 155), 0);
  EXPECT_EQ(at(419, 186), 0);
  DrawManStatusIcon(*man_, 0, 0, 7);  // no seventh strip
  EXPECT_EQ(at(420, 190), 0);
  men_.Pictures.reset();
}

}  // namespace
