#include "features/stall/qe_stall_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/bytes.h"

bool TStallRecord::Read(std::string_view bytes, TStallRecord& out) {
  if (bytes.size() < kBytes) return false;
  plat::ByteReader in(bytes.substr(0, kBytes));
  out.ItemCode = static_cast<int16_t>(in.U16());
  out.Amount = static_cast<int16_t>(in.U16());
  out.Variant = in.U8();
  out.Count = in.U16();
  out.PriceItemCode = in.U16();
  out.PriceItemCount = in.U16();
  out.PriceMoney = in.U32();
  return true;
}

std::string TStallRecord::Bytes() const {
  plat::ByteWriter out;
  out.U16(static_cast<uint16_t>(ItemCode)).U16(static_cast<uint16_t>(Amount)).U8(Variant).U16(Count);
  out.U16(PriceItemCode).U16(PriceItemCount).U32(PriceMoney);
  return out.Str();
}

int TPendingPriceList::Find(int16_t code, int16_t amount) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].ItemCode == code && entries_[i].Amount == amount) return static_cast<int>(i);
  return -1;
}

void TPendingPriceList::Remove(int16_t code, int16_t amount) {
  const int i = Find(code, amount);
  if (i >= 0) entries_.erase(entries_.begin() + i);
}

int32_t TStallTerm::Remaining(uint32_t nowMs) const {
  int64_t left = Seconds;
  if (State == 2) left -= static_cast<int64_t>((nowMs - SentMs) / 1000);
  return static_cast<int32_t>(std::max<int64_t>(0, left));
}

int TradeLevelKindLimit(int tradeLevel) {
  if (tradeLevel <= 0 || tradeLevel > 100) return 0;
  if (tradeLevel >= 90) return 10;
  return tradeLevel / 10 + 1;
}

int32_t TermDaysToSeconds(double days) {
  if (!std::isfinite(days)) return 0;
  const double seconds = std::trunc(days * 86400.0);
  if (!std::isfinite(seconds) || seconds < std::numeric_limits<int32_t>::min() ||
      seconds > std::numeric_limits<int32_t>::max())
    return 0;
  return static_cast<int32_t>(seconds);
}

int TStallModel::FindStallSlot(int16_t code, int16_t amount) const {
  for (int i = 0; i < kSlots; ++i)
    if (Used(i) && Slots[static_cast<size_t>(i)].SameGoods(code, amount)) return i;
  return -1;
}

int TStallModel::FindFreeStallSlot() const {
  for (int i = 0; i < kSlots; ++i)
    if (!Used(i)) return i;
  return -1;
}

int TStallModel::CountStallSlots() const {
  int n = 0;
  for (int i = 0; i < kSlots; ++i) n += Used(i) ? 1 : 0;
  return n;
}

int TStallModel::CountPricedStallSlots() const {
  int n = 0;
  for (int i = 0; i < kSlots; ++i) n += Used(i) && Slots[static_cast<size_t>(i)].HasPrice() ? 1 : 0;
  return n;
}

void TStallModel::StallAddItems(const TStallRecord& record, TStallFamily family) {
  if (record.ItemCode == 0) return;
  int i = FindStallSlot(record.ItemCode, record.Amount);
  if (i >= 0) {
    TStallRecord& slot = Slots[static_cast<size_t>(i)];
    const int sum = static_cast<int>(slot.Count) + record.Count;
    if (sum > kMaxCount) {
      slot.Count = kMaxCount;
      Notice("再也放不下这样物品");
    } else {
      slot.Count = static_cast<uint16_t>(sum);
    }
  } else {
    i = FindFreeStallSlot();
    if (i < 0) {
      Notice("随身摊内的物品种类已达上限");
      return;
    }
    Made[static_cast<size_t>(i)] = true;
    Slots[static_cast<size_t>(i)] = record;
    if (Slots[static_cast<size_t>(i)].Count > kMaxCount) Slots[static_cast<size_t>(i)].Count = kMaxCount;
  }
  if (OnEntryChanged) OnEntryChanged(family, Slots[static_cast<size_t>(i)], true);
}

void TStallModel::StallRemoveItems(int16_t code, int16_t amount, bool refill, int count, TStallFamily family) {
  const int i = FindStallSlot(code, amount);
  if (i < 0) return;
  TStallRecord& slot = Slots[static_cast<size_t>(i)];
  slot.Count = count >= slot.Count ? 0 : static_cast<uint16_t>(slot.Count - std::max(0, count));
  if (OnEntryChanged) OnEntryChanged(family, slot, refill);
  if (slot.Count == 0) slot.ItemCode = 0;
}

void TStallModel::StallSetPrice(const TStallRecord& record) {
  const int i = FindStallSlot(record.ItemCode, record.Amount);
  if (i < 0) {
    Notice("随身摊内无此样物品");
    return;
  }
  TStallRecord& slot = Slots[static_cast<size_t>(i)];
  slot.PriceItemCode = record.PriceItemCode;
  slot.PriceItemCount = record.PriceItemCount;
  slot.PriceMoney = record.PriceMoney;
}

bool TStallModel::StallApplyPendingPrice(int16_t code, int16_t amount, TStallFamily family) {
  const TPendingPriceList& list = Pending[static_cast<size_t>(family)];
  const int p = list.Find(code, amount);
  const int i = FindStallSlot(code, amount);
  if (p < 0 || i < 0) return false;
  TStallRecord& slot = Slots[static_cast<size_t>(i)];
  slot.PriceItemCode = static_cast<uint16_t>(list.At(p).PriceItemCode);
  slot.PriceItemCount = static_cast<uint16_t>(list.At(p).PriceItemCount);
  slot.PriceMoney = static_cast<uint32_t>(list.At(p).Money);
  return true;
}

void TStallModel::Reset() {
  auto notice = std::move(OnNotice);
  auto changed = std::move(OnEntryChanged);
  *this = TStallModel{};
  OnNotice = std::move(notice);
  OnEntryChanged = std::move(changed);
}

TStallModel& StallModel() {
  static TStallModel model;
  return model;
}
