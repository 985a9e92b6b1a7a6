// The portable stall's model: the 50 stall slots the own character keeps, the pending price lists of the
// two stall families, the trade level, the hawking lines and the second family's rented-stall state. The
// server decides every move of goods and money; the slots change only on its replies.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The two stall families: the first is opened by item 58257 and limited by the trade level, the second by
// item 37148 and rented for a term.
enum class TStallFamily : uint8_t { Level = 0, Rented = 1 };

// One kind of goods of a stall, in the 15-byte layout that the replies carry.
struct TStallRecord {
  static constexpr size_t kBytes = 15;
  int16_t ItemCode = 0;  // 0: the slot is free
  int16_t Amount = 0;    // with the item code it identifies the goods
  uint8_t Variant = 0;
  uint16_t Count = 0;  // at most 1000
  uint16_t PriceItemCode = 0;
  uint16_t PriceItemCount = 0;
  uint32_t PriceMoney = 0;
  bool HasPrice() const { return PriceItemCode != 0 || PriceItemCount != 0 || PriceMoney != 0; }
  bool SameGoods(int16_t code, int16_t amount) const { return ItemCode == code && Amount == amount; }
  // Reads the 15 bytes; false (nothing read) when fewer remain.
  static bool Read(std::string_view bytes, TStallRecord& out);
  std::string Bytes() const;
};

// One price sent and not yet confirmed.
struct TPendingPrice {
  int16_t ItemCode = 0, Amount = 0;
  int16_t PriceItemCode = 0, PriceItemCount = 0;
  int32_t Money = 0;
};

class TPendingPriceList {
 public:
  void Add(const TPendingPrice& p) { entries_.push_back(p); }
  int Find(int16_t code, int16_t amount) const;
  void Remove(int16_t code, int16_t amount);
  const TPendingPrice& At(int i) const { return entries_[static_cast<size_t>(i)]; }
  size_t Size() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

 private:
  std::vector<TPendingPrice> entries_;
};

// A rental term of the second family: seconds as the server last sent them, the clock time they came and
// the state (1 frozen, 2 running).
struct TStallTerm {
  int32_t Seconds = 0;
  uint32_t SentMs = 0;
  uint8_t State = 0;
  // The remaining seconds at `nowMs`: counting down while running, never below 0.
  int32_t Remaining(uint32_t nowMs) const;
};

// The most kinds of goods the first family may offer at a trade level (0 for 0 and above 100).
int TradeLevelKindLimit(int tradeLevel);
// Days of a term reply to whole seconds; a NaN, an infinite or an out-of-range value gives 0.
int32_t TermDaysToSeconds(double days);

class TStallModel {
 public:
  static constexpr int kSlots = 50;
  static constexpr int kMaxCount = 1000;
  static constexpr int kHawkLines = 5;
  static constexpr size_t kHawkBytes = 20;

  std::array<TStallRecord, kSlots> Slots{};
  std::array<bool, kSlots> Made{};  // a slot's storage exists once it was first used
  std::array<TPendingPriceList, 2> Pending;
  uint16_t TradeLevel = 0;
  uint32_t TradeValue = 0;
  std::array<std::string, kHawkLines> HawkLines;
  int HawkLineCount = 0;
  // The second family's rented stall.
  int32_t StallMoney = 0;
  TStallTerm Term1, Term2;
  uint8_t OwnStallFlag = 0;
  // Whether the own character stands at the own first-family stall (placed on the map for him).
  bool AtOwnStall = false;

  // Notices and the stock window's entry refresh; both may be left empty.
  std::function<void(const std::string&)> OnNotice;
  std::function<void(TStallFamily, const TStallRecord&, bool refill)> OnEntryChanged;

  bool Used(int i) const { return Made[static_cast<size_t>(i)] && Slots[static_cast<size_t>(i)].ItemCode != 0; }
  int FindStallSlot(int16_t code, int16_t amount) const;
  int FindFreeStallSlot() const;
  int CountStallSlots() const;
  int CountPricedStallSlots() const;
  // Goods into the stall: the slot of the goods grows (capped at 1000 with "再也放不下这样物品"), else the
  // first free slot takes the record; with none free "随身摊内的物品种类已达上限" and nothing changes.
  void StallAddItems(const TStallRecord& record, TStallFamily family);
  void StallRemoveItems(int16_t code, int16_t amount, bool refill, int count, TStallFamily family);
  void StallSetPrice(const TStallRecord& record);
  // The first pending price of the goods goes into their slot; true when one was applied.
  bool StallApplyPendingPrice(int16_t code, int16_t amount, TStallFamily family);
  void Reset();

 private:
  void Notice(const std::string& text) const {
    if (OnNotice) OnNotice(text);
  }
};

TStallModel& StallModel();
