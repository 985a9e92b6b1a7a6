// Skill costs and action duration: the internal-force and killing-aura costs of the special-art command and
// of the combat scrolls, and how long the client lets a skill action play before it sends the next one.
#include <algorithm>
#include <cstdlib>

#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_fight.h"
#include "martial/qe_kf_rules.h"
#include "role/qe_role.h"
#include "core/qe_gameglobals.h"
#include "martial/qe_martialrecords.h"

namespace {

bool ReducedCostOn() {
  return qe_MartialRecords && (qe_MartialRecords->ReducedCostSwitch[0] != 0 || qe_MartialRecords->ReducedCostSwitch[1] != 0);
}

// The cost class of the high-level path: 'A'..'D', 0 for none.
char HighLevelClass(int32_t art) {
  switch (art) {
    case 5508: return 'A';
    case 5500: case 5501: case 5502: case 5507: case 5509: case 5510: case 5522: case 5523: case 5524:
    case 5525: case 5526: case 5528: case 5529: return 'B';
    case 5503: case 5504: case 5521: case 5527: return 'C';
    case 5505: return 'D';
    default: return 0;
  }
}

int32_t Injured(int32_t cost) {
  const bool injured = qe_Role && qe_Role->status[23] > 0;
  return injured ? cost + cost * 5 / 100 : cost;
}

}  // namespace

SpecialArtCost SpecialArtCostParams(int32_t artId) {
  switch (HighLevelClass(artId)) {
    case 'B': return {150, 200, 1, 2000, 80};
    case 'C': return {150, 225, 1, 1000, 40};
    case 'D': return {150, 250, 1, 500, 20};
    case 'A': return {150, 175, 1, 3000, 80};
    default: return {};
  }
}

void SpecialArtCostRefusal(int32_t artId, int32_t level, std::string& text) {
  text.clear();
  TKFFightLink* f = qe_KFFight;
  if (!f) return;
  const SpecialArtCost p = SpecialArtCostParams(artId);
  if (level >= 1 && level <= 150) level = 150;
  const int64_t force = f->Own() ? f->Own()->InternalForce : 0;
  const int64_t aura = qe_Role ? qe_Role->killingAura : 0;
  const bool meridian = qe_Role && qe_Role->MeridianFreed == 1;
  if (level >= 251 && meridian) {
    int32_t cost = 0, need = 0;
    const bool reduced = ReducedCostOn();
    switch (HighLevelClass(artId)) {
      case 'A': cost = reduced ? 8 : 75; need = reduced ? 1100 : 11000; break;
      case 'B': cost = reduced ? 10 : 100; need = reduced ? 1000 : 10000; break;
      case 'C': cost = reduced ? 13 : 125; need = reduced ? 500 : 5000; break;
      case 'D': cost = reduced ? 15 : 150; need = reduced ? 250 : 2500; break;
      default: return;  // no cost
    }
    cost = Injured(cost);
    if (cost > force) text = "内力不足";
    if (aura < need) text = "杀气不足";
    return;
  }
  if (level < p.MinLevel) {
    text = "等级不符";
    return;
  }
  const int64_t cost = Injured(static_cast<int32_t>((level - p.MinLevel) * p.ForcePerLevel + p.ForceBase));
  const int64_t need = static_cast<int64_t>(level - p.MinLevel) * p.AuraPerLevel + p.AuraBase;
  if (ReducedCostOn()) {
    if (cost / 10 > force) text = "内力不足";
    if (need / 10 > aura) text = "杀气不足";
  } else {
    if (cost > force) text = "内力不足";
    if (aura < need) text = "杀气不足";
  }
}

void SkillUseRefusal(uint16_t itemCode, std::string& text) {
  text.clear();
  int32_t cost = 0, need = 0;
  if (itemCode >= 58603 && itemCode <= 58635) {
    static constexpr int32_t kCost[] = {250, 300, 350};
    static constexpr int32_t kNeed[] = {10000, 15000, 20000};
    const int pos = (itemCode - 58603) % 3;
    cost = kCost[pos];
    need = kNeed[pos];
  }
  if (ReducedCostOn()) cost /= 10;
  TKFFightLink* f = qe_KFFight;
  if (!f) return;
  if (f->FightKind() == 10) {
    text = "门派比武,无法使用";
  } else if ((f->Own() ? f->Own()->InternalForce : 0) < cost) {
    text = "内力不足";
  } else if ((qe_Role ? qe_Role->killingAura : 0) < need) {
    text = "杀气不足";
  } else if (!f->ScrollFitsWeapon(itemCode)) {
    text = "手上武器不符";
  }
}

int32_t KFMeasuredFrameRate() { return DXTimer1FrameRate.Rate; }

void LookupActionFrames(int32_t skillId, int32_t& frames, int32_t& pace, int32_t& steadyFrames) {
  frames = pace = steadyFrames = 0;
  const ActionFrameRow* first = ActionFrameTable();
  const ActionFrameRow* last = first + ActionFrameTableSize();
  const ActionFrameRow* it =
      std::lower_bound(first, last, skillId, [](const ActionFrameRow& r, int32_t id) { return r.SkillId < id; });
  if (it == last || it->SkillId != skillId) return;
  frames = it->Frames;
  pace = it->Pace;
  steadyFrames = it->Steady;
}

int32_t SelfArtLightFrames(int32_t artId) {
  if (!KFManager) return 0;
  const SelfArtRecord* r = KFManager->OwnSelfArt(artId);
  if (!r) return 0;
  int32_t sum = 0;
  for (int i = 0; i < 4; ++i) sum += r->Light(i) > 80 ? 12 : 6;
  return sum;
}

int32_t SpeedFactorOfLevel(int32_t level) {
  if (level >= 20 && level <= 39) return 9;
  if (level >= 40 && level <= 59) return 8;
  if (level >= 60 && level <= 79) return 6;
  if (level >= 80 && level <= 99) return 4;
  if (level >= 100 && level <= 299) return 2;
  if (level >= 300 && level <= 600) return 0;
  return 10;
}

bool HasSpeedArt() { return qe_Role && qe_Role->HasArt(3004); }

bool IsSpecialSkillId(int32_t skillId) {
  const int32_t a = skillId / 100;
  if (a >= 5500 && a <= 5529) return true;
  static constexpr int32_t kArts[] = {1050, 1054, 1125, 1129, 1214, 1217, 1218, 1335, 1422, 1423, 1424, 1523,
                                      1526, 1527, 1914, 1915, 2130, 2225, 2311, 2314, 2315, 2514, 2517, 2518,
                                      2623, 2626, 2627, 2628, 2727, 3207, 3210, 3313, 3314, 3613, 3616};
  for (int32_t v : kArts)
    if (v == a) return true;
  return false;
}

int32_t ActionDuration(int32_t skillId, int32_t speedFactor) {
  const int64_t c = 1000 / (static_cast<int64_t>(KFMeasuredFrameRate()) + 1);
  const int32_t a = skillId / 100;
  int64_t result = 0;
  if (a > 10000) {
    const int64_t L = SelfArtLightFrames(a);
    const int64_t t = L < 25 ? 3 * int64_t{speedFactor} : 0;
    result = (c + t) * L;
  } else {
    int32_t frames = 0, pace = 0, steady = 0;
    LookupActionFrames(skillId, frames, pace, steady);
    if (frames == 0 && pace == 0) {
      result = 300;
    } else {
      const int64_t d = std::abs(pace - 20);
      result = (frames - steady) * (c + d * speedFactor / 10) + int64_t{steady} * (c + int64_t{speedFactor} * 30 / 10);
    }
    static constexpr int32_t kFixed[] = {1124, 2209, 2403, 2509, 2613, 3009, 3306, 3833, 3926, 3930,
                                         3941, 3957, 3969, 4013, 4014, 4015, 8014};
    bool fixed = a >= 3974 && a <= 3981;
    for (int32_t v : kFixed) fixed = fixed || v == a;
    if (fixed) result = 300;
  }
  if (result > 65500) result = 65500;
  if (result < 0) result = 0;
  return static_cast<int32_t>(result);
}
