#include "features/reward/ZQW_BackHandle.h"

#include <algorithm>
#include <string>

#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "ui/qe_uiservices.h"

ZQW_BackHandle* qe_BackHandle = nullptr;

void ZQW_BackHandle::ReadList(plat::ByteReader& reader) {
  const uint8_t flag = reader.U8();
  if (reader.Failed()) {
    if (qe_WarningLog) qe_WarningLog->WriteLine("reward bag list: empty body", true);
    return;
  }
  Bag.clear();
  if (flag != 0) {
    const uint16_t count = reader.U16();
    for (uint32_t i = 0; i < count && !reader.Failed(); ++i) {
      const std::string text = reader.Text16();
      if (reader.Failed()) break;
      TBagRecord record{};
      std::copy_n(text.begin(), std::min(text.size(), kRecordBytes), record.begin());
      Bag.push_back(record);
    }
    if (reader.Failed() && qe_WarningLog)
      qe_WarningLog->WriteLine("reward bag list: body ends before its " + std::to_string(count) + " entries", true);
    if (Bag.empty() && UiHooks().addNotice) UiHooks().addNotice("您没有任何物品", 0);
  }
  if (OnRefresh) OnRefresh();
}

namespace {
int32_t LongAt(const ZQW_BackHandle::TBagRecord& r, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(r[at + i]) << (8 * i);
  return static_cast<int32_t>(v);
}
}  // namespace

int32_t ZQW_BackHandle::KeyOf(const TBagRecord& r) { return LongAt(r, 0); }
int32_t ZQW_BackHandle::CodeOf(const TBagRecord& r) { return LongAt(r, 8); }
int32_t ZQW_BackHandle::AmountOf(const TBagRecord& r) { return LongAt(r, 12); }

void ZQW_BackHandle::ReadClaim(plat::ByteReader& reader) {
  const int32_t key = reader.I32();
  reader.U8();
  if (key <= 0) return;
  const auto used = [key](const TBagRecord& r) { return KeyOf(r) == key && CodeOf(r) != 0; };
  const auto first = std::find_if(Bag.begin(), Bag.end(), used);
  if (first == Bag.end()) return;
  const int32_t code = CodeOf(*first);
  const int32_t amount = AmountOf(*first);
  if (code <= 0 || code > 0xFFFF || ItemIndexOfCode(static_cast<uint16_t>(code)) == 0) return;
  const std::string name = ItemRecordOfCode(static_cast<uint16_t>(code)).Name;
  std::erase_if(Bag, used);
  if (UiHooks().addNotice) UiHooks().addNotice("恭喜您领取了" + name + "*" + std::to_string(amount), 0);
  if (OnRefresh) OnRefresh();
}
