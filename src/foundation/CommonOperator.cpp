#include "foundation/CommonOperator.h"

#include <algorithm>
#include <cstring>

#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textnum.h"

TEffectTBManager* EffectTBManager = nullptr;
TDayLoginItemTBManager* DayLoginItemTBManager = nullptr;

namespace {

void ShowDayLoginMessage(const std::string& text) { ShowEditionMessage(text); }

TEffectSpecial_RecoverConditionManager MakeRecoverConditions() {
  TEffectSpecial_RecoverConditionManager m;
  m.Init();
  return m;
}

// Checks a counted record file: a signed 32-bit count and that many records of recordSize bytes. False (with
// a warning line naming the file) when the count is negative or larger than what the file holds.
bool CheckCount(std::string_view data, size_t recordSize, std::string_view name, int32_t& count) {
  plat::ByteReader in(data);
  count = in.I32();
  if (in.Failed() || count < 0 || static_cast<size_t>(count) > (data.size() - 4) / recordSize) {
    WriteWarningLog(std::string(name) + ": damaged (record count " + std::to_string(count) + ", " +
                    std::to_string(data.size()) + " bytes)");
    return false;
  }
  return true;
}

// Reads a counted record file into records (replacing what they held). False, with records unchanged, when
// CheckCount refuses the file.
template <typename Record>
bool ReadCountedRecords(std::string_view data, std::string_view name, std::vector<Record>& records, int32_t& count) {
  if (!CheckCount(data, Record::kSize, name, count)) return false;
  records.clear();
  records.reserve(static_cast<size_t>(count));
  plat::ByteReader in(data);
  in.Skip(4);
  for (int32_t i = 0; i < count; ++i) records.push_back(Record::FromBytes(in));
  return true;
}

}  // namespace

TEffectSpecial_RecoverConditionManager RecoverConditionManager = MakeRecoverConditions();
void (*qe_DayLoginMessageHook)(const std::string& text) = ShowDayLoginMessage;

const std::array<const char*, 29> EffectKindNames{
    "nil",           "NewKuangBaoDan",   "SuperKuangBaoDan",  "NewTieJiaDan",
    "SuperTieJiaDan", "AddMaxLife",      "AddNowLife",        "ChangeBody",
    "AddFightExpRate", "AddPotentRate",  "JinGeTieMa",        "LiuYangZhengQi",
    "ChangeTrainWuGongState", "AddTrainWuGongExp", "ResistCondition", "OddsResistLv",
    "OddsResistValue", "ReliefDamageValue", "ReliefDamageRate", "ReliefDamageMaxValue",
    "KaiTypeAddDefendValue", "KaiTypeAddAttackValue", "Wugon_HuaXueValue", "Wugon_HuaXueRate",
    "Wugon_HuaneiValue", "Wugon_HuaneiRate", "CheckMaxLife", "CheckPlayTime",
    "CheckPlayTimeLowTo",
};

std::string EffectRecord::Name() const {
  size_t n = std::min<size_t>(NameArea[0], NameArea.size() - 1);
  return std::string(reinterpret_cast<const char*>(NameArea.data() + 1), n);
}

void EffectRecord::SetName(std::string_view name) {
  size_t n = std::min<size_t>(name.size(), 255);
  NameArea[0] = static_cast<uint8_t>(n);
  std::memcpy(NameArea.data() + 1, name.data(), n);
}

int32_t EffectRecord::DataLong(size_t recordOffset) const {
  if (recordOffset < 8 || recordOffset + 4 > 8 + Data.size()) return 0;
  int32_t v;
  std::memcpy(&v, Data.data() + (recordOffset - 8), 4);
  return v;
}

EffectRecord EffectRecord::FromBytes(plat::ByteReader& in) {
  EffectRecord r;
  r.Id = in.I32();
  r.Type = in.I32();
  in.Bytes(r.Data.data(), r.Data.size());
  in.Bytes(r.NameArea.data(), r.NameArea.size());
  r.ListTexts[0] = in.ShortString(255);
  in.Bytes(r.Unread908.data(), r.Unread908.size());
  for (int k = 1; k < kLists; ++k) r.ListTexts[k] = in.ShortString(255);
  for (auto& c : r.Counts) c = in.I32();
  auto readList = [&](auto& list) {
    for (auto& p : list) {
      p.Kind = in.I32();
      p.Value = in.I32();
    }
  };
  readList(r.Lists[0]);
  readList(r.Lists[1]);
  in.Bytes(r.Unread1825.data(), r.Unread1825.size());
  readList(r.Lists[2]);
  readList(r.Lists[3]);
  return r;
}

void EffectRecord::ToBytes(plat::ByteWriter& out) const {
  out.I32(Id).I32(Type);
  out.Bytes(std::span<const uint8_t>(Data.data(), Data.size()));
  out.Bytes(std::span<const uint8_t>(NameArea.data(), NameArea.size()));
  out.ShortString(ListTexts[0], 255);
  out.Bytes(std::span<const uint8_t>(Unread908.data(), Unread908.size()));
  for (int k = 1; k < kLists; ++k) out.ShortString(ListTexts[k], 255);
  for (int32_t c : Counts) out.I32(c);
  auto writeList = [&](const auto& list) {
    for (const auto& p : list) out.I32(p.Kind).I32(p.Value);
  };
  writeList(Lists[0]);
  writeList(Lists[1]);
  out.Bytes(std::span<const uint8_t>(Unread1825.data(), Unread1825.size()));
  writeList(Lists[2]);
  writeList(Lists[3]);
}

bool TEffectTBManager::LoadFromFile(const std::string& path) {
  auto resolved = ResolveDataFile(path);
  if (!resolved) return false;
  std::string data;
  if (!ReadTableFileOrWarn(*resolved, path, data)) return false;
  return LoadFromBytes(data, path);
}

bool TEffectTBManager::LoadFromBytes(std::string_view data, std::string_view name) {
  int32_t count = 0;
  if (!ReadCountedRecords(data, name, Records, count)) return false;
  Count = count;
  ParseEffectLists();
  return true;
}

void TEffectTBManager::ParseEffectLists() {
  if (Count == 0) return;
  for (auto& r : Records) {
    for (int k = 0; k < EffectRecord::kLists; ++k) {
      r.Counts[k] = 0;
      const std::string& text = r.ListTexts[k];
      if (text.empty()) continue;
      for (int n = 1; n <= EffectRecord::kPairs; ++n) {
        std::string part = ExtractField(text, n, ';');
        if (part.empty()) break;
        std::string name = ExtractField(part, 1, ':');
        int32_t value = StrToIntOrZero(ExtractField(part, 2, ':'));
        r.Lists[k][n - 1] = {KindOfName(name) & 0x7F, value};
        r.Counts[k] += 1;
      }
    }
  }
}

int32_t TEffectTBManager::KindOfName(std::string_view name) {
  int32_t kind = 0;
  for (size_t i = 0; i < EffectKindNames.size(); ++i)
    if (name == EffectKindNames[i]) kind = static_cast<int32_t>(i);
  return kind;
}

EffectRecord* TEffectTBManager::FindEffect(int32_t id) {
  if (Count == 0) return nullptr;
  for (auto& r : Records)
    if (r.Id == id) return &r;
  return nullptr;
}

DayLoginItemRecord DayLoginItemRecord::FromBytes(plat::ByteReader& in) {
  DayLoginItemRecord r;
  r.Key = in.I32();
  for (auto& w : r.Rewards) {
    w.Code = in.U16();
    w.Count = in.U16();
  }
  return r;
}

void DayLoginItemRecord::ToBytes(plat::ByteWriter& out) const {
  out.I32(Key);
  for (const auto& w : Rewards) out.U16(w.Code).U16(w.Count);
}

bool TDayLoginItemTBManager::LoadFromFile(const std::string& path) {
  auto resolved = ResolveDataFile(path);
  if (!resolved) {
    if (qe_DayLoginMessageHook) qe_DayLoginMessageHook("DayLoginItem.Dat Not Found");
    return false;
  }
  std::string data;
  if (!ReadTableFileOrWarn(*resolved, path, data)) return false;
  return LoadFromBytes(data, path);
}

bool TDayLoginItemTBManager::LoadFromBytes(std::string_view data, std::string_view name) {
  int32_t count = 0;
  if (!ReadCountedRecords(data, name, Records, count)) return false;
  maxKey_ = 0;
  for (const auto& r : Records) maxKey_ = std::max(maxKey_, r.Key);
  return true;
}

DayLoginItemRecord* TDayLoginItemTBManager::FindItem(int32_t key) {
  if (key == 0) return nullptr;
  for (auto& r : Records)
    if (r.Key == key) return &r;
  return nullptr;
}

void TDayLoginItemTBManager::SplitWord(uint16_t value, uint8_t& low, uint8_t& high) {
  low = static_cast<uint8_t>(value & 0xFF);
  high = static_cast<uint8_t>(value >> 8);
}

void TEffectSpecial_RecoverConditionManager::Init() {
  for (int32_t v : {5, 15, 8, 2, 6, 3, 10, 26}) Add(1, v);
}

void TEffectSpecial_RecoverConditionManager::Add(int32_t key, int32_t value) {
  if (key <= 0) return;
  auto it = std::find_if(Records.begin(), Records.end(),
                         [key](const auto& r) { return r.Key == static_cast<uint16_t>(key); });
  if (it == Records.end()) {
    Records.push_back({static_cast<uint16_t>(key), 0, {}});
    it = Records.end() - 1;
  }
  if (std::find(it->Values.begin(), it->Values.end(), value) != it->Values.end()) return;
  it->Count = static_cast<uint8_t>(it->Count + 1);
  it->Values.push_back(value);
}

const TEffectSpecial_RecoverCondition* TEffectSpecial_RecoverConditionManager::Find(int32_t key,
                                                                                   int32_t value) const {
  if (key <= 0 || Records.empty()) return nullptr;
  const TEffectSpecial_RecoverCondition* answer = nullptr;
  for (const auto& r : Records) {
    if (r.Key != static_cast<uint16_t>(key)) continue;
    if (value == 0) {
      answer = &r;
      continue;
    }
    if (r.Values.empty()) break;
    if (std::find(r.Values.begin(), r.Values.end(), value) != r.Values.end()) return &r;
  }
  return answer;
}
