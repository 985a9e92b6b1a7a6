#include "shell/qe_shellhooks.h"

#include "charwin/qe_itemform.h"
#include "shell/qe_game.h"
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
  void HideItemWindow() override {
    if (qe_ItemForm && qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_ItemForm, false);
  }
};

ShellInputHooks g_hooks;

}  // namespace

void InstallShellInputHooks(bool on) { SetInputHooks(on ? &g_hooks : nullptr); }
