// Midwife, child-work, guardian and resource-target choices.
#include "charwin/qe_choices.h"
#include "charwin/qe_itemuse_family.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "shell/qe_accountforms.h"
#include "shell/qe_noteform.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

void Notice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
void A4(int sub, const std::string& body = std::string()) {
  if (qe_MsgSender) qe_MsgSender->SendKindA4(sub, body);
}
bool Pregnant() { return qe_Role && qe_Role->pregnancyStart != 0; }
uint32_t OwnId() { return qe_Mans && qe_Mans->MyRole ? static_cast<uint32_t>(qe_Mans->MyRole->Id) : 0; }

// The female-and-pregnant checks of three midwife rows; true when refused.
bool NotPregnantFemale() {
  if (!qe_Role || qe_Role->sex != 2) return Notice("别闹了！"), true;
  if (!Pregnant()) return Notice("目前没有怀孕"), true;
  return false;
}

}  // namespace

void ChooseMidwifeService(int row) {
  switch (row) {
    case 1: {
      if (NotPregnantFemale()) return;
      if (qe_Role->money < 500000) return Notice("生育教养费用不足");
      const int team = ChoiceHooks().teamSize ? ChoiceHooks().teamSize() : 0;
      if (team > 2) return Notice("太多人陪产");
      const uint32_t partner = ChoiceHooks().teamPartnerId ? ChoiceHooks().teamPartnerId() : 0;
      if (team > 0 && partner != 0 && partner == static_cast<uint32_t>(qe_Role->spouseId)) return A4(1);
      return Notice("必须跟老公一起组队陪产");
    }
    case 2: return itemuse::ListForm(255, 116, std::string());
    case 3:
      if (NotPregnantFemale() || !qe_OKCancelForm) return;
      qe_OKCancelForm->Ask(0, "确定取消怀孕状态？", [](bool ok, int) {
        if (ok) A4(2);
      });
      return;
    case 4:
      if (NotPregnantFemale()) return;
      return A4(3);
    case 5: {
      if (!ChoiceHooks().childWithPlayer || !ChoiceHooks().childWithPlayer()) return Notice("小孩必须带在身边");
      const uint32_t guardian = ChoiceHooks().childGuardianId ? ChoiceHooks().childGuardianId() : 0;
      if (guardian == 0 || guardian != OwnId()) return Notice("你不是监护人");
      if (!qe_OKCancelForm) return;
      qe_OKCancelForm->Ask(0, "把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？", [](bool ok, int) {
        if (ok) itemuse::Window("Tqe_DeleteRoleForm.Open", {7});
      });
      return;
    }
    default: return;
  }
}

void OnChildSkillChoose(int row) {
  if (row == 5) return A4(17);
  if (row < 1 || row > 4) return;
  // Without a child walking along the rows do nothing; a busy child (state 1..6) neither.
  if (!ChoiceHooks().childWithPlayer || !ChoiceHooks().childWithPlayer()) return;
  const int state = ChoiceHooks().childState ? ChoiceHooks().childState() : 0;
  if (state >= 1 && state <= 6) return;
  static const char* const kFiles[4][2] = {{"cursor\\Cur01_02.cur", "cursor\\Cur01_04.ani"},
                                           {"cursor\\Cur08_02.cur", "cursor\\Cur08_04.ani"},
                                           {"cursor\\Cur45_01.ani", "cursor\\Cur44_01.ani"},
                                           {"cursor\\Cur14_04.ani", "cursor\\Cur14_03.ani"}};
  static constexpr int kSkill[4] = {1, 3, 4, 2};
  qe_ScreenCursors.LoadFile(67, kFiles[row - 1][1]);
  itemuse::ArmCursor(kFiles[row - 1][0], 64);
  if (qe_Cursor) {
    qe_Cursor->CursorMode = 1;
    const int skill = kSkill[row - 1];
    qe_Cursor->SetClickCallback([skill](int x, int y) { itemuse::Window("TVor_ChildManager.OnSkillTargetClick", {skill, x, y}); });
  }
  itemuse::Window("TVor_ChildManager.WorkSkill", {kSkill[row - 1]});
}

void OnGuardianChoose(int row) { A4(4, std::string(1, static_cast<char>(row))); }

void OnResourceTargetChoose(int row) {
  if (row < 1 || row > 3) return;
  if (row == 3 && !(ChoiceHooks().hasSafeBox && ChoiceHooks().hasSafeBox())) return Notice("你没有保险箱");
  A4(30, std::string(1, static_cast<char>(row - 1)));
}
