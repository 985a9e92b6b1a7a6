// The learned skills, the equipped-art positions and the art table.
#include <algorithm>
#include <charconv>

#include "foundation/qe_bytes.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"

uint16_t Tqe_Role::GetSkillLevel(uint16_t id) const {
  for (int i = 0; i < skillCount && i < kSkills; ++i)
    if (skills[static_cast<size_t>(i)].skillId == id) return skills[static_cast<size_t>(i)].level;
  return 0;
}

bool Tqe_Role::CompareSkillLevel(uint16_t id, int op, int lv) const {
  for (int i = 0; i < skillCount && i < kSkills; ++i)
    if (skills[static_cast<size_t>(i)].skillId == id) {
      const int have = skills[static_cast<size_t>(i)].level;
      switch (op) {
        case 0: return have >= lv;
        case 1: return have < lv;
        case 2: return have == lv;
        case 3: return have != lv;
        default: return false;
      }
    }
  return op == 1 || op == 3;
}

bool Tqe_Role::CheckSkillRequirement(uint16_t id, int lv, int kind) const {
  bool found = false;
  for (const auto& e : skills) {
    if (e.skillId != id) continue;
    found = true;
    if (kind == 1 && e.level < lv) return true;
    if (kind == 2 && e.level >= lv) return true;
    if (kind == 3 && e.level >= lv && e.level <= 200) return true;
  }
  return kind == 1 && !found;
}

int Tqe_Role::CountHighSkills(int lv) const {
  return static_cast<int>(std::count_if(skills.begin(), skills.end(), [lv](const auto& e) { return e.skillId > 9999 && e.level >= lv; }));
}

bool Tqe_Role::HasSkill(uint16_t id) const {
  return std::any_of(skills.begin(), skills.end(), [id](const auto& e) { return e.skillId == id; });
}

bool Tqe_Role::HasArt(int32_t artId) const { return artId > 0 && artId <= 65535 && HasSkill(static_cast<uint16_t>(artId)); }

bool Tqe_Role::HasArtAtLevel(int32_t artId, int32_t minLevel) const {
  return artId > 0 && std::any_of(skills.begin(), skills.end(), [&](const auto& e) {
           return e.skillId == artId && e.level >= minLevel;
         });
}

void Tqe_Role::SetSkill(uint16_t id, int64_t lv, int32_t value) {
  if (lv == 0 && value == 0) return RemoveSkill(id);
  if (lv < 0 || lv > 65535) throw ERangeError("skill level");
  bool found = false;
  for (int i = 0; i < skillCount && i < kSkills; ++i)
    if (skills[static_cast<size_t>(i)].skillId == id) {
      skills[static_cast<size_t>(i)].level = static_cast<uint16_t>(lv);
      skills[static_cast<size_t>(i)].value = value;
      found = true;
    }
  if (!found && skillCount < kSkills) {
    Tqe_SkillEntry& e = skills[skillCount];
    e.skillId = id;
    e.level = static_cast<uint16_t>(lv);
    e.value = value;
    ++skillCount;
  }
}

void Tqe_Role::AddToSkill(uint16_t id, int levelDelta, int32_t valueDelta) {
  bool found = false;
  for (int i = 0; i < skillCount && i < kSkills; ++i) {
    Tqe_SkillEntry& e = skills[static_cast<size_t>(i)];
    if (e.skillId != id) continue;
    found = true;
    e.level = static_cast<uint16_t>(std::max<int64_t>(0, static_cast<int64_t>(e.level) + levelDelta));
    e.value = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(e.value) + valueDelta, 0, INT32_MAX));
  }
  if (!found && skillCount < kSkills) {
    Tqe_SkillEntry& e = skills[skillCount];
    e.skillId = id;
    e.level = static_cast<uint16_t>(std::max(0, levelDelta));
    e.value = std::max(0, valueDelta);
    ++skillCount;
  }
}

void Tqe_Role::UnequipFailingItems() {
  for (int s = 1; s <= kEquipSlots; ++s)
    if (EquipSlot(s).itemCode != 0 && !MeetsItemRequirements(EquipSlot(s).Code())) Unequip(s);
}

void Tqe_Role::RemoveSkill(uint16_t id) {
  const int used = std::min<int>(skillCount, kSkills);
  for (int i = 0; i < used; ++i) {
    if (skills[static_cast<size_t>(i)].skillId != id) continue;
    for (int k = i; k + 1 < used; ++k) skills[static_cast<size_t>(k)] = skills[static_cast<size_t>(k + 1)];
    Tqe_SkillEntry& last = skills[static_cast<size_t>(used - 1)];
    last.skillId = 0;
    last.level = 0;
    last.value = 0;
    --skillCount;
    break;
  }
  for (int p = 0; p < kArts; ++p)
    if (static_cast<uint16_t>(status[31 + p]) == id) status[31 + p] = 0;
  UnequipFailingItems();
}

void Tqe_Role::CompactSkills() {
  size_t n = 0;
  std::array<Tqe_SkillEntry, kSkills> packed{};
  for (const auto& e : skills)
    if (e.skillId != 0) packed[n++] = e;
  skills = packed;
}

bool Tqe_Role::IsSectArt(int id) {
  static const int ids[] = {1050, 1051, 1125, 1127, 1128, 1214, 1215, 1216, 1314, 1315, 1325, 1334, 1335, 1336, 1424, 1425, 1426,
                            1503, 1523, 1524, 1525, 1912, 1913, 1915, 2130, 2131, 2132, 2225, 2226, 2227, 2311, 2312, 2313, 2514,
                            2515, 2516, 2623, 2624, 2625, 2728, 3207, 3208, 3209, 3311, 3312, 3314, 3613, 3614, 3615, 5529};
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

void Tqe_Role::ScaleArts(int64_t numerator, int64_t denominator) {
  // A denominator of 0 scales nothing; products are taken in 64 bits.
  if (denominator == 0) return;
  auto scale = [&](uint16_t lv) {
    return static_cast<uint16_t>(std::clamp<int64_t>(numerator * lv / denominator, 0, 65535));
  };
  for (auto& a : arts) {
    a.level = scale(a.level);
    a.value = 0;
  }
  std::vector<Tqe_SkillEntry> kept;
  for (const auto& e : skills) {
    if (e.skillId == 0) continue;
    if ((e.skillId >= 5500 && e.skillId <= 5529) || IsSectArt(e.skillId)) {
      for (int p = 0; p < kArts; ++p)
        if (static_cast<uint16_t>(status[31 + p]) == e.skillId) status[31 + p] = 0;
      continue;
    }
    Tqe_SkillEntry n = e;
    n.level = scale(e.level);
    n.value = 0;
    if (n.level == 0) {
      for (int p = 0; p < kArts; ++p)
        if (static_cast<uint16_t>(status[31 + p]) == e.skillId) status[31 + p] = 0;
      continue;
    }
    kept.push_back(n);
  }
  skills.fill({});
  for (size_t i = 0; i < kept.size(); ++i) skills[i] = kept[i];
  skillCount = static_cast<uint8_t>(kept.size());
  UnequipFailingItems();
}

bool Tqe_Role::ReadStudyResult(const std::string& text, int quiet) {
  // Five decimal numbers, each followed by "@": id, level, value, study points, energy. A text that does not
  // hold them changes nothing.
  int64_t n[5];
  size_t pos = 0;
  for (int i = 0; i < 5; ++i) {
    const size_t at = text.find('@', pos);
    if (at == std::string::npos || at == pos) return false;
    const char* b = text.data() + pos;
    const char* e = text.data() + at;
    auto [ptr, ec] = std::from_chars(b, e, n[i]);
    if (ec != std::errc() || ptr != e) return false;
    pos = at + 1;
  }
  const int64_t id = n[0], lv = n[1], value = n[2];
  if (n[3] < 0 || n[3] > 65535 || n[4] < 0 || n[4] > 65535) throw ERangeError("study result value");
  if (value < INT32_MIN || value > INT32_MAX) throw ERangeError("study result value");
  if (!(id >= 8001 && id <= 8015) && id != 55555 && (id < 0 || id > 65535)) throw ERangeError("study result id");
  if (lv < 0 || lv > 65535) throw ERangeError("skill level");
  studyPoints = static_cast<uint16_t>(n[3]);
  energy = static_cast<uint16_t>(n[4]);
  if (id >= 8001 && id <= 8015) {
    arts[static_cast<size_t>(id - 8001)].level = static_cast<uint16_t>(lv);
    arts[static_cast<size_t>(id - 8001)].value = static_cast<int32_t>(value);
  } else if (id == 55555) {
    readingProgress = static_cast<uint16_t>(lv);
    attribute171 = static_cast<int32_t>(value);
  } else {
    Tqe_SkillEntry* target = nullptr;
    for (auto& e : skills)
      if (e.skillId == id) {
        target = &e;
        break;
      }
    if (!target)
      for (auto& e : skills)
        if (e.skillId == 0) {
          target = &e;
          target->skillId = static_cast<uint16_t>(id);
          break;
        }
    if (target) {
      target->level = static_cast<uint16_t>(lv);
      target->value = static_cast<int32_t>(value);
    }
    skillCount = static_cast<uint8_t>(std::count_if(skills.begin(), skills.end(), [](const auto& e) { return e.skillId != 0; }));
  }
  if (quiet == 0) {
    const std::string name = RoleHooks().skillName ? RoleHooks().skillName(static_cast<int>(id)) : std::string();
    Notice("研读" + name + "后，" + "目前的精：" + std::to_string(energy), 0);
  }
  return true;
}

bool Tqe_Role::CanSelectArt(int artId) const {
  const uint16_t s = GetSectId();
  const int kind = FightKind();
  if (kind == 10 && (s == 10 || s == 11 || s == 23)) return true;
  const int artSect = artId / 100;
  static const int sects[] = {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36};
  const bool ruleSect = std::find(std::begin(sects), std::end(sects), artSect) != std::end(sects);
  switch (s) {
    case 10: case 11: case 19: return artId == 0 || artSect == s;
    case 12: case 15: case 26: case 32:
      if (artId == 0 || artSect == s) return true;
      if ((artId >= 3831 && artId <= 3833) || artId == 3839 || artId == 3868) return false;
      return !ruleSect;
    case 23: return artId == 0 || artSect == 23 || artId == 3800;
    default: return true;
  }
}

void Tqe_Role::DropForeignSectArts() {
  const uint16_t s = GetSectId();
  if (s == 10 || s == 11 || s == 23) return;
  static const int sects[] = {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36};
  for (int p = 0; p < kArts; ++p) {
    const int art = static_cast<uint16_t>(status[31 + p]);
    if (art == 0 || art / 100 == s) continue;
    if (s == 19) {
      if (qe_MsgSender) qe_MsgSender->SendSelectWugon(p, 0);
    } else if (s == 12 || s == 15 || s == 26 || s == 32) {
      if ((art >= 3831 && art <= 3833) || art == 3839 || art == 3868) {
        if (qe_MsgSender) qe_MsgSender->SendSelectWugon(p, 0);
        return;
      }
      if (std::find(std::begin(sects), std::end(sects), art / 100) != std::end(sects) && qe_MsgSender)
        qe_MsgSender->SendSelectWugon(p, 0);
    }
  }
}
