#include "shell/qe_shellhooks.h"

#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "shell/qe_game.h"
#include "shell/qe_noteform.h"
#include "shell/qe_stage.h"
#include "ui/SOV_Menu.h"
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

  // ---- the fight
  bool FightRunning() override { return ActiveFight != nullptr; }
  int FightKind() override { return RV ? RV->FightKind : 0; }
  int32_t FightNumber() override { return RV ? RV->FightNumber : 0; }
  std::vector<TCombatantEntry> MergedCombatants() override {
    std::vector<TCombatantEntry> out;
    if (!ActiveFight) return out;
    for (int i = 0; i < ActiveFight->ScanCount; ++i) {
      const Human& h = ActiveFight->MergedCombatants[i];
      TCombatantEntry e;
      e.inUse = h.InUse != 0;
      e.leftOut = h.Down != 0 || h.Hidden != 0;
      e.id = h.Id;
      e.column = h.CellX;
      e.row = h.CellY;
      e.name = h.Name.Str();
      out.push_back(std::move(e));
    }
    return out;
  }
};

ShellInputHooks g_hooks;

}  // namespace

void InstallShellInputHooks(bool on) { SetInputHooks(on ? &g_hooks : nullptr); }
