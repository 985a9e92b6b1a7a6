// Secret book and manual rules: whether the character may read a book or manual from the bag, and for the
// secret books at which level the special art is learned. Pre-checks of the item window only.
#include <initializer_list>
#include <string>

#include "martial/qe_kf_fight.h"
#include "martial/qe_kf_rules.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "martial/qe_martialrecords.h"

const std::array<const char*, 18> SecretBookArtNames = {
    "野球拳", "降龙十八掌", "独孤九剑奥义", "六脉神剑", "打狗棒法", "胡家刀法", "金刚伏魔鞭法", "黯然销魂掌",
    "真．辟邪剑法", "西毒杖法", "金蛇剑法", "杨家霸王枪", "冰蚕掌法", "大金刚掌", "火焰刀法", "太极拳奥义",
    "白蟒鞭法", "逍遥御风诀"};

namespace {

struct ArtAt {
  int32_t art, level;
};

bool H(int32_t art, int32_t level) { return qe_Role && qe_Role->HasArtAtLevel(art, level); }
bool Knows(int32_t art) { return qe_Role && qe_Role->HasArt(art); }
bool Any(std::initializer_list<ArtAt> list) {
  for (const ArtAt& a : list)
    if (H(a.art, a.level)) return true;
  return false;
}
int32_t OnlineUnits() { return qe_MartialRecords ? qe_MartialRecords->OnlineTimeUnits : 0; }
uint16_t Basic(int kind) { return qe_Role ? qe_Role->arts[static_cast<size_t>(kind - 1)].level : 0; }
bool InFight() { return qe_KFFight != nullptr; }

// A sect condition: the sect id and a sect skill level of at least 100.
bool Sect(std::initializer_list<int> sects) {
  if (!qe_Role || qe_Role->sectSkill < 100) return false;
  for (int s : sects)
    if (qe_Role->GetSectId() == s) return true;
  return false;
}

// One row of a secret book: attribute minimums (strength, courage, comprehension, luck, composure,
// agility, constitution), a comprehension maximum, the castration need, experience minimums and the
// level of the book's basic skill.
struct BookRow {
  std::array<int, 7> min;
  int comprehensionMax;
  bool castrated;
  uint32_t combat, jianghu;
  int basicLevel;
};

bool RowHolds(const BookRow& r, int basicKind) {
  if (!qe_Role) return false;
  const Tqe_Role& p = *qe_Role;
  const std::array<int, 7> have = {p.strength, p.attribute31, p.attribute32, p.attribute33, p.attribute34, p.attribute35,
                                   p.constitution};
  for (size_t i = 0; i < 7; ++i)
    if (have[i] < r.min[i]) return false;
  if (p.attribute32 > r.comprehensionMax) return false;
  if (r.castrated && p.Castrated != 1) return false;
  if (p.combatExperience < r.combat || p.attribute68 < r.jianghu) return false;
  return Basic(basicKind) >= r.basicLevel;
}

struct Book {
  uint16_t code;
  int32_t art;
  int basicKind;
  BookRow row200, row150;
};

constexpr int X = 255;  // no comprehension maximum
//                       str  cou  com  luck comp agi  con
const Book kBooks[] = {
    {33613, 5524, 12, {{60, 0, 0, 55, 0, 0, 55}, X, false, 0, 60000, 130}, {{50, 0, 0, 50, 0, 0, 45}, X, false, 0, 60000, 130}},
    {33615, 5525, 12, {{60, 0, 50, 35, 0, 0, 40}, X, false, 0, 60000, 130}, {{50, 0, 40, 30, 0, 0, 40}, X, false, 0, 60000, 130}},
    {33705, 5526, 3, {{60, 0, 0, 50, 0, 45, 0}, X, false, 0, 45000, 130}, {{55, 0, 0, 40, 0, 40, 0}, X, false, 0, 45000, 130}},
    {33707, 5527, 12, {{60, 0, 50, 0, 40, 0, 50}, X, false, 0, 60000, 130}, {{55, 0, 45, 0, 30, 0, 45}, X, false, 0, 60000, 130}},
    {33709, 5528, 4, {{55, 30, 0, 35, 0, 60, 0}, X, false, 0, 60000, 130}, {{45, 20, 0, 30, 0, 45, 0}, X, false, 0, 60000, 130}},
    {33819, 5529, 12, {{55, 0, 30, 35, 0, 60, 0}, X, false, 0, 60000, 130}, {{45, 0, 20, 30, 0, 50, 0}, X, false, 0, 60000, 130}},
    {57978, 5522, 2, {{60, 0, 55, 0, 35, 0, 50}, X, false, 0, 50000, 130}, {{55, 0, 45, 0, 30, 0, 50}, X, false, 0, 50000, 130}},
    {57980, 5523, 12, {{60, 0, 0, 50, 0, 0, 40}, X, false, 0, 60000, 130}, {{50, 0, 0, 40, 0, 0, 35}, X, false, 0, 60000, 130}},
    {58668, 5508, 12, {{40, 30, 0, 60, 0, 45, 30}, X, false, 80000000, 100000, 130}, {{40, 30, 0, 50, 0, 45, 30}, X, false, 80000000, 100000, 130}},
    {58669, 5500, 12, {{60, 0, 0, 50, 0, 0, 55}, 25, false, 50000000, 50000, 130}, {{50, 0, 0, 40, 0, 0, 45}, 28, false, 50000000, 50000, 130}},
    {58670, 5501, 3, {{0, 35, 65, 45, 35, 0, 0}, X, false, 0, 50000, 130}, {{0, 30, 60, 40, 30, 0, 0}, X, false, 0, 50000, 130}},
    {58671, 5502, 7, {{0, 0, 60, 55, 35, 50, 0}, X, false, 0, 50000, 130}, {{0, 0, 55, 45, 30, 50, 0}, X, false, 0, 50000, 130}},
    {58672, 5510, 5, {{0, 28, 60, 40, 0, 50, 0}, X, false, 45000000, 50000, 130}, {{0, 28, 50, 30, 0, 45, 0}, X, false, 45000000, 50000, 130}},
    {58673, 5507, 1, {{60, 0, 50, 35, 0, 40, 0}, X, false, 45000000, 50000, 130}, {{50, 0, 40, 30, 0, 40, 0}, X, false, 45000000, 50000, 130}},
    {58674, 5509, 4, {{55, 25, 0, 0, 35, 55, 0}, X, false, 45000000, 50000, 130}, {{45, 20, 0, 0, 30, 40, 0}, X, false, 45000000, 50000, 130}},
    {58675, 5504, 12, {{60, 0, 0, 40, 0, 0, 50}, X, false, 0, 48000, 125}, {{50, 0, 0, 40, 0, 0, 45}, X, false, 0, 48000, 130}},
    {58676, 5503, 3, {{0, 30, 40, 0, 0, 50, 0}, X, true, 0, 48000, 130}, {{0, 25, 30, 0, 0, 45, 0}, X, true, 0, 48000, 130}},
    {58677, 5521, 5, {{55, 25, 50, 35, 0, 45, 0}, X, false, 45000000, 50000, 130}, {{45, 25, 50, 35, 0, 45, 0}, X, false, 45000000, 50000, 130}},
    {58678, 5505, 3, {{60, 0, 0, 50, 0, 45, 0}, X, false, 0, 45000, 130}, {{55, 0, 0, 40, 0, 40, 0}, X, false, 0, 45000, 130}},
};
// The 180 row of book 58668.
const BookRow k58668Row180 = {{40, 33, 0, 60, 0, 45, 33}, X, false, 80000000, 100000, 130};

bool IsOnlineTimeBook(uint16_t c) {
  return c == 33612 || c == 33614 || c == 33704 || c == 33706 || c == 33708 || c == 33818 ||
         (c >= 57967 && c <= 57973) || c == 57975 || c == 57976 || c == 57977 || c == 57979;
}

}  // namespace

bool HasArtAtLevel(int32_t artId, int32_t minLevel) { return H(artId, minLevel); }

uint16_t BookLearnLevel(uint16_t itemCode) {
  constexpr int32_t kUnits = 216000;  // 4,500 hours
  if (IsOnlineTimeBook(itemCode)) return OnlineUnits() >= kUnits ? 200 : 0;
  if (itemCode == 57974) return OnlineUnits() >= kUnits && qe_Role && qe_Role->Castrated == 1 ? 200 : 0;
  for (const Book& b : kBooks) {
    if (b.code != itemCode) continue;
    if (RowHolds(b.row200, b.basicKind) && SpecialArtPrerequisitesMet(b.art, 1)) return 200;
    if (itemCode == 58668 && RowHolds(k58668Row180, b.basicKind)) return 180;
    if (RowHolds(b.row150, b.basicKind) && SpecialArtPrerequisitesMet(b.art, 3)) return 150;
    return 0;
  }
  return 0;
}

bool SpecialArtPrerequisitesMet(int32_t art, int tier) {
  const bool t3 = tier == 3;
  switch (art) {
    case 5500: return Sect({26}) && Any({{2618, 180}, {2626, 200}});
    case 5501:
      if (!Sect({15, 19})) return false;
      if (!t3) return Any({{3869, 180}, {1526, 200}});
      return Any({{3869, 180}, {1909, 180}, {1521, 180}, {1526, 200}, {1527, 200}, {1914, 200}, {1523, 170}});
    case 5502: return Any({{2708, 180}, {2724, 180}, {2725, 200}, {2726, 200}});
    case 5503:
      if (!t3) return H(3810, 200);
      return H(3810, 150) && Any({{3874, 180}, {3869, 180}, {1521, 180}, {2309, 180}, {1526, 200}, {1527, 200},
                                  {1914, 200}, {2314, 200}, {2518, 200}, {1523, 170}, {2311, 170}});
    case 5504:
      if (!qe_Role || qe_Role->GetSectId() != 25) return false;
      return Any({{3898, 180}, {2517, 200}}) || (t3 && H(2514, 170));
    case 5505:
      return Any({{3874, 180}, {3869, 180}, {1521, 180}, {2309, 180}, {1420, 180}, {1421, 180}, {2126, 180},
                  {2724, 180}, {1526, 200}, {1527, 200}, {1914, 200}, {2314, 200}, {2518, 200}, {1422, 200},
                  {1423, 200}, {2128, 200}, {2726, 200}, {4018, 200}, {1523, 170}, {2311, 170}, {1424, 170}});
    case 5507:
      if (!t3) return (H(3883, 200) && H(3887, 200)) || Any({{3205, 180}, {3210, 200}, {3207, 170}});
      return H(3883, 100) && H(3887, 100) && Any({{3205, 180}, {3210, 200}, {3207, 170}});
    case 5508:
      return Any({{1107, 180}, {3607, 180}, {2618, 180}, {1040, 180}, {1209, 180}, {3898, 180}, {3800, 180},
                  {2605, 180}, {1210, 180}, {1054, 200}, {1129, 200}, {1217, 200}, {1218, 200}, {2315, 200},
                  {2517, 200}, {2626, 200}, {2628, 200}, {3313, 200}, {3616, 200}, {1050, 170}, {1125, 170},
                  {1214, 170}, {2514, 170}, {3613, 170}});
    case 5509: return Sect({10}) && H(1019, 200);
    case 5510:
      if (Sect({26})) {
        if (!t3) return H(2621, 80);
        return H(2621, 80) && Any({{2620, 180}, {2627, 200}, {2623, 170}});
      }
      if (Sect({21, 36}))
        return Any({{4020, 200}, {3607, 180}, {2126, 180}, {2125, 180}, {3616, 200}, {2128, 200}, {2129, 200}});
      return false;
    case 5521:
      if (qe_Role && qe_Role->GetSectId() == 33 && qe_Role->sectSkill < 100) return false;
      return H(3305, 200);
    case 5522: return Sect({23}) && Any({{3800, 180}, {2309, 180}, {2315, 200}, {2314, 200}, {4247, 200}});
    case 5523: return Sect({22}) && Any({{2224, 180}, {2234, 180}, {2235, 200}, {2236, 200}});
    case 5524: return Sect({10}) && Any({{1040, 180}, {1054, 200}, {1050, 170}});
    case 5525:
      if (Sect({32})) return Any({{3205, 180}, {3210, 200}, {4019, 200}, {3207, 170}, {3314, 170}});
      if (Sect({33})) return Any({{4019, 200}, {3313, 200}, {3308, 180}, {3314, 170}});
      return false;
    case 5526: return Sect({14}) && Any({{1420, 180}, {1421, 180}, {1422, 200}, {1423, 200}});
    case 5527: return Sect({11}) && Any({{1107, 180}, {1129, 200}, {1125, 170}});
    case 5528: return Sect({12}) && Any({{1209, 180}, {1210, 180}, {1217, 200}, {1218, 200}, {3827, 200}});
    case 5529:
      return Sect({13}) && Any({{1331, 180}, {1332, 180}, {1333, 180}, {1337, 200}, {1338, 200}, {1339, 200},
                                {1334, 170}});
    default: return false;
  }
}

void SpecialManualRefusal(uint16_t itemCode, std::string& text) {
  if (InFight()) {
    text = "战斗中不能使用此物品";
    return;
  }
  static const std::string kRefusal = "『条件不合，无法使用』！";
  text = kRefusal;
  if (!qe_Role) return;
  const Tqe_Role& p = *qe_Role;
  if (itemCode == 58998) {
    if (p.combatExperience >= 100000000u && !Knows(3801)) text.clear();
    return;
  }
  const bool whole = p.Castrated != 1;
  auto exp = [&](uint32_t combat, uint32_t jianghu) {
    return p.combatExperience >= combat && p.attribute68 >= jianghu;
  };
  bool first = false, attributes = false;
  uint16_t substitute = 0;
  switch (itemCode) {
    case 58652:
      first = exp(50000000, 48000) && whole && H(3805, 100) && H(3931, 60) && H(3504, 60) && !Knows(4023);
      attributes = p.attribute32 <= 20 && p.attribute33 >= 45 && p.constitution >= 50;
      substitute = 28206;
      break;
    case 58653:
      first = exp(48000000, 45000) && whole && !Knows(4024);
      attributes = p.attribute32 >= 70 && p.attribute33 >= 50 && p.constitution >= 48;
      substitute = 28207;
      break;
    case 58654:
      first = exp(44000000, 35000) && whole && !Knows(4025);
      attributes = p.attribute32 >= 65 && p.constitution >= 50;
      substitute = 28208;
      break;
    case 58655:
      first = exp(44000000, 43000) && whole && H(3809, 100) && !Knows(4026);
      attributes = p.attribute31 >= 35 && p.constitution >= 50;
      substitute = 28209;
      break;
    case 58656:
      first = exp(45000000, 40000) && whole && !Knows(4027);
      attributes = p.attribute32 >= 60 && p.attribute33 >= 50;
      substitute = 28210;
      break;
    case 58657:
      first = exp(45000000, 36000) && whole && H(2708, 150) && !Knows(4028);
      attributes = p.strength >= 45 && p.attribute33 >= 40 && p.attribute34 >= 40;
      substitute = 28211;
      break;
    case 58658:
      first = exp(38000000, 33000) && !Knows(4029);
      attributes = p.attribute31 >= 30 && p.attribute33 >= 40 && p.attribute35 >= 40;
      substitute = 28212;
      break;
    case 58659:
      first = exp(45000000, 38000) && !Knows(4030);
      attributes = p.attribute31 >= 28 && p.attribute34 >= 40;
      substitute = 28213;
      break;
    case 58660:
      first = exp(40000000, 34000) && whole && !Knows(4031);
      attributes = p.strength >= 45 && p.attribute32 >= 60 && p.constitution >= 45;
      substitute = 28214;
      break;
    case 58661:
      first = exp(43000000, 36000) && (H(3803, 60) || H(3843, 70)) && !Knows(4032);
      attributes = p.attribute31 >= 28 && p.attribute32 >= 50 && p.constitution >= 45;
      substitute = 28215;
      break;
    default: break;
  }
  if (first) text.clear();
  if (Basic(6) < 130) text = kRefusal;
  if (!text.empty()) return;
  text = kRefusal;
  if (attributes) {
    text.clear();
    return;
  }
  if (substitute != 0 && p.CheckItemCount(substitute, 0, 1)) text.clear();
}

void ArtSlotsFullRefusal(std::string& text) {
  text.clear();
  if (!qe_Role) return;
  for (const Tqe_SkillEntry& e : qe_Role->skills)
    if (e.skillId == 0) return;
  text = "身上武功已满,不能习得";
}

void ArtManualRefusal(std::string& text) {
  int32_t art = 0;
  try {
    art = std::stoi(text);
  } catch (const std::exception&) {
    art = 0;
  }
  text.clear();
  if (!qe_Role) return;
  const Tqe_Role& p = *qe_Role;
  int count = 0;
  for (const Tqe_SkillEntry& e : p.skills) {
    if (e.skillId == 0) continue;
    ++count;
    if (e.skillId == art) text = "身上已有此套武学";
  }
  const int limit = qe_ControlPanelState ? qe_ControlPanelState->ArtSlotLimit : 16;
  if (count >= limit) text = "身上武功已满,不能习得";
  if (!text.empty()) return;
  const bool whole = p.Castrated != 1;
  bool ok = true;
  if (art == 3809 || art == 3879) {
    ok = p.combatExperience >= 40000000u && OnlineUnits() >= 192000 && p.attribute33 >= 30 && Basic(3) >= 100 && whole;
    if (art == 3879) ok = ok && H(3809, 100);
  } else {
    ok = p.combatExperience >= 40000000u && p.attribute68 >= 30000 && OnlineUnits() >= 192000 &&
         Basic(6) >= 130 && Basic(14) >= 130;
    switch (art) {
      case 3827: ok = ok && Basic(4) >= 130 && whole; break;
      case 4010: ok = ok && Basic(12) >= 130; break;
      case 4018: ok = ok && Basic(3) >= 130 && whole; break;
      case 4019: ok = ok && Basic(1) >= 130 && whole; break;
      case 4020: ok = ok && Basic(5) >= 130 && whole; break;
      case 4021: ok = ok && Basic(12) >= 130 && whole; break;
      case 4247: ok = ok && Basic(2) >= 130; break;
      default: break;
    }
  }
  if (!ok) text = "条件不足";
}

int SecretBookNameIndex(uint16_t c) {
  if (c == 33612 || c == 33613) return 13;
  if (c == 33614 || c == 33615) return 14;
  if (c == 33706 || c == 33707) return 15;
  if (c == 33708 || c == 33709) return 16;
  if (c == 33818 || c == 33819) return 17;
  if (c >= 57967 && c <= 57977) return c - 57966;
  if (c == 57978) return 11;
  if (c == 57979 || c == 57980) return 12;
  if (c >= 58668 && c <= 58678) return c - 58668;
  return -1;
}

std::string SecretBookQuestion(uint16_t itemCode, uint16_t level) {
  const int index = SecretBookNameIndex(itemCode);
  const std::string name = index >= 0 ? SecretBookArtNames[static_cast<size_t>(index)] : "";
  return "「使用秘笈,将可获得" + name + "武功" + std::to_string(level) + "级，确定要使用吗？」";
}

int32_t ArtOfArtManual(uint16_t c) {
  switch (c) {
    case 57981: return 4247;
    case 58662: return 4021;
    case 58663: return 3827;
    case 58664: return 4019;
    case 58665: return 4018;
    case 58666: return 4010;
    case 58667: return 4020;
    case 58451: return 3809;
    case 58452: return 3879;
    default: return 0;
  }
}
