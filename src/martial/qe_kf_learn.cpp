// The learning check: whether the player may learn an art, from the art's learn record and the player's
// values. Empty when nothing stands in the way, else the text of the first unmet requirement. A pre-check
// of the study window only: the server decides on the study request.
#include <algorithm>
#include <string>

#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "ui/qe_gbkwalk.h"

namespace {

// The arts for which sex rule 2 refuses the castrated.
bool IsCastrationListedArt(int32_t a) {
  static constexpr std::pair<int32_t, int32_t> kArts[] = {
      {1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029}, {1033, 1033},
      {1040, 1040}, {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110}, {1112, 1112}, {1114, 1114},
      {1121, 1121}, {1201, 1201}, {1504, 1504}, {1520, 1520}, {1702, 1702}, {2202, 2202}, {2206, 2206},
      {2212, 2212}, {2300, 2308}, {2606, 2606}, {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101},
      {3107, 3107}, {3402, 3402}, {3406, 3409}, {3501, 3502}, {3800, 3800}, {3842, 3842}, {3848, 3848},
      {3858, 3858}, {3891, 3891}};
  for (const auto& [first, last] : kArts)
    if (a >= first && a <= last) return true;
  return false;
}

const std::array<const char*, 15> kBasicSkillTexts = {
    "基本刀法等级需要", "基本枪法等级需要", "基本剑法等级需要", "基本鞭法等级需要", "基本棍法等级需要",
    "基本内功等级需要", "基本刺术等级需要", "基本轻功等级需要", "基本毒术等级需要", "基本医术等级需要",
    "基本阵法等级需要", "搏击格斗等级需要", "闪躲纵跃等级需要", "拆招卸力等级需要", "基本暗器等级需要"};

std::string N(int64_t v) { return std::to_string(v); }

// One attribute requirement; empty when met.
std::string AttributeRefusal(const Tqe_Role& role, uint8_t kind, int32_t v) {
  const int64_t value = v;
  auto atLeast = [&](int64_t p, const char* text, const char* tail) {
    return value > p ? std::string(text) + N(value) + tail : std::string();
  };
  switch (kind) {
    case 30: return atLeast(role.strength, "臂力等级需要", "级");
    case 31: return atLeast(role.attribute31, "胆识等级需要", "级");
    case 32: return atLeast(role.attribute32, "悟性等级需要", "级");
    case 33: return atLeast(role.attribute33, "福缘等级需要", "级");
    case 34: return atLeast(role.attribute34, "定力等级需要", "级");
    case 35: return atLeast(role.attribute35, "机敏等级需要", "级");
    case 36: return atLeast(role.constitution, "根骨等级需要", "级");
    case 41: return atLeast(role.attribute41, "攻击力等级需要", "级");
    case 42: return atLeast(role.attribute42, "防御力等级需要", "级");
    // The experiences are u32: compared in 64 bits, a negative requirement never refuses.
    case 43: return atLeast(role.combatExperience, "实战经验需要", "");
    case 55: return atLeast(role.killingAura, "杀气需要", "");
    case 56: return value < role.rankByte ? "pk值不可高于" + N(value) : std::string();
    case 61: return atLeast(role.fame, "名声需要", "");
    case 68: return atLeast(role.attribute68, "江湖历练需要", "");
    case 80: return role.attribute80 < value ? "武功顷向不符无法学习" : std::string();
    default: return {};
  }
}

bool HoldsItemInRange(const Tqe_Role& role, int32_t low, int32_t high) {
  for (const auto& list : role.bag) {
    for (const Tqe_BagEntry& e : list)
      if (e.Code() >= low && e.Code() <= high) return true;
  }
  return false;
}

}  // namespace

void ZQW_KFManager::CheckLearn(int32_t artId, std::string& refusal) const {
  refusal.clear();
  if (qe_CommandBarState && qe_CommandBarState->LearningFromPlayer) return;
  const SkillLearnRecord* r = LearnRuleOf(artId);
  if (!r || !qe_Role) return;
  const Tqe_Role& role = *qe_Role;

  if (r->SectId != 0 && r->SectId != role.GetSectId()) {
    refusal = "门派不符,无法学习";
    return;
  }
  switch (r->SexRule) {
    case 0:
      if (role.sex != 1) refusal = "性别不符,无法学习";
      break;
    case 1:
      if (role.sex != 2) refusal = "性别不符,无法学习";
      break;
    case 2:
      if (IsCastrationListedArt(artId) && role.Castrated == 1) refusal = "自宫者无法学习";
      break;
    case 3:
      if (role.Castrated != 1) refusal = "自宫者才可学习";
      break;
    default: break;
  }
  if (!refusal.empty()) return;

  for (size_t k = 0; k < 3; ++k) {
    const uint16_t art = r->PrereqArts[k];
    if (art == 0 || role.HasArtAtLevel(art, r->PrereqLevels[k])) continue;
    refusal = GetSkillName(art, 0) + "等级需要" + N(r->PrereqLevels[k]) + "级";
    return;
  }

  for (size_t k = 0; k < 3; ++k) {
    const int32_t level = r->SpecialLevels[k];
    switch (r->SpecialKinds[k]) {
      case 73:
        if (level > role.sectSkill) refusal = "门派技能等级需要" + N(level) + "级";
        break;
      case 170:
        if (role.readingProgress < level) refusal = "读书识字等级需要" + N(level) + "级";
        break;
      case 172:
        if (role.attribute172 < level) refusal = "交易之道等级需要" + N(level) + "级";
        break;
      default: break;
    }
    if (!refusal.empty()) return;
  }

  for (size_t k = 0; k < 2; ++k) {
    const int kind = r->BasicKinds[k];
    if (kind < 1 || kind > 15) continue;
    if (role.arts[static_cast<size_t>(kind - 1)].level < r->BasicLevels[k]) {
      refusal = kBasicSkillTexts[static_cast<size_t>(kind - 1)] + N(r->BasicLevels[k]) + "级";
      return;
    }
  }

  for (size_t k = 0; k < 8; ++k) {
    refusal = AttributeRefusal(role, r->AttrKinds[k], r->AttrValues[k]);
    if (!refusal.empty()) return;
  }

  if (r->ExcludedKind == 73 && role.sectSkill > 0) refusal = "不可以有门派技能";
  if (r->ExcludedKind == 170 && role.readingProgress > 0) refusal = "不可以有读书识字技能";
  if (r->ExcludedKind == 172 && role.attribute172 > 0) refusal = "不可以有交易之道技能";
  if (!refusal.empty()) return;

  if (role.attribute69 > r->GoodEvilHigh) {
    refusal = "善恶值不可高于" + N(r->GoodEvilHigh);
    return;
  }
  if (role.attribute69 < r->GoodEvilLow) {
    refusal = "善恶值不可低于" + N(r->GoodEvilLow);
    return;
  }

  if (r->ItemLow != 0 && !HoldsItemInRange(role, r->ItemLow, r->ItemHigh)) {
    // A code above 65,535 or one the item table does not hold has no name: "缺少" alone.
    std::string name;
    if (r->ItemLow > 0 && r->ItemLow <= 65535) {
      uint16_t index = 0;
      const ItemRecord& item = ItemRecordOfCode(static_cast<uint16_t>(r->ItemLow), index);
      if (index != 0) name = item.Name;
    }
    refusal = "缺少" + name;
    refusal.resize(static_cast<size_t>(gbkwalk::AlignDown(refusal, 68)));
  }
}

std::string ZQW_KFManager::CheckLearn(int32_t artId) const {
  std::string refusal;
  CheckLearn(artId, refusal);
  return refusal;
}
