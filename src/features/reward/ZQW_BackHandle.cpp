#include "features/reward/ZQW_BackHandle.h"

#include <algorithm>
#include <string>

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
