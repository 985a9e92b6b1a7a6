// What the scene controller asks of the windows above it and what the fight asks of the scene controller.
// Installed with the shell's input hooks.
#include "app/qe_shellhooks.h"

#include "fight/RV_Fight.h"
#include "stage/qe_scene.h"
#include "windows/charwin/qe_effectmanager.h"

namespace {

// The order of the count-down among the passes of its slot.
constexpr int kItemEffectsOrder = 0;

}  // namespace

void InstallShellSceneHooks(bool on) {
  if (on) {
    // The timed item effects count down once per drawn frame.
    RegisterScenePass(TSceneSlot::DrawStart, kItemEffectsOrder, [](Tqe_SceneCtrl&) {
      if (EffectManager) EffectManager->Tick();
    });
    // The fight has the ground of the scene's map loaded again.
    qe_FightServices.RestoreMapScene = [] {
      if (qe_SceneCtrl) qe_SceneCtrl->RestoreMapScene(qe_SceneCtrl->MapId);
    };
    return;
  }
  RegisterScenePass(TSceneSlot::DrawStart, kItemEffectsOrder, nullptr);
  qe_FightServices.RestoreMapScene = nullptr;
}
