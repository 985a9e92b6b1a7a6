#include "testsupport/table_writer.h"

#include <array>
#include <cstring>

#include "platform/bytes.h"

namespace testkit {

std::string ItemFileBytes(std::span<const ItemRecord> records, bool plainFirst) {
  plat::ByteWriter out;
  for (size_t i = 0; i < records.size(); ++i) {
    plat::ByteWriter one;
    records[i].ToBytes(one);
    std::array<uint8_t, ItemRecord::kSize> raw{};
    std::memcpy(raw.data(), one.Str().data(), raw.size());
    if (!(plainFirst && i == 0)) ScrambleItemRecordBytes(raw);
    out.Bytes(std::span<const uint8_t>(raw.data(), raw.size()));
  }
  return out.Take();
}

std::string SuitStoneFileBytes(std::span<const SuitStoneRecord> records, bool zeroEnd) {
  plat::ByteWriter out;
  for (const auto& r : records) r.ToBytes(out);
  if (zeroEnd) SuitStoneRecord{}.ToBytes(out);
  return out.Take();
}

std::string NpcFileBytes(std::span<const NpcRecord> records, bool plainFirst, bool npc4Names) {
  plat::ByteWriter out;
  for (size_t i = 0; i < records.size(); ++i) {
    NpcRecord r = records[i];
    if (npc4Names && i != 0) r.Name.insert(0, 1, '#');
    plat::ByteWriter one;
    r.ToBytes(one);
    std::array<uint8_t, NpcRecord::kSize> raw{};
    std::memcpy(raw.data(), one.Str().data(), raw.size());
    if (!(plainFirst && i == 0)) ScrambleNpcRecordBytes(raw);
    out.Bytes(std::span<const uint8_t>(raw.data(), raw.size()));
  }
  return out.Take();
}

std::string EffectFileBytes(std::span<const EffectRecord> records, int32_t count) {
  plat::ByteWriter out;
  out.I32(count);
  for (const auto& r : records) r.ToBytes(out);
  return out.Take();
}

std::string EffectFileBytes(std::span<const EffectRecord> records) {
  return EffectFileBytes(records, static_cast<int32_t>(records.size()));
}

std::string DayLoginFileBytes(std::span<const DayLoginItemRecord> records, int32_t count) {
  plat::ByteWriter out;
  out.I32(count);
  for (const auto& r : records) r.ToBytes(out);
  return out.Take();
}

std::string DayLoginFileBytes(std::span<const DayLoginItemRecord> records) {
  return DayLoginFileBytes(records, static_cast<int32_t>(records.size()));
}

}  // namespace testkit
