// The wheels of the number lottery: how many six-number groups a selection buys, the one enumeration of
// those groups (full, smart and combination wheel), the text of a group in the group list, and the worker
// thread that enumerates a large wheel into a queue the UI thread drains.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

using TLottoGroup = std::array<uint8_t, 6>;

// C(n, k) for 1 <= k <= n; 0 for n < k (and for k = 0).
uint32_t CountCombinations(uint8_t n, uint8_t k);

// Wheel modes: 2 full wheel (every 6-choice of First), 3 smart wheel (all of First, then a choice of
// 6 - |First| of Second), 4 combination wheel (Take of First, then 6 - Take of Second).
struct TLottoWheel {
  uint8_t Mode = 2;
  uint8_t Take = 0;
  std::vector<uint8_t> First, Second;
};

// Calls `each` for every group of the wheel in listing order (outer choices slower, last index fastest)
// until it answers false. A mode or size that lists nothing calls it never.
void EnumerateWheel(const TLottoWheel& wheel, const std::function<bool(const TLottoGroup&)>& each);

// "03 ,12 ,25 ,31 ,40 ,49"
std::string LottoGroupText(const TLottoGroup& group);

// The worker: enumerates one wheel on its own thread in batches into a locked queue; it touches no widget
// and never waits for the UI thread. Drain hands the queued groups to the UI thread's routine.
class TB_AddComposeNums {
 public:
  TB_AddComposeNums(TLottoWheel wheel, uint32_t generation);
  ~TB_AddComposeNums();  // stops and joins
  TB_AddComposeNums(const TB_AddComposeNums&) = delete;
  TB_AddComposeNums& operator=(const TB_AddComposeNums&) = delete;

  const uint32_t Generation;
  void Start();
  // Requests the stop and waits for the body (no lock held); queued groups are dropped.
  void Stop();
  // Hands queued groups to `add` for at most `budgetUs` microseconds; true once the end marker was reached
  // (every group handed over).
  bool Drain(const std::function<void(const TLottoGroup&)>& add, uint32_t budgetUs);
  bool Ended() const { return ended_; }

 private:
  void Execute(std::stop_token stop);

  TLottoWheel wheel_;
  std::mutex lock_;
  std::vector<std::vector<TLottoGroup>> batches_;  // under lock_
  bool endQueued_ = false;                          // under lock_
  size_t taken_ = 0;                                // groups of batches_.front() already handed over (UI thread)
  bool ended_ = false;                              // UI thread
  std::jthread thread_;
};
