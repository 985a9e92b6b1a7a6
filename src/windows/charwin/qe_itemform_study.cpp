// The bag window's study checks: the sect transcripts, the high-level and the lifetime-sect manuals. Each
// check gives the notice of the first rule that fails and false; on success it takes energy and spirit
// locally (the server's update overwrites them) and arms the study cursor.
#include <string>

#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "martial/ZQW_KF_Unit.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_cursor.h"

namespace {

void ItemformStudyNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

std::string SkillName(uint16_t skillId) {
  if (RoleHooks().skillName) return RoleHooks().skillName(skillId);
  return KFManager ? KFManager->GetSkillName(skillId) : std::string();
}

// The four basic skills the manuals need at level 100: inner power, body technique, parrying, dodging.
bool BasicSkillsFail(const Tqe_Role& r) {
  static constexpr struct {
    size_t art;
    const char* notice;
  } kBasics[4] = {{5, "基本内功等级不足"}, {7, "基本轻功等级不足"}, {13, "拆招卸力等级不足"}, {12, "闪躲踪跃等级不足"}};
  for (const auto& b : kBasics)
    if (r.arts[b.art].level <= 99) return ItemformStudyNotice(b.notice), true;
  return false;
}

void StudyCursor(int kind) {
  if (qe_Cursor) qe_Cursor->LoadAndUse(1, kind, "cursor\\cur50_02.ani");
}

}  // namespace

void Tqe_ItemForm::UseSectTranscript(uint16_t itemCode) {
  const int sect = itemuse::SectOfTranscript(itemCode);
  if (sect != 0 && qe_Role && qe_Role->GetSectId() == sect) {
    if (qe_MsgSender) qe_MsgSender->SendKindA3(1, "");
    return;
  }
  ItemformStudyNotice("此抄本非所属门派的物品");
}

bool Tqe_ItemForm::CheckManualStudy(uint16_t skillId) {
  if (!qe_Role) return false;
  Tqe_Role& r = *qe_Role;
  if (!r.CheckSkillRequirement(skillId, 1, 3)) return ItemformStudyNotice(SkillName(skillId) + "等级不足"), false;
  if (GetCombatExperience64() <= 9999999) return ItemformStudyNotice("实战不足"), false;
  // The violet oil stands in for the study points (the bag's flag or the item use's pending one).
  const bool substitute = StudySubstitute || ItemUsePending().SubstituteFlag != 0;
  if (r.studyPoints <= 65199 && !substitute) return ItemformStudyNotice("学点不足"), false;
  if (r.energyMax <= 887) return ItemformStudyNotice("精最大值不够喔"), false;
  if (r.qiMax <= 8887) return ItemformStudyNotice("气最大值不够喔"), false;
  if (r.spiritMax <= 887) return ItemformStudyNotice("神最大值不够喔"), false;
  if (r.energy < r.energyMax) return ItemformStudyNotice("精需要全满"), false;
  if (r.spirit < r.spiritMax) return ItemformStudyNotice("神需要全满"), false;
  if (BasicSkillsFail(r)) return false;
  if (r.sectSkill <= 99) return ItemformStudyNotice("门派技能等级不足"), false;
  r.energy = 0;
  r.spirit = 0;
  StudyCursor(65);
  return true;
}

bool Tqe_ItemForm::CheckSectManualStudy(uint16_t skillId) {
  if (!qe_Role) return false;
  Tqe_Role& r = *qe_Role;
  const bool member = r.LifetimeSectMember != 0;
  if (!member) return ItemformStudyNotice("你不是NPC门派终身制人员"), false;
  if (!r.CheckSkillRequirement(skillId, 100, 2)) return ItemformStudyNotice(SkillName(skillId) + "等级不足"), false;
  if (r.sectSkill <= 99) return ItemformStudyNotice("门派技能等级不足"), false;
  if (GetCombatExperience64() <= 4999999) return ItemformStudyNotice("实战经验不足"), false;
  if (r.studyPoints <= 65199) return ItemformStudyNotice("学点不足"), false;
  if (BasicSkillsFail(r)) return false;
  if (r.energy < r.energyMax) return ItemformStudyNotice("精需要全满"), false;
  if (r.spirit < r.spiritMax) return ItemformStudyNotice("神需要全满"), false;
  r.energy = 0;
  r.spirit = 0;
  StudyCursor(67);
  return true;
}
