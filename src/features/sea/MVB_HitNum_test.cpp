// The hit numbers: where the digits stand, which jumps first, the clamp and the two seconds.
#include <gtest/gtest.h>

#include "features/sea/MVB_HitNum.h"
#include "platform/clock.h"

namespace {

TEST(HitNumberTest, DigitsStandRightAlignedAndTheLeadingDigitJumpsFirst) {
  TMVB_HitNumJump n;
  n.Start(123456, 1000, 500);
  EXPECT_EQ(n.DigitCount, 6);
  EXPECT_EQ(n.Digits[5].X, 1000 - 15);
  EXPECT_EQ(n.Digits[5].Digit, 1);
  EXPECT_EQ(n.Digits[0].X, 1000 + 60);
  EXPECT_EQ(n.Digits[0].Digit, 6);
  EXPECT_GT(n.Digits[5].Step, n.Digits[0].Step);
  n.Start(7, 1000, 500);
  EXPECT_EQ(n.DigitCount, 1);
  EXPECT_EQ(n.Digits[0].X, 1060);
  n.Start(5000000, 0, 0);
  EXPECT_EQ(n.Value, 999999);
  // Two seconds after the first frame the number is done.
  CurrentTimeMs = 50000;
  n.Step(0, 0);
  CurrentTimeMs += 2001;
  n.Step(0, 0);
  EXPECT_EQ(n.Done, 1);
}

}  // namespace
