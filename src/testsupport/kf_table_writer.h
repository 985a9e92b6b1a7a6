// Writers of the three martial-skill tables ("dat\KFName.dat", "dat\KFLearn.dat", "dat\KFAtr.dat"): a u16
// record count followed by the records. The tests, the shell fixture and the sample-data maker use them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "martial/qe_kf_records.h"

namespace testkit {

// With a count, that count is written instead of the number of records (a short table).
std::string KFNameFileBytes(std::span<const SkillNameRecord> records, std::optional<uint16_t> count = {});
std::string KFLearnFileBytes(std::span<const SkillLearnRecord> records, std::optional<uint16_t> count = {});
std::string KFAtrFileBytes(std::span<const SkillAttributeRecord> records, std::optional<uint16_t> count = {});

}  // namespace testkit
