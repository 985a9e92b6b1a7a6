// Item use: food, medicine, pills and the other consumables. The pill-effect slots keep one pill of a kind
// working at a time; the quick-point and proficiency modes, the timed pills of the role and the counted
// pills refuse a second one while the first works. Every refusal is a notice and sends nothing.
#include <string>

#include "windows/charwin/qe_itemuse.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "martial/qe_kf_fight.h"
#include "martial/qe_kf_rules.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Rules.h"
#include "fight/RV_Use.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "role/Mef_HighLevelSkill.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "world/qe_mapctrl.h"

const char* const kPillActiveTexts[kPillSlots] = {
    "自修加倍丹药效中...", "海洋之心药效中...",   "圣洁之心药效中...",   "热血之心药效中...",
    "涌泉之心药效中...",   "正露丸药效中...",     "战斗狼烟药效中...",   "朝阳无极丹药效中...",
    "烈阳乾坤丹药效中...", "炽阳扭转丹药效中...", "幸运之星药效中...",   "无敌幸运之星药效中...",
    "自修加倍丹(大)药效中...", "无极武卷使用中...", "无极铠卷使用中...", "爆击丹药效中...",
    "闪避丹药效中...",
};

const char* const kPillStartTexts[2 * kPillSlots] = {
    "自修加倍丹药效开始", "海洋之心药效开始", "圣洁之心药效开始", "热血之心药效开始", "涌泉之心药效开始",
    "正露丸药效开始", "战斗狼烟药效开始", "朝阳无极丹药效开始", "烈阳乾坤丹药效开始", "炽阳扭转丹药效开始",
    "幸运之星药效开始", "无敌幸运之星药效开始", "自修加倍丹(大)药效开始", "无极武卷开始使用", "无极铠卷开始使用",
    "", "",
    "自修加倍丹药效结束", "海洋之心药效结束", "圣洁之心药效结束", "热血之心药效结束", "涌泉之心药效结束",
    "正露丸药效结束", "战斗狼烟药效结束", "朝阳无极丹药效结束", "烈阳乾坤丹药效结束", "炽阳扭转丹药效结束",
    "幸运之星药效结束", "无敌幸运之星药效结束", "自修加倍丹(大)药效结束", "无极武卷结束使用", "无极铠卷结束使用",
    "", "",
};

bool PillSlotActive(int slot) {
  return slot >= 0 && slot < kPillSlots && qe_ShortcutEffects.slots[static_cast<size_t>(slot)].start != 0;
}

bool StartClientPillSlot(int slot, uint16_t code, uint16_t amount, uint8_t variant) {
  if (slot < 0 || slot >= kPillSlots) return false;
  if (PillSlotActive(slot)) return itemuse::Notice(kPillActiveTexts[slot]), false;
  auto& s = qe_ShortcutEffects.slots[static_cast<size_t>(slot)];
  s.code = code;
  s.amount = amount;
  s.durability = variant;
  // A clock of 0 would read as not working.
  s.start = CurrentTimeMs ? CurrentTimeMs : 1;
  return true;
}

namespace {

using namespace itemuse;
using F = TFamilyResult;

bool ItemusePillsIn(int c, int a, int b) { return c >= a && c <= b; }

// The role's pill timers: the killing-aura pill, the practice pill and the inner-power practice pill.
struct TTimedPill {
  uint16_t code;
  uint16_t seconds;
  const char *running, *started;
};
constexpr TTimedPill kTimedPills[3] = {
    {28202, 1200, "「杀气不减丹」药效时间未过，不能使用此物品", "「杀气不减丹」药效开始"},
    {28203, 7200, "「练功丹」药效时间未过，不能使用此物品", "「练功丹」药效开始"},
    {28204, 7200, "「内力练功丹」药效时间未过，不能使用此物品", "「内力练功丹」药效开始"},
};

const TTimedPill* TimedPill(uint16_t code, Tqe_RoleTimer*& timer) {
  if (!qe_Role || code < 28202 || code > 28204) return nullptr;
  timer = &qe_Role->stopwatches[static_cast<size_t>(code - 28202)];
  return &kTimedPills[code - 28202];
}

// The pill slot of an item of the pill-slot rule (-1: none).
int PillSlotOf(uint16_t c) {
  if (c == 28256) return 0;
  if (ItemusePillsIn(c, 58514, 58517)) return 1 + (c - 58514);
  if (c == 28254) return 5;
  if (c == 58524) return 6;
  if (ItemusePillsIn(c, 28249, 28251)) return 7 + (c - 28249);
  if (c == 58525) return 10;
  if (c == 28311) return 12;
  return -1;
}

void FillSlot(int slot, const TItemUseCall& u) {
  auto& s = qe_ShortcutEffects.slots[static_cast<size_t>(slot)];
  s.code = u.Code;
  s.amount = u.Amount;
  s.durability = u.Variant;
}

F PillSlotRule(const TItemUseCall& u, int slot) {
  FillSlot(slot, u);
  plat::ByteWriter body;
  body.U8(static_cast<uint8_t>(slot + 1)).U8(1).U16(u.Code).U16(u.Amount).U8(u.Variant);
  if (qe_MsgSender) qe_MsgSender->SendKind9E50(body.Str());
  HideBag();
  return F::Done;
}

// The refusals of the duel-like fights for the pills 28249..28253 (true: refused).
bool PillFightKindRefused() {
  if (!InFight()) return false;
  const int k = FightKind();
  if (k == 6 || k == 18) return Notice("武林大会,无法食用此丹药"), true;
  if (k == 10) return Notice("门派比武,无法食用此丹药"), true;
  if (k == 32) return Notice("模拟比武,无法食用此丹药"), true;
  return false;
}

F ByFightState(const TItemUseCall& u) {
  const uint16_t c = u.Code;
  const bool fight = InFight();
  if (c == 28011 || c == 28202) return RefuseItemUseByFightState(1) ? F::Done : F::KindRule;
  if (c == 28171) return RefuseItemUseByFightState(0) || RefuseItemUseByFightState(1) ? F::Done : F::KindRule;
  if (c == 48017) return RefuseItemUseByFightState(fight ? 2 : 0) ? F::Done : F::KindRule;
  // 48020
  if (!fight) {
    Use(u, 3);
    HideBag();
    return F::Done;
  }
  return RefuseItemUseByFightState(1) ? F::Done : F::KindRule;
}

F ContestPills(const TItemUseCall& u) {
  if (u.Code == 28268 && InFight() && FightKind() == 32) return Notice("模拟比武,无法使用"), F::Done;
  if (InFight() && FightKind() == 10) return Notice("门派竞技中无法使用此道具"), F::Done;
  return F::KindRule;
}

F Talisman(const TItemUseCall&) {
  if (qe_Role && qe_Role->status[12] != 0) return F::KindRule;
  Notice("没有中生死符");
  return F::Done;
}

F Antidote(const TItemUseCall&) {
  if (!qe_Role) return F::Done;
  if (qe_Role->status[9] > 30) return Notice("昏迷中......"), F::Done;
  if (!InFight())
    for (size_t i = 0; i <= 27; ++i)
      if (i != 17) qe_Role->status[i] = 0;
  return F::KindRule;
}

// 28216..28218 and 28282: the four pill words; the server starts the pill.
F DefencePill(const TItemUseCall& u) {
  static const char* const kTexts[4] = {"烈日丹药效中...", "月痕丹药效中...", "星梦丹药效中...", "寒冰丹药效中..."};
  const int k = u.Code == 28282 ? 3 : u.Code - 28216;
  if (qe_ShortcutEffects.defence[static_cast<size_t>(k)] != 0) return Notice(kTexts[k]), F::Done;
  if (qe_MsgSender) qe_MsgSender->SendKind9E4A(std::string{static_cast<char>(k + 1), 1});
  HideBag();
  return F::Done;
}

F CountedPill(const TItemUseCall& u) {
  if (qe_ShortcutEffects.counted[static_cast<size_t>(u.Code - 28219)] == 2) return Notice("只能吃两颗唷"), F::Done;
  if (qe_MsgSender) qe_MsgSender->SendKindA6(9, std::string(1, static_cast<char>(u.Code - 28218)));
  return F::Done;
}

F SlotPill(const TItemUseCall& u) {
  const uint16_t c = u.Code;
  const int slot = PillSlotOf(c);
  if (ItemusePillsIn(c, 28249, 28251)) {
    if (PillFightKindRefused()) return F::Done;
    if (PillSlotActive(slot)) return Notice(kPillActiveTexts[slot]), F::Done;
    if (PillSlotActive(7) || PillSlotActive(8) || PillSlotActive(9)) return Notice("丹药药效中..."), F::Done;
    return PillSlotRule(u, slot);
  }
  if (c == 58515 && InFight()) return Notice("战斗中不能使用此物品"), F::Done;
  if (c == 58524 && InTeam()) return Notice("组队状态下不可使用此物品"), F::Done;
  if (c == 28256 && PillSlotActive(12)) return Notice(kPillActiveTexts[12]), F::Done;
  if (PillSlotActive(slot)) return Notice(kPillActiveTexts[slot]), F::Done;
  return PillSlotRule(u, slot);
}

F LargeStudyPill(const TItemUseCall& u) {
  if (PillSlotActive(0)) return Notice(kPillActiveTexts[0]), F::Done;
  FillSlot(12, u);
  return F::KindRule;
}

F FightFlares(const TItemUseCall& u) {
  if (!InFight()) return Notice("非战斗中,无法使用"), F::Done;
  if (u.Code == 28272) {
    const int k = FightKind();
    if (k == 6 || k == 10 || k == 32) return F::Done;
  }
  return F::KindRule;
}

F LightSmoke(const TItemUseCall& u) {
  if (InFight()) return Notice("战斗中无法使用轻盈之烟"), F::Done;
  if (Riding()) return Notice("骑马无法使用轻盈之烟"), F::Done;
  Use(u, 3);
  HideBag();
  return F::Done;
}

}  // namespace

TFamilyResult RunConsumableCodeRule(const TItemUseCall& u) {
  const uint16_t c = u.Code;
  if (c == 28011 || c == 28202 || c == 28171 || c == 48017 || c == 48020) return ByFightState(u);
  if (c == 28055 || c == 28056 || c == 28267 || c == 28268 || c == 28331) return ContestPills(u);
  if (c == 28169) return Talisman(u);
  if (c == 28172 || c == 31907) return Antidote(u);
  if (ItemusePillsIn(c, 28216, 28218) || c == 28282) return DefencePill(u);
  if (ItemusePillsIn(c, 28219, 28221)) return CountedPill(u);
  if (c == 28311) return LargeStudyPill(u);
  if (PillSlotOf(c) >= 0) return SlotPill(u);
  if (c == 28271 || c == 28272) return FightFlares(u);
  if (c == 31134) return LightSmoke(u);
  return F::GoOn;
}

namespace {

// The fight's item use of the entry: the pending item action of the own combatant (the running fight, or
// the martial-arts link of a fight that stands in for it).
void BeginFightUse(const TItemUseCall& u) {
  if (ActiveFight) BeginFightItemUse(*ActiveFight, u.Code, u.Amount, u.Variant);
  else if (qe_KFFight) qe_KFFight->BeginFightItemUse(u.Code, u.Amount, u.Variant);
}

// Steps A: kinds 18..20 and 32 in a fight. True when the dispatch ends.
bool InFightConsumable(const TItemUseCall& u, const ItemRecord& r) {
  const uint16_t c = u.Code;
  const int fightKind = FightKind();
  if (r.Kind <= 20 && fightKind == 12 && qe_KFFight && ItemusePillsIn(qe_KFFight->BattleId(), 9601, 9603))
    return Notice("团体切磋模式不可使用"), true;
  if (c == 28165 || c == 28176 || ItemusePillsIn(c, 28185, 28196) || c == 28201 || c == 28275 || ItemusePillsIn(c, 28351, 28353) ||
      c == 48025 || c == 63555) {
    Notice("战斗中不能使用此物品");
    HideBag();
    return true;
  }
  Tqe_RoleTimer* timer = nullptr;
  if (const TTimedPill* p = TimedPill(c, timer); p && timer->running) return Notice(p->running), true;
  // The practice pill taken in a fight marks the character until the fight's command is cancelled.
  if (c == 28203 && qe_Role) qe_Role->FightPracticePill = 1;
  if (c == 28252 || c == 28253) {
    if (c == 28252 && qe_Role && qe_Role->qi < 10000) return Notice("你的血量太低了, 先治疗一下吧!"), true;
    if (c == 28253 && qe_Role && static_cast<int64_t>(qe_Role->innerPowerMax) / 2 > qe_Role->innerPower)
      return Notice("你的内力太少了, 先补充一下吧!"), true;
    if (PillFightKindRefused()) return true;
    if (fightKind == 11 || ItemusePillsIn(fightKind, 13, 15) || fightKind == 19)
      return Notice("名门之战,无法食用此丹药"), true;
  }
  BeginFightUse(u);
  if (qe_Role) qe_Role->DropBagEntry(u.List, u.Index);
  HideBag();
  ItemUseKindAction(u, r);
  return true;
}

}  // namespace

void ConsumableKindRule(const TItemUseCall& u, const ItemRecord& r) {
  const uint16_t c = u.Code;
  const bool fight = InFight();
  if (fight && (ItemusePillsIn(r.Kind, 18, 20) || r.Kind == 32)) {
    InFightConsumable(u, r);
    return;
  }
  if (r.Kind == 38) {
    if (!fight) return;
    const int k = FightKind();
    if (k == 6 || k == 9 || k == 18 || k == 32) return;
    Use(u, 3);
    if (ActiveFight) CancelFightAction(*ActiveFight);
    HideBag();
    if (ActiveFight) CheckBodyguardSummon(*ActiveFight, c);
    return ItemUseKindAction(u, r);
  }
  if (!qe_Role) return;
  if (c == 31142) {
    qe_Role->keepBothFull = 1;
    qe_Role->satiety = 100;
    qe_Role->sustenance = 100;
  }
  if (c == 28252 || c == 28253 || c == 28331) return Notice("此物品只能在战斗中使用...");
  auto& fx = qe_ShortcutEffects;
  if (c == 28165 || c == 28201 || c == 63555) {
    if (fx.fastClear.active) return Notice("药效尚未消除 无法使用此物品");
    if (qe_Role->studyPoints < 1000) return Notice("学点不够 至少要1000点");
    fx.fastClear.active = 1;
    fx.fastClear.start = c == 63555 ? CurrentTimeMs : 0;  // only this pill's spending ends by itself
    fx.fastClear.code = c;
    fx.fastClear.amount = c == 63555 ? 2500 : 250;
    Notice("你现在是快速消点状态 快去消点吧!");
  }
  if (c == 28176 || c == 48025 || ItemusePillsIn(c, 28185, 28196) || c == 28275) {
    if (fx.doubling != 0) return Notice("药效尚未消除 无法使用此物品");
    fx.doubling = c == 28176 ? 1 : c == 48025 ? 2 : ItemusePillsIn(c, 28185, 28195) ? 3 : 4;
    Notice("你现在是熟练度加倍加成状态!");
  }
  if (c == 31128) {
    Notice("吃了法国面包 饱食度将维持一天");
    fx.breadDay = 1;
  } else if (c == 31129) {
    Notice("喝了矿泉水 饮水度度将维持一天");
    fx.waterDay = 1;
  } else if (c == 58258) {
    if (qe_MapCtrl) qe_MapCtrl->StartScreenFlash();
  }
  Tqe_RoleTimer* timer = nullptr;
  if (const TTimedPill* p = TimedPill(c, timer)) {
    if (timer->running) return Notice(p->running);
    timer->startDate = plat::OleNow();
    timer->duration = p->seconds;
    timer->running = true;
    Notice(p->started);
  }
  if ((c == 28322 || c == 28323) && !StartClientPillSlot(c == 28322 ? 15 : 16, u.Code, u.Amount, u.Variant)) return;
  if (ItemusePillsIn(c, 28324, 28330)) {
    static constexpr int kCodes[7] = {32, 33, 35, 34, 31, 30, 36};
    static const char* const kNames[7] = {"悟性", "福缘", "机敏", "定力", "胆识", "臂力", "根骨"};
    const int k = c - 28324;
    if (qe_Role->CompareAttribute(kCodes[k], 0, 100)) return Notice(std::string(kNames[k]) + "已达上限");
  }
  if (c == 28343 && qe_Role->rankByte == 0) return Notice("使用条件不符");
  Use(u, 3);
  ItemUseKindAction(u, r);
}

void ThrownWeaponKindRule(const TItemUseCall& u, const ItemRecord& r) {
  static constexpr uint16_t kNoFightUse[] = {16013, 16016, 16017, 16020, 16050, 16051};
  bool excluded = false;
  for (uint16_t x : kNoFightUse) excluded = excluded || x == u.Code;
  // Thrown in a fight only: the fight's item action of the entry.
  if (InFight() && !excluded) {
    BeginFightUse(u);
    HideBag();
  }
  ItemUseKindAction(u, r);
}

void LimitedItemKindRule(const TItemUseCall& u, const ItemRecord& r) {
  const uint16_t c = u.Code;
  if (CheckItemUseLimits(c, u.Amount, u.Variant)) Use(u, 3);
  if (InFight() && (ItemusePillsIn(c, 58027, 58031) || c == 58179)) {
    // The attack items: nothing unless the own gauge is full and no action waits; they show their notices.
    if (UseAttackItemInFight(c, u.Amount, u.Variant)) HideBag();
  }
  if (c == 58424) {
    if (Tqe_CommandForm::MapFireworkHook && qe_MenuHandler)
      Tqe_CommandForm::MapFireworkHook(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY, 2, 2);
    if (qe_MapCtrl) qe_MapCtrl->StartScreenFlash();
    HideBag();
  }
  ItemUseKindAction(u, r);
}
