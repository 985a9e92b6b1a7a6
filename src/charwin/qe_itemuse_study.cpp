// The study checks of the high-level and lifetime-sect manuals, the sect transcripts and the answer of the
// violet-oil question. The checks only pre-check: the first failing rule shows its notice; on success
// energy and spirit are spent locally and the study cursor is shown, and the server decides again.
#include <string>

#include "charwin/qe_itemuse_family.h"
#include "features/martial/ZQW_KF_Unit.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"

namespace {

using namespace itemuse;

constexpr uint16_t kVioletOil = 28408;

std::string SkillName(int art) {
  if (RoleHooks().skillName) return RoleHooks().skillName(art);
  return KFManager ? KFManager->GetSkillName(art) : std::string();
}

// The four basic skills both manual checks ask for, in their order: inner power, body technique,
// parrying, dodging (places in the role's basic-skill table).
bool BasicSkillsReady(const Tqe_Role& r) {
  static constexpr std::pair<int, const char*> kNeeds[] = {
      {5, "基本内功等级不足"}, {7, "基本轻功等级不足"}, {13, "拆招卸力等级不足"}, {12, "闪躲踪跃等级不足"}};
  for (const auto& [slot, text] : kNeeds)
    if (r.arts[static_cast<size_t>(slot)].level <= 99) return Notice(text), false;
  return true;
}

void StudyCursor(int kind) {
  if (qe_Cursor) qe_Cursor->LoadAndUse(1, kind, "cursor\\cur50_02.ani");
}

// The list-3 entry still holds what the question was asked about.
bool StillHolds(const TItemUseCall& u) {
  if (!qe_Role || u.Index < 0 || u.Index >= Tqe_Role::kListSize || u.Index >= qe_Role->listLength[2]) return false;
  const Tqe_BagEntry& e = qe_Role->Entry(3, u.Index);
  return e.Code() == u.Code && static_cast<uint16_t>(e.amount) == u.Amount && e.durability == u.Variant;
}

}  // namespace

namespace itemuse {

int ManualArt(uint16_t code) {
  const ItemRecord* r = Record(code);
  return r ? r->KindParam : 0;
}

bool CheckManualStudy(int art) {
  if (!qe_Role) return false;
  Tqe_Role& r = *qe_Role;
  if (art <= 0 || art > 65535 || !r.CheckSkillRequirement(static_cast<uint16_t>(art), 1, 3))
    return Notice(SkillName(art) + "等级不足"), false;
  if (r.GetCombatExperience64() <= 9999999) return Notice("实战不足"), false;
  if (r.studyPoints <= 65199 && ItemUsePending().SubstituteFlag == 0) return Notice("学点不足"), false;
  if (r.energyMax <= 887) return Notice("精最大值不够喔"), false;
  if (r.qiMax <= 8887) return Notice("气最大值不够喔"), false;
  if (r.spiritMax <= 887) return Notice("神最大值不够喔"), false;
  if (r.energy < r.energyMax) return Notice("精需要全满"), false;
  if (r.spirit < r.spiritMax) return Notice("神需要全满"), false;
  if (!BasicSkillsReady(r)) return false;
  if (r.sectSkill <= 99) return Notice("门派技能等级不足"), false;
  r.energy = 0;
  r.spirit = 0;
  StudyCursor(65);
  return true;
}

bool CheckSectManualStudy(int art) {
  if (!qe_Role) return false;
  Tqe_Role& r = *qe_Role;
  if (r.LifetimeSectMember == 0) return Notice("你不是NPC门派终身制人员"), false;
  if (art <= 0 || art > 65535 || !r.CheckSkillRequirement(static_cast<uint16_t>(art), 100, 2))
    return Notice(SkillName(art) + "等级不足"), false;
  if (r.sectSkill <= 99) return Notice("门派技能等级不足"), false;
  if (r.GetCombatExperience64() <= 4999999) return Notice("实战经验不足"), false;
  if (r.studyPoints <= 65199) return Notice("学点不足"), false;
  if (!BasicSkillsReady(r)) return false;
  if (r.energy < r.energyMax) return Notice("精需要全满"), false;
  if (r.spirit < r.spiritMax) return Notice("神需要全满"), false;
  r.energy = 0;
  r.spirit = 0;
  StudyCursor(67);
  return true;
}

int SectOfTranscript(uint16_t code) {
  static constexpr std::pair<uint16_t, int> kSects[] = {
      {33542, 27}, {33617, 14}, {33781, 13}, {64806, 21}, {58184, 10}, {58185, 11}, {58186, 12}, {58187, 15},
      {58188, 23}, {58189, 25}, {58190, 19}, {58191, 32}, {58192, 36}, {58193, 33}, {58194, 26}, {64807, 22}};
  for (const auto& [c, s] : kSects)
    if (c == code) return s;
  return 0;
}

void UseSectTranscript(uint16_t code) {
  const int sect = SectOfTranscript(code);
  if (sect != 0 && qe_Role && qe_Role->GetSectId() == sect) {
    if (qe_MsgSender) qe_MsgSender->SendKindA3(1, "");
    return;
  }
  Notice("此抄本非所属门派的物品");
}

void AskVioletOil(const TItemUseCall& u) {
  TItemUsePending& p = ItemUsePending();
  p.OilBookCode = u.Code;
  p.OilBookValue = u.Amount;
  p.OilBookVariant = u.Variant;
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(0, "你身上有紫罗兰精油要使用它吗?", [u](bool ok, int) { VioletOilAnswer(u, ok); });
}

void VioletOilAnswer(const TItemUseCall& u, bool ok) {
  TItemUsePending& p = ItemUsePending();
  const int art = ManualArt(u.Code);
  if (ok) {
    p.SubstituteFlag = 1;
    if (!CheckManualStudy(art)) {
      p.SubstituteFlag = 0;
      return;
    }
  } else if (!CheckManualStudy(art)) {
    return;
  }
  // The book must still be where it was asked about; the oil must still be in the bag.
  if (!StillHolds(u) || (ok && !qe_Role->CheckItemCount(kVioletOil, 0, 1))) return;
  if (qe_MsgSender) qe_MsgSender->SendUseItem(u.Code, u.Amount, u.Variant, 1, ok ? kVioletOil : 0);
  p.UseItemCode = p.OilBookCode;
  p.UseItemValue = p.OilBookValue;
  p.UseItemVariant = p.OilBookVariant;
}

}  // namespace itemuse
