#include "shell/qe_shellhooks.h"

#include "shell/qe_game.h"
#include "shell/qe_stage.h"
#include "ui/qe_inputhooks.h"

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
};

ShellInputHooks g_hooks;

}  // namespace

void InstallShellInputHooks(bool on) { SetInputHooks(on ? &g_hooks : nullptr); }
