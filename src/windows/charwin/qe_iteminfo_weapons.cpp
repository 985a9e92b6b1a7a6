// The item tooltip's blocks that read the stage's and the control panel's records: the crafted and custom
// weapons (strength, armour strength, durability, weight, attribute texts and the crystal or powder mark),
// the control panel's two countdowns (item 37148) and the guardian's values (items 63026, 63027).
#include <iterator>
#include <string>

#include "windows/charwin/qe_itemform.h"
#include "martial/qe_kf_rules.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_hud.h"
#include "platform/clock.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_rolerecords.h"
#include "ui/qe_menu.h"

namespace {

const char* const kCustomWeaponNames[] = {"昊天爪", "雪饮刀", "湛蓝长矛", "天澄剑", "冷凝鞭", "神木仗"};
const char* const kGuardianStateNames[] = {"无",   "无力",  "流血",  "内伤",  "封穴",  "麻痹",
                                           "混乱", "伤害:", "装甲:", "力量:", "灵活:", "智慧:"};

void Put(Tqe_ItemInfoForm::TLine& line, const std::string& text, int x, int y, uint16_t colour) {
  line.Text = text;
  line.X = x;
  line.Y = y;
  line.Colour = colour;
}

// The common fields of a crafted and a custom weapon record.
struct TWeaponState {
  uint8_t Kind1 = 0, Level1 = 0, Kind2 = 0, Level2 = 0;
  uint16_t Durability = 0, MaxDurability = 0, BaseStrength = 0;
};

}  // namespace

std::string Tqe_ItemInfoForm::DurationText(int64_t seconds) {
  if (seconds <= 0) return {};
  std::string text;
  const auto part = [&text](int64_t v, const char* word) {
    if (v > 0) text += std::to_string(v) + word;
  };
  part(seconds / 86400, "天");
  part(seconds % 86400 / 3600, "小时");
  part(seconds % 3600 / 60, "分");
  part(seconds % 60, "秒");
  return text;
}

void Tqe_ItemInfoForm::WeaponLines(const ItemRecord& item, bool custom) {
  WeightLine.Text.clear();
  StateLine.Text.clear();
  StageLine1.Text.clear();
  StageLine2.Text.clear();
  StageLine3.Text.clear();
  if (!custom) PracticeLine.Text.clear();
  TWeaponState w;
  int record = 0;
  uint8_t flags = 0;
  if (qe_RoleRecords && qe_MartialRecords) {
    if (custom) {
      for (int i = 1; i <= 4 && record == 0; ++i) {
        const Tqe_RoleRecords::CustomWeaponRecord& r = qe_RoleRecords->CustomWeaponRecords[static_cast<size_t>(i)];
        if (r.Id != Amount) continue;
        record = i;
        w = {r.Kind1, r.Level1, r.Kind2, r.Level2, r.Durability, r.MaxDurability, r.BaseStrength};
        flags = r.Flags;
        NameLine.Text = r.NameNumber >= 1 && r.NameNumber <= 6 ? kCustomWeaponNames[r.NameNumber - 1] : "";
      }
    } else {
      for (int i = 1; i <= 40 && record == 0; ++i) {
        const WeaponAttributeRecord& r = qe_MartialRecords->WeaponAttributes[static_cast<size_t>(i)];
        if (r.Amount != Amount) continue;
        record = i;
        w = {r.Kind1, r.Value1, r.Kind2, r.Value2, r.Durability, r.MaxDurability, r.BaseStrength};
        flags = r.Flags;
      }
    }
  }
  // A custom weapon without its record shows only the item's own lines; a crafted one still takes the
  // slot game's figures below.
  if (record != 0) {
    int strength = w.BaseStrength;
    if (w.Kind1 == 15) strength += 50 * w.Level1;
    else if (w.Kind2 == 15) strength += 50 * w.Level2;
    Put(Block[4], "武器强度   +" + std::to_string(strength), 154, 130, 0xFFE0);
    const int armour = w.Kind1 == 16 ? w.Level1 : w.Kind2 == 16 ? w.Level2 : -1;
    if (armour >= 0) Put(Block[6], "防具强度   +" + std::to_string(50 * armour), 154, 149, 0xFFE0);
    else Block[6].Text.clear();
    const bool armourShown = !Block[6].Text.empty();
    const int y = armourShown ? 187 : 168;
    Put(Block[1], "耐久度：    /", 154, y, 0x07FF);
    Put(Block[2], std::to_string(w.Durability), w.Durability > 999 ? 215 : 219, y, 0xF800);
    Put(Block[3], std::to_string(w.MaxDurability), w.MaxDurability > 999 ? 258 : 262, y, 0xFFE0);
    Put(Block[5], "重量 " + std::to_string(item.Weight), 154, armourShown ? 168 : 149, 0xFFFF);
    ShowUseConditions();
    std::string first, second;
    if (custom) {
      CustomWeaponAttributeText(record, 1, first);
      CustomWeaponAttributeText(record, 2, second);
    } else {
      WeaponAttributeText(record, 1, first);
      WeaponAttributeText(record, 2, second);
    }
    WarningLine1.Text = first;
    WarningLine1.Y = Height - 80;
    WarningLine2.Text = second;
    WarningLine2.Y = Height - 60;
    const bool marked = custom ? (flags & 2) != 0 : (flags & 1) != 0;
    if (marked) Put(Block[7], custom ? "已使用过还原粉" : "无毁水晶效果存在", 90, 250, 0xFFE0);
    else Block[7].Text.clear();
  }
  if (!custom && OnlineLabaHook && OnlineLabaHook()) {
    Put(Block[4], "武器强度   +610", 154, 130, 0xFFE0);
    Block[2].Text = "1000";
    Block[3].Text = "1000";
  }
}

void Tqe_ItemInfoForm::PanelLines(int code) {
  const Tqe_ControlForm* panel = qe_ControlForm;
  if (!panel) return;
  if (code == 37148) {
    // The first countdown belongs to the panel's left column; the mouse there shows it.
    const bool first = qe_MenuHandler && qe_MenuHandler->MouseX >= 553 && qe_MenuHandler->MouseX <= 634 &&
                       qe_MenuHandler->MouseY >= 107 && qe_MenuHandler->MouseY <= 353;
    const Tqe_ControlForm::TCountdown& c = panel->Countdowns[first ? 0 : 1];
    int64_t left = c.Duration;
    if (c.Frozen == 0) left -= static_cast<int64_t>(static_cast<uint32_t>(CurrentTimeMs - c.Start) / 1000);
    if (left < 0) left = 0;
    RightLine1.Text = c.Frozen != 0 ? "剩余时间:(冻结)" : "剩余时间:";
    RightLine1.Colour = 0xFFE0;
    PlaceRight(RightLine1);
    RightLine2.Text = DurationText(left);
    RightLine2.Colour = 0xFFE0;
    PlaceRight(RightLine2);
  }
  if (code == 63026 || code == 63027) {
    Put(Block[4], "受创值:    " + std::to_string(panel->GuardianDamage) + "/" + std::to_string(panel->GuardianDamageMax),
        30, 180, 0xFFE0);
    Put(Block[5], "属性值:    " + std::to_string(panel->GuardianAttribute), 30, 200, 0xFFE0);
    const uint8_t s = panel->GuardianState;
    Put(Block[6], std::string("附加状态:  ") + (s < std::size(kGuardianStateNames) ? kGuardianStateNames[s] : ""), 30,
        220, 0xFFE0);
  }
}
