#include "features/life/Mef_GearBonus.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "features/life/Sov_WeapPowerAdd.h"
#include "foundation/qe_itemdb.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_well.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "world/qe_worldhelp.h"

namespace {

constexpr uint16_t kSuit1[7] = {20056, 22065, 23042, 24039, 25054, 26069, 27133};
constexpr uint16_t kSuit2[7] = {20083, 22092, 23044, 24041, 25081, 26096, 27170};
constexpr uint16_t kIceStoppers[6] = {11179, 12180, 13104, 14094, 15118, 18119};

bool Wears(const Tqe_Role& role, uint16_t code) {
  for (int s = 1; s <= Tqe_Role::kEquipSlots; ++s)
    if (role.EquipSlot(s).Code() == code) return true;
  return false;
}

bool WearsSuit(const Tqe_Role& role, const uint16_t (&suit)[7]) {
  return std::all_of(std::begin(suit), std::end(suit), [&](uint16_t c) { return Wears(role, c); });
}

void AddAttribute(Tmef_HighLevelSkill& k, int32_t code, int32_t v) {
  switch (code) {
    case 47: k.AttackBonus += v; break;
    case 48: k.DefenceBonus += v; break;
    case 2101: k.SunAttack += v; break;
    case 2102: k.SunDefence += v; break;
    case 2201: k.MoonAttack += v; break;
    case 2202: k.MoonDefence += v; break;
    case 2301: k.StarAttack += v; break;
    case 2302: k.StarDefence += v; break;
    case 2401:
    case 2601:
      k.SunAttack += v;
      k.MoonAttack += v;
      k.StarAttack += v;
      break;
    case 2402:
    case 2602:
      k.SunDefence += v;
      k.MoonDefence += v;
      k.StarDefence += v;
      break;
    default: break;
  }
}

void AllDefences(Tmef_HighLevelSkill& k, int32_t v) {
  k.SunDefence += v;
  k.MoonDefence += v;
  k.StarDefence += v;
}

bool Running(const Tmef_HighLevelSkill& k, int blessing) { return k.BlessingTimers[static_cast<size_t>(blessing)] != 0; }

// A label left-aligned in `labelWidth` characters and a value right-aligned in `valueWidth`.
std::string BonusLine(const char* label, int labelWidth, int32_t value, int valueWidth) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%-*s%*d", labelWidth, label, valueWidth, value);
  return buffer;
}

}  // namespace

void AddVariantBonuses(Tmef_HighLevelSkill& k, uint16_t itemCode, uint16_t w, bool subtract) {
  const uint8_t kind = ItemRecordOfCode(itemCode).Kind;
  const bool attack = IsBagList1Kind(kind), defence = IsBagList2Kind(kind);
  if (!attack && !defence) return;
  int32_t* sides[3] = {attack ? &k.SunAttack : &k.SunDefence, attack ? &k.MoonAttack : &k.MoonDefence,
                       attack ? &k.StarAttack : &k.StarDefence};
  const int d = subtract ? -1 : 1;
  const int q = (w >> 2) & 3, h = (w >> 12) & 15, m = (w >> 8) & 15, l = (w >> 4) & 15;
  if (q >= 1) {
    if (h >= 1 && h <= 3) *sides[h - 1] += 5 * d;
    else if (h >= 4 && h <= 6) *sides[h - 4] += 15 * d;
  }
  if (q >= 2 && m >= 1 && m <= 3) *sides[m - 1] += 5 * d;
  if (q == 3) {
    if (l >= 1 && l <= 3) *sides[l - 1] += 5 * d;
    if (attack && l >= 6 && l <= 8) {
      int32_t* attacks[3] = {&k.SunAttack, &k.MoonAttack, &k.StarAttack};
      int32_t* defences[3] = {&k.SunDefence, &k.MoonDefence, &k.StarDefence};
      *attacks[l - 6] += 20 * d;
      *defences[l - 6] += 100 * d;
    }
  }
  if (subtract)
    for (int32_t* v : {&k.SunAttack, &k.MoonAttack, &k.StarAttack, &k.SunDefence, &k.MoonDefence, &k.StarDefence})
      *v = std::max(*v, 0);
}

void AddStateBonuses(Tmef_HighLevelSkill& k, const Tqe_Role& role) {
  // The internal art designated in the martial-art lantern (status word 36), when it is one of the guarding
  // arts and learned: its level to each defence.
  const auto art = static_cast<uint16_t>(role.status[36]);
  if (art == 2202 || art == 3843 || (art >= 4023 && art <= 4032))
    for (int i = 0; i < role.skillCount && i < Tqe_Role::kSkills; ++i)
      if (role.skills[static_cast<size_t>(i)].skillId == art) {
        AllDefences(k, role.skills[static_cast<size_t>(i)].level);
        break;
      }
  // The blessings of sun, moon and star, and the altars.
  if (Running(k, 0)) k.SunDefence += 200;
  if (Running(k, 1)) k.MoonDefence += 200;
  if (Running(k, 2)) k.StarDefence += 200;
  k.SunDefence += k.AltarBonuses[0] * 100;
  k.MoonDefence += k.AltarBonuses[1] * 100;
  k.StarDefence += k.AltarBonuses[2] * 100;
}

void SumGearSkillBonuses(Tmef_HighLevelSkill& k, const Tqe_Role& role, uint8_t variantMode) {
  k.SunAttack = k.SunDefence = k.MoonAttack = k.MoonDefence = k.StarAttack = k.StarDefence = 0;
  k.AttackBonus = k.DefenceBonus = 0;
  for (int s = 1; s <= Tqe_Role::kEquipSlots; ++s) {
    const Tqe_EquipSlot& slot = role.EquipSlot(s);
    const uint16_t code = slot.Code();
    if (code == 0 || ItemIndexOfCode(code) == 0 || SpecialItemKind(code) == 1) continue;
    const ItemRecord& r = ItemRecordOfCode(code);
    for (const auto& [attribute, value] : {std::pair{r.Attr1, r.Value1}, std::pair{r.Attr2, r.Value2}, std::pair{r.Attr3, r.Value3}})
      AddAttribute(k, attribute, value);
    if (r.SubKind == kAdvancedGearClass) AddVariantBonuses(k, code, static_cast<uint16_t>(slot.amount), variantMode == 1);
  }
  if (WearsSuit(role, kSuit1)) AllDefences(k, 400);
  if (WearsSuit(role, kSuit2)) AllDefences(k, 30);
  const auto owns = [&](uint16_t code) { return role.CheckItemCount(code, 0, 1); };
  if (owns(58396)) k.SunDefence += 100;
  if (owns(58397)) k.MoonDefence += 100;
  if (owns(58398)) k.StarDefence += 100;
  if (owns(58404)) AllDefences(k, 200);
  if (owns(58405)) AllDefences(k, 250);
  if (owns(58406)) AllDefences(k, 300);
  AddStateBonuses(k, role);
}

void SumGearIceBonuses(Tmef_HighLevelSkill& k, const Tqe_Role& role) {
  k.IceAttack = k.IceDefence = 0;
  for (int s = 1; s <= Tqe_Role::kEquipSlots; ++s) {
    const uint16_t code = role.EquipSlot(s).Code();
    if (code == 0 || ItemIndexOfCode(code) == 0) continue;
    const ItemRecord& r = ItemRecordOfCode(code);
    for (const auto& [attribute, value] : {std::pair{r.Attr1, r.Value1}, std::pair{r.Attr2, r.Value2}, std::pair{r.Attr3, r.Value3}}) {
      if (attribute == 2501 || attribute == 2601) k.IceAttack += value;
      if (attribute == 2502 || attribute == 2602) k.IceDefence += value;
    }
  }
  if (role.CheckItemCount(37147, 0, 1)) k.IceDefence += 100;
  if (Running(k, 3)) k.IceDefence += 200;
  for (int s = 1; s <= Tqe_Role::kEquipSlots; ++s) {
    const Tqe_EquipSlot& slot = role.EquipSlot(s);
    const uint16_t code = slot.Code();
    if (code == 0) continue;
    const int32_t special = SpecialItemKind(code);
    if (special >= 1 && special <= 3) continue;
    if (std::find(std::begin(kIceStoppers), std::end(kIceStoppers), code) != std::end(kIceStoppers)) return;
    const auto w = static_cast<uint16_t>(slot.amount);
    int32_t& target = s == 6 ? k.IceAttack : k.IceDefence;
    const int h = (w >> 12) & 15, m = (w >> 8) & 15, l = (w >> 4) & 15;
    if (h == 11) target += 5;
    else if (h == 12) target += 15;
    if (m == 12) target += 5;
    if (l == 11) target += 5;
    if (l == 12 && s == 6) {
      k.IceAttack += 20;
      k.IceDefence += 100;
    }
  }
  k.IceDefence += k.AltarBonuses[3] * 50;
}

void DrawBonusTotals(int x, int y, int mode, [[maybe_unused]] bool buttonShown) {
  if (!qe_HighLevelSkill || !qe_Chinese) return;
  const Tmef_HighLevelSkill& k = *qe_HighLevelSkill;
  int64_t attack = 0, defence = 0;
  if (qe_Role) {
    qe_Role->AttributeValue(47, attack);
    qe_Role->AttributeValue(48, defence);
  }
  // The sun, moon and star lines stand at the top of the bag and the ice lines low on its left, whether the
  // hundred-bag button shows below or not: the lines keep their places from one bag to the next.
  const int rowA = mode == 1 ? 75 : 82;
  const int rowD = mode == 1 ? 103 : 110;
  const int statsY = mode == 1 ? 316 : 361;
  const int iceY = mode == 1 ? 316 : 338;
  // Each text is a label and a value padded to byte columns, the columns 72 or 73 px apart: drawn plain, a
  // byte takes 8 px and a text ends a blank before the next column's label (outlined, at 9 px a byte, the value
  // would run into it).
  const auto draw = [&](int px, int py, uint16_t colour, int wrap, const std::string& text) {
    qe_Chinese->DrawText(px, py, 0, colour, 0, wrap, 16, text, UiBackSurface(), true);
  };
  // The blue sun lines and the red attack line do not read on the bag's grey: they stand on paper wells.
  const auto onPaper = [&](int px, int py, uint16_t colour, int wrap, const std::string& text) {
    DrawTextWell(UiBackSurface(), 0, px, py, text);
    draw(px, py, colour, wrap, text);
  };
  onPaper(x + 82, y + rowA, 31, 80, BonusLine("日攻", 4, k.SunAttack, 4));
  onPaper(x + 82, y + rowD, 31, 80, BonusLine("日防", 4, k.SunDefence, 4));
  draw(x + 154, y + rowA, 0xFFFF, 80, BonusLine("月攻", 4, k.MoonAttack, 4));
  draw(x + 154, y + rowD, 0xFFFF, 80, BonusLine("月防", 4, k.MoonDefence, 4));
  draw(x + 227, y + rowA, 2016, 80, BonusLine("星攻", 4, k.StarAttack, 4));
  draw(x + 227, y + rowD, 2016, 80, BonusLine("星防", 4, k.StarDefence, 4));
  onPaper(x + 320, y + statsY, 0xF800, 80, BonusLine("攻", 2, static_cast<int32_t>(attack), 5));
  draw(x + 387, y + statsY, 0xFFE0, 80, BonusLine("防", 2, static_cast<int32_t>(defence), 5));
  draw(x + 82, y + iceY, 2047, 150, "冰攻" + std::to_string(k.IceAttack));
  draw(x + 154, y + iceY, 2047, 150, "冰防" + std::to_string(k.IceDefence));
}

void InstallAdvancedGearHooks(bool on) {
  if (!on) {
    Tqe_Role::Links().sumGearBonuses = nullptr;
    Tqe_ItemForm::DrawBagStatsHook = nullptr;
    GrowthLinks().openWeaponPowerAdd = nullptr;
    return;
  }
  GrowthLinks().openWeaponPowerAdd = [] { Tsov_WeapPowerAdd::Open(); };
  Tqe_Role::Links().sumGearBonuses = [](int flag) {
    if (!qe_HighLevelSkill || !qe_Role) return;
    SumGearSkillBonuses(*qe_HighLevelSkill, *qe_Role, static_cast<uint8_t>(flag == 1 ? 1 : 0));
    SumGearIceBonuses(*qe_HighLevelSkill, *qe_Role);
  };
  Tqe_ItemForm::DrawBagStatsHook = [](int left, int top, bool buttonShown, int layout) {
    DrawBonusTotals(left, top, layout, buttonShown);
  };
}
