// The choice lists the character windows leave to this feature: the special-item records (19 used, 46
// received), the own team's members (20), the attributes of the equipped weapon to forget (24) and the
// true-martial values (45).
#include <string>

#include <cstdio>

#include "core/qe_fieldfmt.h"
#include "core/qe_msgbody.h"
#include "features/events/qe_event_collect.h"
#include "features/lists/qe_listframe.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "ui/qe_uiservices.h"

namespace lists {
namespace {

constexpr TFrame kAmuse{280, 150, 353, 217, "amuse21"};
constexpr TFrame kBoardC{290, 115, 274, 184, "cwugon1"};
constexpr TFrame kBoardD{285, 85, 295, 326, "cwugon2"};

void FillItemRecords(TVor_Form& w, int kind, const std::string& data) {
  Frame(w, kAmuse, kind == 19 ? "特殊物品使用纪录" : "特殊物品领取纪录", 0x001F, true, 0x0841, 20);
  Caption2(w, kind == 19 ? "物品名               已用/可用" : "物品名              已领取/可领取", 0xF800, 50);
  // Records of item code, count a and count b; a trailing part shorter than a record is ignored.
  for (TMsgBody in(data); in.Remaining() >= 4;) {
    const uint16_t code = in.U16();
    const int a = in.U8(), b = in.U8();
    w.AddLine("  " + FieldLeft(itemuse::ItemName(code), 26) + std::to_string(a) +
              (b == 0 ? std::string("/N") : "/" + std::to_string(b)));
  }
  w.Open(2);
}

void FillTeam(TVor_Form& w, const std::string& data) {
  Frame(w, kBoardD, "队伍成员", 0x001F, true, 0x0841, 30);
  for (size_t at = 0; at < data.size(); at += 16) w.AddLine(data.substr(at, 16));
  w.Open(1);
}

constexpr const char* AttributeName(int code) {
  switch (code) {
    case 1: return "视";
    case 2: return "隐";
    case 3: return "召";
    case 4: return "唤";
    case 11: return "爆";
    case 12: return "回";
    case 13: return "吸";
    case 14: return "补";
    case 15: return "攻";
    case 16: return "防";
    case 17: return "反";
    default: return "";
  }
}

void FillAttributesToForget(TVor_Form& w) {
  Frame(w, kBoardC, "请选择要遗忘的属性", 0x001F, true, 0x0841, 30);
  const uint16_t serial = qe_Role ? static_cast<uint16_t>(qe_Role->EquipSlot(6).amount) : 0;
  TWeaponAttributeRecord r;
  bool found = false;
  for (int i = 1; i <= 20 && !found; ++i) found = choices::WeaponAttributeRecordOf(i, r) && r.key == serial;
  if (found)
    for (auto [code, level] : {std::pair<int, int>{r.kindA, r.levelA}, std::pair<int, int>{r.kindB, r.levelB}}) {
      if (code == 0) continue;
      const std::string name = AttributeName(code);
      w.AddLine("属性:" + name + "  " + " 等级:" + std::to_string(level));
      w.RowTexts.push_back(name);
      w.RowValues.push_back(code);
    }
  BindChoiceList(w, 24);
  w.Open(1);
}

// The weapon class of an attribute weapon's item code (0 for other codes).
int WeaponClassOfItem(int code) {
  if (code >= 11180 && code <= 11184) return 1;
  if (code >= 14095 && code <= 14099) return 2;
  if (code >= 12181 && code <= 12185) return 3;
  if (code >= 15119 && code <= 15123) return 4;
  if (code >= 13105 && code <= 13109) return 5;
  if (code >= 18120 && code <= 18124) return 12;
  return 0;
}

// The weapon class of the equipped attribute weapon: its item code in the first of records 1..20 that holds
// the equipped serial (0 when none does).
int AttributeWeaponClass(uint16_t equipped) {
  if (!qe_MartialRecords) return 0;
  for (int i = 1; i <= 20; ++i) {
    const WeaponAttributeRecord& r = qe_MartialRecords->WeaponAttributes[static_cast<size_t>(i)];
    if (r.Amount == equipped) return WeaponClassOfItem(r.ItemCode);
  }
  return 0;
}

// The weapon class of the equipped cultivated weapon: the class byte of the first of its records 1 and 2 that
// holds the equipped serial, byte 1 standing for class 12 and any other for the byte less one (0 when none).
int CultivatedWeaponClass(uint16_t equipped) {
  if (!qe_RoleRecords) return 0;
  for (size_t i = 1; i <= 2; ++i) {
    const Tqe_RoleRecords::CustomWeaponRecord& r = qe_RoleRecords->CustomWeaponRecords[i];
    if (r.Id == equipped) return r.NameNumber == 1 ? 12 : r.NameNumber - 1;
  }
  return 0;
}

// The martial arts that 『爆』 of the equipped weapon may take: the learned arts whose attack class is the
// weapon's (art 2708 goes with class 12). Kind 7 asks for the cultivated weapon, kind 23 for an attribute
// weapon.
void FillBurstArts(TVor_Form& w, int kind, const std::string& data) {
  Frame(w, {280, 120, 290, 340, "child02"}, "请设定『爆』搭配的武功", 0x001F, false, 0x0841, 50);
  if (kind == 7) {
    w.Subtitle = "  投第10点后将无法更换属性武功！";
    w.SubtitleColour = 0xF800;
  }
  int serial = 0;
  for (char c : data) {
    if (c < '0' || c > '9' || serial > 0xFFFF) break;
    serial = serial * 10 + (c - '0');
  }
  w.Context = serial;
  const uint16_t equipped = qe_Role ? static_cast<uint16_t>(qe_Role->EquipSlot(6).amount) : 0;
  const int weaponClass = kind == 7 ? CultivatedWeaponClass(equipped) : AttributeWeaponClass(equipped);
  int k = 0;
  if (qe_Role && KFManager && weaponClass != 0)
    for (const Tqe_SkillEntry& e : qe_Role->skills) {
      if (e.skillId < 1 || e.skillId > 9999) continue;
      const int32_t index = KFManager->IndexOfSkill(e.skillId);
      const bool fits = index >= 0 && index < static_cast<int32_t>(KFManager->Attributes.size()) &&
                        KFManager->Attributes[static_cast<size_t>(index)].BasicKinds[0] == weaponClass;
      if (!fits && !(e.skillId == 2708 && weaponClass == 12)) continue;
      w.AddLine(std::to_string(++k) + "." + KFManager->GetSkillName(e.skillId));
      w.RowValues.push_back(e.skillId);
    }
  BindChoiceList(w, kind);
  w.Open(2);
}

// The seven true-martial values with their maxima; hovering a line shows what one point of it gives.
constexpr const char* kTrueMartialNames[7] = {"破甲霹雳式", "玉锁金钟诀", "掷象爆击篇", "御风闪避经",
                                              "凌云反击式", "玄修天勤篇", "傲天属性诀"};
constexpr int kTrueMartialMaxima[7] = {800, 800, 650, 650, 450, 500, 250};
constexpr const char* kTrueMartialHints[7] = {"每1点增加角色物理攻1",        "每1点增加角色物理防1",
                                              "每10点增加角色爆击率1%",      "每10点增加角色闪避率1%",
                                              "每10点增加角色反击率1%",      "每10点增加自修所获得的熟练度+1",
                                              "每10点增加任一属性1点"};

// The hovered line is 0-based; the hint wraps at 10 pixels per byte of its text.
void ZhenwuHint(TVor_Form&, int line) {
  if (line < 0 || line > 6) return;
  const std::string hint = kTrueMartialHints[line];
  UiText().DrawText(UiBackSurface(), 0, 333, 320, true, hint, 16, 10 * static_cast<int>(hint.size()), 0, 0x001F, 0);
}

void FillTrueMartial(TVor_Form& w) {
  Frame(w, kAmuse, "真武系统", 0x001F, true, 0x0841, 20);
  Caption2(w, "真武效果            现有值/最大值", 0xF800, 50);
  OnHover<ZhenwuHint>(w);
  const auto& values = EventCollection().trueMartial;
  for (size_t n = 0; n < 7; ++n) {
    char line[96];
    std::snprintf(line, sizeof line, "    %-20s%d/%d", kTrueMartialNames[n], values[n], kTrueMartialMaxima[n]);
    w.AddLine(line);
  }
  w.Open(2);
}

}  // namespace

bool FillMoreChoiceList(TVor_Form& w, int kind, const std::string& data) {
  switch (kind) {
    case 19:
    case 46: FillItemRecords(w, kind, data); return true;
    case 20: FillTeam(w, data); return true;
    case 7:
    case 23: FillBurstArts(w, kind, data); return true;
    case 24: FillAttributesToForget(w); return true;
    case 45: FillTrueMartial(w); return true;
    default: return false;
  }
}

}  // namespace lists
