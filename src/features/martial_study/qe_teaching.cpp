#include "features/martial_study/qe_teaching.h"

#include <algorithm>

#include "martial/ZQW_KF_Unit.h"
#include "role/qe_role.h"
#include "ui/qe_gbkwalk.h"

namespace martial_study {

namespace {

constexpr uint16_t kBasicIds[kBasicSkills] = {8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008,
                                               8009, 8010, 8011, 8012, 8013, 8015, 8014};
constexpr uint16_t kUnteachable[] = {1002, 1033, 1305, 1519, 2202, 2203, 2511, 2606, 2611, 2709, 3004, 3605,
                                     3802, 3808, 3811, 3828, 3842, 3843, 3858, 3865, 3867, 3880};
constexpr uint16_t kKillMoves[] = {1005, 1026, 1040, 1104, 1107, 1209, 1210, 1301, 1302, 1304, 1512, 1521, 2301,
                                   2309, 2504, 2605, 2618, 2620, 2708, 3108, 3205, 3301, 3601, 3602, 3603, 3607,
                                   3616, 3800, 3812, 3830, 3845, 3859, 3862, 3869, 3874, 3879, 3898};
constexpr const char* kConditionNames[26] = {
    "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术", "基本身法", "基本毒术",
    "基本医术", "基本阵法", "搏击格斗", "闪躲跳跃", "拆招卸力", "基本暗器", "读书识字", "臂力", "胆识",
    "悟性", "福缘", "定力", "机敏", "根骨", "名声", "江湖历练", nullptr};

bool HasSect(const Tqe_Role& role) { return role.GetSectId() != 0; }

int TeachingBasicLevel(const Tqe_Role& role, int position) {
  return position >= 0 && position < kBasicSkills ? role.arts[static_cast<size_t>(position)].level : 0;
}

// The level of the first skill slot holding the art, -1 when none does.
int SlotLevel(const Tqe_Role& role, uint16_t art) {
  for (const Tqe_SkillEntry& s : role.skills)
    if (s.skillId == art && art != 0) return s.level;
  return -1;
}

std::string FullNotice(const char* before, int n, const char* after) {
  return std::string(before) + std::to_string(n) + "级" + after;
}

// The first free entry among the first 31 (an addition past them is refused); -1 when none.
int FreeEntry(const TTeachingData& d, const std::string& name, bool& present) {
  present = false;
  for (int i = 0; i < TTeachingData::kEntries; ++i) {
    const TTeachingEntry& e = d.Entries[static_cast<size_t>(i)];
    if (e.Name == name && !name.empty()) {
      present = true;
      return -1;
    }
    if (e.Used()) continue;
    return i < TTeachingData::kSentEntries ? i : -1;
  }
  return -1;
}

void TakeEntry(TTeachingData& d, int i) {
  d.Count = static_cast<uint8_t>(std::max<int>(d.Count, i + 1));
}

}  // namespace

const std::array<const char*, 26> kConditionLabels = {
    "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法", "基本内功", "基本刺术", "基本身法", "基本毒术",
    "基本医术", "基本阵法", "搏击格斗", "闪躲踪跃", "拆招卸力", "基本暗器", "读书识字", "臂力", "胆识",
    "悟性", "福缘", "定力", "机敏", "根骨", "名声", "江湖历练", "实战经验"};

TTeachingData& Teaching() {
  static TTeachingData data;
  return data;
}

uint16_t BasicSkillId(int position) {
  return position >= 0 && position < kBasicSkills ? kBasicIds[position] : 0;
}

int BasicSkillPosition(uint16_t id) {
  for (int p = 0; p < kBasicSkills; ++p)
    if (kBasicIds[p] == id) return p;
  return -1;
}

int Round85(int level) {
  const int64_t q = static_cast<int64_t>(level) * 85;
  int64_t whole = q / 100;
  const int64_t rest = q % 100;
  if (rest > 50 || (rest == 50 && whole % 2 != 0)) ++whole;
  return static_cast<int>(whole);
}

std::string CutText(const std::string& text, int n) {
  return text.substr(0, static_cast<size_t>(gbkwalk::AlignDown(text, n)));
}

std::string TeachLevelBody(const std::vector<std::pair<uint16_t, uint16_t>>& pairs) {
  std::string body;
  for (const auto& [id, level] : pairs) {
    body += static_cast<char>(id & 0xFF);
    body += static_cast<char>(id >> 8);
    body += static_cast<char>(level & 0xFF);
    body += static_cast<char>(level >> 8);
  }
  return body;
}

void FirstFill(TTeachingData& d, const Tqe_Role& role) {
  for (int p = 0; p < kBasicSkills && d.Count < TTeachingData::kEntries; ++p) {
    const int level = TeachingBasicLevel(role, p);
    if (level <= 2) continue;
    TTeachingEntry& e = d.Entries[d.Count++];
    e.Name = e.SavedName = BasicSkillNames[static_cast<size_t>(p)];
    e.Id = e.SavedId = kBasicIds[p];
    e.Level = e.SavedLevel = static_cast<uint16_t>(level / 2);
  }
  d.Loaded = 1;
}

std::vector<std::pair<uint16_t, uint16_t>> CapLevels(TTeachingData& d, const Tqe_Role& role) {
  std::vector<std::pair<uint16_t, uint16_t>> changed;
  const bool sect = HasSect(role);
  for (TTeachingEntry& e : d.Entries) {
    if (!e.Used()) continue;
    const int position = BasicSkillPosition(e.Id);
    int level = e.Level;
    if (position >= 0) {
      const int own = TeachingBasicLevel(role, position);
      const int upper = sect ? own : Round85(own);
      if (upper < level) level = upper;
      else if (level < own / 2) level = own / 2;
    } else {
      const int own = SlotLevel(role, e.Id);
      if (own < 0) continue;
      const int upper = sect ? own : Round85(own);
      if (upper < level) level = upper;
    }
    if (level == e.Level) continue;
    e.Level = static_cast<uint16_t>(level);
    changed.emplace_back(e.Id, e.Level);
  }
  return changed;
}

std::string AddBasicSkill(TTeachingData& d, const Tqe_Role& role, int position, bool& added) {
  added = false;
  if (position < 0 || position >= kBasicSkills) return {};
  if (TeachingBasicLevel(role, position) == 0) return "此基本武功0级 无法传授";
  bool present = false;
  const std::string name = BasicSkillNames[static_cast<size_t>(position)];
  const int i = FreeEntry(d, name, present);
  if (present) return "此武功已经列入传授栏";
  if (i < 0) return {};
  TTeachingEntry& e = d.Entries[static_cast<size_t>(i)];
  e.Name = name;
  e.Id = kBasicIds[position];
  e.Edited = 1;
  TakeEntry(d, i);
  added = true;
  return {};
}

std::string AddArt(TTeachingData& d, const Tqe_Role& role, const ZQW_KFManager* kf, int slot,
                   const std::string& name, bool& added) {
  added = false;
  if (slot < 0 || slot >= static_cast<int>(role.skills.size())) return {};
  const uint16_t art = role.skills[static_cast<size_t>(slot)].skillId;
  if (art == 0) return {};
  const bool sect = HasSect(role);
  if (kf && kf->AttributeAtLevel(art, 100) > 50) return "武功威力过大 无法传授";
  const uint8_t category = kf ? kf->GetArtCategory(art) : 0;
  if (category == 1 || category == 2 || category == 4) return "此武功无法传授";
  if (std::find(std::begin(kUnteachable), std::end(kUnteachable), art) != std::end(kUnteachable) ||
      (art >= 5500 && art <= 5529) || (art >= 4127 && art <= 4130))
    return "此武功无法传授";
  if (!sect && art > 10000)
    for (const auto& [id, power] : d.SelfArtPower)
      if (id == art && power > 31) return "自创武功威力过大 无法传授";
  if (!sect && art < 10000) return "你尚无门派 只能传授基本武功和自创武功";
  bool present = false;
  const std::string cut = CutText(name, TTeachingData::kNameBytes);
  const int i = FreeEntry(d, cut, present);
  if (present) return "此武功已经列入传授栏";
  if (i < 0) return {};
  TTeachingEntry& e = d.Entries[static_cast<size_t>(i)];
  e.Name = cut;
  e.Id = art;
  if (art > 10000) e.Level = static_cast<uint16_t>(Round85(role.skills[static_cast<size_t>(slot)].level));
  e.Edited = 1;
  TakeEntry(d, i);
  added = true;
  return {};
}

std::string CheckTeachLevel(const TTeachingData& d, const Tqe_Role& role, int entry, int v) {
  if (entry < 0 || entry >= TTeachingData::kEntries) return {};
  const uint16_t id = d.Entries[static_cast<size_t>(entry)].Id;
  const bool sect = HasSect(role);
  const int position = BasicSkillPosition(id);
  if (position < 0) {
    for (const Tqe_SkillEntry& s : role.skills) {
      if (s.skillId != id || id == 0) continue;
      if (sect && s.level < v) return "要传授的武功等级大于此武功的等级 请重新输入";
      if (!sect && Round85(s.level) < v)
        return FullNotice("设定此武功等级不能超过", Round85(s.level), "  无门派只能要传授武功等级的80% 请重新输入");
    }
    return {};
  }
  if ((id == 8009 || id == 8010) && v > 120) return "此基本武功传授不能超过120级";
  if (v > 140) return "此基本武功传授不能超过140级";
  const int own = TeachingBasicLevel(role, position);
  if (sect && v > own) return "要传授的武功等级大于此武功的等级 请重新输入";
  if (!sect && v > Round85(own))
    return FullNotice("设定此武功等级不能超过", Round85(own), "  无门派只能要传授武功等级的80% 请重新输入");
  if (v < own / 2)
    return FullNotice("设定此武功等级至少要超过", own / 2,
                      "  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入");
  return {};
}

std::vector<std::pair<uint16_t, uint16_t>> ConfirmEntries(TTeachingData& d) {
  std::vector<std::pair<uint16_t, uint16_t>> pairs;
  for (int i = 0; i < TTeachingData::kSentEntries; ++i) {
    TTeachingEntry& e = d.Entries[static_cast<size_t>(i)];
    if (!e.Edited) continue;
    e.SavedId = e.Id;
    e.SavedLevel = e.Level;
    e.SavedName = e.Name;
    pairs.emplace_back(e.Id, e.Level);
    e.Edited = 0;
  }
  return pairs;
}

void RevertEntries(TTeachingData& d) {
  for (int i = 0; i < TTeachingData::kSentEntries; ++i) {
    TTeachingEntry& e = d.Entries[static_cast<size_t>(i)];
    if (!e.Edited) continue;
    e.Id = e.SavedId;
    e.Level = e.SavedLevel;
    e.Name = e.SavedName;
    e.Edited = 0;
    e.Highlight = 0;
  }
  int count = 0;
  while (count < TTeachingData::kSentEntries && d.Entries[static_cast<size_t>(count)].Id != 0) ++count;
  d.Count = static_cast<uint8_t>(count);
}

std::vector<std::pair<uint16_t, std::string>> TeachingList(const TTeachingData& d) {
  std::vector<std::pair<uint16_t, std::string>> list;
  for (int i = 0; i < d.Count && i < TTeachingData::kSentEntries; ++i) {
    const TTeachingEntry& e = d.Entries[static_cast<size_t>(i)];
    if (e.Used()) list.emplace_back(e.Id, e.Name);
  }
  return list;
}

std::vector<std::pair<std::string, uint16_t>> LearnableArts(const TTeachingData& d, const Tqe_Role& role,
                                                            const ZQW_KFManager* kf) {
  std::vector<std::pair<std::string, uint16_t>> out;
  const uint32_t experience = role.combatExperience;
  const auto tierAllows = [&](uint16_t id) {
    const double s = StrengthCoefficient(d, kf, id);
    if (s < 21) return true;
    if (s <= 25) return experience > 2000000;
    if (s < 31) return experience > 4000000;
    return experience > 8000000;
  };
  const auto name = [&](uint16_t id) { return kf ? kf->GetSkillName(id, 0) : std::string(); };
  for (const TTeachingEntry& e : d.MasterArts) {
    if (e.Id == 0 || out.size() >= static_cast<size_t>(TTeachingData::kSentEntries)) break;
    const int own = role.skillCount > 0 ? SlotLevel(role, e.Id) : -1;
    if (own >= 0) {
      if (tierAllows(e.Id)) out.emplace_back(name(e.Id), static_cast<uint16_t>(own));
      continue;
    }
    int position = -1;
    for (int p = 0; p < kBasicSkills; ++p)
      if (e.Name == BasicSkillNames[static_cast<size_t>(p)]) position = p;
    if (position >= 0) {
      out.emplace_back(e.Name, static_cast<uint16_t>(TeachingBasicLevel(role, position)));
      continue;
    }
    if (tierAllows(e.Id)) out.emplace_back(name(e.Id), 0);
  }
  return out;
}

int64_t OwnConditionValue(const Tqe_Role& role, int k) {
  if (k >= 0 && k < kBasicSkills) return TeachingBasicLevel(role, k);
  switch (k) {
    case 15: return role.readingProgress;
    case 16: return role.strength;
    case 17: return role.attribute31;
    case 18: return role.attribute32;
    case 19: return role.attribute33;
    case 20: return role.attribute34;
    case 21: return role.attribute35;
    case 22: return role.constitution;
    case 23: return role.fame;
    case 24: return role.attribute68;
    case 25: return role.combatExperience;
    default: return 0;
  }
}

std::string CheckCondition(const Tqe_Role& role, int k, int64_t v) {
  if (k < 0 || k > 25 || v < 0 || v <= OwnConditionValue(role, k)) return {};
  if (k == 25) return "你设定实战经验不能大于自己的实战经验";
  return std::string("你设定") + kConditionNames[k] + "的级数不能大于自己的级数";
}

bool IsKillMoveArt(uint16_t art) {
  return std::find(std::begin(kKillMoves), std::end(kKillMoves), art) != std::end(kKillMoves);
}

double StrengthCoefficient(const TTeachingData& d, const ZQW_KFManager* kf, uint16_t art) {
  if (art > 10000) {
    for (const auto& [id, power] : d.SelfArtPower)
      if (id == art) return power;
    return 0;
  }
  return kf ? kf->AttributeAtLevel(art, 100) : 0;
}

int MatchingBasicSkill(const ZQW_KFManager* kf, uint16_t art) {
  if (!kf) return 0;
  if (art > 10000) {
    const int32_t category = kf->IndexOfSkill(static_cast<int32_t>(art) * 100);
    return category >= 0 && category < kBasicSkills ? category : 0;
  }
  if (const SkillAttributeRecord* a = kf->AttributeOf(art))
    for (uint8_t b : a->BasicKinds)
      if (b >= 1 && b <= 15) return b - 1;
  return 0;
}

int ConditionRecordFor(const TTeachingData& d, uint16_t art) {
  for (size_t i = 0; i < d.Conditions.size(); ++i)
    if (d.Conditions[i].ArtId == 0 || d.Conditions[i].ArtId == art) return static_cast<int>(i);
  return -1;
}

}  // namespace martial_study
