// The number lottery's wheel worker under ThreadSanitizer: the worker thread fills its queue while this thread
// drains it in small time budgets, as the frame pass does; a stop while it runs and the end of a running worker
// join it and leave nothing behind; every group arrives once and in the listing order.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "features/lottery/qe_lottery_wheel.h"

namespace {

TLottoWheel FullWheel(uint8_t numbers) {
  TLottoWheel w;
  w.Mode = 2;
  for (uint8_t n = 1; n <= numbers; ++n) w.First.push_back(n);
  return w;
}

TEST(LotteryWheelThreads, DrainedInBudgetsEveryGroupArrivesOnceInOrder) {
  const TLottoWheel wheel = FullWheel(22);  // 74,613 groups
  std::vector<TLottoGroup> expected;
  EnumerateWheel(wheel, [&](const TLottoGroup& g) {
    expected.push_back(g);
    return true;
  });
  TB_AddComposeNums worker(wheel, 1);
  worker.Start();
  std::vector<TLottoGroup> got;
  while (!worker.Drain([&](std::span<const TLottoGroup> gs) { got.insert(got.end(), gs.begin(), gs.end()); }, 200)) {
  }
  EXPECT_TRUE(worker.Ended());
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_EQ(got, expected);
  // Drained to the end, it hands over nothing more.
  size_t after = 0;
  EXPECT_TRUE(worker.Drain([&](std::span<const TLottoGroup> gs) { after += gs.size(); }, 200));
  EXPECT_EQ(after, 0u);
}

TEST(LotteryWheelThreads, AStopWhileRunningJoinsAndDropsTheQueue) {
  TB_AddComposeNums worker(FullWheel(40), 2);  // 3,838,380 groups: still running when stopped
  worker.Start();
  size_t before = 0;
  for (int i = 0; i < 5; ++i) worker.Drain([&](std::span<const TLottoGroup> gs) { before += gs.size(); }, 100);
  worker.Stop();
  size_t after = 0;
  EXPECT_FALSE(worker.Drain([&](std::span<const TLottoGroup> gs) { after += gs.size(); }, 1000));
  EXPECT_EQ(after, 0u);
  EXPECT_FALSE(worker.Ended());
}

TEST(LotteryWheelThreads, AWorkerFreedWhileRunningJoinsItsThread) {
  for (uint32_t generation = 0; generation < 4; ++generation) {
    auto* worker = new TB_AddComposeNums(FullWheel(40), generation);
    worker->Start();
    if (generation % 2) worker->Drain([](std::span<const TLottoGroup>) {}, 100);
    delete worker;
  }
}

}  // namespace
