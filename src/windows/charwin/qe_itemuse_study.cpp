// The study checks of the high-level and lifetime-sect manuals, the sect transcripts and the answer of the
// violet-oil question. The checks only pre-check: the first failing rule shows its notice; on success
// energy and spirit are spent locally and the study cursor is shown, and the server decides again.
#include <string>

#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "martial/ZQW_KF_Unit.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"

namespace {

using namespace itemuse;

constexpr uint16_t kVioletOil = 28408;

std::string ItemuseStudySkillName(int art) {
  if (RoleHooks().skillName) return RoleHooks().skillName(art);
  return KFManager ? KFManager->GetSkillName(art) : std::string();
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

// The bag window holds the study checks; an art outside the table's range fails the first one.
bool CheckManualStudy(int art) {
  if (art <= 0 || art > 65535) return Notice(ItemuseStudySkillName(art) + "等级不足"), false;
  return Tqe_ItemForm::CheckManualStudy(static_cast<uint16_t>(art));
}

bool CheckSectManualStudy(int art) {
  if (qe_Role && qe_Role->LifetimeSectMember == 0)
    return Notice("你不是NPC门派终身制人员"), false;
  if (art <= 0 || art > 65535) return Notice(ItemuseStudySkillName(art) + "等级不足"), false;
  return Tqe_ItemForm::CheckSectManualStudy(static_cast<uint16_t>(art));
}

int SectOfTranscript(uint16_t code) {
  static constexpr std::pair<uint16_t, int> kSects[] = {
      {33542, 27}, {33617, 14}, {33781, 13}, {64806, 21}, {58184, 10}, {58185, 11}, {58186, 12}, {58187, 15},
      {58188, 23}, {58189, 25}, {58190, 19}, {58191, 32}, {58192, 36}, {58193, 33}, {58194, 26}, {64807, 22}};
  for (const auto& [c, s] : kSects)
    if (c == code) return s;
  return 0;
}

void UseSectTranscript(uint16_t code) { Tqe_ItemForm::UseSectTranscript(code); }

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
