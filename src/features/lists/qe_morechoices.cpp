// The choice lists the character windows leave to this feature: the special-item records (19 used, 46
// received), the own team's members (20) and the attributes of the equipped weapon to forget (24).
#include <string>

#include "core/qe_fieldfmt.h"
#include "features/lists/qe_listframe.h"
#include "role/qe_role.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"

namespace lists {
namespace {

constexpr TFrame kAmuse{280, 150, 353, 217, "amuse21"};
constexpr TFrame kBoardC{290, 115, 274, 184, "cwugon1"};
constexpr TFrame kBoardD{285, 85, 295, 326, "cwugon2"};

uint16_t Word(const std::string& d, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(d[at]) | (static_cast<uint8_t>(d[at + 1]) << 8));
}

void FillItemRecords(TVor_Form& w, int kind, const std::string& data) {
  Frame(w, kAmuse, kind == 19 ? "特殊物品使用纪录" : "特殊物品领取纪录", 0x001F, true, 0x0841, 20);
  Caption2(w, kind == 19 ? "物品名               已用/可用" : "物品名              已领取/可领取", 0xF800, 50);
  // Records of item code, count a and count b; a trailing part shorter than a record is ignored.
  for (size_t at = 0; at + 4 <= data.size(); at += 4) {
    const int a = static_cast<uint8_t>(data[at + 2]), b = static_cast<uint8_t>(data[at + 3]);
    w.AddLine("  " + FieldLeft(itemuse::ItemName(Word(data, at)), 26) + std::to_string(a) +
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

}  // namespace

bool FillMoreChoiceList(TVor_Form& w, int kind, const std::string& data) {
  switch (kind) {
    case 19:
    case 46: FillItemRecords(w, kind, data); return true;
    case 20: FillTeam(w, data); return true;
    case 24: FillAttributesToForget(w); return true;
    default: return false;
  }
}

}  // namespace lists
