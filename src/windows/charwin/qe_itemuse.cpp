#include "windows/charwin/qe_itemuse.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "windows/charwin/qe_effectmanager.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "martial/qe_kf_rules.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "windows/hud/qe_hud.h"
#include "platform/clock.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "world/qe_specialequip.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

using R = TItemUseRule;

// The source table: every family's code rows. Stage 1..3 = A..C; codes without a row fall to the kind rule.
constexpr TItemUseRow kItemuseRows[] = {
    {28166, 28166, 3, R::NoFight},      {28178, 28184, 3, R::NoFight},
    {28054, 28054, 3, R::HideThenKind}, {28164, 28164, 3, R::HideThenKind}, {28390, 28390, 3, R::HideThenKind},
    {28199, 28200, 3, R::FightOrUse},   {48023, 48023, 3, R::FightOrUse},   {48029, 48029, 3, R::FightOrUse},
    {28203, 28203, 3, R::TrainingPill},
    {28206, 28215, 3, R::Nothing},      {31132, 31132, 3, R::Nothing},      {40331, 40331, 3, R::Nothing},
    {40333, 40333, 3, R::Nothing},      {40515, 40515, 3, R::Nothing},      {40840, 40840, 3, R::Nothing},
    {28219, 28221, 3, R::Consumable},
    {28011, 28011, 3, R::Consumable},   {28055, 28056, 3, R::Consumable},   {28169, 28169, 3, R::Consumable},
    {28171, 28172, 3, R::Consumable},   {28202, 28202, 3, R::Consumable},   {28216, 28218, 3, R::Consumable},
    {28249, 28251, 3, R::Consumable},   {28254, 28254, 3, R::Consumable},   {28256, 28256, 3, R::Consumable},
    {28267, 28268, 3, R::Consumable},   {28271, 28272, 3, R::Consumable},   {28282, 28282, 3, R::Consumable},
    {28311, 28311, 3, R::Consumable},   {28331, 28331, 3, R::Consumable},   {31134, 31134, 3, R::Consumable},
    {31907, 31907, 3, R::Consumable},   {48017, 48017, 3, R::Consumable},   {48020, 48020, 3, R::Consumable},
    {58514, 58517, 3, R::Consumable},   {58524, 58525, 3, R::Consumable},
    {28270, 28270, 3, R::FightOnly},    {30004, 30004, 3, R::FightOnly},
};

// The sorted tables of the three stages, made once from the source table.
const std::array<std::vector<TItemUseRow>, 3>& StageTables() {
  static const std::array<std::vector<TItemUseRow>, 3> tables = [] {
    std::array<std::vector<TItemUseRow>, 3> t;
    for (const TItemUseRow& r : kItemuseRows)
      if (r.Stage >= 1 && r.Stage <= 3 && r.First <= r.Last) t[static_cast<size_t>(r.Stage - 1)].push_back(r);
    for (auto& v : t) std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.First < b.First; });
    return t;
  }();
  return tables;
}

bool ItemuseIn(uint16_t c, uint16_t a, uint16_t b) { return c >= a && c <= b; }

void ItemuseNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

bool ItemuseInFight() { return RoleHooks().fightExists && RoleHooks().fightExists(); }
int ItemuseFightKind() { return ItemuseInFight() && RoleHooks().fightKind ? RoleHooks().fightKind() : -1; }

void ItemuseHideBag() {
  if (qe_MenuHandler && qe_ItemForm) qe_MenuHandler->QueueHide(qe_ItemForm);
}

const ItemRecord* ItemuseRecordOf(uint16_t code) {
  if (code == 0 || ItemIndexOfCode(code) == 0) return nullptr;
  return &ItemRecordOfCode(code);
}

// One use: the entry the click read.
struct TUse {
  int list = 0, index = 0;
  uint16_t code = 0, amount = 0;
  uint8_t variant = 0;
};

void ItemuseUse(const TUse& u, int mode) {
  if (qe_Role) qe_Role->UseBagItem(mode, u.index, 0);
}

TItemUseCall Call(const TUse& u) { return {u.list, u.index, u.code, u.amount, u.variant}; }

// The use-kind rule: use kind 1 uses the item; use values 3 and 4 open the slot machine and the exchange
// list instead.
void UseKindRule(const TUse& u, const ItemRecord& r) {
  if (r.UseAction != 1) return;
  if (itemuse::UseKindWindowRule(Call(u), r)) return;
  ItemuseUse(u, 3);
}

void ItemuseKindRule(const TUse& u) {
  const ItemRecord* r = ItemuseRecordOf(u.code);
  if (!r) return;
  const uint8_t k = r->Kind;
  if (ItemuseIn(k, 18, 24) || k == 27 || k == 32 || k == 33 || k == 38) return ConsumableKindRule(Call(u), *r);
  if (k == 30) return LimitedItemKindRule(Call(u), *r);
  if (k == 6) return ThrownWeaponKindRule(Call(u), *r);
  if (itemuse::CardKindRule(Call(u), *r)) return;
  if (k == 25) {
    // A book read again within 5 s of the last is not sent twice.
    static uint32_t lastBookUse = 0;
    static bool bookUsed = false;
    if (!bookUsed || CurrentTimeMs - lastBookUse > 5000) {
      bookUsed = true;
      lastBookUse = CurrentTimeMs;
      if (qe_Role) qe_Role->UseBookItem(u.code, static_cast<int16_t>(u.amount), u.variant);
    }
  }
  UseKindRule(u, *r);
}

// Rows of a stage: true when the row ended the dispatch.
bool RunRow(const TItemUseRow& row, const TUse& u) {
  switch (row.Rule) {
    case R::Nothing:
      return true;
    case R::NoFight:
      if (ItemuseInFight()) ItemuseNotice("战斗中不能使用此物品");
      else ItemuseKindRule(u);
      return true;
    case R::FightOnly:
      if (!ItemuseInFight()) ItemuseNotice("非战斗中,无法使用");
      else ItemuseKindRule(u);
      return true;
    case R::HideThenKind:
      ItemuseHideBag();
      ItemuseKindRule(u);
      return true;
    case R::FightOrUse:
      if (!ItemuseInFight()) ItemuseUse(u, 3);
      ItemuseHideBag();
      return true;
    case R::TrainingPill:
      if (qe_Role && ItemuseIn(qe_Role->MapId, 13000, 13185)) ItemuseKindRule(u);
      else ItemuseNotice("此场景不能使用「练功丹」");
      return true;
    case R::Consumable:
      switch (RunConsumableCodeRule(Call(u))) {
        case TFamilyResult::Done:
          return true;
        case TFamilyResult::KindRule:
          ItemuseKindRule(u);
          return true;
        case TFamilyResult::GoOn:
          return false;
      }
      return false;
  }
  return false;
}

// The effect items (use kind 6).
bool EffectItem(const TUse& u, const ItemRecord& r) {
  if (u.code == 63024 && qe_Mans && qe_Mans->MyRole) {
    const uint8_t body = qe_Mans->MyRole->GetBodyKind();
    if (ItemuseIn(body, 11, 18) || ItemuseIn(body, 138, 145)) return ItemuseNotice("此角色无法使用..."), true;
  }
  const EffectRecord* e = (r.EffectId != 0 && EffectTBManager) ? EffectTBManager->FindEffect(r.EffectId) : nullptr;
  if (!e) {
    ItemuseNotice("效果添加失败");
    return true;
  }
  if (EffectManager && !EffectManager->CheckConditions(e)) return true;
  if (e->Type == 14 || e->Type == 15) {
    TEffectOperator* running = EffectManager ? EffectManager->FindByKind(e->Type) : nullptr;
    if (running && qe_OKCancelForm) {
      const std::string name = running->Record ? running->Record->Name() : std::string();
      const std::string text = (name.empty() ? std::string("效果") : name) + " 使用中" + "确定要使用吗?";
      Tqe_ItemForm::Ask(Tqe_ItemForm::TAnswer::Use, text, {u.list, u.index, u.code, u.amount, u.variant});
      return true;
    }
    ItemuseUse(u, 3);
    return true;
  }
  if (e->Type == 12) {
    // A practice item opens the practice window, which keeps the item for its request.
    itemuse::Window("TVor_DrillWugon.Open", {u.code});
    ItemuseHideBag();
    return true;
  }
  ItemuseUse(u, 3);
  ItemuseHideBag();
  return true;
}

bool EventMark() { return EventMarkHook && EventMarkHook(); }

void EquipRule(const TUse& u) {
  if (!qe_Role) return;
  const uint16_t map = qe_Role->MapId;
  if (u.list == 1 && ItemuseInFight() && RoleHooks().fightWeaponEffectOn && RoleHooks().fightWeaponEffectOn())
    return ItemuseNotice("属性武器效果尚未结束,无法卸下此装备");
  if (EventMark()) {
    static constexpr std::pair<uint16_t, uint16_t> kEventUniforms[] = {
        {11176, 11176}, {11180, 11184}, {12177, 12177}, {12181, 12185}, {13101, 13101}, {13105, 13109},
        {14091, 14091}, {14095, 14099}, {15115, 15115}, {15119, 15123}, {15901, 15906}, {18116, 18116},
        {18120, 18124}, {20085, 20085}, {22093, 22093}, {25082, 25082}, {27173, 27173}, {58591, 58592}};
    for (const auto& [a, b] : kEventUniforms)
      if (ItemuseIn(u.code, a, b)) return;
  }
  if (map == 1744 || map == 1755) {
    static constexpr uint16_t kUniform[] = {20047, 22055, 23032, 24026, 25045, 26062, 27123,
                                            11128, 12122, 13062, 14050, 15073, 18057};
    if (std::find(std::begin(kUniform), std::end(kUniform), u.code) == std::end(kUniform))
      return ItemuseNotice("特殊场景,请装备统一装备");
  }
  if (IsSpecialEquipmentScene(map) && IsSpecialEquipment(u.code)) return ItemuseNotice("特殊场景,不得装备此装备");
  const ItemRecord* r = ItemuseRecordOf(u.code);
  if (!r || r->EquipSlot == 0) return;
  // On the alternate server a uniform item takes every other piece off first.
  if (qe_Commute && qe_Commute->UsingAlternateSocket() && !EventMark() && IsUniformEquipment(u.code))
    for (int slot = 1; slot <= Tqe_Role::kEquipSlots; ++slot) {
      const uint16_t worn = qe_Role->EquipSlot(slot).Code();
      if (worn != 0 && !IsUniformEquipment(worn)) qe_Role->Unequip(slot);
    }
  if (r->EquipSlot > 9) {
    WriteWarningLog("item " + std::to_string(u.code) + ": equipment slot " + std::to_string(r->EquipSlot) + " unknown");
    return;
  }
  qe_Role->EquipFromBag(r->EquipSlot, u.list, u.index);
}

// The own man's team (his party) and whether he leads it.
bool ItemuseInTeam() { return qe_Role && qe_Role->GetPartyId() != 0; }
bool LeadsTeam() {
  if (!qe_Role || !qe_PartyManager) return false;
  const Tqe_Party* p = qe_PartyManager->Get(qe_PartyManager->IndexOfId(static_cast<int16_t>(qe_Role->GetPartyId())));
  return p && p->leader && p->leader->id == qe_Role->CharacterId;
}

// R3 and the duel item (R4); true when the dispatch ends.
bool TeamAndDuelRules(const TUse& u) {
  if ((u.code == 48013 || u.code == 48014) && ItemuseInTeam() && !LeadsTeam()) return ItemuseNotice("队员无法使用此物品"), true;
  if ((u.code == 58521 || u.code == 58523) && ItemuseInTeam()) return ItemuseNotice("组队状态下不可使用此物品"), true;
  if (u.code != 33780) return false;
  if (qe_Role->MapId == 2807) {
    ItemuseHideBag();
    // The next click on a man challenges him (the command window's duel mode 0).
    if (qe_CommandForm) {
      qe_CommandForm->ChallengeMode = 0;
      qe_CommandForm->ArmPick(105, &Tqe_CommandForm::ChallengePick);
    } else if (qe_Cursor) {
      qe_Cursor->SetKind(105);
    }
  }
  return true;
}

// The role flags of the rebirth items (R6); true when the dispatch ends.
bool RebirthFlagRule(const TUse& u) {
  const uint16_t c = u.code;
  if ((ItemuseIn(c, 31701, 31705) && !qe_Role->rebirthArtFlag) || (ItemuseIn(c, 31706, 31708) && !qe_Role->rebirthBookFlag))
    return ItemuseNotice("使用条件不符"), true;
  return false;
}

// The stage-C range rules R7, R8 and R9; true when the dispatch ends.
bool SceneAndToolRules(const TUse& u) {
  const uint16_t c = u.code;
  if (c == 28055 || c == 28056 || c == 28168 || c == 28173 || c == 28205 || c == 28267 || c == 28268 || c == 28331 ||
      c == 48016) {
    if (qe_Role->MapId == 1744 || qe_Role->MapId == 1755) return ItemuseNotice("特殊场景,不能使用此物品"), true;
    if (ItemuseInFight() && IsBattleBannedForItems()) return ItemuseNotice("特殊战役不能使用此物品"), true;
  }
  if ((c == 45001 || c == 45002 || c == 45018 || c == 45033 || c == 45037 || c == 45211 || c == 45405 ||
       c == 45425) &&
      ManHooks().BoatSailing())
    return ItemuseNotice("船必须停泊"), true;
  const bool advancedTool = ItemuseIn(c, 45201, 45306) || ItemuseIn(c, 45308, 45358);
  const bool lifeTool = ItemuseIn(c, 45401, 45440);
  if (advancedTool || lifeTool) {
    if (qe_GroupManager && qe_GroupManager->OwnGroup) return ItemuseNotice("组队中 不能工作"), true;
    if (ToolSkillHook && !ToolSkillHook(c, lifeTool)) return ItemuseNotice("无此进阶技能 无法使用此工具"), true;
  }
  return false;
}

bool MerchantCode(uint16_t c) {
  return ItemuseIn(c, 28285, 28310) || ItemuseIn(c, 33788, 33813) || ItemuseIn(c, 35001, 35054) || c == 37162 || c == 37163 ||
         ItemuseIn(c, 37185, 37191) || c == 40787 || ItemuseIn(c, 44001, 44400) || ItemuseIn(c, 45001, 45360) || ItemuseIn(c, 56001, 57999);
}

}  // namespace

std::span<const TItemUseRow> ItemUseSourceRows() { return kItemuseRows; }

bool IsUniformEquipment(uint16_t code) {
  static constexpr uint16_t kUniforms[] = {11177, 12178, 13102, 14092, 15116, 18117, 20086,
                                           22094, 23051, 24044, 25083, 26097, 27174};
  if (code == 0) {
    if (!qe_Role) return false;
    for (int slot = 1; slot <= Tqe_Role::kEquipSlots; ++slot)
      if (const uint16_t worn = qe_Role->EquipSlot(slot).Code(); worn != 0 && IsUniformEquipment(worn)) return true;
    return false;
  }
  return std::find(std::begin(kUniforms), std::end(kUniforms), code) != std::end(kUniforms);
}

const TItemUseRow* FindItemUseRule(int stage, uint16_t code) {
  if (stage < 1 || stage > 3) return nullptr;
  const auto& v = StageTables()[static_cast<size_t>(stage - 1)];
  auto it = std::upper_bound(v.begin(), v.end(), code, [](uint16_t c, const TItemUseRow& r) { return c < r.First; });
  // The rows of one stage hold disjoint ranges: only the last row starting at or below the code can hold it.
  if (it == v.begin()) return nullptr;
  --it;
  return code <= it->Last ? &*it : nullptr;
}

void DispatchItemUse(int list, int index) {
  if (Vor_Form) Vor_Form->Context3 = 0;
  if (!qe_Role || list < 1 || list > 4 || index < 0) return;
  const uint16_t map = qe_Role->MapId;
  if (ItemuseIn(map, 1741, 1743) || map == 6457 || ItemuseIn(map, 15904, 15933) || ItemuseIn(map, 15935, 15949))
    return ItemuseNotice("特殊场景不能使用此指令");
  if ((map == 1300 || map == 2800 || map == 3300 || map == 8100) && qe_Role->quizFlag)
    return ItemuseNotice("「智力大挑战活动尚未结束」");
  // A read past a list is an empty slot.
  if (index >= qe_Role->listLength[static_cast<size_t>(list - 1)] || index >= Tqe_Role::kListSize) return;
  const Tqe_BagEntry& e = qe_Role->Entry(list, index);
  TUse u{list, index, e.Code(), static_cast<uint16_t>(e.amount), e.durability};
  if (u.code == 0 || u.code == 28408) return;
  if (list <= 2) return EquipRule(u);
  const uint8_t state = e.state & 0x7F;
  if (state != 0 && state != 4) return;
  if (!CheckItemUseConditions(u.code)) return ItemuseNotice("使用条件不符");
  if (map == 1802) return ItemuseNotice("狱中不能使用任何物品");
  if (EventMark() && (ItemuseIn(u.code, 37122, 37124) || u.code == 37162 || u.code == 37163)) return;
  if (MerchantCode(u.code) && qe_Mans && qe_Mans->MyRole) {
    const uint8_t head = qe_Mans->MyRole->GetHeadKind();
    if (ItemuseIn(head, 11, 18) || ItemuseIn(head, 138, 145)) return ItemuseNotice("商人,不能使用此指令");
  }
  const bool fight = ItemuseInFight();
  if (fight && RoleHooks().fightClayValue && RoleHooks().fightClayValue() != 0)
    return ItemuseNotice("绝学泥偶效用仍在,不得使用此指令");
  if (qe_Role->status[9] > 30) return ItemuseNotice("昏迷状态下无法使用");
  if (fight && ItemuseFightKind() == 25 && (u.code == 48016 || u.code == 63026 || u.code == 63027))
    return ItemuseNotice("战斗中不能使用此物品");
  // Range rules R1, R2.
  if (fight && qe_Role->status[10] != 0 &&
      (u.code == 28046 || u.code == 28094 || u.code == 28095 || u.code == 28143 || u.code == 28172 ||
       u.code == 58084 || u.code == 58085))
    return;
  if (fight && (ItemuseIn(u.code, 28285, 28310) || ItemuseIn(u.code, 40788, 40797) || u.code == 63026 || u.code == 63027))
    return ItemuseNotice("战斗中不能使用此物品");
  if (TeamAndDuelRules(u)) return;
  const ItemRecord* r = ItemuseRecordOf(u.code);
  if (r && r->UseAction == 6) {
    EffectItem(u, *r);
    return;
  }
  for (int stage = 1; stage <= 3; ++stage) {
    // The special-scene and tool refusals come before any use of stage 3.
    if (stage == 3 && (RebirthFlagRule(u) || SceneAndToolRules(u))) return;
    // ---- item families (qe_itemuse_*.cpp): their rows come first in each stage ----
    if (const TItemUseFamilyRow* f = FindItemUseFamilyRule(stage, u.code)) {
      const TFamilyResult res = f->Fn({u.list, u.index, u.code, u.amount, u.variant});
      if (res == TFamilyResult::Done) return;
      if (res == TFamilyResult::KindRule) return ItemuseKindRule(u);
    }
    if (const TItemUseRow* row = FindItemUseRule(stage, u.code); row && RunRow(*row, u)) return;
  }
  ItemuseKindRule(u);
}

bool CheckItemUseConditions(uint16_t itemCode) {
  const ItemRecord* r = ItemuseRecordOf(itemCode);
  if (!r || !qe_Role) return true;
  if (r->Attr1 == 40 && r->Attr2 == 52 && r->Value2 + static_cast<int>(qe_Role->satiety) > 100) {
    ItemuseNotice("饱食度太高，无法食用");
    return false;
  }
  uint16_t art = r->NeedArt, level = r->NeedArtLevel;
  if (art == 3607 && !qe_Role->CheckSkillRequirement(3607, 60, 2) && qe_Role->CheckSkillRequirement(3616, 60, 2)) {
    art = 3616;
    level = 60;
  }
  if (art != 0)
    for (const auto& s : qe_Role->skills)
      if (s.skillId == art && s.level < level) return false;
  const int32_t k = r->NeedCode;
  const int v = r->NeedValue;
  if (k == 170) return qe_Role->readingProgress >= v;
  if (k == 172) return qe_Role->attribute172 >= v;
  if (k > 0) {
    const int b = (k / 10) % 100;
    if (b > 14) {
      WriteWarningLog("item " + std::to_string(itemCode) + ": basic skill " + std::to_string(b) + " out of range");
    } else {
      const Tqe_ArtEntry& a = qe_Role->arts[static_cast<size_t>(b)];
      if (k % 10 == 1 && a.level < v) return false;
      if (k % 10 == 2 && a.value < v) return false;
    }
  }
  return true;
}

namespace {

struct TPackPair {
  uint16_t code;
  int count;
};

bool PackFits(std::span<const TPackPair> pairs) {
  int64_t weight = 0, entries = 0;
  for (const auto& p : pairs) {
    const ItemRecord* r = ItemuseRecordOf(p.code);
    weight += static_cast<int64_t>(r ? r->Weight : 0) * p.count;
    entries += p.count;
  }
  weight = std::max<int64_t>(weight, 0);
  entries = std::max<int64_t>(entries, 0);
  return qe_Role->GetMaxLoad() >= qe_Role->GetCurrentLoad() + weight &&
         qe_Role->CountOccupiedEntries(false) + entries < 301;
}

void NewNameAnswer(bool ok, const std::string& name, int32_t) {
  if (qe_CommandForm) qe_CommandForm->OnNewNameEntered(ok, name);
}

}  // namespace

bool CheckItemUseLimits(uint16_t c, uint16_t amount, uint8_t variant) {
  if (!qe_Role) return false;
  static constexpr TPackPair k28315[] = {{58182, 10}, {40270, 3}, {28201, 5}, {58595, 1}};
  static constexpr TPackPair k28316[] = {{58182, 10}, {40270, 3}, {63555, 2}, {28199, 1}};
  if (c == 28315 || c == 28316) {
    const int64_t xp = GetCombatExperience64();
    if (xp > 20000000) return ItemuseNotice("已超过使用之实战上限"), false;
    if (c == 28316 && xp < 5000000) return ItemuseNotice("未达使用之实战上限"), false;
    if (PackFits(c == 28315 ? std::span<const TPackPair>(k28315) : std::span<const TPackPair>(k28316))) return true;
    return ItemuseNotice("空间或负重不足"), false;
  }
  if (c == 37217 || c == 37296 || c == 37301 || c == 37302) {
    if (qe_Role->GetMaxLoad() >= qe_Role->GetCurrentLoad() && qe_Role->CountOccupiedEntries(false) < 300) return true;
    return ItemuseNotice("空间或负重不足"), false;
  }
  if (c == 33777) {
    if (qe_Role->GetSectId() == 0 && qe_Role->sex == 1) return true;
    return ItemuseNotice("使用条件不符"), false;
  }
  if (c == 37729 || c == 37730 || c == 37731) {
    if (qe_Role->GetSectId() == 0 && qe_Role->sex == (c == 37731 ? 1 : 2)) return true;
    return ItemuseNotice("使用条件不符"), false;
  }
  if (c == 37307) {
    if (ItemuseInFight()) return ItemuseNotice("战斗中不能使用此物品"), false;
    return true;
  }
  if (c == 37321) {
    if (qe_Role->money <= 5800000) return true;
    return ItemuseNotice("身上金钱空间不足。不可使用"), false;
  }
  if (c == 37299 || c == 37306) {
    uint8_t& hammer = c == 37299 ? qe_Role->heavenHammer : qe_Role->goldHammer;
    if (hammer) return ItemuseNotice(c == 37299 ? "天命锤效果仍在" : "黄金锤效果仍在"), false;
    hammer = 1;
    return true;
  }
  if (c == 37339 || c == 37340) return StartClientPillSlot(c == 37339 ? 13 : 14, c, amount, variant);
  if (c == 37466) {
    if (qe_CommandForm) qe_CommandForm->RunCommand(8019);
    return false;
  }
  if (c == 37589) {
    if (qe_Role->GetOrganizationId() != 0) return true;
    return ItemuseNotice("你未加入组织"), false;
  }
  if (c == 64819) {
    if (qe_Role->GetOrganizationId() != 0) return true;
    return ItemuseNotice("没有组织不能使用"), false;
  }
  if (ItemuseIn(c, 48044, 48103)) {
    const int k = (c - 48044) / 5;
    if (k > 6 || !IsOnlineAtLeastHours(10000)) return false;
    static constexpr int kCaps[7] = {800, 800, 650, 650, 450, 500, 250};
    // Status words past the role's table read as 0.
    const size_t word = static_cast<size_t>(86 + k);
    const int value = word < qe_Role->status.size() ? qe_Role->status[word] : 0;
    if (value < kCaps[k]) return true;
    return ItemuseNotice("该效果已达上限"), false;
  }
  // The rename item asks for the new name; the command bar's rename answer checks and sends it.
  if (c == 37750) {
    if (qe_TextInputForm) qe_TextInputForm->AskTextValued(c, "确定选择「更改名称」", NewNameAnswer);
    return false;
  }
  static constexpr std::pair<uint16_t, uint16_t> kFree[] = {
      {28314, 28314}, {28317, 28317}, {28319, 28321}, {33558, 33607}, {37206, 37209}, {37216, 37216},
      {37218, 37224}, {37227, 37253}, {37258, 37267}, {37278, 37278}, {37282, 37282}, {37285, 37286},
      {37288, 37288}, {37290, 37292}, {37294, 37295}, {37420, 37420}, {37762, 37762}, {40937, 40941},
      {40953, 40953}, {40975, 40978}, {48011, 48011}, {58133, 58135}, {58213, 58213}, {58424, 58424},
      {58496, 58501}, {58504, 58506}, {58583, 58584}, {58996, 58997}, {63560, 63560}};
  for (const auto& [a, b] : kFree)
    if (ItemuseIn(c, a, b)) return true;
  return false;
}

// ---- item families: the dispatcher's steps they share (qe_itemuse_family.h) ----
namespace itemuse {
void Notice(const std::string& text) { ::ItemuseNotice(text); }
void HideBag() { ::ItemuseHideBag(); }
void Use(const TItemUseCall& u, int mode) { ::ItemuseUse(TUse{u.List, u.Index, u.Code, u.Amount, u.Variant}, mode); }
bool InFight() { return ::ItemuseInFight(); }
int FightKind() { return ::ItemuseFightKind(); }
void KindRule(const TItemUseCall& u) { ::ItemuseKindRule(TUse{u.List, u.Index, u.Code, u.Amount, u.Variant}); }
}  // namespace itemuse

void ItemUseKindAction(const TItemUseCall& u, const ItemRecord& r) {
  UseKindRule(TUse{u.List, u.Index, u.Code, u.Amount, u.Variant}, r);
}
