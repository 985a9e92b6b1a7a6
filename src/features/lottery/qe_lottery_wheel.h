// The wheels of the number lottery: how many six-number groups a selection buys, the one enumeration of
// those groups (full, smart and combination wheel), the text of a group in the group list, and the worker
// thread that enumerates a large wheel into a queue the UI thread drains.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

using TLottoGroup = std::array<uint8_t, 6>;
struct TB_ListEntry;

// C(n, k) for 1 <= k <= n; 0 for n < k (and for k = 0).
uint32_t CountCombinations(uint8_t n, uint8_t k);

// Wheel modes: 2 full wheel (every 6-choice of First), 3 smart wheel (all of First, then a choice of
// 6 - |First| of Second), 4 combination wheel (Take of First, then 6 - Take of Second).
struct TLottoWheel {
  uint8_t Mode = 2;
  uint8_t Take = 0;
  std::vector<uint8_t> First, Second;
};

namespace lotto_detail {

// Every r-choice of `from` (indices ascending, lexicographic), written to out[at..at+r-1]; false when `each`
// stopped the walk. A template, so that the inner walk is one loop with the call inlined (a large wheel
// lists millions of groups).
template <typename F>
bool Choices(const std::vector<uint8_t>& from, size_t r, TLottoGroup& out, size_t at, F&& each) {
  const size_t n = from.size();
  if (r > n) return true;
  std::array<size_t, 6> idx{};
  for (size_t i = 0; i < r; ++i) idx[i] = i;
  for (;;) {
    for (size_t i = 0; i < r; ++i) out[at + i] = from[idx[i]];
    if (!each()) return false;
    if (r == 0) return true;
    size_t i = r;
    while (i > 0 && idx[i - 1] == n - r + (i - 1)) --i;
    if (i == 0) return true;
    ++idx[i - 1];
    for (size_t j = i; j < r; ++j) idx[j] = idx[j - 1] + 1;
  }
}

// How many numbers of First a group takes (0: the wheel lists nothing).
size_t WheelTake(const TLottoWheel& wheel);

}  // namespace lotto_detail

// Calls `each` (bool(const TLottoGroup&)) for every group of the wheel in listing order (outer choices
// slower, last index fastest) until it answers false. A mode or size that lists nothing calls it never. A
// template, so that the consumer is called directly for each of up to millions of groups.
template <typename F>
void EnumerateWheel(const TLottoWheel& w, F&& each) {
  const size_t take = lotto_detail::WheelTake(w);
  if (take == 0) return;
  const size_t rest = 6 - take;
  TLottoGroup g{};
  // The choices of Second are the same after every choice of First: when they are not too many they are
  // listed once, each as the bytes it puts in a group, and joined to each head with one OR.
  std::vector<uint64_t> tails;
  if (rest > 0 && CountCombinations(static_cast<uint8_t>(w.Second.size()), static_cast<uint8_t>(rest)) <= 65536) {
    tails.reserve(CountCombinations(static_cast<uint8_t>(w.Second.size()), static_cast<uint8_t>(rest)));
    lotto_detail::Choices(w.Second, rest, g, take, [&] {
      uint64_t bits = 0;
      for (size_t i = take; i < 6; ++i) bits |= uint64_t{g[i]} << (8 * i);
      tails.push_back(bits);
      return true;
    });
    lotto_detail::Choices(w.First, take, g, 0, [&] {
      uint64_t head = 0;
      for (size_t i = 0; i < take; ++i) head |= uint64_t{g[i]} << (8 * i);
      for (const uint64_t tail : tails) {
        const uint64_t bits = head | tail;
        TLottoGroup group;
        std::memcpy(group.data(), &bits, group.size());
        if (!each(static_cast<const TLottoGroup&>(group))) return false;
      }
      return true;
    });
    return;
  }
  lotto_detail::Choices(w.First, take, g, 0,
                        [&] { return lotto_detail::Choices(w.Second, rest, g, take, [&] { return each(g); }); });
}

// A group's line of the group list, "03 ,12 ,25 ,31 ,40 ,49", in place (no allocation).
struct TLottoGroupLine {
  std::array<char, 22> Chars;
  std::string_view View() const { return {Chars.data(), Chars.size()}; }
};
TLottoGroupLine LottoGroupLine(const TLottoGroup& group);
inline std::string LottoGroupText(const TLottoGroup& group) { return std::string(LottoGroupLine(group).View()); }
// The same lines written as the group list's whole entries (text, length, not selected, default colour), one
// per group from `entries` on: the large wheels' hand-over lists thousands of groups a tick.
void WriteLottoGroupEntries(std::span<const TLottoGroup> groups, TB_ListEntry* entries);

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
  // Hands queued groups to `add`, in runs in the listing order, for at most `budgetUs` microseconds; true once
  // the end marker was reached (every group handed over).
  bool Drain(const std::function<void(std::span<const TLottoGroup>)>& add, uint32_t budgetUs);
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
