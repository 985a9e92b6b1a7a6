#include "testsupport/kf_table_writer.h"

namespace testkit {
namespace {

template <typename Record>
std::string CountedFile(std::span<const Record> records, std::optional<uint16_t> count) {
  plat::ByteWriter out;
  out.U16(count ? *count : static_cast<uint16_t>(records.size()));
  for (const Record& r : records) r.ToBytes(out);
  return out.Take();
}

}  // namespace

std::string KFNameFileBytes(std::span<const SkillNameRecord> records, std::optional<uint16_t> count) {
  return CountedFile(records, count);
}
std::string KFLearnFileBytes(std::span<const SkillLearnRecord> records, std::optional<uint16_t> count) {
  return CountedFile(records, count);
}
std::string KFAtrFileBytes(std::span<const SkillAttributeRecord> records, std::optional<uint16_t> count) {
  return CountedFile(records, count);
}

}  // namespace testkit
