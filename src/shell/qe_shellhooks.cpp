#include "shell/qe_shellhooks.h"

#include "charwin/qe_itemform.h"
#include "role/qe_role.h"
#include "shell/qe_game.h"
#include "shell/qe_gameset.h"
#include "shell/qe_noteform.h"
#include "shell/qe_stage.h"
#include "ui/SOV_Menu.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"

namespace {

class ShellInputHooks : public Tqe_InputHooks {
 public:
  bool StageExists() override { return qe_StageCtrl != nullptr; }
  bool StageClosing() override { return Form1 && (Form1->Quitting || Form1->Closed); }
  int Stage() override { return qe_StageCtrl ? qe_StageCtrl->Stage : -1; }
  void LeaveStage() override {
    if (qe_StageCtrl) qe_StageCtrl->LeaveStage();
  }
  void SetQuitFlag() override {
    if (qe_StageCtrl) qe_StageCtrl->ClosedWithAltF4 = true;
  }
  uint32_t WidgetRoles(const Tqe_GrBasic* widget) override {
    uint32_t roles = 0;
    if (widget && widget == qe_NoteForm) roles |= kRoleChatWindow;
    if (widget && widget == qe_SovShowMap) roles |= kRoleMazeMap;
    return roles;
  }
  void ClearChat() override {
    if (qe_NoteForm) qe_NoteForm->ClearChat();
  }
  Tqe_GrBasic* MazeMapWindow() override { return qe_SovShowMap; }
  // The own character: its presence, stun and inner power, the fast-walk values and the shortcut slots.
  bool RoleExists() override { return qe_Role != nullptr; }
  int StunValue() override { return qe_Role ? qe_Role->status[9] : 0; }
  int InnerPower() override { return qe_Role ? qe_Role->innerPower : 0; }
  uint16_t FastWalkValue(int which) override {
    if (!qe_Role) return 0;
    return which == 0 ? qe_Role->FastWalk1 : qe_Role->FastWalk2;
  }
  bool ShortcutLinked(int slot) override {
    return qe_Role && slot >= 0 && slot < Tqe_Role::kShortcutSlots && qe_Role->shortcutSlots[static_cast<size_t>(slot)].linked;
  }
  bool ShortcutOnCurrentPage(int slot) override {
    return qe_Role && qe_GameSet && slot >= 0 && slot < Tqe_Role::kShortcutSlots &&
           qe_Role->shortcutSlots[static_cast<size_t>(slot)].page == qe_GameSet->ItemShortcutPage;
  }
  void RelinkShortcut(int slot) override {
    if (qe_Role && (slot == 255 || (slot >= 0 && slot < Tqe_Role::kShortcutSlots))) qe_Role->RelinkShortcut(slot);
  }
  void RemoveShortcut(int slot) override {
    if (qe_Role) qe_Role->RemoveShortcut(slot);
  }
  void HideItemWindow() override {
    if (qe_ItemForm && qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_ItemForm, false);
  }
};

ShellInputHooks g_hooks;

}  // namespace

void InstallShellInputHooks(bool on) { SetInputHooks(on ? &g_hooks : nullptr); }
