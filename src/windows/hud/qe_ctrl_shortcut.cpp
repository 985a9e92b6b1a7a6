#include "windows/hud/qe_ctrl_shortcut.h"

#include <algorithm>
#include <vector>

#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_fight.h"
#include "martial/qe_kf_rules.h"
#include "fight/RV_Buttons.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Use.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "martial/qe_martialrecords.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_inputhooks.h"
#include "world/qe_mapctrl.h"

namespace {

// An ancient-weapon record 1..20 of the stage controller belongs to the equipped weapon: its serial word is
// the weapon slot's amount word and (withCode) its code word the weapon's code.
bool AncientWeaponRecordFits(bool withCode) {
  if (!qe_Role || !qe_MartialRecords) return false;
  const Tqe_EquipSlot& weapon = qe_Role->equipSlots[5];
  if (weapon.itemCode == 0) return false;
  for (size_t i = 1; i <= 20; ++i) {
    const WeaponAttributeRecord& rec = qe_MartialRecords->WeaponAttributes[i];
    if (rec.Amount == 0 || rec.Amount != static_cast<uint16_t>(weapon.amount)) continue;
    if (!withCode || rec.ItemCode == weapon.Code()) return true;
  }
  return false;
}

// Attribute-weapon record 1 or 2 of the stage controller (the first special-weapon table) belongs to the
// equipped weapon: its first word is the weapon slot's amount word.
bool AttributeWeaponRecordFits() {
  if (!qe_Role) return false;
  const Tqe_EquipSlot& weapon = qe_Role->equipSlots[5];
  if (weapon.itemCode == 0) return false;
  for (int e = 1; e <= 2; ++e) {
    const uint16_t serial = qe_SpecialWeaponTables.Table1[e].Item;
    if (serial != 0 && serial == static_cast<uint16_t>(weapon.amount)) return true;
  }
  return false;
}

}  // namespace

namespace shortcut {

uint16_t ClayPuppet() { return qe_KFFight ? static_cast<uint16_t>(qe_KFFight->ClayFigurineSlot()) : 0; }
bool MeetsRequirements(uint16_t code) { return CheckItemUseConditions(code); }
bool CommandInput() {
  const TKFCombatant* own = qe_KFFight ? qe_KFFight->Own() : nullptr;
  if (!own || own->ActionGauge < TKFCombatant::kGaugeFull) return false;
  // The fight takes the own command while its command panel is open or a chosen command waits for its
  // target; an automatic or spectating fighter, and the screen of a ridden war NPC, take none.
  const TRV_Fight* f = ActiveFight;
  return !f || f->PanelOpen != 0 || f->PendingCommand != 0;
}
void BeginFightItemUse(uint16_t code, int16_t amount, uint8_t durability) {
  if (qe_KFFight) qe_KFFight->BeginFightItemUse(code, static_cast<uint16_t>(amount), durability);
}
int TradeSkillLevel() { return qe_Role ? static_cast<int>(qe_Role->attribute172) : 0; }
bool RefuseByFightState(int mode) { return RefuseItemUseByFightState(static_cast<uint8_t>(mode)); }
bool WeaponHasRecord(int kind) {
  if (kind == 1) return AncientWeaponRecordFits(true);
  if (kind == 3) return AncientWeaponRecordFits(false);
  if (kind == 2) return AttributeWeaponRecordFits();
  return false;
}
bool SpecialItemUse(uint16_t code, int16_t amount, uint8_t durability) {
  return CheckItemUseLimits(code, static_cast<uint16_t>(amount), durability);
}
bool TalismanPending() { return qe_KFFight && qe_KFFight->PendingAction() == 1; }
bool CanUseSectTalisman() { return ::CanUseSectTalisman(); }
bool InWarSafeZone() { return IsInWarSafeZone(); }

}  // namespace shortcut

namespace {

Tqe_ShortcutHooks DefaultShortcutHooks() {
  Tqe_ShortcutHooks h;
  h.sectArtStudy = [](uint16_t art) { return Tqe_ItemForm::CheckSectManualStudy(art); };
  return h;
}

}  // namespace

Tqe_ShortcutHooks& ShortcutHooks() {
  static Tqe_ShortcutHooks hooks = DefaultShortcutHooks();
  return hooks;
}

void ResetShortcutHooks() { ShortcutHooks() = DefaultShortcutHooks(); }

namespace {

bool CtrlShortcutIn(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool CtrlShortcutOneOf(int v, std::initializer_list<int> list) {
  for (int x : list)
    if (x == v) return true;
  return false;
}

void CtrlShortcutSend(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}

void CtrlShortcutNotice(const std::string& text) { CommandWorld().Notice(text); }

bool CtrlShortcutInFight() { return CommandWorld().FightExists(); }

// The map's screen flash of 70 frames.
void ScreenFlash() {
  if (qe_MapCtrl) qe_MapCtrl->StartScreenFlash();
}

// The slot being executed and the steps its rules share.
struct TCtrlShortcutRun {
  int slot = 0;
  Tqe_Role& role;
  uint16_t code = 0;
  int16_t amount = 0;
  uint8_t durability = 0;

  Tqe_ShortcutSlot& Slot() { return role.shortcutSlots[static_cast<size_t>(slot)]; }
  bool Find(int& index, int& list) const { return role.FindShortcutBagEntry(code, amount, index, list, durability); }
  void TakeOff() { role.RemoveShortcut(slot); }
  void Clear() {
    Tqe_ShortcutSlot& s = Slot();
    s.itemCode = 0;
    s.amount = 0;
    s.durability = 0;
    s.present = 0;
  }
  void Reset() { Slot() = Tqe_ShortcutSlot{}; }
  void Use() {
    int index = 0, list = 0;
    if (!Find(index, list)) return Clear();
    TakeOff();
    role.UseBagItem(list, index, 0);
  }
  void UseFromList3() {
    int index = 0, list = 0;
    if (!Find(index, list)) return Reset();
    TakeOff();
    role.UseBagItem(3, index, 0);
  }
  void Mark() {
    if (qe_Cursor) qe_Cursor->ShortcutSlot = static_cast<uint8_t>(slot);
  }
  // The list-3 entry the slot stands for: its stored index only inside the list and only when that entry
  // holds the slot's code; else the found one.
  int Linked(int found) {
    const Tqe_ShortcutSlot& s = Slot();
    if (s.linked && s.bagIndex < Tqe_Role::kListSize && role.bag[2][s.bagIndex].Code() == code) return s.bagIndex;
    return found;
  }
  void SetState(int index, uint8_t v, bool keepMark) {
    if (index < 0 || index >= Tqe_Role::kListSize) return;
    uint8_t& st = role.bag[2][static_cast<size_t>(index)].state;
    st = keepMark ? static_cast<uint8_t>((st & 0x80) | v) : v;
  }
  void CursorFromFile(const char* file, int n, bool setKind = true) {
    qe_ScreenCursors.LoadFile(n, file);
    if (setKind && qe_Cursor) qe_Cursor->SetKind(n);
  }
};

enum class TNext { Stop, ByKind };

using TRule = TNext (*)(TCtrlShortcutRun&);

struct TRuleRow {
  int lo, hi;
  TRule rule;
};

// ---------------------------------------------------------------- rules

TNext CtrlShortcutNothing(TCtrlShortcutRun&) { return TNext::Stop; }

TNext PlainUse(TCtrlShortcutRun& r) {
  r.Use();
  return TNext::Stop;
}

TNext UseUnlessFight(TCtrlShortcutRun& r) {
  if (CtrlShortcutInFight()) {
    if (r.code == 63585) CtrlShortcutNotice("战斗中不能使用此物品");
    return TNext::Stop;
  }
  r.Use();
  return TNext::Stop;
}

TNext InFightRefused(TCtrlShortcutRun&) {
  if (CtrlShortcutInFight()) {
    CtrlShortcutNotice("战斗中不能使用此物品");
    return TNext::Stop;
  }
  return TNext::ByKind;
}

TNext OnlyInFight(TCtrlShortcutRun& r) {
  if (!CtrlShortcutInFight()) {
    CtrlShortcutNotice("非战斗中,无法使用");
    return TNext::Stop;
  }
  if (r.code == 28272 && CtrlShortcutOneOf(InputHooks().FightKind(), {6, 10, 32})) return TNext::Stop;
  return TNext::ByKind;
}

// Pills with a timed-effect slot: slot, request byte, in-effect text.
struct TPill {
  uint16_t code;
  int slot, n;
  const char* text;
};
const TPill kCtrlShortcutPills[] = {
    {28256, 0, 1, "自修加倍丹药效中..."}, {58514, 1, 2, "海洋之心药效中..."}, {58515, 2, 3, "圣洁之心药效中..."},
    {58516, 3, 4, "热血之心药效中..."},   {58517, 4, 5, "涌泉之心药效中..."}, {28254, 5, 6, "正露丸药效中..."},
    {58524, 6, 7, "战斗狼烟药效中..."},   {28249, 7, 8, "朝阳无极丹药效中..."}, {28250, 8, 9, "烈阳乾坤丹药效中..."},
    {28251, 9, 10, "炽阳扭转丹药效中..."}, {58525, 10, 11, "幸运之星药效中..."},
};

bool Running(int slot) { return qe_ShortcutEffects.slots[static_cast<size_t>(slot)].start != 0; }

TNext CtrlShortcutTimedPill(TCtrlShortcutRun& r) {
  const TPill* pill = nullptr;
  for (const TPill& p : kCtrlShortcutPills)
    if (p.code == r.code) pill = &p;
  if (!pill) return TNext::Stop;
  if (CtrlShortcutIn(r.code, 28249, 28251) && CtrlShortcutInFight()) {
    const int k = InputHooks().FightKind();
    if (k == 6 || k == 18) return CtrlShortcutNotice("武林大会,无法食用此丹药"), TNext::Stop;
    if (k == 10) return CtrlShortcutNotice("门派比武,无法食用此丹药"), TNext::Stop;
    if (k == 32) return CtrlShortcutNotice("模拟比武,无法食用此丹药"), TNext::Stop;
  }
  if (Running(pill->slot)) return CtrlShortcutNotice(pill->text), TNext::Stop;
  if (r.code == 28256 && Running(12)) return CtrlShortcutNotice("自修加倍丹(大)药效中..."), TNext::Stop;
  if (r.code == 58515 && CtrlShortcutInFight()) return CtrlShortcutNotice("战斗中不能使用此物品"), TNext::Stop;
  if (CtrlShortcutIn(r.code, 28249, 28251) && (Running(7) || Running(8) || Running(9))) return CtrlShortcutNotice("丹药药效中..."), TNext::Stop;
  auto& s = qe_ShortcutEffects.slots[static_cast<size_t>(pill->slot)];
  s.code = r.code;
  s.amount = static_cast<uint16_t>(r.amount);
  s.durability = r.durability;
  plat::ByteWriter m;
  m.U8(0x9E).U8(0x50).U8(static_cast<uint8_t>(pill->n)).U8(1).U16(r.code).U16(static_cast<uint16_t>(r.amount)).U8(r.durability);
  CtrlShortcutSend(m.Take());
  int index = 0, list = 0;
  if (r.Find(index, list)) r.TakeOff();
  return TNext::Stop;
}

TNext CtrlShortcutLargeStudyPill(TCtrlShortcutRun& r) {
  if (Running(0)) return CtrlShortcutNotice("自修加倍丹药效中..."), TNext::Stop;
  auto& s = qe_ShortcutEffects.slots[12];
  s.code = r.code;
  s.amount = static_cast<uint16_t>(r.amount);
  s.durability = r.durability;
  return TNext::ByKind;
}

TNext CtrlShortcutDefencePill(TCtrlShortcutRun& r) {
  static const char* const kTexts[4] = {"烈日丹药效中...", "月痕丹药效中...", "星梦丹药效中...", "寒冰丹药效中..."};
  const int n = r.code == 28282 ? 4 : r.code - 28215;
  if (qe_ShortcutEffects.defence[static_cast<size_t>(n - 1)] != 0) return CtrlShortcutNotice(kTexts[n - 1]), TNext::Stop;
  CtrlShortcutSend(std::string{'\x9E', '\x4A', static_cast<char>(n), 1});
  int index = 0, list = 0;
  if (r.Find(index, list)) r.TakeOff();
  return TNext::Stop;
}

TNext CtrlShortcutCountedPill(TCtrlShortcutRun& r) {
  const int n = r.code - 28218;
  if (qe_ShortcutEffects.counted[static_cast<size_t>(n - 1)] == 2) return CtrlShortcutNotice("只能吃两颗唷"), TNext::Stop;
  CtrlShortcutSend(std::string{'\xA6', 9, static_cast<char>(n)});
  int index = 0, list = 0;
  if (r.Find(index, list)) r.TakeOff();
  return TNext::Stop;
}

// Study points and killing aura stored in an item: refusal, then the confirmation.
TNext CtrlShortcutStoredPoints(TCtrlShortcutRun& r) {
  struct TRow {
    uint16_t code;
    bool aura, below;  // refused below / above the bound
    int64_t bound;
    const char *refusal, *question;
  };
  static const TRow kRows[] = {
      {58264, false, true, 10000, "学点为10000以上才能记忆", "确定现在要记忆学点吗？"},
      {58265, false, false, 55200, "学点为55200以下才能记忆", "确定现在要把学点取出？"},
      {63523, false, true, 25000, "学点为25000以上才能记忆", "确定现在要记忆学点吗？"},
      {63524, false, false, 40200, "学点为40200以下才能记忆", "确定现在要把学点取出？"},
      {48026, false, true, 65200, "学点为65200才能记忆", "确定现在要记忆学点吗？"},
      {58181, false, true, 65200, "学点为65200才能记忆", "确定现在要记忆学点吗？"},
      {48027, false, false, 0, "学点为零才能使用", "确定现在要把学点取出？"},
      {58182, false, false, 0, "学点为零才能使用", "确定现在要把学点取出？"},
      {58399, true, true, 500000, "杀气需大于500000才能储存", "确定现在要储存杀气吗？"},
      {58400, true, false, 500000, "杀气需小于500000才能使用", "确定现在要把杀气取出？"},
  };
  for (const TRow& row : kRows) {
    if (row.code != r.code) continue;
    const int64_t v = row.aura ? r.role.killingAura : r.role.studyPoints;
    if (row.below ? v < row.bound : v > row.bound) return CtrlShortcutNotice(row.refusal), TNext::Stop;
    int index = 0, list = 0;
    if (!r.Find(index, list)) return r.Reset(), TNext::Stop;
    r.TakeOff();
    if (qe_OKCancelForm) {
      const uint16_t code = r.code;
      qe_OKCancelForm->Ask(index, row.question, [code](bool ok, int idx) {
        if (!ok || !qe_Role) return;
        qe_Role->UseBagItem(3, idx, 0);
        Tqe_Role& role = *qe_Role;
        switch (code) {
          case 58264: role.studyPoints = static_cast<uint16_t>(role.studyPoints - 10000); break;
          case 58265: role.studyPoints = static_cast<uint16_t>(role.studyPoints + 10000); break;
          case 63523: role.studyPoints = static_cast<uint16_t>(role.studyPoints - 25000); break;
          case 63524: role.studyPoints = static_cast<uint16_t>(role.studyPoints + 25000); break;
          case 58399: role.killingAura -= 500000; break;
          case 58400: role.killingAura += 500000; break;
          default:
            if (role.studyPoints >= 65200) role.studyPoints = 0;
            else if (role.studyPoints == 0) role.studyPoints = 65200;
            break;
        }
      });
    }
    return TNext::Stop;
  }
  return TNext::Stop;
}

TNext ItemToMessage(TCtrlShortcutRun& r) {
  static const uint16_t kCodes[] = {58011, 58425, 31161, 37268, 63018, 63019, 63020, 63021, 63022};
  static const uint8_t kSub[] = {1, 9, 10, 17, 12, 16, 13, 15, 14};
  for (size_t i = 0; i < std::size(kCodes); ++i)
    if (kCodes[i] == r.code) {
      CtrlShortcutSend(std::string{'\x98', '\x96', static_cast<char>(kSub[i]), 0, static_cast<char>(r.durability)});
      r.TakeOff();
      r.role.RemoveBagItem(r.code, r.amount, 0, r.durability);
    }
  return TNext::Stop;
}

TNext MerchantCall(TCtrlShortcutRun&) {
  CtrlShortcutSend(std::string("\x98\x04", 2));
  return TNext::Stop;
}

TNext WeddingCard(TCtrlShortcutRun& r) {
  Tqe_CommandForm* form = qe_CommandForm;
  if (!form) return TNext::ByKind;
  if (static_cast<uint32_t>(CurrentTimeMs - form->LastHelpCallTime) < 5000u) return TNext::Stop;
  plat::ByteWriter m;
  m.U8(0x8A).U8(0x10).U16(r.code).U16(static_cast<uint16_t>(r.amount)).U8(r.durability);
  CtrlShortcutSend(m.Take());
  form->LastHelpCallTime = CurrentTimeMs;
  return TNext::ByKind;
}

TNext BeggarBowl(TCtrlShortcutRun&) {
  if (CtrlShortcutInFight()) return CtrlShortcutNotice("战斗中不能使用"), TNext::Stop;
  if (qe_Role->GetSectId() != 26) return CtrlShortcutNotice("非丐帮"), TNext::Stop;
  if (CommandWorld().OwnMap() % 1000 != 0) return CtrlShortcutNotice("必须在野外才能使用"), TNext::Stop;
  CtrlShortcutSend(std::string("\x94\x04", 2));
  return TNext::Stop;
}

// Targeted work tools: the tool goes into targeted action, the request tells the server.
TNext CtrlShortcutWorkTool(TCtrlShortcutRun& r) {
  int index = 0, list = 0;
  if (r.Find(index, list)) {
    r.SetState(r.Linked(index), 4, false);
    if (qe_MsgSender) qe_MsgSender->SendShortcutUse(r.code, r.amount, r.durability);
    r.role.SetTargetedAction(r.code, r.amount, r.durability);
  }
  r.Clear();
  r.Mark();
  return TNext::Stop;
}

TNext TargetedProduct(TCtrlShortcutRun& r) {
  const int map = CommandWorld().OwnMap();
  if (map == 9122 && !CtrlShortcutOneOf(r.code, {45403, 45423, 45007, 45021, 45034, 45038})) return TNext::Stop;
  if (map == 9123 && !CtrlShortcutOneOf(r.code, {45401, 45421, 45010, 45023, 45035, 45039})) return TNext::Stop;
  int index = 0, list = 0;
  if (r.Find(index, list)) {
    r.SetState(r.Linked(index), 4, false);
    r.role.SetTargetedItemUse(r.code, r.amount, r.durability);
  }
  r.Clear();
  r.Mark();
  if (CtrlShortcutOneOf(r.code, {45018, 45021, 45023, 45026}) && qe_MsgSender)
    qe_MsgSender->SendShortcutUse(r.code, r.amount, r.durability);
  return TNext::Stop;
}

TNext Campfire(TCtrlShortcutRun& r) {
  if (CommandWorld().SceneKind() != 0) return CtrlShortcutNotice("此地不能生火"), TNext::Stop;
  if (r.role.vehicleCode != 0 || r.role.boatValue != 0) return CtrlShortcutNotice("目前状态无法生火"), TNext::Stop;
  if (r.code == 45028) {
    CtrlShortcutNotice("找个好地方，起个火烤肉去罗");
    r.CursorFromFile("cursor\\Cur56_02.ani", 51);
    if (qe_Cursor && qe_CommandForm) {
      Tqe_CommandForm* form = qe_CommandForm;
      qe_Cursor->SetClickCallback([form](int x, int y) {
        if (qe_CommandForm == form) form->PlaceCampfire(x + CommandWorld().CameraX(), y + CommandWorld().CameraY());
      });
    }
    return TNext::Stop;
  }
  CtrlShortcutNotice("放置营火堆上即可烤肉");
  r.CursorFromFile("cursor\\Cur57_02.ani", 51, false);
  r.CursorFromFile("cursor\\Cur58_02.ani", 52, false);
  if (qe_Cursor) {
    qe_Cursor->SetKind(51);
    qe_Cursor->SetClickCallback([](int, int) {});
  }
  return TNext::Stop;
}

TNext CtrlShortcutFirework(TCtrlShortcutRun& r) {
  if (CtrlShortcutInFight()) return TNext::Stop;
  int index = 0, list = 0;
  if (r.Find(index, list)) {
    r.TakeOff();
    r.CursorFromFile("cursor\\cur46_01.ani", 44, false);
    if (qe_Cursor) {
      qe_Cursor->SetCommandArgs(static_cast<int16_t>(r.code), r.amount, r.durability);
      qe_Cursor->Cancel();
      qe_Cursor->SetKind(44);
      qe_Cursor->SetTargetMode(true);
    }
  }
  r.Clear();
  r.Mark();
  return TNext::Stop;
}

TNext TextFirework(TCtrlShortcutRun& r) {
  if (CtrlShortcutInFight()) return TNext::Stop;
  int index = 0, list = 0;
  if (r.Find(index, list) && qe_TextInputForm && qe_CommandForm) {
    Tqe_CommandForm* form = qe_CommandForm;
    qe_TextInputForm->AskText("请输入烟火要产生的字(最多8个字)", [form](bool ok, const std::string& t) {
      if (qe_CommandForm == form) form->OnMarkTextEntered(ok, t);
    });
    r.Clear();
    r.Mark();
  }
  return TNext::Stop;
}

TNext HuntOrder(TCtrlShortcutRun& r) {
  if (!qe_CommandForm || !qe_TextInputForm) return TNext::Stop;
  Tqe_CommandForm* form = qe_CommandForm;
  form->HuntCode = r.code;
  form->HuntAmount = static_cast<uint16_t>(r.amount);
  form->HuntDurability = r.durability;
  qe_TextInputForm->AskText("输入要追杀的玩家名字", [form](bool ok, const std::string& t) {
    if (qe_CommandForm == form) form->OnTargetNameEntered(ok, t);
  });
  r.Mark();
  return TNext::Stop;
}

TNext Sustenance(TCtrlShortcutRun&) { return TNext::ByKind; }

// ---------------------------------------------------------------- more rules

int CtrlShortcutFightKind() { return InputHooks().FightKind(); }

TNext FightState(TCtrlShortcutRun& r) {
  const bool fight = CtrlShortcutInFight();
  switch (r.code) {
    case 28055: case 28056: case 28267: case 28331: case 28268:
      if (fight && r.code == 28268 && CtrlShortcutFightKind() == 32) return CtrlShortcutNotice("模拟比武,无法使用"), TNext::Stop;
      if (fight && CtrlShortcutFightKind() == 10) return CtrlShortcutNotice("门派竞技中无法使用此道具"), TNext::Stop;
      return TNext::ByKind;
    case 28169:
      if (r.role.status[12] == 0) return CtrlShortcutNotice("没有中生死符"), TNext::Stop;
      return TNext::ByKind;
    case 28172:
      if (r.role.status[9] > 30) return CtrlShortcutNotice("昏迷中......"), TNext::Stop;
      if (!fight)
        for (int i = 0; i <= 27; ++i)
          if (i != 17) r.role.status[static_cast<size_t>(i)] = 0;
      return TNext::ByKind;
    case 48020:
      if (fight) return TNext::ByKind;
      {
        int index = 0, list = 0;
        const bool found = r.Find(index, list);
        r.TakeOff();
        if (found) r.role.UseBagItem(3, index, 0);
      }
      return TNext::Stop;
    default: return TNext::ByKind;
  }
}

TNext HorseItem(TCtrlShortcutRun& r) {
  if (!CommandWorld().Riding()) return CtrlShortcutNotice("无马匹跟随"), TNext::Stop;
  r.Use();
  return TNext::Stop;
}

TNext NotForMerchants(TCtrlShortcutRun& r) {
  if (IsMerchantLook(CommandWorld().OwnBodyKind())) return CtrlShortcutNotice("此角色无法使用..."), TNext::Stop;
  r.Use();
  return TNext::Stop;
}

TNext MerchantOnly(TCtrlShortcutRun& r) {
  if (r.role.MerchantItemActive == 1) return CtrlShortcutNotice("已经在使用中..."), TNext::Stop;
  if (!IsMerchantLook(CommandWorld().OwnBodyKind())) return CtrlShortcutNotice("非商人不能用..."), TNext::Stop;
  r.Use();
  return TNext::Stop;
}

TNext FestivalMessage(TCtrlShortcutRun& r) {
  static const struct {
    uint16_t code;
    uint8_t b;
  } kRows[] = {{58110, 4}, {31062, 2}, {31080, 5}, {40774, 1}, {40917, 3}};
  for (const auto& row : kRows)
    if (row.code == r.code) {
      if (r.code != 40917) {
        int index = 0, list = 0;
        if (r.Find(index, list)) r.TakeOff();
      }
      CtrlShortcutSend(std::string{'\x98', 3, static_cast<char>(row.b)});
      if (r.code == 40917) CtrlShortcutNotice("祝端午节愉快...");
      ScreenFlash();
    }
  return TNext::Stop;
}

TNext RememberedMessage(TCtrlShortcutRun& r) {
  plat::ByteWriter m;
  m.U8(0x98).U8(8).U16(r.code).U16(static_cast<uint16_t>(r.amount)).U8(r.durability);
  CtrlShortcutSend(m.Take());
  if (qe_CommandForm) {
    qe_CommandForm->RememberedCode = r.code;
    qe_CommandForm->RememberedAmount = static_cast<uint16_t>(r.amount);
    qe_CommandForm->RememberedDurability = r.durability;
  }
  return TNext::Stop;
}

TNext DiceItems(TCtrlShortcutRun& r) {
  if (CtrlShortcutInFight()) return TNext::Stop;
  int index = 0, list = 0;
  if (!r.Find(index, list)) return r.Clear(), TNext::Stop;
  r.TakeOff();
  CtrlShortcutSend(std::string{'\x57', static_cast<char>(r.code == 48013 ? 5 : 6)});
  return TNext::Stop;
}

TNext ShipBell(TCtrlShortcutRun&) {
  CtrlShortcutSend(std::string("\x9E\x40", 2));
  return TNext::ByKind;
}

TNext CtrlShortcutSectManual(TCtrlShortcutRun& r) {
  static const struct {
    uint16_t code, sect;
  } kRows[] = {{33542, 27}, {33617, 14}, {33781, 13}, {58184, 10}, {58185, 11}, {58186, 12}, {58187, 15}, {58188, 23},
               {58189, 25}, {58190, 19}, {58191, 32}, {58192, 36}, {58193, 33}, {58194, 26}, {64806, 21}, {64807, 22}};
  for (const auto& row : kRows)
    if (row.code == r.code) {
      if (r.role.GetSectId() != row.sect) return CtrlShortcutNotice("此抄本非所属门派的物品"), TNext::Stop;
      CtrlShortcutSend(std::string("\xA3\x01", 2));
    }
  return TNext::Stop;
}

TNext ActionTool(TCtrlShortcutRun& r) {
  Tmef_HighLevelSkill::HoldActionTool(static_cast<uint16_t>(r.code), static_cast<int16_t>(r.amount), r.durability);
  int index = 0, list = 0;
  if (r.Find(index, list)) r.TakeOff();
  else r.Clear();
  const char* file = CtrlShortcutOneOf(r.code, {45204, 45259, 45311})   ? "cursor\\cur08_03.ani"
                     : CtrlShortcutOneOf(r.code, {45211, 45266, 45318}) ? "cursor\\cur14_03.ani"
                                                             : "cursor\\cur01_04.ani";
  r.CursorFromFile(file, 63);
  if (qe_Cursor) qe_Cursor->SetTargetMode(true);
  return TNext::Stop;
}

void RememberInForm(const TCtrlShortcutRun& r) {
  if (!qe_CommandForm) return;
  qe_CommandForm->RememberedCode = r.code;
  qe_CommandForm->RememberedAmount = static_cast<uint16_t>(r.amount);
  qe_CommandForm->RememberedDurability = r.durability;
}

bool IsRestoringTool(int code) { return CtrlShortcutIn(code, 45227, 45229) || CtrlShortcutIn(code, 45282, 45284) || CtrlShortcutIn(code, 45334, 45336); }

// Tools whose window belongs to the advanced skills (exploring and restoring): the item is remembered, taken
// off the bar and its window opened; a restoring tool then goes on by its kind.
TNext SkillWindowTool(TCtrlShortcutRun& r) {
  const bool restoring = IsRestoringTool(r.code);
  if (!restoring && r.role.vehicleCode != 0) return CtrlShortcutNotice("在渡轮上无法探勘"), TNext::Stop;
  RememberInForm(r);
  int index = 0, list = 0;
  if (r.Find(index, list)) r.TakeOff();
  else r.Clear();
  CommandWorld().Open(TCommandWindow::ItemWindow, r.code);
  return restoring ? TNext::ByKind : TNext::Stop;
}

// Worker tokens: the next click on a player invites him as a worker (the advanced skills' click handler).
TNext WorkerToken(TCtrlShortcutRun& r) {
  RememberInForm(r);
  int index = 0, list = 0;
  if (r.Find(index, list)) r.TakeOff();
  else r.Clear();
  if (qe_Cursor) qe_Cursor->SetKind(6);
  if ((r.code == 45416 || r.code == 45436) && qe_CommandForm) qe_CommandForm->WorkerFlag = 1;
  if (qe_Cursor) qe_Cursor->SetClickCallback(ShortcutHooks().inviteWorkerClick);
  return TNext::ByKind;
}

TNext CraftingTool(TCtrlShortcutRun& r);

// Recipe crafting tools of the life skills: the life-skill entry a tool needs must have a level (the same
// entries as the bag's item use; 45411 and 45431 make leather, a hunter's work).
TNext RecipeTool(TCtrlShortcutRun& r) {
  static const struct {
    uint16_t code;
    uint8_t entry;
  } kNeeds[] = {{45404, 0}, {45424, 0}, {45419, 1}, {45439, 1}, {45412, 2}, {45413, 2}, {45432, 2}, {45433, 2},
                {45409, 4}, {45410, 4}, {45411, 4}, {45429, 4}, {45430, 4}, {45431, 4}, {45402, 5}, {45422, 5},
                {45414, 6}, {45434, 6}, {45406, 9}, {45407, 9}, {45426, 9}, {45427, 9}, {45418, 10}, {45438, 10}};
  for (const auto& n : kNeeds)
    if (n.code == r.code && n.entry < r.role.lifeSkills.size() && r.role.lifeSkills[n.entry].lifeLevel == 0)
      return CtrlShortcutNotice("技能等级不足.."), TNext::Stop;
  return CraftingTool(r);
}

// Crafting tools: the entry is held as a tool while its chooser is open.
TNext CraftingTool(TCtrlShortcutRun& r) {
  r.Clear();
  int index = 0, list = 0;
  if (!r.Find(index, list)) return TNext::Stop;
  const int entry = r.Linked(index);
  r.SetState(entry, 4, true);
  r.role.actionCode = r.code;
  r.role.actionValue = r.amount;
  r.role.actionKind = r.durability;
  CommandWorld().Open(TCommandWindow::ItemWindow, r.code);
  r.Mark();
  if (qe_MsgSender) qe_MsgSender->SendShortcutUse(r.code, r.amount, r.durability);
  qe_ToolUseLocked = 1;  // until the server's word on the tool
  r.SetState(entry, 0, true);
  return TNext::Stop;
}

TNext PumpkinOrTree(TCtrlShortcutRun& r) {
  if (r.role.lifeSkills[8].lifeLevel <= 4) return CtrlShortcutNotice("农夫技能等级必须5级以上"), TNext::Stop;
  if (r.role.GetOrganizationId() == 0) return CtrlShortcutNotice("你不是组织成员"), TNext::Stop;
  r.Mark();
  r.CursorFromFile("cursor\\Cur44_01.ani", 54);
  if (qe_Cursor && qe_CommandForm) {
    Tqe_CommandForm* form = qe_CommandForm;
    const bool pumpkin = r.code == 44232;
    qe_Cursor->SetClickCallback([form, pumpkin](int x, int y) {
      if (qe_CommandForm != form) return;
      const int mx = x + CommandWorld().CameraX(), my = y + CommandWorld().CameraY();
      pumpkin ? form->PlantPumpkin(mx, my) : form->PlantTree(mx, my);
    });
    form->RememberedCode = r.code;
  }
  return TNext::Stop;
}

TNext SnowmanOrCastle(TCtrlShortcutRun& r) {
  if (r.role.GetOrganizationId() == 0) return CtrlShortcutNotice("你不是组织成员"), TNext::Stop;
  if (CommandWorld().SceneKind() != 0) return CtrlShortcutNotice(r.code == 58106 ? "此地不能堆雪人" : "此地不能堆沙堡"), TNext::Stop;
  r.TakeOff();
  const int n = r.code == 58106 ? 59 : 102;
  r.CursorFromFile("cursor\\Cur61_02.ani", n);
  if (qe_Cursor) qe_Cursor->SetClickCallback(nullptr);
  return TNext::Stop;
}

TNext Throwable(TCtrlShortcutRun& r) {
  static const char* const kTexts[3][4] = {
      {"骑马不能进行雪球pk", "坐马车不能进行雪球pk", "航海不能进行雪球pk", "目前状态不能进行雪球pk"},
      {"骑马不能放鞭炮", "坐马车不能放鞭炮", "航海不能放鞭炮", "目前状态不能放鞭炮"},
      {"骑马不能丢水球", "坐马车不能丢水球", "航海不能丢水球", "目前状态不能丢水球"}};
  const int which = r.code == 58107 ? 0 : r.code == 58109 ? 1 : 2;
  const int reason = CommandWorld().BusyReason(1);
  if (reason >= 1 && reason <= 4) return CtrlShortcutNotice(kTexts[which][reason - 1]), TNext::Stop;
  r.TakeOff();
  static const char* const kFiles[3] = {"cursor\\cur60_02.ani", "cursor\\cur63_02.ani", "cursor\\cur68_02.ani"};
  r.CursorFromFile(kFiles[which], 57);
  if (qe_Cursor) qe_Cursor->SetClickCallback(nullptr);
  return TNext::Stop;
}

TNext PlacingCode(TCtrlShortcutRun& r) {
  const int n = r.code == 58590 ? 70 : 71;
  r.CursorFromFile(r.code == 58590 ? "cursor\\Cur62_02.ani" : "cursor\\cur24_02.ani", n);
  if (qe_Cursor) {
    qe_Cursor->ItemIndex = r.code;
    qe_Cursor->SetClickCallback(nullptr);
  }
  r.Mark();
  return TNext::Stop;
}

TNext CtrlShortcutTargetCursor56(TCtrlShortcutRun& r) {
  r.Mark();
  r.CursorFromFile("cursor\\Cur59_02.ani", 56);
  if (qe_Cursor) qe_Cursor->SetTargetMode(true);
  return TNext::Stop;
}

TNext CtrlShortcutWish(TCtrlShortcutRun& r) {
  if (!qe_TextInputForm || !qe_CommandForm) return TNext::Stop;
  Tqe_CommandForm* form = qe_CommandForm;
  qe_TextInputForm->AskText("请输入你的许愿语", [form](bool ok, const std::string& t) {
    if (qe_CommandForm == form) form->OnPlacedTextEntered(ok, t);
  });
  qe_TextInputForm->Editor->SetMaxLength(32);
  r.Mark();
  return TNext::Stop;
}

TNext MouseFirework(TCtrlShortcutRun& r) {
  int index = 0, list = 0;
  const bool found = r.Find(index, list);
  if (found) r.TakeOff();
  if (Tqe_CommandForm::MapFireworkHook)
    Tqe_CommandForm::MapFireworkHook(CommandWorld().MouseX(), CommandWorld().MouseY(), 2, 2);
  ScreenFlash();
  if (found) r.role.UseBagItem(3, index, 0);
  return TNext::Stop;
}

// Items whose window belongs to another subsystem; the rule's own part is the item's window.
TNext ItemWindowThenKind(TCtrlShortcutRun& r) {
  // The teleport items need a place that may be left (58117 is not asked on map 1624 in a fight); their
  // answers read the item kept pending.
  const bool skipTest = r.code == 58117 && CtrlShortcutInFight() && CommandWorld().OwnMap() == 1624;
  const auto& canTeleport = ItemUseHooks().canTeleportHere;
  if (!skipTest && canTeleport && !canTeleport()) return TNext::Stop;
  ItemUsePending().UseItemVariant = r.durability;
  ItemUsePending().TravelItemCode = r.code;
  if (qe_CommandForm) qe_CommandForm->RememberedDurability = r.durability;
  CommandWorld().Open(TCommandWindow::ItemWindow, r.code);
  r.Mark();
  return TNext::ByKind;
}

TNext ItemWindowOnly(TCtrlShortcutRun& r) {
  if (CtrlShortcutOneOf(r.code, {37125, 58423}) && CtrlShortcutInFight()) return CtrlShortcutNotice("战斗中不能使用"), TNext::Stop;
  if (r.code == 58257 && shortcut::TradeSkillLevel() == 0)
    return CtrlShortcutNotice("商道等级不足"), TNext::Stop;
  if (r.code == 45016 && r.role.arts[8].level <= 19) return CtrlShortcutNotice("基本毒术需达20级以上"), TNext::Stop;
  if (r.code == 37116 && !shortcut::WeaponHasRecord(3))
    return CtrlShortcutNotice("请先装备上古武器"), TNext::Stop;
  if (r.code == 40759 && r.role.CheckItemCount(40785, 0, 1)) return CtrlShortcutNotice("请先卸下盟主令牌"), TNext::Stop;
  if (r.code == 58099) {
    const int sect = r.role.GetSectId();
    if (sect >= 1 && sect <= 99 && sect != 19) return CtrlShortcutNotice("你不是恒山派"), TNext::Stop;
    if (r.role.arts[9].level <= 79) return CtrlShortcutNotice("基本医术必须80级以上"), TNext::Stop;
  }
  if (CtrlShortcutIn(r.code, 40304, 40306) || CtrlShortcutIn(r.code, 58509, 58512) || CtrlShortcutIn(r.code, 40497, 40499) || r.code == 40759) {
    int index = 0, list = 0;
    if (r.Find(index, list)) {
      r.SetState(index, 0, false);
      CommandWorld().Open(TCommandWindow::ItemWindow, r.code);
    }
    r.Clear();
    return TNext::Stop;
  }
  CommandWorld().Open(TCommandWindow::ItemWindow, r.code);
  if (CtrlShortcutOneOf(r.code, {37125, 58423})) {
    int index = 0, list = 0;
    if (r.Find(index, list)) {
      r.TakeOff();
      r.role.UseBagItem(3, index, 0);
    }
  }
  return CtrlShortcutOneOf(r.code, {58256, 58257}) ? TNext::ByKind : TNext::Stop;
}

TNext Seeds(TCtrlShortcutRun& r) {
  if (CommandWorld().InParty()) return CtrlShortcutNotice("组队中 不能工作"), TNext::Stop;
  const int grade = r.code <= 59630 ? 1 : r.code <= 59663 ? 2 : 3;
  const int base = grade == 1 ? 59600 : grade == 2 ? 59633 : 59666;
  const auto& tier = ItemUseHooks().skillTier;
  if (!tier || tier(r.code - base, 9, grade) == 0) return CtrlShortcutNotice("此进阶技能等级不足 无法种植"), TNext::Stop;
  InputHooks().AdvancedSkillSetWorkState(2);
  int index = 0, list = 0;
  if (r.Find(index, list) && list == 4 && index >= 0 && index < Tqe_Role::kListSize) {
    r.role.bag[3][static_cast<size_t>(index)].state = 0x11;
    r.role.SetTargetedItemUse(r.code, r.amount, r.durability);
  }
  r.Clear();
  return TNext::Stop;
}

TNext CtrlShortcutFishing(TCtrlShortcutRun& r) {
  if (r.role.lifeSkills[9].lifeLevel <= 30) return CtrlShortcutNotice("捕鱼技能等级不足"), TNext::Stop;
  int index = 0, list = 0;
  if (r.Find(index, list)) {
    r.SetState(r.Linked(index), 4, false);
    r.role.SetTargetedItemUse(r.code, r.amount, r.durability);
  }
  r.Clear();
  r.Mark();
  return TNext::Stop;
}

TNext CombatSkillItem(TCtrlShortcutRun& r) {
  if (!CtrlShortcutInFight()) return CtrlShortcutNotice("非战斗中,无法使用"), TNext::Stop;
  r.Use();
  return TNext::Stop;
}

TNext FightStateRefusal(TCtrlShortcutRun& r) {
  auto refuses = [](int mode) { return shortcut::RefuseByFightState(mode); };
  const bool fight = CtrlShortcutInFight();
  if (r.code == 28011 && refuses(1)) return TNext::Stop;
  if (r.code == 28171 && (refuses(0) || refuses(1))) return TNext::Stop;
  if (r.code == 48017 && refuses(fight ? 2 : 0)) return TNext::Stop;
  return TNext::ByKind;
}

TNext WeaponItem(TCtrlShortcutRun& r) {
  if (CtrlShortcutInFight()) return TNext::Stop;
  const bool attribute = CtrlShortcutIn(r.code, 44048, 44050);
  if (!shortcut::WeaponHasRecord(attribute ? 2 : 1))
    return CtrlShortcutNotice(attribute ? "请先装备属性武器" : "请先装备上古武器"), TNext::Stop;
  r.Use();
  return TNext::Stop;
}

TNext ShipOrder(TCtrlShortcutRun& r) {
  const auto& h = ShortcutHooks();
  if (!(h.captainAboard && h.captainAboard()) || r.role.boatValue == 0) return CtrlShortcutNotice("在船上是船长才能使用"), TNext::Stop;
  plat::ByteWriter m;
  m.U8(0x98).U8(10).U16(r.code).U16(static_cast<uint16_t>(r.amount)).U8(r.durability);
  CtrlShortcutSend(m.Take());
  return TNext::Stop;
}

TNext MerchantTool(TCtrlShortcutRun& r) {
  if (!IsMerchantLook(CommandWorld().OwnBodyKind())) return CtrlShortcutNotice("此角色无法使用..."), TNext::Stop;
  if (r.role.MerchantItemActive == 1) return CtrlShortcutNotice("已经在使用中..."), TNext::Stop;
  int index = 0, list = 0;
  if (!r.Find(index, list)) return r.Clear(), TNext::Stop;
  r.TakeOff();
  r.role.UseBagItem(list, index, 0);
  r.role.MerchantItemActive = 1;
  return TNext::Stop;
}

TNext PoisonBowl(TCtrlShortcutRun& r) {
  if (r.role.arts[8].level <= 59) return CtrlShortcutNotice("基毒等级未达六十级，不能使用蛊毒钵"), TNext::Stop;
  int index = 0, list = 0;
  if (r.Find(index, list)) {
    r.role.actionCode = r.code;
    r.role.actionValue = r.amount;
    r.role.actionKind = r.durability;
    CommandWorld().Open(TCommandWindow::ItemWindow, r.code);
  }
  return TNext::Stop;
}

TNext HengshanTool(TCtrlShortcutRun& r) {
  const int sect = r.role.GetSectId();
  if (sect >= 1 && sect <= 99 && sect != 19) return CtrlShortcutNotice("你不是恒山派"), TNext::ByKind;
  r.Clear();
  int index = 0, list = 0;
  if (!r.Find(index, list)) return TNext::Stop;
  r.SetState(index, 4, true);
  r.role.actionCode = r.code;
  r.role.actionValue = r.amount;
  r.role.actionKind = r.durability;
  CommandWorld().Open(TCommandWindow::ItemWindow, r.code);
  r.Slot().bagIndex = static_cast<uint16_t>(index);
  r.Slot().linked = 1;
  r.Mark();
  r.SetState(index, 0, true);
  return TNext::Stop;
}

TNext GatheringTool(TCtrlShortcutRun& r) {
  if (CtrlShortcutIn(r.code, 16121, 16125)) {
    if (r.role.lifeSkills[8].lifeLevel == 0) return CtrlShortcutNotice("技能等级不足.."), TNext::Stop;
    InputHooks().AdvancedSkillSetWorkState(3);
  }
  int index = 0, list = 0;
  if (r.Find(index, list) && index >= 0 && index < Tqe_Role::kListSize) {
    r.role.bag[3][static_cast<size_t>(index)].state = 0x11;
    r.role.SetTargetedItemUse(r.code, r.amount, r.durability);
  }
  r.Clear();
  InputHooks().AdvancedSkillSetWorkState(1);
  return TNext::Stop;
}

TNext MultiPurposeForm(TCtrlShortcutRun& r) {
  if (CommandWorld().AlternateFlag()) return TNext::Stop;
  CommandWorld().Open(TCommandWindow::ItemWindow, r.code);
  CtrlShortcutSend(std::string("\x31\xAF\x02", 3));
  return TNext::Stop;
}

TNext RestoringDoll(TCtrlShortcutRun& r) {
  if (CtrlShortcutInFight()) return TNext::Stop;
  if (!shortcut::WeaponHasRecord(3)) return CtrlShortcutNotice("请先装备上古武器"), TNext::Stop;
  if (qe_OKCancelForm) {
    const int slot = r.slot;
    qe_OKCancelForm->Ask(slot, "确定使用还原娃娃?", [](bool ok, int s) {
      if (!ok || !qe_Role || s < 0 || s >= Tqe_Role::kShortcutSlots) return;
      int index = 0, list = 0;
      if (qe_Role->FindShortcutBagEntry(37114, 0, index, list, 200)) {
        qe_Role->RemoveShortcut(s);
        qe_Role->UseBagItem(list, index, 0);
      } else {
        Tqe_ShortcutSlot& slotRef = qe_Role->shortcutSlots[static_cast<size_t>(s)];
        slotRef.itemCode = slotRef.amount = 0;
        slotRef.durability = slotRef.present = 0;
      }
    });
  }
  return TNext::Stop;
}

// The sect art manuals: the art they teach is the record's taught-art word (byte 174, not the required art of
// byte 158); the bag window's sect study check tells its own refusal.
TNext ArtManual(TCtrlShortcutRun& r) {
  const uint16_t art = ItemRecordOfCode(r.code).KindParam;
  const std::string name = KFManager ? KFManager->GetSkillName(art, 0) : std::string();
  if (!r.role.CheckSkillRequirement(art, 1, 2)) return CtrlShortcutNotice(name + "等级不足"), TNext::Stop;
  if (r.role.CheckSkillRequirement(art, 200, 2)) return CtrlShortcutNotice(name + "等级超过200级"), TNext::Stop;
  const auto& h = ShortcutHooks();
  if (!(h.sectArtStudy && h.sectArtStudy(art))) return TNext::Stop;
  int index = 0, list = 0;
  if (!r.Find(index, list)) return TNext::Stop;
  r.TakeOff();
  r.role.UseBagItem(list, index, 0);
  if (qe_CommandForm) {
    qe_CommandForm->RememberedCode = r.code;
    qe_CommandForm->RememberedAmount = static_cast<uint16_t>(r.amount);
    qe_CommandForm->RememberedDurability = r.durability;
  }
  return TNext::Stop;
}

TNext CtrlShortcutForbiddenManual(TCtrlShortcutRun& r) {
  Tqe_Role& role = r.role;
  if (role.CheckSkillRequirement(3004, 0, 2)) return CtrlShortcutNotice("已有葵花宝典武功"), TNext::Stop;
  if (role.attribute31 <= 29) return CtrlShortcutNotice("胆识不足"), TNext::Stop;
  if (role.attribute32 <= 39) return CtrlShortcutNotice("悟性不足"), TNext::Stop;
  if (role.attribute35 <= 49) return CtrlShortcutNotice("机敏不足"), TNext::Stop;
  if (role.attribute68 <= 45999) return CtrlShortcutNotice("江湖历练不足"), TNext::Stop;
  if (role.arts[5].level <= 99) return CtrlShortcutNotice("基本内功不足"), TNext::Stop;
  Tqe_CommandWorld& w = CommandWorld();
  if (w.PlayTimeFlag() && static_cast<int64_t>(w.OnlineTimeUnits()) * 75 / 3600 > 1000)
    return CtrlShortcutNotice("上线时数不足"), TNext::Stop;
  if (role.attribute37 != 0) {
    int index = 0, list = 0;
    if (r.Find(index, list)) role.UseBagItem(3, index, 0);
    return TNext::Stop;
  }
  if (qe_OKCancelForm && qe_CommandForm) {
    Tqe_CommandForm* form = qe_CommandForm;
    qe_OKCancelForm->Ask(0, "欲练神功，引刀自宫", [form](bool ok, int v) {
      if (qe_CommandForm == form) form->OnCastrationAnswer(ok, v);
    });
  }
  return TNext::Stop;
}

// Sorted by code; the first row holding the code runs.
const std::vector<TRuleRow>& Rules() {
  static const std::vector<TRuleRow> rows = [] {
    std::vector<TRuleRow> v = {
        {23045, 23046, CtrlShortcutNothing},   {28206, 28215, CtrlShortcutNothing},   {31132, 31132, CtrlShortcutNothing},  {31134, 31134, CtrlShortcutNothing},
        {40331, 40331, CtrlShortcutNothing},   {40333, 40333, CtrlShortcutNothing},   {40515, 40515, CtrlShortcutNothing},  {40840, 40840, CtrlShortcutNothing},
        {48024, 48024, CtrlShortcutNothing},   {48028, 48028, CtrlShortcutNothing},   {48030, 48032, CtrlShortcutNothing},  {48034, 48034, CtrlShortcutNothing},
        {48037, 48037, CtrlShortcutNothing},   {48041, 48041, CtrlShortcutNothing},   {58414, 58414, CtrlShortcutNothing},  {58536, 58538, CtrlShortcutNothing},
        {58636, 58636, CtrlShortcutNothing},   {63064, 63064, CtrlShortcutNothing},   {63553, 63553, CtrlShortcutNothing},  {63575, 63575, CtrlShortcutNothing},
        {28166, 28166, InFightRefused}, {28178, 28184, InFightRefused}, {28270, 28272, OnlyInFight},
        {28276, 28277, PlainUse},  {37113, 37113, PlainUse},  {37117, 37121, PlainUse}, {37132, 37135, PlainUse},
        {44087, 44087, PlainUse},  {48040, 48040, PlainUse},  {48042, 48043, PlainUse}, {58589, 58589, PlainUse},
        {63561, 63562, PlainUse},
        {28062, 28062, UseUnlessFight}, {28269, 28269, UseUnlessFight}, {28273, 28273, UseUnlessFight},
        {28388, 28388, UseUnlessFight}, {31082, 31082, UseUnlessFight}, {33035, 33035, UseUnlessFight},
        {35053, 35053, UseUnlessFight}, {40295, 40295, UseUnlessFight}, {40332, 40332, UseUnlessFight},
        {40781, 40781, UseUnlessFight}, {48008, 48008, UseUnlessFight}, {58241, 58242, UseUnlessFight},
        {58596, 58602, UseUnlessFight}, {58637, 58637, UseUnlessFight}, {63010, 63010, UseUnlessFight},
        {63538, 63538, UseUnlessFight}, {63585, 63585, UseUnlessFight},
        {28256, 28256, CtrlShortcutTimedPill}, {58514, 58517, CtrlShortcutTimedPill}, {28254, 28254, CtrlShortcutTimedPill}, {58524, 58525, CtrlShortcutTimedPill},
        {28249, 28251, CtrlShortcutTimedPill}, {28311, 28311, CtrlShortcutLargeStudyPill},
        {28216, 28218, CtrlShortcutDefencePill}, {28282, 28282, CtrlShortcutDefencePill}, {28219, 28221, CtrlShortcutCountedPill},
        {58264, 58265, CtrlShortcutStoredPoints}, {63523, 63524, CtrlShortcutStoredPoints}, {48026, 48027, CtrlShortcutStoredPoints},
        {58181, 58182, CtrlShortcutStoredPoints}, {58399, 58400, CtrlShortcutStoredPoints},
        {58011, 58011, ItemToMessage}, {58425, 58425, ItemToMessage}, {31161, 31161, ItemToMessage},
        {37268, 37268, ItemToMessage}, {63018, 63022, ItemToMessage},
        {40787, 40787, MerchantCall}, {40386, 40386, WeddingCard}, {40420, 40420, BeggarBowl},
        {45003, 45004, CtrlShortcutWorkTool}, {45009, 45009, CtrlShortcutWorkTool}, {45012, 45013, CtrlShortcutWorkTool}, {45019, 45019, CtrlShortcutWorkTool},
        {45022, 45022, CtrlShortcutWorkTool}, {45025, 45025, CtrlShortcutWorkTool},
        {45001, 45001, TargetedProduct}, {45007, 45007, TargetedProduct}, {45010, 45010, TargetedProduct},
        {45014, 45014, TargetedProduct}, {45018, 45018, TargetedProduct}, {45021, 45021, TargetedProduct},
        {45023, 45023, TargetedProduct}, {45026, 45026, TargetedProduct}, {45033, 45040, TargetedProduct},
        {45214, 45214, TargetedProduct}, {45269, 45269, TargetedProduct}, {45321, 45321, TargetedProduct},
        {45401, 45401, TargetedProduct}, {45403, 45403, TargetedProduct}, {45408, 45408, TargetedProduct},
        {45421, 45421, TargetedProduct}, {45423, 45423, TargetedProduct}, {45428, 45428, TargetedProduct},
        {45028, 45029, Campfire},  {37007, 37011, CtrlShortcutFirework}, {37013, 37015, CtrlShortcutFirework}, {37012, 37012, TextFirework},
        {48036, 48036, HuntOrder}, {31142, 31142, Sustenance},
        {28055, 28056, FightState}, {28169, 28169, FightState}, {28172, 28172, FightState},
        {28267, 28268, FightState}, {28331, 28331, FightState}, {48020, 48020, FightState},
        {40825, 40826, HorseItem}, {58638, 58640, NotForMerchants}, {58642, 58642, NotForMerchants},
        {63023, 63024, NotForMerchants}, {63522, 63522, NotForMerchants}, {63533, 63533, NotForMerchants},
        {63583, 63584, NotForMerchants}, {58593, 58593, MerchantOnly},
        {58110, 58110, FestivalMessage}, {31062, 31062, FestivalMessage}, {31080, 31080, FestivalMessage},
        {40774, 40774, FestivalMessage}, {40917, 40917, FestivalMessage},
        {37180, 37180, RememberedMessage}, {41014, 41014, RememberedMessage}, {48013, 48014, DiceItems},
        {58449, 58449, ShipBell}, {58005, 58005, CtrlShortcutForbiddenManual}, {33618, 33619, ArtManual},
        {33782, 33784, ArtManual}, {33542, 33542, CtrlShortcutSectManual}, {33617, 33617, CtrlShortcutSectManual}, {33781, 33781, CtrlShortcutSectManual},
        {58184, 58194, CtrlShortcutSectManual}, {64806, 64807, CtrlShortcutSectManual},
        {45204, 45204, ActionTool}, {45211, 45211, ActionTool}, {45251, 45251, ActionTool}, {45259, 45259, ActionTool},
        {45266, 45266, ActionTool}, {45302, 45302, ActionTool}, {45311, 45311, ActionTool}, {45318, 45318, ActionTool},
        {45354, 45354, ActionTool},
        {45201, 45203, SkillWindowTool}, {45206, 45208, SkillWindowTool}, {45210, 45210, SkillWindowTool},
        {45221, 45223, SkillWindowTool}, {45227, 45229, SkillWindowTool}, {45233, 45235, WorkerToken},
        {45256, 45258, SkillWindowTool}, {45261, 45263, SkillWindowTool}, {45265, 45265, SkillWindowTool},
        {45276, 45278, SkillWindowTool}, {45282, 45284, SkillWindowTool}, {45288, 45290, WorkerToken},
        {45308, 45310, SkillWindowTool}, {45313, 45315, SkillWindowTool}, {45317, 45317, SkillWindowTool},
        {45328, 45330, SkillWindowTool}, {45334, 45336, SkillWindowTool}, {45340, 45342, WorkerToken},
        {45416, 45416, WorkerToken}, {45436, 45436, WorkerToken},
        {45205, 45205, RecipeTool}, {45209, 45209, RecipeTool}, {45212, 45213, RecipeTool}, {45215, 45220, RecipeTool},
        {45224, 45226, RecipeTool}, {45239, 45244, RecipeTool}, {45252, 45255, RecipeTool}, {45260, 45260, RecipeTool},
        {45264, 45264, RecipeTool}, {45267, 45268, RecipeTool}, {45270, 45275, RecipeTool}, {45279, 45281, RecipeTool},
        {45294, 45298, RecipeTool}, {45303, 45306, RecipeTool}, {45312, 45312, RecipeTool}, {45316, 45316, RecipeTool},
        {45319, 45320, RecipeTool}, {45322, 45327, RecipeTool}, {45331, 45333, RecipeTool}, {45346, 45350, RecipeTool},
        {45355, 45358, RecipeTool}, {45402, 45402, RecipeTool}, {45404, 45404, RecipeTool}, {45406, 45407, RecipeTool},
        {45409, 45414, RecipeTool}, {45418, 45419, RecipeTool}, {45422, 45422, RecipeTool}, {45424, 45424, RecipeTool},
        {45426, 45427, RecipeTool}, {45429, 45434, RecipeTool}, {45438, 45439, RecipeTool},
        {45006, 45006, CraftingTool}, {45011, 45011, CraftingTool}, {45017, 45017, CraftingTool},
        {45020, 45020, CraftingTool}, {45024, 45024, CraftingTool}, {40145, 40145, CraftingTool},
        {45230, 45232, CraftingTool}, {45236, 45238, CraftingTool}, {45245, 45247, CraftingTool},
        {45285, 45287, CraftingTool}, {45291, 45293, CraftingTool}, {45299, 45301, CraftingTool},
        {45337, 45339, CraftingTool}, {45343, 45345, CraftingTool}, {45351, 45353, CraftingTool},
        {45415, 45415, CraftingTool}, {45417, 45417, CraftingTool}, {45420, 45420, CraftingTool},
        {45435, 45435, CraftingTool}, {45437, 45437, CraftingTool}, {45440, 45440, CraftingTool},
        {44232, 44232, PumpkinOrTree}, {44234, 44234, PumpkinOrTree}, {58106, 58106, SnowmanOrCastle},
        {63012, 63012, SnowmanOrCastle}, {58107, 58107, Throwable}, {58109, 58109, Throwable},
        {58465, 58465, Throwable}, {58590, 58590, PlacingCode}, {37380, 37380, PlacingCode},
        {40992, 40992, CtrlShortcutTargetCursor56}, {58215, 58215, CtrlShortcutTargetCursor56}, {58108, 58108, CtrlShortcutWish},
        {37130, 37130, MouseFirework}, {58422, 58422, MouseFirework}, {58643, 58643, MouseFirework},
        {58118, 58118, ItemWindowThenKind}, {48022, 48022, ItemWindowThenKind}, {58117, 58117, ItemWindowThenKind},
        {58256, 58257, ItemWindowOnly}, {58012, 58016, ItemWindowOnly}, {58006, 58006, ItemWindowOnly},
        {40304, 40306, ItemWindowOnly}, {58509, 58512, ItemWindowOnly}, {40497, 40499, ItemWindowOnly},
        {40759, 40759, ItemWindowOnly}, {37125, 37125, ItemWindowOnly}, {58423, 58423, ItemWindowOnly},
        {45016, 45016, ItemWindowOnly}, {44097, 44097, ItemWindowOnly}, {37114, 37114, RestoringDoll},
        {37116, 37116, ItemWindowOnly}, {63011, 63011, ItemWindowOnly}, {58099, 58099, ItemWindowOnly},
        {59601, 59630, Seeds}, {59634, 59663, Seeds}, {59667, 59696, Seeds},
        {45002, 45002, CtrlShortcutFishing}, {45405, 45405, CtrlShortcutFishing}, {45425, 45425, CtrlShortcutFishing},
        {58603, 58635, CombatSkillItem},
        {28011, 28011, FightStateRefusal}, {28171, 28171, FightStateRefusal}, {48017, 48017, FightStateRefusal},
        {44048, 44050, WeaponItem}, {37111, 37112, WeaponItem}, {37115, 37115, WeaponItem}, {48009, 48009, ShipOrder},
        {58641, 58641, MerchantTool}, {45031, 45031, PoisonBowl}, {58098, 58098, HengshanTool},
        {16121, 16125, GatheringTool}, {44201, 44205, GatheringTool}, {44211, 44211, GatheringTool},
        {44218, 44222, GatheringTool}, {44226, 44229, GatheringTool}, {44231, 44231, GatheringTool},
        {55001, 55003, GatheringTool}, {55028, 55048, GatheringTool}, {37309, 37313, MultiPurposeForm},
    };
    std::sort(v.begin(), v.end(), [](const TRuleRow& a, const TRuleRow& b) { return a.lo < b.lo; });
    return v;
  }();
  return rows;
}

TRule RuleOf(uint16_t code) {
  const auto& rows = Rules();
  auto it = std::upper_bound(rows.begin(), rows.end(), static_cast<int>(code),
                             [](int c, const TRuleRow& row) { return c < row.lo; });
  if (it == rows.begin()) return nullptr;
  --it;
  return code <= it->hi ? it->rule : nullptr;
}

// ---------------------------------------------------------------- by kind

// The fight scene number of the running fight (0 without one).
int32_t FightScene() { return ActiveFight ? ActiveFight->SceneId : 0; }

void Consumable(TCtrlShortcutRun& r, int kind) {
  const bool fight = CtrlShortcutInFight();
  if (fight && kind >= 18 && kind <= 21 && CtrlShortcutFightKind() == 12 && CtrlShortcutIn(FightScene(), 9601, 9603))
    return CtrlShortcutNotice("团体切磋模式不可使用");
  if (fight && (kind == 18 || kind == 19 || kind == 20 || kind == 32)) {
    if (CtrlShortcutOneOf(r.code, {28165, 28176, 28201, 28275, 48025, 63555}) || CtrlShortcutIn(r.code, 28185, 28196) || CtrlShortcutIn(r.code, 28351, 28353))
      return CtrlShortcutNotice("战斗中不能使用此物品");
    const int fightKind = CtrlShortcutFightKind();
    if (r.code == 28202) {
      if (CtrlShortcutOneOf(fightKind, {6, 10, 32})) return CtrlShortcutNotice("此类战役，不能使用此物品");
      if (r.role.stopwatches[0].running) return CtrlShortcutNotice("「杀气不减丹」药效时间未过，不能使用此物品");
    }
    if (r.code == 28203 || r.code == 28204) {
      const bool practice = r.code == 28203;
      if (r.role.stopwatches[practice ? 1 : 2].running)
        return CtrlShortcutNotice(practice ? "「练功丹」药效时间未过，不能使用此物品" : "「内力练功丹」药效时间未过，不能使用此物品");
      if (!CtrlShortcutIn(CommandWorld().OwnMap(), 13000, 13185))
        return CtrlShortcutNotice(practice ? "此场景不能使用「练功丹」" : "此场景不能使用「内力练功丹」");
      (practice ? qe_ShortcutEffects.fightPracticePill : qe_ShortcutEffects.fightInnerPill) = 1;
      if (practice) r.role.FightPracticePill = 1;  // the character's mark, which the fight's cancel clears
    }
    if (r.code == 28252 && r.role.qi < 10000) return CtrlShortcutNotice("你的血量太低了, 先治疗一下吧!");
    if (r.code == 28253 && r.role.innerPowerMax / 2 > r.role.innerPower) return CtrlShortcutNotice("你的内力太少了, 先补充一下吧!");
    if ((r.code == 28252 || r.code == 28253) && CtrlShortcutOneOf(fightKind, {6, 10, 11, 13, 14, 15, 18, 32})) {
      if (fightKind == 6 || fightKind == 18) return CtrlShortcutNotice("武林大会,无法食用此丹药");
      if (fightKind == 10) return CtrlShortcutNotice("门派比武,无法食用此丹药");
      if (fightKind == 32) return CtrlShortcutNotice("模拟比武,无法食用此丹药");
      return CtrlShortcutNotice("名门之战,无法食用此丹药");
    }
    if (!shortcut::CommandInput()) return;
    const int map = CommandWorld().OwnMap();
    if (map == 1750 || map == 1751) {
      // The arena keeps its own items: the use goes to the fight and the bar's stored pages let go of it.
      shortcut::BeginFightItemUse(r.code, r.amount, r.durability);
      r.role.RemoveFromAllPages(r.code, 1);
      return;
    }
    int index = 0, list = 0;
    if (!r.Find(index, list)) return r.Reset();
    r.TakeOff();
    shortcut::BeginFightItemUse(r.code, r.amount, r.durability);
    r.role.DropBagEntry(list, index);
    return;
  }
  if (kind == 38) {
    // Summons work only in a fight's command input, and not in the tournaments and spars.
    if (!fight || CtrlShortcutOneOf(CtrlShortcutFightKind(), {6, 9, 18, 32})) return;
    if (!shortcut::CommandInput()) return;
    int index = 0, list = 0;
    if (!r.Find(index, list)) return r.Reset();
    r.TakeOff();
    r.role.UseBagItem(list, index, 0);
    if (ActiveFight) CheckBodyguardSummon(*ActiveFight, r.code);
    return;
  }
  if (r.code == 31142) {
    r.role.keepBothFull = 1;
    r.role.satiety = 100;
    r.role.sustenance = 100;
  }
  if (CtrlShortcutOneOf(r.code, {28252, 28253, 28331})) return CtrlShortcutNotice("此物品只能在战斗中使用...");
  auto& fx = qe_ShortcutEffects;
  if (CtrlShortcutOneOf(r.code, {28165, 28201, 63555})) {
    if (fx.fastClear.active) return CtrlShortcutNotice("药效尚未消除 无法使用此物品");
    if (r.role.studyPoints < 1000) return CtrlShortcutNotice("学点不够 至少要1000点");
    fx.fastClear.active = 1;
    fx.fastClear.code = r.code;
    CtrlShortcutNotice("你现在是快速消点状态 快去消点吧!");
    fx.fastClear.amount = r.code == 63555 ? 2500 : 250;
    fx.fastClear.start = r.code == 63555 ? CurrentTimeMs : 0;
  } else if (CtrlShortcutOneOf(r.code, {28176, 48025, 28275}) || CtrlShortcutIn(r.code, 28185, 28196)) {
    if (fx.doubling != 0) return CtrlShortcutNotice("药效尚未消除 无法使用此物品");
    fx.doubling = r.code == 28176 ? 1 : r.code == 48025 ? 2 : (r.code == 28196 || r.code == 28275) ? 4 : 3;
    CtrlShortcutNotice("你现在是熟练度加倍加成状态!");
  } else if (r.code == 31128) {
    CtrlShortcutNotice("吃了法国面包 饱食度将维持一天");
    fx.breadDay = 1;
  } else if (r.code == 31129) {
    CtrlShortcutNotice("喝了矿泉水 饮水度度将维持一天");
    fx.waterDay = 1;
  } else if (r.code == 58258) {
    ScreenFlash();
  }
  // The timed pills: the aura pill, the practice pill and the inner-power practice pill.
  static const struct {
    uint16_t code;
    int timer;
    uint16_t duration;
    const char *running, *started, *autoText;
  } kTimedPills[] = {
      {28202, 0, 1200, "「杀气不减丹」药效时间未过，不能使用此物品", "「杀气不减丹」药效开始", nullptr},
      {28203, 1, 7200, "「练功丹」药效时间未过，不能使用此物品", "「练功丹」药效开始", "开始,自动使用「练功丹」"},
      {28204, 2, 7200, "「内力练功丹」药效时间未过，不能使用此物品", "「内力练功丹」药效开始",
       "开始,自动使用「内力练功丹」"},
  };
  for (const auto& p : kTimedPills) {
    if (p.code != r.code) continue;
    Tqe_RoleTimer& t = r.role.stopwatches[static_cast<size_t>(p.timer)];
    if (t.running) return CtrlShortcutNotice(p.running);
    t.startDate = plat::OleNow();
    t.duration = p.duration;
    t.running = true;
    CtrlShortcutNotice(p.started);
    if (p.autoText) {
      (p.code == 28203 ? qe_ShortcutEffects.autoPracticePill : qe_ShortcutEffects.autoInnerPill) = 1;
      CtrlShortcutNotice(p.autoText);
    }
  }
  static const struct {
    uint16_t code;
    int attribute;
    const char* name;
  } kAttributePills[] = {{28324, 32, "悟性"}, {28325, 33, "福缘"}, {28326, 35, "机敏"}, {28327, 34, "定力"},
                         {28328, 31, "胆识"}, {28329, 30, "臂力"}, {28330, 36, "根骨"}};
  for (const auto& p : kAttributePills)
    if (p.code == r.code && r.role.CompareAttribute(p.attribute, 0, 100)) return CtrlShortcutNotice(std::string(p.name) + "已达上限");
  if (r.code == 28322 && Running(15)) return CtrlShortcutNotice("爆击丹药效中...");
  if (r.code == 28323 && Running(16)) return CtrlShortcutNotice("闪避丹药效中...");
  if (r.code == 28322 || r.code == 28323) {
    auto& s = qe_ShortcutEffects.slots[r.code == 28322 ? 15 : 16];
    s.code = r.code;
    s.amount = static_cast<uint16_t>(r.amount);
    s.durability = r.durability;
    s.start = CurrentTimeMs ? CurrentTimeMs : 1;
  }
  if (r.code == 28343 && r.role.rankByte == 0) return CtrlShortcutNotice("使用条件不符");
  int index = 0, list = 0;
  if (!r.Find(index, list)) return r.Reset();
  r.TakeOff();
  r.role.UseBagItem(list, index, 0);
}

// Kind 30; true when the execution ends here.
bool SpecialConsumable(TCtrlShortcutRun& r) {
  const auto& h = ShortcutHooks();
  // A use allowed by the limits goes out from list 3; the later steps still run, but the bar rule at the
  // end does not use the item a second time.
  bool used = false;
  if (shortcut::SpecialItemUse(r.code, r.amount, r.durability)) {
    r.UseFromList3();
    used = true;
  }
  if (CtrlShortcutInFight() && (CtrlShortcutIn(r.code, 58027, 58031) || r.code == 58179)) {
    if (!shortcut::CommandInput() || shortcut::TalismanPending()) return true;
    if (r.code == 58179 && !shortcut::CanUseSectTalisman()) return CtrlShortcutNotice("资格不符,无法使用"), true;
    if (CtrlShortcutFightKind() == 5 && shortcut::InWarSafeZone())
      return CtrlShortcutNotice(r.code == 58179 ? "安全区内无法使用寒冰生死符" : "安全区内无法使用蛊雷"), true;
    shortcut::BeginFightItemUse(r.code, r.amount, r.durability);
    r.Mark();
    return true;
  }
  if (r.code == 58424) {
    if (Tqe_CommandForm::MapFireworkHook)
      Tqe_CommandForm::MapFireworkHook(CommandWorld().MouseX(), CommandWorld().MouseY(), 2, 2);
    ScreenFlash();
  }
  if (CtrlShortcutIn(r.code, 58372, 58383)) {
    int index = 0, list = 0;
    if (!r.Find(index, list)) return r.Reset(), true;
    r.TakeOff();
    const std::string lamp = h.runningLamp ? h.runningLamp() : std::string();
    if (lamp.empty() || !qe_OKCancelForm) {
      r.role.UseBagItem(3, index, 0);
    } else {
      qe_OKCancelForm->Ask(index, lamp + " 使用中" + "确定要使用吗?", [](bool ok, int idx) {
        if (ok && qe_Role) qe_Role->UseBagItem(3, idx, 0);
      });
    }
  }
  return used;
}

void ByKind(TCtrlShortcutRun& r) {
  const ItemRecord& rec = ItemRecordOfCode(r.code);
  const int kind = rec.Kind;
  if (kind == 6) {
    if (!CtrlShortcutInFight() || !shortcut::CommandInput()) return;
    if (CtrlShortcutOneOf(r.code, {16013, 16016, 16017, 16020, 16050, 16051})) return;
    int index = 0, list = 0;
    if (!r.Find(index, list)) return r.Reset();
    r.TakeOff();
    shortcut::BeginFightItemUse(r.code, r.amount, r.durability);
    return;
  }
  if ((kind >= 18 && kind <= 24) || kind == 27 || kind == 32 || kind == 33 || kind == 38) return Consumable(r, kind);
  if (kind == 25 && qe_Cursor && static_cast<uint32_t>(CurrentTimeMs - qe_Cursor->TimedStart) > 5000u)
    r.role.UseBookItem(r.code, r.amount, r.durability);
  if (kind == 30 && SpecialConsumable(r)) return;
  if (rec.UseAction == 1) r.UseFromList3();
}

}  // namespace

void ExecuteShortcutSlot(int slot) {
  Tqe_Role* role = qe_Role;
  if (!role || slot < 0 || slot >= Tqe_Role::kShortcutSlots) return;
  Tqe_CommandWorld& w = CommandWorld();
  const Tqe_ShortcutHooks& h = ShortcutHooks();
  if (w.SceneKind() == 3) return;
  if (CtrlShortcutInFight()) {
    if (h.fightHold && h.fightHold()) return;
    if (shortcut::ClayPuppet() != 0) return CtrlShortcutNotice("绝学泥偶效用仍在,不得使用此指令");
  }
  if (h.sharkRaceShown && h.sharkRaceShown()) return;
  const int map = w.SceneMap();
  if (CtrlShortcutOneOf(map, {1741, 1742, 1743, 6457})) return CtrlShortcutNotice("特殊场景不能使用此指令");
  if (CtrlShortcutOneOf(map, {1300, 2800, 3300, 8100}) && role->quizFlag == 1) return CtrlShortcutNotice("「智力大挑战活动尚未结束」");
  TCtrlShortcutRun r{slot, *role};
  const Tqe_ShortcutSlot& s = role->shortcutSlots[static_cast<size_t>(slot)];
  r.code = static_cast<uint16_t>(s.itemCode);
  r.amount = s.amount;
  r.durability = s.durability;
  const int code = r.code;
  if (code == 0) return;
  if (!shortcut::MeetsRequirements(r.code)) return CtrlShortcutNotice("使用条件不符");
  if (w.OwnMap() == 1802) return CtrlShortcutNotice("狱中不能使用任何物品");
  if (IsMerchantLook(w.OwnHeadKind()) &&
      (CtrlShortcutIn(code, 44001, 44400) || CtrlShortcutIn(code, 45001, 45360) || CtrlShortcutIn(code, 56001, 57999) || CtrlShortcutIn(code, 35001, 35054) ||
       CtrlShortcutOneOf(code, {40787, 58494, 58495, 63554, 63576}) || CtrlShortcutIn(code, 28285, 28310)))
    return CtrlShortcutNotice("商人,不能使用此指令");
  if (CtrlShortcutIn(code, 56001, 56999) || CtrlShortcutIn(code, 57001, 57499) || CtrlShortcutIn(code, 57701, 57860) || CtrlShortcutIn(code, 33553, 33557) ||
      CtrlShortcutIn(code, 33624, 33635))
    return;
  if (role->status[9] > 30) return CtrlShortcutNotice("昏迷状态下无法使用");
  if (w.ReleaseFlag() && (CtrlShortcutIn(code, 37122, 37124) || code == 37162 || code == 37163)) return;
  if (CtrlShortcutOneOf(code, {28046, 28094, 28095, 28143, 28172, 58084, 58085}) && CtrlShortcutInFight() && role->status[10] != 0) return;
  if ((code == 48013 || code == 48014) && w.InParty() && !w.PartyLeader()) return CtrlShortcutNotice("队员无法使用此物品");
  if (CtrlShortcutIn(code, 58518, 58520) || code == 58522) return;
  if (qe_Cursor) qe_Cursor->ShortcutSlot = 255;
  if (CtrlShortcutOneOf(code, {28055, 28056, 28168, 28173, 28205, 28267, 28268, 28331, 48016})) {
    if (w.OwnMap() == 1744 || w.OwnMap() == 1755) return CtrlShortcutNotice("特殊场景,不能使用此物品");
    if (CtrlShortcutInFight() && IsBattleBannedForItems()) return CtrlShortcutNotice("特殊战役不能使用此物品");
  }
  const bool lifeTool = CtrlShortcutIn(code, 45401, 45440);
  if (CtrlShortcutIn(code, 45201, 45306) || CtrlShortcutIn(code, 45308, 45358) || lifeTool) {
    if (w.InParty()) return CtrlShortcutNotice("组队中 不能工作");
    if (ToolSkillHook && !ToolSkillHook(r.code, lifeTool)) return CtrlShortcutNotice("无此进阶技能 无法使用此工具");
  }
  if ((CtrlShortcutIn(code, 31701, 31705) && !role->rebirthArtFlag) || (CtrlShortcutIn(code, 31706, 31708) && !role->rebirthBookFlag))
    return CtrlShortcutNotice("使用条件不符");
  if (CtrlShortcutIn(code, 56001, 57999)) return;
  if (TRule rule = RuleOf(r.code)) {
    if (rule(r) == TNext::Stop) return;
  }
  ByKind(r);
}

void Tqe_ShortCutImage::RightMouseDown(uint8_t shift, int x, int y) {
  Tqe_Image::RightMouseDown(shift, x, y);
  ExecuteShortcutSlot(Tag);
}
