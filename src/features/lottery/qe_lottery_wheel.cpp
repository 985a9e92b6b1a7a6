#include "features/lottery/qe_lottery_wheel.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include "ui/qe_bclass.h"

uint32_t CountCombinations(uint8_t n, uint8_t k) {
  if (k == 0 || n < k) return 0;
  const uint64_t small = std::min<uint64_t>(k, n - k), large = std::max<uint64_t>(k, n - k);
  // After step i the product is C(large + i, i), a whole number at every step.
  uint64_t product = 1;
  for (uint64_t i = 1; i <= small; ++i) product = product * (large + i) / i;
  return static_cast<uint32_t>(product);
}

namespace lotto_detail {

size_t WheelTake(const TLottoWheel& w) {
  size_t take = 0;
  switch (w.Mode) {
    case 2: take = 6; break;
    case 3:
      if (w.First.empty() || w.First.size() > 5) return 0;
      take = w.First.size();
      break;
    case 4:
      if (w.Take < 1 || w.Take > 6) return 0;
      take = w.Take;
      break;
    default: return 0;
  }
  const size_t rest = 6 - take;
  if (take > w.First.size() || rest > (w.Mode == 2 ? 0 : w.Second.size())) return 0;
  return take;
}

}  // namespace lotto_detail

namespace {

// The last two digits of every byte value ("00" .. "99", then "00" again from 100 on), so that a number is
// one two-byte copy.
constexpr std::array<char, 512> kDigitPairs = [] {
  std::array<char, 512> pairs{};
  for (int n = 0; n < 256; ++n) {
    pairs[static_cast<size_t>(2 * n)] = static_cast<char>('0' + n / 10 % 10);
    pairs[static_cast<size_t>(2 * n + 1)] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}();

// The line with every number 0: the separators " ," in place.
constexpr std::array<char, 22> kLineTemplate = {'0', '0', ' ', ',', '0', '0', ' ', ',', '0', '0', ' ',
                                                ',', '0', '0', ' ', ',', '0', '0', ' ', ',', '0', '0'};


}  // namespace

TLottoGroupLine LottoGroupLine(const TLottoGroup& group) {
  TLottoGroupLine line{kLineTemplate};
  // Each number's last two digits (the numbers are 1..49).
  for (size_t i = 0; i < 6; ++i) std::memcpy(line.Chars.data() + 4 * i, kDigitPairs.data() + 2 * size_t{group[i]}, 2);
  return line;
}

namespace {

void WriteLottoGroupEntry(const TLottoGroup& group, TB_ListEntry& entry) {
  // The entry's first 24 bytes are three alike words: the length (or a comma), a number, " ,", a number and
  // a space (or the text's end). Each is put together in a register and stored once; nothing written is read
  // back (a word array here would be stored in pieces and loaded again as one block, a stall per entry).
  const auto pair = [&](size_t i) {
    uint16_t p;
    std::memcpy(&p, kDigitPairs.data() + 2 * size_t{group[i]}, 2);
    return uint64_t{p};
  };
  constexpr uint64_t kSeparator = uint64_t{' '} << 24 | uint64_t{','} << 32;
  const uint64_t first = kLineTemplate.size() | pair(0) << 8 | kSeparator | pair(1) << 40 | uint64_t{' '} << 56;
  const uint64_t second = uint64_t{','} | pair(2) << 8 | kSeparator | pair(3) << 40 | uint64_t{' '} << 56;
  const uint64_t third = uint64_t{','} | pair(4) << 8 | kSeparator | pair(5) << 40;
  static_assert(sizeof(TB_ListEntry) == 34);
  auto* to = reinterpret_cast<unsigned char*>(&entry);
  std::memcpy(to, &first, 8);
  std::memcpy(to + 8, &second, 8);
  std::memcpy(to + 16, &third, 8);
  std::memset(to + 24, 0, 10);  // the rest of the text, not selected, the default colour
}

}  // namespace

void WriteLottoGroupEntries(std::span<const TLottoGroup> groups, TB_ListEntry* entries) {
  for (const TLottoGroup& g : groups) WriteLottoGroupEntry(g, *entries++);
}

// ---- worker

namespace {
constexpr size_t kBatch = 4096;
}

TB_AddComposeNums::TB_AddComposeNums(TLottoWheel wheel, uint32_t generation)
    : Generation(generation), wheel_(std::move(wheel)) {}

TB_AddComposeNums::~TB_AddComposeNums() { Stop(); }

void TB_AddComposeNums::Start() {
  if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token st) { Execute(st); });
}

void TB_AddComposeNums::Execute(std::stop_token stop) {
  std::vector<TLottoGroup> batch;
  batch.reserve(kBatch);
  const auto flush = [&] {
    std::lock_guard<std::mutex> hold(lock_);
    batches_.push_back(std::move(batch));
    batch = {};
    batch.reserve(kBatch);
  };
  EnumerateWheel(wheel_, [&](const TLottoGroup& g) {
    if (stop.stop_requested()) return false;
    batch.push_back(g);
    if (batch.size() == kBatch) flush();
    return true;
  });
  if (stop.stop_requested()) return;
  std::lock_guard<std::mutex> hold(lock_);
  if (!batch.empty()) batches_.push_back(std::move(batch));
  endQueued_ = true;
}

void TB_AddComposeNums::Stop() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  std::lock_guard<std::mutex> hold(lock_);
  batches_.clear();
  taken_ = 0;
}

bool TB_AddComposeNums::Drain(const std::function<void(std::span<const TLottoGroup>)>& add, uint32_t budgetUs) {
  if (ended_) return true;
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(budgetUs);
  for (;;) {
    std::vector<TLottoGroup> front;
    bool end = false;
    {
      std::lock_guard<std::mutex> hold(lock_);
      if (batches_.empty()) {
        end = endQueued_;
      } else {
        front.swap(batches_.front());
      }
    }
    if (front.empty()) {  // nothing queued (batches are never empty)
      ended_ = end;
      return ended_;
    }
    // Handed over in runs of up to 256 groups, the clock read between runs.
    size_t i = taken_;
    while (i < front.size()) {
      const size_t n = std::min<size_t>(256, front.size() - i);
      add(std::span<const TLottoGroup>(front).subspan(i, n));
      i += n;
      if (i < front.size() && std::chrono::steady_clock::now() >= until) break;
    }
    std::lock_guard<std::mutex> hold(lock_);
    if (i < front.size()) {
      // Budget spent inside the batch: put it back at the front, remembering how far it went.
      front.swap(batches_.front());
      taken_ = i;
      return false;
    }
    batches_.erase(batches_.begin());
    taken_ = 0;
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}
