#include "features/life/Dorn_ComPos.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "platform/file_into.h"
#include "platform/files.h"
#include "platform/system.h"

TDorn_ComPos* qe_DornComPos = nullptr;

namespace {

constexpr const char* kRecipeFile = "dat\\cmpnent.dat";

constexpr std::array<const char*, 11> kLifeSkillNames = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                         "炼铁", "铸剑", "农夫", "捕鱼", "厨师"};

}  // namespace

int CraftRecipeRecord::MaterialCount() const {
  int n = 0;
  while (n < 5 && Materials[static_cast<size_t>(n)].Amount != 0) ++n;
  return n;
}

int CraftRecipeRecord::SkillCount() const {
  int n = 0;
  while (n < 2 && Skills[static_cast<size_t>(n)].Level != 0) ++n;
  return n;
}

TDorn_ComPos::TDorn_ComPos() = default;

void TDorn_ComPos::LoadFromFile() {
  const auto path = ResolveDataFile(kRecipeFile);
  // The file is the records one after another as they lie in the slots: no copy of it is made.
  const std::span<char> slots(reinterpret_cast<char*>(&Records_[1]), static_cast<size_t>(kSlots) * kRecordBytes);
  size_t read = 0, fileSize = 0;
  if (!path || !plat::ReadFileInto(*path, slots, read, fileSize)) {
    plat::ShowMessageBox(DataFolder + kRecipeFile + " not found!");
    LoadFromBytes({});
    return;
  }
  FinishLoad(read / kRecordBytes, fileSize / kRecordBytes);
}

void TDorn_ComPos::LoadFromBytes(std::string_view data) {
  const size_t fileRecords = data.size() / kRecordBytes;
  const size_t records = std::min(fileRecords, static_cast<size_t>(kSlots));
  if (records > 0) std::memcpy(&Records_[1], data.data(), records * kRecordBytes);
  FinishLoad(records, fileRecords);
}

void TDorn_ComPos::FinishLoad(size_t records, size_t fileRecords) {
  if (fileRecords > static_cast<size_t>(kSlots))
    WriteWarningLog(std::string(kRecipeFile) + ": " + std::to_string(fileRecords) + " records, the first " +
                    std::to_string(kSlots) + " are read");
  // Slot 0 and the slots past the records (also the bytes of a trailing partial record) are empty.
  Records_[0] = CraftRecipeRecord{};
  std::fill(Records_.begin() + 1 + static_cast<std::ptrdiff_t>(records), Records_.end(), CraftRecipeRecord{});
  Count_ = static_cast<int>(records);
  Index_.fill(0);
  for (int n = 1; n <= Count_; ++n) {
    const uint16_t p = Records_[static_cast<size_t>(n)].Product;
    if (p != 0) Index_[p] = static_cast<uint16_t>(n);
  }
}

const CraftRecipeRecord& TDorn_ComPos::Record(int recordNo) const {
  return Records_[recordNo >= 1 && recordNo <= kSlots ? static_cast<size_t>(recordNo) : 0];
}

uint8_t TDorn_ComPos::RecipeTier(int recordNo) const { return SkillIdTier(Record(recordNo).Skills[0].Id); }

TDorn_ComPos& DornComPos() {
  if (!qe_DornComPos) {
    qe_DornComPos = new TDorn_ComPos();
    qe_DornComPos->LoadFromFile();
  }
  return *qe_DornComPos;
}

void FreeDornComPos() {
  delete qe_DornComPos;
  qe_DornComPos = nullptr;
}

uint8_t SkillIdTier(int32_t id) {
  if (id < 190000) return 0;
  if (id < 200000) return 1;
  if (id < 210000) return 2;
  if (id < 220000) return 21;
  if (id < 230000) return 22;
  if (id < 240000) return 23;
  if (id < 250000) return 2;
  return 3;
}

std::string LifeSkillName(int kind, int tier) {
  if (kind < 0 || kind > 10 || tier < 0 || tier > 2) return {};
  static constexpr const char* kPrefix[3] = {"", "进阶", "三阶"};
  return std::string(kPrefix[tier]) + kLifeSkillNames[static_cast<size_t>(kind)];
}

std::string RecipeSkillText(int32_t id) {
  if (id < 10000) return std::string(id == 1905 ? "恒山医术" : id == 1906 ? "慈悲疗法" : "") + " ";
  if (id < 190000) return std::string(id == 100081 ? "基本毒术" : id == 100091 ? "基本医术" : "") + " ";
  if (id < 200000) return LifeSkillName(id / 10 - 19000, 0) + " ";
  if (id >= 250000) return LifeSkillName(id / 10 - 25000, 2) + " ";
  const int category = id / 10000;
  const std::string name = LifeSkillName(id / 10 - category * 1000, 1);
  switch (category) {
    case 21: return name + "(日)";
    case 22: return name + "(月)";
    case 23: return name + "(星)";
    default: return name + " ";
  }
}
